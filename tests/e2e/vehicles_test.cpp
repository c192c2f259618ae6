// The Vehicles section and its vehicle layout view through the real program: values decoded on the
// browse screen, the layout image edited as text and restored from the backup, the top-down icon
// saved into its own table, the 34th name renamed within its own block, and the view's slots in
// the window shot, picked and saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/png_pixels.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kEdition = 0;
constexpr int kVehicleSize = 126;
constexpr int kLayoutSize = 362;
constexpr int kRescueTransport = 12;  // on layout 3 of 7 slots, with slot 3 empty in the demo
constexpr int kLayoutImageOffset = 71;
constexpr int kFirstSlotOffset = 81;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into Vehicles of the cityscape rules menu, on a record.
std::string OpenVehicle(int record) {
  return "Enter Down Down Down Enter" + Repeat("Down", record);
}

int64_t UfoAt(int index) {
  return kUfoOffsetTables[kEdition][index] - 1;
}

int64_t VehicleAt(int record) {
  return UfoAt(14) + int64_t{record} * kVehicleSize;
}

std::string CityExecutable(const DemoFolder& game) {
  return ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
}

// The zero-terminated strings of a name block.
std::vector<std::string> NamesAt(const std::string& bytes, int64_t offset, int count) {
  std::vector<std::string> names;
  for (size_t at = static_cast<size_t>(offset); static_cast<int>(names.size()) < count;) {
    const size_t zero = bytes.find('\0', at);
    names.push_back(bytes.substr(at, zero - at));
    at = zero + 1;
  }
  return names;
}

// A line of the field list: the field's name and its value right-aligned in the 61 cells before the
// frame.
std::string FieldLine(const std::string& name, const std::string& value) {
  return name + std::string(61 - name.size() - value.size(), ' ') + value + "│";
}

TEST(Vehicles, TheBrowseScreenDecodesTheVehicleTypes) {
  DemoFolder game;
  RunResult run = game.Keys(OpenVehicle(0) + " Right dump" + Repeat("Down", 35) + " dump Down dump End dump");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Cells(screens[0], 2, 3, 11), "Alien Probe");
  EXPECT_EQ(Cells(screens[0], 35, 3, 9), "Overspawn") << "the 34th name, from its own block";
  EXPECT_TRUE(ScreenHas(screens[0], FieldLine("Movement Type", "Flying")));
  EXPECT_TRUE(ScreenHas(screens[1], FieldLine("Equipment Layout", "UFO")));
  EXPECT_TRUE(ScreenHas(screens[2], FieldLine("Equipment Layout Image", "ALIENPAN")));
  EXPECT_TRUE(ScreenHas(screens[2], "Hex: 414C49454E50414E"));
  EXPECT_TRUE(ScreenHas(screens[3], FieldLine("Equipment Slot 46", "Filler")));
}

// The text is typed over its eight cells and stored padded with zero bytes.
TEST(Vehicles, TheLayoutImageIsEditedAsText) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  RunResult run = game.Keys(OpenVehicle(kRescueTransport) + " Right" + Repeat("Down", 36) +
                            " Enter \"PAN\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out).front(), FieldLine("Equipment Layout Image", "PAN     ")));
  const int64_t at = VehicleAt(kRescueTransport) + kLayoutImageOffset;
  const std::string after = CityExecutable(game);
  EXPECT_EQ(after.substr(static_cast<size_t>(at), 8), std::string("PAN\0\0\0\0\0", 8));
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{at, 8}}));
}

// R takes back exactly the eight bytes the backup holds at the field's place, zero bytes included.
TEST(Vehicles, RestoringTheLayoutImagePutsBackTheBackupsEightBytes) {
  DemoFolder game;
  ASSERT_EQ(game.Keys("Esc").status, 0);  // the first run makes the backup
  const std::filesystem::path backup = game / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE";
  std::string backup_bytes = ReadFileBytes(backup);
  ASSERT_FALSE(backup_bytes.empty());
  const int64_t at = VehicleAt(kRescueTransport) + kLayoutImageOffset;
  const std::string restored("AB\0CD\0\0E", 8);
  backup_bytes.replace(static_cast<size_t>(at), 8, restored);
  WriteFileBytes(backup, backup_bytes);
  const std::string before = CityExecutable(game);

  RunResult run = game.Keys(OpenVehicle(kRescueTransport) + " Right" + Repeat("Down", 36) + " R S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = CityExecutable(game);
  EXPECT_EQ(after.substr(static_cast<size_t>(at), 8), restored);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{at, 8}}));
}

TEST(Vehicles, TheTopDownIconIsSavedIntoItsOwnTable) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  RunResult run =
      game.Keys(OpenVehicle(5) + " Right" + Repeat("Down", 38) + " Enter \"777\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out).front(), FieldLine("Top-Down Icon", "777")));
  const int64_t at = UfoAt(57) + 5 * 2;
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, at, 2), 777u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{at, 2}}));
}

// The 34th name's block has no room of its own to spare: only a shorter name makes room, and that
// room stays in its block.
TEST(Vehicles, TheLastNameIsRenamedWithinItsOwnBlock) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t block = UfoAt(15);
  ASSERT_EQ(before.substr(static_cast<size_t>(block), 10), std::string("Overspawn\0", 10));
  RunResult run =
      game.Keys(OpenVehicle(0) + " End Enter \"Spawn\" Enter S dump Enter \"Spawnling\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string after = CityExecutable(game);
  EXPECT_EQ(Cells(Screens(run.out).front(), 2, 3, 9), "Spawn    ") << "the second page of the list";
  EXPECT_EQ(after.substr(static_cast<size_t>(block), 10), std::string("Spawnling\0", 10));
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{block, 10}}));
}

// The Rescue Transport's slots on its layout, as the window shot shows them: slot 0 filled and
// selected, the empty slot 3 an outline; picking equipment for slot 3 fills it, and the save
// writes the slot's byte.
TEST(Vehicles, TheViewShowsTheSlotsAndPicksTheirContents) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t slot3 = VehicleAt(kRescueTransport) + kFirstSlotOffset + 3;
  ASSERT_EQ(before[static_cast<size_t>(slot3)], 0) << "the demo's Rescue Transport has an empty slot 3";
  const int64_t layout =
      UfoAt(41) +
      int64_t{static_cast<uint8_t>(before[static_cast<size_t>(VehicleAt(kRescueTransport) + 70)])} *
          kLayoutSize;
  // A slot's box from its position in layout units of 19 x 21 pixels from (16, 32).
  auto corner = [&](int slot) {
    const size_t at = static_cast<size_t>(layout + 2 + 8 * slot);
    return std::make_pair(16 + 19 * static_cast<uint8_t>(before[at]),
                          32 + 21 * static_cast<uint8_t>(before[at + 1]));
  };
  const std::vector<std::string> equipment = NamesAt(before, UfoAt(4), 49);
  const std::filesystem::path opened = game / "opened.png", picked = game / "picked.png";

  RunResult run = game.Keys(OpenVehicle(kRescueTransport) + " V dump shot \"" + opened.string() +
                            "\" Right Right Right dump Enter \"40\" Enter dump shot \"" + picked.string() +
                            "\" Esc dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Cells(screens[0], 36, 2, 18), "└Rescue Transport─");
  const uint8_t engine = static_cast<uint8_t>(before[static_cast<size_t>(slot3 - 3)]);
  EXPECT_EQ(Cells(screens[0], 3, 70, static_cast<int>(equipment[engine].size())), equipment[engine]);
  EXPECT_EQ(Cells(screens[0], 34, 70, 15), "←→: Select Slot");
  EXPECT_EQ(Cells(screens[1], 3, 70, static_cast<int>(equipment[0].size())), equipment[0])
      << "slot 3 holds 0";
  EXPECT_EQ(Cells(screens[2], 3, 70, static_cast<int>(equipment[40].size()) + 1), equipment[40] + " ");
  EXPECT_TRUE(ScreenHas(screens[3], "Equipment Slot 4 ")) << "back in the browse screen on the last slot";

  std::optional<Shot> first = Shot::Read(opened);
  std::optional<Shot> last = Shot::Read(picked);
  ASSERT_TRUE(first && last);
  const auto [x0, y0] = corner(0);
  const auto [x3, y3] = corner(3);
  EXPECT_EQ(first->At(x0 + 5, y0 + 5), 14) << "the selected engine slot, filled";
  EXPECT_EQ(first->At(x3, y3), 3) << "the empty cargo slot's outline";
  EXPECT_EQ(first->At(x3 + 5, y3 + 5), 0) << "and nothing inside it";
  EXPECT_EQ(last->At(x0 + 5, y0 + 5), 6) << "the engine slot, no longer selected";
  EXPECT_EQ(last->At(x3 + 5, y3 + 5), 11) << "slot 3 filled, selected";

  const std::string after = CityExecutable(game);
  EXPECT_EQ(after[static_cast<size_t>(slot3)], 40);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{slot3, 1}}));
}

// Left on the first slot selects the last one, which a layout of seven slots does not draw; the
// browse screen comes back on its field.
TEST(Vehicles, LeftOnTheFirstSlotSelectsTheLast) {
  DemoFolder game;
  RunResult run = game.Keys(OpenVehicle(kRescueTransport) + " V Left dump Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 3, 70, 7), "Filler ");
  EXPECT_TRUE(ScreenHas(screens[1], FieldLine("Equipment Slot 46", "Filler")));
}

// A layout number past the 24 layouts draws no slots and shows the number where the name stands.
TEST(Vehicles, ALayoutPastTheLayoutsShowsItsNumber) {
  DemoFolder game;
  const std::filesystem::path shot = game / "view.png";
  RunResult run = game.Keys(OpenVehicle(kRescueTransport) + " Right" + Repeat("Down", 35) +
                            " Enter \"30\" Enter V dump shot \"" + shot.string() + "\" Right dump");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 36, 2, 4), "└30─");
  EXPECT_NE(Cells(screens[0], 3, 70, 29), Cells(screens[1], 3, 70, 29))
      << "the slots are still stepped through";
  std::optional<Shot> view = Shot::Read(shot);
  ASSERT_TRUE(view);
  for (int y = 32; y < 560; y += 3)
    for (int x = 16; x < 536; x += 3) ASSERT_EQ(view->At(x, y), 0) << x << "," << y;
}

}  // namespace
}  // namespace quord::testing
