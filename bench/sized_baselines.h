// Baselines whose sizes come from the applet's own answers (the GenApi XML text, the saved
// configuration and lookup-table files, the shape of its lookup tables); main registers them
// before the run.
#pragma once

namespace kor_bench {

void registerXmlBaseline();
void registerFileBaselines();
void registerPowerBaselines();

}  // namespace kor_bench
