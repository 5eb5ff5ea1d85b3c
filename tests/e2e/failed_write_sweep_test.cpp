// Every writable parameter of every built deliverable, set through the exports while one of the
// design writes that the set makes fails: the set reports the failure and leaves every value that
// a get reads, every parameter record and every cache as it was before.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "entry_session.h"
#include "parameter_records.h"

namespace {

using namespace kor_test;

// Parameters whose failed sets are known to leave something changed, each with the reason: a
// fault still to mend, not a behaviour. Empty while every parameter holds.
const std::set<std::string> kKnownFaults = {};

constexpr int kFault = -77;

// One value to set: its type code and bytes.
struct Value {
  FgParamTypes type = VALTYPE_UINT32;
  unsigned char bytes[16] = {};
  std::string text;  // for the trace

  template <class T>
  static Value of(FgParamTypes type, T number) {
    Value v;
    v.type = type;
    std::memcpy(v.bytes, &number, sizeof number);
    std::ostringstream out;
    out.precision(17);
    out << +number;
    v.text = out.str();
    return v;
  }
};

// The type in which a record's parameter is read and written; fields are read as whole tables.
FgParamTypes typeOf(const RegisterInfo* record) {
  switch (record->kind) {
    case RI_KIND_INT:
    case RI_KIND_ENUM:
      return VALTYPE_INT32;
    case RI_KIND_UINT64:
      return VALTYPE_UINT64;
    case RI_KIND_INT64:
      return VALTYPE_INT64;
    case RI_KIND_DOUBLE:
      return VALTYPE_DOUBLE;
    case RI_KIND_STRING:
      return VALTYPE_STRING_COPY;
    case RI_KIND_UINT_FIELD:
    case RI_KIND_INT_FIELD:
    case RI_KIND_DOUBLE_FIELD:
      return VALTYPE_FIELD_ACCESS;
    default:
      return VALTYPE_UINT32;
  }
}

// Values within a range other than `current`: the bounds, a step beside each, the middle.
template <class T>
std::vector<T> numbersIn(T minimum, T maximum, T step, T current) {
  if (step <= 0) step = 1;
  std::vector<T> out;
  const auto add = [&](T v) {
    if (v >= minimum && v <= maximum && v != current) out.push_back(v);
  };
  add(minimum);
  add(maximum);
  if (maximum - minimum >= step) add(minimum + step);
  if (current <= maximum - step) add(current + step);
  if (current >= minimum + step) add(current - step);
  add(minimum + (maximum - minimum) / 2 / step * step);
  return out;
}

// A table's reading: this mark, then its 32-bit words' bytes.
constexpr char kTableMark[] = "table:";

// A reading as a failure shows it: a table from its first word that differs from `other`'s.
std::string shownAs(const std::string& reading, const std::string& other) {
  const std::size_t mark = sizeof kTableMark - 1;
  if (reading.compare(0, mark, kTableMark) != 0) return reading.substr(0, 200);
  const auto words = [mark](const std::string& text) {
    std::vector<uint32_t> out((text.size() - mark) / sizeof(uint32_t));
    std::memcpy(out.data(), text.data() + mark, out.size() * sizeof(uint32_t));
    return out;
  };
  const std::vector<uint32_t> mine = words(reading);
  const std::vector<uint32_t> theirs =
      other.compare(0, mark, kTableMark) == 0 ? words(other) : std::vector<uint32_t>();
  std::size_t first = 0;
  while (first < mine.size() && first < theirs.size() && mine[first] == theirs[first]) ++first;
  std::ostringstream out;
  out << mine.size() << " words, from word " << first << ":";
  for (std::size_t i = first; i < mine.size() && i < first + 16; ++i) out << ' ' << mine[i];
  return out.str();
}

class FailedWriteSweep : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { session = std::make_unique<Session>(libraryPath(GetParam())); }
  void TearDown() override {
    session.reset();
    MoxTest_reset();
  }

  // A fresh object with its default values on a clean SDK, the journal on and empty.
  void restart() {
    if (session->fg() != nullptr) session->stop();
    MoxTest_reset();
    MoxTest_enableJournal(1);
    ASSERT_EQ(session->start(0), 0);
    MoxTest_clearJournal();
  }

  int set(int id, const Value& v) {
    return session->fn().Fg_setParameterWithType(session->fg(), id, v.bytes, 0, v.type);
  }

  // What a get of a parameter reads, as text, or its code.
  std::string read(int id, const RegisterInfo* record) {
    const FgParamTypes type = record != nullptr ? typeOf(record) : VALTYPE_UINT32;
    std::ostringstream out;
    out.precision(17);
    int code = 0;
    if (type == VALTYPE_FIELD_ACCESS) {
      const bool doubles = record->kind == RI_KIND_DOUBLE_FIELD;
      const int32_t count =
          doubles ? record->value.dblField.elementCount : record->value.u32Field.elementCount;
      std::vector<uint32_t> table(static_cast<std::size_t>(count) * 2);
      FieldParameterAccess run{doubles ? VALTYPE_DOUBLE : VALTYPE_UINT32, 0, static_cast<uint32_t>(count),
                               table.data()};
      code = session->fn().Fg_getParameterWithType(session->fg(), id, &run, 0, type);
      // The entries' bytes as they stand: compared whole, shown entry by entry (shownAs).
      out << kTableMark;
      out.write(reinterpret_cast<const char*>(table.data()),
                static_cast<std::streamsize>(table.size() * sizeof table[0]));
    } else if (type == VALTYPE_STRING_COPY) {
      char* text = nullptr;
      code = session->fn().Fg_getParameterWithType(session->fg(), id, &text, 0, type);
      if (code == 0 && text != nullptr) {
        out << text;
        session->fn().Fg_freeParameterStringWithType(session->fg(), id, text, 0, type);
      }
    } else {
      unsigned char value[16] = {};
      code = session->fn().Fg_getParameterWithType(session->fg(), id, value, 0, type);
      switch (type) {
        case VALTYPE_INT32:
          out << *reinterpret_cast<int32_t*>(value);
          break;
        case VALTYPE_UINT64:
          out << *reinterpret_cast<uint64_t*>(value);
          break;
        case VALTYPE_INT64:
          out << *reinterpret_cast<int64_t*>(value);
          break;
        case VALTYPE_DOUBLE:
          out << *reinterpret_cast<double*>(value);
          break;
        default:
          out << *reinterpret_cast<uint32_t*>(value);
          break;
      }
    }
    return code == 0 ? out.str() : "code " + std::to_string(code);
  }

  // Every value a get reads and every record's access and range, by parameter name.
  std::map<std::string, std::string> dump() {
    std::map<std::string, std::string> out;
    const auto records = recordsById(*session);
    const int count = session->fn().Fg_getNrOfParameter(session->fg());
    for (int i = 0; i < count; ++i) {
      const int id = session->fn().Fg_getParameterId(session->fg(), i);
      const std::string name = session->fn().Fg_getParameterName(session->fg(), i);
      const auto found = records.find(id);
      const RegisterInfo* record = found != records.end() ? found->second : nullptr;
      out[name] = read(id, record);
      if (record == nullptr) continue;
      std::ostringstream r;
      r.precision(17);
      r << "access " << record->accessMode;
      switch (record->kind) {
        case RI_KIND_UINT:
          r << ' ' << record->value.u32.minimum << ".." << record->value.u32.maximum;
          break;
        case RI_KIND_INT:
          r << ' ' << record->value.i32.minimum << ".." << record->value.i32.maximum;
          break;
        case RI_KIND_UINT64:
          r << ' ' << record->value.u64.minimum << ".." << record->value.u64.maximum;
          break;
        case RI_KIND_INT64:
          r << ' ' << record->value.i64.minimum << ".." << record->value.i64.maximum;
          break;
        case RI_KIND_DOUBLE:
          r << ' ' << record->value.dbl.minimum << ".." << record->value.dbl.maximum;
          break;
        case RI_KIND_UINT_FIELD:
          r << ' ' << record->value.u32Field.minimum << ".." << record->value.u32Field.maximum;
          break;
        default:
          break;
      }
      out[name + " record"] = r.str();
    }
    return out;
  }

  // Values to try for a writable parameter, other than the one it reads.
  std::vector<Value> candidates(int id, const RegisterInfo* record) {
    std::vector<Value> out;
    const std::string current = read(id, record);
    // A parameter whose read is refused (no handler yet) has no value to step from; its sets are
    // refused as well and make no design write.
    if (current.rfind("code ", 0) == 0) return out;
    switch (record->kind) {
      case RI_KIND_UINT: {
        const auto& r = record->value.u32;
        for (uint32_t v : numbersIn<uint32_t>(r.minimum, r.maximum, r.increment, std::stoul(current)))
          out.push_back(Value::of(VALTYPE_UINT32, v));
        break;
      }
      case RI_KIND_INT: {
        const auto& r = record->value.i32;
        for (int32_t v : numbersIn<int32_t>(r.minimum, r.maximum, r.increment, std::stoi(current)))
          out.push_back(Value::of(VALTYPE_INT32, v));
        break;
      }
      case RI_KIND_UINT64: {
        const auto& r = record->value.u64;
        for (uint64_t v : numbersIn<uint64_t>(r.minimum, r.maximum, r.increment, std::stoull(current)))
          out.push_back(Value::of(VALTYPE_UINT64, v));
        break;
      }
      case RI_KIND_ENUM:
        for (int32_t i = 0; i < record->value.enumeration.entryCount; ++i) {
          const int32_t v = record->value.enumeration.entryValues[i];
          if (std::to_string(v) != current || record->value.enumeration.entryCount == 1)
            out.push_back(Value::of(VALTYPE_INT32, v));
        }
        break;
      case RI_KIND_DOUBLE: {
        const auto& r = record->value.dbl;
        const double now = std::stod(current);
        for (double v : {r.minimum, r.maximum, (r.minimum + r.maximum) / 2, now / 2, now * 2, now + 1})
          if (v >= r.minimum && v <= r.maximum && v != now) out.push_back(Value::of(VALTYPE_DOUBLE, v));
        break;
      }
      case RI_KIND_UINT_FIELD: {
        // One entry in the middle of the table, changed by one.
        const auto& r = record->value.u32Field;
        const uint32_t index = static_cast<uint32_t>(r.elementCount / 2);
        std::vector<uint32_t> table(static_cast<std::size_t>(r.elementCount));
        FieldParameterAccess run{VALTYPE_UINT32, 0, static_cast<uint32_t>(r.elementCount), table.data()};
        session->fn().Fg_getParameterWithType(session->fg(), id, &run, 0, VALTYPE_FIELD_ACCESS);
        const uint32_t now = table[index];
        const FieldParameterInt_s entry{now < r.maximum ? now + 1 : now - 1, index};
        Value v = Value::of(VALTYPE_FIELD_INT, entry.value);
        std::memcpy(v.bytes, &entry, sizeof entry);
        v.text = "[" + std::to_string(index) + "]=" + std::to_string(entry.value);
        out.push_back(v);
        break;
      }
      default:
        break;  // texts name files; their failures belong to the file tests
    }
    return out;
  }

  std::unique_ptr<Session> session;
};

TEST_P(FailedWriteSweep, AFailedDesignWriteLeavesEverythingAsItWas) {
  restart();
  const auto records = recordsById(*session);
  std::map<int, std::string> writable;
  const int count = session->fn().Fg_getNrOfParameter(session->fg());
  for (int i = 0; i < count; ++i) {
    const int id = session->fn().Fg_getParameterId(session->fg(), i);
    const auto found = records.find(id);
    if (found != records.end() && (found->second->accessMode & ACCESS_W) != 0)
      writable[id] = session->fn().Fg_getParameterName(session->fg(), i);
  }

  int cases = 0;
  std::set<std::string> swept;
  for (const auto& [id, name] : writable) {
    if (kKnownFaults.count(name) != 0) continue;
    // The first value the parameter takes with at least one design write, and those writes.
    restart();
    const std::vector<Value> values = candidates(id, recordsById(*session).at(id));
    Value chosen;
    std::vector<std::string> written;
    for (const Value& v : values) {
      restart();
      if (set(id, v) != 0) continue;
      std::set<std::string> seen;
      for (const moxtest::Write& w : moxtest::journal())
        if (seen.insert(w.name).second) written.push_back(w.name);
      if (!written.empty()) {
        chosen = v;
        break;
      }
    }
    for (const std::string& target : written) {
      SCOPED_TRACE(name + " = " + chosen.text + ", " + target + " fails");
      restart();
      const auto before = dump();
      MoxTest_injectFault(target.c_str(), MOX_OP_WRITE, kFault, 1);
      const int result = set(id, chosen);
      ++cases;
      swept.insert(name);
      // Never a success without the write. The debug inserter and the output format's trash
      // switches report a failed access as ERR_INTERNAL; everything else passes the SDK's code on.
      EXPECT_TRUE(result == kFault || result == ERR_INTERNAL) << result;
      const auto after = dump();
      for (const auto& [key, value] : before) {
        const auto now = after.find(key);
        EXPECT_TRUE(now != after.end() && now->second == value)
            << key << ": " << shownAs(value, now != after.end() ? now->second : "") << " became "
            << (now != after.end() ? shownAs(now->second, value) : "(gone)");
      }
    }
  }
  // Most writable parameters make design writes from their defaults.
  EXPECT_GT(cases, tablesFor(GetParam()).numbers.failedWritesAbove);
  EXPECT_GT(swept.size(), tablesFor(GetParam()).numbers.sweptParametersAbove);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, FailedWriteSweep, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
