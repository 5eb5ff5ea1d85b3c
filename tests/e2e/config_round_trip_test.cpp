// Seeded random round trips of whole configurations, in every built deliverable: a random sequence
// of sets on the writable parameters that a configuration saves (values on and next to their
// records' bounds, inside them, every entry of an enumeration, and values that sit on the limits
// that other parameters set: the frame rate, the pulse forms and the trigger mode and state; the
// line period, exposure and delay; the geometry and the formats; processing and the lookup-table
// type; the simulator), keeping what the setters took; every saved parameter read, the
// configuration saved and loaded into a fresh handle and into a handle that took another random
// sequence, and read again: each answer the same, doubles to the bit, texts byte for byte.
//
// A failing trial shows its seed, the shortest sequences that still fail (sets dropped one at a
// time while the trial still fails) and a reproduction with the host tool.
//
// KOR_ROUNDTRIP_TRIALS sets the trials per deliverable (a longer run), KOR_ROUNDTRIP_SEED the
// first seed; a failing seed runs alone with KOR_ROUNDTRIP_SEED=<seed> KOR_ROUNDTRIP_TRIALS=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "deliverable_tables.h"
#include "deliverables.h"
#include "entry_session.h"
#include "parameter_records.h"
#include "scratch_dir.h"

// Trials per deliverable when KOR_ROUNDTRIP_TRIALS is not set: the build gives fewer under the
// sanitizers and none under the emulator.
#ifndef KOR_ROUND_TRIP_TRIALS
#define KOR_ROUND_TRIP_TRIALS 200
#endif

namespace {

using namespace kor_test;

// Each deliverable's trials run as this many cases, side by side.
constexpr int kBlocks = 4;

// ---- what a trial does not compare, and why ----------------------------------------------------

// The keys a load never reads are the deliverable's own data (configCounts.neverRead). These
// simulator keys a load stores without taking them into effect, in every deliverable: its
// speed-mode handler takes the line width in force and, in Frame Rate mode, the rate in force.
constexpr const char* kStoredNotApplied[] = {"FG_CAMERASIMULATOR_WIDTH", "FG_CAMERASIMULATOR_FRAMERATE"};
// The simulator's speed mode and the keys that its handler takes into effect: the handler works
// from the line width in force (which caps the line rate, and with the line gap must fit the
// line), and in Frame Rate mode re-applies (and checks) the rate in force, neither of which a load
// brings back. In a load into a handle in another state they are not compared; in a load into a
// fresh handle, only where the load left the line width in force as it was saved.
constexpr const char* kSpeedModeKeys[] = {
    "FG_CAMERASIMULATOR_SELECT_MODE", "FG_CAMERASIMULATOR_WIDTH",     "FG_CAMERASIMULATOR_LINE_GAP",
    "FG_CAMERASIMULATOR_HEIGHT",      "FG_CAMERASIMULATOR_FRAME_GAP", "FG_CAMERASIMULATOR_PIXEL_FREQUENCY",
    "FG_CAMERASIMULATOR_LINERATE",    "FG_CAMERASIMULATOR_FRAMERATE"};
constexpr const char* kSimulatorWidth = "FG_CAMERASIMULATOR_WIDTH";
// A trial whose state holds a value that its own setter refuses now (as a load offers it) is
// counted apart: another key's setter may leave a key so (a line exposure or trigger delay above
// a line period set shorter later; sensor sizes after a vantage-point or pixel-format change),
// and no load can bring such a state back. A value that the key's own last set left so is no
// such state: that trial is compared.

template <std::size_t N>
bool among(const char* const (&names)[N], const std::string& name) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// ---- seeded numbers, the same on every platform ----------------------------------------------

class Random {
 public:
  explicit Random(uint64_t seed) : state(seed) {}
  uint64_t next() {  // splitmix64
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  uint64_t below(uint64_t n) { return n == 0 ? 0 : next() % n; }
  bool percent(unsigned p) { return below(100) < p; }
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[below(items.size())];
  }

 private:
  uint64_t state;
};

// ---- parameters and values ---------------------------------------------------------------------

// A key of the saved configuration with its parameter.
struct Parameter {
  std::string name;
  int id = 0;
  bool readByLoad = false;
  bool applied = false;   // the load offers it to its own setter
  bool writable = false;  // it has a setter
  FgParamTypes type = VALTYPE_INT32;
};

// A value as a typed set offers it.
struct Value {
  FgParamTypes type = VALTYPE_INT32;
  int64_t integer = 0;  // every integer type (an unsigned 64-bit one as its bits)
  double real = 0;
  std::string text;
};

std::string shown(double d) {
  char digits[40];
  std::snprintf(digits, sizeof digits, "%.17g", d);
  return digits;
}

std::string shown(const Value& v) {
  switch (v.type) {
    case VALTYPE_DOUBLE:
      return shown(v.real);
    case VALTYPE_STRING:
      return "'" + v.text + "'";
    case VALTYPE_UINT64:
      return std::to_string(static_cast<uint64_t>(v.integer));
    default:
      return std::to_string(v.integer);
  }
}

struct Step {
  std::string name;
  Value value;
};

// The sets as the host tool's commands (a text in shell quotes).
std::string commands(const std::vector<Step>& steps) {
  std::string out;
  for (const Step& s : steps) out += " set " + s.name + " " + shown(s.value);
  return out;
}

std::string shown(const std::vector<Step>& steps) {
  return steps.empty() ? " (none)" : commands(steps);
}

FgParamTypes typeOf(const RegisterInfo* record, const std::string& keyKind) {
  switch (record != nullptr ? record->kind : RI_KIND_GROUP) {
    case RI_KIND_UINT:
      return VALTYPE_UINT32;
    case RI_KIND_UINT64:
      return VALTYPE_UINT64;
    case RI_KIND_INT64:
      return VALTYPE_INT64;
    case RI_KIND_DOUBLE:
      return VALTYPE_DOUBLE;
    case RI_KIND_STRING:
      return VALTYPE_STRING;
    case RI_KIND_ENUM:
    case RI_KIND_INT:
      return VALTYPE_INT32;
    default:
      break;
  }
  if (keyKind == "Double") return VALTYPE_DOUBLE;
  if (keyKind == "Text") return VALTYPE_STRING;
  if (keyKind == "Int64") return VALTYPE_INT64;
  return VALTYPE_INT32;
}

// ---- a handle of the deliverable --------------------------------------------------------------

class Handle {
 public:
  explicit Handle(const std::string& deliverable) : session(libraryPath(deliverable)) {}

  // A fresh handle with the default values; 0, or the start's code.
  int restart() {
    if (session.fg() != nullptr) session.stop();
    MoxTest_reset();
    MoxTest_enableJournal(0);  // a long run: the journal is not read
    const int code = session.start(0);
    records = code == 0 ? recordsById(session) : std::map<int, const RegisterInfo*>{};
    return code;
  }
  void stop() {
    if (session.fg() != nullptr) session.stop();
  }

  int id(const std::string& name) const {
    return session.fn().Fg_getParameterIdByName(session.fg(), name.c_str());
  }
  const RegisterInfo* record(int id) const {
    const auto found = records.find(id);
    return found != records.end() ? found->second : nullptr;
  }

  int set(const Parameter& p, const Value& v) {
    const auto put = [&](const void* value) {
      return session.fn().Fg_setParameterWithType(session.fg(), p.id, value, 0, v.type);
    };
    switch (v.type) {
      case VALTYPE_INT32: {
        const auto n = static_cast<int32_t>(v.integer);
        return put(&n);
      }
      case VALTYPE_UINT32: {
        const auto n = static_cast<uint32_t>(v.integer);
        return put(&n);
      }
      case VALTYPE_INT64:
        return put(&v.integer);
      case VALTYPE_UINT64: {
        const auto n = static_cast<uint64_t>(v.integer);
        return put(&n);
      }
      case VALTYPE_DOUBLE:
        return put(&v.real);
      default:
        return put(v.text.c_str());
    }
  }

  // The parameter's answer in its type: a double in every digit, a text as it is; "(failed N)".
  std::string answer(const Parameter& p) {
    const auto get = [&](void* value, FgParamTypes type) {
      return session.fn().Fg_getParameterWithType(session.fg(), p.id, value, 0, type);
    };
    int code = 0;
    // An integer read in the type `zero` has, as its decimal text.
    const auto integer = [&](auto zero, FgParamTypes type) {
      decltype(zero) n = 0;
      code = get(&n, type);
      return std::to_string(n);
    };
    std::string text;
    switch (p.type) {
      case VALTYPE_UINT32:
        text = integer(uint32_t{}, VALTYPE_UINT32);
        break;
      case VALTYPE_INT64:
        text = integer(int64_t{}, VALTYPE_INT64);
        break;
      case VALTYPE_UINT64:
        text = integer(uint64_t{}, VALTYPE_UINT64);
        break;
      case VALTYPE_DOUBLE: {
        double d = 0;
        code = get(&d, VALTYPE_DOUBLE);
        text = shown(d);
        break;
      }
      case VALTYPE_STRING: {
        char* copy = nullptr;
        code = get(&copy, VALTYPE_STRING_COPY);
        if (code == 0) {
          text = copy != nullptr ? copy : "";
          session.fn().Fg_freeParameterStringWithType(session.fg(), p.id, copy, 0, VALTYPE_STRING_COPY);
        }
        break;
      }
      default:
        text = integer(int32_t{}, VALTYPE_INT32);
        break;
    }
    return code == 0 ? text : "(failed " + std::to_string(code) + ")";
  }

  // A number that a parameter answers, if it has one.
  std::optional<double> number(const std::string& name, const std::vector<Parameter>& parameters) {
    for (const Parameter& p : parameters) {
      if (p.name != name || p.type == VALTYPE_STRING) continue;
      const std::string text = answer(p);
      if (text.rfind("(failed", 0) == 0) return std::nullopt;
      return std::strtod(text.c_str(), nullptr);
    }
    return std::nullopt;
  }

  int save(const std::string& path) { return session.fn().Fg_saveConfig(session.fg(), path.c_str()); }
  int load(const std::string& path) { return session.fn().Fg_loadConfig(session.fg(), path.c_str()); }

 private:
  Session session;
  std::map<int, const RegisterInfo*> records;
};

// The values of a saved configuration's port section by key, as written (texts without their
// apostrophes).
std::map<std::string, std::string> savedValues(const std::string& file) {
  std::map<std::string, std::string> out;
  std::istringstream in(file);
  bool inPort = false;
  for (std::string line; std::getline(in, line);) {
    if (line == "[Port A]") {
      inPort = true;
      continue;
    }
    const std::string::size_type equals = line.find('=');
    if (!inPort || equals == std::string::npos) continue;
    std::string value = line.substr(equals + 1);
    if (!value.empty() && value.back() == ';') value.pop_back();
    if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'')
      value = value.substr(1, value.size() - 2);
    out[line.substr(0, equals)] = value;
  }
  return out;
}

// ---- random values -----------------------------------------------------------------------------

// The groups whose parameters bound each other; a sequence sets mostly within one or two of them.
struct Group {
  const char* name;
  std::vector<const char*> prefixes;  // a parameter belongs when its name starts with one
};
const Group kGroups[] = {
    {"frame rate, pulse forms, trigger mode and state",
     {"FG_TRIGGER_FRAMESPERSECOND", "FG_TRIGGER_PULSEFORMGEN", "FG_AREATRIGGERMODE", "FG_TRIGGERSTATE"}},
    {"line period, exposure and delay",
     {"FG_LINEPERIODE", "FG_LINEEXPOSURE", "FG_LINETRIGGERDELAY", "FG_LINETRIGGERMODE", "FG_EXSYNCON"}},
    {"geometry and formats",
     {"FG_VANTAGEPOINT", "FG_SENSORWIDTH", "FG_SENSORHEIGHT", "FG_WIDTH", "FG_HEIGHT", "FG_XOFFSET",
      "FG_YOFFSET", "FG_PIXELFORMAT", "FG_FORMAT", "FG_BITALIGNMENT", "FG_CUSTOM_BIT_SHIFT_RIGHT"}},
    {"processing and lookup-table type",
     {"FG_LUT_TYPE", "FG_LUT_ENABLE", "FG_PROCESSING_", "FG_SCALINGFACTOR_"}},
    {"camera simulator", {"FG_CAMERASIMULATOR_"}},
};

bool inGroup(const Group& g, const std::string& name) {
  return std::any_of(g.prefixes.begin(), g.prefixes.end(),
                     [&](const char* prefix) { return name.rfind(prefix, 0) == 0; });
}

class Generator {
 public:
  Generator(Handle& handle, const std::vector<Parameter>& parameters, Random& random)
      : h(handle), all(parameters), rnd(random) {}

  // A random step, given the handle's state now.
  Step next(const std::vector<const Parameter*>& focus, const std::vector<const Parameter*>& writable) {
    const Parameter& p = *(focus.empty() || rnd.percent(30) ? rnd.pick(writable) : rnd.pick(focus));
    std::vector<Value> related = relatedValues(p);
    if (!related.empty() && rnd.percent(45)) return {p.name, rnd.pick(related)};
    return {p.name, anyValue(p)};
  }

 private:
  Value integer(const Parameter& p, int64_t n) {
    Value v;
    v.type = p.type;
    v.integer = n;
    return v;
  }
  Value real(double d) {
    Value v;
    v.type = VALTYPE_DOUBLE;
    v.real = d;
    return v;
  }
  std::optional<double> number(const std::string& name) { return h.number(name, all); }

  // Values on the limits that other parameters set now.
  std::vector<Value> relatedValues(const Parameter& p) {
    std::vector<Value> out;
    const RegisterInfo* r = h.record(p.id);
    const std::string& n = p.name;
    const auto reals = [&](std::initializer_list<double> values) {
      for (double d : values)
        if (std::isfinite(d)) out.push_back(real(d));
    };
    const auto integers = [&](std::initializer_list<int64_t> values) {
      for (int64_t i : values) out.push_back(integer(p, i));
    };
    const double tick = r != nullptr && r->kind == RI_KIND_DOUBLE && r->value.dbl.increment > 1e-9
                            ? r->value.dbl.increment
                            : 0.008;
    const std::string pulse = "FG_TRIGGER_PULSEFORMGEN";
    if (n.rfind(pulse, 0) == 0 && n.size() > pulse.size()) {
      const std::string k = n.substr(pulse.size(), 1);
      const std::string part = n.substr(pulse.size() + 2);
      const auto fps = number("FG_TRIGGER_FRAMESPERSECOND");
      const auto downscale = number(pulse + k + "_DOWNSCALE");
      if (!fps || !downscale) return out;
      const double period = 1e6 / *fps;
      if (part == "DELAY" || part == "WIDTH") {
        const double p0 = period * *downscale;
        reals({p0, std::nextafter(p0, 0.0), p0 - tick / 2, p0 - tick * 0.4, p0 - tick, p0 - tick * 1.5,
               p0 * (1 - 1e-12), p0 / 2});
      } else if (part == "DOWNSCALE") {
        const auto delay = number(pulse + k + "_DELAY");
        const auto width = number(pulse + k + "_WIDTH");
        if (!delay || !width) return out;
        const auto need = static_cast<int64_t>(std::ceil(std::max(*delay, *width) / period));
        integers({need - 1, need, need + 1});
      }
    } else if (n == "FG_TRIGGER_FRAMESPERSECOND") {
      double longest = 0;
      for (int k = 0; k < 4; ++k) {
        const std::string g = pulse + std::to_string(k);
        const auto delay = number(g + "_DELAY");
        const auto width = number(g + "_WIDTH");
        const auto downscale = number(g + "_DOWNSCALE");
        if (delay && width && downscale && *downscale > 0)
          longest = std::max(longest, std::max(*delay, *width) / *downscale);
      }
      if (longest > 0) {
        const double rate = 1e6 / longest;
        reals({rate, std::nextafter(rate, 0.0), std::nextafter(rate, 1e300), rate * (1 - 1e-12),
               rate * (1 - 1e-9), rate * (1 + 1e-9), rate / 2, rate / 7});
      }
      reals({2, 100, 0.5});
    } else if (n == "FG_LINEPERIODE") {
      const auto exposure = number("FG_LINEEXPOSURE");
      const auto delay = number("FG_LINETRIGGERDELAY");
      if (!exposure || !delay) return out;
      reals({*exposure, *delay, std::nextafter(*exposure, 0.0), *exposure - tick, *exposure + tick,
             *delay - tick, std::max(*exposure, *delay) + tick, *exposure / 2});
    } else if (n == "FG_LINEEXPOSURE" || n == "FG_LINETRIGGERDELAY") {
      const auto period = number("FG_LINEPERIODE");
      if (!period) return out;
      reals({*period, std::nextafter(*period, 0.0), std::nextafter(*period, 1e300), *period - tick,
             *period + tick, *period / 2});
    } else if (n == "FG_WIDTH" || n == "FG_XOFFSET" || n == "FG_SENSORWIDTH") {
      const auto sensor = number("FG_SENSORWIDTH");
      const auto width = number("FG_WIDTH");
      const auto offset = number("FG_XOFFSET");
      if (!sensor || !width || !offset) return out;
      const auto s = static_cast<int64_t>(*sensor), w = static_cast<int64_t>(*width),
                 x = static_cast<int64_t>(*offset);
      if (n == "FG_WIDTH") integers({s - x, (s - x) / 8 * 8, s - x + 8, s});
      if (n == "FG_XOFFSET") integers({s - w, (s - w) / 8 * 8, s - w + 8});
      if (n == "FG_SENSORWIDTH") integers({w + x, w + x - 1, w + x + 1, w});
    } else if (n == "FG_HEIGHT" || n == "FG_YOFFSET" || n == "FG_SENSORHEIGHT") {
      const auto sensor = number("FG_SENSORHEIGHT");
      const auto height = number("FG_HEIGHT");
      const auto offset = number("FG_YOFFSET");
      if (!sensor || !height || !offset) return out;
      const auto s = static_cast<int64_t>(*sensor), ht = static_cast<int64_t>(*height),
                 y = static_cast<int64_t>(*offset);
      if (n == "FG_HEIGHT") integers({s - y, s - y + 1, s});
      if (n == "FG_YOFFSET") integers({s - ht, s - ht + 1});
      if (n == "FG_SENSORHEIGHT") integers({ht + y, ht + y - 1, ht + y + 1, ht});
    }
    return out;
  }

  // A value from the parameter's record: a bound, one next to it, one inside, an entry.
  Value anyValue(const Parameter& p) {
    const RegisterInfo* r = h.record(p.id);
    if (p.type == VALTYPE_STRING) {
      static const std::vector<std::string> texts = {
          "", "/images/in.tif", "frames/next image.tif", "x", "a;b", "../lut 1.txt", "C:\\dir\\f"};
      Value v;
      v.type = VALTYPE_STRING;
      v.text = rnd.pick(texts);
      return v;
    }
    if (r != nullptr && r->kind == RI_KIND_ENUM && r->value.enumeration.entryCount > 0) {
      const int32_t count = r->value.enumeration.entryCount;
      if (rnd.percent(95)) return integer(p, r->value.enumeration.entryValues[rnd.below(count)]);
      return integer(p, static_cast<int64_t>(*std::max_element(r->value.enumeration.entryValues,
                                                               r->value.enumeration.entryValues + count)) +
                            1);
    }
    if (p.type == VALTYPE_DOUBLE) {
      double lo = -1e6, hi = 1e6, step = 0;
      if (r != nullptr && r->kind == RI_KIND_DOUBLE) {
        lo = r->value.dbl.minimum;
        hi = r->value.dbl.maximum;
        step = r->value.dbl.increment > 1e-9 ? r->value.dbl.increment : 0;
      }
      return real(anyReal(lo, hi, step));
    }
    int64_t lo = -1, hi = 1000, step = 1;
    if (r != nullptr) {
      switch (r->kind) {
        case RI_KIND_UINT:
          lo = r->value.u32.minimum, hi = r->value.u32.maximum, step = r->value.u32.increment;
          break;
        case RI_KIND_INT:
          lo = r->value.i32.minimum, hi = r->value.i32.maximum, step = r->value.i32.increment;
          break;
        case RI_KIND_INT64:
          lo = r->value.i64.minimum, hi = r->value.i64.maximum, step = r->value.i64.increment;
          break;
        case RI_KIND_UINT64: {
          const uint64_t top = std::numeric_limits<int64_t>::max();
          lo = static_cast<int64_t>(std::min(r->value.u64.minimum, top));
          hi = static_cast<int64_t>(std::min(r->value.u64.maximum, top));
          step = static_cast<int64_t>(std::min(r->value.u64.increment, top));
          break;
        }
        default:
          break;
      }
    }
    return integer(p, anyInteger(p.type, lo, hi, std::max<int64_t>(step, 1)));
  }

  double anyReal(double lo, double hi, double step) {
    const double inf = std::numeric_limits<double>::infinity();
    switch (rnd.below(10)) {
      case 0:
        return rnd.percent(50) ? lo : hi;
      case 1:
        return rnd.percent(50) ? std::nextafter(lo, inf) : std::nextafter(hi, -inf);
      case 2:
        return rnd.percent(50) ? std::nextafter(lo, -inf) : std::nextafter(hi, inf);
      case 3: {  // on the record's grid, or half a step off it
        if (step <= 0 || !((hi - lo) / step < 1e12)) break;
        const double m = std::floor(rnd.unit() * ((hi - lo) / step));
        return lo + step * (rnd.percent(70) ? m : m + 0.5);
      }
      case 4: {  // a short decimal
        const double scale = std::pow(10.0, static_cast<double>(rnd.below(4)));
        return std::round((lo + (hi - lo) * rnd.unit()) * scale) / scale;
      }
      case 5:
      case 6: {  // spread over the magnitudes
        const double a = std::max(lo, 1e-3), b = hi;
        if (!(b > a && a > 0)) break;
        return std::exp(std::log(a) + (std::log(b) - std::log(a)) * rnd.unit());
      }
      default:
        break;
    }
    return lo + (hi - lo) * rnd.unit();
  }

  int64_t anyInteger(FgParamTypes type, int64_t lo, int64_t hi, int64_t step) {
    int64_t typeLo = std::numeric_limits<int32_t>::min(), typeHi = std::numeric_limits<int32_t>::max();
    if (type == VALTYPE_UINT32) typeLo = 0, typeHi = std::numeric_limits<uint32_t>::max();
    if (type == VALTYPE_INT64)
      typeLo = std::numeric_limits<int64_t>::min(), typeHi = std::numeric_limits<int64_t>::max();
    if (type == VALTYPE_UINT64) typeLo = 0, typeHi = std::numeric_limits<int64_t>::max();
    if (hi < lo) std::swap(lo, hi);
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    switch (rnd.below(8)) {
      case 0:
        return rnd.percent(50) ? lo : hi;
      case 1:
        return rnd.percent(50) ? (lo < hi ? lo + 1 : lo) : (lo < hi ? hi - 1 : hi);
      case 2:
        if (rnd.percent(50)) return lo > typeLo ? lo - 1 : lo;
        return hi < typeHi ? hi + 1 : hi;
      case 3:
      case 4: {  // spread over the magnitudes
        const unsigned bits = static_cast<unsigned>(rnd.below(64));
        const uint64_t offset = bits == 0 ? 0 : (rnd.next() >> (64 - bits));
        return static_cast<int64_t>(static_cast<uint64_t>(lo) + std::min(offset, span));
      }
      default:
        break;
    }
    uint64_t offset = span == std::numeric_limits<uint64_t>::max() ? rnd.next() : rnd.below(span + 1);
    if (step > 1 && rnd.percent(80)) offset -= offset % static_cast<uint64_t>(step);
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + offset);
  }

  Handle& h;
  const std::vector<Parameter>& all;
  Random& rnd;
};

// ---- one trial ---------------------------------------------------------------------------------

enum class Into { kFresh, kOtherState };

struct Mismatch {
  std::string key, before, saved, after, note;
};

struct Outcome {
  std::vector<std::string> apart;  // keys whose value another key's setter left refused
  std::vector<Mismatch> fresh, other;
  int freshLoad = 0, otherLoad = 0;  // what the loads answered
  bool fails(Into into) const {
    if (!apart.empty()) return false;
    return into == Into::kFresh ? (!fresh.empty() || freshLoad != 0) : (!other.empty() || otherLoad != 0);
  }
  // What a failure is known by: the load's code when it failed, else the first key it lost.
  std::string firstLoss(Into into) const {
    const int load = into == Into::kFresh ? freshLoad : otherLoad;
    const std::vector<Mismatch>& lost = into == Into::kFresh ? fresh : other;
    if (load != 0) return "load " + std::to_string(load);
    return lost.empty() ? std::string() : lost.front().key;
  }
};

struct Trial {
  uint64_t seed = 0;
  std::vector<Step> first, second;
};

class RoundTrip : public ::testing::TestWithParam<std::tuple<std::string, int>> {
 protected:
  RoundTrip() : deliverable(std::get<0>(GetParam())), h(deliverable) {}

  void SetUp() override {
    const DeliverableTables& tables = tablesFor(deliverable);
    ASSERT_EQ(h.restart(), 0);
    std::set<std::string> setters(tables.setRoutes.begin(), tables.setRoutes.end());
    for (const ConfigKey& key : tables.configKeys) {
      Parameter p;
      p.name = key.name;
      p.id = h.id(key.name);
      ASSERT_GT(p.id, 0) << key.name;
      p.readByLoad = key.read;
      p.applied = key.applied;
      p.writable = setters.count(key.name) != 0;
      p.type = typeOf(h.record(p.id), key.kind);
      parameters.push_back(p);
    }
    for (const Parameter& p : parameters)
      if (p.writable) writable.push_back(&p);
    neverRead = tables.configCounts.neverRead;
  }
  void TearDown() override {
    h.stop();
    MoxTest_reset();
  }

  const Parameter& parameter(const std::string& name) const {
    for (const Parameter& p : parameters)
      if (p.name == name) return p;
    static const Parameter none;
    ADD_FAILURE() << name << " is no key of the configuration";
    return none;
  }

  bool compared(const std::string& key, Into into) const {
    if (std::find(neverRead.begin(), neverRead.end(), key) != neverRead.end()) return false;
    if (among(kStoredNotApplied, key)) return false;
    return into == Into::kFresh || !among(kSpeedModeKeys, key);
  }

  std::map<std::string, std::string> readAll() {
    std::map<std::string, std::string> out;
    for (const Parameter& p : parameters)
      if (p.readByLoad) out[p.name] = h.answer(p);
    return out;
  }

  // Runs `steps` on the handle; the index of each key's last set that was taken.
  std::map<std::string, std::size_t> run(const std::vector<Step>& steps) {
    std::map<std::string, std::size_t> taken;
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (h.set(parameter(steps[i].name), steps[i].value) == 0) taken[steps[i].name] = i;
    return taken;
  }

  // Makes a random sequence on the handle, each set given the state that the sets before it left;
  // the index of each key's last set that was taken.
  std::map<std::string, std::size_t> generate(Random& rnd, std::vector<Step>& steps) {
    std::vector<const Parameter*> focus;
    std::vector<const Group*> groups;
    for (const Group& g : kGroups) {
      if (std::any_of(writable.begin(), writable.end(),
                      [&](const Parameter* p) { return inGroup(g, p->name); }))
        groups.push_back(&g);
    }
    const std::size_t chosen = groups.empty() ? 0 : 1 + rnd.below(2);
    for (std::size_t i = 0; i < chosen; ++i) {
      const Group& g = *rnd.pick(groups);
      for (const Parameter* p : writable)
        if (inGroup(g, p->name)) focus.push_back(p);
    }
    Generator generator(h, parameters, rnd);
    std::map<std::string, std::size_t> taken;
    steps.resize(1 + rnd.below(32));
    for (std::size_t i = 0; i < steps.size(); ++i) {
      steps[i] = generator.next(focus, writable);
      if (h.set(parameter(steps[i].name), steps[i].value) == 0) taken[steps[i].name] = i;
    }
    return taken;
  }

  // The value that a load offers a key's setter: the saved one. A double's save may write fewer
  // digits than the value has, or the bound of its record in place of an answer beyond it: the
  // value meant is the answer, or the bound, whose digits the file holds.
  Value offered(const Parameter& p, const std::string& savedText, const std::string& answer) {
    Value v;
    v.type = p.type;
    if (p.type == VALTYPE_STRING) {
      v.text = savedText;
      return v;
    }
    if (p.type != VALTYPE_DOUBLE) {
      v.integer = std::strtoll(savedText.c_str(), nullptr, 10);
      return v;
    }
    const double inFile = std::strtod(savedText.c_str(), nullptr);
    std::vector<double> meant = {std::strtod(answer.c_str(), nullptr)};
    if (const RegisterInfo* r = h.record(p.id); r != nullptr && r->kind == RI_KIND_DOUBLE) {
      meant.push_back(r->value.dbl.minimum);
      meant.push_back(r->value.dbl.maximum);
    }
    v.real = inFile;
    for (double d : meant) {
      if (d == inFile) return v;
    }
    for (double d : meant) {
      char twelve[40];
      std::snprintf(twelve, sizeof twelve, "%.12g", d);
      if (std::strtod(twelve, nullptr) == inFile) {
        v.real = d;
        return v;
      }
    }
    return v;
  }

  // The keys whose saved value its setter refuses in the handle's state now.
  std::vector<std::string> refusedNow(const std::map<std::string, std::string>& saved,
                                      const std::map<std::string, std::string>& answers) {
    std::vector<std::string> refused;
    for (const Parameter& p : parameters) {
      if (!p.applied || !saved.count(p.name) || !answers.count(p.name)) continue;
      if (h.set(p, offered(p, saved.at(p.name), answers.at(p.name))) != 0) refused.push_back(p.name);
    }
    return refused;
  }

  // Whether the key's own last set in `steps` (at `last`) left a value that its setter refuses.
  bool ownSetLeftItRefused(const std::vector<Step>& steps, std::size_t last, const Parameter& p) {
    EXPECT_EQ(h.restart(), 0);
    run(std::vector<Step>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(last) + 1));
    const std::string path = dir.path("own.mcf");
    if (h.save(path) != 0) return false;
    const std::map<std::string, std::string> saved = savedValues(readFile(path));
    if (!saved.count(p.name)) return false;
    return h.set(p, offered(p, saved.at(p.name), h.answer(p))) != 0;
  }

  std::vector<Mismatch> compare(const std::map<std::string, std::string>& before,
                                const std::map<std::string, std::string>& saved, Into into,
                                const std::set<std::string>& leftRefused) {
    std::vector<Mismatch> out;
    const std::map<std::string, std::string> after = readAll();
    for (const auto& [key, answer] : before) {
      if (!compared(key, into) || after.at(key) == answer) continue;
      if (among(kSpeedModeKeys, key) && after.at(kSimulatorWidth) != before.at(kSimulatorWidth)) continue;
      Mismatch m{key, answer, saved.count(key) ? saved.at(key) : "(not saved)", after.at(key), ""};
      if (parameter(key).type == VALTYPE_DOUBLE && saved.count(key) &&
          std::strtod(m.saved.c_str(), nullptr) != std::strtod(answer.c_str(), nullptr))
        m.note = "its saved text reads back as another double";
      if (leftRefused.count(key)) m.note = "its own last set left a value that its setter refuses";
      out.push_back(m);
    }
    return out;
  }

  // Runs a trial: with `rnd`, its sequences are made as it goes (and kept in `trial`); without,
  // those of `trial` run again.
  Outcome runTrial(Trial& trial, Random* rnd, bool both = true) {
    Outcome outcome;
    const std::string file = dir.path("trial.mcf");
    EXPECT_EQ(h.restart(), 0);
    const std::map<std::string, std::size_t> taken =
        rnd != nullptr ? generate(*rnd, trial.first) : run(trial.first);
    const std::map<std::string, std::string> before = readAll();
    if (h.save(file) != 0) {
      outcome.freshLoad = outcome.otherLoad = -1;
      return outcome;
    }
    const std::map<std::string, std::string> saved = savedValues(readFile(file));

    std::set<std::string> leftRefused;
    std::vector<std::string> apart;
    for (const std::string& key : refusedNow(saved, before)) {
      const auto last = taken.find(key);
      if (last != taken.end() && ownSetLeftItRefused(trial.first, last->second, parameter(key))) {
        leftRefused.insert(key);
      } else {
        apart.push_back(key);
      }
    }
    // A key that its own set left so makes the keys that its value bounds refuse theirs too: such
    // a trial is compared.
    if (leftRefused.empty() && !apart.empty()) {
      outcome.apart = apart;
      return outcome;
    }

    EXPECT_EQ(h.restart(), 0);
    outcome.freshLoad = h.load(file);
    outcome.fresh = compare(before, saved, Into::kFresh, leftRefused);
    if (!both) return outcome;
    EXPECT_EQ(h.restart(), 0);
    if (rnd != nullptr) {
      generate(*rnd, trial.second);
    } else {
      run(trial.second);
    }
    outcome.otherLoad = h.load(file);
    outcome.other = compare(before, saved, Into::kOtherState, leftRefused);
    return outcome;
  }

  // Drops sets one at a time while the trial still fails as it did (the same load code, or the
  // same key among those lost), so that it keeps showing the same fault.
  Trial shrink(Trial trial, Into into, const std::string& loss) {
    if (into == Into::kFresh) trial.second.clear();
    const auto stillFails = [&](Trial& t) {
      const Outcome o = runTrial(t, nullptr, into == Into::kOtherState);
      if (!o.fails(into)) return false;
      if (loss.rfind("load ", 0) == 0) return o.firstLoss(into) == loss;
      const std::vector<Mismatch>& lost = into == Into::kFresh ? o.fresh : o.other;
      return std::any_of(lost.begin(), lost.end(), [&](const Mismatch& m) { return m.key == loss; });
    };
    for (bool dropped = true; dropped;) {
      dropped = false;
      for (std::vector<Step> Trial::*steps : {&Trial::first, &Trial::second}) {
        for (std::size_t i = 0; i < (trial.*steps).size();) {
          Trial shorter = trial;
          (shorter.*steps).erase((shorter.*steps).begin() + static_cast<std::ptrdiff_t>(i));
          if (stillFails(shorter)) {
            trial = shorter;
            dropped = true;
          } else {
            ++i;
          }
        }
      }
    }
    return trial;
  }

  std::string report(const Trial& trial, Into into) {
    Trial t = trial;
    const Outcome o = runTrial(t, nullptr, into == Into::kOtherState);
    const std::vector<Mismatch>& found = into == Into::kFresh ? o.fresh : o.other;
    const int load = into == Into::kFresh ? o.freshLoad : o.otherLoad;
    std::ostringstream out;
    out << deliverable << " seed " << trial.seed << ": a load into "
        << (into == Into::kFresh ? "a fresh handle" : "a handle in another state") << " does not bring back\n"
        << "  sets before the save:" << shown(trial.first) << "\n";
    if (into == Into::kOtherState)
      out << "  sets of the other handle before the load:" << shown(trial.second) << "\n";
    if (load != 0) out << "  the load answered " << load << "\n";
    for (const Mismatch& m : found) {
      out << "  " << m.key << ": " << m.before << ", saved as " << m.saved << ", after the load " << m.after;
      if (!m.note.empty()) out << " (" << m.note << ")";
      out << "\n";
    }
    const std::string lib = "build/native/lib/lib" + deliverable + ".so";
    out << "  alone: KOR_ROUNDTRIP_SEED=" << trial.seed
        << " KOR_ROUNDTRIP_TRIALS=1 test_e2e --gtest_filter='*RoundTrip*/" << deliverable << "_*'\n";
    out << "  with the host tool: kor-host " << lib << commands(trial.first) << " save-config /tmp/rt.mcf\n"
        << "                     kor-host " << lib << commands(trial.second) << " load-config /tmp/rt.mcf";
    for (const Mismatch& m : found) out << " get " << m.key;
    return out.str();
  }

  std::string deliverable;
  Handle h;
  std::vector<Parameter> parameters;
  std::vector<const Parameter*> writable;
  std::vector<const char*> neverRead;
  ScratchDir dir;
};

uint64_t fromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Shrinks and shows this many failing trials of a case; the others by seed only.
constexpr int kTrialsShown = 2;

TEST_P(RoundTrip, AcceptedSetsSaveAndLoadBackIntoAFreshHandleAndIntoAHandleInAnotherState) {
  const uint64_t trials = fromEnvironment("KOR_ROUNDTRIP_TRIALS", KOR_ROUND_TRIP_TRIALS);
  const uint64_t firstSeed = fromEnvironment("KOR_ROUNDTRIP_SEED", 1);
  const auto block = static_cast<uint64_t>(std::get<1>(GetParam()));
  const uint64_t begin = trials * block / kBlocks, end = trials * (block + 1) / kBlocks;
  if (begin == end) GTEST_SKIP() << "no trials in this block (KOR_ROUNDTRIP_TRIALS sets them)";

  int comparedTrials = 0, shownTrials = 0;
  std::map<std::string, int> apartByKey;
  int apartTrials = 0;
  std::vector<std::string> failedSeeds;
  for (uint64_t seed = firstSeed + begin; seed < firstSeed + end; ++seed) {
    Trial trial;
    trial.seed = seed;
    Random rnd(seed);
    const Outcome o = runTrial(trial, &rnd);
    if (!o.apart.empty()) {
      ++apartTrials;
      for (const std::string& key : o.apart) ++apartByKey[key];
      continue;
    }
    ++comparedTrials;
    for (const Into into : {Into::kFresh, Into::kOtherState}) {
      if (!o.fails(into)) continue;
      const std::vector<Mismatch>& found = into == Into::kFresh ? o.fresh : o.other;
      std::string keys;
      for (const Mismatch& m : found) keys += " " + m.key + (m.note.empty() ? "" : " [" + m.note + "]");
      failedSeeds.push_back(std::to_string(seed) + (into == Into::kFresh ? " fresh:" : " other:") + keys);
      if (shownTrials < kTrialsShown) {
        ++shownTrials;
        ADD_FAILURE() << report(shrink(trial, into, o.firstLoss(into)), into);
      }
    }
  }
  std::ostringstream summary;
  summary << deliverable << ", seeds " << firstSeed + begin << " to " << firstSeed + end - 1 << ": "
          << comparedTrials << " trials compared, " << apartTrials
          << " counted apart (a saved value that its setter refuses now:";
  for (const auto& [key, count] : apartByKey) summary << " " << key << " " << count;
  summary << ")";
  std::printf("%s\n", summary.str().c_str());
  RecordProperty("trialsCompared", comparedTrials);
  RecordProperty("trialsCountedApart", apartTrials);
  if (!failedSeeds.empty()) {
    std::string all;
    for (const std::string& s : failedSeeds) all += "\n  seed " + s;
    ADD_FAILURE() << failedSeeds.size() << " failing trials:" << all;
  }
  // Most trials end in a state that a load can bring back.
  EXPECT_GT(comparedTrials, apartTrials) << summary.str();
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
  return std::get<0>(info.param) + "_block" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Deliverables, RoundTrip,
                         ::testing::Combine(::testing::ValuesIn(builtDeliverables()),
                                            ::testing::Range(0, kBlocks)),
                         caseName);

}  // namespace
