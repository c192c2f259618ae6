#pragma once
// The market lists the items of the four item groups one after the other: vehicles from record 0,
// vehicle equipment from 34, vehicle equipment ammunition from 83, agent equipment from 98; 185
// records in all. Manufacturing's item groups (0 vehicle equipment, 1 agent equipment, 2 vehicle
// equipment ammunition, 3 vehicles) find their item's market record through it.
#include <cstdint>

namespace quord {

constexpr int kMarketRecords = 185;

// The market record that sells item `item` of an item group: the group's first record plus the
// item, never past the last record; a negative item (only a typed one) takes the first record, and
// any other group counts as vehicles.
inline int MarketRecordOfItem(int64_t group, int64_t item) {
  constexpr int64_t kFirstRecordOfGroup[] = {34, 98, 83, 0};
  const int64_t first = group >= 0 && group <= 2 ? kFirstRecordOfGroup[group] : 0;
  if (item > kMarketRecords - 1) return kMarketRecords - 1;
  const int64_t record = first + item;
  if (record > kMarketRecords - 1) return kMarketRecords - 1;
  return record < 0 ? 0 : static_cast<int>(record);
}

}  // namespace quord
