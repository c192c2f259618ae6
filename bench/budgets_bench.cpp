// The budgets of the editor, each measured against its floor in the same run:
//   one key and its redraw into the pixel layer (main menu,      <= 0.5x one copy of the 800 x 600
//   Research browse)                                                      pixel layer
//   opening a section (loader, describer, first draw)             <= 0.5x one read of the whole file
//                                                                         it reads
//   resident memory with a section open                           <  24 MB (counter "rss_mb")
// Each budget benchmark measures its floor itself, in turns with its own timing, and reports the
// ratio as the counter "x_floor" (the figure the budget is about) beside "floor_us".
// The same keys are measured through the window's present as well (BM_Window...), against the same
// floor. They use SDL's dummy video driver unless SDL_VIDEODRIVER names another (run them under Xvfb
// with SDL_VIDEODRIVER=x11 to include the X server's part).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "demo/demo_game.h"
#include "floor_ratio.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "platform/sdl_backend.h"
#include "sections/rules/section_table.h"
#include "shell/menu.h"
#include "shell/program.h"

namespace quord {
namespace {

using bench::Clock;
using bench::CopyPixelLayer;
using bench::MeasureAgainstFloor;
using bench::ReadWholeFile;
using bench::SecondsSince;

const std::filesystem::path& DemoGame() {
  static const std::filesystem::path folder = bench::FreshDemoGame("quord-bench-game");
  return folder;
}

// The memory resident now (the section open), in MB; the peak so far where the system has no
// /proc. The benchmark process holds the demo game's leftovers too, so this errs on the high side.
void RecordResidentMemory(benchmark::State& state) {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (statm >> pages >> resident) {
    state.counters["rss_mb"] =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
    return;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Every run of the program makes the first-run backup unless it exists; the window pauses while it
// copies. One run before the timing makes it, so that the runs timed are the keys' alone.
void MakeFirstRunBackup(GameFolder& folder) {
  std::ostringstream sink;
  HeadlessBackend backend({}, sink);
  Console console(backend);
  RunProgram(console, folder);
}

// The whole program headless on a key script; the time per key is the run's time over its keys.
// `key` may be several keys, `keys_each` of them.
void RunScript(benchmark::State& state, const std::string& prefix, const std::string& key,
               int keys_each = 1) {
  const int keys = static_cast<int>(state.range(0)) * keys_each;
  auto steps = ParseKeyScript(prefix + " " + bench::RepeatKeys(key, keys / keys_each));
  GameFolder folder(DemoGame());
  MakeFirstRunBackup(folder);
  std::ostringstream sink;
  MeasureAgainstFloor(state, CopyPixelLayer, 200, [&] {
    const Clock::time_point start = Clock::now();
    HeadlessBackend backend(steps, sink);
    Console console(backend);
    RunProgram(console, folder);
    const double seconds = SecondsSince(start);
    sink.str("");
    return std::pair{seconds, int64_t{keys}};
  });
}

void BM_CopyPixelLayer(benchmark::State& state) {
  for (auto _ : state) CopyPixelLayer();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CopyPixelLayer);

void BM_MainMenuKey(benchmark::State& state) {
  RunScript(state, "", "Down");
}
BENCHMARK(BM_MainMenuKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResearchBrowseKey(benchmark::State& state) {
  RunScript(state, "Enter Enter", "Down");
}
BENCHMARK(BM_ResearchBrowseKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ResearchFieldKey(benchmark::State& state) {
  RunScript(state, "Enter Enter Right", "Down");
}
BENCHMARK(BM_ResearchFieldKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

std::filesystem::path SectionFilePath(int part_code) {
  return part_code == 1 ? DemoGame() / "UFOEXE" / "UFO2P.EXE" : DemoGame() / "TACEXE" / "TACP.EXE";
}

// The vehicle layout view on a layout of 16 slots: Right selects the next slot and draws what it
// changed; V from the browse screen draws the whole view, and a key back the browse screen.
const std::string kSpaceLinerInVehicles = "Enter Down Down Down Enter " + bench::RepeatKeys("Down", 15);
void BM_VehicleLayoutViewKey(benchmark::State& state) {
  RunScript(state, kSpaceLinerInVehicles + "V", "Right");
}
BENCHMARK(BM_VehicleLayoutViewKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_VehicleLayoutViewOpenAndLeave(benchmark::State& state) {
  RunScript(state, kSpaceLinerInVehicles, "V x", 2);
}
BENCHMARK(BM_VehicleLayoutViewOpenAndLeave)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReadWholeUfo2p(benchmark::State& state) {
  for (auto _ : state) ReadWholeFile(SectionFilePath(1));
}
BENCHMARK(BM_ReadWholeUfo2p)->Unit(benchmark::kMicrosecond);

void BM_ReadWholeTacp(benchmark::State& state) {
  for (auto _ : state) ReadWholeFile(SectionFilePath(2));
}
BENCHMARK(BM_ReadWholeTacp)->Unit(benchmark::kMicrosecond);

// Presents as the headless runner does (the redraw into the pixel layer), then stops: the section
// is open once its browse screen waits for the first key. The throw that ends the run is not timed.
class FirstKeyBackend : public Backend {
 public:
  void SetTitle(std::string_view) override {}
  void Present(Screen& screen) override { screen.TakeDirty(); }
  int ReadKey(Screen& screen) override {
    Present(screen);
    waited_ = Clock::now();
    throw ScriptExhausted{};
  }
  void Pause(Screen& screen, int) override { Present(screen); }
  void DiscardWaitingKeys() override {}
  Clock::time_point Waited() const { return waited_; }

 private:
  Clock::time_point waited_;
};

// The layout of the section opened before `section` in the same part: the one before it in the
// table that the part holds (wrapping round).
const SectionLayout& SectionBefore(int section, int part_code) {
  for (int step = 1; step < kSectionCount; ++step) {
    const int before = (section - step + kSectionCount) % kSectionCount;
    if (const SectionLayout* layout = LayoutIn(SectionTable[static_cast<size_t>(before)], part_code))
      return *layout;
  }
  return *LayoutIn(SectionTable[static_cast<size_t>(section)], part_code);
}

// The part menu as Enter on one of its entries finds it: the section opened before left (its
// tables still the section state's), the menu's entries in TextGrid and its list on the screen.
void ShowPartMenuAfter(Editor& editor, const SectionLayout& left) {
  try {
    LoadSection(editor, left);
    DescribeSection(editor, left);
  } catch (const ScriptExhausted&) {
  }
  std::vector<std::string> entries;
  for (const SectionDescriptor& section : SectionTable) {
    std::string text = std::string("   ") + section.name;
    text.resize(29, ' ');
    entries.push_back(text);
  }
  editor.state.CurrentRecord = 0;
  SetMenuEntries(editor, entries);
  editor.screen().SetColor(15, 0);
  editor.screen().Cls();
  DrawOuterFrame(editor);
  DrawMenuList(editor, 3, 36, "Cityscape Rules", 15, 1);
  editor.screen().TakeDirty();
}

// The part menu has opened the three files and shows its list; each iteration opens a section from
// there as Enter does: loader, describer and the first draw of the browse screen (rendered into
// pixels). Before each, another section is opened and left, and the menu entered again (not
// timed), so that the open finds the section state the way a user's open finds it. Every section
// the table can load is measured, from each part whose executable holds it.
void BM_OpenSection(benchmark::State& state, int section, int part_code) {
  GameFolder folder(DemoGame());
  MakeFirstRunBackup(folder);
  FirstKeyBackend backend;
  Console console(backend);
  Editor editor(console, folder);
  editor.UfoOffsets = kUfoOffsetTables[0];
  editor.TacOffsets = kTacOffsetTables[0];
  editor.state.PartCode = part_code;
  const bool city = part_code == 1;
  editor.state.SectionFile.Open(*folder.Resolve(city ? "ufoexe\\UFO2P.EXE" : "tacexe\\TACP.EXE"));
  editor.state.CompanionFile.Open(*folder.Resolve(city ? "tacexe\\TACP.EXE" : "ufoexe\\UFO2P.EXE"));
  editor.state.BackupFile.Open(
      *folder.Resolve(city ? "QUOR'BAK\\ufoexe\\UFO2P.EXE" : "QUOR'BAK\\tacexe\\TACP.EXE"));
  const SectionLayout& layout = *LayoutIn(SectionTable[static_cast<size_t>(section)], part_code);
  const SectionLayout& left = SectionBefore(section, part_code);
  const std::filesystem::path file = SectionFilePath(part_code);
  MeasureAgainstFloor(
      state, [&] { ReadWholeFile(file); }, 5,
      [&] {
        ShowPartMenuAfter(editor, left);
        const Clock::time_point start = Clock::now();
        try {
          LoadSection(editor, layout);
          DescribeSection(editor, layout);  // draws the browse screen, then waits for a key that never comes
        } catch (const ScriptExhausted&) {
        }
        return std::pair{std::chrono::duration<double>(backend.Waited() - start).count(), int64_t{1}};
      });
  RecordResidentMemory(state);
}

const bool kSectionsRegistered = [] {
  for (int i = 0; i < kSectionCount; ++i) {
    const SectionDescriptor& d = SectionTable[static_cast<size_t>(i)];
    std::string name = "BM_Open/";
    for (char c : std::string(d.name))
      if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
    if (d.city)
      benchmark::RegisterBenchmark((name + "/City").c_str(), BM_OpenSection, i, 1)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
    if (d.battle)
      benchmark::RegisterBenchmark((name + "/Battle").c_str(), BM_OpenSection, i, 2)
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

// The same keys through the window (after the sections, whose memory is measured without SDL): SDL key events
// queued before each run, every key presented by the SDL backend (only the changed rectangles converted into
// the window surface and handed on).
std::unique_ptr<SdlBackend>& Window() {
  static std::unique_ptr<SdlBackend> window = [] {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    return SdlBackend::Open(&error);
  }();
  return window;
}

void PushKeyDown(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
}

void RunWindow(benchmark::State& state, int enters, SDL_Keycode key) {
  SdlBackend* window = Window().get();
  if (!window) {
    state.SkipWithError("no window: SDL cannot open its video driver");
    return;
  }
  const int keys = static_cast<int>(state.range(0));
  GameFolder folder(DemoGame());
  MakeFirstRunBackup(folder);
  MeasureAgainstFloor(state, CopyPixelLayer, 200, [&] {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < enters; ++i) PushKeyDown(SDLK_RETURN);
    for (int i = 0; i < keys; ++i) PushKeyDown(key);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    const Clock::time_point start = Clock::now();
    Console console(*window);
    RunProgram(console, folder);
    return std::pair{SecondsSince(start), int64_t{keys}};
  });
  RecordResidentMemory(state);
}

void BM_WindowMainMenuKey(benchmark::State& state) {
  RunWindow(state, 0, SDLK_DOWN);
}
BENCHMARK(BM_WindowMainMenuKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowResearchBrowseKey(benchmark::State& state) {
  RunWindow(state, 2, SDLK_DOWN);
}
BENCHMARK(BM_WindowResearchBrowseKey)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quord

BENCHMARK_MAIN();
