// A damaged or foreign executable under the equipment set and score requirement sections: a loader
// and describer run, from the cityscape or the battlescape, over a demo executable whose section
// table is overwritten with the fuzzer's bytes, or cut short (the score sets' scattered table, the
// devices' table apart from Score Requirements' records, the names read from the city executable in
// either part). They may refuse the file, never read outside it.
#include <unistd.h>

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
#include "sections/rules/section_table.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct DemoExecutables {
  std::string ufo, tac;
};

const DemoExecutables& Demo() {
  static const DemoExecutables demo = [] {
    auto folder = std::filesystem::temp_directory_path() / ("quord-fuzz-es-" + std::to_string(getpid()));
    quord::MakeDemoGame(folder, 0);
    DemoExecutables made{ReadAll(folder / "UFOEXE" / "UFO2P.EXE"), ReadAll(folder / "TACEXE" / "TACP.EXE")};
    std::filesystem::remove_all(folder);
    return made;
  }();
  return demo;
}

constexpr quord::SectionId kSections[] = {
    quord::SectionId::EquipmentSetsBuiltin,
    quord::SectionId::EquipmentSetsScore,
    quord::SectionId::ScoreRequirements,
};

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // The first byte chooses the section and the part, the next four how much of the file is kept;
  // the rest overwrites the section's first table.
  const int part_code = 1 + (data[0] / 3) % 2;
  const quord::SectionLayout& layout = *quord::LayoutIn(quord::SectionOf(kSections[data[0] % 3]), part_code);
  const bool city = part_code == 1;
  std::string image = city ? Demo().ufo : Demo().tac;
  const quord::TableRef& table = layout.runs.front().start;
  const size_t at =
      static_cast<size_t>(city ? quord::kUfoOffsetTables[0][static_cast<size_t>(table.ufo_index)] - 1
                               : quord::kTacOffsetTables[0][static_cast<size_t>(table.tac_index)] - 1);
  uint32_t keep =
      (data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24) % image.size();
  for (size_t i = 5; i < size && at + i - 5 < image.size(); ++i)
    image[at + i - 5] = static_cast<char>(data[i]);
  if (keep > at) image.resize(keep);

  const auto dir = std::filesystem::temp_directory_path();
  const auto section_path = dir / ("quord-fuzz-es-section-" + std::to_string(getpid()));
  const auto companion_path = dir / ("quord-fuzz-es-companion-" + std::to_string(getpid()));
  Write(section_path, image);
  Write(companion_path, city ? Demo().tac : Demo().ufo);
  quord::GameFolder folder(dir);
  std::ostringstream sink;
  quord::HeadlessBackend backend({}, sink);
  quord::Console console(backend);
  quord::Editor editor(console, folder);
  editor.UfoOffsets = quord::kUfoOffsetTables[0];
  editor.TacOffsets = quord::kTacOffsetTables[0];
  editor.state.PartCode = part_code;
  editor.state.SectionFile.Open(section_path);
  editor.state.CompanionFile.Open(companion_path);
  editor.state.BackupFile.Open(section_path);
  try {
    quord::LoadSection(editor, layout);
    quord::DescribeSection(editor, layout);
  } catch (const quord::DataOutsideFile&) {
  } catch (const quord::ScriptExhausted&) {
  }
  return 0;
}
