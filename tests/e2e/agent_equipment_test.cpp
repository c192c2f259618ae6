// The agent equipment sections through the real program: an edit from either rules menu saved
// into both executables, the alien artifact flag that only the city executable keeps, the save
// without the second executable, renames that reach both name blocks, and what the browse screens
// show of each section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kItems = 87;
constexpr int kItemSize = 18;
constexpr int kWeightField = 3;
constexpr int kWeightOffset = 4;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into a section of a rules menu.
const std::string kBattlescape = "Down Enter";
const std::string kCityscape = "Enter";
std::string OpenFromBattlescape(int entry) {
  return kBattlescape + Repeat("Down", entry) + " Enter";
}
std::string OpenFromCityscape(int entry) {
  return kCityscape + Repeat("Down", 8 + entry) + " Enter";
}

// Both executables of a demo game with the places of the item table, the alien artifact flags
// and the item names in each.
struct Executables {
  Executables(const DemoFolder& game, int edition)
      : ufo_path(game / "UFOEXE" / "UFO2P.EXE"), tac_path(game / "TACEXE" / "TACP.EXE") {
    Reload();
    ufo_items = kUfoOffsetTables[edition][21] - 1;
    tac_items = kTacOffsetTables[edition][2] - 1;
    flags = kUfoOffsetTables[edition][22] - 1;
    ufo_names = kUfoOffsetTables[edition][3] - 1;
    tac_names = kTacOffsetTables[edition][1] - 1;
  }
  void Reload() {
    ufo = ReadFileBytes(ufo_path);
    tac = ReadFileBytes(tac_path);
  }
  // The names of a block and the offset after its last zero byte.
  static std::vector<std::string> Names(const std::string& bytes, int64_t at, int64_t* end = nullptr) {
    std::vector<std::string> names;
    for (int i = 0; i < kItems; ++i) {
      size_t zero = bytes.find('\0', static_cast<size_t>(at));
      names.push_back(bytes.substr(static_cast<size_t>(at), zero - static_cast<size_t>(at)));
      at = static_cast<int64_t>(zero) + 1;
    }
    if (end) *end = at;
    return names;
  }

  std::filesystem::path ufo_path, tac_path;
  std::string ufo, tac;
  int64_t ufo_items = 0, tac_items = 0, flags = 0, ufo_names = 0, tac_names = 0;
};

class AgentEquipmentOnEdition : public ::testing::TestWithParam<int> {};

// The road of a battlescape edit: TACP.EXE is the section's file, and the save writes the same
// bytes into UFO2P.EXE at the item's place there.
TEST_P(AgentEquipmentOnEdition, ABattlescapeEditIsSavedIntoBothExecutables) {
  DemoFolder game(GetParam());
  Executables before(game, GetParam());
  RunResult run = game.Keys(OpenFromBattlescape(0) + " Down Right" + Repeat("Down", kWeightField) +
                            " Enter \"77\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2 + kWeightField, 38, 6), "Weight");
  EXPECT_EQ(Cells(edited, 2 + kWeightField, 97, 2), "77");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Battlescape (TACP.EXE) ")) << "Esc found nothing to save";

  Executables after(game, GetParam());
  const int64_t tac_weight = after.tac_items + kItemSize + kWeightOffset;
  const int64_t ufo_weight = after.ufo_items + kItemSize + kWeightOffset;
  EXPECT_EQ(ReadLittleEndian(after.tac, tac_weight, 2), 77u);
  EXPECT_EQ(ReadLittleEndian(after.ufo, ufo_weight, 2), 77u);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{tac_weight, 2}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{ufo_weight, 2}}));
}

// From the cityscape, "Alien Artifact" is the fourteenth field; it is saved into UFO2P.EXE only,
// while the other fields go into both.
TEST_P(AgentEquipmentOnEdition, TheAlienArtifactFlagIsSavedIntoTheCityExecutableOnly) {
  DemoFolder game(GetParam());
  Executables before(game, GetParam());
  ASSERT_EQ(before.ufo[static_cast<size_t>(before.flags)], 0) << "the first item is of human make";
  RunResult run = game.Keys(OpenFromCityscape(0) + " Right End + dump Home Enter \"9\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 15, 38, 14), "Alien Artifact");
  EXPECT_EQ(Cells(edited, 15, 96, 3), "Yes");

  Executables after(game, GetParam());
  EXPECT_EQ(after.ufo[static_cast<size_t>(after.flags)], 1);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{after.flags, 1}, {after.ufo_items, 2}}));
  EXPECT_EQ(ReadLittleEndian(after.ufo, after.ufo_items, 2), 9u);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{after.tac_items, 2}}));
  EXPECT_EQ(ReadLittleEndian(after.tac, after.tac_items, 2), 9u);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, AgentEquipmentOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(AgentEquipment, CtrlSSavesTheSectionsExecutableOnly) {
  DemoFolder game;
  Executables before(game, 0);
  ASSERT_EQ(game.Keys(OpenFromBattlescape(0) + " Right Enter \"123\" Enter Ctrl+S Esc").status, 0);
  Executables after(game, 0);
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{after.tac_items, 2}}));
  EXPECT_EQ(ReadLittleEndian(after.tac, after.tac_items, 2), 123u);
  EXPECT_EQ(after.ufo, before.ufo);
}

// A rename from either menu is written into the name blocks of both executables, which keep their
// length; the other names and the spare room follow.
TEST(AgentEquipment, ARenameReachesBothNameBlocks) {
  struct Case {
    const char* menu;
    std::string open;
  } cases[] = {{"battlescape", OpenFromBattlescape(0)}, {"cityscape", OpenFromCityscape(0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu);
    DemoFolder game;
    Executables before(game, 0);
    int64_t ufo_end = 0, tac_end = 0;
    Executables::Names(before.ufo, before.ufo_names, &ufo_end);
    Executables::Names(before.tac, before.tac_names, &tac_end);
    ASSERT_EQ(game.Keys(c.open + " Down Enter \"Leggings\" Enter S Esc").status, 0);

    Executables after(game, 0);
    int64_t ufo_end_after = 0, tac_end_after = 0;
    std::vector<std::string> ufo_names = Executables::Names(after.ufo, after.ufo_names, &ufo_end_after);
    std::vector<std::string> tac_names = Executables::Names(after.tac, after.tac_names, &tac_end_after);
    EXPECT_EQ(ufo_names[1], "Leggings");
    EXPECT_EQ(ufo_names, tac_names);
    EXPECT_EQ(ufo_end_after, ufo_end);
    EXPECT_EQ(tac_end_after, tac_end);
    EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{before.ufo_names, ufo_end - before.ufo_names}}));
    EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{before.tac_names, tac_end - before.tac_names}}));
  }
}

TEST(AgentEquipment, TheBattlescapeShowsThirteenItemFields) {
  DemoFolder game;
  ScreenText battle = FinalScreen(game.Keys(OpenFromBattlescape(0) + " Right End"));
  EXPECT_EQ(Cells(battle, 14, 38, 13), "Unused 13 (?)");
  EXPECT_EQ(Cells(battle, 15, 38, 61), std::string(61, ' '));
  ScreenText city = FinalScreen(game.Keys(OpenFromCityscape(0) + " Right End"));
  EXPECT_EQ(Cells(city, 15, 38, 14), "Alien Artifact");
  EXPECT_TRUE(ScreenHas(city, "Alien artifacts do not appear in the buy/sell list"));
}

// The Item Effect names the record of the class table the Item Type selects, and Enter picks it
// from that table.
TEST(AgentEquipment, TheItemEffectIsShownAndPickedFromItsClassTable) {
  DemoFolder game;
  const std::string to_effect = " Right Down Down";
  ScreenText armour = FinalScreen(game.Keys(OpenFromBattlescape(0) + " Down" + to_effect));
  EXPECT_EQ(Cells(armour, 4, 38, 13), "└→Item Effect");
  EXPECT_EQ(Cells(armour, 4, 77, 22), "Megapol Body Armor (0)");
  EXPECT_EQ(Cells(armour, 3, 89, 10), "Protection");
  ScreenText clip = FinalScreen(game.Keys(OpenFromBattlescape(0) + Repeat("Down", 52) + to_effect));
  EXPECT_TRUE(ScreenHas(clip, "Marsec M4000 Gun Clip (2)│"));

  // On a weapon the picker lists the weapons; choosing 8 makes it the Auto Cannon.
  RunResult picked =
      game.Keys(OpenFromBattlescape(0) + Repeat("Down", 20) + to_effect + " Enter dump \"8\" Enter");
  ScreenText picker = Screens(picked.out).front();
  EXPECT_EQ(Cells(picker, 1, 1, 21), "Editing └→Item Effect");
  EXPECT_TRUE(ScreenHas(picker, " 35. Popper's Bomb (1)"));
  EXPECT_FALSE(ScreenHas(picker, "Megapol Leg Armor (0)"));
  EXPECT_TRUE(ScreenHas(FinalScreen(picked), "Megapol Auto Cannon (1)│"));
}

// Agent Equipment 2: the field list follows the record's class, and weapons stand out in dark grey.
TEST(AgentEquipment, ClassRecordsShowTheFieldsOfTheirClass) {
  DemoFolder game;
  RunResult run = game.Keys(OpenFromBattlescape(1) + Repeat("Down", 14) + " dump Down dump colors");
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 8, 38, 12), "Unused 7 (?)");
  EXPECT_EQ(Cells(screens[0], 9, 38, 61), std::string(61, ' ')) << "seven armour fields";
  EXPECT_EQ(Cells(screens[1], 15, 38, 14), "Grenade effect");
  EXPECT_EQ(Cells(screens[1], 16, 38, 61), std::string(61, ' ')) << "fourteen weapon fields";
  EXPECT_TRUE(ScreenHas(screens[1], "Megapol AP Grenade│")) << "the grenade's effect, from the effect list";
  // The colours screen: two hexadecimal digits per cell; record 16, a weapon, in 8 on 0.
  const std::string& weapon_row = screens[2][17];
  EXPECT_EQ(weapon_row.substr(2 * 2, 2), "80");
  const std::string& armour_row = screens[2][2];
  EXPECT_EQ(armour_row.substr(2 * 2, 2), "70");
}

// Agent Equipment 3 from the battlescape names damage types and sounds from the city executable.
TEST(AgentEquipment, EffectsNameDamageTypesAndSoundsOfTheCityExecutable) {
  DemoFolder game;
  ScreenText screen = FinalScreen(game.Keys(OpenFromBattlescape(2) + " Right"));
  EXPECT_EQ(Cells(screen, 2, 3, 18), "Megapol AP Grenade");
  EXPECT_EQ(Cells(screen, 18, 38, 11), "Damage Type");
  EXPECT_TRUE(ScreenHas(screen, "Explosive│"));
  EXPECT_TRUE(ScreenHas(screen, "Megapol AP Grenade Fire│"));
  EXPECT_TRUE(ScreenHas(screen, "Megapol AP Grenade Impact│"));
}

}  // namespace
}  // namespace quord::testing
