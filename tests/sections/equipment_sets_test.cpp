// The two equipment set sections on small synthetic executables of the English pentium edition:
// where each value of the scattered Equipment Sets (Score) table is read from, the names its
// fields take from their group, and how Equipment Sets (Builtin) decodes its signed values through
// the item names of the part's own executable.
#include "sections/rules/equipment_sets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kItems = 87;
constexpr int kScoreTableBytes = 2800;
constexpr int kBuiltinSetSize = 92;
// Two-byte values of the score table in TACP.EXE count on from here, so a value tells the
// executable it was read from as well as its place.
constexpr int kTacticalValues = 10000;

const std::string kMark = "\xC0\x1A";  // before the name of a field that depends on the one above

struct BuiltinValue {
  int record;
  int field;
  int64_t stored;
  const char* shown_city;
  const char* shown_battle;
};

// clang-format off
constexpr BuiltinValue kBuiltinValues[] = {
    // record field stored  city        battlescape
    {0,      0,    71,      "Item 71",  "Tac item 71"},  // a weapon type names an agent item
    {3,      1,    -5,      "-5",       "-5"},           // a negative appearance chance keeps its sign
    {4,      2,    -1,      "-1",       "-1"},           // an item number below the list
    {12,     8,    kItems,  "87",       "87"},           // and one past it
    {19,     20,   86,      "Item 86",  "Tac item 86"},
};
// clang-format on

void WriteExecutable(const fs::path& path, bool tactical) {
  const Edition& edition = kEditions[kEdition];
  ImageWriter image(path, tactical ? edition.tac_size : edition.ufo_size);
  image.Strings(tactical ? TacAt(1) : UfoAt(3), Numbered(tactical ? "Tac item" : "Item", kItems));
  // Every two-byte slot of the score table holds its number (plus an offset in TACP.EXE).
  const int64_t score_table = tactical ? TacAt(9) : UfoAt(32);
  for (int slot = 0; slot < kScoreTableBytes / 2; ++slot) {
    image.Value(score_table + 2 * slot, slot + (tactical ? kTacticalValues : 0), 2);
  }
  const int64_t builtin_table = tactical ? TacAt(15) : UfoAt(51);
  for (const BuiltinValue& v : kBuiltinValues) {
    image.Value(builtin_table + v.record * kBuiltinSetSize + 4 * v.field, v.stored, 4);
  }
}

class EquipmentSetsTest : public SectionFixture {
 protected:
  EquipmentSetsTest() : SectionFixture("equipment-sets") {
    WriteExecutable(ufo(), false);
    WriteExecutable(tac(), true);
    fs::copy_file(ufo(), dir_ / "UFO2P.BAK");
    fs::copy_file(tac(), dir_ / "TACP.BAK");
  }
};

// ---- Equipment Sets (Score) ---------------------------------------------------------------------

// The six parts of the table take all of its 1400 values, each exactly once, and a field's value
// is the one at its recorded place, in either part.
TEST_F(EquipmentSetsTest, ScoreSetsReadEveryValueOfTheTableOnceFromItsPlace) {
  for (int part : {kCity, kBattle}) {
    Load(part, kEquipmentSetsScoreLayout);
    const SectionState& s = state();
    const int64_t table = part == kCity ? UfoAt(32) : TacAt(9);
    const int64_t first_value = part == kCity ? 0 : kTacticalValues;
    ASSERT_EQ(s.LastRecord, 19);
    std::set<int64_t> places;
    for (int r = 0; r <= s.LastRecord; ++r) {
      ASSERT_EQ(s.LastFieldOf(r), 69);
      for (int f = 0; f <= 69; ++f) {
        const int64_t at = static_cast<int64_t>(s.FieldPositions(r, f)) - table;
        ASSERT_TRUE(at >= 0 && at < kScoreTableBytes && at % 2 == 0) << r << "/" << f << " at " << at;
        EXPECT_EQ(s.FieldValues(r, f), first_value + at / 2) << r << "/" << f;
        places.insert(at);
      }
    }
    EXPECT_EQ(places.size(), static_cast<size_t>(kScoreTableBytes / 2)) << "part " << part;
  }
}

// Where single fields lie (offsets into the table), how they are named after their group and
// what they decode through.
TEST_F(EquipmentSetsTest, ScoreSetFieldsLieWhereTheirBlockAndGroupPutThem) {
  Load(kCity, kEquipmentSetsScoreLayout);
  struct Case {
    int record;
    int field;
    int64_t at;
    std::string name;
    bool item;  // decoded through the agent item names
  };
  const Case cases[] = {
      {0, 0, 0, "Weapon Type 1", true},
      {7, 2, 46, " " + kMark + "Clip Amount 1", false},  // the last alien level's first triple
      {0, 27, 432, "Weapon Type 10", true},              // group 9 of the alien block
      {0, 28, 434, kMark + "Clip Type 10", true},
      {0, 30, 480, "Grenade Type 1", true},  // the alien grenades follow the alien weapons
      {1, 31, 486, kMark + "Grenade Amount 1", false},
      {2, 54, 872, "Other Equipment 3A", true},
      {8, 0, 1120, "Weapon Type 1", true},                 // the human block follows the alien one
      {9, 5, 1202, " " + kMark + "Clip Amount 2", false},  // group 1 of the human block
      {8, 30, 1840, "Grenade Type 1", true},
      {19, 69, 2798, "Other Equipment 10B", true},  // the last value of the table
  };
  const SectionState& s = state();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + "/" + std::to_string(c.field));
    EXPECT_EQ(s.FieldPositions(c.record, c.field), UfoAt(32) + c.at);
    const CatalogueEntry& entry = s.FieldCatalogue[static_cast<size_t>(s.TypeOf(c.record))][c.field];
    EXPECT_EQ(entry.name, c.name);
    state().FieldValues(c.record, c.field) = 40;
    EXPECT_EQ(ValueText(c.record, c.field), c.item ? "Item 40" : "40");
  }
  EXPECT_EQ(s.FieldCatalogue[0][27].comment,
            "The Forceweb doesn't spawn for some reason. AI is unable to use power swords.");
  EXPECT_EQ(s.FieldCatalogue[1][29].comment,
            "Weapons start unloaded by default, so always include one if the weapon needs clips.");
  EXPECT_EQ(s.TextGrid[0][0], "Level 1 (Alien)");
  EXPECT_EQ(s.TextGrid[19][0], "Level 12 (Human)");
  EXPECT_EQ(s.MirrorPass, 1);
  EXPECT_EQ(s.MirrorSkipFields, 0);
  EXPECT_EQ(s.MirrorDelta, TacAt(9) - UfoAt(32));
}

// ---- Equipment Sets (Builtin) -------------------------------------------------------------------

// Four-byte signed values, items named by the part's own executable; nothing is mirrored.
TEST_F(EquipmentSetsTest, BuiltinSetsShowSignedValuesAndThePartsItemNames) {
  for (int part : {kCity, kBattle}) {
    Load(part, kEquipmentSetsBuiltinLayout);
    const SectionState& s = state();
    const int64_t table = part == kCity ? UfoAt(51) : TacAt(15);
    EXPECT_EQ(s.MirrorPass, 0);
    EXPECT_EQ(s.LastRecord, 19);
    EXPECT_EQ(s.LastFieldOf(0), 22);
    EXPECT_EQ(s.TextGrid[4][0], "Set 5 (Multiworm Egg)");
    EXPECT_EQ(s.FieldCatalogue[0][20].name, "Equipment Type 5");
    EXPECT_EQ(s.FieldCatalogue[0][21].name, kMark + "Appearance Chance");
    for (const BuiltinValue& v : kBuiltinValues) {
      SCOPED_TRACE(std::to_string(part) + ": " + std::to_string(v.record) + "/" + std::to_string(v.field));
      EXPECT_EQ(s.FieldPositions(v.record, v.field), table + v.record * kBuiltinSetSize + 4 * v.field);
      EXPECT_EQ(s.FieldValues(v.record, v.field), v.stored);
      EXPECT_EQ(ValueText(v.record, v.field), part == kCity ? v.shown_city : v.shown_battle);
    }
  }
}

}  // namespace
}  // namespace quord
