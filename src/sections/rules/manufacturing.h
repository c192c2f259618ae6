#pragma once
// Manufacturing: the 43 production rules of the city executable: whether an item can be built, the
// skill hours and cost, the research it needs, which item it produces and the laboratory size.
// V opens the profit calculator, which prices each rule against the market's base prices that the
// describer loads into AuxTable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

extern const SectionLayout kManufacturingLayout;

// The market table at UfoOffsets[42] whose base prices the describer loads: 185 records of 22
// bytes in three runs, each record's base price 4 bytes at offset 2.
constexpr int kMarketIndex = 42;
constexpr int kMarketRecords = 185;
constexpr int kMarketRecordSize = 22;
constexpr int kMarketPriceOffset = 2;
struct MarketRun {
  int first_record;
  int table_offset;  // of the run's first record, from the table's start
};
constexpr MarketRun kMarketRuns[] = {{0, 0}, {83, 1828}, {98, 3128}};

void ManufacturingLoader(Editor& editor);
Place ManufacturingDescriber(Editor& editor);
Place ManufacturingBrowse(Editor& editor);
// The value column's decoding: the produced item is named from the list its item group selects.
std::string ManufacturingValueText(const Editor& editor, int field);

// The 185 base prices of the market in SectionFile, one row each; throws DataOutsideFile when the
// market does not lie inside the file.
std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor);

}  // namespace quord
