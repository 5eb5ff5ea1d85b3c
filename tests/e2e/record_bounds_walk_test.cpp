// The bounds a record promises are values its setter takes: every number of each built deliverable
// that has a setter (also one that its record shows read-only in the start state, such as a rate
// of another simulator mode), set to the minimum and to the maximum its record shows after a start
// with the default values, is taken, or refused only for another parameter's value (a timing
// conflict, a bad combination), never as out of range. Where another parameter's value decides
// whether a bound is in range, the walk sets that one first and the bound must then be taken.
// What the getter answers after a bound is taken, a saved configuration brings back into a fresh
// handle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config_session.h"
#include "deliverable_tables.h"
#include "dispatch_fixture.h"
#include "deliverables.h"
#include "parameter_records.h"
#include "scratch_dir.h"

namespace {

using namespace kor_test;

// One bound of a record, in the type its parameter takes.
struct Bound {
  int32_t kind = RI_KIND_GROUP;  // none
  uint64_t unsignedValue = 0;
  int64_t signedValue = 0;
  double doubleValue = 0;
  std::string shown;
};

Bound boundOf(const RegisterInfo& r, bool maximum) {
  Bound b;
  b.kind = r.kind;
  switch (r.kind) {
    case RI_KIND_UINT:
      b.unsignedValue = maximum ? r.value.u32.maximum : r.value.u32.minimum;
      b.shown = std::to_string(b.unsignedValue);
      break;
    case RI_KIND_UINT_FIELD:
      b.unsignedValue = maximum ? r.value.u32Field.maximum : r.value.u32Field.minimum;
      b.shown = "entry 0: " + std::to_string(b.unsignedValue);
      break;
    case RI_KIND_UINT64:
      b.unsignedValue = maximum ? r.value.u64.maximum : r.value.u64.minimum;
      b.shown = std::to_string(b.unsignedValue);
      break;
    case RI_KIND_INT:
      b.signedValue = maximum ? r.value.i32.maximum : r.value.i32.minimum;
      b.shown = std::to_string(b.signedValue);
      break;
    case RI_KIND_INT64:
      b.signedValue = maximum ? r.value.i64.maximum : r.value.i64.minimum;
      b.shown = std::to_string(b.signedValue);
      break;
    case RI_KIND_DOUBLE:
      b.doubleValue = maximum ? r.value.dbl.maximum : r.value.dbl.minimum;
      b.shown = ::testing::PrintToString(b.doubleValue);
      break;
    case RI_KIND_DOUBLE_FIELD:
      b.doubleValue = maximum ? r.value.dblField.maximum : r.value.dblField.minimum;
      b.shown = "entry 0: " + ::testing::PrintToString(b.doubleValue);
      break;
    default:
      b.kind = RI_KIND_GROUP;
      break;
  }
  return b;
}

// A state in which a bound that depends on other parameters is in range: those parameters at
// one of their own record's bounds, set in this order. The bound must then be taken, and the
// parameter answers the value again when `readsBack`.
struct Prepared {
  const char* parameter;
  bool maximum;
  std::vector<std::pair<const char*, bool>> first;  // parameter, at its maximum (else minimum)
  bool readsBack;
};

// The image selected lies below the period; the fastest simulator rates need the smallest image;
// a pulse shorter than the trigger period (the longest at the slowest frame rate) is taken whole
// (each maximum a whole number of ticks, read back as it was set).
const Prepared kPrepared[] = {
    {"FG_IMG_SELECT", true, {{"FG_IMG_SELECT_PERIOD", true}}, true},
    {"FG_CAMERASIMULATOR_LINERATE", true, {{"FG_CAMERASIMULATOR_WIDTH", false}}, false},
    {"FG_CAMERASIMULATOR_FRAMERATE",
     true,
     {{"FG_CAMERASIMULATOR_WIDTH", false}, {"FG_CAMERASIMULATOR_HEIGHT", false}},
     false},
#define KOR_PULSE_FORM(k)                                                                         \
  {"FG_TRIGGER_PULSEFORMGEN" #k "_DELAY", true, {{"FG_TRIGGER_FRAMESPERSECOND", false}}, true}, { \
    "FG_TRIGGER_PULSEFORMGEN" #k "_WIDTH", true, {{"FG_TRIGGER_FRAMESPERSECOND", false}}, true    \
  }
    KOR_PULSE_FORM(0),
    KOR_PULSE_FORM(1),
    KOR_PULSE_FORM(2),
    KOR_PULSE_FORM(3),
#undef KOR_PULSE_FORM
};

// Bounds that the setter refuses as out of range in the shipped designs, for a reason that is not
// a constant of the handler: the debug source selects one of the debug points that the design
// lists, two in every deliverable's design, where a design's one-digit count lists up to nine.
struct Unreached {
  const char* parameter;
  bool maximum;
};
const Unreached kUnreached[] = {{"FG_DEBUGSOURCE", true}};

class RecordBounds : public DispatchTest, public ::testing::WithParamInterface<std::string> {
 protected:
  int startFlags() const override { return 0; }  // with the default values
  RecordBounds() : DispatchTest(GetParam()) {}

  void restart() {
    ASSERT_EQ(session.stop(), 0);
    MoxTest_reset();
    ASSERT_EQ(session.start(startFlags()), 0);
  }

  std::map<std::string, int> idsByName() {
    std::map<std::string, int> out;
    const int count = session.fn().Fg_getNrOfParameter(session.fg());
    for (int i = 0; i < count; ++i) {
      out[session.fn().Fg_getParameterName(session.fg(), i)] =
          session.fn().Fg_getParameterId(session.fg(), i);
    }
    return out;
  }

  // The record's bound as it stands now.
  Bound boundNow(int id, bool maximum) {
    const std::map<int, const RegisterInfo*> records = recordsById(session);
    const auto found = records.find(id);
    if (found == records.end()) {
      ADD_FAILURE() << id << " has no record";
      return {};
    }
    return boundOf(*found->second, maximum);
  }

  // Sets parameter `id` (a table: its first entry) to `b`.
  int setTo(int id, const Bound& b) {
    switch (b.kind) {
      case RI_KIND_UINT:
        return setNumber(id, static_cast<uint32_t>(b.unsignedValue), VALTYPE_UINT32);
      case RI_KIND_UINT64:
        return setNumber(id, b.unsignedValue, VALTYPE_UINT64);
      case RI_KIND_INT:
        return setNumber(id, static_cast<int32_t>(b.signedValue), VALTYPE_INT32);
      case RI_KIND_INT64:
        return setNumber(id, b.signedValue, VALTYPE_INT64);
      case RI_KIND_DOUBLE:
        return setNumber(id, b.doubleValue, VALTYPE_DOUBLE);
      case RI_KIND_UINT_FIELD: {
        uint32_t v = static_cast<uint32_t>(b.unsignedValue);
        FieldParameterAccess entry{VALTYPE_UINT32, 0, 1, &v};
        return set(id, &entry, VALTYPE_FIELD_ACCESS);
      }
      case RI_KIND_DOUBLE_FIELD: {
        double v = b.doubleValue;
        FieldParameterAccess entry{VALTYPE_DOUBLE, 0, 1, &v};
        return set(id, &entry, VALTYPE_FIELD_ACCESS);
      }
      default:
        ADD_FAILURE() << id << " holds no number";
        return 0;
    }
  }

  // Whether parameter `id` answers `b` (numbers only).
  bool answers(int id, const Bound& b) {
    switch (b.kind) {
      case RI_KIND_UINT:
        return getNumber<uint32_t>(id, VALTYPE_UINT32) == b.unsignedValue;
      case RI_KIND_DOUBLE:
        return getNumber<double>(id, VALTYPE_DOUBLE) == b.doubleValue;
      default:
        ADD_FAILURE() << id << ": no read-back for this kind";
        return false;
    }
  }

  // What parameter `id` answers in the type of a record of `kind`, as text (a double in every
  // digit); empty for a table, which no configuration key holds.
  std::string answerOf(int id, int32_t kind) {
    int code = 0;
    std::string shown;
    switch (kind) {
      case RI_KIND_UINT:
        shown = std::to_string(getNumber<uint32_t>(id, VALTYPE_UINT32, &code));
        break;
      case RI_KIND_UINT64:
        shown = std::to_string(getNumber<uint64_t>(id, VALTYPE_UINT64, &code));
        break;
      case RI_KIND_INT:
        shown = std::to_string(getNumber<int32_t>(id, VALTYPE_INT32, &code));
        break;
      case RI_KIND_INT64:
        shown = std::to_string(getNumber<int64_t>(id, VALTYPE_INT64, &code));
        break;
      case RI_KIND_DOUBLE: {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.17g", getNumber<double>(id, VALTYPE_DOUBLE, &code));
        shown = digits;
        break;
      }
      default:
        return std::string();
    }
    return code == 0 ? shown : "(failed " + std::to_string(code) + ")";
  }

  // Walks every number's minimum and maximum, each from a fresh start with the default values,
  // and checks that the setter takes it; `taken` sees each bound the setter took, with the
  // parameter at that bound (and its preparation, or null).
  void walk(const std::function<void(int id, const std::string& name, const Bound& bound,
                                     const Prepared* preparation)>& taken) {
    const std::map<std::string, int> ids = idsByName();
    std::map<int, std::string> numbers;
    for (const auto& [id, record] : recordsById(session)) {
      if (boundOf(*record, false).kind != RI_KIND_GROUP) numbers[id] = record->paramName;
    }
    for (const auto& [id, name] : numbers) {
      for (const bool maximum : {false, true}) {
        SCOPED_TRACE(name + (maximum ? " maximum" : " minimum"));
        restart();
        const Bound bound = boundNow(id, maximum);
        const Prepared* preparation = nullptr;
        for (const Prepared& p : kPrepared) {
          if (name == p.parameter && maximum == p.maximum) preparation = &p;
        }
        if (preparation != nullptr) {
          ++prepared;
          for (const auto& [other, otherMaximum] : preparation->first) {
            const int otherId = ids.at(other);
            ASSERT_EQ(setTo(otherId, boundNow(otherId, otherMaximum)), 0) << other;
          }
          ++walked;
          const int code = setTo(id, bound);
          EXPECT_EQ(code, 0) << bound.shown;
          if (preparation->readsBack) {
            EXPECT_TRUE(answers(id, bound)) << bound.shown << " does not read back";
          }
          if (code == 0) taken(id, name, bound, preparation);
          continue;
        }
        const int code = setTo(id, bound);
        if (code == ERR_UNAVAILABLE) break;  // read-only: no setter
        ++walked;
        bool unreached = false;
        for (const Unreached& u : kUnreached)
          unreached = unreached || (name == u.parameter && maximum == u.maximum);
        if (unreached) {
          EXPECT_EQ(code, ERR_OUT_OF_RANGE) << bound.shown << " is taken: drop it from kUnreached";
          continue;
        }
        EXPECT_NE(code, ERR_OUT_OF_RANGE) << bound.shown << " is refused as out of range";
        if (code == 0) taken(id, name, bound, nullptr);
      }
    }
  }

  int walked = 0;
  int prepared = 0;
  kor_test::ScratchDir dir;
};

TEST_P(RecordBounds, EveryWritableNumberTakesItsRecordsMinimumAndMaximum) {
  walk([](int, const std::string&, const Bound&, const Prepared*) {});
  EXPECT_GT(walked, 60);
  // Each deliverable has the image selector and the simulator; the area scans the pulse forms.
  EXPECT_GE(prepared, 3);
}

// A bound the setter took, saved with the configuration and loaded into a fresh handle with the
// default values, answers as before the save. Not so the keys a load never reads and the
// simulator keys it stores without taking them into effect (the deliverable's numbers), nor a
// bound that the setter takes only after one of those was set.
TEST_P(RecordBounds, ABoundTakenLoadsBackIntoAFreshHandle) {
  const kor_test::E2eNumbers& numbers = kor_test::tablesFor(GetParam()).numbers;
  const std::vector<const char*>& neverRead = kor_test::tablesFor(GetParam()).configCounts.neverRead;
  const auto among = [](const std::vector<const char*>& keys, const std::string& name) {
    return std::any_of(keys.begin(), keys.end(), [&name](const char* key) { return name == key; });
  };
  const auto notLoadedBack = [&](const std::string& name) {
    return among(neverRead, name) || among(numbers.simulatorKeysNotApplied, name);
  };
  const std::string file = dir.path("walk.mcf");
  std::vector<std::string> keys;
  int roundTrips = 0;
  std::set<std::string> lost;
  walk([&](int id, const std::string& name, const Bound& bound, const Prepared* preparation) {
    const std::string answer = answerOf(id, bound.kind);
    if (answer.empty()) return;
    ASSERT_EQ(session.fn().Fg_saveConfig(session.fg(), file.c_str()), 0);
    const std::string saved = kor_test::readFile(file);
    keys = kor_test::keyLinesOf(saved);
    if (std::find(keys.begin(), keys.end(), name) == keys.end()) return;  // not in the configuration
    if (preparation != nullptr) {
      for (const auto& [other, otherMaximum] : preparation->first) {
        if (notLoadedBack(other)) return;
      }
    }
    ++roundTrips;
    restart();
    ASSERT_EQ(session.fn().Fg_loadConfig(session.fg(), file.c_str()), 0);
    const std::string loaded = answerOf(id, bound.kind);
    if (loaded == answer) return;
    lost.insert(name);
    if (!notLoadedBack(name)) {
      ADD_FAILURE() << name << " at " << bound.shown << " was taken and answered " << answer
                    << "; after a load of\n"
                    << saved << "it answers " << loaded;
    }
  });
  EXPECT_GT(roundTrips, 60);
  for (const char* key : neverRead) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key << " is not saved";
  }
  for (const char* key : numbers.simulatorKeysNotApplied) {
    EXPECT_EQ(lost.count(key), 1u) << key << " loads back at both bounds";
  }
}

INSTANTIATE_TEST_SUITE_P(Deliverables, RecordBounds, ::testing::ValuesIn(builtDeliverables()),
                         deliverableName);

}  // namespace
