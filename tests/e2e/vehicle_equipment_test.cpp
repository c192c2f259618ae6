// The vehicle equipment sections through the real program: the Equipment Effect picked from the
// Vehicle Equipment 3 records its Equipment Type selects, the three record layouts of Vehicle
// Equipment 3 with the weapons in dark grey, and the exact bytes each section saves.
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kEdition = 0;
constexpr int kEquipmentSize = 24;
constexpr int kFirstWeapon = 11;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// From the start of the program into Vehicle Equipment 1, 2 or 3 of the cityscape rules menu.
std::string OpenVehicleEquipment(int number) {
  return "Enter" + Repeat("Down", 15 + number) + " Enter";
}

int64_t UfoAt(int index) {
  return kUfoOffsetTables[kEdition][index] - 1;
}

std::string CityExecutable(const DemoFolder& game) {
  return ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
}

// On a weapon the picker offers only the weapon records and stores the position among them.
TEST(VehicleEquipment, TheEquipmentEffectIsPickedAmongTheRecordsOfItsType) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t effect = UfoAt(36) + kFirstWeapon * kEquipmentSize + 1;
  ASSERT_EQ(ReadLittleEndian(before, effect, 1), 0u) << "the demo's first weapon has the first weapon effect";
  RunResult run = game.Keys(OpenVehicleEquipment(1) + Repeat("Down", kFirstWeapon) +
                            " Right Down dump Enter dump \"3\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  EXPECT_EQ(Cells(screens[0], 3, 38, 18), "└→Equipment Effect");
  EXPECT_TRUE(ScreenHas(screens[0], "Bolter 4000 Laser Gun (1)│"));
  EXPECT_EQ(Cells(screens[1], 1, 1, 26), "Editing └→Equipment Effect");
  EXPECT_TRUE(ScreenHas(screens[1], " 24. Disruptor Multi-Bomb Fragment(1)"));
  EXPECT_FALSE(ScreenHas(screens[1], "SD Standard (0)"));
  EXPECT_TRUE(ScreenHas(screens[2], "Janitor Missile Launcher (1)│"));

  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, effect, 1), 3u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{effect, 1}}));
}

// "+" steps the Equipment Type through its named entries; on "None" the effect reads "N/A".
TEST(VehicleEquipment, EquipmentOfNoTypeHasNoEffect) {
  DemoFolder game;
  RunResult run = game.Keys(OpenVehicleEquipment(1) + " Right + dump + dump + dump");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 3u);
  // Record 0 holds effect 0: the first weapon, then the first module, then nothing.
  EXPECT_TRUE(ScreenHas(screens[0], "Weapon│"));
  EXPECT_TRUE(ScreenHas(screens[0], "Bolter 4000 Laser Gun (1)│"));
  EXPECT_TRUE(ScreenHas(screens[1], "Cargo│"));
  EXPECT_TRUE(ScreenHas(screens[1], "Light Weapons Control (2)│"));
  EXPECT_TRUE(ScreenHas(screens[2], "None│"));
  EXPECT_EQ(Cells(screens[2], 3, 96, 3), "N/A");
}

TEST(VehicleEquipment, AnAmmunitionManufacturerIsSavedInItsTwoBytes) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t maker = UfoAt(37) + 2 * 2;
  RunResult run = game.Keys(OpenVehicleEquipment(2) + " Down Down Right Enter \"27\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2, 38, 12), "Manufacturer");
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, maker, 2), 27u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{maker, 2}}));
}

// Vehicle Equipment 3: engines, weapons and modules each show their own fields; the weapons are
// drawn in 8 on 0, the others in 7.
TEST(VehicleEquipment, EffectRecordsShowTheFieldsOfTheirClass) {
  DemoFolder game;
  RunResult run = game.Keys(OpenVehicleEquipment(3) + " dump" + Repeat("Down", kFirstWeapon) + " dump" +
                            Repeat("Down", 25) + " dump colors");
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 4u);
  EXPECT_EQ(Cells(screens[0], 2, 3, 15), "SD Standard (0)");
  EXPECT_EQ(Cells(screens[0], 3, 38, 9), "Top Speed");
  EXPECT_EQ(Cells(screens[0], 4, 38, 61), std::string(61, ' ')) << "two engine fields";
  EXPECT_EQ(Cells(screens[1], 18, 38, 17), "Explosion graphic");
  EXPECT_EQ(Cells(screens[1], 19, 38, 61), std::string(61, ' ')) << "seventeen weapon fields";
  EXPECT_EQ(Cells(screens[2], 10, 38, 18), "Dimension Shifting");
  EXPECT_EQ(Cells(screens[2], 11, 38, 61), std::string(61, ' ')) << "nine module fields";
  // The colours screen, scrolled to the last records: two hexadecimal digits per cell. The current
  // record, the first module, is drawn highlighted.
  const ScreenText& colours = screens[3];
  const ScreenText& names = screens[2];
  int weapons = 0;
  for (int row = 1; row <= 34; ++row) {
    const std::string name = Cells(names, row + 1, 3, 31);
    if (name.starts_with("Light Weapons Control (2)")) continue;
    if (name.find("(1)") != std::string::npos) {
      ++weapons;
      EXPECT_EQ(colours[static_cast<size_t>(row)].substr(2 * 2, 2), "80") << name;
    } else if (name.find("(2)") != std::string::npos) {
      EXPECT_EQ(colours[static_cast<size_t>(row)].substr(2 * 2, 2), "70") << name;
    }
  }
  EXPECT_GT(weapons, 0);
}

// "Splits In Projectile" names a weapon by its position among the weapons: 0 is record 11.
TEST(VehicleEquipment, SplitsInProjectileNamesAWeaponByItsPositionAmongTheWeapons) {
  DemoFolder game;
  const std::string before = CityExecutable(game);
  const int64_t splits = UfoAt(39) + 26;
  RunResult run = game.Keys(OpenVehicleEquipment(3) + Repeat("Down", kFirstWeapon) + " Right" +
                            Repeat("Down", 13) + " Enter \"0\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 15, 38, 20), "Splits In Projectile");
  EXPECT_TRUE(ScreenHas(edited, "Bolter 4000 Laser Gun (1)│"));
  EXPECT_TRUE(ScreenHas(edited, "Creates 4 projectiles of selected type"));
  const std::string after = CityExecutable(game);
  EXPECT_EQ(ReadLittleEndian(after, splits, 2), 0u);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{splits, 2}}));
}

}  // namespace
}  // namespace quord::testing
