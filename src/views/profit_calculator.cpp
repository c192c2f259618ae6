// The manufacturing profit calculator: one line per production rule with its labour hours, labour
// cost, manufacturing cost, total cost, market price, profit and profit per hour, 33 rules a page.
// The figures are worked out once when it opens; the keys only move the current rule.
#include "views/profit_calculator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "data/market.h"
#include "engine/save.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

// The Manufacturing fields the figures come from.
constexpr int kHoursField = 1;
constexpr int kCostField = 15;
constexpr int kGroupField = 16;
constexpr int kItemField = 17;

constexpr int kFirstDataRow = 4;
constexpr int kDataRows = 33;
constexpr int kPage = 32;  // the last rule of a page is shown again as the first of the next
constexpr int kMoveStep = 33;
constexpr int kFirstColumn = 2;

// The columns side by side from column 2; the last one takes the rest of the line inside the frame.
struct Column {
  int width;
  const char* header1;
  const char* header2;
};
constexpr std::array<Column, 8> kColumns = {{
    {24, "ITEM", ""},
    {12, " LABOR", " HOURS"},
    {11, "LABOR", "COST"},
    {11, "MANUF.", "COST"},
    {11, "TOTAL", "COST"},
    {11, "MARKET", "PRICE"},
    {11, "PROFIT", ""},
    {7, "PROFIT", "/HOUR "},
}};
constexpr int kLineWidth = 98;  // columns 2..99

// Costs typed far beyond anything the game holds wrap around instead of overflowing.
int64_t WrappingAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
int64_t WrappingSubtract(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

// text left-aligned in a field of width blanks, cut when longer.
void AppendField(std::string& line, std::string_view text, int width) {
  const size_t size = static_cast<size_t>(width);
  text = text.substr(0, std::min(text.size(), size));
  line += text;
  line.append(size - text.size(), ' ');
}

struct CalculatorLine {
  std::string name;
  ProductionFigures figures;
};

std::string DataLine(const CalculatorLine& rule) {
  const ProductionFigures& f = rule.figures;
  const std::string texts[] = {
      rule.name,
      " " + std::to_string(f.hours),
      std::to_string(f.labour_cost),
      std::to_string(f.manufacturing_cost),
      std::to_string(f.total_cost),
      std::to_string(f.market_price),
      std::to_string(f.profit),
      ProfitPerHourText(f),
  };
  std::string line;
  line.reserve(kLineWidth);
  for (size_t i = 0; i < kColumns.size(); ++i) AppendField(line, texts[i], kColumns[i].width);
  return line;
}

std::string HeaderLine(bool second) {
  std::string line;
  for (const Column& column : kColumns)
    AppendField(line, second ? column.header2 : column.header1, column.width);
  return line;
}

void PrintLine(Screen& screen, int row, std::string_view text, int fg, int bg) {
  screen.SetColor(fg, bg);
  screen.Locate(row, kFirstColumn);
  screen.Print(text);
}

void DrawScreen(Screen& screen) {
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(1, 1, Screen::kCols, Screen::kRows, 1);
  PrintLine(screen, 2, HeaderLine(false), 15, 0);
  PrintLine(screen, 3, HeaderLine(true), 15, 0);
}

void DrawPage(Screen& screen, const std::vector<CalculatorLine>& rules, int current) {
  const int first = kPage * (current / kPage);
  const int last = static_cast<int>(rules.size()) - 1;
  for (int i = 0; i < kDataRows; ++i) {
    const int r = first + i;
    if (r > last) {
      PrintLine(screen, kFirstDataRow + i, std::string(kLineWidth, ' '), 7, 0);
    } else if (r == current) {
      PrintLine(screen, kFirstDataRow + i, DataLine(rules[r]), 0, 7);
    } else {
      PrintLine(screen, kFirstDataRow + i, DataLine(rules[r]), 7, 0);
    }
  }
}

// Moves the current rule by an extended key; other extended keys change nothing.
int MovedRecord(int key, int current, int last) {
  switch (key) {
    case kKeyUp:
      return current == 0 ? last : current - 1;
    case kKeyDown:
      return current >= last ? 0 : current + 1;
    case kKeyPgUp:
      return std::max(current - kMoveStep, 0);
    case kKeyPgDn:
      return std::min(current + kMoveStep, last);
    case kKeyHome:
      return 0;
    case kKeyEnd:
      return last;
    default:
      return current;
  }
}

// The calculator reads these Manufacturing fields; any other section has nothing to show here.
bool HoldsProductionRules(const SectionState& state) {
  return state.LastRecord >= 0 && state.FieldValues.Rows() > state.LastRecord &&
         state.FieldValues.Cols() > kItemField && static_cast<int>(state.TextGrid.size()) > state.LastRecord;
}

}  // namespace

int64_t LabourCost(int64_t hours) {
  return static_cast<int64_t>(std::trunc(static_cast<double>(hours) / 85.0 * 4.76 + 0.5));
}

int MarketRow(int64_t group, int64_t item) {
  return MarketRecordOfItem(group, item);
}

ProductionFigures FiguresOf(const SectionState& state, int record) {
  ProductionFigures f;
  f.hours = state.FieldValues(record, kHoursField);
  f.labour_cost = LabourCost(f.hours);
  f.manufacturing_cost = state.FieldValues(record, kCostField);
  f.total_cost = WrappingAdd(f.manufacturing_cost, f.labour_cost);
  const size_t row = static_cast<size_t>(
      MarketRow(state.FieldValues(record, kGroupField), state.FieldValues(record, kItemField)));
  if (row < state.AuxTable.size() && !state.AuxTable[row].empty()) f.market_price = state.AuxTable[row][0];
  f.profit = WrappingSubtract(f.market_price, f.total_cost);
  if (f.hours != 0) f.profit_per_hour = static_cast<float>(f.profit) / static_cast<float>(f.hours);
  return f;
}

std::string ProfitPerHourText(const ProductionFigures& figures) {
  if (!figures.profit_per_hour) return "N/A";
  const float value = *figures.profit_per_hour;
  std::array<char, 64> digits;
  std::snprintf(digits.data(), digits.size(), "%.3f", static_cast<double>(value));
  std::string text = digits.data();
  // "#.###" holds one digit before the point and no sign.
  const bool fits = text.size() == 5 && text[0] != '-';
  return fits ? text : "%" + text;
}

void ProfitCalculator(Editor& editor) {
  SectionState& state = editor.state;
  if (!HoldsProductionRules(state)) return;
  std::vector<CalculatorLine> rules;
  rules.reserve(static_cast<size_t>(state.LastRecord) + 1);
  for (int r = 0; r <= state.LastRecord; ++r) rules.push_back({state.TextGrid[r][0], FiguresOf(state, r)});

  Screen& screen = editor.screen();
  DrawScreen(screen);
  for (;;) {
    DrawPage(screen, rules, state.CurrentRecord);
    const int key = editor.console.ReadKey();
    if (!IsExtendedKey(key)) return;  // any character key, Esc included, leaves
    if (key == kKeyClose) {
      if (LeaveCheck(editor) == 1) throw ProgramExit{};
      DrawScreen(screen);
      continue;
    }
    state.CurrentRecord = MovedRecord(key, state.CurrentRecord, state.LastRecord);
  }
}

}  // namespace quord
