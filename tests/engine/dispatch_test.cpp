// The browse screen's commands, driven key by key through a headless console.
#include "engine/dispatch.h"

#include <gtest/gtest.h>

#include "engine/browse.h"
#include "engine_fixture.h"
#include "platform/keys.h"

namespace quord::testing {
namespace {

class DispatchTest : public EngineFixture {
 protected:
  // Hands every key of the script to the dispatcher; returns the result of the last pass.
  DispatchResult Keys(std::string_view script, int reserved = 0) {
    DispatchResult last;
    RunScript(script, [&] { last = reserved ? DispatchKey(editor(), {reserved}) : DispatchKey(editor()); });
    return last;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (int r = 0; r <= state().LastRecord; ++r) names.push_back(state().TextGrid[r][0]);
    return names;
  }
  // Loads a layout that differs from the fixture's only in its name blocks.
  void LoadWithNameBlocks(std::span<const NameBlockDef> blocks) {
    SectionLayout layout = layout_;
    layout.names = blocks;
    OpenFiles();
    LoadLayout(editor(), layout);
    DescribeLayout(editor(), layout);
  }
};

TEST_F(DispatchTest, CursorMovement) {
  struct Case {
    int focus, record, field;
    const char* keys;
    int want_focus, want_record, want_field;
  };
  const Case cases[] = {
      {0, 0, 0, "Up", 0, 39, 0},   {0, 39, 0, "Down", 0, 0, 0},       {0, 5, 0, "Down Down", 0, 7, 0},
      {0, 20, 0, "PgUp", 0, 0, 0}, {0, 35, 0, "PgUp", 0, 2, 0},       {0, 30, 0, "PgDn", 0, 39, 0},
      {0, 2, 0, "PgDn", 0, 35, 0}, {0, 17, 0, "Home", 0, 0, 0},       {0, 17, 0, "End", 0, 39, 0},
      {1, 3, 0, "Up", 1, 3, 5},    {1, 3, 5, "Down", 1, 3, 0},        {1, 3, 2, "PgDn", 1, 3, 5},
      {1, 3, 4, "PgUp", 1, 3, 0},  {1, 3, 2, "End", 1, 3, 5},         {1, 3, 2, "Home", 1, 3, 0},
      {1, 3, 2, "Left", 0, 3, 2},  {0, 3, 2, "Right", 1, 3, 2},       {0, 3, 2, "Left Left", 0, 3, 2},
      {0, 3, 2, "x Tab", 0, 3, 2}, {0, 3, 2, "+ - e l h u", 0, 3, 2},
  };
  LoadGadgets(40);
  for (const Case& c : cases) {
    state().Focus = c.focus;
    state().CurrentRecord = c.record;
    state().CurrentField = c.field;
    Keys(c.keys);
    EXPECT_EQ(state().Focus, c.want_focus) << c.keys;
    EXPECT_EQ(state().CurrentRecord, c.want_record) << c.keys;
    EXPECT_EQ(state().CurrentField, c.want_field) << c.keys;
  }
}

TEST_F(DispatchTest, RightLowersTheFieldToTheRecordsType) {
  MakeGadgets(4);
  const RecordRun runs[] = {{TableRef{1, -1, -1}, 2, kGadgetRecordSize, 0}, {TableRef{1, -1, -1}, 2, 3, 1}};
  SectionLayout mixed = layout_;
  mixed.runs = runs;
  OpenFiles();
  LoadLayout(editor(), mixed);
  DescribeLayout(editor(), mixed);
  state().Focus = 1;
  state().CurrentField = 4;
  Keys("Left Down Down");
  EXPECT_EQ(state().CurrentRecord, 2);
  EXPECT_EQ(state().CurrentField, 4);  // moving between records keeps it
  Keys("Right");
  EXPECT_EQ(state().CurrentField, 1);
  Keys("Up");
  EXPECT_EQ(state().CurrentField, 0);
  Keys("Up");
  EXPECT_EQ(state().CurrentField, 1);  // wraps to the last field of type 1
}

TEST_F(DispatchTest, ReservedPlainKeysAreHandedBack) {
  LoadGadgets(3);
  DispatchResult result = Keys("x", 'x');
  EXPECT_EQ(result.key, 'x');
  result = Keys("Enter \"Z\" Enter", kKeyEnter);  // no rename starts
  EXPECT_EQ(result.key, kKeyEnter);
  EXPECT_EQ(state().TextGrid[0][0], "Gadget0");
  result = Keys("Down", 'P');  // extended keys are never reserved
  EXPECT_EQ(state().CurrentRecord, 1);
  EXPECT_EQ(result.key, kKeyDown);
  EXPECT_FALSE(result.leave.has_value());
}

TEST_F(DispatchTest, ClipboardCopyAndPasteWhateverTheFocus) {
  LoadGadgets(6);
  state().Focus = 1;
  state().CurrentRecord = 3;
  state().CurrentField = 2;
  Keys("c Left Down p");
  EXPECT_EQ(state().Clipboard, 3000);
  EXPECT_EQ(state().FieldValues(4, 2), 3000);
  EXPECT_EQ(state().CopySource, kNoCopySource);
  // Pasting works even on a field of width 0.
  state().CurrentField = 4;
  Keys("p");
  EXPECT_EQ(state().FieldValues(4, 4), 3000);
}

TEST_F(DispatchTest, CopyModeOnAndOff) {
  LoadGadgets(6);
  DrawBrowseScreen(editor());
  state().CurrentRecord = 2;
  Keys("c");
  EXPECT_EQ(state().CopySource, 2);
  EXPECT_EQ(Text(37, 8, 4), "Swap");
  Keys("d");
  EXPECT_EQ(state().CopySource, kNoCopySource);
  EXPECT_EQ(Text(37, 8, 4), "Save");
  Keys("C Right c");  // c in the field list ends copy mode as well
  EXPECT_EQ(state().CopySource, kNoCopySource);
  EXPECT_EQ(Text(37, 8, 4), "Save");
  EXPECT_EQ(state().Clipboard, 2);  // Kind of gadget 2
}

TEST_F(DispatchTest, PasteCopiesFieldsAndColourButNotTheName) {
  LoadGadgets(6);
  SectionState& s = state();
  s.RecordColour[1] = 12;
  s.FieldValues(1, 4) = 99;  // width 0: not pasted
  s.CurrentRecord = 1;
  Keys("c Down Down Down p");
  EXPECT_EQ(s.CurrentRecord, 4);
  for (int f : {0, 1, 2, 5}) EXPECT_EQ(s.FieldValues(4, f), s.FieldValues(1, f)) << f;
  EXPECT_EQ(s.FieldValues(4, 4), 0);
  EXPECT_EQ(s.TextGrid[4][3], s.TextGrid[1][3]);
  EXPECT_EQ(s.TextGrid[4][4], "L4" + std::string(3, '\0'));  // the loaded text stays
  EXPECT_EQ(s.TextGrid[4][0], "Gadget4");
  EXPECT_EQ(s.RecordColour[4], 12);
  EXPECT_EQ(s.CopySource, 1);  // still in copy mode
  Keys("Down p");
  EXPECT_EQ(s.FieldValues(5, 2), 1000);
}

TEST_F(DispatchTest, PasteWalksTheCurrentRecordsTypeOnly) {
  MakeGadgets(4);
  const RecordRun runs[] = {{TableRef{1, -1, -1}, 2, kGadgetRecordSize, 0}, {TableRef{1, -1, -1}, 2, 3, 1}};
  SectionLayout mixed = layout_;
  mixed.runs = runs;
  OpenFiles();
  LoadLayout(editor(), mixed);
  DescribeLayout(editor(), mixed);
  SectionState& s = state();
  s.FieldValues(3, 2) = 55;  // beyond type 1's fields
  s.CopySource = 1;
  s.CurrentRecord = 3;
  Keys("p");
  EXPECT_EQ(s.FieldValues(3, 0), s.FieldValues(1, 0));
  EXPECT_EQ(s.FieldValues(3, 1), s.FieldValues(1, 1));
  EXPECT_EQ(s.FieldValues(3, 2), 55);
}

TEST_F(DispatchTest, InsertMovesTheMarkedRecordAndShiftsTheOthers) {
  struct Case {
    int from, to;
  };
  for (Case c : {Case{10, 3}, Case{3, 10}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    LoadGadgets(12, {"A", "Bb", "Ccc"});
    SectionState& s = state();
    int room = NameRoomUsed(0);
    for (int r = 0; r < 12; ++r) s.RecordColour[r] = r + 1;
    std::vector<std::string> names = Names();
    std::vector<int64_t> big;
    for (int r = 0; r < 12; ++r) big.push_back(s.FieldValues(r, 2));
    s.CopySource = c.from;
    s.CurrentRecord = c.to;
    Keys("i");
    // The expected order: the moved record at `to`, the ones in between shifted by one.
    std::vector<int> order(12);
    for (int r = 0; r < 12; ++r) order[r] = r;
    order.erase(order.begin() + c.from);
    order.insert(order.begin() + c.to, c.from);
    for (int r = 0; r < 12; ++r) {
      EXPECT_EQ(s.TextGrid[r][0], names[order[r]]) << r;
      EXPECT_EQ(s.FieldValues(r, 2), big[order[r]]) << r;
      EXPECT_EQ(s.RecordColour[r], order[r] + 1) << r;
      EXPECT_EQ(s.TextGrid[r][1], names[r]) << r;  // the loaded names stay in place
    }
    EXPECT_EQ(s.CopySource, kNoCopySource);
    EXPECT_EQ(NameRoomUsed(0), room);
  }
}

TEST_F(DispatchTest, InsertOnTheMarkedRecordChangesNothing) {
  LoadGadgets(6);
  state().CopySource = 4;
  state().CurrentRecord = 4;
  Keys("i");
  EXPECT_EQ(state().CopySource, 4);
  EXPECT_EQ(Names()[4], "Gadget4");
  Keys("I Up");
  EXPECT_EQ(state().CopySource, 4);
}

TEST_F(DispatchTest, SwapAcrossNameGroupsMovesBudget) {
  MakeGadgets(7, {"Ab", "Cd", "Ef  ", "Ghijkl", "Mn", "Op "});
  const NameBlockDef blocks[] = {
      {TableRef{0, -1, -1}, 0, 3, 0},
      {TableRef{-1, -1, kNamesOffset + BlockSize({"Ab", "Cd", "Ef  "})}, 3, 3, 1},
  };  // record 6 has no name block: its name is fixed
  LoadWithNameBlocks(blocks);
  SectionState& s = state();
  ASSERT_EQ(s.NameBudget.size(), 2u);
  EXPECT_EQ(s.NameBudget[0][0], 2);
  EXPECT_EQ(s.NameBudget[1][0], 1);
  EXPECT_EQ(s.NameGroup[6], kFixedNameGroup);
  int room0 = NameRoomUsed(0), room1 = NameRoomUsed(1);

  s.CopySource = 0;
  s.CurrentRecord = 3;
  Keys("s");
  EXPECT_EQ(s.TextGrid[0][0], "Ghijkl");
  EXPECT_EQ(s.TextGrid[3][0], "Ab");
  EXPECT_EQ(s.NameBudget[0][0], 2 - 4);  // the group now holds 4 more bytes than it may
  EXPECT_EQ(s.NameBudget[1][0], 1 + 4);
  EXPECT_EQ(NameRoomUsed(0), room0);
  EXPECT_EQ(NameRoomUsed(1), room1);
  EXPECT_EQ(s.CopySource, kNoCopySource);
  EXPECT_EQ(s.FieldValues(0, 2), 3000);
  EXPECT_EQ(s.FieldValues(3, 2), 0);

  // With a fixed name on one side only the fields move.
  s.CopySource = 6;
  s.CurrentRecord = 1;
  Keys("Ctrl+S");
  EXPECT_EQ(s.TextGrid[1][0], "Cd");
  EXPECT_EQ(s.FieldValues(1, 2), 6000);
  EXPECT_EQ(NameRoomUsed(0), room0);
}

TEST_F(DispatchTest, RestoreFromLoadAndBackup) {
  LoadGadgets(4, {"Alpha", "Beta  "});
  SectionState& s = state();
  int room = NameRoomUsed(0);
  auto spoil = [&] {
    for (int r = 0; r < 4; ++r) {
      s.FieldValues(r, 0) = 50;
      s.FieldValues(r, 2) = 51;
      s.FieldValues(r, 4) = 52;  // width 0: never restored
      s.TextGrid[r][3] = "zzzzz";
      s.TextGrid[r][0] = "Renamed";
    }
    s.NameBudget[0][0] = room - 4 * 7;
  };

  spoil();
  s.Focus = 1;
  s.CurrentRecord = 1;
  s.CurrentField = 0;
  Keys("r Down Down Down R Down r");
  EXPECT_EQ(s.FieldValues(1, 0), 1);
  EXPECT_EQ(s.FieldValues(1, 2), 51);
  EXPECT_EQ(s.TextGrid[1][3], "B1" + std::string(3, '\0'));
  EXPECT_EQ(s.FieldValues(1, 4), 52);
  EXPECT_EQ(s.TextGrid[1][0], "Renamed");  // the field list leaves the name alone

  spoil();
  s.Focus = 0;
  s.CurrentRecord = 1;
  Keys("r");
  EXPECT_EQ(s.FieldValues(1, 0), 1);
  EXPECT_EQ(s.FieldValues(1, 2), 1000);
  EXPECT_EQ(s.FieldValues(1, 4), 52);
  EXPECT_EQ(s.TextGrid[1][0], "Beta");
  EXPECT_EQ(NameRoomUsed(0), room);
  Keys("Down R");
  EXPECT_EQ(s.FieldValues(2, 0), 12);  // the backup's value
  EXPECT_EQ(s.TextGrid[2][0], "Gadget2");
  EXPECT_EQ(s.FieldValues(1, 0), 1);
  EXPECT_EQ(NameRoomUsed(0), room);

  spoil();
  Keys("Ctrl+R");
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(s.FieldValues(r, 0), r % 4 + 10) << r;
    EXPECT_EQ(s.FieldValues(r, 4), 52) << r;
    EXPECT_EQ(s.TextGrid[r][3], "B" + std::to_string(r) + std::string(3, '\0'));
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"Xlpha", "Beta  ", "Gadget2", "Gadget3"}));
  EXPECT_EQ(NameRoomUsed(0), room);
  EXPECT_EQ(s.NameBudget[0][0], 0);  // the untrimmed backup name took its blanks back
}

TEST_F(DispatchTest, SavedGamesRestoreOnlyNamesFromTheBackup) {
  MakeGadgets(3);
  OpenFiles(7);
  LoadLayout(editor(), layout_);
  DescribeLayout(editor(), layout_);
  SectionState& s = state();
  s.FieldValues(0, 0) = 40;
  s.TextGrid[0][0] = "Other";
  s.Focus = 1;
  Keys("R");
  EXPECT_EQ(s.FieldValues(0, 0), 40);
  EXPECT_EQ(s.TextGrid[0][0], "Other");
  Keys("Left R");
  EXPECT_EQ(s.FieldValues(0, 0), 40);
  EXPECT_EQ(s.TextGrid[0][0], "Xadget0");
  s.FieldValues(1, 0) = 41;
  s.TextGrid[1][0] = "Other";
  Keys("Ctrl+R");
  EXPECT_EQ(s.FieldValues(1, 0), 41);
  EXPECT_EQ(s.TextGrid[1][0], "Gadget1");
  Keys("r");
  EXPECT_EQ(s.FieldValues(0, 0), 0);  // r still restores the loaded values
}

TEST_F(DispatchTest, FixedNamesAreNeverRestored) {
  LoadGadgets(2);
  state().NameMode = 0;
  state().TextGrid[0][0] = "Other";
  Keys("r R Ctrl+R");
  EXPECT_EQ(state().TextGrid[0][0], "Other");
}

TEST_F(DispatchTest, ColourByValueInOrderOfFirstAppearance) {
  LoadGadgets(20);
  SectionState& s = state();
  s.Focus = 1;
  s.CurrentRecord = 2;
  s.CurrentField = 0;  // values r % 4
  Keys("u");
  // From record 2 on: 2 is green, 3 grey, 0 blue, 1 cyan.
  const int by_value[] = {1, 3, 2, 7};
  for (int r = 0; r < 20; ++r) EXPECT_EQ(s.RecordColour[r], by_value[r % 4]) << r;

  s.CurrentRecord = 0;
  s.CurrentField = 2;  // 20 distinct values: the first 15 get colours, the rest stay 7
  Keys("U");
  const int colours[] = {2, 7, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15};
  for (int r = 0; r < 15; ++r) EXPECT_EQ(s.RecordColour[r], colours[r]) << r;
  for (int r = 15; r < 20; ++r) EXPECT_EQ(s.RecordColour[r], 7) << r;

  Keys("Left u");  // the record list: nothing
  EXPECT_EQ(s.RecordColour[0], 2);
  Keys("Ctrl+U");
  for (int r = 0; r < 20; ++r) EXPECT_EQ(s.RecordColour[r], 7) << r;
}

TEST_F(DispatchTest, RenameWithinTheBudget) {
  LoadGadgets(3, {"Alpha", "Beta  "});
  SectionState& s = state();
  int room = NameRoomUsed(0);
  ASSERT_EQ(s.NameBudget[0][0], 2);
  s.CurrentRecord = 1;
  Keys("Enter \" Be \" Enter");
  EXPECT_EQ(s.TextGrid[1][0], "Be");
  EXPECT_EQ(s.NameBudget[0][0], 4);
  EXPECT_EQ(s.TextGrid[1][1], "Beta");
  Keys("Enter \"Other\" Esc");
  EXPECT_EQ(s.TextGrid[1][0], "Be");
  EXPECT_EQ(NameRoomUsed(0), room);
  Keys("Enter \"Bxyzzy\" Enter");  // 2 + 4 bytes of room
  EXPECT_LE(s.TextGrid[1][0].size(), 6u);
  EXPECT_GE(s.NameBudget[0][0], 0);
  EXPECT_EQ(NameRoomUsed(0), room);
}

TEST_F(DispatchTest, RenameIsRefusedWithoutRoomOrForFixedNames) {
  LoadGadgets(3, {"", "B"});
  SectionState& s = state();
  ASSERT_EQ(s.NameBudget[0][0], 0);
  Keys("Enter \"x\" Enter");
  EXPECT_EQ(s.TextGrid[0][0], "");
  s.CurrentRecord = 1;
  s.NameMode = 0;
  Keys("Enter \"x\" Enter");
  EXPECT_EQ(s.TextGrid[1][0], "B");
  s.NameMode = 1;
  s.NameGroup[1] = kFixedNameGroup;
  Keys("Enter \"x\" Enter");
  EXPECT_EQ(s.TextGrid[1][0], "B");
}

TEST_F(DispatchTest, HexInputOnNumbersOnly) {
  LoadGadgets(3);
  SectionState& s = state();
  s.Focus = 1;
  s.CurrentRecord = 1;
  s.CurrentField = 2;
  Keys("h \"1f\" Enter");
  EXPECT_EQ(s.FieldValues(1, 2), 31);
  Keys("h \"12\" Esc");
  EXPECT_EQ(s.FieldValues(1, 2), 31);
  Keys("h Enter");
  EXPECT_EQ(s.FieldValues(1, 2), 0);
  s.CurrentField = 4;  // width 0: the keys after h are ordinary commands
  s.FieldValues(1, 4) = 9;
  Keys("h 1 2 Enter");
  EXPECT_EQ(s.FieldValues(1, 4), 9);
}

TEST_F(DispatchTest, EnterOnTextAndEmptyFields) {
  LoadGadgets(3);
  SectionState& s = state();
  s.Focus = 1;
  s.CurrentField = 3;
  Keys("Enter \"abc\" Enter");
  EXPECT_EQ(s.TextGrid[0][3], "abc" + std::string(2, '\0'));
  EXPECT_EQ(s.TextGrid[0][4], "L0" + std::string(3, '\0'));
  Keys("Enter \"xyz\" Esc");
  EXPECT_EQ(s.TextGrid[0][3], "abc" + std::string(2, '\0'));
  s.CurrentField = 4;
  Keys("Enter");
  EXPECT_EQ(s.FieldValues(0, 4), 0);
}

TEST_F(DispatchTest, ViewKinds) {
  static int opened = 0;
  LoadGadgets(4);
  SectionState& s = state();
  editor().views[3] = [](Editor&) { ++opened; };
  s.ViewKind = 3;
  screen().PutCell(10, 50, 'Q', 7, 0);
  Keys("v");
  EXPECT_EQ(opened, 1);
  EXPECT_NE(screen().CellAt(10, 50).glyph, 'Q');  // cleared after the view
  EXPECT_EQ(Text(37, 8, 4), "Save");
  // The relation reset goes through the view table like every view; without a routine, V only
  // redraws.
  editor().views[7] = [](Editor& e) { e.state.FieldValues(0, 0) = 42; };
  s.ViewKind = 7;
  Keys("V");
  EXPECT_EQ(s.FieldValues(0, 0), 42);
  s.ViewKind = 8;
  screen().PutCell(10, 50, 'Q', 7, 0);
  Keys("v");
  EXPECT_EQ(screen().CellAt(10, 50).glyph, 'Q');
  EXPECT_EQ(opened, 1);
}

TEST_F(DispatchTest, F12ShowsThePositionForTwoSecondsInsideTheInfoPanel) {
  LoadGadgets(30);
  state().CurrentRecord = 17;
  state().CurrentField = 3;
  DrawBrowseScreen(editor());
  DrawBrowse(editor(), true, true, true);  // leaves the text cursor at the end of row 35
  std::string bottom_frame = Row(36);
  Keys("F12");
  EXPECT_EQ(Text(35, 38, 3), " 17");
  EXPECT_EQ(Text(35, 43, 2), " 3");  // at the next print zone
  EXPECT_EQ(Row(36), bottom_frame);  // the frames stay whole
  ASSERT_FALSE(backend_.Pauses().empty());
  EXPECT_EQ(backend_.Pauses().back(), 2000);
}

// With NameMode 127 (the building types of a building file) a record is named by the TextGrid row
// its field 0 holds; the rows are names of their own, written back as one block.
TEST_F(DispatchTest, SeparateNamesFollowTheRecordsField) {
  LoadGadgets(8);
  SectionState& s = state();
  s.NameMode = 127;
  const std::vector<std::string> loaded = Names();
  auto name_by = [&](int record, int row) {  // as loaded and in the backup too, so r and R keep it
    s.FieldValues(record, 0) = s.LoadedValues(record, 0) = s.BackupValues(record, 0) = row;
  };
  for (int r = 0; r < 8; ++r) name_by(r, 7 - r);

  // Rename and restore work on the record's row.
  s.CurrentRecord = 3;  // row 4
  Keys("Enter \"Hall\" Enter");
  EXPECT_EQ(s.TextGrid[4][0], "Hall");
  EXPECT_EQ(s.TextGrid[3][0], "Gadget3");
  EXPECT_EQ(s.NameBudget[0][0], 3);
  Keys("r");
  EXPECT_EQ(s.TextGrid[4][0], "Gadget4");
  EXPECT_EQ(s.NameBudget[0][0], 0);

  // A field beyond the rows names nothing: no rename, no restore.
  name_by(3, 8);
  s.TextGrid[3][0] = "Kept";
  s.NameBudget[0][0] = 3;
  Keys("Enter \"X\" Enter r R Ctrl+R");
  EXPECT_EQ(s.TextGrid[3][0], "Kept");
  EXPECT_EQ(s.TextGrid[0][0], "Gadget0");

  // Ctrl+R restores every row from the backup once the current record names one.
  name_by(3, 2);
  Keys("Ctrl+R");
  EXPECT_EQ(s.TextGrid[0][0], "Xadget0");
  EXPECT_EQ(s.TextGrid[3][0], "Gadget3");
  EXPECT_EQ(s.NameBudget[0][0], 0);

  // Swap and insert move the records' fields, and so their names, but leave the rows alone.
  Keys("Ctrl+R");
  const std::vector<std::string> before = Names();
  const int budget = s.NameBudget[0][0];
  s.CopySource = 1;
  s.CurrentRecord = 2;
  Keys("s");
  EXPECT_EQ(s.FieldValues(1, 0), 5);
  EXPECT_EQ(s.FieldValues(2, 0), 6);
  s.CopySource = 0;
  s.CurrentRecord = 3;
  Keys("i");
  EXPECT_EQ(s.FieldValues(3, 0), 7);
  EXPECT_EQ(Names(), before);
  EXPECT_EQ(s.NameBudget[0][0], budget);
  EXPECT_NE(Names(), loaded);  // the backup's names, restored above
}

TEST_F(DispatchTest, EscLeavesToThePartsMenu) {
  struct Case {
    int part_code;
    Place::Kind menu;
  };
  const Case cases[] = {{1, Place::Kind::CityRulesMenu},     {2, Place::Kind::BattleRulesMenu},
                        {3, Place::Kind::CitySaveMenu},      {12, Place::Kind::CitySaveMenu},
                        {13, Place::Kind::TacticalSaveMenu}, {22, Place::Kind::TacticalSaveMenu},
                        {23, Place::Kind::BuildingMenu},     {28, Place::Kind::BuildingMenu},
                        {29, Place::Kind::TileMenu},         {30, Place::Kind::TileMenu},
                        {0, Place::Kind::MainMenu},          {31, Place::Kind::MainMenu}};
  for (const Case& c : cases) EXPECT_EQ(PartMenuOf(c.part_code), (Place{c.menu, c.part_code}));
  LoadGadgets(3);
  DispatchResult result = Keys("Esc");
  ASSERT_TRUE(result.leave.has_value());
  EXPECT_EQ(*result.leave, (Place{Place::Kind::CityRulesMenu, 1}));
}

TEST_F(DispatchTest, CloseRequestWithoutChangesEndsTheProgram) {
  LoadGadgets(3);
  backend_.Feed("Close");
  EXPECT_THROW(DispatchKey(editor()), ProgramExit);
}

TEST_F(DispatchTest, ValueKeysEditTheCurrentField) {
  LoadGadgets(3);
  SectionState& s = state();
  s.Focus = 1;
  s.CurrentRecord = 2;
  s.CurrentField = 2;
  Keys("+ + -");
  EXPECT_EQ(s.FieldValues(2, 2), 2001);
  Keys("e \"123\" Enter");
  EXPECT_EQ(s.FieldValues(2, 2), 123);
  s.CurrentField = 0;  // Kind: Enter steps to the next named entry (0 Zero, 1 One, 3 Three, 255 None)
  Keys("Enter");
  EXPECT_EQ(s.FieldValues(2, 0), 3);
}

TEST_F(DispatchTest, PlainBrowseEntersNumbersWhateverTheEditKind) {
  LoadGadgets(3, {"Alpha", "Beta  "});
  SectionState& s = state();
  s.Focus = 1;
  s.CurrentField = 0;  // EditKind 1 would step to the next value
  DrawBrowseScreen(editor());
  RunScript("Enter \"7\" Enter", [&] { PlainBrowse(editor()); });
  EXPECT_EQ(s.FieldValues(0, 0), 7);
  s.Focus = 0;
  s.CurrentRecord = 1;
  RunScript("Enter \"Bee\" Enter", [&] { PlainBrowse(editor()); });
  EXPECT_EQ(s.TextGrid[1][0], "Bee");
  EXPECT_EQ(s.NameBudget[0][0], 3);
}

TEST_F(DispatchTest, CtrlSSavesWithoutTheMirrorPass) {
  LoadGadgets(2);
  SectionState& s = state();
  s.MirrorPass = 1;
  s.MirrorDelta = static_cast<int>(-records_offset_);  // the companion holds the records from byte 0
  s.FieldValues(0, 2) = 5;
  Keys("Ctrl+S");
  EXPECT_EQ(s.MirrorPass, 1);
  EXPECT_EQ(ReadFile(kExe)[records_offset_ + 3], 5);
  EXPECT_EQ(ReadFile(kCompanionExe), std::string(64, '\0'));
  Keys("s");
  EXPECT_EQ(ReadFile(kCompanionExe)[3], 5);
}

TEST_F(DispatchTest, SwapInsteadOfSaveInCopyMode) {
  LoadGadgets(3);
  state().FieldValues(0, 2) = 5;
  state().CopySource = 0;
  state().CurrentRecord = 1;
  Keys("s");
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
  EXPECT_EQ(state().FieldValues(1, 2), 5);
}

TEST_F(DispatchTest, EscAsksBeforeChangesAreDropped) {
  LoadGadgets(3);
  state().FieldValues(1, 2) = 5;
  DrawBrowseScreen(editor());
  EXPECT_FALSE(Keys("Esc Down Down Enter").leave.has_value());  // Abort
  DispatchResult result = Keys("Esc Down Enter");               // Nay
  ASSERT_TRUE(result.leave.has_value());
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
}

}  // namespace
}  // namespace quord::testing
