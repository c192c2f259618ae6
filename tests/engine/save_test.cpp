// Write-back and the leave check, on real files: exactly the bytes asked for change, name blocks
// keep their length, and a save that cannot be made says so and changes nothing.
#include "engine/save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/message_box.h"
#include "platform/cp437.h"
#include "support/immutable_file.h"

namespace quord::testing {
namespace {

using namespace std::string_literals;

// Field numbers, not byte offsets. Within a record Kind is byte 0, Signed starts at 1, Big at 3,
// Label at 7 and Link at 12. ShownOnly has width 0 and takes up no bytes.
constexpr int kKind = 0, kSigned = 1, kBig = 2, kLabel = 3, kShownOnly = 4, kLink = 5;

class SaveTest : public EngineFixture {
 protected:
  // File offset of a record. One past the last record, it gives the first byte behind them, where
  // some tests put a second name block.
  int64_t RecordAt(int record) const { return records_offset_ + int64_t{record} * kGadgetRecordSize; }

  // The game file as it should read after a save: the loaded bytes with `bytes` put at `offset`.
  std::string GameWith(int64_t offset, const std::string& bytes) const {
    std::string expected = game_bytes_;
    // Replaces as many bytes as it puts in, so the length stays the same and a comparison with the
    // whole file also catches stray writes.
    expected.replace(static_cast<size_t>(offset), bytes.size(), bytes);
    return expected;
  }

  std::vector<std::vector<std::string>> Screens() { return PrintedScreens(backend_.Output().str()); }

  // Reopens the game file the way it opens for a user who may not write it. Root may write any
  // file whatever its permissions say, so the file is opened under an ordinary user id.
  bool ReopenReadOnly() {
    const std::filesystem::path path = *folder_->Resolve(kExe);
    ::chmod(path.c_str(), 0444);
    const bool as_root = ::geteuid() == 0;
    // Returning false makes the calling test skip itself, since it proves nothing if the file
    // stays writable.
    if (as_root && ::seteuid(65534) != 0) return false;
    const bool opened = state().SectionFile.Open(path);
    // If the user id cannot be restored, the rest of the test program would run with the wrong
    // rights, so it stops here.
    if (as_root && ::seteuid(0) != 0) std::abort();
    // The messages are checked for this name and not for the resolved path on disk.
    state().SectionFile.SetDisplayName(kExe);
    return opened && state().SectionFile.IsReadOnly();
  }

  void ReopenWritable() {
    const std::filesystem::path path = *folder_->Resolve(kExe);
    ::chmod(path.c_str(), 0644);
    // The file has to be opened again after the change of permissions, because a handle opened
    // read-only stays so.
    OpenSlot(state().SectionFile, kExe);
  }

  // A companion executable as long as the game file, all zero.
  void LoadWithBigCompanion(int records) {
    MakeGadgets(records);
    // The companion gets its final length before OpenFiles runs. A save is refused when a file's
    // length is no longer what it was on opening.
    WriteFile(kCompanionExe, std::string(game_bytes_.size(), '\0'));
    OpenFiles();
    LoadLayout(editor(), layout_);
    DescribeLayout(editor(), layout_);
  }

  // The section kept in both executables, as the cityscape has it: the records mirrored to the
  // start of the companion file, and the names in both (the companion's copy at kCompanionNames).
  static constexpr int64_t kCompanionNames = 48;
  void LoadInBothExecutables() {
    LoadWithBigCompanion(3);
    state().MirrorPass = 1;
    // The delta is added to a record's offset in the section's file. Taking off records_offset_
    // puts record 0 at byte 0 of the companion, record 1 at kGadgetRecordSize and so on.
    state().MirrorDelta = static_cast<int>(-records_offset_);
    state().NameMode = 2;
    // The third entry is an index into TacOffsets, and that slot gives the place of the
    // companion's name block.
    state().NameBudget[0][2] = 3;
    // The offset tables count bytes from 1, so byte 48 is stored as 49.
    editor().TacOffsets[3] = static_cast<int32_t>(kCompanionNames + 1);
    std::string companion = ReadFile(kCompanionExe);
    // Three names of 7 characters with their zeros take 24 bytes, the same room as the block in
    // the game file. The length of the companion does not change, so writing it after it was
    // opened does no harm.
    companion.replace(kCompanionNames, 24, "Gadget0\0Gadget1\0Gadget2\0"s);
    WriteFile(kCompanionExe, companion);
    // Kept apart because the companion no longer holds just zeros; tests compare against this copy
    // to see whether a save touched it.
    companion_bytes_ = companion;
  }

  std::filesystem::path PathOf(const std::string& relative) { return *folder_->Resolve(relative); }

  std::string companion_bytes_;
};

TEST_F(SaveTest, WithoutAChangeEveryByteStays) {
  LoadGadgets(4, {"Alpha", "Beta", "Gamma", "Delta   "});
  // The three blanks behind Delta are not part of the name; they count as spare room that the
  // group's names may use.
  ASSERT_EQ(state().NameBudget[0][0], 3);
  EXPECT_EQ(SaveChanges(editor(), 0), 1);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  // With 0 as second argument the save shows its box for 600. With 1 it stays silent, so the list
  // still holds a single pause after the second save.
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{600});
  EXPECT_EQ(SaveChanges(editor(), 1), 1) << "and again, silently";
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{600});
  EXPECT_EQ(ReadFile(kCompanionExe), std::string(64, '\0'));
}

// Names are trimmed on loading: a block whose names hold blanks at their ends is written only
// when one of its names changed, and then with the names as shown.
TEST_F(SaveTest, ANameBlockWithoutAChangedNameIsNotWritten) {
  LoadGadgets(4, {" Alpha", "Beta ", "Gamma", "Delta"});
  ASSERT_EQ(state().TextGrid[0][0], "Alpha");
  // One blank before Alpha and one behind Beta were trimmed, which makes two bytes of spare room.
  ASSERT_EQ(state().NameBudget[0][0], 2);
  state().FieldValues(1, kBig) = 7;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  // Writing the trimmed names would shift Beta and the names after it, so the block has to stay
  // untouched when just a field changed. Big starts 3 bytes into the record.
  EXPECT_EQ(ReadFile(kExe), GameWith(RecordAt(1) + 3, "\x07\0\0\0"s)) << "the names stay where they are";

  state().TextGrid[2][0] = "Gam";
  // Whoever shortens a name has to credit the group's budget by hand here: Gamma to Gam frees 2
  // bytes, which with the 2 from loading makes 4 blanks behind Delta. The block stays 25 bytes
  // long.
  state().NameBudget[0][0] += 2;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe).substr(kNamesOffset, 25), "Alpha\0Beta\0Gam\0Delta    \0"s);
}

TEST_F(SaveTest, OnlyTheGroupWithAChangedNameIsWritten) {
  // Group 0: records 0..1 with padded names at kNamesOffset; group 1: records 3..4 in the zero
  // bytes after the records.
  LoadGadgets(5, {" A", "B ", "C", "D", "E"});
  const int64_t second_block = RecordAt(5);
  // Group 1 names slot 5 in the second entry of its budget row, so this slot has to point to its
  // block, counted from 1.
  editor().UfoOffsets[5] = static_cast<int32_t>(second_block + 1);
  state().NameGroup = {0, 0, kFixedNameGroup, 1, 1};
  state().NameBudget = {{2, 0, 0}, {0, 5, 0}};
  // Column 0 is the shown name and column 1 the loaded one. Both are set alike first, so that the
  // F below is the one change in group 1.
  state().TextGrid[3][1] = state().TextGrid[3][0] = "D";
  state().TextGrid[4][1] = state().TextGrid[4][0] = "E";
  state().TextGrid[4][0] = "F";
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  std::string expected = game_bytes_;
  // Group 0 was loaded with blanks around its names. Had it been written too, those blanks would
  // have moved and the comparison would fail.
  expected.replace(static_cast<size_t>(second_block), 4, "D\0F\0"s);
  EXPECT_EQ(ReadFile(kExe), expected);
}

// The file was rewritten by another program (or the game) while the section was open: the save
// reads nothing past its new end and writes nothing into it, and says which file changed.
TEST_F(SaveTest, AFileWhoseLengthChangedUnderfootRefusesTheSave) {
  struct Case {
    const char* what;
    const char* file;
    int64_t new_length;  // -1: 16 bytes longer
    const char* line;
  };
  const Case cases[] = {
      {"the section's file shortened before its records", kExe, kNamesOffset,
       " ufoexe\\TEST.EXE has changed on disk since it was opened "},
      {"the section's file made longer", kExe, -1,
       " ufoexe\\TEST.EXE has changed on disk since it was opened "},
      {"the other executable emptied, whose name block the save reads", kCompanionExe, 0,
       " tacexe\\TEST2.EXE has changed on disk since it was opened "},
  };
  for (const Case& c : cases) {
    LoadInBothExecutables();
    state().FieldValues(1, kBig) = 5;
    state().TextGrid[0][0] = "G0";
    state().NameBudget[0][0] += 5;
    const std::string before = ReadFile(c.file);
    // A length of -1 adds 16 bytes, 0 empties the file, and another value cuts it there.
    const std::string after =
        c.new_length < 0 ? before + std::string(16, 'x') : before.substr(0, c.new_length);
    std::filesystem::resize_file(PathOf(c.file), after.size());
    WriteFile(c.file, after);
    // Read after the first file was altered and before the save, to show that a refusal because of
    // one file leaves the other alone too.
    const std::string other = ReadFile(c.file == kExe ? kCompanionExe : kExe);

    backend_.Feed("dump Enter");
    EXPECT_EQ(SaveChanges(editor(), 0), 0) << c.what;
    // Earlier cases leave their screens in the output, so the last one belongs to this case.
    const std::vector<std::string> shown = Screens().back();
    EXPECT_NE(shown[17].find(" Couldn't save changes "), std::string::npos) << c.what;
    EXPECT_NE(shown[18].find(c.line), std::string::npos) << c.what;
    EXPECT_EQ(ReadFile(c.file), after) << c.what;
    EXPECT_EQ(ReadFile(c.file == kExe ? kCompanionExe : kExe), other) << c.what;
    // The loaded copies move on after a successful save. Had they moved here, the edit would no
    // longer count as a change and could be lost on leaving.
    EXPECT_EQ(state().LoadedValues(1, kBig), 1000) << c.what;
    EXPECT_TRUE(SectionChanged(editor())) << c.what;
  }
}

// The second executable refuses its write after the first took its part: the first gets its
// previous bytes back, and the message says what each file holds.
TEST_F(SaveTest, AWriteThatFailsInTheSecondFilePutsTheFirstBack) {
  LoadInBothExecutables();
  if (!CanSetImmutableIn(root_)) GTEST_SKIP() << "the immutable flag (chattr +i) cannot be set here";
  state().FieldValues(1, kBig) = 5;
  state().TextGrid[2][0] = "G2";
  state().NameBudget[0][0] += 5;
  // An immutable file can be neither written nor deleted, so the flag must not outlive the test.
  ImmutableWhileAlive companion(PathOf(kCompanionExe));
  ASSERT_TRUE(companion.Set());

  backend_.Feed("dump Enter");
  EXPECT_EQ(SaveChanges(editor(), 0), 0);
  const std::vector<std::string> shown = Screens().at(0);
  EXPECT_NE(shown[17].find(" Couldn't save changes "), std::string::npos);
  // The message box has its title in row 18, which is string 17, and the lines follow below it:
  // the cause, then the state of each file.
  EXPECT_NE(shown[18].find(" Writing tacexe\\TEST2.EXE failed. "), std::string::npos);
  EXPECT_NE(shown[19].find(" ufoexe\\TEST.EXE was put back as it was. "), std::string::npos);
  EXPECT_NE(shown[20].find(" tacexe\\TEST2.EXE is unchanged. "), std::string::npos);
  // The section's file had already taken its part of the save when the second write failed, so
  // equal bytes here mean that they were restored.
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(ReadFile(kCompanionExe), companion_bytes_);
  // Neither the field nor the name counts as saved, and that is why the same save can simply be
  // repeated below.
  EXPECT_EQ(state().LoadedValues(1, kBig), 1000);
  EXPECT_EQ(state().TextGrid[2][1], "Gadget2");

  // Once the file takes writes again, the same save goes into both.
  ASSERT_TRUE(SetImmutable(PathOf(kCompanionExe), false));
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe).substr(RecordAt(1) + 3, 4), "\x05\0\0\0"s);
  // In the companion the records start at byte 0, so record 1 lies one record size in, with Big 3
  // bytes further.
  EXPECT_EQ(ReadFile(kCompanionExe).substr(kGadgetRecordSize + 3, 4), "\x05\0\0\0"s);
  EXPECT_EQ(ReadFile(kCompanionExe).substr(kCompanionNames, 24), "Gadget0\0Gadget1\0G2     \0"s);
  EXPECT_FALSE(SectionChanged(editor()));
}

// Ctrl+S: SectionFile alone, names included; CompanionFile need not even be open.
TEST_F(SaveTest, SavingIntoTheSectionFileOnlyLeavesTheCompanionAlone) {
  struct Case {
    const char* what;
    SaveInto into;
    bool companion_open;
    bool companion_written;
  };
  const Case cases[] = {
      {"S", SaveInto::EveryFile, true, true},
      {"Ctrl+S", SaveInto::SectionFileOnly, true, false},
      {"Ctrl+S with the companion closed", SaveInto::SectionFileOnly, false, false},
  };
  for (const Case& c : cases) {
    LoadInBothExecutables();
    // A closed companion must not stop a save that does not write to it, although MirrorPass and
    // NameMode both ask for it.
    if (!c.companion_open) state().CompanionFile.Close();
    state().FieldValues(1, kBig) = 5;
    state().TextGrid[2][0] = "G2";
    state().NameBudget[0][0] += 5;
    EXPECT_EQ(SaveChanges(editor(), 1, c.into), 1) << c.what;
    EXPECT_EQ(ReadFile(kExe).substr(RecordAt(1) + 3, 4), "\x05\0\0\0"s) << c.what;
    EXPECT_EQ(ReadFile(kExe).substr(kNamesOffset, 24), "Gadget0\0Gadget1\0G2     \0"s) << c.what;
    // Compares the whole companion, so a mirrored record and a written name both count as a write.
    EXPECT_EQ(ReadFile(kCompanionExe) != companion_bytes_, c.companion_written) << c.what;
    // The loaded copies move on even when the companion was left out; from then on the section
    // counts as unchanged.
    EXPECT_FALSE(SectionChanged(editor())) << c.what;
  }

  // In a city saved game the names live in the executable, the companion: Ctrl+S leaves them
  // unsaved, and the leave check still asks for them.
  LoadGadgets(3);
  // With part 3 the names go into the companion, as NamesGoWhereThePartAndNameModeSay shows, so a
  // save into the section's file has no place for them.
  state().PartCode = 3;
  state().TextGrid[0][0] = "N0";
  EXPECT_EQ(SaveChanges(editor(), 1, SaveInto::SectionFileOnly), 1);
  EXPECT_EQ(ReadFile(kCompanionExe), std::string(64, '\0'));
  EXPECT_TRUE(SectionChanged(editor()));
}

TEST_F(SaveTest, AChangedFieldChangesExactlyItsBytes) {
  struct Case {
    const char* what;
    int record, field;
    int64_t value;
    int offset;  // within the record
    std::string bytes;
  };
  // Values are written low byte first and cut to the field's width: 0x01020304 becomes 04 03 02
  // 01, 0x1FF in one byte becomes FF, -2 in two bytes becomes FE FF, and 0x11170 becomes 70 11.
  const Case cases[] = {
      {"4-byte value", 1, kBig, 0x01020304, 3, "\x04\x03\x02\x01"s},
      {"only the low byte of a value too large", 2, kKind, 0x1FF, 0, "\xFF"s},
      {"signed 2-byte value", 0, kSigned, -2, 1, "\xFE\xFF"s},
      {"the last field of the last record", 3, kLink, 0x11170, 12, "\x70\x11"s},
  };
  for (const Case& c : cases) {
    LoadGadgets(4);
    state().FieldValues(c.record, c.field) = c.value;
    ASSERT_TRUE(SectionChanged(editor())) << c.what;
    EXPECT_EQ(SaveChanges(editor(), 1), 1) << c.what;
    // Everything else, the bytes right beside the field included, is as it was.
    EXPECT_EQ(ReadFile(kExe), GameWith(RecordAt(c.record) + c.offset, c.bytes)) << c.what;
    // The loaded copy takes the whole value, 0x1FF and not the FF in the file. Otherwise the field
    // would count as changed right after its own save.
    EXPECT_EQ(state().LoadedValues(c.record, c.field), c.value) << c.what;
    EXPECT_FALSE(SectionChanged(editor())) << c.what;
  }
}

TEST_F(SaveTest, ATextFieldWritesItsBytesAndAFieldOfWidth0NothingAtAll) {
  LoadGadgets(3);
  state().TextGrid[1][3] = "Hello";
  // ShownOnly has no bytes in the record, so the file may differ in the label alone.
  state().FieldValues(2, kShownOnly) = 99;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), GameWith(RecordAt(1) + 7, "Hello"));
  // A text field's loaded copy sits in the column behind it, as for names, and follows the save.
  EXPECT_EQ(state().TextGrid[1][4], "Hello");

  state().FieldValues(0, kShownOnly) = 5;
  EXPECT_FALSE(SectionChanged(editor())) << "a field of width 0 is not compared";
}

TEST_F(SaveTest, AShorterNameKeepsTheBlockLengthWithBlanksOnTheGroupsLastName) {
  LoadGadgets(3);
  state().TextGrid[0][0] = "G0";
  // Gadget0 to G0 is 5 characters shorter. The zero bytes between names cannot be used as filler
  // without adding names, so the 5 spare bytes become blanks on the last name.
  state().NameBudget[0][0] += 5;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), GameWith(kNamesOffset, "G0\0Gadget1\0Gadget2     \0"s));
  EXPECT_EQ(state().TextGrid[0][1], "G0");
  EXPECT_FALSE(SectionChanged(editor()));
}

TEST_F(SaveTest, ALongerNameUsesTheSpareRoom) {
  LoadGadgets(2, {"A", "B   "});
  state().TextGrid[0][0] = "AAAA";
  // AAAA is 3 longer than A and uses up the 3 blanks behind B. The block had 2 + 5 bytes and now
  // has 5 + 2.
  state().NameBudget[0][0] -= 3;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), GameWith(kNamesOffset, "AAAA\0B\0"s));
}

TEST_F(SaveTest, AFixedNameAfterTheGroupDoesNotTakeItsSpareRoom) {
  LoadGadgets(3, {"A", "B   ", "C"});
  state().NameGroup[2] = kFixedNameGroup;  // C is not written; B is the group's last name
  state().TextGrid[0][0] = "Z";
  // A to Z keeps its length, so the budget stays at 3. These blanks go behind B, the last name
  // that belongs to the group, and C stays where it is.
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), GameWith(kNamesOffset, "Z\0B   \0C\0"s));
}

TEST_F(SaveTest, EachGroupGoesIntoItsOwnBlockWithItsOwnSpareRoom) {
  // Records 0..1 in group 0 (the block at kNamesOffset), record 2 fixed, records 3..4 in group 1,
  // whose block lies in the zero bytes after the records.
  LoadGadgets(5, {"A", "B  ", "C", "D", "E "});
  const int64_t second_block = RecordAt(5);
  editor().UfoOffsets[5] = static_cast<int32_t>(second_block + 1);
  state().NameGroup = {0, 0, kFixedNameGroup, 1, 1};
  // Each row holds a group's spare bytes and then the slots of its blocks: group 0 has 2 spare
  // bytes and uses slot 0, group 1 has 1 and uses slot 5.
  state().NameBudget = {{2, 0, 0}, {1, 5, 0}};
  state().TextGrid[0][0] = "AA";
  state().NameBudget[0][0] -= 1;
  // An emptied last name still ends its block: its own byte and the spare one become two blanks
  // before the closing zero, so the 5 bytes stay 5.
  state().TextGrid[4][0] = "";
  state().NameBudget[1][0] += 1;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  std::string expected = GameWith(kNamesOffset, "AA\0B \0"s);
  expected.replace(static_cast<size_t>(second_block), 5, "D\0  \0"s);
  EXPECT_EQ(ReadFile(kExe), expected);
  EXPECT_FALSE(SectionChanged(editor()));
}

TEST_F(SaveTest, ASingleNameKeepsItsBlocksRoom) {
  LoadGadgets(1, {"Solo  "});
  ASSERT_EQ(state().NameBudget[0][0], 2);
  state().TextGrid[0][0] = "S";
  // The name is first and last in its group at once. The 2 loaded blanks and the 3 freed
  // characters make 5 blanks behind S.
  state().NameBudget[0][0] += 3;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe), GameWith(kNamesOffset, "S     \0"s));
}

TEST_F(SaveTest, ANegativeBudgetRefusesTheSaveAndWritesNothing) {
  LoadGadgets(3);
  state().TextGrid[0][0] = "Gadget0 and more";
  // The new name has 16 characters where 7 were loaded, 9 more than the block has room for, so the
  // budget is -9.
  state().NameBudget[0][0] = -9;
  // This change would fit by itself. It shows that one overfull group holds back the whole save,
  // fields included.
  state().FieldValues(1, kBig) = 5;
  EXPECT_EQ(SaveChanges(editor(), 0), 0);
  // The refusal has its own pause of 1000, in place of the 600 of a save that goes through.
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{1000});
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(state().LoadedValues(1, kBig), 1000);
  EXPECT_EQ(state().TextGrid[0][1], "Gadget0");
  EXPECT_TRUE(SectionChanged(editor()));
  EXPECT_EQ(state().RecordColour, std::vector<int32_t>(3, 7)) << "one group: no colours";
  EXPECT_EQ(SaveChanges(editor(), 1), 0);
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{1000}) << "silently";
}

TEST_F(SaveTest, WithMoreThanTwoGroupsTheOverfullGroupTurnsRed) {
  LoadGadgets(4);
  state().NameBudget = {{0, 0, 0}, {-1, 0, 0}, {0, 0, 0}};
  state().NameGroup = {0, 1, 2, 1};
  EXPECT_EQ(SaveChanges(editor(), 0), 0);
  // Group 1 is one byte over, so its records 1 and 3 turn to colour 4 while the others keep 7.
  // With one group the colours stay as they are.
  EXPECT_EQ(state().RecordColour, (std::vector<int32_t>{7, 4, 7, 4}));
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
}

TEST_F(SaveTest, AReadOnlyFileIsNotReportedAsSaved) {
  LoadGadgets(3);
  if (!ReopenReadOnly()) GTEST_SKIP() << "the game file cannot be made read-only here";
  state().FieldValues(1, kBig) = 5;
  // Gadget9 is as long as Gadget2, so the budget is fine and the read-only file is the one reason
  // left to refuse.
  state().TextGrid[2][0] = "Gadget9";
  backend_.Feed("dump Enter");
  EXPECT_EQ(SaveChanges(editor(), 0), 0);
  const std::vector<std::string> shown = Screens().at(0);
  EXPECT_NE(shown[17].find(" Couldn't save changes "), std::string::npos);
  EXPECT_NE(shown[18].find(" ufoexe\\TEST.EXE is read-only "), std::string::npos);
  // The check comes before the box that announces a save, so the user is not told of saving and
  // then of failure.
  EXPECT_TRUE(backend_.Pauses().empty()) << "no \"Saving Changes\"";
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(state().LoadedValues(1, kBig), 1000);
  EXPECT_EQ(state().TextGrid[2][1], "Gadget2");
  EXPECT_TRUE(SectionChanged(editor()));

  // Once the file can be written, the same save goes through.
  ReopenWritable();
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  EXPECT_EQ(ReadFile(kExe).substr(RecordAt(1) + 3, 4), "\x05\0\0\0"s);
  EXPECT_EQ(state().TextGrid[2][1], "Gadget9");
  EXPECT_FALSE(SectionChanged(editor()));
}

TEST_F(SaveTest, AMirrorIntoAFileThatIsNotOpenWritesNeitherFile) {
  LoadGadgets(3);
  state().MirrorPass = 1;
  state().CompanionFile.Close();
  state().FieldValues(0, kBig) = 5;
  backend_.Feed("dump Enter");
  EXPECT_EQ(SaveChanges(editor(), 0), 0);
  EXPECT_NE(Screens().at(0)[18].find(" is not open "), std::string::npos);
  // The section's file could have been written. It stays as it was because the mirror's target is
  // checked before the first write.
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(state().LoadedValues(0, kBig), 0);
}

TEST_F(SaveTest, AMirrorThatWouldRunPastTheOtherFileIsRefused) {
  LoadGadgets(3);
  state().MirrorPass = 1;
  // The companion is 64 bytes long, so a shift of 1000 puts even record 0 behind its end. Writing
  // there would make the file longer.
  state().MirrorDelta = 1000;
  EXPECT_EQ(SaveChanges(editor(), 1), 0);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(ReadFile(kCompanionExe), std::string(64, '\0'));
}

TEST_F(SaveTest, TheMirrorPassLeavesOutTheLastFieldsOfRecordType0) {
  LoadWithBigCompanion(3);
  state().MirrorPass = 1;
  state().MirrorDelta = static_cast<int>(-records_offset_);
  // One field is left out at the end of the record, which here is Link. Fields before it are
  // mirrored as usual.
  state().MirrorSkipFields = 1;
  // Link is changed too, so that its absence from the mirror comes from the skip and not from an
  // unchanged value.
  state().FieldValues(1, kLink) = 0x0202;
  state().FieldValues(1, kBig) = 0x0303;
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  const std::string game = ReadFile(kExe);
  const std::string mirror = ReadFile(kCompanionExe);
  EXPECT_EQ(game.substr(RecordAt(1) + 12, 2), "\x02\x02");
  for (int r = 0; r < 3; ++r) {
    const size_t at = static_cast<size_t>(r) * kGadgetRecordSize;
    // The mirror was all zero before, so equal bytes in records 0 and 2 show that unchanged
    // records are mirrored as well. The first 12 bytes are all that lies before Link.
    EXPECT_EQ(mirror.substr(at, 12), game.substr(RecordAt(r), 12)) << r;
    EXPECT_EQ(mirror.substr(at + 12, 2), "\0\0"s) << "Link stays in the section's file only, record " << r;
  }
  EXPECT_EQ(mirror.substr(3 * kGadgetRecordSize), std::string(mirror.size() - 3 * kGadgetRecordSize, '\0'));
}

TEST_F(SaveTest, NamesGoWhereThePartAndNameModeSay) {
  struct Case {
    const char* what;
    int part_code, name_mode;
    bool in_game, in_companion;
  };
  // The companion file holds a name block at offset 0 (TacOffsets 3 and UfoOffsets 5) and at 16
  // (UfoOffsets 0, the game file's own block position).
  const Case cases[] = {
      {"cityscape, one executable", 1, 1, true, false},    {"cityscape, both executables", 1, 2, true, true},
      {"battlescape, both executables", 2, 2, true, true}, {"city saved game", 3, 1, false, true},
      {"tactical saved game", 13, 1, false, false},
  };
  const std::string block = "N0\0N1\0Gadget2\0"s;
  for (const Case& c : cases) {
    LoadGadgets(3);
    state().PartCode = c.part_code;
    state().NameMode = c.name_mode;
    state().TextGrid[0][0] = "N0";
    state().TextGrid[1][0] = "N1";
    // Gadget0 to N0 and Gadget1 to N1 free 5 bytes each, and these 10 end up as blanks behind
    // Gadget2.
    state().NameBudget[0][0] += 10;
    editor().TacOffsets[3] = 1;
    editor().UfoOffsets[5] = 1;
    editor().TacOffsets[4] = static_cast<int32_t>(kNamesOffset + 1);
    // Column 1: the part's own executable, column 2: the other one.
    state().NameBudget[0][1] = c.part_code == 2 ? 4 : 0;
    state().NameBudget[0][2] = c.part_code == 2 ? 5 : 3;
    // Puts the 10 blanks before the closing zero, so the block has the 24 bytes of the three names
    // it replaces.
    const std::string written = block.substr(0, block.size() - 1) + std::string(10, ' ') + '\0';
    if (c.name_mode == 2) {
      // The other executable holds its own copy of the names, in a block of the same room.
      std::string companion = ReadFile(kCompanionExe);
      // The names differ from those in the game file, but the block is just as long: 8 bytes of
      // names and zeros, 15 blanks and the closing zero make 24. A save needs equal room, not
      // equal names.
      companion.replace(0, written.size(), "Na\0Nb\0Nc"s + std::string(written.size() - 9, ' ') + '\0');
      WriteFile(kCompanionExe, companion);
    }
    EXPECT_EQ(SaveChanges(editor(), 1), 1) << c.what;
    const std::string game = ReadFile(kExe).substr(kNamesOffset, written.size());
    EXPECT_EQ(game == written, c.in_game) << c.what;
    const std::string companion = ReadFile(kCompanionExe);
    // Part 3 keeps its one block in the companion at the game file's names position; the second
    // copy of the other parts starts at byte 0.
    const size_t at = c.part_code == 3 ? kNamesOffset : 0;
    EXPECT_EQ(companion.substr(at, written.size()) == written, c.in_companion) << c.what;
    // Part 13 has no place to write names to. The save still returns 1, and the names go on
    // counting as changed.
    EXPECT_EQ(SectionChanged(editor()), c.part_code == 13) << c.what;
  }
}

TEST_F(SaveTest, TheOtherExecutablesNamesInAnotherRoomRefuseTheSave) {
  // Another tool shortened a name in the other executable only: writing this block there would
  // overwrite the byte after its block.
  LoadGadgets(3);
  state().PartCode = 1;
  state().NameMode = 2;
  state().NameBudget[0][2] = 3;
  editor().TacOffsets[3] = 1;
  std::string companion = ReadFile(kCompanionExe);
  companion.replace(0, 23, "Gadget0\0Gadget1\0Gadge\0"s);
  WriteFile(kCompanionExe, companion);
  state().FieldValues(0, kBig) = 99;
  state().TextGrid[1][0] = "Gizmo1";
  state().NameBudget[0][0] += 1;
  EXPECT_EQ(SaveChanges(editor(), 1), 0);
  EXPECT_EQ(ReadFile(kCompanionExe), companion);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_TRUE(SectionChanged(editor())) << "the edit stays, to be saved once the names agree";
}

TEST_F(SaveTest, TheNameListOfABuildingFileIsWrittenWhole) {
  LoadGadgets(3);
  state().PartCode = 23;
  state().NameMode = 127;
  // Set directly instead of adjusted name by name: 2 blanks go behind the last name, D.
  state().NameBudget[0][0] = 2;
  state().NameBudget[0][1] = 6;
  editor().UfoOffsets[6] = 9;  // byte 8 of the companion file
  state().TextGrid[0][0] = "A";
  state().TextGrid[1][0] = "BB";
  state().TextGrid[2][0] = "C";
  // The row behind the last record belongs to the list as well. It has to be written and compared
  // although there is no record for it.
  state().TextGrid.push_back({"D", "D", "D"});  // the list is longer than the records
  ASSERT_TRUE(SectionChanged(editor()));
  EXPECT_EQ(SaveChanges(editor(), 1), 1);
  const std::string list = "A\0BB\0C\0D  \0"s;
  std::string expected(64, '\0');
  // The four names take 2 + 3 + 2 + 4 bytes from byte 8 on, and the bytes around them stay zero.
  // The list goes into the companion alone.
  expected.replace(8, list.size(), list);
  EXPECT_EQ(ReadFile(kCompanionExe), expected);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(state().TextGrid[3][1], "D");
  EXPECT_FALSE(SectionChanged(editor()));
  state().TextGrid[3][0] = "E";
  EXPECT_TRUE(SectionChanged(editor())) << "every row of the list counts";
}

TEST_F(SaveTest, WriteNamesAloneWritesOnlyTheBlock) {
  LoadGadgets(3);
  state().TextGrid[1][0] = "X";
  // Gadget1 to X frees 6 bytes, which become blanks behind Gadget2.
  state().NameBudget[0][0] += 6;
  state().FieldValues(0, kBig) = 7;
  EXPECT_TRUE(WriteNames(editor(), 0, 0, 1));
  EXPECT_EQ(ReadFile(kExe), GameWith(kNamesOffset, "Gadget0\0X\0Gadget2      \0"s));
  EXPECT_EQ(state().TextGrid[1][1], "X");
  // WriteNames moves on the loaded names but not the field values, so the edit of Big still counts
  // as unsaved.
  EXPECT_EQ(state().LoadedValues(0, kBig), 0);

  state().NameBudget[0][0] = -1;
  state().TextGrid[1][0] = "XY";
  // WriteNames checks the budget itself, so a direct call cannot write an overfull block either.
  // The loaded name stays X, and XY remains a change.
  EXPECT_FALSE(WriteNames(editor(), 0, 0, 1));
  EXPECT_EQ(state().TextGrid[1][1], "X");
}

TEST_F(SaveTest, WhatCountsAsAChange) {
  struct Case {
    const char* what;
    // Lambdas without a capture turn into plain function pointers, so a case cannot refer to the
    // fixture and gets the state passed in.
    void (*change)(SectionState&);
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [](SectionState&) {}, false},
      {"a value", [](SectionState& s) { s.FieldValues(2, kKind) += 1; }, true},
      {"a text", [](SectionState& s) { s.TextGrid[0][kLabel] = "Other"; }, true},
      {"a name", [](SectionState& s) { s.TextGrid[1][0] = "Other"; }, true},
      {"a name while names are fixed",
       [](SectionState& s) {
         s.NameMode = 0;
         s.TextGrid[1][0] = "Other";
       },
       false},
      {"a field of width 0", [](SectionState& s) { s.FieldValues(0, kShownOnly) = 1; }, false},
      {"a value beyond the record's type",
       [](SectionState& s) {
         // Type 0 now ends at field 1. Big is field 2 and lies beyond it, so its value is not
         // compared.
         s.LastField[0] = 1;
         s.FieldValues(0, kBig) = 1;
       },
       false},
  };
  for (const Case& c : cases) {
    // Loads afresh, because a change made by one case, such as NameMode 0, would reach into the
    // next.
    LoadGadgets(3);
    c.change(state());
    EXPECT_EQ(SectionChanged(editor()), c.changed) << c.what;
  }
}

class LeaveCheckTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    LoadGadgets(3);
  }
  int Leave(std::string_view script) {
    // An empty script means that no question may come up, as there would be no key to answer it.
    backend_.Feed(script);
    return LeaveCheck(editor());
  }
};

TEST_F(LeaveCheckTest, WithoutAChangeLeavesAtOnce) {
  EXPECT_EQ(Leave(""), 1);
  EXPECT_TRUE(backend_.Pauses().empty());
}

TEST_F(LeaveCheckTest, AsksWithYeaSelected) {
  state().FieldValues(0, kBig) = 5;
  // Esc leaves like Nay: the result is 1 and nothing is saved.
  EXPECT_EQ(Leave("dump Esc"), 1);
  const std::vector<std::string> shown = Screens().at(0);
  EXPECT_EQ(shown[17].substr(34, 31), " Save changes before leaving?  ");
  EXPECT_EQ(shown[18].substr(34, 31), "              Yea              ");
  EXPECT_EQ(shown[19].substr(34, 31), "              Nay              ");
  EXPECT_EQ(shown[20].substr(34, 31), "             Abort             ");
}

TEST_F(LeaveCheckTest, AnswersLeaveOrStay) {
  struct Case {
    const char* script;
    int result;
    bool saved;
  };
  // The box opens on Yea. One Down reaches Nay, two reach Abort, and Up wraps round from Yea to
  // Abort. A result of 1 means leave and 0 means stay.
  const Case cases[] = {
      {"Esc", 1, false},      {"Down Enter", 1, false}, {"Down Down Enter", 0, false},
      {"Up Enter", 0, false}, {"Enter", 1, true},
  };
  for (const Case& c : cases) {
    // The Yea case writes to the file, so each case needs new files and a matching game_bytes_.
    LoadGadgets(3);
    state().FieldValues(0, kBig) = 5;
    EXPECT_EQ(Leave(c.script), c.result) << c.script;
    EXPECT_EQ(ReadFile(kExe) != game_bytes_, c.saved) << c.script;
  }
}

TEST_F(LeaveCheckTest, YeaWithARefusedSaveStays) {
  state().FieldValues(0, kBig) = 5;
  state().NameBudget[0][0] = -1;
  // Leaving after a refused save would lose the edits, so the answer is 0 although Yea was chosen.
  // The pause of 1000 belongs to the refusal.
  EXPECT_EQ(Leave("Enter"), 0);
  EXPECT_EQ(backend_.Pauses(), std::vector<int>{1000});
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
}

}  // namespace
}  // namespace quord::testing
