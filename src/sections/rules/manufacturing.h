#pragma once
// Manufacturing: the 43 production rules of the city executable: whether an item can be built, the
// skill hours and cost, the research it needs, which item it produces and the laboratory size.
// V opens the profit calculator, which prices each rule against the market's base prices that the
// describer loads into AuxTable.
#include <cstdint>
#include <string>
#include <vector>

#include "data/market.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kManufacturingLayout;

// The 185 base prices of the market in SectionFile, one row each; throws DataOutsideFile when the
// market does not lie inside the file.
std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor);

}  // namespace quord
