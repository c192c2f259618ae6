// The budget of the mod import, measured against its floor in the same run:
//   a full import (the previous-settings save, the eight map files copied back, every section of
//   both executables ported from another edition)  <=  2 x copying the same files with the
//   system's copy (both executables and the eight map files)
// Both copy over files that are there already, as an import does: QUOR'PRV holds the copies of
// the import before (the user answers "y" to its question), and the game's own files are replaced.
// The counter "ratio" of BM_FullModImport is the import's time over the copy's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "demo/demo_game.h"
#include "engine/editor.h"
#include "engine/layout_encoder.h"
#include "mods/mod_import.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "sections/rules/section_table.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

constexpr int kGameEdition = 0;
constexpr int kModEdition = 3;
const char* const kMapFiles[] = {"CITYMAP1.BLD", "CITYMAP2.BLD", "CITYMAP3.BLD", "CITYMAP4.BLD",
                                 "CITYMAP5.BLD", "ALBUILD.BLD",  "CITYMAP.DAT",  "ALIENMAP.DAT"};

struct Folders {
  fs::path game;
  fs::path pristine;  // the game's files before any import, put back before each run
  fs::path copies;
};

// Every numeric field of every section of the executable changed, so that each one is ported.
void ChangeEverySection(const fs::path& path, Executable executable, int edition) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const SectionDescriptor& section : SectionTable) {
    const SectionLayout* layout = executable == Executable::City ? section.city : section.battle;
    if (!layout) continue;
    const ExecutableImage image = EditionImage(executable, edition, bytes);
    DecodedSection decoded = DecodeSection(*layout, image);
    if (!decoded.error.empty()) std::abort();
    SectionContent& content = decoded.content;
    for (int r = 0; r < content.Records(); ++r) {
      for (int f = 0; f < content.Fields(r); ++f) {
        if (const std::optional<int64_t> value = content.Value(r, f)) content.Set(r, f, *value ^ 1);
      }
    }
    const EncodedSection encoded = EncodeSection(content, image);
    if (!encoded.error.empty()) std::abort();
    ApplyWrites(encoded.writes, bytes);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A demo game of one edition holding, as the mod "MOD", the executables and map files of a demo
// game of another edition, every table and map file changed.
const Folders& BenchFolders() {
  static const Folders folders = [] {
    const fs::path root = fs::temp_directory_path() / "quord-bench-import";
    fs::remove_all(root);
    Folders made{root / "game", root / "pristine", root / "copies"};
    const fs::path other = root / "other";
    if (!MakeDemoGame(made.game, kGameEdition).empty() || !MakeDemoGame(other, kModEdition).empty())
      std::abort();
    const fs::path mod = made.game / "MOD";
    fs::create_directories(mod / "Ufoexe");
    fs::create_directories(mod / "Tacexe");
    fs::create_directories(mod / "Ufodata");
    fs::copy_file(other / "UFOEXE" / "UFO2P.EXE", mod / "Ufoexe" / "UFO2P.EXE");
    fs::copy_file(other / "TACEXE" / "TACP.EXE", mod / "Tacexe" / "TACP.EXE");
    ChangeEverySection(mod / "Ufoexe" / "UFO2P.EXE", Executable::City, kModEdition);
    ChangeEverySection(mod / "Tacexe" / "TACP.EXE", Executable::Battlescape, kModEdition);
    for (const char* map : kMapFiles) {
      fs::copy_file(other / "UFODATA" / map, mod / "Ufodata" / map);
      std::fstream file(mod / "Ufodata" / map, std::ios::binary | std::ios::in | std::ios::out);
      file.seekp(10);
      file.put('\x5A');
    }
    fs::copy(made.game, made.pristine, fs::copy_options::recursive);
    return made;
  }();
  return folders;
}

ModDefinition FullMod() {
  ModDefinition mod;
  mod.ModTitle = "MOD";
  mod.IncludeCityscape = 1;
  mod.IncludeBattlescape = 1;
  mod.IncludeStrings = 1;
  mod.AdditionalFiles.clear();
  for (const char* map : kMapFiles) mod.AdditionalFiles.push_back(std::string("Ufodata\\") + map);
  mod.AdditionalFiles.emplace_back();
  return mod;
}

// Before each run: the game's files as they were before the import.
void PutBackTheGame(const Folders& folders) {
  for (const char* file : {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE"})
    fs::copy_file(folders.pristine / file, folders.game / file, fs::copy_options::overwrite_existing);
  for (const char* map : kMapFiles) {
    fs::copy_file(folders.pristine / "UFODATA" / map, folders.game / "UFODATA" / map,
                  fs::copy_options::overwrite_existing);
  }
}

ImportOutcome Import(const Folders& folders, const std::string& keys) {
  GameFolder folder(folders.game);
  std::ostringstream sink;
  HeadlessBackend backend(ParseKeyScript(keys), sink);
  Console console(backend);
  Editor editor(console, folder);
  editor.UfoVersion = kGameEdition;
  editor.TacVersion = kGameEdition;
  ModDefinition mod = FullMod();
  const ImportOutcome outcome = ImportMod(editor, mod);
  if (sink.str().find("  x ") != std::string::npos) return ImportOutcome::BackToDialog;
  return outcome;
}

void CopyTheSameFiles(const Folders& folders) {
  for (const char* file : {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE"}) {
    const fs::path from = folders.game / file;
    fs::copy_file(from, folders.copies / from.filename(), fs::copy_options::overwrite_existing);
  }
  for (const char* map : kMapFiles)
    fs::copy_file(folders.game / "UFODATA" / map, folders.copies / map, fs::copy_options::overwrite_existing);
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration copies the files (the floor), then imports the mod, the game put back before
// each: the two are measured under the same load. The time is the import's; "ratio" is the
// import's time over the copy's, "copy_ms" the copy's.
void BM_FullModImport(benchmark::State& state) {
  const Folders& folders = BenchFolders();
  fs::create_directories(folders.copies);
  PutBackTheGame(folders);
  CopyTheSameFiles(folders);
  if (!fs::exists(folders.game / "QUOR'PRV.ORD") && Import(folders, "") != ImportOutcome::Done) std::abort();
  double copy_seconds = 0, import_seconds = 0;
  for (auto _ : state) {
    PutBackTheGame(folders);
    auto start = std::chrono::steady_clock::now();
    CopyTheSameFiles(folders);
    copy_seconds += Seconds(start);
    PutBackTheGame(folders);
    start = std::chrono::steady_clock::now();
    if (Import(folders, "\"y\" Enter") != ImportOutcome::Done)
      state.SkipWithError("a section was not ported");
    const double seconds = Seconds(start);
    import_seconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["copy_ms"] = 1000 * copy_seconds / static_cast<double>(state.iterations());
  state.counters["ratio"] = import_seconds / copy_seconds;
}
BENCHMARK(BM_FullModImport)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace quord
