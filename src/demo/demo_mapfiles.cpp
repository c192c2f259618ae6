// The demo building files (CITYMAP1..5.BLD, ALBUILD.BLD) and tile files (CITYMAP.DAT,
// ALIENMAP.DAT), written through the map files' own layouts by the layout encoder: each record's
// values set by field name into a file of exactly that many records.
//
// A city map is 100 x 100 tiles. Its buildings stand on a grid of 10 x 11 blocks of 9 tiles, each
// somewhere inside its block; X-COM owns a few of them, the organisations whose names the building
// types carry own theirs, the government the civic buildings and slums, companies the rest, and
// aliens have crept into a few. The alien dimension's ten buildings are all alien and infested.
#include <algorithm>

#include "demo/demo_parts.h"
#include "sections/mapfiles/buildings.h"
#include "sections/mapfiles/tiles.h"

namespace quord::demo {

namespace {

constexpr int kBuildingFunctions = 59;
constexpr int kXcom = 0;
constexpr int kAlien = 1;
constexpr int kGovernment = 2;
constexpr int kFirstUnknownField = 5;
constexpr int kLastUnknownField = 84;
constexpr int kAlienKinds = 14;
constexpr int kFirstTargetPoint = 43;  // the four "Target Pnt (?)" fields share one name

constexpr const char* kAlienCountFields[kAlienKinds] = {
    "Alien Eggs",          "Brainsuckers",     "Multiworms", "Hyperworms", "Chrysali",  "Anthropods",
    "Skeletoids",          "Spitters",         "Poppers",    "Megaspawn",  "Psimorphs", "Queenspawn",
    "Micronoid Aggregate", "Brainsucker Pods",
};

// Buildings per city map (CITYMAP1..5) and in the alien dimension.
constexpr int kCityBuildings[5] = {109, 107, 104, 102, 99};
constexpr int kAlienDimensionBuildings = 10;

constexpr int kBlocksAcross = 10;
constexpr int kBlockSize = 9;
constexpr int kMapEdge = 2;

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

void SetBuilding(SectionContent& content, int r, int map, bool alien_dimension, Random& random) {
  static const std::vector<std::string> types = BuildingTypeNames();
  const int type = alien_dimension ? r : (r * 37 + map * 11) % kBuildingTypeCount;
  const int64_t x1 = kMapEdge + kBlockSize * (r % kBlocksAcross) + random.Between(0, 2);
  const int64_t y1 = kMapEdge + kBlockSize * (r / kBlocksAcross) + random.Between(0, 2);
  content.Set(r, "Building Name", type);
  content.Set(r, "Map X Position 1", x1);
  content.Set(r, "Map X Position 2", x1 + random.Between(2, 5));
  content.Set(r, "Map Y Position 1", y1);
  content.Set(r, "Map Y Position 2", y1 + random.Between(2, 5));
  for (int f = kFirstUnknownField; f <= kLastUnknownField; ++f) {
    content.Set(r, f, random.Chance(25) ? random.Between(1, 12) : 0);
  }
  content.Set(r, "Building Function", alien_dimension ? r : FunctionOfType(type, random));
  content.Set(r, "Price (/2000)", random.Between(10, 500));
  int owner = alien_dimension ? kAlien : OwnerOfType(types[static_cast<size_t>(type)], random);
  if (!alien_dimension && r % 40 == 7) owner = kXcom;  // the player's bases
  content.Set(r, "Owner", owner);
  const bool infested = alien_dimension || random.Chance(6);
  for (const char* kind : kAlienCountFields) {
    const bool present = infested && random.Chance(alien_dimension ? 60 : 30);
    content.Set(r, kind, present ? random.Between(1, 6) : 0);
  }
}

// The bytes of a map file of `records` records of the layout, holding the content.
std::string MapFileBytes(const SectionContent& content, int records, int record_size, std::string& error) {
  std::string bytes(static_cast<size_t>(records) * static_cast<size_t>(record_size), '\0');
  const EncodedSection encoded = EncodeSection(content, {Executable::City, {}, bytes, BlockRoom::Fresh});
  if (!encoded.error.empty()) {
    error = encoded.error;
    return "";
  }
  ApplyWrites(encoded.writes, bytes);
  return bytes;
}

}  // namespace

std::string BuildingRecords(int count, int map, bool alien_dimension, Random& random, std::string& error) {
  const SectionLayout& layout = alien_dimension ? kAlienBuildingsLayout : kCityBuildingsLayout;
  SectionContent content(layout);
  const int records = std::min(count, content.Records());
  for (int r = 0; r < records; ++r) SetBuilding(content, r, map, alien_dimension, random);
  return MapFileBytes(content, records, kBuildingRecordSize, error);
}

std::string BuildingFileBytes(int map, uint64_t seed, std::string& error) {
  Random random(seed);
  if (map == 0) return BuildingRecords(kAlienDimensionBuildings, 0, true, random, error);
  return BuildingRecords(kCityBuildings[map - 1], map, false, random, error);
}

// Tiles: kind, road shape and connections, slopes, height, strength, people-tube links, what the
// tile becomes when destroyed and its scanner image.
std::string TileFileBytes(int tile_count, bool alien_dimension, uint64_t seed, std::string& error) {
  Random random(seed);
  SectionContent content(alien_dimension ? kAlienTilesLayout : kCityTilesLayout);
  const int tiles = std::min(tile_count, content.Records());
  auto set = [&](int t, const char* field, int64_t value) { content.Set(t, field, value); };
  for (int t = 0; t < tiles; ++t) {
    const int64_t kind = alien_dimension ? (t % 9 == 0 ? 3 : 0) : random.OneOf({0, 0, 0, 1, 1, 2, 3, 4});
    const bool road = kind == 1;
    const bool tube = kind == 2 || kind == 3;
    set(t, "Type", kind);
    set(t, "Road Type", road ? random.Between(0, 2) : 0);
    for (const char* side : {"Connection N", "Connection E", "Connection S", "Connection W"})
      set(t, side, road && random.Chance(60) ? 1 : 0);
    for (const char* side : {"Hill N", "Hill E", "Hill S", "Hill W"}) set(t, side, random.Chance(5) ? 1 : 0);
    set(t, "Height", random.Between(0, 15));
    set(t, "Constitution", random.Between(0, 40) * 5);
    set(t, "Score", random.Between(0, 10));
    set(t, "Overlay Tile", random.Chance(20) ? random.Between(1, 255) : 0);
    set(t, "Pad", random.Chance(3) ? 1 : 0);
    set(t, "Walk", random.OneOf({0, 0, 1, 2}));
    for (int i = 1; i <= 16; ++i) set(t, ("L.O.F. #" + std::to_string(i)).c_str(), random.Between(0, 15));
    set(t, "Has Basement", random.Chance(10) ? 1 : 0);
    for (const char* side : {"PPL Tube Connection N", "PPL Tube Connection E", "PPL Tube Connection S",
                             "PPL Tube Connection W", "PPL Tube Connection U", "PPL Tube Connection D"}) {
      set(t, side, tube && random.Chance(50) ? 1 : 0);
    }
    set(t, "Mass", random.Between(0, 100));
    set(t, "Strength", random.Between(0, 200) * 10);
    set(t, "Destroyed Tile", random.Chance(70) ? random.Between(0, tile_count - 1) : 0);
    set(t, "Support Tile", random.Chance(20) ? random.Between(0, tile_count - 1) : 0);
    for (int i = 0; i < 4; ++i) content.Set(t, kFirstTargetPoint + i, random.Between(0, 15));
    set(t, "Scanview", random.Between(0, 400));
  }
  return MapFileBytes(content, tiles, kTileRecordSize, error);
}

}  // namespace quord::demo
