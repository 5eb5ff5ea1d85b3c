// A named logger: threshold, per-thread switch, and the "thread-id=" line form.
#pragma once

#include <atomic>
#include <cstdint>
#include <locale>
#include <sstream>
#include <string>

namespace dorn::tools::logging {

// A higher level is more severe; a line passes when its level is at least the threshold.
constexpr unsigned int LOG_LEVEL_WARNING = 4;
constexpr unsigned int LOG_LEVEL_ERROR = 5;
constexpr unsigned int LOG_LEVEL_CRITICAL = 6;
constexpr unsigned int LOG_THRESHOLD_DEFAULT = 7;

class Logger {
 public:
  Logger();  // null handle, threshold LOG_THRESHOLD_DEFAULT
  Logger(void* handle, unsigned int level);
  Logger(const Logger&) = delete;
  Logger& operator=(const Logger&) = delete;
  virtual ~Logger();

  static Logger* create(void* handle = nullptr, unsigned int level = LOG_THRESHOLD_DEFAULT);
  static void destroy(Logger* logger);

  void setLogLevel(unsigned int level) { threshold.store(level, std::memory_order_relaxed); }
  unsigned int logLevel() const { return threshold.load(std::memory_order_relaxed); }

  // Ask before building any text: below the threshold this is one comparison.
  bool isEnabled(unsigned int level) const {
    return level >= threshold.load(std::memory_order_relaxed) && isEnabledForThisThread();
  }

  // Switches this logger on or off for the calling thread; answers its previous state.
  bool setEnabled(bool enabled);

  // Hands a finished text to the logging dispatcher with this logger's handle.
  void log(unsigned int level, const char* text, unsigned int length, void* context) const;

  // Writes "thread-id=<calling thread>|<message>" at `level` (length 0, no context).
  // Call only after isEnabled(level) answered true.
  void logLine(unsigned int level, const std::string& message) const;

  void* handle() const;

 private:
  bool isEnabledForThisThread() const;

  struct Data;
  Data* d;
  std::atomic<std::uint32_t> threshold;
};

// The text of a line: "thread-id=", the calling thread's identifier in decimal, "|", message.
std::string logLineText(const std::string& message);

}  // namespace dorn::tools::logging

// The applet class writes its levels unqualified.
using dorn::tools::logging::LOG_LEVEL_CRITICAL;
using dorn::tools::logging::LOG_LEVEL_ERROR;
using dorn::tools::logging::LOG_LEVEL_WARNING;
using dorn::tools::logging::LOG_THRESHOLD_DEFAULT;

// Writes one line when `logger` passes `level`; the stream expression is evaluated only then:
//   DORN_LOG(getDefaultLogger(), LOG_LEVEL_WARNING, "trying to set SDK parameter '" << id << "'");
#define DORN_LOG(logger, level, streamExpression)                        \
  do {                                                                   \
    const ::dorn::tools::logging::Logger* dornLogLogger_ = (logger);     \
    if (dornLogLogger_ != nullptr && dornLogLogger_->isEnabled(level)) { \
      std::ostringstream dornLogText_;                                   \
      dornLogText_.imbue(std::locale::classic());                        \
      dornLogText_ << streamExpression;                                  \
      dornLogLogger_->logLine(level, dornLogText_.str());                \
    }                                                                    \
  } while (false)
