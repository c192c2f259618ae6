// The manufacturing profit calculator on a small hand-made Manufacturing state: the derived
// figures and their rounding, the market row of each item group, the text of profit per hour, the
// screen's columns and colours, paging, the keys and the close request.
#include "views/profit_calculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

// With 43 rules the list needs two pages: the first starts at rule 0, the second at rule 32 and
// ends early at rule 42, so both a full and a partly blank page can be tested.
constexpr int kRules = 43;
constexpr int kFields = 19;
constexpr int kHours = 1;
constexpr int kCost = 15;
constexpr int kGroup = 16;
constexpr int kItem = 17;

// Market record j sells at 1000 + j, so a price tells which record was used.
int64_t PriceOfRow(int row) {
  return 1000 + row;
}

// 43 production rules of Manufacturing's shape, as loaded: "Rule r", r x 100 hours, a cost of
// 500 + r, group 3 and item r (vehicles, market record r).
void MakeRules(SectionState& state) {
  // Both limits are the last valid index, not a count, hence the minus one.
  state.LastRecord = kRules - 1;
  state.LastField = {kFields - 1};
  state.RecordType.assign(kRules, 0);
  // Hours and cost get a width of 4 where the other fields get 2. A later test puts 99999 in the
  // cost, more than two bytes can hold.
  std::vector<FieldSpecEntry> widths(kFields, {2, 0});
  widths[kHours] = {4, 0};
  widths[kCost] = {4, 0};
  state.FieldSpec = {widths};
  state.FieldValues.Reset(kRules, kFields);
  state.FieldPositions.Reset(kRules, kFields);
  state.TextGrid.assign(kRules, std::vector<std::string>(3));
  state.NameGroup.assign(kRules, 0);
  state.RecordColour.assign(kRules, 7);
  state.NameBudget = {{0, 10, 0}};
  state.NameMode = 1;
  state.ViewKind = 1;
  for (int r = 0; r < kRules; ++r) {
    state.TextGrid[r][0] = state.TextGrid[r][1] = "Rule " + std::to_string(r);
    state.FieldValues(r, kHours) = 100 * r;
    state.FieldValues(r, kCost) = 500 + r;
    state.FieldValues(r, kGroup) = 3;
    state.FieldValues(r, kItem) = r;
  }
  // Copied after the last field is set, so the state starts without unsaved changes. A test that
  // later alters FieldValues alone makes the leave check ask its question.
  state.LoadedValues = state.FieldValues;
  state.AuxTable.clear();
  // The 185 records are rows 0 to 184, and 184 is the row that too large an item is held to. The
  // price is column 0 of its row.
  for (int row = 0; row < 185; ++row) state.AuxTable.push_back({PriceOfRow(row)});
}

// The state moves into a temporary editor for each run and comes back afterwards, so one test can
// run the calculator several times in a row. The console is a member because the screen is
// examined after the calculator has ended.
class ProfitCalculatorTest : public ::testing::Test {
 protected:
  ProfitCalculatorTest() : folder_(std::filesystem::temp_directory_path()) { MakeRules(state_); }

  // Runs the calculator on the state with a key script; the screen it leaves is kept.
  void Run(const std::string& keys) {
    // Each run gets a new backend and console, so its script starts at the first key and no
    // earlier screen shows through.
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    try {
      ProfitCalculator(editor);
    } catch (...) {
      // The state must come back on this path too: the close tests run again after an exception
      // and would otherwise work on a moved-from state. The bare throw passes the same exception
      // on, so EXPECT_THROW still sees its type.
      state_ = std::move(editor.state);
      throw;
    }
    state_ = std::move(editor.state);
  }
  std::string Cells(int row, int col, int length) const {
    std::string cells;
    for (int c = col; c < col + length; ++c)
      cells += static_cast<char>(console_->screen().CellAt(row, c).glyph);
    return cells;
  }
  // The text of a cell run with its trailing blanks removed.
  std::string Field(int row, int col, int length) const {
    std::string text = Cells(row, col, length);
    // For an all-blank run the search gives npos, and npos + 1 wraps to 0, which yields an empty
    // string. Leading blanks stay, so the indent of " LABOR" is checked as well.
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  Cell At(int row, int col) const { return console_->screen().CellAt(row, col); }

  SectionState state_;
  std::ostringstream out_;
  GameFolder folder_;
  // Members are destroyed in reverse order, so the console goes before the backend it was built
  // on, and the backend before the stream it was given.
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
};

// The rate is 0.056 per hour. The step from 0 to 1 lies between 8 hours (0.948 before the cut) and
// 9 hours (1.004).
TEST(ProfitFigures, LabourCostIsHoursTimesTheRateRoundedByAddingAHalfAndCuttingTowardZero) {
  struct Case {
    int64_t hours;
    int64_t cost;
  } cases[] = {
      {0, 0},
      {8, 0},                   // 0.448 + 0.5 is cut to 0
      {9, 1},                   // 0.504 + 0.5
      {85, 5},                  // 4.76 + 0.5
      {850, 48},                // 47.6 + 0.5
      {1000, 56},               // 56.0 + 0.5
      {-85, -4},                // -4.26 is cut toward zero, not down
      {-9, 0},                  // -0.004
      {4000000000, 224000000},  // the largest four-byte hours
  };
  for (const Case& c : cases) EXPECT_EQ(LabourCost(c.hours), c.cost) << c.hours << " hours";
}

// The bases are 0 for group 3, 34 for group 0, 83 for group 2 and 98 for group 1; the unknown
// groups 7 and 65535 count from 0. The sum is held to 0 to 184, but not to its own group: group 1
// with item -5 gives 93, a row of group 2.
TEST(ProfitFigures, MarketRowIsTheGroupsBasePlusTheItemAndNeverPastTheLastRecord) {
  // Group 0 adds 34 to the item, and 34 + kMax does not fit in int64_t, so this case demands that
  // the limit holds without an overflowing sum.
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t group;
    int64_t item;
    int row;
  } cases[] = {
      {3, 5, 5},       {3, 33, 33},    {0, 0, 34},   {0, 48, 82},   {2, 0, 83},    {2, 14, 97},
      {1, 0, 98},      {1, 86, 184},   {1, 90, 184}, {0, 151, 184}, {3, 185, 184}, {7, 3, 3},
      {65535, 10, 10}, {0, kMax, 184}, {1, -5, 93},  {3, -1, 0},    {0, kMin, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MarketRow(c.group, c.item), c.row) << c.group << "/" << c.item;
}

TEST(ProfitFigures, FiguresOfARule) {
  SectionState state;
  MakeRules(state);
  struct Case {
    int64_t hours, cost, group, item;
    int64_t labour, total, price, profit;
    const char* per_hour;
  } cases[] = {
      {850, 1000, 3, 5, 48, 1048, PriceOfRow(5), 1005 - 1048, "%-0.051"},  // a loss: both negative
      {85, 100, 1, 90, 5, 105, PriceOfRow(184), 1184 - 105, "%12.694"},    // 98 + 90 takes row 184
      {200, 40, 0, 3, 11, 51, PriceOfRow(37), 1037 - 51, "4.930"},
      {0, 10, 2, 1, 0, 10, PriceOfRow(84), 1084 - 10, "N/A"},  // no hours: no rate
  };
  // Rule 0 is reused, with all four inputs overwritten each time. In the first case 850 hours cost
  // 48 in labour, the total is 1048 and the price 1005, so the profit is -43 and -43 / 850 rounds
  // to -0.051.
  for (const Case& c : cases) {
    state.FieldValues(0, kHours) = c.hours;
    state.FieldValues(0, kCost) = c.cost;
    state.FieldValues(0, kGroup) = c.group;
    state.FieldValues(0, kItem) = c.item;
    ProductionFigures f = FiguresOf(state, 0);
    EXPECT_EQ(f.hours, c.hours);
    EXPECT_EQ(f.labour_cost, c.labour);
    EXPECT_EQ(f.manufacturing_cost, c.cost);
    EXPECT_EQ(f.total_cost, c.total);
    EXPECT_EQ(f.market_price, c.price);
    EXPECT_EQ(f.profit, c.profit);
    EXPECT_EQ(ProfitPerHourText(f), c.per_hour) << c.hours << " hours, profit " << c.profit;
  }
}

// The percent sign depends on the rounded text, not on the raw value: 9.9994 stays at 9.999, while
// 9.9996 becomes 10.000 and needs a second digit. A minus sign also takes up the one place before
// the point, so -0.369 is marked too.
TEST(ProfitFigures, ProfitPerHourShowsOneDigitAndThreeRoundedDecimalsOrAllDigitsAfterAPercentSign) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.000"},         {5.75149f, "5.751"},  {1.23456f, "1.235"},
      {9.9994f, "9.999"},      {9.9996f, "%10.000"}, {10.0f, "%10.000"},
      {123.4567f, "%123.457"}, {-0.369f, "%-0.369"}, {-12.5f, "%-12.500"},
  };
  for (const Case& c : cases) {
    // A fresh object has no rate, which is why the last check expects "N/A" from it.
    ProductionFigures f;
    f.profit_per_hour = c.value;
    EXPECT_EQ(ProfitPerHourText(f), c.text) << c.value;
  }
  EXPECT_EQ(ProfitPerHourText(ProductionFigures{}), "N/A");
}

TEST(ProfitFigures, ProfitPerHourIsWorkedOutInSinglePrecision) {
  SectionState state;
  MakeRules(state);
  // Three hours give 0.168 + 0.5, cut to 0, and the cost is 0 too, so the profit is the whole
  // market price.
  state.FieldValues(0, kHours) = 3;
  state.FieldValues(0, kCost) = 0;
  state.AuxTable[0][0] = 16777217;  // 2^24 + 1 has no single-precision form
  state.FieldValues(0, kItem) = 0;
  ProductionFigures f = FiguresOf(state, 0);
  // Stops the test here if there is no rate, since the next line reads the optional's value.
  ASSERT_TRUE(f.profit_per_hour.has_value());
  EXPECT_EQ(*f.profit_per_hour, 16777216.0f / 3.0f);
}

TEST_F(ProfitCalculatorTest, ScreenHasTheFrameTheHeadersAndOneLinePerRule) {
  state_.TextGrid[0][0] = "A very long name that runs past its column";
  state_.FieldValues(0, kHours) = 850;
  state_.FieldValues(0, kCost) = 1000;
  state_.FieldValues(0, kItem) = 5;
  state_.AuxTable[5][0] = 5000;
  Run("x");

  // These are code page 437 line characters: four corners and a vertical edge. The frame spans
  // rows 1 to 37 and columns 1 to 100.
  EXPECT_EQ(At(1, 1).glyph, 218);
  EXPECT_EQ(At(1, 100).glyph, 191);
  EXPECT_EQ(At(37, 1).glyph, 192);
  EXPECT_EQ(At(37, 100).glyph, 217);
  EXPECT_EQ(At(20, 100).glyph, 179);
  EXPECT_EQ(At(1, 1).fg, 15);

  // The columns adjoin and fill cells 2 to 99: each starts where the one before ends, and the
  // last, 93 + 7, stops at the frame. Rule 0's name is cut to 24 characters. Its price of 5000
  // less the total of 1048 leaves 3952, and 3952 / 850 is 4.649.
  struct Column {
    int col;
    int width;
    const char* header1;
    const char* header2;
    const char* data;  // of rule 0
  } columns[] = {
      {2, 24, "ITEM", "", "A very long name that ru"},
      {26, 12, " LABOR", " HOURS", " 850"},
      {38, 11, "LABOR", "COST", "48"},
      {49, 11, "MANUF.", "COST", "1000"},
      {60, 11, "TOTAL", "COST", "1048"},
      {71, 11, "MARKET", "PRICE", "5000"},
      {82, 11, "PROFIT", "", "3952"},
      {93, 7, "PROFIT", "/HOUR", "4.649"},
  };
  for (const Column& c : columns) {
    EXPECT_EQ(Field(2, c.col, c.width), c.header1) << "column " << c.col;
    EXPECT_EQ(Field(3, c.col, c.width), c.header2) << "column " << c.col;
    EXPECT_EQ(Field(4, c.col, c.width), c.data) << "column " << c.col;
  }
  EXPECT_EQ(At(2, 2).fg, 15);
  // Rule 1: 100 hours, cost 501, vehicle type 1 at 1001.
  EXPECT_EQ(Cells(5, 2, 98),
            "Rule 1                   100        6          501        507        1001       494  "
            "      4.940  ");
}

TEST_F(ProfitCalculatorTest, TheCurrentRuleIsBlackOnLightGreyTheOthersLightGreyOnBlack) {
  // Rules start on screen row 4, so rule 2 is on row 6 and rule 1 on row 5.
  state_.CurrentRecord = 2;
  Run("x");
  for (int col = 2; col <= 99; ++col) {
    EXPECT_EQ(At(6, col).fg, 0) << col;
    EXPECT_EQ(At(6, col).bg, 7) << col;
    EXPECT_EQ(At(5, col).fg, 7) << col;
    EXPECT_EQ(At(5, col).bg, 0) << col;
  }
  EXPECT_EQ(At(6, 1).bg, 0) << "the frame keeps its colours";
  EXPECT_EQ(At(6, 100).bg, 0);
}

// A page starts at the current rule rounded down to a multiple of 32: 40 gives 32, and 31 gives 0.
// Rule 40 is therefore on row 4 + 8 = 12.
TEST_F(ProfitCalculatorTest, PagesOfThirtyThreeRowsStartEveryThirtyTwoRules) {
  state_.CurrentRecord = 40;
  Run("x");
  EXPECT_EQ(Field(4, 2, 24), "Rule 32");
  EXPECT_EQ(Field(14, 2, 24), "Rule 42");
  EXPECT_EQ(At(12, 2).bg, 7) << "rule 40 is the current one";
  for (int row = 15; row <= 36; ++row) EXPECT_EQ(Cells(row, 2, 98), std::string(98, ' ')) << row;

  state_.CurrentRecord = 31;
  Run("x");
  EXPECT_EQ(Field(4, 2, 24), "Rule 0");
  EXPECT_EQ(Field(36, 2, 24), "Rule 32") << "the last row repeats the next page's first rule";
}

// Up and Down wrap round the ends, while the page keys move by 33 and stop at them: 20 + 33 is
// held to 42, and 10 - 33 to 0.
TEST_F(ProfitCalculatorTest, KeysMoveTheCurrentRuleAndACharacterLeaves) {
  struct Case {
    int from;
    const char* keys;
    int to;
  } cases[] = {
      {0, "Up", 42},       {42, "Down", 0},        {5, "Down Down Up", 6}, {0, "PgDn", 33},
      {20, "PgDn", 42},    {40, "PgUp", 7},        {10, "PgUp", 0},        {17, "Home", 0},
      {17, "End", 42},     {17, "Left Right", 17},  // other extended keys only redraw
      {17, "Del F12", 17},
  };
  for (const Case& c : cases) {
    state_.CurrentRecord = c.from;
    // The added Esc ends the run, as none of the listed keys leaves the calculator.
    Run(std::string(c.keys) + " Esc");
    EXPECT_EQ(state_.CurrentRecord, c.to) << c.from << " " << c.keys;
  }
  // Page Down from rule 0 shows rule 33 on the page that starts at rule 32.
  state_.CurrentRecord = 0;
  Run("PgDn x");
  EXPECT_EQ(Field(4, 2, 24), "Rule 32");
  EXPECT_EQ(At(5, 2).bg, 7);
}

TEST_F(ProfitCalculatorTest, EveryCharacterKeyLeaves) {
  for (const char* key : {"Esc", "Enter", "x", "V", "5", "Backspace", "Ctrl+S"}) {
    state_.CurrentRecord = 3;
    // If the Down were read, the current rule would become 4.
    Run(std::string(key) + " Down");  // the Down after it is never read
    EXPECT_EQ(state_.CurrentRecord, 3) << key;
  }
}

TEST_F(ProfitCalculatorTest, ACloseRequestEndsTheProgramAfterTheLeaveCheck) {
  EXPECT_THROW(Run("Close"), ProgramExit) << "nothing changed: no question";

  // The change stays unsaved through the runs that follow, because Run hands the state back each
  // time, so each of them meets the question again.
  state_.FieldValues(4, kCost) = 1;  // an unsaved change
  EXPECT_THROW(Run("Close Down Enter"), ProgramExit) << "Nay leaves without saving";
  EXPECT_THROW(Run("Close Esc"), ProgramExit) << "Esc answers as Nay does";

  // This run must return without an exception. The Down after the answer moves from rule 0 to rule
  // 1, which proves that keys reach the calculator again, and x then leaves it.
  Run("Close Up Enter Down x");  // Abort: the calculator goes on
  EXPECT_EQ(state_.CurrentRecord, 1);
  EXPECT_EQ(Field(2, 2, 24), "ITEM") << "the calculator's screen again";
  EXPECT_EQ(At(1, 1).glyph, 218);
  EXPECT_EQ(Field(4, 2, 24), "Rule 0");
}

TEST_F(ProfitCalculatorTest, TheLeaveBoxShowsOverTheCalculator) {
  state_.FieldValues(4, kCost) = 1;
  // The script has no answer to the question, so the run stops while the box is still on the
  // screen. Row 18 would otherwise show rule 14.
  EXPECT_THROW(Run("Close"), ScriptExhausted);
  EXPECT_EQ(Cells(18, 35, 31), " Save changes before leaving?  ");
}

TEST_F(ProfitCalculatorTest, EditsInMemoryShowAtOnceAndNothingIsChanged) {
  // LoadedValues still holds 507 for this cost, so 99999 on the screen shows that the edited
  // values are the ones read.
  state_.FieldValues(7, kCost) = 99999;  // not saved
  // Copied after the edit and before the run, so the comparison below catches any value the
  // calculator itself would alter.
  const Grid<int64_t> values = state_.FieldValues;
  Run("x");
  EXPECT_EQ(Field(11, 49, 11), "99999");
  for (int r = 0; r < kRules; ++r)
    for (int f = 0; f < kFields; ++f) EXPECT_EQ(state_.FieldValues(r, f), values(r, f));
}

}  // namespace
}  // namespace quord
