// Vehicle Equipment Layouts against its budgets, each with its floor measured in the same run:
//   opening the section (24 layouts of 361 fields: loader, describer, first draw in pixels)
//     <= 0.5 x one read of the whole UFO2P.EXE                (BM_Layouts_Open / BM_Layouts_ReadWholeUfo2p)
//   one key in the equipment layout view with its redraw into the pixel layer
//     <= 0.5 x one copy of the 800 x 600 pixel layer          (BM_Layouts_ViewKey /
//     BM_Layouts_CopyPixelLayer)
// Run: quord_bench --benchmark_filter=BM_Layouts
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "demo/demo_game.h"
#include "engine/browse.h"
#include "floor_ratio.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"
#include "shell/menu.h"
#include "shell/program.h"

namespace quord {
namespace {

const std::filesystem::path& LayoutsDemoGame() {
  static const std::filesystem::path folder = bench::FreshDemoGame("quord-bench-layouts-game");
  return folder;
}

void BM_Layouts_ReadWholeUfo2p(benchmark::State& state) {
  const auto path = LayoutsDemoGame() / "UFOEXE" / "UFO2P.EXE";
  for (auto _ : state) bench::ReadWholeFile(path);
}
BENCHMARK(BM_Layouts_ReadWholeUfo2p)->Unit(benchmark::kMicrosecond);

// The game folder with its first-run backup, made by one run of the program.
GameFolder BackedUpGame() {
  GameFolder folder(LayoutsDemoGame());
  std::ostringstream sink;
  HeadlessBackend backend({}, sink);
  Console console(backend);
  RunProgram(console, folder);
  return folder;
}

// The cityscape rules menu with its three files open (the backup as the first run made it), its
// entry lines on the screen.
struct CityRulesPart {
  CityRulesPart() : folder(BackedUpGame()), backend({}, sink), console(backend), editor(console, folder) {
    editor.UfoOffsets = kUfoOffsetTables[0];
    editor.TacOffsets = kTacOffsetTables[0];
    editor.state.PartCode = 1;
    editor.state.SectionFile.Open(*folder.Resolve("ufoexe\\UFO2P.EXE"));
    editor.state.CompanionFile.Open(*folder.Resolve("tacexe\\TACP.EXE"));
    editor.state.BackupFile.Open(*folder.Resolve("QUOR'BAK\\ufoexe\\UFO2P.EXE"));
  }
  // A screen of menu lines, for the first draw alone.
  void ShowMenu() {
    Screen& screen = editor.screen();
    screen.SetColor(7, 0);
    screen.Cls();
    for (int row = 6; row <= 33; ++row) {
      screen.Locate(row, 36);
      screen.Print("   A part menu entry line    ");
    }
    screen.TakeDirty();
  }
  // The menu as Enter on the layouts' entry finds it: the section before them in the menu opened
  // and left (its tables still the section state's), the menu's entries in TextGrid and its list
  // on the screen.
  void EnterMenuFromAnotherSection() {
    const SectionLayout& before = *SectionOf(SectionId::VehicleEquipment3).city;
    try {
      LoadSection(editor, before);
      DescribeSection(editor, before);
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
    Screen& screen = editor.screen();
    screen.SetColor(15, 0);
    screen.Cls();
    DrawOuterFrame(editor);
    DrawMenuList(editor, 3, 36, "Cityscape Rules", 15, 1);
    screen.TakeDirty();
  }
  GameFolder folder;
  std::ostringstream sink;
  HeadlessBackend backend;
  Console console;
  Editor editor;
  const SectionLayout& layout = *SectionOf(SectionId::VehicleEquipmentLayouts).city;
};

// The loader, the describer and the first draw of the browse screen, rendered into pixels when
// the browse loop waits for its first key.
void BM_Layouts_Open(benchmark::State& state) {
  CityRulesPart part;
  for (auto _ : state) {
    state.PauseTiming();
    part.EnterMenuFromAnotherSection();
    state.ResumeTiming();
    try {
      LoadSection(part.editor, part.layout);
      DescribeSection(part.editor,
                      part.layout);  // draws the browse screen, then waits for a key that never comes
    } catch (const ScriptExhausted&) {
    }
  }
}
BENCHMARK(BM_Layouts_Open)->Unit(benchmark::kMicrosecond);

// The two parts of opening apart: the loader and the describer's tables, and the first draw.
void BM_Layouts_OpenTablesOnly(benchmark::State& state) {
  CityRulesPart part;
  for (auto _ : state) {
    state.PauseTiming();
    part.EnterMenuFromAnotherSection();
    state.ResumeTiming();
    LoadSection(part.editor, part.layout);
    DescribeLayout(part.editor, part.layout);
  }
}
BENCHMARK(BM_Layouts_OpenTablesOnly)->Unit(benchmark::kMicrosecond);

void BM_Layouts_OpenFirstDrawOnly(benchmark::State& state) {
  CityRulesPart part;
  LoadSection(part.editor, part.layout);
  DescribeLayout(part.editor, part.layout);
  for (auto _ : state) {
    state.PauseTiming();
    part.ShowMenu();
    state.ResumeTiming();
    DrawBrowseScreen(part.editor);
    DrawBrowse(part.editor, true, true, true);
    part.editor.screen().TakeDirty();
  }
}
BENCHMARK(BM_Layouts_OpenFirstDrawOnly)->Unit(benchmark::kMicrosecond);

void BM_Layouts_CopyPixelLayer(benchmark::State& state) {
  std::vector<uint8_t> from(Screen::kWidth * Screen::kHeight, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Layouts_CopyPixelLayer);

// The whole program on a key script that opens the view on the UFO layout (12 slots) and then
// presses `keys` (a group of `group` keys) many times: the time per key is the run's over its keys.
void ViewKeys(benchmark::State& state, const std::string& before, const std::string& keys, int group) {
  const int repeats = static_cast<int>(state.range(0));
  const std::string open = "Enter " + bench::RepeatKeys("Down", 19) + "Enter V " + before;
  const std::vector<ScriptStep> steps = ParseKeyScript(open + " " + bench::RepeatKeys(keys, repeats));
  GameFolder folder(LayoutsDemoGame());
  std::ostringstream sink;
  for (auto _ : state) {
    HeadlessBackend backend(steps, sink);
    Console console(backend);
    RunProgram(console, folder);
    sink.str("");
  }
  state.counters["keys"] = repeats * group;
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations()) * repeats * group,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The next slot: the panel's eight rows and two boxes change.
void BM_Layouts_ViewKey_Right(benchmark::State& state) {
  ViewKeys(state, "", "Right", 1);
}
BENCHMARK(BM_Layouts_ViewKey_Right)->Arg(20000)->Unit(benchmark::kMillisecond);

// The next panel row.
void BM_Layouts_ViewKey_Down(benchmark::State& state) {
  ViewKeys(state, "", "Down", 1);
}
BENCHMARK(BM_Layouts_ViewKey_Down)->Arg(20000)->Unit(benchmark::kMillisecond);

// Enter on the type: the next named type, the box in its colour.
void BM_Layouts_ViewKey_TypeEnter(benchmark::State& state) {
  ViewKeys(state, "Down Down Down Down", "Enter", 1);
}
BENCHMARK(BM_Layouts_ViewKey_TypeEnter)->Arg(20000)->Unit(benchmark::kMillisecond);

// A typed position (Enter, a digit, Enter), after which the screen is cleared and drawn afresh.
void BM_Layouts_ViewKey_TypedPosition(benchmark::State& state) {
  ViewKeys(state, "", "Enter 3 Enter Enter 2 Enter", 6);
}
BENCHMARK(BM_Layouts_ViewKey_TypedPosition)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quord
