#pragma once
// Market: for each of the 185 things the city game sells (vehicles, vehicle equipment, vehicle
// ammunition, agent equipment) the week it goes on sale, its base price, the weekly stock increase
// and the current price and stock. The records lie in three runs after UfoOffsets[42]; their names
// are the five name blocks of the things sold, renamed here within each block's room.
#include <cstdint>
#include <vector>

#include "data/market.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kMarketLayout;

// The 185 base prices of the market in SectionFile, one row each, read through the market's
// layout (the profit calculator's AuxTable); throws DataOutsideFile when the market does not lie
// inside the file.
std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor);

}  // namespace quord
