// The embedded design image, as the deliverable's build places it (kor_rawBix..kor_rawBixEnd).
#include "framework/AppletData.h"

extern "C" {
extern const unsigned char kor_rawBix[];
extern const unsigned char kor_rawBixEnd[];
}

namespace kor {

const void* rawBix() {
  return kor_rawBix;
}

unsigned int rawBixSize() {
  return static_cast<unsigned int>(kor_rawBixEnd - kor_rawBix);
}

}  // namespace kor
