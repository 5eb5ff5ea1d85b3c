// Lookup-table source and processing: FG_LUT_TYPE, the processing curve with its four
// parameters, whole-table writes and the white-balance gains.
#include <cmath>
#include <cstring>

#include "FgQvWrapperImpl.h"
#include "enum_tables.h"
#include "framework/handler_support.h"

using namespace kor::handler;
namespace lut = applet::lut;

namespace {

#define KOR_LUT_COUNT_CACHE(cache) +1
static_assert(FgQvWrapperImpl::kLutTableCount == 0 KOR_LUT_CACHES(KOR_LUT_COUNT_CACHE),
              "one table row per lookup-table cache");
#undef KOR_LUT_COUNT_CACHE
static_assert(isEnumValue(enums::KorLutTypes, FgQvWrapperImpl::kLutTypeUserFile) &&
                  isEnumValue(enums::KorLutTypes, FgQvWrapperImpl::kLutTypeProcessor),
              "both LUT types are rows of KorLutTypes");
static_assert(applet::kLutEntries > 1 && lut::kMaxValue < 0x7FFFFFFFu, "a table of 32-bit entries");

// Inclusive bounds of the processing values.
constexpr double kOffsetMinimum = lut::kOffsetMinimum, kOffsetMaximum = lut::kOffsetMaximum;
constexpr double kGainMinimum = 0.0, kGainMaximum = lut::kGainMaximum;
constexpr double kGammaMinimum = lut::kGammaMinimum, kGammaMaximum = lut::kGammaMaximum;

// The cached values that the table type takes into effect pass their setters' checks, whatever
// the type (a configuration load stores them without those setters): the processing values and
// the custom file's path.
void checkTakenValues(const FgQvWrapperImpl& self) {
  checkBetween(self.value_FG_PROCESSING_OFFSET, kOffsetMinimum, kOffsetMaximum);
  checkBetween(self.value_FG_PROCESSING_GAIN, kGainMinimum, kGainMaximum);
  checkBetween(self.value_FG_PROCESSING_GAMMA, kGammaMinimum, kGammaMaximum);
  checkInTable(enums::OnOff, self.value_FG_PROCESSING_INVERT);
  FgQvWrapperImpl::checkSavedLutPath(self.value_FG_LUT_CUSTOM_FILE.c_str());
}

}  // namespace

FgQvWrapperImpl::LutTableRef FgQvWrapperImpl::lutTable(int index) {
#define KOR_LUT_REF(cache, sdk, designName, section, fileId) \
  LutTableRef{cache, &design.designName, section, fileId},
  const LutTableRef tables[] = {KOR_LUT_TABLES(KOR_LUT_REF)};
#undef KOR_LUT_REF
  return tables[index];
}

// Entry i: b = gain * (i / (entries - 1) + offset); below 0 it gives 0, else
// pow(b, 1 / gamma) * scale + 0.5 cut toward zero, at most the scale (infinity included);
// inverted it is the scale less that. One pow per entry, nothing else of weight.
void FgQvWrapperImpl::computeLutCurve(int32_t* table, double offset, double gain, double gamma,
                                      int32_t invert) {
  const double divisor = static_cast<double>(applet::kLutEntries - 1);
  const double scale = static_cast<double>(lut::kMaxValue);
  const double cut = scale + 1.0;  // a value at or above it is cut to the scale
  const double exponent = 1.0 / gamma;
  const int32_t top = static_cast<int32_t>(lut::kMaxValue);
  const bool inverted = invert == 1;
  for (int i = 0; i < applet::kLutEntries; ++i) {
    const double b = gain * (static_cast<double>(i) / divisor + offset);
    int32_t entry = 0;
    if (!(b < 0.0)) {
      // + 0.0 turns a zero product of a negative sum into +0, so that a negative exponent
      // gives +infinity (the scale) for it as for any other zero.
      const double y = std::pow(b + 0.0, exponent) * scale + 0.5;
      entry = y < cut ? static_cast<int32_t>(y) : top;
    }
    table[i] = inverted ? top - entry : entry;
  }
}

void FgQvWrapperImpl::writeLutTable(const LutTableRef& table, const int32_t* values) {
  // The SDK reads the entries only.
  const FieldParameterAccess whole{VALTYPE_UINT32, 0, static_cast<uint32_t>(applet::kLutEntries),
                                   const_cast<int32_t*>(values)};
  table.designTable->write(whole, true);
}

void FgQvWrapperImpl::writeLutTablesAside(const int32_t* const* sources) {
  int t = 0;
  try {
    for (; t < kLutTableCount; ++t) writeLutTable(lutTable(t), sources[t]);
  } catch (int) {
    // The tables written before the refused one go back to what their caches hold.
    for (int written = 0; written < t; ++written) {
      const LutTableRef table = lutTable(written);
      quietly([&] { writeLutTable(table, table.cache); });
    }
    throw;
  }
  for (t = 0; t < kLutTableCount; ++t) {
    int32_t* cache = lutTable(t).cache;
    if (cache != sources[t]) std::memcpy(cache, sources[t], sizeof(int32_t) * applet::kLutEntries);
  }
}

void FgQvWrapperImpl::updateLutProcessing_P0() {
  // The same curve in every table: computed once, aside, and written from there.
  computeLutCurve(lutCurveScratch, value_FG_PROCESSING_OFFSET, value_FG_PROCESSING_GAIN,
                  value_FG_PROCESSING_GAMMA, value_FG_PROCESSING_INVERT);
  const int32_t* sources[kLutTableCount];
  for (const int32_t*& source : sources) source = lutCurveScratch;
  writeLutTablesAside(sources);
}

void FgQvWrapperImpl::setProcessingAccess(int32_t access) {
  setAccess(*this, FG_PROCESSING_GAIN, access);
  setAccess(*this, FG_PROCESSING_GAMMA, access);
  setAccess(*this, FG_PROCESSING_OFFSET, access);
  setAccess(*this, FG_PROCESSING_INVERT, access);
}

bool FgQvWrapperImpl::lutSwitchedOn() const {
#if KOR_LUT_HAS_ENABLE_SWITCH
  return value_FG_LUT_ENABLE == 1;
#else
  return true;
#endif
}

int32_t FgQvWrapperImpl::processingAccess() const {
  return value_FG_LUT_TYPE == kLutTypeProcessor && lutSwitchedOn() ? ACCESS_RWC : ACCESS_R;
}

void FgQvWrapperImpl::applyLutTypeAccess() {
  const bool userFile = value_FG_LUT_TYPE == kLutTypeUserFile;
  setAccess(*this, FG_LUT_CUSTOM_FILE, userFile ? ACCESS_RWC : ACCESS_R);
  setProcessingAccess(processingAccess());
}

#if KOR_LUT_HAS_ENABLE_SWITCH
// The tables on (1) or off (0) in the design. The processing parameters follow once the write
// took effect, so a failed write leaves the value and every access mode as they were; the
// tables' contents stay as they are.
void FgQvWrapperImpl::set_sdk_param_FG_LUT_ENABLE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, value);
    RestoreOnFailure keep(value_FG_LUT_ENABLE, value);
    design.Device1_Process0_LookupTable_EnableLUT_Value.write(static_cast<uint32_t>(value), true);
    setProcessingAccess(processingAccess());
  });
}
#endif

void FgQvWrapperImpl::set_sdk_param_FG_LUT_TYPE_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::KorLutTypes, value);
    checkTakenValues(*this);
    RestoreOnFailure keep(value_FG_LUT_TYPE, value);
    if (value_FG_LUT_TYPE == kLutTypeUserFile)
      loadLutFile_P0(value_FG_LUT_CUSTOM_FILE.c_str());
    else
      updateLutProcessing_P0();
    applyLutTypeAccess();
  });
}

// A processing value is checked and stored; it takes effect at once only while the tables
// come from the curve.
void FgQvWrapperImpl::setProcessingValue(double& member, double value, double minimum, double maximum,
                                         bool throwErrors) {
  run(throwErrors, [&] {
    checkBetween(value, minimum, maximum);
    RestoreOnFailure keep(member, value);
    if (value_FG_LUT_TYPE == kLutTypeProcessor) updateLutProcessing_P0();
  });
}

void FgQvWrapperImpl::set_sdk_param_FG_PROCESSING_OFFSET_P0(double value, bool throwErrors) {
  setProcessingValue(value_FG_PROCESSING_OFFSET, value, kOffsetMinimum, kOffsetMaximum, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_PROCESSING_GAIN_P0(double value, bool throwErrors) {
  setProcessingValue(value_FG_PROCESSING_GAIN, value, kGainMinimum, kGainMaximum, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_PROCESSING_GAMMA_P0(double value, bool throwErrors) {
  setProcessingValue(value_FG_PROCESSING_GAMMA, value, kGammaMinimum, kGammaMaximum, throwErrors);
}

void FgQvWrapperImpl::set_sdk_param_FG_PROCESSING_INVERT_P0(int32_t value, bool throwErrors) {
  run(throwErrors, [&] {
    checkInTable(enums::OnOff, value);
    RestoreOnFailure keep(value_FG_PROCESSING_INVERT, value);
    if (value_FG_LUT_TYPE == kLutTypeProcessor) updateLutProcessing_P0();
  });
}

#define KOR_LUT_GAIN_HANDLER(sdk, designName)                                      \
  void FgQvWrapperImpl::set_sdk_param_##sdk##_P0(double value, bool throwErrors) { \
    run(throwErrors, [&] {                                                         \
      checkBetween(value, 0.0, lut::kWhiteBalanceMaximum);                         \
      RestoreOnFailure keep(value_##sdk, value);                                   \
      design.designName.write(value_##sdk, true);                                  \
    });                                                                            \
  }
KOR_LUT_WHITE_BALANCE(KOR_LUT_GAIN_HANDLER)
#undef KOR_LUT_GAIN_HANDLER
