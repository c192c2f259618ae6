// The agent equipment tables of the demo game: the same bytes in both executables of every edition,
// and values that the sections' lists name and that refer to each other as the game's do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "demo/demo_parts.h"
#include "sections/rules/agent_equipment.h"

namespace quord::demo {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so offsets into the string equal offsets into
// the file. A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number: the bytes 34 12 (hex) with width 2 give 0x1234, or 4660. The cast
// to uint8_t stops sign extension, so FF FF gives 65535 and not -1. The range isn't checked;
// offset + width must stay within the file.
int64_t Value(const std::string& file, int64_t offset, int width) {
  int64_t value = 0;
  for (int i = 0; i < width; ++i)
    value |= static_cast<int64_t>(static_cast<uint8_t>(file[static_cast<size_t>(offset + i)])) << (8 * i);
  return value;
}

// Builds a demo game in a temporary folder and keeps both executables in memory, so the folder can
// go before the first check. The constructor can't use ASSERT_EQ to stop a test, so each test
// checks error before it reads ufo or tac.
struct DemoExecutables {
  explicit DemoExecutables(int edition) : edition(edition) {
    fs::path folder =
        fs::temp_directory_path() / ("quord_demo_agent_" + std::to_string(std::random_device{}()));
    error = MakeDemoGame(folder, edition);
    ufo = ReadFile(folder / "UFOEXE" / "UFO2P.EXE");
    tac = ReadFile(folder / "TACEXE" / "TACP.EXE");
    fs::remove_all(folder);
  }
  // Field f of record i of a layout's run, as UFO2P.EXE holds it.
  int64_t Field(const SectionLayout& layout, size_t run, int i, int f) const {
    const RecordRun& r = layout.runs[run];
    const FieldDef& field = layout.types[static_cast<size_t>(r.record_type)].fields[static_cast<size_t>(f)];
    // A field with a table of its own is stepped by its own stride; the others lie inside the
    // record and are stepped by record_size. With a record_size of 10 and an offset of 4, record 2
    // is read 24 bytes after the run's start.
    if (field.table.ufo_index >= 0) {
      return Value(ufo, UfoOffset(edition, field.table.ufo_index) + int64_t{i} * field.stride + field.offset,
                   field.width);
    }
    return Value(ufo, UfoOffset(edition, r.start.ufo_index) + int64_t{i} * r.record_size + field.offset,
                 field.width);
  }

  int edition;
  std::string error, ufo, tac;
};

class DemoAgentEquipment : public ::testing::TestWithParam<int> {};

TEST_P(DemoAgentEquipment, BothExecutablesHoldTheSameTables) {
  DemoExecutables demo(GetParam());
  ASSERT_EQ(demo.error, "");
  for (const SectionLayout* layout :
       {&kAgentEquipment1Layout, &kAgentEquipment2Layout, &kAgentEquipment3Layout}) {
    // Compares the raw bytes of whole runs, so a difference shows even where no field is defined.
    for (const RecordRun& run : layout->runs) {
      const size_t size = static_cast<size_t>(run.count) * static_cast<size_t>(run.record_size);
      const std::string city =
          demo.ufo.substr(static_cast<size_t>(UfoOffset(GetParam(), run.start.ufo_index)), size);
      const std::string battle =
          demo.tac.substr(static_cast<size_t>(TacOffset(GetParam(), run.start.tac_index)), size);
      EXPECT_EQ(city, battle) << layout->name << " at UfoOffsets[" << run.start.ufo_index << "]";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoAgentEquipment, ::testing::Values(0, 1, 2, 3, 4));

// The two markers for "nothing here": 255 in the effect slots, 65535 in the grenade, ammo type and
// trigger fields. Both lie outside 0..43, so IsEffect rejects them.
constexpr int kNoEffect = 255;
constexpr int64_t kNone = 65535;

// The tests only read the game, so one copy of edition 0 is built for the whole suite and released
// after its last test.
class DemoAgentEquipmentValues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { demo_ = std::make_unique<DemoExecutables>(0); }
  static void TearDownTestSuite() { demo_.reset(); }
  static int64_t Item(int r, int f) { return demo_->Field(kAgentEquipment1Layout, 0, r, f); }
  static int64_t Armour(int i, int f) { return demo_->Field(kAgentEquipment2Layout, 0, i, f); }
  static int64_t Weapon(int i, int f) { return demo_->Field(kAgentEquipment2Layout, 1, i, f); }
  static int64_t Other(int i, int f) { return demo_->Field(kAgentEquipment2Layout, 2, i, f); }
  static int64_t Effect(int i, int f) { return demo_->Field(kAgentEquipment3Layout, 0, i, f); }
  static bool IsEffect(int64_t v) { return v >= 0 && v < 44; }

  static inline std::unique_ptr<DemoExecutables> demo_;
};

TEST_F(DemoAgentEquipmentValues, ItemsPointIntoTheTablesOfTheirClass) {
  ASSERT_EQ(demo_->error, "");
  const int64_t records[] = {kArmourRecords, kWeaponRecords, kOtherItemRecords};
  for (int r = 0; r < 87; ++r) {
    SCOPED_TRACE(r);
    const int64_t type = Item(r, 1);
    // Must stop the test on failure, because type is the index into records on the next line.
    ASSERT_LE(type, 2);
    EXPECT_LT(Item(r, 2), records[type]);
    EXPECT_LT(Item(r, 7), 28) << "an organisation";
    EXPECT_LE(Item(r, 13), 1) << "alien artifact";
    EXPECT_EQ(Item(r, 13), IsAlienItem(r) ? 1 : 0);
    if (type == 0) {
      EXPECT_EQ(Item(r, 9), Armour(static_cast<int>(Item(r, 2)), 3)) << "both armor ratings";
    }
  }
}

TEST_F(DemoAgentEquipmentValues, WeaponsAndClipsShareEffectsAmmoTypesAndRounds) {
  ASSERT_EQ(demo_->error, "");
  std::set<int64_t> used_effects;
  for (int w = 0; w < kWeaponRecords; ++w) {
    SCOPED_TRACE("weapon " + std::to_string(w));
    for (int slot = 0; slot < 3; ++slot) {
      const int64_t effect = Weapon(w, slot);
      EXPECT_TRUE(IsEffect(effect) || effect == kNoEffect) << effect;
      used_effects.insert(effect);
    }
    const int64_t grenade = Weapon(w, 13);
    EXPECT_TRUE(IsEffect(grenade) || grenade == kNone) << grenade;
    used_effects.insert(grenade);
    // Exactly one of the two must hold: first slot 255 with grenade effect 7 passes, while both
    // set or both empty fails.
    EXPECT_NE(IsEffect(Weapon(w, 0)), IsEffect(grenade)) << "fired or thrown";
  }
  // The set also holds the markers 255 and 65535, which this loop never asks for.
  for (int e = 0; e < 44; ++e) EXPECT_EQ(used_effects.count(e), 1u) << "effect " << e << " has a weapon";

  for (int i = 0; i < kOtherItemRecords; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const int64_t effect = Other(i, 0);
    const int64_t ammo_type = Other(i, 7);
    EXPECT_LT(Other(i, 8), 13) << "an item type";
    EXPECT_EQ(Other(i, 6), ammo_type);
    if (effect == kNoEffect) {
      EXPECT_EQ(ammo_type, kNone);
      // Without this, an item holding 255 would match every empty weapon slot in the search below.
      continue;
    }
    // The weapon that loads the clip: its ammo type and the rounds of the clip's effect.
    int loaded_by = 0;
    for (int w = 0; w < kWeaponRecords; ++w) {
      for (int slot = 0; slot < 3; ++slot) {
        if (Weapon(w, slot) != effect) continue;
        ++loaded_by;
        EXPECT_EQ(Weapon(w, 12), ammo_type);
        // Fields 3 to 5 hold the rounds for slots 0 to 2, so an effect found in slot 1 is checked
        // against field 4.
        EXPECT_EQ(Weapon(w, 3 + slot), Other(i, 1));
      }
    }
    // Counts over all weapons and slots, so a clip that no weapon loads fails just as one loaded
    // twice does.
    EXPECT_EQ(loaded_by, 1);
  }
}

TEST_F(DemoAgentEquipmentValues, EffectsNameDamageTypesSoundsAndTriggers) {
  ASSERT_EQ(demo_->error, "");
  for (int e = 0; e < 44; ++e) {
    SCOPED_TRACE(e);
    EXPECT_LE(Effect(e, 2), 200) << "power";
    EXPECT_LE(Effect(e, 6), 1) << "guided";
    EXPECT_LT(Effect(e, 14), 215) << "firing sound";
    EXPECT_LT(Effect(e, 15), 215) << "impact sound";
    EXPECT_LT(Effect(e, 16), 19) << "damage type";
    const int64_t trigger = Effect(e, 17);
    EXPECT_TRUE(trigger == 1 || trigger == 2 || trigger == kNone) << trigger;
    // Checked one way only: an effect with 0 in field 12 may hold anything in field 18.
    if (Effect(e, 12) > 0) {
      EXPECT_GT(Effect(e, 18), 0) << "an explosive spreads";
    }
  }
}

}  // namespace
}  // namespace quord::demo
