// Configuration content: the section of port 0, written from the object and read back into it by
// walking the deliverable's config_keys.def.
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "FgQvWrapperImpl.h"
#include "framework/Fg_ConfigFileParser.h"
#include "framework/Logger.h"
#include "framework/handler_support.h"
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_support.h"
#endif

namespace {

using Impl = FgQvWrapperImpl;
using Kind = FgQvWrapperImpl::ConfigKind;
using Source = FgQvWrapperImpl::ConfigSource;
using Load = FgQvWrapperImpl::ConfigLoad;
using Value = FgQvWrapperImpl::ConfigValue;

// Text values are read into a buffer of this size (a value never exceeds a 255-byte line).
constexpr std::size_t kTextBufferSize = 1024;

// A key that the load reads must have a stored value to fall back on when saving.
constexpr bool rowIsSound(Source source, Load load) {
  return source != Source::Live || load == Load::Skip;
}
#define KOR_CONFIG_KEY(name, kind, source, load)        \
  static_assert(rowIsSound(Source::source, Load::load), \
                #name ": a key that the load reads needs a stored value");
#include "config_keys.def"
#undef KOR_CONFIG_KEY

// The stored value's type must suit the key's kind.
template <Kind K, class T>
constexpr bool kindFits() {
  if constexpr (K == Kind::Text) {
    return std::is_same_v<T, std::string>;
  } else if constexpr (K == Kind::Double) {
    return std::is_floating_point_v<T>;
  } else if constexpr (K == Kind::Int64) {
    return std::is_integral_v<T> && sizeof(T) == 8;
  } else {
    return std::is_integral_v<T> && sizeof(T) <= 4;
  }
}

// One key's stored value, in and out of a Value.
template <Kind K, auto Member>
struct StoredAccess {
  using T = std::remove_reference_t<decltype(std::declval<Impl&>().*Member)>;
  static_assert(kindFits<K, T>(), "a configuration key's kind does not suit its stored value");

  static void read(const Impl& self, Value& value) {
    if constexpr (K == Kind::Text) {
      value.text = self.*Member;
    } else if constexpr (K == Kind::Double) {
      value.real = self.*Member;
    } else {
      value.integer = static_cast<int64_t>(self.*Member);
    }
  }
  static void write(Impl& self, const Value& value) {
    if constexpr (K == Kind::Text) {
      self.*Member = value.text;
    } else if constexpr (K == Kind::Double) {
      self.*Member = value.real;
    } else {
      self.*Member = static_cast<T>(value.integer);
    }
  }
};

// Reads one key of port 0 with the reader of its kind; the reader's result.
int readConfigValue(Fg_ConfigFileParser& parser, const Impl::ConfigKey& key, Value& value) {
  switch (key.kind) {
    case Kind::Int: {
      int32_t number = 0;
      const int result = parser.parseIntKeySection(0, key.name, number);
      value.integer = number;
      return result;
    }
    case Kind::Int64: {
      int64_t number = 0;
      const int result = parser.parseInt64KeySection(0, key.name, number);
      value.integer = number;
      return result;
    }
    case Kind::Double:
      value.real = 0.0;
      return parser.parseDoubleKeySection(0, key.name, value.real);
    case Kind::Text: {
      std::vector<char> text(kTextBufferSize, '\0');
      const int result = parser.parseKeySection(0, key.name, text.data(), text.size());
      value.text = text.data();
      return result;
    }
  }
  return ERR_FAILED;
}

// A double is written in the digits that read back to exactly it (twelve where they do).
void writeConfigValue(Fg_ConfigFileParser& parser, const Impl::ConfigKey& key, const Value& value) {
  switch (key.kind) {
    case Kind::Int:
      parser.writeConfigFileIntKey(key.name, static_cast<int32_t>(value.integer));
      break;
    case Kind::Int64:
      parser.writeConfigFileInt64Key(key.name, value.integer);
      break;
    case Kind::Double:
      parser.writeConfigFileExactDoubleKey(key.name, value.real);
      break;
    case Kind::Text:
      parser.writeConfigFile(key.name, value.text.c_str());
      break;
  }
}

// What the getter of a double key answers after its setter took a value, for the keys whose
// saved value is that answer and whose handler the load applies; null for any other key. Each
// area that has such keys names them in its table.
using AnswerAfterSet = double (*)(double);
AnswerAfterSet answerAfterSetOf(int32_t id) {
  switch (id) {
#define KOR_CONFIG_ANSWER(key, answer) \
  case key:                            \
    return &answer;
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_config_answers.def"
#endif
#undef KOR_CONFIG_ANSWER
    default:
      return nullptr;
  }
}
// Whether that table has a row for a key: the check at compile time asks the rows themselves,
// since a function's address is no constant expression in every build (the sanitizers').
constexpr bool hasAnswerAfterSet(int32_t id) {
  switch (id) {
#define KOR_CONFIG_ANSWER(key, answer) \
  case key:                            \
    return true;
#if KOR_AREA_AREA_TRIGGER
#include "area_trigger/area_trigger_config_answers.def"
#endif
#undef KOR_CONFIG_ANSWER
    default:
      return false;
  }
}
#define KOR_CONFIG_KEY(name, kind, source, load)                                                             \
  static_assert(Kind::kind != Kind::Double || Source::source != Source::Get ||                               \
                    (Load::load != Load::Apply && Load::load != Load::ApplyLate) || hasAnswerAfterSet(name), \
                #name                                                                                        \
                ": a double the load applies, saved as its getter answers, needs what "                      \
                "the getter answers after its setter took a value");
#include "config_keys.def"
#undef KOR_CONFIG_KEY

// The value a save writes for a double key that the load applies through its handler, which
// refuses what lies outside `record`'s range. The getter can answer beyond a bound that the
// setter took (a count of its register rounded up past it): such a value is saved as that
// bound when the getter answers the same after the setter took it, so that the load brings the
// same answer back (the same count into the register); any other value as it stands.
double loadableValue(const Impl::ConfigKey& key, double value, const RegisterInfo& record) {
  const double minimum = record.value.dbl.minimum;
  const double maximum = record.value.dbl.maximum;
  const AnswerAfterSet answer = answerAfterSetOf(key.id);
  if (answer == nullptr || !(value < minimum || value > maximum)) return value;
  const double bound = value < minimum ? minimum : maximum;
  try {
    return answer(bound) == value ? bound : value;
  } catch (int) {
    return value;  // the setter refuses its bound: nothing better to save
  }
}

// A value as a warning shows it: a double in the fewest digits that read back to it.
std::string valueText(Kind kind, const Value& value) {
  switch (kind) {
    case Kind::Int:
    case Kind::Int64:
      return std::to_string(value.integer);
    case Kind::Double: {
      char text[64];
      const std::to_chars_result result = std::to_chars(text, text + sizeof text, value.real);
      return result.ec == std::errc() ? std::string(text, result.ptr) : std::string();
    }
    case Kind::Text:
      return value.text;
  }
  return std::string();
}

bool isApplied(const Impl::ConfigKey& key) {
  return key.load == Load::Apply || key.load == Load::ApplyLate;
}

// A key that the load only stores, and the key whose handler takes it into effect from the
// stored values. When that handler refuses its own value, the keys it takes go back to their
// values from before the load with it. Each area that has such keys names them in its table.
struct TakenBy {
  int32_t stored;
  int32_t applier;
};
constexpr TakenBy kTakenBy[] = {
#define KOR_CONFIG_TAKEN_BY(stored, applier) {stored, applier},
#if KOR_AREA_SIMULATOR
#include "simulator/simulator_config_taken_by.def"
#endif
#if KOR_AREA_LUT
#include "lut/lut_config_taken_by.def"
#endif
#undef KOR_CONFIG_TAKEN_BY
};

constexpr bool isTakenBy(int32_t stored, int32_t applier) {
  for (const TakenBy& row : kTakenBy)
    if (row.stored == stored && row.applier == applier) return true;
  return false;
}

constexpr bool hasApplier(int32_t stored) {
  for (const TakenBy& row : kTakenBy)
    if (row.stored == stored) return true;
  return false;
}
#define KOR_CONFIG_KEY(name, kind, source, load)               \
  static_assert(Load::load != Load::Store || hasApplier(name), \
                #name ": a key the load only stores needs the key that takes it into effect");
#include "config_keys.def"
#undef KOR_CONFIG_KEY

}  // namespace

// ---- the table ---------------------------------------------------------------------------------

#define KOR_CONFIG_READ_Stored(name, kind) &StoredAccess<Kind::kind, &Impl::value_##name>::read
#define KOR_CONFIG_READ_Get(name, kind) KOR_CONFIG_READ_Stored(name, kind)
#define KOR_CONFIG_READ_Live(name, kind) nullptr
#define KOR_CONFIG_WRITE_Stored(name, kind) &StoredAccess<Kind::kind, &Impl::value_##name>::write
#define KOR_CONFIG_WRITE_Get(name, kind) KOR_CONFIG_WRITE_Stored(name, kind)
#define KOR_CONFIG_WRITE_Live(name, kind) nullptr
#define KOR_CONFIG_ARGUMENT_Int(value) static_cast<int32_t>((value).integer)
#define KOR_CONFIG_ARGUMENT_Int64(value) (value).integer
#define KOR_CONFIG_ARGUMENT_Double(value) (value).real
#define KOR_CONFIG_ARGUMENT_Text(value) (value).text.c_str()
#define KOR_CONFIG_APPLY_Skip(name, kind) nullptr
#define KOR_CONFIG_APPLY_Store(name, kind) nullptr
#define KOR_CONFIG_APPLY_Apply(name, kind)                                          \
  [](Impl& self, const Value& value, bool throwErrors) {                            \
    self.set_sdk_param_##name##_P0(KOR_CONFIG_ARGUMENT_##kind(value), throwErrors); \
  }
#define KOR_CONFIG_APPLY_ApplyLate(name, kind) KOR_CONFIG_APPLY_Apply(name, kind)

const FgQvWrapperImpl::ConfigKey FgQvWrapperImpl::kConfigKeys[] = {
#define KOR_CONFIG_KEY(name, kind, source, load) \
  {#name,                                        \
   name,                                         \
   Kind::kind,                                   \
   Source::source,                               \
   Load::load,                                   \
   KOR_CONFIG_READ_##source(name, kind),         \
   KOR_CONFIG_WRITE_##source(name, kind),        \
   KOR_CONFIG_APPLY_##load(name, kind)},
#include "config_keys.def"
#undef KOR_CONFIG_KEY
};
const std::size_t FgQvWrapperImpl::kConfigKeyCount = sizeof kConfigKeys / sizeof kConfigKeys[0];

#undef KOR_CONFIG_APPLY_ApplyLate
#undef KOR_CONFIG_APPLY_Apply
#undef KOR_CONFIG_APPLY_Store
#undef KOR_CONFIG_APPLY_Skip
#undef KOR_CONFIG_ARGUMENT_Text
#undef KOR_CONFIG_ARGUMENT_Double
#undef KOR_CONFIG_ARGUMENT_Int64
#undef KOR_CONFIG_ARGUMENT_Int
#undef KOR_CONFIG_WRITE_Live
#undef KOR_CONFIG_WRITE_Get
#undef KOR_CONFIG_WRITE_Stored
#undef KOR_CONFIG_READ_Live
#undef KOR_CONFIG_READ_Get
#undef KOR_CONFIG_READ_Stored

// ---- stored values -----------------------------------------------------------------------------

struct FgQvWrapperImpl::StoredValueSnapshot {
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_IF_KEPT_##kept(KOR_VALUE_TYPE_##kept value_##name;)
#include "parameters_walk.h"
};

void FgQvWrapperImpl::putBackStoredValues(const StoredValueSnapshot& before) {
#define KOR_PARAM(name, id, kept, start, get, set, text) \
  KOR_IF_KEPT_##kept(value_##name = before.value_##name;)
#include "parameters_walk.h"
}

// ---- save --------------------------------------------------------------------------------------

void FgQvWrapperImpl::readConfigLive(const ConfigKey& key, ConfigValue& value) {
  switch (key.kind) {
    case ConfigKind::Text:
      // The switch writes a text into the caller's buffer: the scratch area holds any text it makes.
      stringBuffer[0] = '\0';
      getParameterWithType(key.id, stringBuffer, 0, VALTYPE_STRING);
      stringBuffer[kStringBufferSize - 1] = '\0';
      value.text.assign(stringBuffer, strnlen(stringBuffer, kStringBufferSize));
      return;
    case ConfigKind::Double:
      value.real = 0.0;
      getParameterWithType(key.id, &value.real, 0, VALTYPE_DOUBLE);
      return;
    case ConfigKind::Int64:
      value.integer = 0;
      getParameterWithType(key.id, &value.integer, 0, VALTYPE_INT64);
      return;
    case ConfigKind::Int: {
      // The parameter's own width decides how much is written: 4 bytes, in room for 8.
      int64_t room = 0;
      getParameterWithType(key.id, &room, 0, VALTYPE_INT32);
      int32_t number = 0;
      std::memcpy(&number, &room, sizeof number);
      value.integer = number;
      return;
    }
  }
}

bool FgQvWrapperImpl::produceConfigValue(const ConfigKey& key, ConfigValue& value) {
  if (key.source == ConfigSource::Stored) {
    key.readStored(*this, value);
    return true;
  }
  try {
    readConfigLive(key, value);
    return true;
  } catch (int code) {
    if (key.readStored == nullptr) return false;
    DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
             "configuration key '" << key.name << "' saved from its stored value: reading it failed with "
                                   << code);
    key.readStored(*this, value);
    return true;
  }
}

void FgQvWrapperImpl::saveConfig(Fg_ConfigFileParser& parser) {
  parser.writeConfigFileByPort(0);
  for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
    ConfigValue value;
    const ConfigKey& key = kConfigKeys[i];
    if (!produceConfigValue(key, value)) continue;
    // A key the load applies goes through its own handler, which refuses what lies outside the
    // range its record shows: a double is saved inside it where that keeps its answer
    // (loadableValue). A stored-only key is taken into effect by another handler with rules of
    // its own and is saved as it stands.
    if (key.kind == ConfigKind::Double && isApplied(key)) {
      const RegisterInfo* record = kor::handler::recordOf(*this, key.id);
      if (record != nullptr && record->kind == RI_KIND_DOUBLE)
        value.real = loadableValue(key, value.real, *record);
    }
    writeConfigValue(parser, key, value);
  }
}

// ---- load --------------------------------------------------------------------------------------

void FgQvWrapperImpl::applyStoredValue(const ConfigKey& key) {
  ConfigValue value;
  key.readStored(*this, value);
  kor::handler::quietly([&] { key.apply(*this, value, false); });
}

void FgQvWrapperImpl::restoreAfterFailedLoad(const StoredValueSnapshot& before) {
  // A handler failed in spite of its frame: every stored value goes back to where it was
  // before the load, and the design is given those values again.
  putBackStoredValues(before);
  for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
    if (isApplied(kConfigKeys[i])) applyStoredValue(kConfigKeys[i]);
  }
}

bool FgQvWrapperImpl::loadConfig(Fg_ConfigFileParser& parser) {
  // Everything the load uses is read before anything changes.
  std::vector<ConfigValue> loaded(kConfigKeyCount);
  for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
    if (kConfigKeys[i].load != ConfigLoad::Skip && readConfigValue(parser, kConfigKeys[i], loaded[i]) != 0) {
      return false;
    }
  }

  const StoredValueSnapshot before{
#define KOR_PARAM(name, id, kept, start, get, set, text) KOR_IF_KEPT_##kept(value_##name, )
#include "parameters_walk.h"
  };
  std::vector<ConfigValue> previous(kConfigKeyCount);
  for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
    if (kConfigKeys[i].readStored != nullptr) kConfigKeys[i].readStored(*this, previous[i]);
  }

  try {
    // First pass: the stored values, so that each handler works from the loaded values of the others.
    for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
      const ConfigKey& key = kConfigKeys[i];
      if (key.load == ConfigLoad::Store || key.load == ConfigLoad::Apply) key.writeStored(*this, loaded[i]);
    }
    // Second pass: each applied key through its handler, from its own value from before the
    // load, which a refusal keeps. A handler's checks read the design as it stands, where a key
    // later in the table may still hold its value from before the load: the refused keys are
    // offered again, in table order, round after round, until a round takes none.
    std::vector<bool> refused(kConfigKeyCount, false);
    std::vector<int> refusal(kConfigKeyCount, 0);
    const auto offer = [&](std::size_t i) {
      kConfigKeys[i].writeStored(*this, previous[i]);
      try {
        kConfigKeys[i].apply(*this, loaded[i], true);
        refused[i] = false;
        return true;
      } catch (int code) {
        refused[i] = true;
        refusal[i] = code;
        return false;
      }
    };
    for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
      if (isApplied(kConfigKeys[i])) offer(i);
    }
    for (bool taken = true; taken;) {
      taken = false;
      for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
        if (refused[i] && offer(i)) taken = true;
      }
    }
    for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
      if (!refused[i]) continue;
      DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING,
               "configuration key '" << kConfigKeys[i].name << "' kept its value: the value '"
                                     << valueText(kConfigKeys[i].kind, loaded[i]) << "' was refused with "
                                     << refusal[i]);
    }
    // The stored-only values that a refused handler would have taken into effect keep their
    // values from before the load with it.
    for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
      if (!refused[i]) continue;
      for (std::size_t j = 0; j < kConfigKeyCount; ++j) {
        if (isTakenBy(kConfigKeys[j].id, kConfigKeys[i].id)) kConfigKeys[j].writeStored(*this, previous[j]);
      }
    }
    // Handlers that ran before a refused key may have written the design from its loaded
    // value: the kept value goes through its handler once more.
    for (std::size_t i = 0; i < kConfigKeyCount; ++i) {
      if (refused[i]) applyStoredValue(kConfigKeys[i]);
    }
  } catch (int) {
    restoreAfterFailedLoad(before);
    return false;
  } catch (...) {
    restoreAfterFailedLoad(before);
    throw;
  }
  return true;
}
