// A damaged or cut-short saved game under the saved-game sections: every loader and describer of
// the saved-game section table, over a demo saved game whose bytes around the section's table
// are overwritten with the fuzzer's bytes, or cut short anywhere, or over a file of the fuzzer's
// bytes alone. They may refuse the file, never read outside it; the agents' links are kept
// through a few keys of the browse loop.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/savegames/savegame_sections.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct DemoFiles {
  std::string ufo, tac, city_save, battle_save;
};

const DemoFiles& Demo() {
  static const DemoFiles demo = [] {
    auto folder = std::filesystem::temp_directory_path() / ("quord-fuzz-save-" + std::to_string(getpid()));
    quord::MakeDemoGame(folder, 0);
    DemoFiles made{ReadAll(folder / "UFOEXE" / "UFO2P.EXE"), ReadAll(folder / "TACEXE" / "TACP.EXE"),
                   ReadAll(folder / "SAVEGAME" / "SAVEGAME.00"),
                   ReadAll(folder / "SAVEGAME" / "TACTGAME.04")};
    std::filesystem::remove_all(folder);
    return made;
  }();
  return demo;
}

std::vector<const quord::SaveSectionDescriptor*> BuiltSections() {
  std::vector<const quord::SaveSectionDescriptor*> built;
  for (const quord::SaveSectionDescriptor& section : quord::SaveSectionTable) {
    if (section.layout != nullptr) built.push_back(&section);
  }
  return built;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  // Byte 0 chooses the section, byte 1 whether the fuzzer's bytes are the whole file, bytes 2..5
  // how much of the file is kept; the rest overwrites the file from the section's first table on.
  static const std::vector<const quord::SaveSectionDescriptor*> sections = BuiltSections();
  const quord::SaveSectionDescriptor& section = *sections[data[0] % sections.size()];
  const quord::SectionLayout& layout = *section.layout;
  const bool city = section.part == quord::SavedGamePart::City;
  std::string image;
  if (data[1] % 4 == 0) {
    image.assign(reinterpret_cast<const char*>(data + 6), size - 6);
  } else {
    image = city ? Demo().city_save : Demo().battle_save;
    const size_t at = static_cast<size_t>(layout.runs.front().start.fixed_offset);
    for (size_t i = 6; i < size && at + i - 6 < image.size(); ++i)
      image[at + i - 6] = static_cast<char>(data[i]);
    const uint32_t keep =
        (data[2] | data[3] << 8 | data[4] << 16 | static_cast<uint32_t>(data[5]) << 24) % (image.size() + 1);
    if (data[1] % 4 == 1) image.resize(keep);
  }

  const auto dir = std::filesystem::temp_directory_path();
  const auto save_path = dir / ("quord-fuzz-save-file-" + std::to_string(getpid()));
  const auto companion_path = dir / ("quord-fuzz-save-exe-" + std::to_string(getpid()));
  Write(save_path, image);
  Write(companion_path, city ? Demo().ufo : Demo().tac);
  quord::GameFolder folder(dir);
  std::ostringstream sink;
  // A few keys of the browse loop: move, step a value, copy-mode swap and paste, then the script
  // runs out.
  static const std::vector<quord::ScriptStep> keys =
      quord::ParseKeyScript("Right Down Down + Left c Down s c Down p Home");
  quord::HeadlessBackend backend(keys, sink);
  quord::Console console(backend);
  quord::Editor editor(console, folder);
  editor.UfoOffsets = quord::kUfoOffsetTables[0];
  editor.TacOffsets = quord::kTacOffsetTables[0];
  editor.state.PartCode = city ? 3 : 13;
  editor.state.SectionFile.Open(save_path);
  editor.state.CompanionFile.Open(companion_path);
  editor.state.BackupFile.Open(companion_path);
  try {
    quord::LoadSection(editor, layout);
    quord::DescribeSection(editor, layout);
  } catch (const quord::DataOutsideFile&) {
  } catch (const quord::ScriptExhausted&) {
  }
  return 0;
}
