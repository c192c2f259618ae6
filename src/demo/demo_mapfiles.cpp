// The demo building files (CITYMAP1..5.BLD, ALBUILD.BLD) and tile files (CITYMAP.DAT,
// ALIENMAP.DAT): plain arrays of building records of 226 bytes and tile records of 52 bytes.
#include <algorithm>

#include "demo/demo_parts.h"

namespace quord::demo {

namespace {

constexpr int kBuildingTypes = 136;
constexpr int kBuildingFunctions = 59;
constexpr int kGovernment = 2;
constexpr int kAlien = 1;

// Buildings per city map (CITYMAP1..5) and in the alien dimension.
constexpr int kCityBuildings[5] = {109, 107, 104, 102, 99};
constexpr int kAlienDimensionBuildings = 10;

// The owner of a building type: the organisation whose name it carries, else the government for
// the civic buildings and slums, else some company.
int OwnerOfType(const std::string& type_name, Random& random) {
  struct Alias {
    const char* prefix;
    int organisation;
  };
  constexpr Alias kAliases[] = {{"Senate", 2},      {"City Hall", 2}, {"Government", 2},
                                {"Police", 3},      {"Cult", 4},      {"Metro", 18},
                                {"Technocrat", 19}, {"SELF", 22},     {"Extropian", 26}};
  for (const Alias& alias : kAliases) {
    if (type_name.rfind(alias.prefix, 0) == 0) return alias.organisation;
  }
  std::vector<std::string> organisations = OrganisationNames();
  for (int org = 2; org < 27; ++org) {
    if (type_name.rfind(organisations[static_cast<size_t>(org)], 0) == 0) return org;
  }
  if (type_name.find("Slum") != std::string::npos || type_name.find("Warehouse") != std::string::npos ||
      type_name == "Tenements") {
    return kGovernment;
  }
  return static_cast<int>(random.Between(5, 26));
}

// The function of a building type: slums, warehouses and homes keep their own, the rest vary.
int FunctionOfType(int type, Random& random) {
  if (type <= 3) return 0;
  if (type <= 5) return 1;
  if (type <= 10) return type <= 8 ? 2 : 3;
  if (type <= 12) return 4;
  return static_cast<int>(random.Between(5, kBuildingFunctions - 4));
}

}  // namespace

std::string BuildingRecords(int count, int map, bool alien_dimension, Random& random) {
  std::vector<std::string> types = BuildingTypeNames();
  std::string bytes(static_cast<size_t>(count) * kBuildingRecordSize, '\0');
  for (int r = 0; r < count; ++r) {
    int64_t base = static_cast<int64_t>(r) * kBuildingRecordSize;
    int type = alien_dimension ? r : (r * 37 + map * 11) % kBuildingTypes;
    // Buildings stand on a grid of 11 x 10 blocks of 12 tiles, each somewhere inside its block.
    int64_t x1 = 4 + 12 * (r % 11) + random.Between(0, 3);
    int64_t y1 = 4 + 12 * (r / 11) + random.Between(0, 3);
    PutValue(bytes, base + 0, 2, type);
    PutValue(bytes, base + 2, 2, x1);
    PutValue(bytes, base + 4, 2, x1 + random.Between(2, 7));
    PutValue(bytes, base + 6, 2, y1);
    PutValue(bytes, base + 8, 2, y1 + random.Between(2, 7));
    for (int f = 5; f < 85; ++f) {
      if (random.Chance(25)) PutValue(bytes, base + 2 * f, 2, random.Between(1, 12));
    }
    int function = alien_dimension ? r : FunctionOfType(type, random);
    PutValue(bytes, base + 170, 2, function);
    PutValue(bytes, base + 186, 2, random.Between(10, 500));
    int owner = alien_dimension ? kAlien : OwnerOfType(types[static_cast<size_t>(type)], random);
    PutValue(bytes, base + 200, 2, owner);
    bool infested = alien_dimension || random.Chance(6);
    for (int kind = 0; kind < 14; ++kind) {
      int64_t aliens = infested && random.Chance(alien_dimension ? 60 : 30) ? random.Between(1, 6) : 0;
      PutValue(bytes, base + 212 + kind, 1, aliens);
    }
  }
  return bytes;
}

std::string BuildingFileBytes(int map, uint64_t seed) {
  Random random(seed);
  if (map == 0) return BuildingRecords(kAlienDimensionBuildings, 0, true, random);
  return BuildingRecords(kCityBuildings[map - 1], map, false, random);
}

// Tiles: kind, road shape and connections, slopes, height, strength, people-tube links, what the
// tile becomes when destroyed and its scanner image.
std::string TileFileBytes(int tile_count, bool alien_dimension, uint64_t seed) {
  Random random(seed);
  std::string bytes(static_cast<size_t>(tile_count) * kTileRecordSize, '\0');
  for (int t = 0; t < tile_count; ++t) {
    int64_t base = static_cast<int64_t>(t) * kTileRecordSize;
    int kind =
        alien_dimension ? (t % 9 == 0 ? 3 : 0) : static_cast<int>(random.OneOf({0, 0, 0, 1, 1, 2, 3, 4}));
    bool road = kind == 1;
    bool tube = kind == 2 || kind == 3;
    PutValue(bytes, base + 0, 1, kind);
    PutValue(bytes, base + 1, 1, road ? random.Between(0, 2) : 0);
    for (int side = 0; side < 4; ++side)
      PutValue(bytes, base + 2 + side, 1, road && random.Chance(60) ? 1 : 0);
    for (int side = 0; side < 4; ++side) PutValue(bytes, base + 6 + side, 1, random.Chance(5) ? 1 : 0);
    PutValue(bytes, base + 10, 1, random.Between(0, 15));
    PutValue(bytes, base + 11, 1, random.Between(0, 40) * 5);
    PutValue(bytes, base + 12, 1, random.Between(0, 10));
    PutValue(bytes, base + 13, 1, random.Chance(20) ? random.Between(1, 255) : 0);
    PutValue(bytes, base + 14, 1, random.Chance(3) ? 1 : 0);
    PutValue(bytes, base + 15, 1, random.OneOf({0, 0, 1, 2}));
    for (int i = 0; i < 16; ++i) PutValue(bytes, base + 16 + i, 1, random.Between(0, 15));
    PutValue(bytes, base + 32, 1, random.Chance(10) ? 1 : 0);
    for (int side = 0; side < 6; ++side)
      PutValue(bytes, base + 33 + side, 1, tube && random.Chance(50) ? 1 : 0);
    PutValue(bytes, base + 39, 1, random.Between(0, 100));
    PutValue(bytes, base + 40, 2, random.Between(0, 200) * 10);
    PutValue(bytes, base + 42, 2, random.Chance(70) ? random.Between(0, tile_count - 1) : 0);
    PutValue(bytes, base + 44, 2, random.Chance(20) ? random.Between(0, tile_count - 1) : 0);
    for (int i = 0; i < 4; ++i) PutValue(bytes, base + 46 + i, 1, random.Between(0, 15));
    PutValue(bytes, base + 50, 2, random.Between(0, 400));
  }
  return bytes;
}

}  // namespace quord::demo
