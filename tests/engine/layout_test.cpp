// The generic loader and describer on the made-up Gadgets section, and the shared readers.
#include "engine/layout.h"

#include <gtest/gtest.h>

#include "engine/readers.h"
#include "engine/save.h"
#include "engine_fixture.h"
#include "support/byte_checks.h"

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

// A block that keeps its names as stored: blanks and all, no spare bytes, and written back as read.
TEST_F(LayoutTest, AnUntrimmedBlockKeepsItsNamesAsStored) {
  MakeGadgets(4, {"Alpha", "Beta  ", " Gamma", "Delta   "});
  name_blocks_[0].trimmed = false;
  OpenFiles();
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  EXPECT_EQ(state().TextGrid[1][0], "Beta  ");
  EXPECT_EQ(state().TextGrid[2][0], " Gamma");
  EXPECT_EQ(state().TextGrid[3][1], "Delta   ");
  EXPECT_EQ(state().NameBudget[0][0], 0);
  ASSERT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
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
    EXPECT_EQ(s.FieldSpec[0][f].edit_kind, static_cast<int>(kGadgetFields[f].edit_kind));
    EXPECT_EQ(s.FieldCatalogue[0][f].name, kGadgetFields[f].name);
    EXPECT_EQ(s.FieldListCode[0][f], static_cast<int>(kGadgetFields[f].list_code));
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

// A backup that matches the game file but for one byte: that record's value comes from the backup,
// every other value is the one loaded (all of them where no byte differs).
TEST_F(LayoutTest, TheBackupValueOfTheOneRecordThatDiffersIsReadFromTheBackup) {
  struct Case {
    int record;
    int byte;  // within the record
    int field;
    int64_t backup_value;
  };
  const Case cases[] = {
      {0, 13, 5, 1 + 256},          // the high byte of Link, the record's last byte
      {2, 6, 2, 2000 + (1 << 24)},  // the high byte of Big
      {3, 0, 0, 3 + 1},             // Kind, the record's first byte
      {-1, 0, 0, 0},                // no byte differs
  };
  for (const Case& c : cases) {
    MakeGadgets(4);
    std::string backup = game_bytes_;
    if (c.record >= 0) ++backup[static_cast<size_t>(records_offset_ + c.record * kGadgetRecordSize + c.byte)];
    WriteFile(kBackupExe, backup);
    OpenFiles();
    LoadLayout(editor(), layout_);
    DescribeLayout(editor(), layout_);
    const SectionState& s = state();
    for (int r = 0; r <= s.LastRecord; ++r) {
      for (int f : {0, 1, 2, 5}) {
        const int64_t expected = r == c.record && f == c.field ? c.backup_value : s.FieldValues(r, f);
        EXPECT_EQ(s.BackupValues(r, f), expected)
            << "byte " << c.byte << " of record " << c.record << ": " << r << "," << f;
      }
    }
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
  TableRef later = both;
  later.after_entry = 1828;  // a table some way after the entry (the market's later runs)
  EXPECT_EQ(ResolveTable(editor(), later), 500 + 1828);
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
  const ValueListDef lists[] = {
      {2, ListSource::Strings, TableRef{10, 10, -1}, 2, {}, {}, FileSlot::Companion}};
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

// ---- Sections kept in both executables -------------------------------------------------------

// Gadgets with a flag kept apart from the records, in a table only the city executable holds:
// two bytes per gadget, the flag in the second.
constexpr FieldDef kFlaggedFields[] = {
    {0, 1, EditKind::NextEntry, ListRow(1), "Kind", "What kind of gadget it is."},
    {3, 4, EditKind::TypeNumber, ListCode::Plain, "Big", "A big number."},
    {1, 1, EditKind::NextEntry, ListCode::Plain, "Flag", "Kept apart.", TableRef{9, -1, -1}, 2},
};
constexpr RecordTypeDef kFlaggedType[] = {{kFlaggedFields}};

class SharedLayoutTest : public EngineFixture {
 protected:
  static constexpr int kRecords = 3;
  static constexpr int kCompanionShift = 300;  // where the records lie in the other executable

  // The gadget file with the flag table after it, a companion file that is long enough for the
  // records and names at the other executable's offsets, and the offset tables of both.
  void SetUp() override {
    EngineFixture::SetUp();
    MakeGadgets(kRecords);
    flags_offset_ = static_cast<int64_t>(game_bytes_.size());
    for (int i = 0; i < kRecords; ++i) game_bytes_ += std::string{'\xEE', static_cast<char>(50 + i)};
    WriteFile(kExe, game_bytes_);
    WriteFile(kBackupExe, game_bytes_);
    companion_ = std::string(game_bytes_.size() + kCompanionShift, '\x77');
    WriteFile(kCompanionExe, companion_);
    editor().UfoOffsets[9] = static_cast<int32_t>(flags_offset_ + 1);
    // The battlescape reads the same file through TacOffsets.
    editor().TacOffsets[1] = editor().UfoOffsets[1];
    editor().TacOffsets[5] = editor().UfoOffsets[0];
    runs_[0] = RecordRun{TableRef{1, 1, -1}, kRecords, kGadgetRecordSize, 0};
    name_blocks_[0] = NameBlockDef{TableRef{0, 5, -1}, 0, kRecords, 0};
    layout_.types = kFlaggedType;
    layout_.names = {};
    layout_.lists = {};
    layout_.name_mode = NameMode::Fixed;
    layout_.mirrored = true;
  }

  // The other executable's table of the records lies kCompanionShift bytes further on.
  void ShiftCompanionTables(int part_code) {
    int32_t& other = part_code == 1 ? editor().TacOffsets[1] : editor().UfoOffsets[1];
    other += kCompanionShift;
  }

  int64_t flags_offset_ = 0;
  std::string companion_;
};

TEST_F(SharedLayoutTest, AFieldKeptApartIsReadFromItsOwnTable) {
  OpenFiles(1);
  LoadLayout(editor(), layout_);
  EXPECT_EQ(state().LastField, (std::vector<int32_t>{2}));
  for (int r = 0; r < kRecords; ++r) {
    EXPECT_EQ(state().FieldPositions(r, 2), flags_offset_ + 2 * r + 1) << r;
    EXPECT_EQ(state().FieldValues(r, 2), 50 + r);
    EXPECT_EQ(state().FieldValues(r, 0), r % 4) << "the record's own fields as before";
  }
}

TEST_F(SharedLayoutTest, APartWithoutTheTableHasNoSuchField) {
  OpenFiles(2);
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  EXPECT_EQ(state().LastField, (std::vector<int32_t>{1}));
  EXPECT_EQ(state().FieldValues.Cols(), 2);
  EXPECT_EQ(state().FieldCatalogue[0].size(), 2u);
  EXPECT_EQ(state().FieldCatalogue[0][1].name, "Big");
  EXPECT_EQ(state().FieldValues(2, 1), 2000);
}

TEST_F(SharedLayoutTest, OnlyTheLastFieldsMayBeMissingFromAPart) {
  static constexpr FieldDef kMisplaced[] = {
      {1, 1, EditKind::NextEntry, ListCode::Plain, "Flag", "Kept apart.", TableRef{9, -1, -1}, 2},
      {0, 1, EditKind::NextEntry, ListRow(1), "Kind", "What kind of gadget it is."},
  };
  static constexpr RecordTypeDef kMisplacedType[] = {{kMisplaced}};
  layout_.types = kMisplacedType;
  OpenFiles(1);
  EXPECT_NO_THROW(LoadLayout(editor(), layout_));
  OpenFiles(2);
  EXPECT_THROW(LoadLayout(editor(), layout_), RuntimeFault);
  EXPECT_EQ(state().PartCode, 2);
  EXPECT_EQ(state().LastField, (std::vector<int32_t>{1})) << "the loaded section is kept";
}

TEST_F(SharedLayoutTest, MirrorDeltaAndSkippedFieldsFollowThePart) {
  struct Case {
    int part_code;
    int skip_fields;  // the layout's own
    int delta;
    int mirror_skip;
  };
  const Case cases[] = {
      {1, 0, kCompanionShift, 1},  // the flag has no table in TACP.EXE
      {1, 1, kCompanionShift, 2},
      {2, 0, kCompanionShift, 0},  // the battlescape has no flag
      {2, 1, kCompanionShift, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "part " << c.part_code << " skip " << c.skip_fields);
    editor().UfoOffsets[1] = editor().TacOffsets[1] = static_cast<int32_t>(records_offset_ + 1);
    ShiftCompanionTables(c.part_code);
    layout_.mirror_skip_fields = c.skip_fields;
    OpenFiles(c.part_code);
    LoadLayout(editor(), layout_);
    EXPECT_EQ(state().MirrorPass, 1);
    EXPECT_EQ(state().MirrorDelta, c.delta);
    EXPECT_EQ(state().MirrorSkipFields, c.mirror_skip);
  }
  // The other executable's table lies before the section's: a negative distance.
  editor().UfoOffsets[1] = static_cast<int32_t>(records_offset_ + 1);
  editor().TacOffsets[1] = static_cast<int32_t>(records_offset_ + 1 - 20);
  OpenFiles(1);
  LoadLayout(editor(), layout_);
  EXPECT_EQ(state().MirrorDelta, -20);
  // Without a table in the other executable the section cannot be mirrored.
  runs_[0].start = TableRef{1, -1, -1};
  EXPECT_THROW(LoadLayout(editor(), layout_), RuntimeFault);
}

TEST_F(SharedLayoutTest, SavingWritesTheFlagIntoTheCityExecutableOnly) {
  ShiftCompanionTables(1);
  OpenFiles(1);
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  state().FieldValues(1, 0) = 9;
  state().FieldValues(1, 2) = 1;
  ASSERT_EQ(SaveChanges(editor(), 1), 1);
  const std::string game = ReadFile(kExe);
  const std::string companion = ReadFile(kCompanionExe);
  const int64_t kind = records_offset_ + kGadgetRecordSize;
  EXPECT_EQ(game[static_cast<size_t>(kind)], 9);
  EXPECT_EQ(game[static_cast<size_t>(flags_offset_ + 3)], 1);
  // The companion holds every record's Kind and Big at the shifted offsets, nothing else.
  std::vector<ByteRange> written;
  for (int r = 0; r < kRecords; ++r) {
    int64_t at = records_offset_ + int64_t{r} * kGadgetRecordSize + kCompanionShift;
    written.push_back({at, 1});
    written.push_back({at + 3, 4});
  }
  EXPECT_TRUE(ChangedOnlyWithin(companion_, companion, written));
  EXPECT_EQ(companion[static_cast<size_t>(kind + kCompanionShift)], 9);
}

TEST_F(SharedLayoutTest, NamesWrittenIntoBothExecutablesKeepBothBlockIndices) {
  layout_.names = name_blocks_;
  layout_.name_mode = NameMode::BothExecutables;
  struct Case {
    int part_code;
    int first;   // NameBudget column 1: the block in SectionFile's offset table
    int second;  // column 2: in the other executable's
  };
  for (const Case& c : {Case{1, 0, 5}, Case{2, 5, 0}}) {
    SCOPED_TRACE(c.part_code);
    OpenFiles(c.part_code);
    LoadLayout(editor(), layout_);
    ASSERT_EQ(state().NameBudget.size(), 1u);
    EXPECT_EQ(state().NameBudget[0][1], c.first);
    EXPECT_EQ(state().NameBudget[0][2], c.second);
  }
  // From the battlescape the second block is the city executable's, at UfoOffsets[0].
  DescribeLayout(editor(), layout_);
  state().TextGrid[1][0] = "Gadget9";
  // The city executable holds its own copy of the names, in a block of the same room.
  const std::string names_before = game_bytes_.substr(static_cast<size_t>(kNamesOffset), 24);
  std::string companion = ReadFile(kCompanionExe);
  companion.replace(static_cast<size_t>(kNamesOffset), names_before.size(), names_before);
  WriteFile(kCompanionExe, companion);
  ASSERT_EQ(SaveChanges(editor(), 1), 1);
  const std::string names = std::string("Gadget0\0Gadget9\0Gadget2\0", 24);
  EXPECT_EQ(ReadFile(kExe).substr(static_cast<size_t>(kNamesOffset), names.size()), names);
  EXPECT_EQ(ReadFile(kCompanionExe).substr(static_cast<size_t>(kNamesOffset), names.size()), names);
}

TEST_F(LayoutTest, BuiltInNamesAreFixedAndRecordTypesColourTheirRecords) {
  MakeGadgets(4);
  constexpr const char* kNames[] = {"First", "Second", "Third", "Fourth"};
  constexpr RecordTypeDef kColouredTypes[] = {{kGadgetFields}, {kShortFields, 8}};
  const RecordRun runs[] = {{TableRef{1, -1, -1}, 2, kGadgetRecordSize, 0},
                            {TableRef{-1, -1, records_offset_ + 2 * kGadgetRecordSize}, 2, 3, 1}};
  SectionLayout layout = layout_;
  layout.types = kColouredTypes;
  layout.runs = runs;
  layout.names = {};
  layout.name_mode = NameMode::Fixed;
  layout.fixed_names = kNames;
  OpenFiles();
  LoadLayout(editor(), layout);
  DescribeLayout(editor(), layout);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(state().TextGrid[r][0], kNames[r]);
    EXPECT_EQ(state().TextGrid[r][1], kNames[r]);
    EXPECT_EQ(state().TextGrid[r][2], "") << "no backup names";
    EXPECT_EQ(state().NameGroup[r], kFixedNameGroup);
  }
  EXPECT_EQ(state().RecordColour, (std::vector<int32_t>{7, 7, 8, 8}));

  // One built-in name per record, or the layout is refused.
  layout.fixed_names = std::span(kNames).first(3);
  EXPECT_THROW(LoadLayout(editor(), layout), RuntimeFault);
  EXPECT_EQ(state().TextGrid[3][0], "Fourth");
}

// A file that is nothing but records (a map file): as many whole records as it holds, at most the
// run's count, and never less than one. Bytes after the last whole record are no record: a save
// leaves them as they are and never makes the file longer. The records here are Things of
// kShortFields (3 bytes), at most 4, named by their number and coloured by their values.
class RecordsUpToTheFileEnd : public EngineFixture {
 protected:
  static constexpr const char* kThings = "ufodata\\THINGS.DAT";
  static constexpr const char* kBackupThings = "QUOR'BAK\\ufodata\\THINGS.DAT";
  static constexpr RecordTypeDef kThingType[] = {{kShortFields}};
  static constexpr RecordRun kThingRuns[] = {{{.fixed_offset = 0}, 4, 3, 0, true}};
  static int OddInRed(const SectionState& state, int record) {
    return state.FieldValues(record, 0) % 2 ? 4 : 7;
  }
  static constexpr SectionLayout kThingsLayout{.name = "Things",
                                               .types = kThingType,
                                               .runs = kThingRuns,
                                               .names = {},
                                               .lists = {},
                                               .name_mode = NameMode::Fixed,
                                               .numbered_names = "Thing ",
                                               .record_colour = OddInRed};

  // A file of `length` bytes: byte i is i + 1.
  void MakeThings(int length) {
    std::filesystem::create_directories(root_ / "ufodata");
    std::filesystem::create_directories(root_ / "QUOR'BAK" / "ufodata");
    std::string bytes;
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<char>(i + 1));
    WriteFile(kThings, bytes);
    WriteFile(kBackupThings, bytes);
    state().CloseAllFiles();
    OpenSlot(state().SectionFile, kThings);
    OpenSlot(state().BackupFile, kBackupThings);
    state().PartCode = 29;
  }
};

TEST_F(RecordsUpToTheFileEnd, AsManyWholeRecordsAsTheFileHoldsAndThePartialOneKept) {
  struct Case {
    int length;
    int records;
  };
  const Case cases[] = {{3, 1}, {8, 2}, {12, 4}, {20, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    MakeThings(c.length);
    LoadLayout(editor(), kThingsLayout);
    DescribeLayout(editor(), kThingsLayout);
    const SectionState& s = state();
    ASSERT_EQ(s.LastRecord, c.records - 1);
    const int last = s.LastRecord;
    EXPECT_EQ(s.FieldPositions(last, 1), 3 * last + 1);
    EXPECT_EQ(s.FieldValues(last, 0), 3 * last + 1);
    EXPECT_EQ(s.TextGrid[last][0], "Thing " + std::to_string(last));
    EXPECT_EQ(s.NameGroup[last], kFixedNameGroup);
    EXPECT_EQ(s.RecordColour[0], 4) << "value 1 is odd";
    if (c.records > 1) {
      EXPECT_EQ(s.RecordColour[1], 7) << "value 4 is even";
    }

    const std::string before = ReadFile(kThings);
    state().FieldValues(last, 1) = 0xBEEF;
    ASSERT_EQ(SaveChanges(editor(), 1), 1);
    EXPECT_TRUE(ChangedOnlyWithin(before, ReadFile(kThings), {{3 * last + 1, 2}}));
  }
}

TEST_F(RecordsUpToTheFileEnd, AFileTooShortForOneRecordIsRefused) {
  LoadGadgets(2);
  for (int length : {0, 2}) {
    MakeThings(length);
    try {
      LoadLayout(editor(), kThingsLayout);
      ADD_FAILURE() << "no DataOutsideFile for " << length << " bytes";
    } catch (const DataOutsideFile& e) {
      EXPECT_EQ(e.file, kThings);
    }
    EXPECT_EQ(state().LastRecord, 1) << "the gadgets stay loaded";
  }
}

// A list of the city executable is read from SectionFile in the cityscape and from CompanionFile
// in the battlescape; extra entries follow any list.
TEST_F(LayoutTest, CityExecutableListsAndExtraEntries) {
  MakeGadgets(3);
  const std::string city_list = std::string("Near\0Far\0", 9);
  WriteFile(kCompanionExe, std::string(40, '\0') + city_list);
  std::string game = game_bytes_ + city_list;
  WriteFile(kExe, game);
  const ListEntry none[] = {{65535, "None"}};
  const ValueListDef lists[] = {
      {2, ListSource::Strings, TableRef{10, -1, -1}, 2, {}, none, FileSlot::CityExecutable}};
  runs_[0].start = TableRef{1, 1, -1};
  SectionLayout layout = layout_;
  layout.names = {};
  layout.lists = lists;
  struct Case {
    int part_code;
    int64_t list_at;
  };
  for (const Case& c : {Case{1, static_cast<int64_t>(game_bytes_.size())}, Case{2, 40}}) {
    SCOPED_TRACE(c.part_code);
    editor().UfoOffsets[10] = static_cast<int32_t>(c.list_at + 1);
    editor().TacOffsets[1] = editor().UfoOffsets[1];
    OpenFiles(c.part_code);
    LoadLayout(editor(), layout);
    DescribeLayout(editor(), layout);
    EXPECT_EQ(state().ValueLists.Get(2, 0), "Near");
    EXPECT_EQ(state().ValueLists.Get(2, 1), "Far");
    EXPECT_EQ(state().ValueLists.Get(2, 65535), "None");
  }
  // The tactical saved games have no city executable open.
  OpenFiles(13);
  editor().TacOffsets[1] = editor().UfoOffsets[1];
  LoadLayout(editor(), layout);
  EXPECT_THROW(DescribeLayout(editor(), layout), RuntimeFault);
}

// ---- Names kept in the city executable -------------------------------------------------------

// A name block and the field names read from UFO2P.EXE whichever part opens the section: the
// cityscape reads them from SectionFile, the battlescape from CompanionFile.
class CityNamesLayoutTest : public EngineFixture {
 protected:
  static constexpr int kRecords = 3;
  static constexpr int64_t kCompanionNames = 40;

  void SetUp() override {
    EngineFixture::SetUp();
    MakeGadgets(kRecords, {"Alpha ", "Beta", "Gamma  "});
    // The battlescape reads the same records through TacOffsets; UFO2P.EXE, its CompanionFile,
    // holds the names at the offset of UfoOffsets[4], and six field names after them.
    editor().TacOffsets[1] = editor().UfoOffsets[1];
    editor().UfoOffsets[4] = static_cast<int32_t>(kCompanionNames + 1);
    companion_ = std::string(static_cast<size_t>(kCompanionNames), '\0') +
                 std::string("Far  \0Near\0Mid\0F0\0F1\0F2\0F3\0F4\0F5\0", 33) + std::string(16, '\0');
    WriteFile(kCompanionExe, companion_);
    runs_[0] = RecordRun{TableRef{1, 1, -1}, kRecords, kGadgetRecordSize, 0};
    layout_.lists = {};
  }

  std::string companion_;
};

TEST_F(CityNamesLayoutTest, NamesOfTheCityExecutableAreEditableOnlyWhereItIsSectionFile) {
  name_blocks_[0] = NameBlockDef{TableRef{0, -1, -1}, 0, kRecords, 0, FileSlot::CityExecutable};
  OpenFiles(1);
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  EXPECT_EQ(state().TextGrid[0][0], "Alpha");
  EXPECT_EQ(state().NameGroup, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(state().NameBudget, (std::vector<std::array<int32_t, 3>>{{3, 0, 0}}));
  EXPECT_EQ(state().TextGrid[0][2], "Xlpha ") << "backup names of SectionFile";

  name_blocks_[0].start = TableRef{4, -1, -1};
  OpenFiles(2);
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  for (int r = 0; r < kRecords; ++r) {
    EXPECT_EQ(state().NameGroup[r], kFixedNameGroup) << r;
    EXPECT_EQ(state().TextGrid[r][1], state().TextGrid[r][0]);
    EXPECT_EQ(state().TextGrid[r][2], "") << "no backup of another file's names";
  }
  EXPECT_EQ(state().TextGrid[0][0], "Far  ") << "shown as stored";
  EXPECT_EQ(state().TextGrid[2][0], "Mid");
  EXPECT_EQ(state().NameBudget, (std::vector<std::array<int32_t, 3>>{{0, 0, 0}}));

  // A save writes the changed value and no names into either file.
  state().FieldValues(1, 0) = 3;
  ASSERT_EQ(SaveChanges(editor(), 1), 1);
  const int64_t kind = records_offset_ + kGadgetRecordSize;
  EXPECT_TRUE(ChangedOnlyWithin(game_bytes_, ReadFile(kExe), {{kind, 1}}));
  EXPECT_EQ(ReadFile(kCompanionExe), companion_);
}

TEST_F(CityNamesLayoutTest, FieldNamesComeFromTheCityExecutableInEitherPart) {
  // All fields of the gadgets, and the first field of the short type from the names after them.
  editor().UfoOffsets[6] = static_cast<int32_t>(kCompanionNames + 15 + 6 * 3 + 1);
  WriteFile(kCompanionExe,
            companion_.substr(0, static_cast<size_t>(kCompanionNames + 33)) + std::string("Z\0", 2));
  const FieldNamesDef field_names[] = {
      {.start = TableRef{4, -1, -1}, .slot = FileSlot::CityExecutable},
      {.record_type = 1, .count = 1, .start = TableRef{6, -1, -1}, .slot = FileSlot::CityExecutable}};
  layout_.names = {};
  layout_.field_names = field_names;
  struct Case {
    int part_code;
    int64_t names_at;  // where UfoOffsets[4] points in the city executable
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {1, gapped_offset_, "G0", "G5"},        // SectionFile
      {2, kCompanionNames + 15, "F0", "F5"},  // CompanionFile, after the three names
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part_code);
    editor().UfoOffsets[4] = static_cast<int32_t>(c.names_at + 1);
    editor().UfoOffsets[6] =
        static_cast<int32_t>((c.part_code == 1 ? gapped_offset_ + 6 * 3 : kCompanionNames + 33) + 1);
    OpenFiles(c.part_code);
    LoadLayout(editor(), layout_);
    DescribeLayout(editor(), layout_);
    const std::vector<CatalogueEntry>& catalogue = state().FieldCatalogue[0];
    EXPECT_EQ(catalogue[0].name, c.first);
    EXPECT_EQ(catalogue[5].name, c.last);
    for (size_t f = 0; f < 6; ++f) EXPECT_EQ(catalogue[f].comment, kGadgetFields[f].comment) << f;
    EXPECT_EQ(state().FieldCatalogue[1][0].name, c.part_code == 1 ? "G6" : "Z");
    EXPECT_EQ(state().FieldCatalogue[1][1].name, "B") << "the fields after the count keep their own names";
  }
  // Fewer names than fields before the end of the file: refused, the description kept.
  WriteFile(kCompanionExe,
            std::string(static_cast<size_t>(kCompanionNames + 15), '\0') + std::string("F0\0F1\0F2", 8));
  OpenFiles(2);
  EXPECT_THROW(DescribeLayout(editor(), layout_), DataOutsideFile);
  EXPECT_EQ(state().FieldCatalogue[0][5].name, "F5");
  // More names than the record type has fields, or a record type the layout lacks.
  for (const FieldNamesDef& wrong :
       {FieldNamesDef{.record_type = 1, .count = 3, .start = TableRef{4, -1, -1}},
        FieldNamesDef{.record_type = 2, .start = TableRef{4, -1, -1}}}) {
    layout_.field_names = std::span(&wrong, 1);
    OpenFiles(1);
    EXPECT_THROW(DescribeLayout(editor(), layout_), RuntimeFault);
  }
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

// Emptied lists keep their texts for the entries appended next: a refilled list, and a copy of
// it, hold the new texts alone, whatever length the old ones had.
TEST(SparseList, AListFilledAgainHoldsOnlyItsNewTexts) {
  SparseList list;
  list.Assign(0, "Laser Cannon Ammunition Pack");
  list.Set(1, "Plasma Torpedo Launcher Mark II");
  list.Assign(2, "Cannon");
  list.Clear();
  EXPECT_TRUE(list.Empty());
  list.Assign(4, "Gun");
  list.Assign(7, "Heavy Disruptor Beam Emitter, Long");
  list.Set(5, "Short");
  const SparseList copy = list;
  for (const SparseList* filled : {static_cast<const SparseList*>(&list), &copy}) {
    ASSERT_EQ(filled->Entries().size(), 3u);
    EXPECT_EQ(filled->Get(4), "Gun");
    EXPECT_EQ(filled->Get(5), "Short");
    EXPECT_EQ(filled->Get(7), "Heavy Disruptor Beam Emitter, Long");
    EXPECT_EQ(filled->Get(0), "");
  }
}

}  // namespace
}  // namespace quord::testing
