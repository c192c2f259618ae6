#pragma once
// Market: for each of the 185 things the city game sells (vehicles, vehicle equipment, vehicle
// ammunition, agent equipment) the week it goes on sale, its base price, the weekly stock increase
// and the current price and stock. The records lie in three runs after UfoOffsets[42]; their names
// are the five name blocks of the things sold, renamed here within each block's room.
//
// A city saved game holds the running game's market at fixed offsets, named by the same blocks of
// UFO2P.EXE, which that form shows as they are and never renames.
#include <cstdint>
#include <vector>

#include "data/market.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kMarketLayout;
extern const SectionLayout kSavedMarketLayout;

// Where a city saved game keeps its market: records 0..97 back to back from the first offset,
// records 98..184 (the agent equipment) from the second.
constexpr int64_t kSavedMarketOffset = 430536;
constexpr int64_t kSavedMarketAgentEquipmentOffset = 433345;

// The 185 base prices of the market in SectionFile, one row each, read through the market's
// layout (the profit calculator's AuxTable); throws DataOutsideFile when the market does not lie
// inside the file.
std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor);

}  // namespace quord
