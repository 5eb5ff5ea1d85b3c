// The camera simulator's start-up step: its applied start state and the bound of its pixel frequency.
#include "FgQvWrapperImpl.h"
#include "framework/handler_support.h"

void FgQvWrapperImpl::startSimulator() {
  simulatorWidth = 1024;
  simulatorPixelClock = applet::simulator::kPixelClock;
  simulatorLineGap = 0;
  simulatorHeight = 1024;
  simulatorFrameGap = 0;
  // The pixel frequency's bound in MHz: one step below 1000 for the 125 MHz clock.
  kor::handler::setMaximum(*this, FG_CAMERASIMULATOR_PIXEL_FREQUENCY, simulatorPixelClock / 1000000);
  simulatorFrameRate = 10.0;
#if KOR_AREA_IMAGE
  bayerPattern = 2;  // the image area's demosaicing pattern starts with the simulator
#endif
}
