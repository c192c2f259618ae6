// The market, the facilities and the buildings of a city saved game through the real program:
// each opened from the part menu of the demo's first slot, a value typed and saved into the saved
// game's bytes while UFO2P.EXE stays as it was, the names those of UFO2P.EXE and renamed there, the
// buildings kept in place by a swap and drawn on the plan.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int64_t kMarket = 430536;
constexpr int64_t kMarketAgentEquipment = 433345;
constexpr int64_t kBuildings = 97870;
constexpr int kBuildingSize = 226;
constexpr int64_t kFacilities = 133962;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}
// Entry n of the city part menu of the first slot.
std::string CitySection(int entry) {
  return "Down Down Enter Enter" + Repeat("Down", entry) + " Enter";
}

std::filesystem::path SaveOf(const DemoFolder& game) {
  return game / "SAVEGAME" / "SAVEGAME.00";
}

// `count` zero-terminated strings of UFO2P.EXE at an offset-table entry, without blanks around them.
std::vector<std::string> CityNames(const DemoFolder& game, int index, int count) {
  const std::string exe = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  std::vector<std::string> names;
  size_t at = static_cast<size_t>(kUfoOffsetTables[0][index] - 1);
  for (int i = 0; i < count; ++i) {
    const size_t end = exe.find('\0', at);
    std::string name = exe.substr(at, end - at);
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
    names.push_back(name);
    at = end + 1;
  }
  return names;
}

struct Files {
  std::string save, exe;
  explicit Files(const DemoFolder& game)
      : save(ReadFileBytes(SaveOf(game))), exe(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE")) {}
};

// Record 98, the first agent equipment, lies at the second run's offset; record 83 directly after
// record 82.
TEST(SavedMarket, PricesOfBothRunsAreSavedAtTheSavedGamesOffsets) {
  DemoFolder game;
  const Files before(game);
  const std::string kit = CityNames(game, 3, 1)[0];
  const std::string keys = CitySection(1) + Repeat("Down", 83) +
                           " Right Home Down Enter \"222222\" Enter Left" + Repeat("Down", 15) +
                           " Right Home Down Enter \"333333\" Enter dump S Esc";
  const RunResult run = game.Keys(keys);
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2 + 98 % 33, 3, static_cast<int>(kit.size())), kit);
  EXPECT_EQ(Cells(edited, 3, 38, 10), "Base Price");
  EXPECT_EQ(Cells(edited, 3, 93, 6), "333333");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Savedgame (SAVEGAME.00) "));

  const Files after(game);
  const int64_t record_83 = kMarket + 83 * 22 + 2, record_98 = kMarketAgentEquipment + 2;
  EXPECT_EQ(ReadLittleEndian(after.save, record_83, 4), 222222u);
  EXPECT_EQ(ReadLittleEndian(after.save, record_98, 4), 333333u);
  EXPECT_TRUE(ChangedOnlyWithin(before.save, after.save, {{record_83, 4}, {record_98, 4}}));
  EXPECT_EQ(after.exe, before.exe);
}

TEST(SavedFacilities, TheCorridorShapesShowRecord1sNameAndAPriceIsSavedIntoTheSavedGame) {
  DemoFolder game;
  const Files before(game);
  const std::string corridor = CityNames(game, 8, 2)[1];
  const RunResult run = game.Keys(CitySection(3) + " Down Down Right Enter \"5000\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText edited = Screens(run.out).front();
  for (int r = 1; r <= 15; ++r)
    EXPECT_EQ(Cells(edited, 2 + r, 3, static_cast<int>(corridor.size())), corridor);
  EXPECT_EQ(Cells(edited, 2, 38, 5), "Price");
  EXPECT_EQ(Cells(edited, 2, 95, 4), "5000");

  const Files after(game);
  const int64_t price = kFacilities + 2 * 16;
  EXPECT_EQ(ReadLittleEndian(after.save, price, 4), 5000u);
  EXPECT_TRUE(ChangedOnlyWithin(before.save, after.save, {{price, 4}}));
  EXPECT_EQ(after.exe, before.exe);
}

// A facility renamed in the saved game's list is saved into UFO2P.EXE, within its name block, and
// the saved game keeps every byte.
TEST(SavedFacilities, ARenameIsSavedIntoUfo2pExeNotIntoTheSavedGame) {
  DemoFolder game;
  const Files before(game);
  const int64_t block = kUfoOffsetTables[0][8] - 1;
  int64_t block_end = block;
  for (int i = 0; i < 20; ++i) block_end = static_cast<int64_t>(before.exe.find('\0', block_end)) + 1;
  const RunResult run = game.Keys(CitySection(3) + " Down Enter \"Hall\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;

  const Files after(game);
  EXPECT_EQ(after.save, before.save);
  EXPECT_EQ(CityNames(game, 8, 2)[1], "Hall");
  EXPECT_TRUE(ChangedOnlyWithin(before.exe, after.exe, {{block, block_end - block}}));
  EXPECT_EQ(Cells(FinalScreen(game.Keys(CitySection(3))), 2 + 15, 3, 5), "Hall ")
      << "the shapes take the new name";
}

// The owner picked and saved; a swap of the first two buildings is refused, since vehicles,
// agents and crime actions name them by number; V draws the plan.
TEST(SavedBuildings, AnOwnerIsSavedTheBuildingsStayInPlaceAndVShowsThePlan) {
  DemoFolder game;
  const Files before(game);
  const std::vector<std::string> types = CityNames(game, 47, 136);
  const std::vector<std::string> owners = CityNames(game, 9, 28);
  const uint64_t type = ReadLittleEndian(before.save, kBuildings, 2);
  ASSERT_LT(type, types.size());
  ASSERT_NE(before.save.substr(kBuildings, kBuildingSize),
            before.save.substr(kBuildings + kBuildingSize, kBuildingSize));
  const RunResult run = game.Keys(CitySection(2) + " Right" + Repeat("PgDn", 4) +
                                  " Enter \"3\" Enter dump Left c Down s V dump Esc S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_EQ(Cells(screens[0], 2, 3, static_cast<int>(types[type].size())), types[type]);
  EXPECT_EQ(Cells(screens[0], 2, 38, 5), "Owner");
  EXPECT_EQ(Cells(screens[0], 2, 99 - static_cast<int>(owners[3].size()), static_cast<int>(owners[3].size())),
            owners[3]);
  EXPECT_EQ(Cells(screens[1], 31, 70, 16), " K: Kill Aliens ");

  const Files after(game);
  const int64_t owner = kBuildings + 200;
  EXPECT_EQ(ReadLittleEndian(after.save, owner, 2), 3u);
  EXPECT_TRUE(ChangedOnlyWithin(before.save, after.save, {{owner, 2}})) << "the swap moved nothing";
  EXPECT_EQ(after.exe, before.exe) << "the type names are written back as they were";
}

// The type names are UFO2P.EXE's: a rename is saved into its name list, at the list's length, and
// the saved game keeps every byte.
TEST(SavedBuildings, ARenamedTypeIsSavedIntoUfo2pExesNameList) {
  DemoFolder game;
  const Files before(game);
  const uint64_t type = ReadLittleEndian(before.save, kBuildings, 2);
  const int64_t list = kUfoOffsetTables[0][47] - 1;
  int64_t list_end = list;
  for (int i = 0; i < 136; ++i) list_end = static_cast<int64_t>(before.exe.find('\0', list_end)) + 1;
  const RunResult run = game.Keys(CitySection(2) + " Enter \"Hall\" Enter S Esc");
  ASSERT_EQ(run.status, 0) << run.err;

  const Files after(game);
  EXPECT_EQ(after.save, before.save);
  EXPECT_EQ(CityNames(game, 47, 136)[type], "Hall");
  EXPECT_EQ(after.exe.size(), before.exe.size());
  EXPECT_TRUE(ChangedOnlyWithin(before.exe, after.exe, {{list, list_end - list}}));
  int64_t saved_end = list;
  for (int i = 0; i < 136; ++i) saved_end = static_cast<int64_t>(after.exe.find('\0', saved_end)) + 1;
  EXPECT_EQ(saved_end, list_end) << "the list keeps its length";
}

}  // namespace
}  // namespace quord::testing
