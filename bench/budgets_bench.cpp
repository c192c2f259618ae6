// The budgets of the editor, each measured against its floor in the same run:
//   one key and its redraw (main menu, Research browse, the vehicle layout view)
//                                                         <= one copy of the 800 x 600 pixel layer
//   opening a section (loader, describer, first draw)    <= one read of the whole file it reads
//   resident memory with a section open                   <  24 MB (counter "rss_mb")
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo/demo_game.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"
#include "shell/program.h"

namespace quord {
namespace {

const std::filesystem::path& DemoGame() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "quord-bench-game";
    std::filesystem::remove_all(path);
    if (!MakeDemoGame(path, 0).empty()) std::abort();
    return path;
  }();
  return folder;
}

std::string RepeatKey(const std::string& key, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += key + " ";
  return script;
}

// Runs the whole program on a key script; the time per key is the run's time over its keys. `key`
// may be several keys, `keys_each` of them.
void RunScript(benchmark::State& state, const std::string& prefix, const std::string& key,
               int keys_each = 1) {
  const int keys = static_cast<int>(state.range(0));
  auto steps = ParseKeyScript(prefix + " " + RepeatKey(key, keys));
  GameFolder folder(DemoGame());
  std::ostringstream sink;
  for (auto _ : state) {
    HeadlessBackend backend(steps, sink);
    Console console(backend);
    RunProgram(console, folder);
    sink.str("");
  }
  state.SetItemsProcessed(state.iterations() * keys * keys_each);
}

void BM_CopyPixelLayer(benchmark::State& state) {
  std::vector<uint8_t> from(Screen::kWidth * Screen::kHeight, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyPixelLayer);

void BM_MainMenuKey(benchmark::State& state) {
  RunScript(state, "", "Down");
}
BENCHMARK(BM_MainMenuKey)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ResearchBrowseKey(benchmark::State& state) {
  RunScript(state, "Enter Enter", "Down");
}
BENCHMARK(BM_ResearchBrowseKey)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ResearchFieldKey(benchmark::State& state) {
  RunScript(state, "Enter Enter Right", "Down");
}
BENCHMARK(BM_ResearchFieldKey)->Arg(20000)->Unit(benchmark::kMillisecond);

// The vehicle layout view on a layout of 16 slots: Right selects the next slot and draws what it
// changed; V from the browse screen draws the whole view, and a key back the browse screen.
const std::string kSpaceLinerInVehicles = "Enter Down Down Down Enter " + RepeatKey("Down", 15);
void BM_VehicleLayoutViewKey(benchmark::State& state) {
  RunScript(state, kSpaceLinerInVehicles + "V", "Right");
}
BENCHMARK(BM_VehicleLayoutViewKey)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_VehicleLayoutViewOpenAndLeave(benchmark::State& state) {
  RunScript(state, kSpaceLinerInVehicles, "V x", 2);
}
BENCHMARK(BM_VehicleLayoutViewOpenAndLeave)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadWholeUfo2p(benchmark::State& state) {
  auto path = DemoGame() / "UFOEXE" / "UFO2P.EXE";
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadWholeUfo2p)->Unit(benchmark::kMicrosecond);

// The part menu has opened the three files and shows its list; each iteration opens a section from
// there: loader, describer and the first draw of the browse screen (rendered into pixels). Every
// section the table can load is measured, from each part whose executable holds it.
void BM_OpenSection(benchmark::State& state, int section, int part_code) {
  GameFolder folder(DemoGame());
  std::ostringstream sink;
  HeadlessBackend backend({}, sink);
  Console console(backend);
  Editor editor(console, folder);
  editor.UfoOffsets = kUfoOffsetTables[0];
  editor.TacOffsets = kTacOffsetTables[0];
  editor.state.PartCode = part_code;
  const bool city = part_code == 1;
  editor.state.SectionFile.Open(*folder.Resolve(city ? "ufoexe\\UFO2P.EXE" : "tacexe\\TACP.EXE"));
  editor.state.CompanionFile.Open(*folder.Resolve(city ? "tacexe\\TACP.EXE" : "ufoexe\\UFO2P.EXE"));
  editor.state.BackupFile.Open(*folder.Resolve(city ? "ufoexe\\UFO2P.EXE" : "tacexe\\TACP.EXE"));
  const SectionLayout& layout = *LayoutIn(SectionTable[static_cast<size_t>(section)], part_code);
  Screen& screen = editor.screen();
  for (auto _ : state) {
    state.PauseTiming();
    screen.SetColor(7, 0);
    screen.Cls();
    for (int row = 6; row <= 33; ++row) {
      screen.Locate(row, 36);
      screen.Print("   A part menu entry line    ");
    }
    screen.TakeDirty();
    state.ResumeTiming();
    try {
      LoadSection(editor, layout);
      DescribeSection(editor, layout);  // draws the browse screen, then waits for a key that never comes
    } catch (const ScriptExhausted&) {
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadWholeTacp(benchmark::State& state) {
  auto path = DemoGame() / "TACEXE" / "TACP.EXE";
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::filesystem::file_size(path), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ReadWholeTacp)->Unit(benchmark::kMicrosecond);

const bool kSectionsRegistered = [] {
  for (int i = 0; i < kSectionCount; ++i) {
    const SectionDescriptor& d = SectionTable[static_cast<size_t>(i)];
    std::string name = "BM_Open/";
    for (char c : std::string(d.name))
      if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
    if (d.city)
      benchmark::RegisterBenchmark((name + "/City").c_str(), BM_OpenSection, i, 1)
          ->Unit(benchmark::kMicrosecond);
    if (d.battle)
      benchmark::RegisterBenchmark((name + "/Battle").c_str(), BM_OpenSection, i, 2)
          ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace quord

BENCHMARK_MAIN();
