// The generic loader and describer on the made-up Gadgets section, and the shared readers.
#include "engine/layout.h"

#include <gtest/gtest.h>

#include "engine/readers.h"
#include "engine_fixture.h"

namespace quord::testing {
namespace {

using LayoutTest = EngineFixture;

TEST_F(LayoutTest, NamesAreTrimmedAndTheirBlanksBecomeBudget) {
  LoadGadgets(4, {"Alpha", "Beta  ", " Gamma", "Delta   "});
  const SectionState& s = state();
  std::vector<std::string> shown;
  for (int r = 0; r <= s.LastRecord; ++r) {
    shown.push_back(s.TextGrid[r][0]);
    EXPECT_EQ(s.TextGrid[r][1], s.TextGrid[r][0]);
    EXPECT_EQ(s.NameGroup[r], 0);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Delta"}));
  ASSERT_EQ(s.NameBudget.size(), 1u);
  EXPECT_EQ(s.NameBudget[0][0], 6);
  EXPECT_EQ(s.NameBudget[0][1], 0);  // the offset-table index of the block
  // The backup names are read untrimmed, with the backup's own first letter.
  EXPECT_EQ(s.TextGrid[0][2], "Xlpha");
  EXPECT_EQ(s.TextGrid[1][2], "Beta  ");
  EXPECT_EQ(NameRoomUsed(0), BlockSize(names_) - 4);
}

TEST_F(LayoutTest, RecordsKeepPositionsValuesAndTexts) {
  LoadGadgets(5);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 4);
  ASSERT_EQ(s.LastField.size(), 2u);
  EXPECT_EQ(s.LastField[0], 5);
  for (int r = 0; r <= s.LastRecord; ++r) {
    int64_t start = records_offset_ + int64_t{r} * kGadgetRecordSize;
    for (int f = 0; f <= 5; ++f)
      EXPECT_EQ(s.FieldPositions(r, f), start + kGadgetFields[f].offset) << r << "," << f;
    EXPECT_EQ(s.FieldValues(r, 0), r % 4);
    EXPECT_EQ(s.FieldValues(r, 1), -(r + 1));  // sign-extended
    EXPECT_EQ(s.FieldValues(r, 2), 1000 * r);
    EXPECT_EQ(s.FieldValues(r, 3), 0);  // a text keeps its bytes in TextGrid
    EXPECT_EQ(s.FieldValues(r, 4), 0);  // width 0
    EXPECT_EQ(s.FieldValues(r, 5), (r + 1) % 5);
    std::string label = "L" + std::to_string(r) + std::string(3, '\0');
    EXPECT_EQ(s.TextGrid[r][3], label);
    EXPECT_EQ(s.TextGrid[r][4], label);
    EXPECT_EQ(s.TextGrid[r][5], "B" + std::to_string(r) + std::string(3, '\0'));  // the backup's text
    EXPECT_EQ(s.RecordColour[r], 7);
    EXPECT_EQ(s.RecordType[r], 0);
  }
  for (int f = 0; f <= 5; ++f) {
    EXPECT_EQ(s.FieldSpec[0][f].width, kGadgetFields[f].width);
    EXPECT_EQ(s.FieldSpec[0][f].edit_kind, kGadgetFields[f].edit_kind);
    EXPECT_EQ(s.FieldCatalogue[0][f].name, kGadgetFields[f].name);
    EXPECT_EQ(s.FieldListCode[0][f], kGadgetFields[f].list_code);
  }
  EXPECT_EQ(s.CopySource, kNoCopySource);
  EXPECT_EQ(s.NameMode, 1);
  EXPECT_EQ(s.ValueListMax, 65535);
}

TEST_F(LayoutTest, CompareValuesComeFromLoadAndBackup) {
  LoadGadgets(3);
  const SectionState& s = state();
  for (int r = 0; r <= 2; ++r) {
    for (int f = 0; f <= 5; ++f) EXPECT_EQ(s.LoadedValues(r, f), s.FieldValues(r, f));
    EXPECT_EQ(s.BackupValues(r, 0), r % 4 + 10);
    EXPECT_EQ(s.BackupValues(r, 1), -(r + 1));
  }
}

TEST_F(LayoutTest, ValueListsOfEverySource) {
  LoadGadgets(3);
  const ValueListTable& lists = state().ValueLists;
  EXPECT_EQ(lists.Get(1, 0), "Zero");
  EXPECT_EQ(lists.Get(1, 2), "");
  EXPECT_EQ(lists.Get(1, 3), "Three");
  EXPECT_EQ(lists.Get(1, 255), "None");
  EXPECT_EQ(lists.Get(2, 0), "Red");
  EXPECT_EQ(lists.Get(2, 1), "");
  EXPECT_EQ(lists.Get(2, 2), "Blue");
  EXPECT_EQ(lists.Get(3, 0), "G0");
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(lists.Get(3, i), "G1") << i;
  for (int i = 16; i <= 33; ++i) EXPECT_EQ(lists.Get(3, i), "G" + std::to_string(i - 14)) << i;
  EXPECT_EQ(lists.Get(3, 34), "");
  EXPECT_EQ(lists.Get(0, 0), "");   // no row 0
  EXPECT_EQ(lists.Get(18, 0), "");  // no row 18
}

TEST_F(LayoutTest, GappedListReadsTwentyStrings) {
  LoadGadgets(3);
  int64_t after = ReadGappedList(editor(), 5);
  EXPECT_EQ(after, gapped_offset_ + BlockSize(GappedTexts()));
  EXPECT_EQ(state().ValueLists.Get(5, 15), "G1");
}

TEST_F(LayoutTest, FixedNameListKeepsZeroBytesAndDropsTrailingBlanks) {
  MakeGadgets(3);
  FileBytes bytes;
  bytes.Put(0, std::string(100 + 215 * 64, '\0'));
  std::string first = "Armour" + std::string(32, ' ');
  bytes.Put(100, first);
  std::string second = std::string("Gun\0X  ", 7) + std::string(31, ' ');
  bytes.Put(164, second);
  WriteFile(kCompanionExe, bytes.Data());
  OpenFiles();
  editor().UfoOffsets[64] = 101;
  ReadFixedNameList(editor(), 1, 4);
  EXPECT_EQ(state().ValueLists.Get(4, 0), "Armour");
  EXPECT_EQ(state().ValueLists.Get(4, 1), std::string("Gun\0X", 5));
  EXPECT_EQ(state().ValueLists.Get(4, 2), std::string(38, '\0'));

  // One byte short of the last name: refused.
  bytes.Data().resize(100 + 214 * 64 + 37);
  WriteFile(kCompanionExe, bytes.Data());
  OpenFiles();
  EXPECT_THROW(ReadFixedNameList(editor(), 1, 4), DataOutsideFile);
}

// A truncated file is refused before anything of the loaded section changes.
TEST_F(LayoutTest, DataOutsideTheFileIsRefusedAndTheStateKept) {
  struct Case {
    const char* what;
    int64_t keep;  // bytes of the game file kept (from the start); set per case below
  };
  LoadGadgets(6);
  int64_t last_record_end = records_offset_ + 6 * kGadgetRecordSize;
  const Case cases[] = {
      {"inside the last record", last_record_end - 1},
      {"inside the name block", kNamesOffset + 3},
      {"before the name block", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadGadgets(6);
    state().FieldValues(2, 2) = 777;
    std::string cut = game_bytes_.substr(0, static_cast<size_t>(c.keep));
    WriteFile(kExe, cut);
    OpenFiles();
    try {
      LoadLayout(editor(), layout_);
      ADD_FAILURE() << "no DataOutsideFile";
    } catch (const DataOutsideFile& e) {
      EXPECT_EQ(e.file, "ufoexe\\TEST.EXE");
    }
    EXPECT_EQ(state().FieldValues(2, 2), 777);
    EXPECT_EQ(state().LastRecord, 5);
  }
}

TEST_F(LayoutTest, NameWithoutTerminatorIsOutsideTheFile) {
  MakeGadgets(2);
  WriteFile(kExe, std::string(static_cast<size_t>(kNamesOffset), '\0') + "Unending");
  OpenFiles();
  EXPECT_THROW(LoadLayout(editor(), layout_), DataOutsideFile);
}

TEST_F(LayoutTest, ShortBackupIsRefusedBeforeTheDescriptionChanges) {
  MakeGadgets(3);
  OpenFiles();
  LoadLayout(editor(), layout_);
  WriteFile(kBackupExe, backup_bytes_.substr(0, static_cast<size_t>(records_offset_ + 20)));
  OpenFiles();
  try {
    DescribeLayout(editor(), layout_);
    ADD_FAILURE() << "no DataOutsideFile";
  } catch (const DataOutsideFile& e) {
    EXPECT_EQ(e.file, "QUOR'BAK\\ufoexe\\TEST.EXE");
  }
  EXPECT_EQ(state().ValueLists.Get(1, 0), "");
  EXPECT_EQ(state().TextGrid[0][2], "");
}

// The backup of a saved game is the executable; the saved game's positions may lie beyond it.
TEST_F(LayoutTest, SavedGameBackupPositionsBeyondTheExecutableReadAsZero) {
  MakeGadgets(3);
  OpenFiles(5);
  LoadLayout(editor(), layout_);
  WriteFile(kBackupExe, backup_bytes_.substr(0, static_cast<size_t>(records_offset_ + kGadgetRecordSize)));
  OpenFiles(5);
  DescribeLayout(editor(), layout_);
  EXPECT_EQ(state().BackupValues(0, 0), 10);
  EXPECT_EQ(state().BackupValues(2, 0), 0);
}

// An offset-table entry is looked up in the table of the executable it is read from.
TEST_F(LayoutTest, TablesResolveThroughTheOffsetTableOfTheFileRead) {
  MakeGadgets(1);
  editor().UfoOffsets[7] = 501;
  editor().TacOffsets[3] = 901;
  const TableRef both{7, 3, -1};
  struct Case {
    int part_code;
    int slot;
    int64_t offset;  // 500 through UfoOffsets, 900 through TacOffsets
  };
  const Case cases[] = {
      {1, 0, 500},  {1, 1, 900},  {1, 2, 500},   // cityscape rules: UFO2P, TACP, backup of UFO2P
      {2, 0, 900},  {2, 1, 500},  {2, 2, 900},   // battlescape rules: TACP, UFO2P, backup of TACP
      {5, 0, 500},  {5, 1, 500},  {5, 2, 500},   // city saved game: the executable is UFO2P
      {13, 0, 900}, {22, 1, 900}, {17, 2, 900},  // tactical saved game: the executable is TACP
      {23, 1, 500}, {30, 1, 500},                // map files: names from UFO2P
  };
  for (const Case& c : cases) {
    state().PartCode = c.part_code;
    EXPECT_EQ(ResolveTableIn(editor(), both, c.slot), c.offset) << c.part_code << " slot " << c.slot;
    EXPECT_EQ(ResolveTableIn(editor(), TableRef{7, 3, 1234}, c.slot), 1234);
  }
  state().PartCode = 1;
  EXPECT_EQ(ResolveTable(editor(), both), 500);
  EXPECT_EQ(ResolveTable(editor(), TableRef{-1, 3, -1}), -1);
  state().PartCode = 2;
  EXPECT_EQ(ResolveTable(editor(), both), 900);
  EXPECT_EQ(ResolveTable(editor(), TableRef{7, -1, -1}), -1);
  state().PartCode = 14;
  EXPECT_EQ(ResolveTable(editor(), both), 900);
}

// The battlescape part reads a list of UFO2P.EXE, its CompanionFile, through UfoOffsets.
TEST_F(LayoutTest, BattlescapeListFromTheCityExecutable) {
  MakeGadgets(3);
  WriteFile(kCompanionExe, std::string(40, '\0') + std::string("Far\0Near\0", 9));
  OpenFiles(2);
  editor().TacOffsets[1] = editor().UfoOffsets[1];  // the records lie alike in both
  editor().UfoOffsets[10] = 41;
  editor().TacOffsets[10] = 1;  // would read the zero bytes before it instead
  const ValueListDef lists[] = {{2, ListSource::Strings, TableRef{10, 10, -1}, 2, {}, {}, 1}};
  const RecordRun runs[] = {{TableRef{1, 1, -1}, 3, kGadgetRecordSize, 0}};
  SectionLayout layout = layout_;
  layout.runs = runs;
  layout.names = {};
  layout.lists = lists;
  LoadLayout(editor(), layout);
  DescribeLayout(editor(), layout);
  EXPECT_EQ(state().ValueLists.Get(2, 0), "Far");
  EXPECT_EQ(state().ValueLists.Get(2, 1), "Near");
}

TEST_F(LayoutTest, RunsOfDifferentRecordTypes) {
  MakeGadgets(4);
  const RecordRun runs[] = {{TableRef{1, -1, -1}, 2, kGadgetRecordSize, 0},
                            {TableRef{-1, -1, records_offset_ + 2 * kGadgetRecordSize}, 2, 3, 1}};
  SectionLayout mixed = layout_;
  mixed.runs = runs;
  OpenFiles();
  LoadLayout(editor(), mixed);
  EXPECT_EQ(state().LastRecord, 3);
  EXPECT_EQ(state().RecordType, (std::vector<int32_t>{0, 0, 1, 1}));
  EXPECT_EQ(state().LastField, (std::vector<int32_t>{5, 1}));
  EXPECT_EQ(state().FieldPositions(3, 1), records_offset_ + 2 * kGadgetRecordSize + 3 + 1);
  EXPECT_EQ(state().FieldValues(2, 0), 2);  // Kind of the third gadget, read as type 1's field A
}

TEST(ReadValueAt, WidthsAndSigns) {
  struct Case {
    std::string bytes;
    int width;
    int64_t value;
  };
  const Case cases[] = {
      {"\xff", 1, 255},
      {"\xff", -1, -1},
      {"\x7f", -1, 127},
      {"\xfe\xff", -2, -2},
      {"\xfe\xff", 2, 65534},
      {std::string("\x00\x00\x00\x80", 4), -4, -2147483648LL},
      {"\xff\xff\xff\xff", 4, 4294967295LL},
      {std::string("\x34\x12\x00\x00", 4), 4, 0x1234},
  };
  auto dir = std::filesystem::temp_directory_path() / ("quord_readvalue_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    {
      std::ofstream out(dir / "v.bin", std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    GameFile file;
    ASSERT_TRUE(file.Open(dir / "v.bin"));
    EXPECT_EQ(ReadValueAt(file, 0, c.width), c.value) << c.width;
    EXPECT_THROW(ReadValueAt(file, 1, c.width), DataOutsideFile);
  }
  std::filesystem::remove_all(dir);
}

TEST(ReplaceAll, ReplacesEachOccurrenceOnce) {
  struct Case {
    const char* find;
    const char* replacement;
    const char* text;
    const char* result;
  };
  const Case cases[] = {
      {"a", "aa", "banana", "baanaanaa"},  // doubling ends
      {"ab", "xaby", "abab", "xabyxaby"},     {"", "x", "text", "text"},
      {"&", " and ", "1&2&", "1 and 2 and "}, {"zz", "y", "zzz", "yz"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplaceAll(c.find, c.replacement, c.text), c.result) << c.text;
}

TEST(Trim, BlanksAndZeros) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimZeros(std::string("\0a\0b\0\0", 6)), std::string("a\0b", 3));
  EXPECT_EQ(TrimZeros(std::string(3, '\0')), "");
}

TEST(SparseList, OnlyNamedEntriesAreKept) {
  SparseList list;
  list.Set(65535, "None");
  list.Set(3, "Three");
  list.Set(3, "");
  EXPECT_EQ(list.Entries().size(), 1u);
  EXPECT_EQ(list.Get(65535), "None");
  EXPECT_EQ(list.Get(3), "");
  ValueListTable table;
  EXPECT_THROW(table.Set(18, 0, "x"), RuntimeFault);
}

}  // namespace
}  // namespace quord::testing
