// Lookup-table entries: one entry or a run of entries of a table, written through its cache to
// the design, and read back from the cache.
#include <cstdint>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "framework/handler_support.h"

using namespace kor::handler;

namespace {

constexpr uint32_t kEntries = static_cast<uint32_t>(applet::kLutEntries);

// A run must be a record within the table (else boundsCode), of 32-bit elements or single
// entries (else ERR_BAD_ARGUMENT), with values to go with a count (else ERR_BAD_ARGUMENT).
void checkRun(const FieldParameterAccess* entries, int boundsCode) {
  if (entries == nullptr || entries->firstIndex >= kEntries || entries->elementCount > kEntries ||
      entries->firstIndex > kEntries - entries->elementCount)
    throw boundsCode;
  const int32_t type = entries->elementType;
  if (type != VALTYPE_INT32 && type != VALTYPE_UINT32 && type != VALTYPE_FIELD_INT)
    throw static_cast<int>(ERR_BAD_ARGUMENT);
  if (entries->values == nullptr && entries->elementCount != 0) throw static_cast<int>(ERR_BAD_ARGUMENT);
}

// Keeps the cache's entries of `record` in `saved`, stores the record in the cache and writes it
// to the table's register; a refused write puts the saved entries back and is thrown on.
template <class Record>
void storeAndWrite(const FgQvWrapperImpl::LutTableRef& table, const Record* record, Record* saved) {
  FgQvWrapper::getFieldCache(table.cache, saved);
  FgQvWrapper::setFieldCache(table.cache, record);
  try {
    table.designTable->write(*record, true);
  } catch (int) {
    FgQvWrapper::setFieldCache(table.cache, saved);
    throw;
  }
}

}  // namespace

void FgQvWrapperImpl::setLutEntry(const LutTableRef& table, const FieldParameterInt_s* entry,
                                  bool throwErrors) {
  run(throwErrors, [&] {
    if (entry == nullptr || entry->index >= kEntries || entry->value > applet::lut::kMaxValue)
      throw static_cast<int>(ERR_OUT_OF_RANGE);
    FieldParameterInt_s saved{0, entry->index};
    storeAndWrite(table, entry, &saved);
  });
}

// Every value is checked before anything is stored. The cache copies 32-bit elements only, so
// a run of single entries (VALTYPE_FIELD_INT) reaches the design but leaves the cache alone.
void FgQvWrapperImpl::setLutEntries(const LutTableRef& table, const FieldParameterAccess* entries,
                                    bool throwErrors) {
  run(throwErrors, [&] {
    checkRun(entries, ERR_OUT_OF_RANGE);
    if (entries->elementType == VALTYPE_FIELD_INT) {
      // A run of single entries: every record's own index and value, not the run's words.
      const auto* records = static_cast<const FieldParameterInt_s*>(entries->values);
      for (uint32_t k = 0; k < entries->elementCount; ++k)
        if (records[k].index >= kEntries || records[k].value > applet::lut::kMaxValue)
          throw static_cast<int>(ERR_OUT_OF_RANGE);
    } else {
      const auto* words = static_cast<const uint32_t*>(entries->values);
      for (uint32_t k = 0; k < entries->elementCount; ++k)
        if (words[k] > applet::lut::kMaxValue) throw static_cast<int>(ERR_OUT_OF_RANGE);
    }

    std::vector<int32_t> savedValues(entries->elementCount);
    FieldParameterAccess saved{entries->elementType, entries->firstIndex, entries->elementCount,
                               savedValues.data()};
    storeAndWrite(table, entries, &saved);
  });
}

void FgQvWrapperImpl::getLutEntry(const int32_t* cache, FieldParameterInt_s* entry) {
  if (entry == nullptr || entry->index >= kEntries) throw static_cast<int>(ERR_BAD_ARGUMENT);
  getFieldCache(cache, entry);
}

// A run of 32-bit elements is copied from the cache; a run of single entries gets, record by
// record, the index it stands for in the run and that entry's value.
void FgQvWrapperImpl::getLutEntries(const int32_t* cache, FieldParameterAccess* entries) {
  checkRun(entries, ERR_BAD_ARGUMENT);
  if (entries->elementType != VALTYPE_FIELD_INT) {
    getFieldCache(cache, entries);
    return;
  }
  auto* records = static_cast<FieldParameterInt_s*>(entries->values);
  for (uint32_t k = 0; k < entries->elementCount; ++k) {
    records[k].index = entries->firstIndex + k;
    getFieldCache(cache, &records[k]);
  }
}

#define KOR_LUT_VALUE_HANDLERS(cache, sdk, designName, section, fileId)                                   \
  void FgQvWrapperImpl::set_sdk_param_##sdk##_P0(const FieldParameterInt_s* entry, bool throwErrors) {    \
    setLutEntry(LutTableRef{cache, &design.designName, section, fileId}, entry, throwErrors);             \
  }                                                                                                       \
  void FgQvWrapperImpl::set_sdk_param_##sdk##_P0(const FieldParameterAccess* entries, bool throwErrors) { \
    setLutEntries(LutTableRef{cache, &design.designName, section, fileId}, entries, throwErrors);         \
  }                                                                                                       \
  void FgQvWrapperImpl::get_sdk_param_##sdk##_P0(FieldParameterInt_s* entry) {                            \
    getLutEntry(cache, entry);                                                                            \
  }                                                                                                       \
  void FgQvWrapperImpl::get_sdk_param_##sdk##_P0(FieldParameterAccess* entries) {                         \
    getLutEntries(cache, entries);                                                                        \
  }
KOR_LUT_TABLES(KOR_LUT_VALUE_HANDLERS)
#undef KOR_LUT_VALUE_HANDLERS
