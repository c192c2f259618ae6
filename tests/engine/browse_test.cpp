// The browse screen on the made-up Gadgets section: layout, colours, paging and value texts.
#include "engine/browse.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace quord::testing {
namespace {

using BrowseTest = EngineFixture;

// Rows 2 to 35 give the record list 34 rows, but a page starts every 33 records, so a full page's
// bottom row repeats the record that opens the next one.
constexpr int kFirstListRow = 2;
constexpr int kLastListRow = 35;

// The comment panel is 61 columns wide and five rows high. A line ends just after the last blank,
// dash or ampersand that fits. In the second case the dash is character 59 of 69, so the ten c's
// move down whole. With nothing to break at, the text is cut at 61 characters, and a blank in
// place 62 then opens the next line. Of the 400 y's, 305 fit and the other 95 are dropped.
TEST_F(BrowseTest, CommentLinesBreakAtTheLastBlankDashOrAmpersand) {
  LoadGadgets(1);
  struct Case {
    std::string text;
    std::vector<std::string> lines;  // rows 31..35, blanks at the end removed
  };
  const std::string x61(61, 'x');
  const Case cases[] = {
      {std::string(200, 'x'), {x61, x61, x61, std::string(17, 'x'), ""}},
      {std::string(50, 'a') + " " + std::string(7, 'b') + "-" + std::string(10, 'c'),
       {std::string(50, 'a') + " " + std::string(7, 'b') + "-", std::string(10, 'c'), "", "", ""}},
      {std::string(60, 'a') + "&" + "bbb", {std::string(60, 'a') + "&", "bbb", "", "", ""}},
      {std::string(61, 'a') + " b", {std::string(61, 'a'), " b", "", "", ""}},
      {std::string(61, 'a'), {std::string(61, 'a'), "", "", "", ""}},
      {std::string(400, 'y'),
       {std::string(61, 'y'), std::string(61, 'y'), std::string(61, 'y'), std::string(61, 'y'),
        std::string(61, 'y')}},
  };
  for (const Case& c : cases) {
    CommentLines(editor(), c.text);
    for (int i = 0; i < 5; ++i) {
      std::string shown = Text(31 + i, 38, 61);
      // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the trimmed
      // text is empty as the table expects.
      EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), c.lines[i])
          << c.text.size() << " line " << i;
    }
    // A zero glyph marks a cell that nothing was printed to, which differs from a printed blank.
    EXPECT_EQ(Text(31, 37, 1), std::string(1, '\0'));  // nothing printed left of the panel
  }
}

TEST_F(BrowseTest, ValueTextsByListCode) {
  LoadGadgets(3, {"First", "", "Third"});
  SectionState& s = state();
  s.CurrentRecord = 0;
  s.ValueLists.Set(1, 5, "Bank");
  s.ValueLists.Set(1, 300, "High");
  // A kListAuxTable value goes through two steps: it picks a row here, and the number in that row
  // is looked up in value list 1. So 2 leads to 5 and "Bank", while 1 leads to 200, which has no
  // text and is shown as 200, not as 1. A value with no row here is shown as it stands.
  s.AuxTable = {{0}, {200}, {5}};
  s.TextGrid[0][3] = "  ab  ";
  struct Case {
    int code;
    int64_t value;
    const char* text;
  };
  const Case cases[] = {
      {kListPlain, -5, "-5"},
      {kListPlain, 70000, "70000"},
      {1, 0, "Zero"},
      {1, 2, "2"},  // empty entry
      {1, 255, "None"},
      {1, -1, "-1"},
      {1, 300, "High"},
      {18, 0, "0"},  // no such row
      {kListRecordName, 2, "Third"},
      {kListRecordName, 1, "1"},  // empty name
      {kListRecordName, 3, "3"},  // past LastRecord
      {kListRecordName, -1, "-1"},
      {kListAuxTable, 2, "Bank"},
      {kListAuxTable, 1, "200"},  // not a building of list row 1
      {kListAuxTable, 0, "Zero"},
      {kListAuxTable, 3, "3"},  // beyond the table
      {kListAuxTable, 109, "109"},
      {kListAuxTable, -4, "-4"},
  };
  for (const Case& c : cases) {
    // The first index is the record type, not the record; every gadget here is of type 0.
    s.FieldListCode[0][2] = c.code;
    s.FieldValues(0, 2) = c.value;
    EXPECT_EQ(StandardValueText(editor(), 2), c.text) << c.code << " " << c.value;
  }
  EXPECT_EQ(StandardValueText(editor(), 3), "ab");  // the text field, blanks removed
  // Entry 300 still holds "High", so the number shown below proves that the limit is checked apart
  // from whether an entry exists.
  s.ValueListMax = 255;
  s.FieldListCode[0][2] = 1;
  s.FieldValues(0, 2) = 300;
  EXPECT_EQ(StandardValueText(editor(), 2), "300");  // above ValueListMax
  // Field 0 has a list text for 0, "Zero", which the plain form passes over.
  EXPECT_EQ(PlainValueText(editor(), 0), "0");
}

TEST_F(BrowseTest, HexAndOffsetLines) {
  LoadGadgets(3);
  SectionState& s = state();
  s.CurrentRecord = 1;
  struct Case {
    int field;
    int width;
    int64_t value;
    const char* hex;
  };
  // The width's size gives the number of bytes, two digits each with the highest byte first, and
  // its sign does not change the digits. Higher bytes are dropped: 256 in one byte is 00.
  const Case cases[] = {
      {0, 1, 255, "FF"},          {0, 1, 256, "00"},       {1, -2, -2, "FFFE"},
      {2, 4, 0x12AB, "000012AB"}, {2, -4, -1, "FFFFFFFF"},
  };
  for (const Case& c : cases) {
    // These changes last beyond the loop: field 1 keeps width -2 and value -2, which the drawn
    // line "Hex: FFFE" further down relies on.
    s.FieldSpec[0][c.field].width = c.width;
    s.FieldValues(1, c.field) = c.value;
    EXPECT_EQ(HexText(editor(), c.field), c.hex);
  }
  EXPECT_EQ(HexText(editor(), 3), "4C31000000");  // "L1" and three zero bytes
  s.TextGrid[1][3] = "A";
  EXPECT_EQ(HexText(editor(), 3), "4100000000");  // past the end of the text: 00
  EXPECT_EQ(HexText(editor(), 4), "");            // width 0

  // Record 1 is current, so its data begins one record size after the table. The offset in
  // brackets is counted from the record's start and in hex: byte 12 is shown as +C.
  int64_t start = records_offset_ + kGadgetRecordSize;
  EXPECT_EQ(OffsetText(editor(), 0), std::to_string(start) + " (+0)");
  EXPECT_EQ(OffsetText(editor(), 5), std::to_string(start + 12) + " (+C)");

  s.Focus = 1;
  s.CurrentField = 1;
  DrawBrowse(editor(), true, true, true);
  std::string hex_line = "Hex: FFFE";
  // The line is padded to the panel's full 61 columns, so the rest of a longer earlier line cannot
  // stay behind it.
  EXPECT_EQ(Text(29, 38, 61), hex_line + std::string(61 - hex_line.size(), ' '));
  std::string offset_line = "Offset: " + std::to_string(start + 1) + " (+1)";
  EXPECT_EQ(Text(30, 38, 61), offset_line + std::string(61 - offset_line.size(), ' '));
  EXPECT_EQ(Text(31, 38, 16), "A signed number.");
  EXPECT_EQ(Colours(29, 38), std::make_pair(7, 0));
}

TEST_F(BrowseTest, RecordPagesOverlapByOneRecord) {
  LoadGadgets(99);
  SectionState& s = state();
  struct Case {
    int current;
    int first_shown;
  };
  // The cases sit on both sides of each page edge. The first record shown is current / 33 * 33 in
  // whole numbers: 65 gives 33 and 66 gives 66.
  for (Case c : {Case{0, 0}, Case{32, 0}, Case{33, 33}, Case{65, 33}, Case{66, 66}, Case{98, 66}}) {
    s.CurrentRecord = c.current;
    DrawBrowse(editor(), true, false, false);
    EXPECT_EQ(Text(kFirstListRow, 3, 33), "Gadget" + std::to_string(c.first_shown) +
                                              std::string(33 - 6 - std::to_string(c.first_shown).size(), ' '))
        << c.current;
  }
  // The third page: 66..98 on rows 2..34, then one blank row in 0 on 0.
  s.CurrentRecord = 98;
  DrawBrowse(editor(), true, false, false);
  EXPECT_EQ(Text(34, 3, 8), "Gadget98");
  // The page drawn for record 65 put Gadget66 on this row, so the blanks must really be printed to
  // remove it.
  EXPECT_EQ(Text(kLastListRow, 3, 33), std::string(33, ' '));
  EXPECT_EQ(Colours(kLastListRow, 3), std::make_pair(0, 0));
  // Record 33 is on both pages, but from 33 to 32 the page changes.
  s.CurrentRecord = 32;
  DrawBrowse(editor(), true, false, false);
  EXPECT_EQ(Text(kLastListRow, 3, 8), "Gadget33");
  EXPECT_EQ(Text(kFirstListRow, 3, 8), "Gadget0 ");
}

TEST_F(BrowseTest, RecordListColours) {
  LoadGadgets(6, {std::string(40, 'N')});
  SectionState& s = state();
  // Record r is on row r + 2, so this colour is looked for on row 6. Colour pairs are text first,
  // then background.
  s.RecordColour[4] = 4;
  s.CurrentRecord = 1;
  s.CopySource = 2;
  DrawBrowse(editor(), true, false, false);
  EXPECT_EQ(Colours(3, 3), std::make_pair(0, 7));
  EXPECT_EQ(Colours(4, 3), std::make_pair(0, 3));
  EXPECT_EQ(Colours(6, 3), std::make_pair(4, 0));
  EXPECT_EQ(Colours(7, 3), std::make_pair(7, 0));
  EXPECT_EQ(Colours(8, 35), std::make_pair(0, 0));                         // past LastRecord
  EXPECT_EQ(Text(2, 3, 34), std::string(33, 'N') + std::string(1, '\0'));  // cut after 33
  // When the marked record is also the current one, it gets a background of its own, 6, in place
  // of 7 for current or 3 for marked.
  s.CopySource = 1;
  DrawBrowse(editor(), true, false, false);
  EXPECT_EQ(Colours(3, 3), std::make_pair(0, 6));
}

TEST_F(BrowseTest, FieldListLayoutAndColours) {
  LoadGadgets(3);
  SectionState& s = state();
  s.CurrentField = 0;
  s.Focus = 0;
  DrawBrowse(editor(), true, true, true);
  // "Kind" with "Zero" right-aligned to end at column 98, the row covered from the name on.
  EXPECT_EQ(Text(2, 38, 61), "Kind" + std::string(53, ' ') + "Zero");
  // While the record list has the focus, the current field keeps a dark bar, background 8; with
  // the focus on the fields the bar turns to 7 and the other rows' values brighten to 15.
  EXPECT_EQ(Colours(2, 38), std::make_pair(0, 8));
  EXPECT_EQ(Colours(2, 98), std::make_pair(0, 8));
  EXPECT_EQ(Colours(3, 38), std::make_pair(7, 0));
  EXPECT_EQ(Colours(3, 98), std::make_pair(7, 0));
  EXPECT_EQ(Text(3, 38, 61), "Signed" + std::string(53, ' ') + "-1");
  EXPECT_EQ(Text(7, 38, 61), "Link" + std::string(50, ' ') + "Gadget1");
  EXPECT_EQ(Text(8, 38, 61), std::string(61, ' '));  // past LastField

  s.Focus = 1;
  s.CurrentField = 1;
  DrawBrowse(editor(), true, true, true);
  EXPECT_EQ(Colours(2, 38), std::make_pair(7, 0));
  EXPECT_EQ(Colours(2, 98), std::make_pair(15, 0));
  EXPECT_EQ(Colours(3, 38), std::make_pair(0, 7));
  EXPECT_EQ(Colours(3, 98), std::make_pair(0, 7));

  // A value longer than its room is cut on the right.
  s.TextGrid[0][3] = std::string(60, 'a') + "END";
  DrawBrowse(editor(), true, true, true);
  // The name is kept whole and the value gets what is left: 61 - 5 = 56 columns, so four a's and
  // "END" are lost.
  EXPECT_EQ(Text(5, 38, 61), "Label" + std::string(56, 'a'));
}

TEST_F(BrowseTest, ShorterRecordTypeLeavesItsRowsBlank) {
  MakeGadgets(4);
  // Two full gadgets of type 0 are followed by two three-byte records of type 1, which has just
  // fields 0 and 1.
  const RecordRun runs[] = {{TableRef{1, -1, -1}, 2, kGadgetRecordSize, 0}, {TableRef{1, -1, -1}, 2, 3, 1}};
  SectionLayout mixed = layout_;
  mixed.runs = runs;
  OpenFiles();
  LoadLayout(editor(), mixed);
  DescribeLayout(editor(), mixed);
  // The longer record is drawn first to fill the rows below; without that, the blank rows checked
  // later would prove nothing.
  state().CurrentRecord = 0;
  DrawBrowse(editor(), true, true, true);
  state().CurrentRecord = 2;
  state().CurrentField = 4;  // kept from a longer record: nothing of the field is shown
  DrawBrowse(editor(), true, true, true);
  EXPECT_EQ(Text(2, 38, 1), "A");
  EXPECT_EQ(Text(4, 38, 61), std::string(61, ' '));
  EXPECT_EQ(Text(6, 38, 61), std::string(61, ' '));
  EXPECT_EQ(Text(29, 38, 61), "Hex: " + std::string(56, ' '));
  EXPECT_EQ(Text(31, 38, 61), std::string(61, ' '));
}

TEST_F(BrowseTest, CommandBarAndFrames) {
  LoadGadgets(2);
  DrawBrowseScreen(editor());
  // Each command takes 18 columns from column 8 on, so the first letters stand at 8, 26, 44, 62
  // and 80. The first letter is bright and the rest grey; an unavailable command has a grey first
  // letter too.
  EXPECT_EQ(Text(37, 8, 90),
            "Save Changes      Copy              Restore           View              Mass edit"
            "         ");
  EXPECT_EQ(Colours(37, 8), std::make_pair(15, 0));
  EXPECT_EQ(Colours(37, 9), std::make_pair(8, 0));
  EXPECT_EQ(Colours(37, 26), std::make_pair(15, 0));
  EXPECT_EQ(Colours(37, 62), std::make_pair(8, 0));  // no view in this section
  state().ViewKind = 1;
  CommandBar(editor(), 0);
  EXPECT_EQ(Colours(37, 62), std::make_pair(15, 0));
  CommandBar(editor(), 1);
  EXPECT_EQ(Text(37, 8, 90),
            "Swap              Paste             Insert            Done              Mass edit"
            "         ");
  // The three frames in 15 on 0.
  for (auto [row, col] : {std::pair{1, 2}, {36, 36}, {1, 37}, {27, 99}, {28, 37}, {36, 99}}) {
    // These are opposite corners of each frame; the texts checked in the other tests lie inside
    // them, in columns 3 to 35 and 38 to 98.
    EXPECT_NE(screen().CellAt(row, col).glyph, 0) << row << "," << col;
    EXPECT_EQ(Colours(row, col), std::make_pair(15, 0));
  }
}

TEST_F(BrowseTest, TheSectionsOwnDecodingComesFirst) {
  LoadGadgets(3);
  state().Focus = 1;
  // An empty optional hands the field on to StandardValueText's decoding, so a section need decode
  // just the fields it treats differently.
  layout_.value_text = [](const Editor&, int field) -> std::optional<std::string> {
    if (field == 2) return std::nullopt;  // left to the standard decoding
    return "v" + std::to_string(field);
  };
  // The editor holds a pointer, so the layout has to outlive the browse loop; the fixture's member
  // does.
  editor().layout = &layout_;
  RunScript("Down", [&] { BrowseSection(editor()); });
  EXPECT_EQ(state().CurrentField, 1);
  EXPECT_EQ(Text(2, 38, 61), "Kind" + std::string(55, ' ') + "v0");
  EXPECT_EQ(Text(7, 38, 61), "Link" + std::string(55, ' ') + "v5");
  EXPECT_EQ(Text(4, 38, 61).substr(0, 3), "Big");
  EXPECT_EQ(Text(4, 38, 61).find('v'), std::string::npos);
  EXPECT_EQ(Text(1, 1, 1), std::string(1, '\0'));  // the describer, not the loop, draws the frames
}

// The browse loop prints again only the rows a move of the highlight changes; after any run of keys
// its screen is cell for cell what a whole drawing of the same state shows.
TEST_F(BrowseTest, TheLoopShowsWhatAWholeDrawingShows) {
  // Whole cells are compared, so a wrong colour counts as much as a wrong character.
  const auto cells = [&] {
    std::vector<Cell> all;
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col) all.push_back(screen().CellAt(row, col));
    return all;
  };
  for (std::string_view keys :
       {"Down Down Up", "Up", "Down PgDn Down End Home", "Right Down Down Left Down Up",
        "Right End Left PgUp Up", "c Down Down Right Down", "Right Down Down Right Down"}) {
    // With 40 records the second page starts at 33, so "Up" from record 0 wraps to 39 and changes
    // the page, while "Down Down Up" stays on one page and moves just the highlight.
    LoadGadgets(40);
    editor().layout = &layout_;
    DrawBrowseScreen(editor());
    RunScript(keys, [&] { BrowseSection(editor()); });
    // The copy must be taken before the whole drawing, which prints over the same screen.
    const std::vector<Cell> looped = cells();
    DrawBrowseScreen(editor());
    DrawBrowse(editor(), true, true, true);
    EXPECT_TRUE(looped == cells()) << keys;
  }
}

}  // namespace
}  // namespace quord::testing
