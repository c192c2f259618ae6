// Research: the layout tables, loading from a small synthetic UFO2P.EXE of the English pentium
// edition, the value lists, and the value column's decoding of the dependent fields.
#include "sections/rules/research.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/readers.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kTopics = 99;
// Written out here rather than taken from the layout, so the position checks do not depend on the
// layout's own record size.
constexpr int kRecordSize = 28;
constexpr int kSpareBlanks = 4;  // trailing blanks of the last topic name: the block's spare room

std::string TopicName(int topic) {
  // Must give the same text as Numbered does for the stem "Topic", since the loaded names are
  // compared with it.
  return "Topic " + std::to_string(topic);
}
// The bytes of a topic record: every field gets a value that tells record and field apart.
int64_t FieldValueOf(int topic, int field, int width) {
  int64_t value = topic * 31 + field * 7 + 1;
  // The modulo keeps one-byte values at 199 or less, so the backup's shift of 1 still fits the
  // byte. Topic 98, field 16 gives 3151, which would become 151 in a single byte.
  return width == 1 ? value % 200 : value;
}

// A UFO2P.EXE of the edition's size holding only what Research reads; `shift` makes a backup copy
// whose values and names differ.
void WriteResearchImage(const fs::path& path, int shift) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(0), Numbered(shift ? "Old Topic" : "Topic", kTopics, kSpareBlanks));

  // Fields are placed by the layout under test; the loader test then checks the positions against
  // the record size and the table's offset. The shift makes each backup value one higher than the
  // current one.
  WriteRecords(image, kResearchLayout, Executable::City,
               [&](int topic, int field, int width) { return FieldValueOf(topic, field, width) + shift; });

  // Each block has its own stem, so a name shown in a test tells which block it came from. The
  // counts also set where a list ends: 49 "Veq" names make 48 the last valid entry.
  struct List {
    int index;
    const char* stem;
    int count;
  } lists[] = {{2, "Lab", 2},  {4, "Veq", 49}, {3, "Aeq", 87}, {5, "Grp", 2},   {6, "Ped", 10},
               {7, "Veh", 33}, {8, "Fac", 20}, {9, "Org", 28}, {12, "Amm", 15}, {48, "Bld", 49}};
  for (const List& list : lists) image.Strings(UfoAt(list.index), Numbered(list.stem, list.count));
}

class ResearchTest : public SectionFixture {
 protected:
  ResearchTest() : SectionFixture("research") {
    WriteResearchImage(dir_ / "UFO2P.EXE", 0);
    WriteResearchImage(dir_ / "BACKUP.EXE", 1);
    editor_.state.PartCode = 1;
    // The constructor can use only EXPECT, as ASSERT returns from its function. The loader reads
    // from both files, so they are opened here, before any test body runs.
    EXPECT_TRUE(editor_.state.SectionFile.Open(dir_ / "UFO2P.EXE"));
    EXPECT_TRUE(editor_.state.BackupFile.Open(dir_ / "BACKUP.EXE"));
  }

  void LoadAndDescribe() {
    // The loader comes first, as the describer builds on the state it fills. DescribeLayout does
    // not enter the browse loop, so unlike DescribeSection it needs no keys and ends normally.
    LoadSection(editor_, kResearchLayout);
    DescribeLayout(editor_, kResearchLayout);
  }
  void Set(int field, int64_t value) {
    // Changes the current record in memory only; neither file is written.
    editor_.state.FieldValues(editor_.state.CurrentRecord, field) = value;
  }
  std::string Text(int field) { return SectionValueText(editor_, field); }
};

TEST(ResearchLayout, SeventeenContiguousFieldsFillTheTwentyEightByteRecord) {
  ASSERT_EQ(kResearchLayout.types.size(), 1u);
  const std::span<const FieldDef> fields = kResearchLayout.types[0].fields;
  ASSERT_EQ(fields.size(), 17u);
  // The offset at which the next field has to begin. A gap or an overlap between two fields makes
  // the comparison fail at the later one, and the final sum must be the whole record.
  int next = 0;
  for (const FieldDef& field : fields) {
    EXPECT_EQ(field.offset, next) << field.name;
    next += field.width;
    // The pointer is tested before it is read, so a null name fails the check instead of crashing
    // the test.
    EXPECT_TRUE(field.name && *field.name);
    EXPECT_TRUE(field.comment && *field.comment) << field.name;
  }
  EXPECT_EQ(next, kRecordSize);
  ASSERT_EQ(kResearchLayout.runs.size(), 1u);
  EXPECT_EQ(kResearchLayout.runs[0].record_size, kRecordSize);
  EXPECT_EQ(kResearchLayout.runs[0].count, kTopics);
  EXPECT_EQ(std::string(fields[16].name),
            "\xC0\x1A"
            "UFOPaedia Item");
  ASSERT_EQ(kResearchLayout.names.size(), 1u);
  EXPECT_EQ(kResearchLayout.names[0].count, kTopics);
  EXPECT_EQ(kResearchLayout.names[0].start.ufo_index, 0);
}

TEST(ResearchLayout, SeventeenValueListsInRowOrder) {
  ASSERT_EQ(kResearchLayout.lists.size(), 17u);
  for (size_t i = 0; i < kResearchLayout.lists.size(); ++i) {
    const ValueListDef& list = kResearchLayout.lists[i];
    // Rows count from 1 while the array counts from 0, so lists[10] in the last check is row 11.
    EXPECT_EQ(list.row, static_cast<int>(i) + 1);
    // Only lists read as strings from the executable are checked for a count and an offset index
    // within the table.
    if (list.source == ListSource::Strings) {
      EXPECT_GT(list.count, 0) << "row " << list.row;
      EXPECT_GE(list.start.ufo_index, 0) << "row " << list.row;
      EXPECT_LE(list.start.ufo_index, kUfoLastIndex) << "row " << list.row;
    }
  }
  EXPECT_EQ(kResearchLayout.lists[10].source, ListSource::Gapped);
}

TEST_F(ResearchTest, LoaderReadsNamesRecordsAndPositions) {
  LoadSection(editor_, kResearchLayout);
  const SectionState& state = editor_.state;
  EXPECT_EQ(state.LastRecord, 98);
  ASSERT_EQ(state.LastField.size(), 1u);
  EXPECT_EQ(state.LastField[0], 16);
  // 65535 is the highest unsigned two-byte value; several fields use it for "None" or "N/A".
  EXPECT_EQ(state.ValueListMax, 65535);
  EXPECT_EQ(state.ViewKind, 0);
  EXPECT_EQ(state.NameMode, 1);
  EXPECT_EQ(state.MirrorPass, 0);
  EXPECT_EQ(state.CopySource, kNoCopySource);

  ASSERT_EQ(state.NameBudget.size(), 1u);
  EXPECT_EQ(state.NameBudget[0][0], kSpareBlanks) << "the last name's trailing blanks are spare room";
  EXPECT_EQ(state.NameBudget[0][1], 0) << "the block lies at UfoOffsets[0]";
  ASSERT_EQ(state.TextGrid.size(), 99u);
  // Column 0 is the name as edited and column 2 the backup's. Column 1 equals column 0 after
  // loading.
  EXPECT_EQ(state.TextGrid[0].size(), 3u);
  EXPECT_EQ(state.TextGrid[98][0], TopicName(98));
  EXPECT_EQ(state.TextGrid[98][1], TopicName(98));
  for (int topic = 0; topic < kTopics; ++topic) {
    EXPECT_EQ(state.NameGroup[topic], 0);
    EXPECT_EQ(state.RecordColour[topic], 7);
  }

  const std::span<const FieldDef> fields = kResearchLayout.types[0].fields;
  // First, second, a middle and the last topic: a wrong record size would already show at topic 1,
  // and topic 98 checks the end of the table.
  for (int topic : {0, 1, 50, 98}) {
    EXPECT_EQ(state.TextGrid[topic][0], TopicName(topic));
    for (int f = 0; f <= 16; ++f) {
      EXPECT_EQ(state.FieldValues(topic, f), FieldValueOf(topic, f, fields[f].width)) << topic << "," << f;
      EXPECT_EQ(state.FieldPositions(topic, f), UfoAt(1) + topic * kRecordSize + fields[f].offset);
    }
  }
  EXPECT_EQ(state.FieldSpec[0][13].width, 4);
  EXPECT_EQ(state.FieldSpec[0][16].edit_kind, static_cast<int>(EditKind::PickDependent));
}

TEST_F(ResearchTest, DescriberListsComeFromTheExecutableAndTheBuiltInData) {
  LoadAndDescribe();
  const ValueListTable& lists = editor_.state.ValueLists;
  // Get takes the list row and then the value to look up, so this is value 1 of row 1.
  EXPECT_EQ(lists.Get(1, 1), "Lab 1");
  EXPECT_EQ(lists.Get(2, 1), "Any");
  EXPECT_EQ(lists.Get(3, 4), "???");
  // A value without an entry gives an empty string, both inside a list, as here, and past its end,
  // as with 87 in row 7.
  EXPECT_EQ(lists.Get(3, 2), "");
  EXPECT_EQ(lists.Get(4, 3), "Alien Life Form");
  EXPECT_EQ(lists.Get(4, 255), "None");
  EXPECT_EQ(lists.Get(5, 29), "Overspawn (Dead)");
  EXPECT_EQ(lists.Get(6, 48), "Veq 48");
  EXPECT_EQ(lists.Get(7, 86), "Aeq 86");
  EXPECT_EQ(lists.Get(7, 87), "");
  EXPECT_EQ(lists.Get(8, 1), "Grp 1");
  EXPECT_EQ(lists.Get(9, 9), "Ped 9");
  EXPECT_EQ(lists.Get(10, 32), "Veh 32");
  // The gapped list: entries 2..15 repeat entry 1, and entry 16 is the third string.
  EXPECT_EQ(lists.Get(11, 1), "Fac 1");
  EXPECT_EQ(lists.Get(11, 15), "Fac 1");
  EXPECT_EQ(lists.Get(11, 16), "Fac 2");
  // From 16 on the string number is the value less 14, so value 33 takes string 19, the last of
  // the 20 stored.
  EXPECT_EQ(lists.Get(11, 33), "Fac 19");
  EXPECT_EQ(lists.Get(12, 27), "Org 27");
  EXPECT_EQ(lists.Get(13, 14), "Amm 14");
  EXPECT_EQ(lists.Get(14, 48), "Bld 48");
  EXPECT_EQ(lists.Get(15, 28), "Overspawn Autopsy");
  EXPECT_EQ(lists.Get(15, 29), "Overspawn Autopsy");
  EXPECT_EQ(lists.Get(15, 32), "The Real Alien Threat");
  EXPECT_EQ(lists.Get(16, 12), "One Way To Win");
  EXPECT_EQ(lists.Get(17, 12), "Alien Craft Energy Source");

  EXPECT_EQ(editor_.state.FieldCatalogue[0][15].comment,
            "Linking a research topic to an item in the unused VIP's group causes the game to crash upon "
            "displaying it!");
  // Field 9 has no list row of its own: it names another topic and takes the text from the record
  // names, so renaming a topic changes what it shows.
  EXPECT_EQ(editor_.state.FieldListCode[0][9], kListRecordName);
  EXPECT_EQ(editor_.state.TextGrid[5][2], "Old " + TopicName(5)) << "backup names";
  EXPECT_EQ(editor_.state.BackupValues(5, 12), editor_.state.FieldValues(5, 12) + 1) << "backup values";
  // LoadedValues keeps what was read from the file, so it equals the current value as long as
  // nothing is edited.
  EXPECT_EQ(editor_.state.LoadedValues(5, 12), editor_.state.FieldValues(5, 12));
}

TEST_F(ResearchTest, ValueTextDecodesTheDependentFields) {
  LoadAndDescribe();
  struct Case {
    int group_field;  // -1: no group field
    int64_t group;
    int field;
    int64_t value;
    const char* text;
  } cases[] = {
      // Item prerequisites by the group three fields before.
      {3, 0, 6, 5, "Veq 5"},
      {3, 0, 6, 49, "49"},
      {3, 0, 6, 65535, "N/A"},
      {3, 1, 6, 86, "Aeq 86"},
      {3, 1, 6, 87, "87"},
      {4, 2, 7, 14, "Amm 14"},
      {4, 2, 7, 15, "15"},
      {5, 3, 8, 29, "Overspawn (Dead)"},
      {5, 3, 8, 30, "30"},
      {5, 255, 8, 3, "3"},
      {5, 255, 8, 65535, "N/A"},
      {3, 0, 6, -1, "-1"},
      // Tech prerequisites name a topic.
      {-1, 0, 9, 3, "Topic 3"},
      {-1, 0, 11, 98, "Topic 98"},
      {-1, 0, 10, 65535, "None"},
      {-1, 0, 9, 99, "99"},
      // The UFOPaedia item by the UFOPaedia group.
      {15, 0, 16, 5, "5"},
      {15, 0, 16, 10, "Veh 10"},
      {15, 0, 16, 33, "33"},
      {15, 0, 16, 65535, "65535"},
      {15, 1, 16, 2, "Fac 1"},
      {15, 2, 16, 0, "0"},
      {15, 2, 16, 1, "Veq 1"},
      {15, 3, 16, 86, "Aeq 86"},
      {15, 4, 16, 27, "Org 27"},
      {15, 5, 16, 3, "3"},
      {15, 6, 16, 29, "Overspawn Autopsy"},
      {15, 7, 16, 48, "Bld 48"},
      {15, 8, 16, 12, "One Way To Win"},
      {15, 9, 16, 13, "13"},
      // Plain numbers and list rows.
      {-1, 0, 12, 200, "200"},
      {-1, 0, 0, 1, "Lab 1"},
      {-1, 0, 0, 2, "2"},
      {-1, 0, 2, 4, "???"},
      {-1, 0, 4, 255, "None"},
      {-1, 0, 15, 9, "Ped 9"},
      {-1, 0, 15, 10, "10"},
  };
  // All cases work on the same record and nothing is reset between them, so each one must set the
  // group it depends on.
  for (const Case& c : cases) {
    // The group decides which list the value is looked up in. With field 15 at 1, value 2 of field
    // 16 goes through the gapped list and shows "Fac 1"; with field 15 at 2, value 1 shows "Veq
    // 1".
    if (c.group_field >= 0) Set(c.group_field, c.group);
    Set(c.field, c.value);
    EXPECT_EQ(Text(c.field), c.text) << "field " << c.field << " group " << c.group << " value " << c.value;
  }
}

// The dependent fields show the entry their group picks even when that name is empty, where the
// plain list fields fall back to the number.
TEST_F(ResearchTest, EmptyNamesInTheRangeOfADependentListShowEmpty) {
  // The lists are filled by the describer, so the names can be emptied only after it has run.
  LoadAndDescribe();
  editor_.state.ValueLists.Row(6).Set(7, "");  // a vehicle equipment name left empty
  editor_.state.ValueLists.Row(1).Set(1, "");  // a lab size name left empty
  // Topic names are read from the grid's current column, so this reaches field 9 without
  // describing the section again.
  editor_.state.TextGrid[4][0] = "";           // a topic renamed to nothing
  struct Case {
    int group_field;
    int64_t group;
    int field;
    int64_t value;
    const char* text;
  } cases[] = {
      {3, 0, 6, 7, ""},    // item of group 0
      {15, 2, 16, 7, ""},  // UFOPaedia item of group 2
      {-1, 0, 9, 4, ""},   // tech prerequisite
      {-1, 0, 0, 1, "1"},  // a plain list field
  };
  // Value 7 is empty in row 6 and shows as empty through group 0, while value 1 of the plain field
  // 0 is just as empty in row 1 but shows "1".
  for (const Case& c : cases) {
    if (c.group_field >= 0) Set(c.group_field, c.group);
    Set(c.field, c.value);
    EXPECT_EQ(Text(c.field), c.text) << "field " << c.field << " value " << c.value;
  }
}

TEST_F(ResearchTest, BrowseScreenShowsTheDecodedValueColumn) {
  // Only the loader runs here; DescribeSection further down does the describing itself before it
  // starts browsing.
  LoadSection(editor_, kResearchLayout);
  editor_.state.CurrentRecord = 0;
  // Group 1 in field 3 makes field 6 an "Aeq" item, so its value 7 has to appear as "Aeq 7".
  editor_.state.FieldValues(0, 3) = 1;
  editor_.state.FieldValues(0, 6) = 7;
  editor_.state.FieldValues(0, 9) = 65535;
  // The script has a single key. The browse loop handles it and then asks for another, which
  // raises ScriptExhausted and leaves the screen as last drawn.
  HeadlessBackend backend(ParseKeyScript("Right"), out_);
  Console console(backend);
  Editor editor(console, folder_);
  // The second editor starts without this edition's offsets, and the describer needs them to find
  // the lists in the executable.
  editor.UfoOffsets = editor_.UfoOffsets;
  // The state is moved, so from here on the values belong to the new editor and editor_.state must
  // not be read again in this test.
  editor.state = std::move(editor_.state);
  EXPECT_THROW(DescribeSection(editor, kResearchLayout), ScriptExhausted);

  const Screen& screen = console.screen();
  // Joins the glyphs of a run of cells in one row, ignoring their colours.
  auto text = [&](int row, int col, int length) {
    std::string cells;
    for (int c = col; c < col + length; ++c) cells += static_cast<char>(screen.CellAt(row, c).glyph);
    return cells;
  };
  EXPECT_EQ(text(2, 38, 15), "Lab Size Needed");
  // Field f is drawn on row 2 + f. The five characters of "Aeq 7" end at column 98, so they start
  // at 98 - 5 + 1 = 94; the four of "None" start at 95.
  EXPECT_EQ(text(2 + 6, 98 - 5 + 1, 5), "Aeq 7") << "right-aligned to column 98";
  EXPECT_EQ(text(2 + 9, 95, 4), "None");
  // Row 18 is 2 + 16, the last field. The 16 cells are the two leading glyphs and the 14
  // characters of the text.
  EXPECT_EQ(text(18, 38, 16),
            "\xC0\x1A"
            "UFOPaedia Item");
}

}  // namespace
}  // namespace quord
