// Fg_saveConfig and Fg_loadConfig of the whole parameter set, and the writing and reading of
// a lookup-table file of every table through FG_LUT_SAVE_FILE and FG_LUT_CUSTOM_FILE.
#include <string>

#include "baselines.h"
#include "bench_applet.h"
#include "in_turn.h"
#include "ratio_report.h"
#include "sized_baselines.h"

namespace kor_bench {
namespace {

constexpr const char* kConfigBaseline = "baseline/memcpy_config_file";
constexpr const char* kLutBaseline = "baseline/memcpy_lut_file";
constexpr int32_t kLutTypeUserFile = 0;

std::string scratchFile(const char* name) {
  return scratchFolder() + "/" + name;
}

// Empty when the configuration was saved with its parameter keys; otherwise why not.
std::string saveConfig(const AppletObject& object, const std::string& path) {
  const int code = object.fn().Fg_saveConfig(object.fg(), path.c_str());
  if (code != 0) return "Fg_saveConfig answered " + std::to_string(code);
  if (!fileContains(path, "FG_WIDTH"))
    return "Fg_saveConfig wrote no parameter keys (configuration content not there)";
  return "";
}

// Empty when FG_LUT_SAVE_FILE wrote the tables to the file (three colour tables or the gray one);
// otherwise why not.
std::string saveLut(const AppletObject& object, int id, const std::string& path) {
  const int code = object.set(id, path.c_str(), VALTYPE_STRING);
  if (code != 0) return "typed set of FG_LUT_SAVE_FILE answered " + std::to_string(code);
  if (!fileContains(path, "[blue]") && !fileContains(path, "[gray]"))
    return "FG_LUT_SAVE_FILE wrote no lookup-table file";
  return "";
}

bool done(benchmark::State& state, const std::string& failure) {
  if (failure.empty()) return true;
  state.SkipWithError(failure.c_str());
  return false;
}

int parameter(benchmark::State& state, const AppletObject& object, const char* name) {
  const int id = object.id(name);
  return succeeded(state, id > 0 ? 0 : id, std::string("Fg_getParameterIdByName(") + name + ")") ? id : 0;
}

void configSave(benchmark::State& state) {
  AppletObject object;
  const std::string path = scratchFile("save.mcf");
  if (!usable(state, object) || !done(state, saveConfig(object, path))) return;
  for (auto _ : state) object.fn().Fg_saveConfig(object.fg(), path.c_str());
}

void configLoad(benchmark::State& state) {
  AppletObject object;
  const std::string path = scratchFile("load.mcf");
  if (!usable(state, object) || !done(state, saveConfig(object, path)) ||
      !succeeded(state, object.fn().Fg_loadConfig(object.fg(), path.c_str()), "Fg_loadConfig"))
    return;
  for (auto _ : state) object.fn().Fg_loadConfig(object.fg(), path.c_str());
}

// The FG_LUT_CUSTOM_FILE identifier of an object made ready to read `path` back (the tables
// saved to it, FG_LUT_TYPE the user file); 0 when it cannot (the case is then skipped).
int readyToRead(benchmark::State& state, const AppletObject& object, const std::string& path) {
  if (!usable(state, object)) return 0;
  const int save = parameter(state, object, "FG_LUT_SAVE_FILE");
  const int type = save != 0 ? parameter(state, object, "FG_LUT_TYPE") : 0;
  const int load = type != 0 ? parameter(state, object, "FG_LUT_CUSTOM_FILE") : 0;
  if (load == 0 || !done(state, saveLut(object, save, path)) ||
      !succeeded(state, object.set(type, &kLutTypeUserFile, VALTYPE_INT32), "FG_LUT_TYPE user file") ||
      !succeeded(state, object.set(load, path.c_str(), VALTYPE_STRING), "FG_LUT_CUSTOM_FILE"))
    return 0;
  return load;
}

// Each write in turn with a read of the same tables on a second object: the target's ratio.
void lutWrite(benchmark::State& state) {
  if (!withArea(state, kor_test::kLookupTables)) return;
  AppletObject object;
  AppletObject reader;
  if (!usable(state, object)) return;
  const int id = parameter(state, object, "FG_LUT_SAVE_FILE");
  const std::string path = scratchFile("write.lut");
  const std::string readPath = scratchFile("read_in_turn.lut");
  if (id == 0 || !done(state, saveLut(object, id, path))) return;
  const int load = readyToRead(state, reader, readPath);
  if (load == 0) return;
  timeInTurn(
      state, 1, [&] { object.set(id, path.c_str(), VALTYPE_STRING); },
      [&] { reader.set(load, readPath.c_str(), VALTYPE_STRING); });
}

void lutRead(benchmark::State& state) {
  if (!withArea(state, kor_test::kLookupTables)) return;
  AppletObject object;
  const std::string path = scratchFile("read.lut");
  const int load = readyToRead(state, object, path);
  if (load == 0) return;
  for (auto _ : state) object.set(load, path.c_str(), VALTYPE_STRING);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("config/Fg_saveConfig", configSave)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("config/Fg_loadConfig", configLoad)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("lut_file/write_tables", lutWrite)
      ->Unit(benchmark::kMicrosecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("lut_file/read_tables", lutRead)->Unit(benchmark::kMicrosecond);
  compareWith("config/Fg_saveConfig", kConfigBaseline);
  compareWith("config/Fg_loadConfig", kConfigBaseline);
  compareWith("lut_file/write_tables", kLutBaseline);
  compareWith("lut_file/read_tables", kLutBaseline);
  // A save writes the same bytes as a read takes in, buffered and flushed once.
  compareInTurn("lut_file/write_tables", "lut_file/read_tables", 2.0);
  return true;
}();

}  // namespace

void registerFileBaselines() {
  AppletObject object;
  std::size_t configBytes = 0;
  std::size_t lutBytes = 0;
  if (object.failure().empty()) {
    const std::string config = scratchFile("size.mcf");
    if (saveConfig(object, config).empty()) configBytes = fileSize(config);
    const std::string lut = scratchFile("size.lut");
    const int id = object.id("FG_LUT_SAVE_FILE");
    if (id > 0 && saveLut(object, id, lut).empty()) lutBytes = fileSize(lut);
  }
  registerCopyBaseline(kConfigBaseline, configBytes);
  // Without lookup tables the copy stands for nothing, and the lookup-table cases skip.
  if (hasArea(kor_test::kLookupTables)) registerCopyBaseline(kLutBaseline, lutBytes);
}

}  // namespace kor_bench
