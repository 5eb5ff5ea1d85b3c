// The data a deliverable embeds: its design image and its icon.
#pragma once

#include <cstddef>

namespace kor {

const void* rawBix();
unsigned int rawBixSize();

const void* appletIcon();
std::size_t appletIconSize();

}  // namespace kor
