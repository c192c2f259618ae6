// A damaged or foreign UFO2P.EXE: the Market, Facilities and Base Layouts loaders and describers
// run over a demo executable one of whose areas (the facility names with the tile names read from
// them, the market's three runs, the facility records, the base layouts) is overwritten with the
// fuzzer's bytes, or cut short. They may refuse the file, never read outside it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/rules/facilities.h"
#include "sections/rules/market.h"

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

constexpr int kAreas[] = {8, 42, 43, 44};
const quord::SectionLayout* const kLayouts[] = {&quord::kMarketLayout, &quord::kFacilitiesLayout,
                                                &quord::kBaseLayoutsLayout};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  std::string image = DemoExecutable();
  // The first byte chooses the area, the next four how much of the file is kept; the rest
  // overwrites the area.
  const int entry = kAreas[data[0] % std::size(kAreas)];
  uint32_t keep =
      (data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24) % image.size();
  size_t at = static_cast<size_t>(quord::kUfoOffsetTables[0][entry] - 1);
  for (size_t i = 5; i < size && at + i - 5 < image.size(); ++i)
    image[at + i - 5] = static_cast<char>(data[i]);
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
  for (const quord::SectionLayout* layout : kLayouts) {
    try {
      quord::LoadSection(editor, *layout);
      quord::DescribeSection(editor, *layout);
    } catch (const quord::DataOutsideFile&) {
    } catch (const quord::ScriptExhausted&) {
    }
  }
  return 0;
}
