#pragma once
// The tile files: the properties of the map tiles the city maps are built from (CITYMAP.DAT, 954
// tiles) and the alien dimension's (Alienmap.DAT, 632 tiles), plain arrays of tile records of 52
// bytes. The tiles are named "Tile 0", "Tile 1", ...: no file holds their names.
#include "engine/layout.h"

namespace quord {

constexpr int kTileRecordSize = 52;
constexpr int kCityTileCount = 954;
constexpr int kAlienTileCount = 632;

// As many tiles as the file holds whole, at most the map's tile count.
extern const SectionLayout kCityTilesLayout;
extern const SectionLayout kAlienTilesLayout;

}  // namespace quord
