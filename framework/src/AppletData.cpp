// The data the deliverable's build embeds (cmake/embed.S.in): the design image between
// kor_rawBix and kor_rawBixEnd, the icon between kor_icon and kor_iconEnd.
#include "framework/AppletData.h"

extern "C" {
extern const unsigned char kor_rawBix[];
extern const unsigned char kor_rawBixEnd[];
extern const unsigned char kor_icon[];
extern const unsigned char kor_iconEnd[];
}

namespace kor {

const void* rawBix() {
  return kor_rawBix;
}
unsigned int rawBixSize() {
  return static_cast<unsigned int>(kor_rawBixEnd - kor_rawBix);
}

const void* appletIcon() {
  return kor_icon;
}
std::size_t appletIconSize() {
  return static_cast<std::size_t>(kor_iconEnd - kor_icon);
}

}  // namespace kor
