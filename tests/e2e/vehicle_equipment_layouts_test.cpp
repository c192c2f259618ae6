// Vehicle Equipment Layouts through the real program: a slot's field found by its numbered name and
// saved into its byte on every edition, and the equipment layout view, whose edits stay in memory
// until the section is saved.
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kTable = 41;  // UfoOffsets entry of the layouts
constexpr int kLayoutSize = 362;
constexpr int kFieldPage = 25;
constexpr int kValkyrie = 9;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into the section, the 20th entry of the cityscape rules menu.
const std::string kOpenLayouts = "Enter" + Repeat("Down", 19) + " Enter";

// Field j (1..8) of slot s (1..45) is field 8(s - 1) + j, one byte at 8(s - 1) + j + 1 in its record.
int SlotField(int slot, int part) {
  return 8 * (slot - 1) + part;
}

// The cells of a number that ends at column 98.
std::string ValueEndingAt98(const ScreenText& screen, int row, uint64_t value) {
  const int length = static_cast<int>(std::to_string(value).size());
  return Cells(screen, row, 99 - length, length);
}

struct LayoutsImage {
  LayoutsImage(const DemoFolder& game, int edition)
      : bytes(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE")), table(kUfoOffsetTables[edition][kTable] - 1) {}
  int64_t FieldAt(int layout, int field) const { return table + int64_t{layout} * kLayoutSize + field + 1; }
  uint64_t Slot(int layout, int slot, int part) const {
    return ReadLittleEndian(bytes, FieldAt(layout, SlotField(slot, part)), 1);
  }
  std::string bytes;
  int64_t table;
};

class EquipmentLayoutsOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(EquipmentLayoutsOnEdition, TheTenthSlotsPositionIsFoundByItsNameAndSavedInItsByte) {
  DemoFolder game(GetParam());
  const LayoutsImage before(game, GetParam());
  const std::string tac = ReadFileBytes(game / "TACEXE" / "TACP.EXE");
  const int field = SlotField(10, 1);
  ASSERT_NE(before.Slot(0, 10, 1), 9u);
  RunResult run =
      game.Keys(kOpenLayouts + " Right" + Repeat("Down", field) + " dump Enter \"9\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText screen = Screens(run.out).front();
  const int row = 2 + field % kFieldPage;
  EXPECT_EQ(Cells(screen, row, 38, 19), "►Slot 10 X Position");
  EXPECT_EQ(Cells(screen, row - 1, 38, 19), " Slot 9 Y Centering");
  EXPECT_EQ(ValueEndingAt98(screen, row, before.Slot(0, 10, 1)), std::to_string(before.Slot(0, 10, 1)));

  const LayoutsImage after(game, GetParam());
  EXPECT_EQ(after.Slot(0, 10, 1), 9u);
  EXPECT_TRUE(ChangedOnlyWithin(before.bytes, after.bytes, {{before.FieldAt(0, field), 1}}));
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, EquipmentLayoutsOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(EquipmentLayouts, SlotTypesAndCenteringsAreShownByName) {
  DemoFolder game;
  const LayoutsImage image(game, 0);
  RunResult run = game.Keys(kOpenLayouts + " Right" + Repeat("Down", 5) + " dump + dump Down Down dump");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 7, 38, 12), " Slot 1 Type");
  EXPECT_EQ(Cells(screens[0], 7, 93, 6), "Engine") << "the demo's first slot takes the engine";
  EXPECT_EQ(Cells(screens[1], 7, 93, 6), "Weapon") << "+ steps to the next named type";
  const char* centerings[] = {"  Left", "Center", " Right"};
  ASSERT_LE(image.Slot(0, 1, 7), 2u);
  EXPECT_EQ(Cells(screens[2], 9, 38, 19), " Slot 1 X Centering");
  EXPECT_EQ(Cells(screens[2], 9, 93, 6), centerings[image.Slot(0, 1, 7)]);
}

// The view: the layout's name under its frame, the selected slot's fields in the panel; Enter steps
// the slot's type and types a position, and only S writes them.
TEST(EquipmentLayouts, TheViewEditsTheValuesInMemoryAndTheSaveWritesThem) {
  DemoFolder game;
  const LayoutsImage before(game, 0);
  const std::string shot_before = (game / "before.png").string();
  const std::string shot_after = (game / "after.png").string();
  const std::string edits = kOpenLayouts + Repeat("Down", kValkyrie) + " V dump shot " + shot_before +
                            Repeat("Down", 4) + " Enter dump shot " + shot_after +
                            " Up Up Up Up Enter \"14\" Enter dump Right dump Esc dump";
  RunResult run = game.Keys(edits + " Esc dump Down Enter");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 6u);

  const ScreenText& opened = screens[0];
  EXPECT_EQ(Cells(opened, 36, 2, 22), "└Valkyrie Interceptor─");
  EXPECT_EQ(Cells(opened, 3, 70, 18), "►Slot 1 X Position");
  EXPECT_EQ(ValueEndingAt98(opened, 3, before.Slot(kValkyrie, 1, 1)),
            std::to_string(before.Slot(kValkyrie, 1, 1)));
  EXPECT_EQ(Cells(opened, 7, 70, 29), " Slot 1 Type" + std::string(11, ' ') + "Engine");
  EXPECT_EQ(Cells(opened, 34, 70, 15), "←→: Select Slot");
  EXPECT_EQ(Cells(screens[1], 7, 70, 29), " Slot 1 Type" + std::string(11, ' ') + "Weapon");
  EXPECT_EQ(Cells(screens[2], 3, 97, 2), "14");
  EXPECT_EQ(Cells(screens[3], 3, 70, 18), "►Slot 2 X Position");
  EXPECT_TRUE(ScreenHas(screens[4],
                        "Offset: " + std::to_string(before.FieldAt(kValkyrie, SlotField(2, 1))) + " (+A)"))
      << "back in the browse screen on slot 2's first field";
  EXPECT_TRUE(ScreenHas(screens[5], " Save changes before leaving?  ")) << "the view's edits are changes";

  for (const std::string& shot : {shot_before, shot_after}) {
    const std::string png = ReadFileBytes(shot);
    ASSERT_GT(png.size(), 24u) << shot;
    EXPECT_EQ(png.substr(1, 3), "PNG");
  }
  EXPECT_NE(ReadFileBytes(shot_before), ReadFileBytes(shot_after)) << "the slot's box changed colour";

  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), before.bytes) << "left without saving";

  ASSERT_EQ(game.Keys(edits + " S Esc").status, 0);
  const LayoutsImage saved(game, 0);
  EXPECT_EQ(saved.Slot(kValkyrie, 1, 5), 1u) << "a weapon slot";
  EXPECT_EQ(saved.Slot(kValkyrie, 1, 1), 14u);
  EXPECT_TRUE(ChangedOnlyWithin(
      before.bytes, saved.bytes,
      {{before.FieldAt(kValkyrie, SlotField(1, 1)), 1}, {before.FieldAt(kValkyrie, SlotField(1, 5)), 1}}));
}

}  // namespace
}  // namespace quord::testing
