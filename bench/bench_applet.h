// The deliverable under measurement, opened as the SDK opens it, and its applet objects: a
// shared pool for the cases that read, fresh objects for those that change state.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "deliverable_areas.h"
#include "mox/moxcore5_host.h"

namespace kor_bench {

// The library measured: $KOR_BENCH_APPLET (a deliverable's name or a library's path), else the
// first deliverable of the build's list.
const std::string& appletPath();
// Its name: $KOR_BENCH_APPLET's, or its library's file name without "lib" and ".so".
const std::string& appletName();

// Whether the deliverable has the area, as its areas.txt says (deliverable_areas.h); true for a
// library whose areas are unknown (no folder of that name), whose cases then run as they can.
bool hasArea(const kor_test::OptionalArea& area);
// Marks the case as skipped, with the reason, where the deliverable lacks the area; true when
// the case can go on.
bool withArea(benchmark::State& state, const kor_test::OptionalArea& area);

// One applet object made by the library's Std_entry through the stand-in SDK's host side,
// with default values; freed by Fg_FreeGrabber when it goes.
class AppletObject {
 public:
  AppletObject();
  ~AppletObject();
  AppletObject(const AppletObject&) = delete;
  AppletObject& operator=(const AppletObject&) = delete;

  // Empty when the object is ready; otherwise why it is not.
  const std::string& failure() const { return problem; }
  Fg_Struct_s* fg() const { return applet->fg; }
  const MoxAppletExports& fn() const { return applet->fn; }

  // The SDK identifier of a parameter by name, through the export; below 1 when not known.
  int id(const char* name) const;
  int set(int id, const void* value, FgParamTypes type) const {
    return applet->fn.Fg_setParameterWithType(applet->fg, id, value, 0, type);
  }
  int get(int id, void* value, FgParamTypes type) const {
    return applet->fn.Fg_getParameterWithType(applet->fg, id, value, 0, type);
  }

 private:
  MoxHostApplet* applet = nullptr;
  std::string problem;
};

// Object `index` of the pool, made on first use and kept to the end of the process (the
// threaded cases take one each). Safe from several threads.
AppletObject& pooled(int index);

// Marks the case as skipped with `what` and the code when `code` is not 0 (or when the
// object is not ready); true when the case can go on.
bool usable(benchmark::State& state, const AppletObject& object);
bool succeeded(benchmark::State& state, int code, const std::string& what);

// A folder of this run for the files the cases write, removed at exit.
const std::string& scratchFolder();
// Size of a file in bytes, 0 when it cannot be read.
std::size_t fileSize(const std::string& path);
// Whether the file holds `text`.
bool fileContains(const std::string& path, const char* text);

}  // namespace kor_bench
