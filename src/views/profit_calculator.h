#pragma once
// The manufacturing profit calculator that V opens in the Manufacturing section: for every
// production rule what making the item costs and what it sells for on the market. It works on the
// values in memory, so unsaved edits show at once, and it only moves CurrentRecord.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/editor.h"

namespace quord {

// What one production rule costs and earns.
struct ProductionFigures {
  int64_t hours = 0;
  int64_t labour_cost = 0;
  int64_t manufacturing_cost = 0;
  int64_t total_cost = 0;
  int64_t market_price = 0;
  int64_t profit = 0;
  std::optional<float> profit_per_hour;  // none when the rule takes no hours
};

// hours / 85 x 4.76 + 0.5, the fraction dropped.
int64_t LabourCost(int64_t hours);
// The market record that prices an item of a group: vehicle equipment from record 34, agent
// equipment from 98, vehicle ammunition from 83, vehicles (and any other group) from 0; never past
// the last record 184, nor before the first.
int MarketRow(int64_t group, int64_t item);
// The figures of record r of the Manufacturing section, priced from AuxTable (the market's base
// prices, one row per market record).
ProductionFigures FiguresOf(const SectionState& state, int record);
// Profit per hour in the pattern "#.###": one digit, the point and three rounded decimals; a value
// that does not fit shows all its digits after a "%".
std::string ProfitPerHourText(const ProductionFigures& figures);

// The calculator's screen and key loop; returns to the browse loop, or ends the program on a close
// request that the leave check lets through.
void ProfitCalculator(Editor& editor);

}  // namespace quord
