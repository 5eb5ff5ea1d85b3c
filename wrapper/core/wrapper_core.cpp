// FgQvWrapperImpl: its logger, its identity getters and the DMA operations it does not implement.
#include <stdexcept>

#include "FgQvWrapperImpl.h"
#include "framework/Logging.h"

// The first call looks the logger up by kLoggerName and stores it in loggerCache; later calls
// return the stored pointer. A null result is not stored, so the lookup runs again on the next
// call.
FgQvWrapper::Logger* FgQvWrapperImpl::getDefaultLogger() const {
  Logger* cached = loggerCache.load();
  if (cached == nullptr) {
    cached = dorn::tools::logging::Logging::getLogger(applet::kLoggerName);
    loggerCache.store(cached);
  }
  return cached;
}

// The identity getters return constants of the applet namespace and do not touch the SDK.
const char* FgQvWrapperImpl::getManufacturer() {
  return applet::kManufacturer;
}
const char* FgQvWrapperImpl::getCameraType() {
  return applet::kName;
}
const char* FgQvWrapperImpl::getCameraVersion() {
  return applet::kCameraVersion;
}
int FgQvWrapperImpl::getAppletID() {
  return applet::kAppletId;
}

// Each DMA mapping and alignment operation throws std::runtime_error and never returns a value.
int FgQvWrapperImpl::processChannelToDma(int, int) {
  throw std::runtime_error("processChannelToDma() is not implemented.");
}

int FgQvWrapperImpl::mapDmaToFormat(int) {
  throw std::runtime_error("mapDmaToFormat() is not implemented.");
}

int FgQvWrapperImpl::setDmaAlignment(int, int) {
  throw std::runtime_error("setDmaAlignment() is not implemented.");
}

int FgQvWrapperImpl::getDmaAlignment(int) {
  throw std::runtime_error("getDmaAlignment() is not implemented.");
}
