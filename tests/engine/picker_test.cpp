// The full-screen picker's pages and the two mass edits.
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "engine/value_entry.h"
#include "platform/cp437.h"

namespace quord::testing {
namespace {

constexpr int kBig = 2;  // a 4-byte plain Gadget field holding 1000 x the record index

class PickerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Gives records 0 to 11, so LastRecord is 11 and the Big fields run from 0 to 11000.
    LoadGadgets(12);
  }

  std::vector<std::vector<std::string>> Screens() { return PrintedScreens(backend_.Output().str()); }

  // Runs the picker with a 6-cell answer. `first` is the index of the first entry to list, and the
  // return value is the text as typed, not an entry.
  std::string Pick(std::string_view script, int first = 0) {
    backend_.Feed(script);
    return FullPicker(editor(), first, "Pick one", "Choice: [0]", 6);
  }

  // Entries 0..count-1 named by `name_of`.
  template <typename NameOf>
  void FillPickList(int count, NameOf name_of) {
    // Entries are set by index, so a longer list from an earlier fill would keep its tail if it
    // were not cleared first.
    state().PickList.Clear();
    for (int i = 0; i < count; ++i) state().PickList.Set(i, name_of(i));
  }
};

TEST_F(PickerTest, ColumnsFillAcrossThePageAndAnEmptyAnswerTurnsIt) {
  // Every line is 33 or 34 characters: two columns fit, a third would reach column 106.
  FillPickList(80, [](int) { return std::string(30, 'n'); });
  // A column takes 34 lines, in rows 2 to 35, so page one holds entries 0 to 67 and page two the
  // last twelve. Each empty Enter turns one page, and the third dump shows where the second turn
  // led.
  EXPECT_EQ(Pick(R"(dump Enter dump Enter dump "7" Enter)"), "7");
  const auto screens = Screens();
  ASSERT_EQ(screens.size(), 3u);
  const std::vector<std::string>& first = screens[0];
  EXPECT_EQ(first[0].substr(0, 9), "Pick one ");
  EXPECT_EQ(first[1].substr(0, 5), " 0. n");
  EXPECT_EQ(first[34].substr(0, 5), " 33. ");
  // The second column starts after the widest line (34) and one blank column: at column 37.
  EXPECT_EQ(first[1].substr(35, 5), " 34. ");
  EXPECT_EQ(first[34].substr(35, 5), " 67. ");
  EXPECT_EQ(first[1].substr(70), std::string(30, ' '));
  EXPECT_EQ(first[35], std::string(100, ' '));
  EXPECT_EQ(first[36].substr(0, 13), " Choice: [0] ");
  // Page two holds the rest, from column 2 again; the page after the last is the first.
  const std::vector<std::string>& second = screens[1];
  EXPECT_EQ(second[1].substr(0, 5), " 68. ");
  EXPECT_EQ(second[12].substr(0, 5), " 79. ");
  EXPECT_EQ(second[13], std::string(100, ' '));
  EXPECT_EQ(second[1].substr(35, 5), std::string(5, ' '));
  EXPECT_EQ(screens[2], first);
}

TEST_F(PickerTest, AColumnIsAsWideAsItsLinesAndTheFirstLineOfTheNext) {
  // Entry 34 is the first that no longer fits into column one, which ends with entry 33.
  FillPickList(40, [](int i) { return i == 34 ? std::string(20, 'x') : std::string("a"); });
  Pick(R"(dump "1" Enter)");
  const std::vector<std::string> page = Screens().at(0);
  // Column one's own lines are at most 5 wide, but line 34 ("34. " and 20 x) makes it 24.
  EXPECT_EQ(page[1].substr(5, 20), std::string(20, ' '));
  EXPECT_EQ(page[1].substr(25, 8), " 34. xxx");
  EXPECT_EQ(page[2].substr(25, 7), " 35. a ");
}

TEST_F(PickerTest, EverythingOnOnePageReturnsAnEmptyAnswer) {
  FillPickList(3, [](int i) { return "Entry" + std::to_string(i); });
  // With a single page there is nothing to turn to, so the empty answer goes back to the caller
  // instead of showing the page again.
  EXPECT_EQ(Pick("Enter"), "");
  state().PickList.Clear();
  EXPECT_EQ(Pick("Enter"), "") << "an empty list shows only the input line";
}

TEST_F(PickerTest, EscAnswersWithTheCurrentFieldsValue) {
  FillPickList(3, [](int i) { return "Entry" + std::to_string(i); });
  state().CurrentRecord = 4;
  state().CurrentField = kBig;
  // Record 4 holds 4 x 1000 in Big. That value is the input's old text, which Esc returns.
  EXPECT_EQ(Pick("Esc"), "4000");
}

TEST_F(PickerTest, ShowsEntriesFromFirstOnAndLeavesOutUnnamedOnes) {
  // Even entries have no name. Listing starts at 4, which is unnamed, so 5 comes first; entries
  // keep their own index as number and leave no gap in the rows.
  FillPickList(10, [](int i) { return i % 2 ? "Odd" + std::to_string(i) : std::string(); });
  Pick(R"(dump "1" Enter)", 4);
  const std::vector<std::string> page = Screens().at(0);
  EXPECT_EQ(page[1].substr(0, 8), " 5. Odd5");
  EXPECT_EQ(page[2].substr(0, 8), " 7. Odd7");
  EXPECT_EQ(page[3].substr(0, 8), " 9. Odd9");
  EXPECT_EQ(page[4], std::string(100, ' '));
}

TEST_F(PickerTest, AnEntryWiderThanTheScreenIsCutAndPagingGoesOn) {
  FillPickList(40, [](int i) { return i == 34 ? std::string(150, 'w') : "e" + std::to_string(i); });
  // Entry 34 would open column two but is too wide for the space left, so page one ends after 33.
  // At the start of page two it has to be accepted, cut at the screen's edge, or paging would
  // stand still.
  EXPECT_EQ(Pick(R"(dump Enter dump Enter dump "5" Enter)"), "5");
  const auto screens = Screens();
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0][34].substr(0, 8), " 33. e33");
  EXPECT_EQ(screens[0][1].substr(10), std::string(90, ' '))
      << "the wide entry does not fit beside column one";
  EXPECT_EQ(screens[1][1], " 34. " + std::string(95, 'w'));
  EXPECT_EQ(screens[1][2].substr(0, 8), " 35. e35");
  EXPECT_EQ(screens[2], screens[0]);

  FillPickList(3, [](int) { return std::string(150, 'w'); });
  EXPECT_EQ(Pick("Enter"), "") << "one column of wide entries is one page";
}

TEST_F(PickerTest, TitleAndListColours) {
  FillPickList(2, [](int i) { return "Entry" + std::to_string(i); });
  Pick(R"(colors "1" Enter)");
  std::istringstream colours(backend_.Output().str());
  std::string row1, row2;
  std::getline(colours, row1);
  std::getline(colours, row2);
  EXPECT_EQ(row1.substr(0, 2), "c4");
  // Column 8 is the last letter of the eight-character title, which is drawn in 12 on 4.
  EXPECT_EQ(row1.substr(2 * 7, 2), "c4");
  EXPECT_EQ(row2.substr(2, 2), "70");
  EXPECT_EQ(row2.substr(2 * 50, 2), "c0") << "the rest of the screen cleared in 12 on 0";
}

TEST(ParseRange, SelectsTheRecordsOfAMassEdit) {
  struct Case {
    const char* answer;
    int first, last;
  };
  // The limit 11 is the last index, not a count. An end past it is cut to it ("3-99" gives 3 to
  // 11), and an end below the start is dropped ("10-3" gives 10). A start past it selects the
  // whole list, as "50" and "12-3" do, and text without a leading number selects entry 0.
  const Case cases[] = {
      {"5", 5, 5},     {"10-3", 10, 10}, {"2-4", 2, 4},  {"3-99", 3, 11}, {"50", 0, 11},
      {"12-3", 0, 11}, {"-2", 2, 2},     {"4-", 4, 4},   {"", 0, 0},      {"x", 0, 0},
      {"11", 11, 11},  {"0-0", 0, 0},    {"2--5", 2, 5}, {"1,5", 1, 1},
  };
  for (const Case& c : cases) {
    const IndexRange range = ParseRange(c.answer, 11);
    EXPECT_EQ(range.first, c.first) << c.answer;
    EXPECT_EQ(range.last, c.last) << c.answer;
  }
}

class MassEditTest : public PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    // With Focus 1 and the code 4096, ValueEntry runs over the records of one field.
    // FieldsOfTheCurrentRecord uses Focus 0 and 4095 to run over the fields of one record.
    state().Focus = 1;
    state().CurrentField = kBig;
  }

  // The records whose Big field no longer holds 1000 x their index.
  std::vector<int> Changed() {
    std::vector<int> changed;
    for (int r = 0; r <= state().LastRecord; ++r) {
      if (state().FieldValues(r, kBig) != 1000 * r) changed.push_back(r);
    }
    return changed;
  }
};

TEST_F(MassEditTest, TheRangeAnswerSelectsTheRecords) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"5", {5}},
      {"10-3", {10}},
      {"2-4", {2, 3, 4}},
      {"9-99", {9, 10, 11}},
      {"50", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const auto& [range, expected] : cases) {
    // Puts the loaded values back, since the 77s of the case before would otherwise be counted as
    // changed again.
    for (int r = 0; r <= state().LastRecord; ++r) state().FieldValues(r, kBig) = 1000 * r;
    // Each mass edit reads two answers, first the range and then the value, so each script needs
    // two Enters.
    backend_.Feed("\"" + std::string(range) + "\" Enter \"77\" Enter");
    ValueEntry(editor(), 4096);
    EXPECT_EQ(Changed(), expected) << range;
    for (int r : Changed()) EXPECT_EQ(state().FieldValues(r, kBig), 77);
  }
}

TEST_F(MassEditTest, APercentageScalesEachValueAndRoundsHalvesToEven) {
  state().FieldValues(0, kBig) = 3;
  state().FieldValues(1, kBig) = 5;
  state().FieldValues(2, kBig) = 7;
  // Half of 3 is 1.5 and goes to 2, half of 5 is 2.5 and also goes to 2, half of 7 is 3.5 and goes
  // to 4. Record 3 shows an exact half, and record 4 lies outside the range.
  backend_.Feed(R"("0-3" Enter "50%" Enter)");
  ValueEntry(editor(), 4096);
  EXPECT_EQ(state().FieldValues(0, kBig), 2);
  EXPECT_EQ(state().FieldValues(1, kBig), 2);
  EXPECT_EQ(state().FieldValues(2, kBig), 4);
  EXPECT_EQ(state().FieldValues(3, kBig), 1500);
  EXPECT_EQ(state().FieldValues(4, kBig), 4000);
}

TEST_F(MassEditTest, EscAnswersEachStepWithTheCurrentFieldsValue) {
  // Record 0 is the current one, so its Big value 2 is what Esc answers with: as a range it means
  // record 2, as a value it means 2.
  state().FieldValues(0, kBig) = 2;
  backend_.Feed(R"(Esc "9" Enter)");  // step 1: record 2
  ValueEntry(editor(), 4096);
  EXPECT_EQ(state().FieldValues(2, kBig), 9);
  EXPECT_EQ(state().FieldValues(0, kBig), 2);

  backend_.Feed(R"("3-4" Enter Esc)");  // step 2: the value 2
  ValueEntry(editor(), 4096);
  EXPECT_EQ(state().FieldValues(3, kBig), 2);
  EXPECT_EQ(state().FieldValues(4, kBig), 2);
  EXPECT_EQ(state().FieldValues(5, kBig), 5000);
}

TEST_F(MassEditTest, StepsShowTheirTitlesPromptsAndAlignedValueLines) {
  backend_.Feed(R"(dump "9-10" Enter dump "1" Enter)");
  ValueEntry(editor(), 4096);
  const auto screens = Screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0][0].substr(0, 27), "Mass editing Big  step 1/2 ");
  EXPECT_EQ(screens[0][1].substr(0, 12), " 0. Gadget0 ");
  EXPECT_EQ(screens[0][36].substr(0, 28), " Select records (XX - XX):  ");
  EXPECT_EQ(screens[1][0].substr(0, 27), "Mass editing Big  step 2/2 ");
  // 44 - 4 - 1 = 39 characters of name for record 9 (value 9000), 44 - 5 - 2 = 37 for record 10.
  EXPECT_EQ(screens[1][1].substr(0, 50), " 9. Gadget9" + std::string(32, ' ') + "[9000] ");
  // The blanks make both closing brackets fall into column 49, whatever the lengths of the number,
  // name and value. Only the selected records 9 and 10 are listed in step two.
  EXPECT_EQ(screens[1][2].substr(0, 50), " 10. Gadget10" + std::string(29, ' ') + "[10000] ");
  EXPECT_EQ(screens[1][3], std::string(100, ' '));
  EXPECT_EQ(screens[1][36].substr(0, 34), " New value ('%' for percentage):  ");
  // Both steps list their entries through the shared PickList, which has to be empty again for its
  // next user.
  EXPECT_TRUE(state().PickList.Empty());
  EXPECT_EQ(screen().CellAt(1, 2).glyph, 218) << "the browse frames are drawn again";
}

TEST_F(MassEditTest, ValueInputIsTwoCellsWiderThanTheNumberInput) {
  // Twelve cells for a 4-byte field; a thirteenth digit overwrites the last.
  backend_.Feed(R"("1" Enter "1234567890123" Enter)");
  ValueEntry(editor(), 4096);
  // The edited value is held wider than the field's 4 bytes and is not cut to them here.
  EXPECT_EQ(state().FieldValues(1, kBig), 123456789013);
}

TEST_F(MassEditTest, FieldsOfTheCurrentRecord) {
  state().Focus = 0;
  state().CurrentRecord = 1;
  // The range ends at 9, past the last field, and is cut to 5.
  backend_.Feed(R"(dump "1-9" Enter dump "1234567" Enter)");
  ValueEntry(editor(), 4095);
  // Fields 1..5 (the last of the type) take the value; the input has 6 cells, so the seventh digit
  // overwrites the sixth.
  EXPECT_EQ(state().FieldValues(1, 0), 1);
  for (int f = 1; f <= 5; ++f) EXPECT_EQ(state().FieldValues(1, f), 123457) << f;
  EXPECT_EQ(state().FieldValues(2, kBig), 2000) << "other records stay";
  // A text field keeps its shown text in its own column and the loaded text in the next one; equal
  // columns mean no edit.
  EXPECT_EQ(state().TextGrid[1][3], state().TextGrid[1][4]) << "a text field keeps its text";
  const auto screens = Screens();
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0][0].substr(0, 31), "Mass editing Gadget1  step 1/2 ");
  EXPECT_EQ(screens[0][1].substr(0, 10), " 0. Kind  ");
  EXPECT_EQ(screens[0][36].substr(0, 27), " Select fields (XX - XX):  ");
  EXPECT_EQ(screens[1][0].substr(0, 31), "Mass editing Gadget1  step 2/2 ");
  EXPECT_EQ(screens[1][1].substr(0, 49), " 1. Signed" + std::string(35, ' ') + "[-2]");
  EXPECT_EQ(screens[1][3].substr(0, 8), " 3. Labe");
}

}  // namespace
}  // namespace quord::testing
