// A damaged or foreign UFO2P.EXE: the Research loader and describer run over a demo executable
// whose research area (names, records and lists) is overwritten with the fuzzer's bytes, or cut
// short. They may refuse the file, never read outside it.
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
#include "sections/rules/research.h"

namespace {

const std::string& DemoExecutable() {
  static const std::string bytes = [] {
    auto folder = std::filesystem::temp_directory_path() / ("quord-fuzz-" + std::to_string(getpid()));
    quord::MakeDemoGame(folder, 0);
    std::ifstream in(folder / "UFOEXE" / "UFO2P.EXE", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    std::filesystem::remove_all(folder);
    return all.str();
  }();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::string image = DemoExecutable();
  // The first four bytes choose how much of the file is kept; the rest overwrites the research area.
  uint32_t keep =
      (data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24) % image.size();
  size_t at = static_cast<size_t>(quord::kUfoOffsetTables[0][1] - 1);
  for (size_t i = 4; i < size && at + i - 4 < image.size(); ++i)
    image[at + i - 4] = static_cast<char>(data[i]);
  if (keep > at) image.resize(keep);

  auto path = std::filesystem::temp_directory_path() / ("quord-fuzz-exe-" + std::to_string(getpid()));
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(image.data(), static_cast<std::streamsize>(image.size()));
  quord::GameFolder folder(path.parent_path());
  std::ostringstream sink;
  quord::HeadlessBackend backend({}, sink);
  quord::Console console(backend);
  quord::Editor editor(console, folder);
  editor.UfoOffsets = quord::kUfoOffsetTables[0];
  editor.TacOffsets = quord::kTacOffsetTables[0];
  editor.state.PartCode = 1;
  editor.state.SectionFile.Open(path);
  editor.state.CompanionFile.Open(path);
  editor.state.BackupFile.Open(path);
  try {
    quord::LoadSection(editor, quord::kResearchLayout);
    quord::DescribeSection(editor, quord::kResearchLayout);
  } catch (const quord::DataOutsideFile&) {
  } catch (const quord::ScriptExhausted&) {
  }
  return 0;
}
