// What the demo executables hold that no section's layout describes: the sound names, and the
// equipment layouts' slot counts and the item kinds other demo tables pick from.
#include <algorithm>
#include <array>

#include "demo/demo_parts.h"

namespace quord::demo {

// How many slots each of the 24 equipment layouts has.
constexpr int kLayoutSlots[] = {12, 6, 5,  7,  8, 14, 16, 6, 3, 8, 10, 5,
                                9,  9, 12, 16, 4, 8,  5,  4, 7, 9, 3,  10};

// The UFOs and the Overspawn use the UFO layout; the human craft use the layout of their own name,
// which follow in the order of the vehicle types.
int LayoutOfVehicle(int vehicle) {
  return vehicle < 10 || vehicle == 33 ? 0 : vehicle - 9;
}
int LayoutSlotCount(int layout) {
  return kLayoutSlots[layout];
}

bool IsAlienItem(int item) {
  return (item >= 28 && item <= 50 && item != 42) || (item >= 64 && item <= 78) || item >= 81;
}

namespace {

// The 215 sound entries: a 38-byte name padded with blanks, then the sample's file name, length and
// rate in the 26 bytes the editor skips.
std::string SoundRecords() {
  std::vector<std::string> names = SoundNames();
  std::string bytes(names.size() * 64, '\0');
  for (size_t i = 0; i < names.size(); ++i) {
    int64_t base = static_cast<int64_t>(i) * 64;
    std::string name = names[i];
    name.resize(38, ' ');
    PutText(bytes, base, 38, name);
    std::string file = "SND" + std::to_string(10000 + i).substr(1) + ".RAW";
    PutText(bytes, base + 38, 14, file);
    PutValue(bytes, base + 52, 4, 4000 + static_cast<int64_t>(i) * 377 % 60000);
    PutValue(bytes, base + 56, 2, i % 3 == 0 ? 22050 : 11025);
  }
  return bytes;
}

}  // namespace

namespace {

}  // namespace

namespace {

}  // namespace

void AddRuleTables(ExeBlocks& ufo) {
  ufo.Add(64, "sound names", SoundRecords());
}

}  // namespace quord::demo
