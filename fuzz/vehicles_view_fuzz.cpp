// A damaged or foreign executable under the Vehicles section and its layout view: the equipment
// layouts and the vehicle records of a demo executable overwritten with the fuzzer's bytes, or the
// file cut short, then the section opened and the view drawn for a vehicle and stepped through its
// slots. The section may refuse the file; the view never reads outside its tables nor draws outside
// the pixel layer.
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
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/vehicles.h"
#include "views/vehicle_layout_view.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

const std::string& DemoExecutable() {
  static const std::string demo = [] {
    auto folder =
        std::filesystem::temp_directory_path() / ("quord-fuzz-vehicles-" + std::to_string(getpid()));
    quord::MakeDemoGame(folder, 0);
    std::string bytes = ReadAll(folder / "UFOEXE" / "UFO2P.EXE");
    std::filesystem::remove_all(folder);
    return bytes;
  }();
  return demo;
}

size_t ByteOffset(int index) {
  return static_cast<size_t>(quord::kUfoOffsetTables[0][static_cast<size_t>(index)] - 1);
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  // The first byte chooses the vehicle, the next four how much of the file is kept; the first half
  // of the rest overwrites the equipment layouts, the second half the vehicle records.
  const int vehicle = data[0] % 34;
  std::string image = DemoExecutable();
  const uint32_t keep =
      (data[1] | data[2] << 8 | data[3] << 16 | static_cast<uint32_t>(data[4]) << 24) % image.size();
  const size_t layouts = ByteOffset(41), records = ByteOffset(14);
  const size_t half = (size - 5) / 2;
  for (size_t k = 0; k < size - 5; ++k) {
    const size_t at = k < half ? layouts + k : records + (k - half);
    if (at < image.size()) image[at] = static_cast<char>(data[5 + k]);
  }
  if (keep > records) image.resize(keep);

  const auto path =
      std::filesystem::temp_directory_path() / ("quord-fuzz-vehicles-" + std::to_string(getpid()));
  Write(path, image);
  quord::GameFolder folder(std::filesystem::temp_directory_path());
  std::ostringstream sink;
  quord::HeadlessBackend backend(quord::ParseKeyScript("Left Right Right Up"), sink);
  quord::Console console(backend);
  quord::Editor editor(console, folder);
  editor.UfoOffsets = quord::kUfoOffsetTables[0];
  editor.state.PartCode = 1;
  editor.state.SectionFile.Open(path);
  editor.state.BackupFile.Open(path);
  try {
    quord::LoadSection(editor, quord::kVehiclesLayout);
    quord::DescribeLayout(editor, quord::kVehiclesLayout);
    editor.state.CurrentRecord = vehicle;
    quord::VehicleLayoutView(editor);
  } catch (const quord::DataOutsideFile&) {
  } catch (const quord::ScriptExhausted&) {
  }
  return 0;
}
