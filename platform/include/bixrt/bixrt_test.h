// Test hooks of the stand-in hardware-applet runtime: load and unload counts, the
// arguments of the last file load, and a forced failure of the next load.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

int BixTest_loadCount(void);        // designs loaded (successful loads)
int BixTest_failedLoadCount(void);  // loads that returned null
int BixTest_unloadCount(void);      // designs unloaded
int BixTest_badUnloadCount(void);   // unloads of null or of a pointer that is no live design
int BixTest_liveDesigns(void);      // designs loaded and not yet unloaded
void BixTest_resetCounts(void);     // the four counts to 0 (live designs stay)

// The next load (buffer or file) returns null.
void BixTest_failNextLoad(void);

// Arguments of the last BixLoadBixFileWithType; the name stays valid until the next call.
const char* BixTest_lastFileName(void);
int BixTest_lastFileType(void);
int BixTest_lastLoadFlags(void);  // of either load function

#ifdef __cplusplus
}
#endif
