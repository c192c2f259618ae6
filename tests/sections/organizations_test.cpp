// Organizations and the three sections of organisation relations, raids and vehicle purchases,
// loaded from a small synthetic UFO2P.EXE of the English pentium edition: the names and their
// budget, the vehicle counts stored apart, the security levels, the field names the describers
// build, signed values and the 34th vehicle type.
#include "sections/rules/organizations.h"

#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/rules/default_relations.h"
#include "sections/rules/miscellaneous.h"
#include "sections/rules/raid_loot_table.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

// The organisation tables and the name block have 28 entries, but the raid loot table has rows for
// only the first 27, which is why WriteImage fills it with 27 * 15 values.
constexpr int kOrganisations = 28;
constexpr int kSpareBlanks = 4;  // trailing blanks of the last organisation name

// Values that tell records, fields and tables apart.
int64_t OrganisationValue(int record, int offset) {
  // The highest result is 27 * 3 + 17 = 98, so each one fits the single byte that WriteImage
  // stores it in.
  return record * 3 + offset;
}
int64_t VehicleCount(int record) {
  // Larger than one byte can hold, so reading back only the low byte of a count would not give
  // this value.
  return 1000 + record;
}
int64_t Attitude(int record, int field) {
  // Gives the table both signs: record 3 towards field 5 is -8, while an organisation towards
  // itself is 100.
  return record == field ? 100 : -(record + field);
}

// A UFO2P.EXE of the edition's size with what these four sections read; `old` makes the backup,
// whose names differ.
void WriteImage(const fs::path& path, bool old) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(9), Numbered(old ? "Old Org" : "Org", kOrganisations, kSpareBlanks));
  image.Strings(UfoAt(3), Numbered("Aeq", 87));
  image.Strings(UfoAt(7), Numbered("Veh", 33));
  // The 34th vehicle type has a block to itself, and its own stem shows in a test which block a
  // name was read from.
  image.Strings(UfoAt(15), Numbered("Extra", 1));

  for (int r = 0; r < kOrganisations; ++r) {
    // Bytes are written singly, without regard to field widths, so the test can put each field
    // together itself and compare.
    for (int offset = 0; offset < 18; ++offset)
      image.Value(UfoAt(13) + r * 18 + offset, OrganisationValue(r, offset), 1);
    image.Value(UfoAt(53) + r * 4, VehicleCount(r), 4);
    // One four-byte value per organisation makes a row of 28 * 4 = 112 bytes.
    for (int f = 0; f < kOrganisations; ++f) image.Value(UfoAt(55) + r * 112 + f * 4, Attitude(r, f), 4);
  }
  // The modulo keeps every item number within the 87 "Aeq" names: entry 86 holds 86 and entry 87
  // starts again at 0.
  for (int i = 0; i < 27 * 15; ++i) image.Value(UfoAt(60) + i * 4, i % 87, 4);
  // Two records of 30 bytes lie back to back, so field 7 of the second is byte 37 and holds 37 %
  // 10 = 7.
  for (int i = 0; i < 60; ++i) image.Value(UfoAt(59) + i, i % 10, 1);
  image.Value(UfoAt(59) + 60, 0xF6, 1);  // the hostile cut-off: -10
  image.Value(UfoAt(59) + 61, 30, 1);
  // The values run on past the 34 vehicle types that have names (0 to 33), so entries 34 to 39 can
  // only show as numbers.
  for (int i = 0; i < 40; ++i) image.Value(UfoAt(54) + i * 4, i, 4);
}

class OrganisationSectionsTest : public SectionFixture {
 protected:
  OrganisationSectionsTest() : SectionFixture("organizations") {
    WriteImage(dir_ / "UFO2P.EXE", false);
    WriteImage(dir_ / "BACKUP.EXE", true);
    editor_.state.PartCode = 1;
    // EXPECT rather than ASSERT, since a fatal GoogleTest assertion returns from its function,
    // which does not compile in a constructor. Both files have to be open before Open runs the
    // loader.
    EXPECT_TRUE(editor_.state.SectionFile.Open(dir_ / "UFO2P.EXE"));
    EXPECT_TRUE(editor_.state.BackupFile.Open(dir_ / "BACKUP.EXE"));
  }

  // A row of the SectionTable, as the part menu opens it; the browse loop stops at its first key.
  void Open(SectionId id) {
    const SectionLayout& layout = *SectionOf(id).city;
    LoadSection(editor_, layout);
    // The exception is the expected way out. Everything loaded and described up to then stays in
    // editor_.state, where the tests read it.
    EXPECT_THROW(DescribeSection(editor_, layout), ScriptExhausted);
  }
  const std::string& FieldName(int record, int field) {
    // The catalogue is indexed by record type, not by record: in Miscellaneous, record 3 has type
    // 2. The result refers into the editor's state, so don't keep it across another Open.
    const SectionState& state = editor_.state;
    return state.FieldCatalogue[state.TypeOf(record)][field].name;
  }
};

TEST_F(OrganisationSectionsTest, OrganizationsReadsBothTablesAndNamesForBothExecutables) {
  Open(SectionId::Organizations);
  const SectionState& state = editor_.state;
  // LastRecord and LastField are inclusive indexes, so 27 means 28 records and 7 means eight
  // fields.
  EXPECT_EQ(state.LastRecord, 27);
  EXPECT_EQ(state.LastField[0], 7);
  EXPECT_EQ(state.ValueListMax, 27);
  EXPECT_EQ(state.NameMode, 2);
  EXPECT_EQ(state.MirrorPass, 0);
  ASSERT_EQ(state.NameBudget.size(), 1u);
  // The first number is the spare room left for longer names, the second the index of the name
  // block in the offset table.
  EXPECT_EQ(state.NameBudget[0], (std::array<int32_t, 3>{kSpareBlanks, 9, 0}));
  EXPECT_EQ(state.TextGrid[27][0], "Org 27") << "trimmed";
  EXPECT_EQ(state.TextGrid[26][2], "Old Org 26") << "backup name";

  // The widths add up to the 18 bytes of a record. Field 7 is missing here because it comes from a
  // second table and is checked on its own below.
  struct Field {
    int field;
    int offset;
    int width;
  } fields[] = {{0, 0, 2}, {1, 2, 4}, {2, 6, 1}, {3, 7, 1}, {4, 8, 4}, {5, 12, 4}, {6, 16, 2}};
  for (int r : {0, 13, 27}) {
    for (const Field& f : fields) {
      int64_t expected = 0;
      // Builds the little-endian value from its highest byte down: field 0 of record 13 has the
      // bytes 39 and 40, giving 40 * 256 + 39 = 10279.
      for (int i = f.width - 1; i >= 0; --i) expected = expected * 256 + OrganisationValue(r, f.offset + i);
      EXPECT_EQ(state.FieldValues(r, f.field), expected) << r << "," << f.field;
      EXPECT_EQ(state.FieldPositions(r, f.field), UfoAt(13) + r * 18 + f.offset);
    }
    EXPECT_EQ(state.FieldValues(r, 7), VehicleCount(r)) << "the vehicle count lies apart";
    EXPECT_EQ(state.FieldPositions(r, 7), UfoAt(53) + r * 4);
  }
  EXPECT_EQ(FieldName(0, 7), "Number Of Vehicles (?)");
  EXPECT_EQ(state.FieldCatalogue[0][0].comment, "No Comment.");
  // The list code is the row in ValueLists that names the field's values; the security level test
  // looks at this same row 1.
  EXPECT_EQ(state.FieldListCode[0][2], 1);
  EXPECT_EQ(state.FieldSpec[0][2].edit_kind, 3);
}

TEST_F(OrganisationSectionsTest, SecurityLevelsAreTheTwelveHumanOnes) {
  Open(SectionId::Organizations);
  const SparseList& levels = editor_.state.ValueLists.Row(1);
  ASSERT_EQ(levels.Entries().size(), 12u);
  EXPECT_EQ(levels.Entries().front().index, 0);
  EXPECT_EQ(levels.Entries().front().text, "Level 1 (Human)");
  struct Case {
    int64_t value;
    const char* shown;
  } cases[] = {{0, "Level 1 (Human)"}, {11, "Level 12 (Human)"}, {12, "12"}, {27, "27"}};
  // Values are set straight in the loaded record, without another load. 11 is the last level in
  // the list; from 12 on there is no entry and the number itself is shown.
  for (const Case& c : cases) {
    editor_.state.FieldValues(4, 2) = c.value;
    EXPECT_EQ(ValueText(4, 2), c.shown) << c.value;
  }
}

TEST_F(OrganisationSectionsTest, DefaultRelationsAreSignedAndNamedAfterTheOrganisations) {
  editor_.state.PartCode = 1;
  Open(SectionId::DefaultRelations);
  const SectionState& state = editor_.state;
  EXPECT_EQ(state.LastRecord, 27);
  EXPECT_EQ(state.LastField[0], 27);
  EXPECT_EQ(state.ViewKind, 7);
  EXPECT_EQ(state.NameMode, 1);
  EXPECT_EQ(state.NameBudget[0], (std::array<int32_t, 3>{kSpareBlanks, 9, 0}));
  EXPECT_EQ(state.FieldValues(3, 5), -8);
  EXPECT_EQ(state.FieldValues(6, 6), 100);
  EXPECT_EQ(state.FieldPositions(3, 5), UfoAt(55) + 3 * 112 + 5 * 4);
  // The negative width goes with a signed field of four bytes, as the negative values read above
  // show.
  EXPECT_EQ(state.FieldSpec[0][5].width, -4);
  // Each field stands for an organisation, so its name is taken from the same name block as the
  // records.
  EXPECT_EQ(FieldName(0, 5), "Org 5");
  EXPECT_EQ(FieldName(0, 27), "Org 27");
  EXPECT_EQ(state.FieldCatalogue[0][5].comment, "No comment.");
  EXPECT_EQ(PlainValueText(editor_, 5), "-5") << "record 0 towards organisation 5";
}

TEST_F(OrganisationSectionsTest, TheRelationResetAlliesEachWithItselfAndNoOneElse) {
  editor_.state.PartCode = 1;
  Open(SectionId::DefaultRelations);
  // Works on the values in memory, so the section must be open first. The image already has 100 on
  // the diagonal; it is the other cells, -1 to -53 before, that have to change.
  ResetDefaultRelations(editor_);
  const SectionState& state = editor_.state;
  for (int r = 0; r <= state.LastRecord; ++r) {
    for (int f = 0; f <= state.LastField[0]; ++f) {
      EXPECT_EQ(state.FieldValues(r, f), r == f ? 100 : -100) << r << "," << f;
    }
  }
}

TEST_F(OrganisationSectionsTest, RaidLootShowsTwentySevenOrganisationsAndTheirItems) {
  Open(SectionId::RaidLootTable);
  const SectionState& state = editor_.state;
  EXPECT_EQ(state.LastRecord, 26);
  EXPECT_EQ(state.LastField[0], 14);
  EXPECT_EQ(state.ValueListMax, 86);
  EXPECT_EQ(state.NameBudget[0][0], 0) << "the spare blanks follow the 28th name, which is not read";
  EXPECT_EQ(state.TextGrid[26][0], "Org 26");
  struct Name {
    int field;
    const char* name;
  } names[] = {{0, "Item Type 1A"}, {4, "Item Type 5A"}, {5, "Item Type 1B"}, {14, "Item Type 5C"}};
  // Numbers run from 1 to 5 within each letter: field 14 gives 14 % 5 + 1 = 5 and the third
  // letter, hence "5C".
  for (const Name& n : names) EXPECT_EQ(FieldName(0, n.field), n.name);
  EXPECT_EQ(state.FieldCatalogue[0][0].comment,
            "List of random objects on battlefield during raids. Item Type X (A, B or C) and map position is "
            "read from .SOB files in MAPS\\XX\\ folders.");
  EXPECT_EQ(state.FieldCatalogue[0][1].comment,
            "Item Type X (A, B or C) and map position is read from .SOB files in MAPS\\XX\\ folders.");
  // Record 2, field 3 is entry 2 * 15 + 3 = 33 of the table, so the text below is "Aeq 33".
  EXPECT_EQ(state.FieldValues(2, 3), (2 * 15 + 3) % 87);
  EXPECT_EQ(ValueText(2, 3), "Aeq " + std::to_string((2 * 15 + 3) % 87));
  EXPECT_EQ(state.ValueLists.Get(1, 86), "Aeq 86");
}

TEST_F(OrganisationSectionsTest, MiscellaneousHasThreeRecordTypesInTwoTables) {
  Open(SectionId::Miscellaneous);
  const SectionState& state = editor_.state;
  EXPECT_EQ(state.LastRecord, 3);
  // Records 0 and 1 share type 0 and thus their field names and comments; LastField below has one
  // entry per type, not per record.
  EXPECT_EQ(state.RecordType, (std::vector<int32_t>{0, 0, 1, 2}));
  EXPECT_EQ(state.LastField, (std::vector<int32_t>{29, 1, 39}));
  EXPECT_EQ(state.ValueListMax, 39);
  EXPECT_EQ(state.NameMode, 0);
  EXPECT_EQ(state.TextGrid[0][0], "Gang&Megapol Raids");
  EXPECT_EQ(state.TextGrid[3][0], "Vehicle Buy Table");

  EXPECT_EQ(state.FieldPositions(1, 0), UfoAt(59) + 30);
  EXPECT_EQ(state.FieldValues(1, 7), 7);
  EXPECT_EQ(ValueText(1, 6), "Illegal Flyer");
  EXPECT_EQ(state.FieldPositions(2, 0), UfoAt(59) + 60);
  EXPECT_EQ(state.FieldValues(2, 0), -10) << "a signed byte";
  EXPECT_EQ(ValueText(2, 0), "-10");
  EXPECT_EQ(state.FieldValues(2, 1), 30);
  EXPECT_EQ(state.FieldPositions(3, 39), UfoAt(54) + 39 * 4);
  // Each entry's value equals its field number, so fields 32, 33 and 34 step from the last name of
  // the main block to the single extra name and then past both.
  EXPECT_EQ(ValueText(3, 32), "Veh 32");
  EXPECT_EQ(ValueText(3, 33), "Extra 0") << "the 34th vehicle type";
  EXPECT_EQ(ValueText(3, 34), "34");

  struct Name {
    int record;
    int field;
    const char* name;
  } names[] = {{0, 0, "Action Type 1"}, {1, 29, "Action Type 30"}, {2, 0, "Hostile Cutoff"},
               {2, 1, "Allied Cutoff"}, {3, 0, "Vehicle Type 1"},  {3, 39, "Vehicle Type 40"}};
  for (const Name& n : names) EXPECT_EQ(FieldName(n.record, n.field), n.name);
  EXPECT_EQ(state.FieldCatalogue[0][0].comment, "No Comment.");
  EXPECT_EQ(state.FieldCatalogue[1][0].comment, "No Comment.");
  // Compares only the opening sentence, which is 48 characters long; the rest of the comment is
  // left unchecked.
  EXPECT_EQ(state.FieldCatalogue[2][39].comment.substr(0, 48),
            "Purchased by organizations to defend themselves.");
}

}  // namespace
}  // namespace quord
