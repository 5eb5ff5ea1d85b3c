// The embedded 32 by 32 PNG icon, as the deliverable's build places it (kor_icon..kor_iconEnd).
#include "framework/AppletData.h"

extern "C" {
extern const unsigned char kor_icon[];
extern const unsigned char kor_iconEnd[];
}

namespace kor {

const void* appletIcon() {
  return kor_icon;
}

std::size_t appletIconSize() {
  return static_cast<std::size_t>(kor_iconEnd - kor_icon);
}

}  // namespace kor
