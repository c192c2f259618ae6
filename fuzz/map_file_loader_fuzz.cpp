// A damaged, foreign or cut-short city map file: the building and tile loaders and describers run,
// as the map-file menus open them, over a file made of the fuzzer's bytes or a demo map file cut
// short, with UFO2P.EXE beside it whose building type names may be overwritten too; then the
// building map view draws its plan of whatever positions the records hold. They may refuse the
// file, never read outside it, and never draw outside the window.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/mapfiles/map_file_table.h"
#include "shell/map_file_menus.h"
#include "views/building_map_view.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A demo game of the first edition with its first-run copies: the map files and UFO2P.EXE as made,
// kept in memory to put back what an input damaged.
struct DemoGame {
  fs::path root;
  std::string ufo;
  std::string map_files[quord::kMapFileCount];
};

const DemoGame& Demo() {
  static const DemoGame demo = [] {
    DemoGame made;
    made.root = fs::temp_directory_path() / ("quord-fuzz-maps-" + std::to_string(getpid()));
    fs::remove_all(made.root);
    quord::MakeDemoGame(made.root, 0);
    fs::create_directories(made.root / "QUOR'BAK" / "ufoexe");
    fs::create_directories(made.root / "QUOR'BAK" / "ufodata");
    fs::copy_file(made.root / "UFOEXE" / "UFO2P.EXE", made.root / "QUOR'BAK" / "ufoexe" / "UFO2P.EXE");
    quord::GameFolder folder(made.root);
    made.ufo = ReadAll(*folder.Resolve("ufoexe\\UFO2P.EXE"));
    for (int i = 0; i < quord::kMapFileCount; ++i) {
      made.map_files[i] = ReadAll(*folder.Resolve(quord::MapFileTable[static_cast<size_t>(i)].path));
    }
    return made;
  }();
  return demo;
}

constexpr size_t kHeader = 4;
constexpr int kTypeNamesIndex = 47;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  const DemoGame& demo = Demo();
  // Byte 0 chooses the map file, byte 1 what is done to it, bytes 2 and 3 how much of the demo's
  // file is kept; the rest is the file itself or overwrites the type names in UFO2P.EXE.
  const int row = data[0] % quord::kMapFileCount;
  const quord::MapFileSection& file = quord::MapFileTable[static_cast<size_t>(row)];
  const std::string rest(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  const std::string& made = demo.map_files[row];
  std::string map;
  std::string ufo = demo.ufo;
  switch (data[1] % 3) {
    case 0:  // a file of random bytes
      map = rest;
      break;
    case 1:  // the demo's file cut short
      map = made.substr(0, (data[2] | data[3] << 8) % (made.size() + 1));
      break;
    default: {  // the demo's file, and its names damaged in UFO2P.EXE
      map = made;
      const size_t at = static_cast<size_t>(quord::kUfoOffsetTables[0][kTypeNamesIndex] - 1);
      ufo.replace(at, std::min(rest.size(), ufo.size() - at), rest.substr(0, ufo.size() - at));
      break;
    }
  }
  quord::GameFolder folder(demo.root);
  Write(*folder.Resolve(file.path), map);
  Write(*folder.Resolve("QUOR'BAK\\" + std::string(file.path)), map);
  // UFO2P.EXE is written only when this input damages it or the one before did.
  static bool ufo_damaged = false;
  const bool damaged = ufo != demo.ufo;
  if (damaged || ufo_damaged) Write(*folder.Resolve("ufoexe\\UFO2P.EXE"), ufo);
  ufo_damaged = damaged;

  std::ostringstream sink;
  quord::HeadlessBackend backend({}, sink);
  quord::Console console(backend);
  quord::Editor editor(console, folder);
  editor.UfoOffsets = quord::kUfoOffsetTables[0];
  editor.TacOffsets = quord::kTacOffsetTables[0];
  quord::SectionState& state = editor.state;
  if (quord::IsBuildingFile(file)) {  // what the building menu opens
    state.CompanionFile.Open(*folder.Resolve("ufoexe\\UFO2P.EXE"));
    state.BackupFile.Open(*folder.Resolve("QUOR'BAK\\ufoexe\\UFO2P.EXE"));
  }
  try {
    quord::OpenMapFile(editor, file);  // stops at the first key it reads
  } catch (const quord::ScriptExhausted&) {
  }
  if (editor.layout == file.layout) {
    try {
      quord::BuildingMapView(editor);
    } catch (const quord::ScriptExhausted&) {
    }
  }
  return 0;
}
