// The stand-in SDK's acquisition and board calls: a simulated DMA whose pictures arrive
// one per query, with recorded arguments and injectable results; shading is not offered.
#include <algorithm>
#include <initializer_list>

#include "standin_sdk.h"

namespace standin {
namespace {

// Records a call's arguments. With a live handle and an armed result, gives that result
// (the handle's last error then follows the injected number) and true.
bool recordCall(Fn f, Fg_Struct_s* fg, std::initializer_list<long long> args, void* pointer, InnerHandle* h,
                int& result) {
  // Simulates acquisition on DMA 0 for each live inner handle. Fg_AcquireEx starts a run, each
  // Fg_getLastPicNumberEx query advances the delivered count by one, and the blocking query jumps
  // straight to the requested picture. Fg_stopAcquireEx ends the run but keeps the count. Each Ex
  // call goes through forwarded, which counts the call, takes the SDK mutex, records the arguments
  // and lets a test arm a result in advance. The non-Ex and shading calls only count themselves
  // and then report unsupported or return null.
  CallRecord& c = sdk().calls[int(f)];
  // The record is reset before copying, so any argument slot beyond this call's list reads as
  // zero.
  c.call = MoxCall{};
  c.call.fg = fg;
  std::copy(args.begin(), args.end(), c.call.args);
  c.call.pointer = pointer;
  // Arguments are recorded even for a dead handle or when nothing is armed. An armed result then
  // stays armed for the next call that has a live handle.
  if (h == nullptr || !c.armed) return false;
  c.armed = false;
  result = c.result;
  // Only a negative injected result sets the armed error number as the last error; zero or a
  // positive result clears it.
  h->lastError = result < 0 ? c.errorNumber : ERR_NONE;
  return true;
}

// Runs a forwarded call: counts and records it, applies an injected result, and keeps
// the handle's last error.
template <typename Body>
int forwarded(Fn f, Fg_Struct_s* fg, std::initializer_list<long long> args, void* pointer, Body body) {
  countCall(f);
  std::lock_guard<std::mutex> lock(sdk().mutex);
  InnerHandle* h = liveHandle(fg);
  int result = 0;
  // An injected result skips body entirely, so the simulated acquisition state is left untouched.
  if (recordCall(f, fg, args, pointer, h, result)) return result;
  // A dead handle gets ERR_BAD_HANDLE, and no last error is changed.
  if (h == nullptr) return ERR_BAD_HANDLE;
  // The body's result becomes the last error even when it is a positive picture number.
  return h->lastError = body(*h);
}

}  // namespace
}  // namespace standin

using namespace standin;

extern "C" {

int Fg_getAppletId(Fg_Struct_s* fg, const char* ignored) {
  // The name argument is only recorded. A live handle reports 1 unless a result has been injected.
  return forwarded(Fn::Fg_getAppletId, fg, {}, const_cast<char*>(ignored), [](InnerHandle&) { return 1; });
}

int Fg_getStatusEx(Fg_Struct_s* fg, int param, int data, unsigned int dma, void* memory) {
  return forwarded(Fn::Fg_getStatusEx, fg, {param, data, dma}, memory, [&](InnerHandle& h) {
    if (dma != 0) return int(ERR_BAD_ARGUMENT);
    switch (param) {
      case MOX_STATUS_LAST_PICTURE:
        // The last picture is the delivered count, which only the picture-number queries advance.
        return int(h.acquisition.delivered);
      case MOX_STATUS_ACQUIRING:
        return h.acquisition.running ? 1 : 0;
      default:
        return int(ERR_BAD_ARGUMENT);
    }
  });
}

int Fg_AcquireEx(Fg_Struct_s* fg, unsigned int dma, int count, int flags, void* memory) {
  return forwarded(Fn::Fg_AcquireEx, fg, {dma, count, flags}, memory, [&](InnerHandle& h) {
    // A count of 0 is rejected. A negative count is accepted, and the queries treat a negative
    // total as having no limit.
    if (dma != 0 || count == 0) return int(ERR_BAD_ARGUMENT);
    // A second start while a run is going is refused rather than restarting the count.
    if (h.acquisition.running) return int(MOX_ERR_ACQUISITION_RUNNING);
    h.acquisition = Acquisition{true, true, count, 0};
    return int(ERR_NONE);
  });
}

int Fg_stopAcquireEx(Fg_Struct_s* fg, unsigned int dma, void* memory, int flags) {
  return forwarded(Fn::Fg_stopAcquireEx, fg, {dma, flags}, memory, [&](InnerHandle& h) {
    if (dma != 0) return int(ERR_BAD_ARGUMENT);
    if (!h.acquisition.running) return int(MOX_ERR_NOT_ACQUIRING);
    // Only running is cleared, so started and delivered survive, and queries after a stop still
    // return the final count.
    h.acquisition.running = false;
    return int(ERR_NONE);
  });
}

int Fg_getLastPicNumberEx(Fg_Struct_s* fg, unsigned int dma, void* memory) {
  return forwarded(Fn::Fg_getLastPicNumberEx, fg, {dma}, memory, [&](InnerHandle& h) {
    Acquisition& a = h.acquisition;
    if (dma != 0) return int(ERR_BAD_ARGUMENT);
    if (!a.started) return int(MOX_ERR_NOT_ACQUIRING);
    // Worked example: in a run of 3 pictures, successive queries return 1, 2, 3, 3, because
    // delivery stops at the total. After a stop the count stays fixed.
    if (a.running && (a.total < 0 || a.delivered < a.total)) ++a.delivered;  // one more picture arrived
    return int(a.delivered);
  });
}

int Fg_getLastPicNumberBlockingEx(Fg_Struct_s* fg, int picture, unsigned int dma, int timeout, void* memory) {
  return forwarded(Fn::Fg_getLastPicNumberBlockingEx, fg, {picture, dma, timeout}, memory,
                   [&](InnerHandle& h) {
                     Acquisition& a = h.acquisition;
                     // Picture numbers start at 1. The timeout is recorded but never waited on.
                     if (dma != 0 || picture <= 0) return int(ERR_BAD_ARGUMENT);
                     if (!a.started) return int(MOX_ERR_NOT_ACQUIRING);
                     // A picture already delivered returns the current count at once. For example,
                     // with 5 delivered, asking for 3 returns 5.
                     if (picture <= a.delivered) return int(a.delivered);
                     if (!a.running || (a.total >= 0 && picture > a.total))
                       return int(MOX_ERR_PICTURE_TIMEOUT);
                     // Delivery jumps straight to the requested picture: with 2 delivered out of
                     // 10, asking for 7 returns 7 and skips 3 to 6.
                     a.delivered = picture;
                     return picture;
                   });
}

// Bound by applets, never called: not offered by the stand-in.
int Fg_Acquire(Fg_Struct_s*, unsigned int, int) {
  countCall(Fn::Fg_Acquire);
  return ERR_UNSUPPORTED;
}

int Fg_stopAcquire(Fg_Struct_s*, unsigned int) {
  countCall(Fn::Fg_stopAcquire);
  return ERR_UNSUPPORTED;
}

ShadingMaster* Fg_AllocShading(Fg_Struct_s*, int, unsigned int) {
  countCall(Fn::Fg_AllocShading);
  return nullptr;
}

int Fg_FreeShading(Fg_Struct_s*, ShadingMaster*) {
  countCall(Fn::Fg_FreeShading);
  return ERR_UNSUPPORTED;
}

int Shad_SetSubValueLine(Fg_Struct_s*, ShadingMaster*, int, int, float) {
  countCall(Fn::Shad_SetSubValueLine);
  return ERR_UNSUPPORTED;
}

int Shad_SetMultValueLine(Fg_Struct_s*, ShadingMaster*, int, int, float) {
  countCall(Fn::Shad_SetMultValueLine);
  return ERR_UNSUPPORTED;
}

int Shad_SetFixedPatternNoiseLine(Fg_Struct_s*, ShadingMaster*, int, int, int) {
  countCall(Fn::Shad_SetFixedPatternNoiseLine);
  return ERR_UNSUPPORTED;
}

int Shad_GetMaxLine(Fg_Struct_s*, ShadingMaster*) {
  countCall(Fn::Shad_GetMaxLine);
  return ERR_UNSUPPORTED;
}

int Shad_GetAccess(Fg_Struct_s*, ShadingMaster*) {
  countCall(Fn::Shad_GetAccess);
  return ERR_UNSUPPORTED;
}

int Shad_FreeAccess(Fg_Struct_s*, ShadingMaster*) {
  countCall(Fn::Shad_FreeAccess);
  return ERR_UNSUPPORTED;
}

int Shad_WriteActLine(Fg_Struct_s*, ShadingMaster*, int) {
  countCall(Fn::Shad_WriteActLine);
  return ERR_UNSUPPORTED;
}

}  // extern "C"
