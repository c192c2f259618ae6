// Damage Modifiers, Damage Types and Unit Stats on small synthetic executables of the English
// pentium edition: what each part reads and from which executable, the names that only the city
// executable holds, the value lists and decodings, and the bytes a save writes into each file.
#include "sections/rules/damage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/save.h"
#include "sections/rules/section_table.h"
#include "sections/rules/unit_stats.h"
#include "sections/section_fixture.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using namespace testing;

// Records run from 0 to 46, so the tests below expect LastRecord 46 and take "Unit 46" as the last
// name.
constexpr int kUnitTypes = 47;
constexpr int kUnitSize = 106;
constexpr int kUnitSpare = 4;    // trailing blanks of the last unit name
constexpr int kDamageSpare = 3;  // trailing blanks of the 17th damage type name in TACP.EXE

// The 17 damage types both executables name alike, then two only the city executable names; the
// last of the 17 ends with the block's spare room.
std::vector<std::string> DamageNames(bool tactical, bool backup) {
  // The spare blanks go on "Type 16" before the two extras are appended, so in the city list they
  // sit in the middle, at index 16. "Extra 17" and "Extra 18" then have numbers equal to their own
  // indexes.
  std::vector<std::string> names = Numbered(backup ? "Old" : "Type", 17, kDamageSpare);
  if (!tactical) names.insert(names.end(), {"Extra 17", "Extra 18"});
  return names;
}

// The city executable: 19 damage type names, 47 unit names, the modifiers and unit stats. The
// battlescape one: the modifiers, the unit stats, the flags and the 17 damage type names.
void WriteExecutable(const fs::path& path, bool tactical, bool backup) {
  const Edition& edition = kEditions[kEdition];
  ImageWriter image(path, tactical ? edition.tac_size : edition.ufo_size);
  const Executable executable = tactical ? Executable::Battlescape : Executable::City;
  WriteSynthetic(image, kDamageModifiersLayout, executable, backup);
  WriteSynthetic(image, kUnitStatsLayout, executable, backup);
  // The same damage type names sit in a different block of each executable: table 17 in TACP.EXE,
  // table 28 in UFO2P.EXE.
  image.Strings(tactical ? TacAt(17) : UfoAt(28), DamageNames(tactical, backup));
  if (tactical) {
    WriteSynthetic(image, kDamageTypesLayout, executable, backup);
    // The battlescape executable gets no unit names, so a unit name shown in that part can only
    // have come from UFO2P.EXE.
    return;
  }
  image.Strings(UfoAt(31), Numbered(backup ? "Old unit" : "Unit", kUnitTypes, kUnitSpare));
}

// GoogleTest builds a new fixture for each test, so all four files are written afresh and one
// test's saves do not reach the next. The backups use "Old" names and the backup variant of the
// synthetic values, which lets a check tell which file was read.
class DamageTest : public SectionFixture {
 protected:
  DamageTest() : SectionFixture("damage") {
    WriteExecutable(ufo(), false, false);
    WriteExecutable(tac(), true, false);
    WriteExecutable(dir_ / "UFO2P.BAK", false, true);
    WriteExecutable(dir_ / "TACP.BAK", true, true);
  }
};

// ---- The tables ----------------------------------------------------------------------------------

// ---- Damage Modifiers ------------------------------------------------------------------------------

TEST_F(DamageTest, ModifiersAreNamedByTheCityExecutablesDamageTypesInBothParts) {
  struct Case {
    int part_code;
    bool tactical;
    // The distance from the part's own table to the same table in the other executable. The two
    // cases are therefore each other's negative.
    int64_t mirror_delta;
  } cases[] = {{kCity, false, TacAt(7) - UfoAt(29)}, {kBattle, true, UfoAt(29) - TacAt(7)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_code);
    Load(c.part_code, kDamageModifiersLayout);
    const SectionState& s = state();
    EXPECT_EQ(s.LastRecord, 22);
    EXPECT_EQ(s.LastField, (std::vector<int32_t>{17}));
    EXPECT_EQ(s.ValueListMax, 22);
    EXPECT_EQ(s.NameMode, 0);
    EXPECT_EQ(s.MirrorPass, 1);
    EXPECT_EQ(s.MirrorSkipFields, 0);
    EXPECT_EQ(s.MirrorDelta, c.mirror_delta);
    EXPECT_EQ(s.TextGrid[0][0], "Human");
    EXPECT_EQ(s.TextGrid[22][0], "Gun Emplacement");
    EXPECT_EQ(s.NameGroup[5], kFixedNameGroup);
    // Only 18 of the 19 city names become fields, so "Extra 18" is not used here. The name at
    // index 16 is compared with its three trailing blanks, as stored.
    for (int f = 0; f < 18; ++f) {
      EXPECT_EQ(s.FieldCatalogue[0][f].name, DamageNames(false, false)[static_cast<size_t>(f)])
          << "from UFO2P.EXE";
      EXPECT_EQ(s.FieldCatalogue[0][f].comment,
                "Don't ask me why Explosive is listed twice. Only the first one is ever used ingame.");
      EXPECT_EQ(s.FieldListCode[0][f], 0);
    }
    const int64_t table = c.tactical ? TacAt(7) : UfoAt(29);
    // A record is 18 values of two bytes, 36 bytes in all. Field 17 of record 22 thus starts at 22
    // * 36 + 34 = 826, the last value of the table.
    EXPECT_EQ(s.FieldPositions(22, 17), table + 22 * 36 + 34);
    EXPECT_EQ(s.FieldValues(22, 17), Synthetic(22, 17, 2, c.tactical, false));
    EXPECT_EQ(s.BackupValues(3, 4), Synthetic(3, 4, 2, c.tactical, true));
  }
}

TEST_F(DamageTest, RenamedDamageTypesRenameTheModifierFields) {
  Load(kBattle, kDamageTypesLayout);
  state().TextGrid[2][0] = "Blast";  // "Type 2" was one character longer
  // The test edits the name grid directly, so it must also credit the freed byte itself: the spare
  // room goes from 3 to 4 and the block keeps its length.
  state().NameBudget[0][0] += 1;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  // Both parts take the field names from UFO2P.EXE, so seeing "Blast" in each shows that the
  // battlescape save also reached the city executable.
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part);
    Load(part, kDamageModifiersLayout);
    EXPECT_EQ(state().FieldCatalogue[0][2].name, "Blast");
    EXPECT_EQ(state().FieldCatalogue[0][17].name, "Extra 17") << "the 18th name is not in TACP.EXE";
  }
}

// ---- Damage Types ----------------------------------------------------------------------------------

TEST_F(DamageTest, DamageTypesKeepBothNameBlocks) {
  Load(kBattle, kDamageTypesLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 16);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{0}));
  EXPECT_EQ(s.ValueListMax, 20);
  EXPECT_EQ(s.NameMode, 2);
  EXPECT_EQ(s.MirrorPass, 0);
  EXPECT_EQ(s.TextGrid[16][0], "Type 16");
  EXPECT_EQ(s.TextGrid[16][2], "Old 16" + std::string(kDamageSpare, ' ')) << "backup names";
  // The spare room, followed by the table numbers of the two name blocks: 17 as in TacAt(17) and
  // 28 as in UfoAt(28).
  EXPECT_EQ(s.NameBudget, (std::vector<std::array<int32_t, 3>>{{kDamageSpare, 17, 28}}));
  EXPECT_EQ(s.FieldCatalogue[0][0].name, "Skips Shields");
  EXPECT_EQ(s.FieldCatalogue[0][0].comment, "No comment.");
  EXPECT_EQ(s.FieldListCode[0][0], 1);
  EXPECT_EQ(s.FieldValues(4, 0), Synthetic(4, 0, 1, true, false));
  // Each record is a single one-byte flag, so the record number is also the offset.
  EXPECT_EQ(s.FieldPositions(4, 0), TacAt(16) + 4);
  state().FieldValues(4, 0) = 1;
  EXPECT_EQ(ValueText(4, 0), "Yes");
  state().FieldValues(4, 0) = 0;
  EXPECT_EQ(ValueText(4, 0), "No");
}

TEST_F(DamageTest, SavingDamageTypesWritesNamesIntoBothExecutablesAndFlagsIntoOne) {
  const std::string tac_before = ReadAll(tac());
  const std::string ufo_before = ReadAll(ufo());
  // Each name takes its characters plus a terminating zero: ten names of 7 bytes, seven of 8 and
  // the 3 spare blanks make 129 bytes. A rename moves names inside this length but must not change
  // it.
  int64_t names_length = kDamageSpare;
  for (const std::string& name : Numbered("Type", 17)) names_length += static_cast<int64_t>(name.size()) + 1;
  Load(kBattle, kDamageTypesLayout);
  // Gives 1 for an even flag and 0 for an odd one, so the new value is a valid flag and differs
  // from the old one.
  state().FieldValues(3, 0) = 1 - state().FieldValues(3, 0) % 2;
  state().TextGrid[0][0] = "Fog";  // "Type 0" was 3 characters longer
  state().NameBudget[0][0] += 3;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const std::string tac_after = ReadAll(tac());
  const std::string ufo_after = ReadAll(ufo());
  EXPECT_TRUE(
      testing::ChangedOnlyWithin(tac_before, tac_after, {{TacAt(16) + 3, 1}, {TacAt(17), names_length}}));
  EXPECT_TRUE(testing::ChangedOnlyWithin(ufo_before, ufo_after, {{UfoAt(28), names_length}}))
      << "no flags in UFO2P.EXE";
  for (const auto& [bytes, block] : {std::pair{&tac_after, TacAt(17)}, std::pair{&ufo_after, UfoAt(28)}}) {
    EXPECT_EQ(bytes->substr(static_cast<size_t>(block), 4), std::string("Fog\0", 4));
    // The block still ends where it did: the 3 original blanks and the 3 freed by "Fog" pad the
    // last name to six blanks before its zero.
    EXPECT_EQ(bytes->substr(static_cast<size_t>(block + names_length - 7), 7), std::string(6, ' ') + '\0');
  }
  // The city-only names follow directly after the 17 shared ones. Had the rewritten block grown or
  // shrunk, "Extra 17" would no longer start here.
  EXPECT_EQ(ufo_after.substr(static_cast<size_t>(UfoAt(28) + names_length), 9), std::string("Extra 17\0", 9));
}

// ---- Unit Stats ------------------------------------------------------------------------------------

TEST_F(DamageTest, UnitNamesAreEditableOnlyFromTheCityscape) {
  struct Case {
    int part_code;
    int name_mode;
    bool tactical;
    int64_t mirror_delta;
  } cases[] = {{kCity, 1, false, TacAt(8) - UfoAt(30)}, {kBattle, 0, true, UfoAt(30) - TacAt(8)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_code);
    OpenPart(c.part_code);
    // The part decides the layout: the city one gives editable names with a budget, the
    // battlescape one fixed names and no backup names.
    LoadSection(editor_, editor_.state.PartCode == 1 ? kUnitStatsLayout : kUnitStatsBattlescapeLayout);
    DescribeLayout(editor_, c.part_code == 1 ? kUnitStatsLayout : kUnitStatsBattlescapeLayout);
    const SectionState& s = state();
    EXPECT_EQ(s.LastRecord, 46);
    EXPECT_EQ(s.LastField, (std::vector<int32_t>{84}));
    EXPECT_EQ(s.ValueListMax, 255);
    EXPECT_EQ(s.NameMode, c.name_mode);
    EXPECT_EQ(s.MirrorPass, 1);
    EXPECT_EQ(s.MirrorDelta, c.mirror_delta);
    const std::string last = "Unit 46";
    if (c.part_code == kCity) {
      EXPECT_EQ(s.TextGrid[46][0], last);
      EXPECT_EQ(s.NameGroup[46], 0);
      // Here the last number is 0 where the damage types have their second block: unit names are
      // stored in UFO2P.EXE only, in table 31.
      EXPECT_EQ(s.NameBudget, (std::vector<std::array<int32_t, 3>>{{kUnitSpare, 31, 0}}));
      EXPECT_EQ(s.TextGrid[46][2], "Old unit 46" + std::string(kUnitSpare, ' '));
    } else {
      EXPECT_EQ(s.TextGrid[46][0], last + std::string(kUnitSpare, ' ')) << "as read from UFO2P.EXE";
      EXPECT_EQ(s.NameGroup[46], kFixedNameGroup);
      EXPECT_EQ(s.TextGrid[46][2], "");
    }
    const int64_t table = c.tactical ? TacAt(8) : UfoAt(30);
    // Field 84 is the last two bytes of the 106-byte record, so for the last unit it lies at 46 *
    // 106 + 104 = 4980 of 4982.
    EXPECT_EQ(s.FieldPositions(46, 84), table + 46 * kUnitSize + 104);
    EXPECT_EQ(s.FieldValues(46, 84), Synthetic(46, 84, 2, c.tactical, false));
    EXPECT_EQ(s.FieldValues(10, 71), Synthetic(10, 71, 1, c.tactical, false));
    EXPECT_EQ(s.BackupValues(10, 76), Synthetic(10, 76, 2, c.tactical, true));
  }
}

TEST_F(DamageTest, UnitListsNameMovementEquipmentSetsAndModifierGroups) {
  Load(kCity, kUnitStatsLayout);
  EXPECT_EQ(state().FieldCatalogue[0][60].name, "Movement Type");
  EXPECT_EQ(state().FieldCatalogue[0][84].name, "Image");
  EXPECT_EQ(state().FieldCatalogue[0][5].comment, "No Comment.");
  // The cases sit on the edges of each list. A value without a name shows as its number, so set 19
  // is named, 20 and 254 are plain numbers, and 255 is "None". Field 76 uses the 23 modifier group
  // names, 0 to 22.
  struct Case {
    int field;
    int64_t value;
    const char* text;
  } cases[] = {
      {60, 0, "Stationary"},
      {60, 2, "2"},
      {60, 7, "Flying (Large)"},
      {62, 1, "Yes"},
      {71, 0, "Set 1 (Psimorph)"},
      {75, 19, "Set 20 (Human)"},
      {73, 20, "20"},
      {72, 254, "254"},
      {74, 255, "None"},
      {76, 0, "Human"},
      {76, 22, "Gun Emplacement"},
      {76, 23, "23"},
  };
  for (const Case& c : cases) {
    state().FieldValues(3, c.field) = c.value;
    EXPECT_EQ(ValueText(3, c.field), c.text) << c.field << " = " << c.value;
  }
}

TEST_F(DamageTest, SavingUnitStatsFromTheBattlescapeWritesBothTablesAndNoNames) {
  const std::string ufo_before = ReadAll(ufo());
  const std::string tac_before = ReadAll(tac());
  OpenPart(kBattle);
  LoadSection(editor_, editor_.state.PartCode == 1 ? kUnitStatsLayout : kUnitStatsBattlescapeLayout);
  DescribeLayout(editor_, kUnitStatsBattlescapeLayout);
  // The two bytes differ so that the check on the saved file can also prove their order, low byte
  // first: 02, then 01.
  state().FieldValues(9, 76) = 0x0102;
  state().TextGrid[9][0] = "Renamed";  // not a name the battlescape can write
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const std::string ufo_after = ReadAll(ufo());
  const std::string tac_after = ReadAll(tac());
  EXPECT_TRUE(testing::ChangedOnlyWithin(tac_before, tac_after, {{TacAt(8), kUnitTypes * kUnitSize}}));
  // The allowed range covers the stats table alone, so the check would fail if "Renamed" were
  // written to the name block.
  EXPECT_TRUE(testing::ChangedOnlyWithin(ufo_before, ufo_after, {{UfoAt(30), kUnitTypes * kUnitSize}}));
  // Field 76 lies 88 bytes into the record, so unit 9's value is at 9 * 106 + 88 = 1042.
  EXPECT_EQ(tac_after.substr(static_cast<size_t>(TacAt(8) + 9 * kUnitSize + 88), 2), "\x02\x01");
  // The save copies the whole table across and not just the edited value: all 4982 bytes must
  // match afterwards, though each executable was filled separately.
  EXPECT_EQ(ufo_after.substr(static_cast<size_t>(UfoAt(30)), kUnitTypes * kUnitSize),
            tac_after.substr(static_cast<size_t>(TacAt(8)), kUnitTypes * kUnitSize));
}

}  // namespace
}  // namespace quord
