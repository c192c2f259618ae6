// Manufacturing: the layout tables, loading from a small synthetic UFO2P.EXE of the English
// pentium edition, the value lists with the 34th vehicle type, the market base prices read from the
// market's three runs, and the value column's decoding of the produced item.
#include "sections/rules/manufacturing.h"

#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/value_entry.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kRules = 43;
constexpr int kRecordSize = 50;
constexpr int kSpareBlanks = 3;  // trailing blanks of the last rule name: the block's spare room
constexpr int kGroupField = 16;
constexpr int kItemField = 17;

// A value for every field that tells record and field apart.
int64_t FieldValueOf(int rule, int field, int width) {
  int64_t value = rule * 37 + field * 5 + 2;
  return width == 1 ? value % 200 : value;
}

// The base price of market record j, and what lies in the gaps between the market's runs.
int64_t PriceOf(int record) {
  return 100000 + record * 11;
}
constexpr int64_t kGapPrice = 77777;

// A UFO2P.EXE of the edition's size holding only what Manufacturing reads; `shift` makes a backup
// copy whose values and names differ.
void WriteManufacturingImage(const fs::path& path, int shift) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(10), Numbered(shift ? "Old Rule" : "Rule", kRules, kSpareBlanks));

  WriteRecords(image, kManufacturingLayout, Executable::City,
               [&](int rule, int field, int width) { return FieldValueOf(rule, field, width) + shift; });

  struct List {
    int index;
    const char* stem;
    int count;
  } lists[] = {{0, "Topic", 99}, {2, "Lab", 2},   {3, "Aeq", 87},  {4, "Veq", 49},
               {7, "Veh", 33},   {12, "Amm", 15}, {15, "Extra", 1}};
  for (const List& list : lists) image.Strings(UfoAt(list.index), Numbered(list.stem, list.count));

  // The market: records 0..82 back to back, 83..97 two bytes after record 82's end, 98..184 from
  // table offset 3128. The gaps hold a price the describer must not take.
  const int64_t market = UfoAt(42);
  for (int64_t at = market; at < market + 3128 + 87 * 22; at += 2) image.Value(at, kGapPrice, 2);
  for (int record = 0; record < 185; ++record) {
    int64_t start = record < 83   ? market + record * 22
                    : record < 98 ? market + 1828 + (record - 83) * 22
                                  : market + 3128 + (record - 98) * 22;
    image.Value(start, 0, 2);
    image.Value(start + 2, PriceOf(record), 4);
  }
}

class ManufacturingTest : public SectionFixture {
 protected:
  ManufacturingTest() : SectionFixture("manufacturing") {
    WriteManufacturingImage(dir_ / "UFO2P.EXE", 0);
    WriteManufacturingImage(dir_ / "BACKUP.EXE", 1);
    editor_.state.PartCode = 1;
    EXPECT_TRUE(editor_.state.SectionFile.Open(dir_ / "UFO2P.EXE"));
    EXPECT_TRUE(editor_.state.BackupFile.Open(dir_ / "BACKUP.EXE"));
  }

  // Loader and describer as the part menu runs them; the browse loop stops at its first key read.
  void LoadAndDescribe() {
    LoadSection(editor_, kManufacturingLayout);
    EXPECT_THROW(DescribeSection(editor_, kManufacturingLayout), ScriptExhausted);
  }
  void Set(int field, int64_t value) {
    editor_.state.FieldValues(editor_.state.CurrentRecord, field) = value;
  }
  std::string Text(int field) { return SectionValueText(editor_, field); }
  std::string Cells(int row, int col, int length) {
    std::string cells;
    for (int c = col; c < col + length; ++c)
      cells += static_cast<char>(console_.screen().CellAt(row, c).glyph);
    return cells;
  }
};

TEST_F(ManufacturingTest, LoaderReadsNamesRecordsAndSettings) {
  LoadSection(editor_, kManufacturingLayout);
  const SectionState& state = editor_.state;
  EXPECT_EQ(state.LastRecord, 42);
  ASSERT_EQ(state.LastField.size(), 1u);
  EXPECT_EQ(state.LastField[0], 18);
  EXPECT_EQ(state.ValueListMax, 65535);
  EXPECT_EQ(state.ViewKind, 1);
  EXPECT_EQ(state.NameMode, 1);
  EXPECT_EQ(state.MirrorPass, 0);
  EXPECT_EQ(state.CopySource, kNoCopySource);
  ASSERT_EQ(state.NameBudget.size(), 1u);
  EXPECT_EQ(state.NameBudget[0][0], kSpareBlanks);
  EXPECT_EQ(state.NameBudget[0][1], 10);
  EXPECT_EQ(state.TextGrid[42][0], "Rule 42") << "trimmed";
  EXPECT_EQ(state.TextGrid[42][1], "Rule 42");

  const std::span<const FieldDef> fields = kManufacturingLayout.types[0].fields;
  for (int rule : {0, 21, 42}) {
    EXPECT_EQ(state.RecordColour[rule], 7);
    for (int f = 0; f <= 18; ++f) {
      EXPECT_EQ(state.FieldValues(rule, f), FieldValueOf(rule, f, fields[f].width)) << rule << "," << f;
      EXPECT_EQ(state.FieldPositions(rule, f), UfoAt(11) + rule * kRecordSize + fields[f].offset);
    }
  }
}

TEST_F(ManufacturingTest, DescriberFillsTheListsTheBackupAndTheMarketPrices) {
  LoadAndDescribe();
  const SectionState& state = editor_.state;
  const ValueListTable& lists = state.ValueLists;
  struct Case {
    int row;
    int entry;
    const char* text;
  } cases[] = {
      {1, 0, "No"},      {1, 1, "Yes"},      {2, 98, "Topic 98"}, {2, 99, ""},       {2, 65535, "None"},
      {3, 48, "Veq 48"}, {4, 86, "Aeq 86"},  {5, 14, "Amm 14"},   {6, 32, "Veh 32"}, {6, 33, "Extra 0"},
      {6, 34, ""},       {7, 3, "Vehicles"}, {8, 1, "Lab 1"},     {9, 1, "Any"},     {9, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(lists.Get(c.row, c.entry), c.text) << c.row << "," << c.entry;
  EXPECT_EQ(state.FieldListCode[0][5], 2);
  EXPECT_EQ(state.FieldListCode[0][kItemField], kListPlain);
  EXPECT_EQ(state.FieldCatalogue[0][4].comment,
            "See [Tech Prerequisite 1,2&3]. Defines whether each tech needs to have been researched, or just "
            "one of them.");
  EXPECT_EQ(state.FieldCatalogue[0][kItemField].comment, "No Comment.");
  EXPECT_EQ(state.TextGrid[5][2], "Old Rule 5") << "backup names";
  EXPECT_EQ(state.BackupValues(5, 15), state.FieldValues(5, 15) + 1) << "backup values";
  EXPECT_EQ(state.LoadedValues(5, 15), state.FieldValues(5, 15));

  ASSERT_EQ(state.AuxTable.size(), 185u);
  for (int record : {0, 1, 82, 83, 97, 98, 184}) {
    ASSERT_EQ(state.AuxTable[record].size(), 1u);
    EXPECT_EQ(state.AuxTable[record][0], PriceOf(record)) << "market record " << record;
  }
}

TEST_F(ManufacturingTest, AMarketPastTheEndOfTheFileKeepsTheSectionAsLoaded) {
  LoadSection(editor_, kManufacturingLayout);
  editor_.state.CloseAllFiles();
  const fs::path short_file = dir_ / "UFO2P.EXE";
  fs::resize_file(short_file, UfoAt(42) + 3128 + 40 * 22);  // ends inside the third run
  ASSERT_TRUE(editor_.state.SectionFile.Open(short_file));
  ASSERT_TRUE(editor_.state.BackupFile.Open(dir_ / "BACKUP.EXE"));
  EXPECT_THROW(DescribeSection(editor_, kManufacturingLayout), DataOutsideFile);
  EXPECT_TRUE(editor_.state.AuxTable.empty());
  EXPECT_TRUE(editor_.state.ValueLists.Row(2).Empty()) << "no list was kept";
}

TEST_F(ManufacturingTest, ValueTextNamesTheItemFromTheListOfItsGroup) {
  LoadAndDescribe();
  struct Case {
    int field;
    int64_t group;  // field 16
    int64_t value;
    const char* text;
  } cases[] = {
      {kItemField, 0, 0, "Veq 0"},
      {kItemField, 0, 48, "Veq 48"},
      {kItemField, 0, 49, "49"},
      {kItemField, 1, 86, "Aeq 86"},
      {kItemField, 1, 87, "87"},
      {kItemField, 2, 14, "Amm 14"},
      {kItemField, 2, 15, "15"},
      {kItemField, 3, 32, "Veh 32"},
      {kItemField, 3, 33, "Extra 0"},  // the 34th vehicle type, from UfoOffsets[15]
      {kItemField, 3, 34, "34"},
      {kItemField, 4, 0, "0"},
      {kItemField, 4, 5, "5"},
      {kItemField, 65535, 3, "3"},
      {kItemField, 0, -1, "-1"},
      // The group and the other list fields by their own lists.
      {kGroupField, 0, 2, "Vehicle Equipment Ammo"},
      {kGroupField, 0, 4, "4"},
      {5, 0, 65535, "None"},
      {6, 0, 98, "Topic 98"},
      {7, 0, 99, "99"},
      {7, 0, 65534, "65534"},
      {0, 0, 1, "Yes"},
      {0, 0, 2, "2"},
      {4, 0, 0, "All"},
      {18, 0, 1, "Lab 1"},
      {15, 0, 123456, "123456"},
  };
  for (const Case& c : cases) {
    Set(kGroupField, c.group);
    Set(c.field, c.value);
    EXPECT_EQ(Text(c.field), c.text) << "field " << c.field << " group " << c.group << " value " << c.value;
  }
}

// The picker offers what the value column names: the list of the group; another group has no list,
// so its item is a typed number.
TEST_F(ManufacturingTest, TheItemPickerOffersTheListOfTheGroup) {
  LoadAndDescribe();
  struct Case {
    int64_t group;
    int row;
  } cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}};
  for (const Case& c : cases) {
    editor_.state.CurrentField = kItemField;
    Set(kGroupField, c.group);
    // The picker stops at its key read with PickList filled.
    EXPECT_THROW(ValueEntry(editor_, static_cast<int>(EditKind::PickDependent)), ScriptExhausted);
    const std::vector<NamedEntry>& picked = editor_.state.PickList.Entries();
    const std::vector<NamedEntry>& row = editor_.state.ValueLists.Row(c.row).Entries();
    ASSERT_EQ(picked.size(), row.size()) << "group " << c.group;
    for (size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(picked[i].index, row[i].index);
      EXPECT_EQ(picked[i].text, row[i].text);
    }
  }
  EXPECT_EQ(editor_.state.PickList.Get(33), "Extra 0") << "the vehicles include the 34th";
  for (int64_t group : {4, 255}) {
    Set(kGroupField, group);
    editor_.state.PickList.Clear();
    EXPECT_THROW(ValueEntry(editor_, static_cast<int>(EditKind::PickDependent)), ScriptExhausted);
    EXPECT_TRUE(editor_.state.PickList.Empty()) << "group " << group;
  }
}

TEST_F(ManufacturingTest, BrowseScreenShowsTheProducedItem) {
  LoadSection(editor_, kManufacturingLayout);
  editor_.state.FieldValues(0, kGroupField) = 3;
  editor_.state.FieldValues(0, kItemField) = 33;
  EXPECT_THROW(DescribeSection(editor_, kManufacturingLayout), ScriptExhausted);
  EXPECT_EQ(Cells(2, 3, 6), "Rule 0");
  EXPECT_EQ(Cells(2 + kGroupField, 38, 10), "Item Group");
  EXPECT_EQ(Cells(2 + kGroupField, 91, 8), "Vehicles");
  EXPECT_EQ(Cells(2 + kItemField, 38, 6),
            "\xC0\x1A"
            "Item");
  EXPECT_EQ(Cells(2 + kItemField, 92, 7), "Extra 0") << "right-aligned to column 98";
  EXPECT_EQ(Cells(37, 62, 4), "View");
  EXPECT_EQ(console_.screen().CellAt(37, 62).fg, 15) << "V is lit: the section has a view";
}

}  // namespace
}  // namespace quord
