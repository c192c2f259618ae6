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
#include "engine/place.h"

namespace quord {

extern const SectionLayout kManufacturingLayout;

void ManufacturingLoader(Editor& editor);
Place ManufacturingDescriber(Editor& editor);
Place ManufacturingBrowse(Editor& editor);
// The value column's decoding: the produced item is named from the list its item group selects.
std::string ManufacturingValueText(const Editor& editor, int field);

// The 185 base prices of the market in SectionFile, one row each; throws DataOutsideFile when the
// market does not lie inside the file.
std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor);

}  // namespace quord
