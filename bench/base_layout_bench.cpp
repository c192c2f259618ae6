// The base layout view's key with its redraw, measured against one copy of the 800 x 600 pixel
// layer (BM_CopyPixelLayer, in the same run): at most 0.5 x. The view is opened on the demo game's
// Base Layouts and handed a script of keys; the time per key is the run's time over its keys.
//   Right  moves the selection: two squares change
//   Enter  steps the selected tile: one square and the free tile count change
//   PgDn   shows the next base: every square whose colour differs is drawn again
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "demo/demo_game.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/facilities.h"
#include "views/base_layout_view.h"

namespace quord {
namespace {

const std::filesystem::path& BaseLayoutDemo() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "quord-bench-base-layouts";
    std::filesystem::remove_all(path);
    if (!MakeDemoGame(path, 0).empty()) std::abort();
    return path;
  }();
  return folder;
}

// The Base Layouts section of the demo's city executable, loaded and described as the rules menu
// leaves it when the browse loop starts.
void OpenBaseLayouts(Editor& editor, const GameFolder& folder) {
  editor.UfoOffsets = kUfoOffsetTables[0];
  editor.TacOffsets = kTacOffsetTables[0];
  editor.state.PartCode = 1;
  const std::filesystem::path ufo = *folder.Resolve("ufoexe\\UFO2P.EXE");
  editor.state.SectionFile.Open(ufo);
  editor.state.CompanionFile.Open(*folder.Resolve("tacexe\\TACP.EXE"));
  editor.state.BackupFile.Open(ufo);
  LoadSection(editor, kBaseLayoutsLayout);
  DescribeLayout(editor, kBaseLayoutsLayout);
}

void BM_BaseLayoutViewKey(benchmark::State& state, const char* key) {
  const int keys = static_cast<int>(state.range(0));
  std::string script;
  for (int i = 0; i < keys; ++i) script += std::string(key) + " ";
  const std::vector<ScriptStep> steps = ParseKeyScript(script);
  GameFolder folder(BaseLayoutDemo());
  std::ostringstream sink;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessBackend backend(steps, sink);
    Console console(backend);
    Editor editor(console, folder);
    OpenBaseLayouts(editor, folder);
    state.ResumeTiming();
    try {
      BaseLayoutView(editor);
    } catch (const ScriptExhausted&) {
    }
  }
  state.SetItemsProcessed(state.iterations() * keys);
}

BENCHMARK_CAPTURE(BM_BaseLayoutViewKey, Right, "Right")->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseLayoutViewKey, Enter, "Enter")->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BaseLayoutViewKey, PgDn, "PgDn")->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quord
