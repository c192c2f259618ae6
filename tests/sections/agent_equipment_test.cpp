// The agent equipment sections on small synthetic executables of the English pentium edition: the
// layout tables, what each part reads and from which executable, the settings that depend on the
// part, the value lists, the decoding of the Item Effect, and the bytes a save writes into each
// executable.
#include "sections/rules/agent_equipment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/save.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kItems = 87;
constexpr int kSpareBlanks = 5;  // trailing blanks of the last item name: the block's spare room

// The length matters to the save test: "Item 0" to "Item 9" take 7 bytes each with their closing
// zero, the later ones 8.
std::string ItemName(int item) {
  return "Item " + std::to_string(item);
}

// Builds one executable with the item names, the records of all three layouts and the string
// blocks the lists need. Names and values differ between city and battlescape or between current
// and backup, so a section that reads from the wrong file gives a visibly wrong result.
void WriteExecutable(const fs::path& path, bool tactical, bool backup) {
  const Edition& edition = kEditions[kEdition];
  ImageWriter image(path, tactical ? edition.tac_size : edition.ufo_size);
  std::vector<std::string> items;
  for (int i = 0; i < kItems; ++i) items.push_back((backup ? "Old " : "") + ItemName(i));
  // Only the last name gets the blanks. They are the room that longer names can use up without the
  // block growing.
  items.back() += std::string(kSpareBlanks, ' ');
  image.Strings(tactical ? TacAt(1) : UfoAt(3), items);
  for (const SectionLayout* layout :
       {&kAgentEquipment1Layout, &kAgentEquipment2Layout, &kAgentEquipment3Layout})
    WriteSynthetic(image, *layout, tactical ? Executable::Battlescape : Executable::City, backup);
  // The battlescape executable gets only its organisations. Item types, damage types and sound
  // names are written into the city one alone, so a list that shows them in the battlescape part
  // must have read them there.
  if (tactical) {
    image.Strings(TacAt(0), Numbered("TacOrg", 28));
    return;
  }
  image.Strings(UfoAt(9), Numbered("UfoOrg", 28));
  image.Strings(UfoAt(26), Numbered("Item type", 13));
  image.Strings(UfoAt(28), Numbered("Damage", 19));
  WriteSoundNames(image);
}

class AgentEquipmentTest : public SectionFixture {
 protected:
  // Writes both executables and their backups before each test, so a test that saves cannot affect
  // the next one.
  AgentEquipmentTest() : SectionFixture("agent-equipment") {
    WriteExecutable(dir_ / "UFO2P.EXE", false, false);
    WriteExecutable(dir_ / "TACP.EXE", true, false);
    WriteExecutable(dir_ / "UFO2P.BAK", false, true);
    WriteExecutable(dir_ / "TACP.BAK", true, true);
  }

  const ValueListTable& lists() { return editor_.state.ValueLists; }
};

// ---- The layout tables ---------------------------------------------------------------------------

// Each record type's fields lie one after the other and fill the record; a field kept apart
// comes last.
TEST(AgentEquipmentLayouts, FieldsFillTheirRecords) {
  struct Case {
    const SectionLayout* layout;
    // The index of the run in the layout. A run leads to its record type and so to the fields;
    // Agent Equipment 2 has three runs with different records.
    size_t run;
    size_t fields;  // in the record itself
  } cases[] = {
      {&kAgentEquipment1Layout, 0, 13}, {&kAgentEquipment2Layout, 0, 7},  {&kAgentEquipment2Layout, 1, 14},
      {&kAgentEquipment2Layout, 2, 10}, {&kAgentEquipment3Layout, 0, 19},
  };
  for (const Case& c : cases) {
    const RecordRun& run = c.layout->runs[c.run];
    const std::span<const FieldDef> fields = c.layout->types[static_cast<size_t>(run.record_type)].fields;
    SCOPED_TRACE(std::string(c.layout->name) + " run " + std::to_string(c.run));
    // Each field must start where the widths of the fields before it end, and the total must equal
    // the record size. A gap, an overlap or a wrong width therefore fails at the first field it
    // affects.
    int next = 0;
    for (size_t f = 0; f < c.fields; ++f) {
      EXPECT_EQ(fields[f].offset, next) << fields[f].name;
      // -1 marks a field inside the record. A field kept apart names its own table with an index
      // of 0 or more, as checked after the loop.
      EXPECT_EQ(fields[f].table.ufo_index, -1) << fields[f].name;
      next += fields[f].width;
    }
    EXPECT_EQ(next, run.record_size);
    for (size_t f = c.fields; f < fields.size(); ++f) EXPECT_GE(fields[f].table.ufo_index, 0);
  }
  // Thirteen fields in the record and the one kept apart.
  EXPECT_EQ(kAgentEquipment1Layout.types[0].fields.size(), 14u);
  // 15 armour, 36 weapon and 41 other records, in that order: numbers 0 to 14, 15 to 50 and 51 to
  // 91.
  EXPECT_EQ(kAgentEquipment2Layout.fixed_names.size(), 92u);
  EXPECT_EQ(kAgentEquipment3Layout.fixed_names.size(), 44u);
}

// ---- Agent Equipment 1 -----------------------------------------------------------------------------

TEST_F(AgentEquipmentTest, ItemsDependOnThePart) {
  struct Case {
    int part_code;
    int last_field;
    int mirror_skip;
    int64_t mirror_delta;
    int first_names;   // NameBudget column 1: the name block in SectionFile's offset table
    int second_names;  // column 2: in the other executable's
    bool tactical;     // the values come from TACP.EXE
  } cases[] = {
      {kCity, 13, 1, TacAt(2) - UfoAt(21), 3, 1, false},
      {kBattle, 12, 0, UfoAt(21) - TacAt(2), 1, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_code);
    Load(c.part_code, kAgentEquipment1Layout);
    const SectionState& s = state();
    EXPECT_EQ(s.LastRecord, 86);
    EXPECT_EQ(s.LastField, (std::vector<int32_t>{c.last_field}));
    EXPECT_EQ(s.FieldCatalogue[0].size(), static_cast<size_t>(c.last_field + 1));
    EXPECT_EQ(s.ValueListMax, 86);
    EXPECT_EQ(s.NameMode, 2);
    EXPECT_EQ(s.MirrorPass, 1);
    EXPECT_EQ(s.MirrorSkipFields, c.mirror_skip);
    EXPECT_EQ(s.MirrorDelta, c.mirror_delta);
    EXPECT_EQ(s.CopySource, kNoCopySource);
    EXPECT_EQ(s.ViewKind, 0);
    ASSERT_EQ(s.NameBudget.size(), 1u);
    // The spare room is counted from the trailing blanks of the last name. The name in column 0
    // comes without them, while the backup name in column 2 keeps them.
    EXPECT_EQ(s.NameBudget[0][0], kSpareBlanks);
    EXPECT_EQ(s.NameBudget[0][1], c.first_names);
    EXPECT_EQ(s.NameBudget[0][2], c.second_names);
    EXPECT_EQ(s.TextGrid[86][0], ItemName(86));
    EXPECT_EQ(s.TextGrid[86][2], "Old " + ItemName(86) + std::string(kSpareBlanks, ' ')) << "backup names";
    const int64_t table = c.tactical ? TacAt(2) : UfoAt(21);
    for (int r : {0, 40, 86}) {
      // Records are 18 bytes long and field 12 starts at byte 16, so for item 40 the position is
      // 40 * 18 + 16 = 736 bytes into the table.
      EXPECT_EQ(s.FieldPositions(r, 12), table + r * 18 + 16);
      // Synthetic computes the value written for this record, field and width in the given
      // executable, current or backup, so equality proves where the value was read from.
      EXPECT_EQ(s.FieldValues(r, 3), Synthetic(r, 3, 2, c.tactical, false));
      EXPECT_EQ(s.BackupValues(r, 3), Synthetic(r, 3, 2, c.tactical, true));
      EXPECT_EQ(s.RecordColour[r], 7);
    }
  }
}

TEST_F(AgentEquipmentTest, TheAlienArtifactFlagLiesApartInTheCityExecutable) {
  Load(kCity, kAgentEquipment1Layout);
  for (int r : {0, 1, 86}) {
    // The flags form a table of their own with one byte per item, so the step from item to item is
    // 1 and not the record size of 18.
    EXPECT_EQ(state().FieldPositions(r, 13), UfoAt(22) + r);
    EXPECT_EQ(state().FieldValues(r, 13), Synthetic(r, 13, 1, false, false));
    EXPECT_EQ(state().SpecOf(r, 13).width, 1);
  }
  EXPECT_EQ(state().FieldCatalogue[0][13].name, "Alien Artifact");
  EXPECT_EQ(state().FieldListCode[0][13], 6);
  EXPECT_EQ(lists().Get(6, 1), "Yes");
}

TEST_F(AgentEquipmentTest, ItemListsNameTypesEffectsAndMakers) {
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part);
    Load(part, kAgentEquipment1Layout);
    EXPECT_EQ(lists().Get(1, 0), "Protection");
    EXPECT_EQ(lists().Get(1, 2), "Other");
    // Type 3 has no name in the list although 4 does. Such a gap reads as an empty text here, and
    // the browse shows the bare number for it.
    EXPECT_EQ(lists().Get(1, 3), "");
    EXPECT_EQ(lists().Get(1, 4), "None");
    EXPECT_EQ(lists().Get(2, 14), "X-COM Head Shield (0)");
    EXPECT_EQ(lists().Get(2, 15), "");
    EXPECT_EQ(lists().Get(3, 0), "Megapol AP Grenade (1)");
    EXPECT_EQ(lists().Get(3, 35), "Popper's Bomb (1)");
    EXPECT_EQ(lists().Get(4, 0), "EMPTY (2)");
    EXPECT_EQ(lists().Get(4, 40), "Alien Artifact (2)");
    // The organisations from the part's own executable.
    EXPECT_EQ(lists().Get(5, 27), part == kCity ? "UfoOrg 27" : "TacOrg 27");
    EXPECT_EQ(state().FieldCatalogue[0][2].name,
              "\xC0\x1A"
              "Item Effect");
    // The effect's choices depend on the item's type, so the field cannot be tied to one list as
    // the others are.
    EXPECT_EQ(state().FieldSpec[0][2].edit_kind, static_cast<int>(EditKind::PickDependent));
    EXPECT_EQ(state().FieldCatalogue[0][9].comment,
              "Strength of item. Note that armor parts have another setting in the [Agent Equipment 2] (0) "
              "section that has to be edited as well!");
  }
}

TEST_F(AgentEquipmentTest, TheItemEffectIsARecordOfTheTableItsTypeSelects) {
  Load(kBattle, kAgentEquipment1Layout);
  // Type 0 looks in list 2, type 1 in list 3, and types 2 and 4 in list 4; other types have no
  // table and show the number. An effect past the end of its table does the same: 14 is the last
  // armour, so 15 shows as "15".
  struct Case {
    int64_t type;
    int64_t effect;
    const char* text;
  } cases[] = {
      {0, 0, "Megapol Leg Armor (0)"},
      {0, 14, "X-COM Head Shield (0)"},
      {0, 15, "15"},
      {1, 0, "Megapol AP Grenade (1)"},
      {1, 35, "Popper's Bomb (1)"},
      {1, 36, "36"},
      {2, 0, "EMPTY (2)"},
      {2, 40, "Alien Artifact (2)"},
      {2, 41, "41"},
      {4, 5, "Auto Cannon HE Clip (2)"},
      {3, 5, "5"},
      {5, 0, "0"},
      {255, 3, "3"},
      {0, -1, "-1"},
  };
  for (const Case& c : cases) {
    state().FieldValues(0, 1) = c.type;
    state().FieldValues(0, 2) = c.effect;
    EXPECT_EQ(SectionValueText(editor_, 2), c.text) << "type " << c.type << " effect " << c.effect;
  }
  // The other fields as the standard browse shows them.
  state().FieldValues(0, 1) = 4;
  EXPECT_EQ(SectionValueText(editor_, 1), "None");
  state().FieldValues(0, 1) = 3;
  EXPECT_EQ(SectionValueText(editor_, 1), "3");
  state().FieldValues(0, 7) = 12;
  EXPECT_EQ(SectionValueText(editor_, 7), "TacOrg 12");
  // A renamed armour record still shows its table's name, even an empty one.
  state().ValueLists.Row(2).Set(3, "");
  state().FieldValues(0, 1) = 0;
  state().FieldValues(0, 2) = 3;
  EXPECT_EQ(SectionValueText(editor_, 2), "");
}

// Saving from the cityscape writes all fields into UFO2P.EXE and fields 0..12 of every record into
// TACP.EXE; from the battlescape all thirteen into both. A rename reaches both name blocks. (The
// synthetic executables hold different tables, so the whole table of the other one changes.)
TEST_F(AgentEquipmentTest, SavingWritesBothExecutablesAtTheirOwnTables) {
  // The full length of the name block: ten names of 7 bytes, 77 of 8 and the 5 spare blanks, 691
  // bytes together. A rename may rewrite all of it, but must not change its length.
  int64_t names_length = kSpareBlanks;
  for (int i = 0; i < kItems; ++i) names_length += static_cast<int64_t>(ItemName(i).size()) + 1;
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part);
    // Both files are written anew for each part, because the save in the previous round changed
    // them.
    WriteExecutable(ufo(), false, false);
    WriteExecutable(tac(), true, false);
    Load(part, kAgentEquipment1Layout);
    const bool city = part == kCity;
    const std::string section_before = ReadAll(city ? ufo() : tac());
    const std::string other_before = ReadAll(city ? tac() : ufo());
    // The two bytes of this value differ, so the checks below also catch a wrong byte order. Field
    // 0 and field 12 are the first and last in the record, which covers both ends.
    state().FieldValues(5, 0) = 0x1234;
    state().FieldValues(5, 12) = 0x4321;
    if (city) state().FieldValues(5, 13) = 0xAB;
    state().TextGrid[5][0] = "Gun";  // "Item 5" was 3 characters longer
    // The text is set directly in the grid, so the room it frees has to be added by hand to keep
    // the budget in step with the names.
    state().NameBudget[0][0] += 3;
    ASSERT_EQ(SaveChanges(editor_, 1), 1);

    const std::string section_after = ReadAll(city ? ufo() : tac());
    const std::string other_after = ReadAll(city ? tac() : ufo());
    const int64_t table = city ? UfoAt(21) : TacAt(2);
    const int64_t other_table = city ? TacAt(2) : UfoAt(21);
    const int64_t names = city ? UfoAt(3) : TacAt(1);
    const int64_t other_names = city ? TacAt(1) : UfoAt(3);
    // The section's own executable may change only in the two edited fields and the name block,
    // plus the flag of item 5 for the city. Any other changed byte fails the test.
    std::vector<testing::ByteRange> section_allowed = {
        {table + 5 * 18, 2}, {table + 5 * 18 + 16, 2}, {names, names_length}};
    if (city) section_allowed.push_back({UfoAt(22) + 5, 1});
    EXPECT_TRUE(testing::ChangedOnlyWithin(section_before, section_after, section_allowed));
    EXPECT_TRUE(testing::ChangedOnlyWithin(other_before, other_after,
                                           {{other_table, 87 * 18}, {other_names, names_length}}))
        << "the flag is not written into TACP.EXE";
    // After the save both tables hold the same 87 * 18 = 1566 bytes, although they differed
    // before: mirroring copies the whole table and not just the edited fields.
    EXPECT_EQ(other_after.substr(static_cast<size_t>(other_table), 87 * 18),
              section_after.substr(static_cast<size_t>(table), 87 * 18));
    // Item 5 starts at 5 * 18 = 90, and the low byte comes first.
    EXPECT_EQ(static_cast<uint8_t>(section_after[static_cast<size_t>(table + 90)]), 0x34);
    EXPECT_EQ(static_cast<uint8_t>(section_after[static_cast<size_t>(table + 91)]), 0x12);
    if (city) {
      EXPECT_EQ(static_cast<uint8_t>(section_after[static_cast<size_t>(UfoAt(22) + 5)]), 0xAB);
    }
    for (const auto& [bytes, block] :
         {std::pair{&section_after, names}, std::pair{&other_after, other_names}}) {
      // Five names of 7 bytes come before item 5, so its name starts at byte 35 of the block. The
      // closing zero is compared too, which shows that the following names moved up.
      EXPECT_EQ(bytes->substr(static_cast<size_t>(block + 5 * 7), 4), std::string("Gun\0", 4));
      // The 5 spare blanks and the 3 freed ones make 8, followed by the zero that closes the last
      // name.
      EXPECT_EQ(bytes->substr(static_cast<size_t>(block + names_length - 9), 9), std::string(8, ' ') + '\0')
          << "the three freed bytes end the block as blanks";
    }
  }
}

// ---- Agent Equipment 2 -----------------------------------------------------------------------------

TEST_F(AgentEquipmentTest, ClassRecordsComeFromThreeTablesInEachPart) {
  struct Case {
    int part_code;
    bool tactical;
    int64_t tables[3];
    int64_t mirror_delta;
  } cases[] = {
      {kCity, false, {UfoAt(23), UfoAt(24), UfoAt(25)}, TacAt(3) - UfoAt(23)},
      {kBattle, true, {TacAt(3), TacAt(4), TacAt(5)}, UfoAt(23) - TacAt(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_code);
    Load(c.part_code, kAgentEquipment2Layout);
    const SectionState& s = state();
    EXPECT_EQ(s.LastRecord, 91);
    EXPECT_EQ(s.LastField, (std::vector<int32_t>{6, 13, 9}));
    EXPECT_EQ(s.NameMode, 0);
    EXPECT_EQ(s.MirrorPass, 1);
    EXPECT_EQ(s.MirrorSkipFields, 0);
    EXPECT_EQ(s.MirrorDelta, c.mirror_delta);
    EXPECT_EQ(s.ValueListMax, 65535);
    // The first and last record of each of the three tables, where a wrong table start or record
    // count would show.
    struct Record {
      int r;
      int type;
      int first_of_table;
      int record_size;
      int colour;
      const char* name;
    } records[] = {
        {0, 0, 0, 10, 7, "Megapol Leg Armor (0)"},
        {14, 0, 0, 10, 7, "X-COM Head Shield (0)"},
        {15, 1, 15, 16, 8, "Megapol AP Grenade (1)"},
        {50, 1, 15, 16, 8, "Popper's Bomb (1)"},
        {51, 2, 51, 12, 7, "EMPTY (2)"},
        {91, 2, 51, 12, 7, "Alien Artifact (2)"},
    };
    for (const Record& record : records) {
      SCOPED_TRACE(record.r);
      EXPECT_EQ(s.RecordType[record.r], record.type);
      EXPECT_EQ(s.RecordColour[record.r], record.colour);
      EXPECT_EQ(s.TextGrid[record.r][0], record.name);
      EXPECT_EQ(s.TextGrid[record.r][1], record.name);
      // These names are built into the layout and not read from an executable, so there is no
      // backup name to show.
      EXPECT_EQ(s.TextGrid[record.r][2], "");
      EXPECT_EQ(s.NameGroup[record.r], kFixedNameGroup);
      const int in_table = record.r - record.first_of_table;
      // The number within the table counts, not the record number: record 50 is the 36th weapon
      // and starts at 35 * 16 = 560 in the second table.
      EXPECT_EQ(s.FieldPositions(record.r, 0), c.tables[record.type] + in_table * record.record_size);
      // The width of field 1 is looked up for each record, because the record types have different
      // fields.
      EXPECT_EQ(s.FieldValues(record.r, 1),
                Synthetic(record.r, 1, s.SpecOf(record.r, 1).width, c.tactical, false));
    }
    // The last field of the last weapon: byte 14 of a 16-byte record, so it ends exactly with the
    // table.
    EXPECT_EQ(s.FieldPositions(50, 13), c.tables[1] + 35 * 16 + 14);
  }
}

TEST_F(AgentEquipmentTest, ClassListsTakeTheItemTypesFromTheCityExecutable) {
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part);
    Load(part, kAgentEquipment2Layout);
    EXPECT_EQ(lists().Get(1, 5), "Unused");
    EXPECT_EQ(lists().Get(2, 19), "X-COM Disruptor Armor");
    EXPECT_EQ(lists().Get(2, 22), "Gun Emplacement");
    EXPECT_EQ(lists().Get(3, 43), "Popper's Bomb");
    EXPECT_EQ(lists().Get(3, 44), "");
    EXPECT_EQ(lists().Get(3, 255), "None");
    EXPECT_EQ(lists().Get(4, 12), "Item type 12") << "UFO2P.EXE in either part";
    EXPECT_EQ(lists().Get(5, 65535), "None");
    EXPECT_EQ(lists().Get(6, 0), "N/A");
    EXPECT_EQ(lists().Get(6, 255), "None");
    EXPECT_EQ(lists().Get(7, 0), "Megapol AP Grenade");
    // The value that means "None" belongs to each list: 65535 here, so 255 has no entry, while
    // lists 3 and 6 use 255.
    EXPECT_EQ(lists().Get(7, 255), "");
    EXPECT_EQ(lists().Get(7, 65535), "None");
  }
}

TEST_F(AgentEquipmentTest, AGrenadeEffectBeyondTheEffectsShowsItsNumber) {
  Load(kCity, kAgentEquipment2Layout);
  // Fields are read by the type of the current record. Record 20 lies between 15 and 50 and so is
  // of type 1, the only one with a field 13.
  state().CurrentRecord = 20;  // a weapon
  struct Case {
    int field;
    int64_t value;
    const char* text;
  } cases[] = {
      {13, 43, "Popper's Bomb"}, {13, 44, "44"},   {13, 65534, "65534"}, {13, 65535, "None"},
      {0, 255, "None"},          {3, 255, "None"}, {4, 0, "N/A"},        {3, 30, "30"},
  };
  for (const Case& c : cases) {
    state().FieldValues(20, c.field) = c.value;
    EXPECT_EQ(StandardValueText(editor_, c.field), c.text) << c.field << " = " << c.value;
  }
}

// ---- Agent Equipment 3 -----------------------------------------------------------------------------

TEST_F(AgentEquipmentTest, EffectsWithDamageTypesAndSoundsOfTheCityExecutable) {
  for (int part : {kCity, kBattle}) {
    SCOPED_TRACE(part);
    Load(part, kAgentEquipment3Layout);
    const SectionState& s = state();
    const bool tactical = part == kBattle;
    // The records come from the part's own executable, whereas the damage types and sounds checked
    // below exist in the city one alone.
    const int64_t table = tactical ? TacAt(6) : UfoAt(27);
    EXPECT_EQ(s.LastRecord, 43);
    EXPECT_EQ(s.LastField, (std::vector<int32_t>{18}));
    EXPECT_EQ(s.MirrorDelta, tactical ? UfoAt(27) - TacAt(6) : TacAt(6) - UfoAt(27));
    EXPECT_EQ(s.TextGrid[27][0], "Entropy launcher");
    EXPECT_EQ(s.TextGrid[43][0], "Popper's Bomb");
    // Records are 38 bytes long, so the last field of the last effect lies at 43 * 38 + 36 = 1670
    // and its 2 bytes end the table.
    EXPECT_EQ(s.FieldPositions(43, 18), table + 43 * 38 + 36);
    EXPECT_EQ(s.FieldValues(43, 18), Synthetic(43, 18, 2, tactical, false));
    EXPECT_EQ(lists().Get(1, 1), "Yes");
    EXPECT_EQ(lists().Get(2, 18), "Damage 18");
    EXPECT_EQ(lists().Get(3, 0), "Sound 0");
    EXPECT_EQ(lists().Get(3, 214), "Sound 214");
    // 215 sound names are read, 0 to 214. The first number after them must be empty and not pick
    // up whatever text follows in the executable.
    EXPECT_EQ(lists().Get(3, 215), "");
    EXPECT_EQ(lists().Get(3, 65535), "None");
    EXPECT_EQ(lists().Get(4, 0), "");
    EXPECT_EQ(lists().Get(4, 2), "Follow");
    EXPECT_EQ(lists().Get(4, 65535), "None");
    EXPECT_EQ(s.FieldCatalogue[0][14].comment, "Located in the RAWSOUND\\ folder.");
  }
}

}  // namespace
}  // namespace quord
