// The demo saved games: city saved games (SAVEGAME.0n, STRTGAME.0n) with every table the city
// saved-game sections read at its fixed offset, and tactical saved games (TACTGAME.0n) with the
// unit table. The save name starts at offset 40. Bytes between the tables are filler.
#include <algorithm>

#include "demo/demo_parts.h"
#include "sections/rules/facilities.h"
#include "sections/rules/market.h"
#include "sections/savegames/battle_units.h"
#include "sections/savegames/city_save_tables.h"

namespace quord::demo {

namespace {

// Builds whole saved-game images in memory from a seed and a save name. CitySaveBytes and
// TacticalSaveBytes each create one Random and pass it by reference through the table builders.
// Each builder returns one string holding its complete table, which is paired with a fixed offset
// in a list of blocks, and ComposeFile turns that list into the file. Because the builders share
// the generator, adding, removing or reordering a draw changes the content of whatever is built
// after it. Tables also refer to each other by record number, so the counts below must agree with
// the loops that use them.
constexpr int64_t kNone = 65535;
// The one-byte mark for "nothing here", and the fill byte of the inventory and project tables. Two
// such bytes together read as 65535, the same as kNone.
constexpr int kFiller = 255;
constexpr int kSaveNameOffset = 40;
constexpr int kSaveNameBytes = 40;

// City saved game: where each table starts, how many records of how many bytes, as the saved-game
// sections read them.
constexpr int64_t kVehicles = kSavedVehiclesOffset;
constexpr int kVehicleCount = kSavedVehicles;
constexpr int kVehicleSize = kSavedVehicleSize;
constexpr int64_t kBuildings = kSavedBuildingsOffset;
constexpr int kBuildingCount = kSavedBuildings;
constexpr int64_t kFacilities = kSavedFacilitiesOffset;
constexpr int64_t kAgents = kSavedAgentsOffset;
constexpr int kAgentCount = kSavedAgents;
constexpr int kAgentSize = kSavedAgentSize;
constexpr int64_t kInventories = kSavedInventoriesOffset;
constexpr int kInventoryCount = kSavedInventories;
constexpr int kInventorySize = kSavedInventorySize;
constexpr int64_t kOrganizations = kSavedOrganizationsOffset;
constexpr int kOrganizationCount = kSavedOrganizations;
constexpr int kOrganizationSize = kSavedOrganizationSize;
constexpr int64_t kRelations = kRelationsOffset;
constexpr int64_t kRaidRelations = kRaidRelationsOffset;
constexpr int64_t kAlienDimensionUfos = kAlienDimensionUfosOffset;
constexpr int64_t kProjects = kManufacturingProjectsOffset;
constexpr int64_t kVehicleParks = kVehicleParksOffset;
constexpr int64_t kMarket = kSavedMarketOffset;
constexpr int64_t kMarketAgentEquipment = kSavedMarketAgentEquipmentOffset;
constexpr int64_t kOrganizedCrime = kOrganizedCrimeOffset;

// Tactical saved game: the unit table.
constexpr int64_t kUnits = kBattleUnitsOffset;
constexpr int kUnitCount = kBattleUnits;
constexpr int kUnitSize = kBattleUnitSize;

// The player's agents: soldiers, then the three kinds of scientist.
constexpr int kHiredAgents = 48;
// Agents 0 to 39 own the inventory record with their own number. AgentTable writes the link at
// offset 84 and InventoryTable writes the agent back at offset 0, so both must use this limit.
constexpr int kAgentsWithInventory = 40;
// Slots 0 to 7 get owner 0 in CraftTypeOfSlot. AgentTable places travelling agents in vehicles of
// this range, so it must not exceed the slots that owner 0 really has.
constexpr int kPlayerVehicles = 8;
// Slots from here on are written as empty. It also bounds the vehicle numbers drawn as targets, so
// that a target is a filled slot, 0 to 61.
constexpr int kUsedVehicles = 62;

std::string Header(std::string_view save_name, Random& random) {
  std::string bytes(kSaveNameOffset + kSaveNameBytes, '\0');
  PutValue(bytes, 0, 4, 1);                                 // save format
  PutValue(bytes, 4, 2, random.Between(1, 30));             // week
  PutValue(bytes, 6, 2, random.Between(0, 6));              // day
  PutValue(bytes, 8, 2, random.Between(0, 23));             // hour
  PutValue(bytes, 10, 2, random.Between(0, 59));            // minute
  PutValue(bytes, 12, 2, random.Between(0, 4));             // difficulty
  PutValue(bytes, 16, 4, random.Between(100, 900) * 1000);  // X-COM funds
  // The width is one less than the field's 40 bytes, so the last byte, 79, stays zero and ends
  // even the longest name.
  PutText(bytes, kSaveNameOffset, kSaveNameBytes - 1, save_name);
  return bytes;
}

// Picks names by arithmetic instead of by a draw, so the same agent number has the same name in
// city and tactical saves. Agent 2 takes first name 17 and last name 27, each wrapped by the
// length of its list. Neither list may be empty, since its size is the divisor.
std::string AgentName(int agent) {
  std::vector<std::string> first = AgentFirstNames();
  std::vector<std::string> last = AgentLastNames();
  size_t f = static_cast<size_t>(agent * 7 + 3) % first.size();
  size_t l = static_cast<size_t>(agent * 11 + 5) % last.size();
  return first[f] + " " + last[l];
}

// ---- City saved game ---------------------------------------------------------------------------

// The craft of the city: X-COM's own first, then Megapol and government craft, UFOs and the
// craft of the companies and gangs. The last slots are empty (Count 65535).
int CraftTypeOfSlot(int slot, Random& random, int& owner) {
  // The owner is set on each path before the type is drawn. Slots 0 to 7 are the player's.
  if (slot < kPlayerVehicles) {
    owner = 0;
    return static_cast<int>(random.OneOf({17, 18, 18, 19, 21, 22, 29, 30}));
  }
  if (slot < 20) {
    owner = 3;
    return static_cast<int>(random.OneOf({10, 10, 27}));
  }
  // Slots 20 to 25 hold types 0 to 9, which LayoutOfVehicle maps to the shared layout 0.
  if (slot < 26) {
    owner = 1;
    return static_cast<int>(random.Between(0, 9));
  }
  // Slots 26 to 29 are held to owners 20 to 22, the same organizations OrganizedCrime draws from,
  // so these have some craft whatever the wider draw for slots 30 to 61 gives.
  owner = slot < 30 ? static_cast<int>(random.Between(20, 22)) : static_cast<int>(random.Between(4, 26));
  return static_cast<int>(random.OneOf({11, 12, 13, 14, 15, 16, 25, 26, 28}));
}

// Fills one fixed-size record per slot. The string starts as zeros, so a field that is not put
// reads as 0.
std::string VehicleTable(Random& random) {
  std::vector<std::string> types = VehicleTypeNames();
  std::string bytes(static_cast<size_t>(kVehicleCount) * kVehicleSize, '\0');
  // Counts the craft of each type for the number in their names, so it must have a place for each
  // type CraftTypeOfSlot can return. The highest of those is 30.
  int numbers[34] = {};
  for (int v = 0; v < kVehicleCount; ++v) {
    int64_t base = static_cast<int64_t>(v) * kVehicleSize;
    auto put = [&](int offset, int width, int64_t value) { PutValue(bytes, base + offset, width, value); };
    // An empty slot draws nothing. It needs its marks written because 0 is a valid value in these
    // fields: the 45 equipment bytes, for example, would otherwise read as item 0.
    if (v >= kUsedVehicles) {
      put(0, 2, kNone);
      put(2, 2, kNone);
      put(207, 1, kFiller);
      put(346, 2, kNone);
      for (int s = 0; s < 45; ++s) put(397 + s, 1, kFiller);
      continue;
    }
    int owner = 0;
    int type = CraftTypeOfSlot(v, random, owner);
    // Road craft take fixed values at offsets 2, 52, 82 and 84 and skip the draws the others make
    // there.
    bool road = type >= 25 && type <= 32;
    put(0, 2, 1);
    put(2, 2, road ? 0 : 1);
    put(4, 2, type);
    // The counter is raised before use, so the first craft of a type is number 1. The text field
    // covers bytes 6 to 47 and ends where the next field begins.
    PutText(bytes, base + 6, 42, types[static_cast<size_t>(type)] + " " + std::to_string(++numbers[type]));
    put(48, 2, random.Between(4, 130));
    put(50, 2, random.Between(4, 120));
    put(52, 2, road ? 1 : random.Chance(15) ? kNone : random.Between(2, 9));
    for (int f = 0; f < 5; ++f) put(54 + 2 * f, 2, random.Between(0, 7));
    for (int f = 0; f < 3; ++f) put(64 + 2 * f, 2, random.Between(1, 3));
    put(78, 2, random.Between(4, 130));
    put(80, 2, random.Between(4, 120));
    put(82, 2, road ? 1 : random.Between(2, 9));
    put(84, 2, road ? 5 : random.Between(0, 3));
    // This kind decides what offsets 208 and 210 mean. Kind 0 takes a number from 0 to 108, kind 1
    // a filled vehicle slot, and kind 2 a coordinate pair. Kind 255 still gets a number at 208,
    // but 0 at 210. Listing 0 twice makes it come up in about two of five craft.
    int target = static_cast<int>(random.OneOf({0, 0, 1, 2, 255}));
    put(207, 1, target);
    put(208, 2,
        target == 0   ? random.Between(0, 108)
        : target == 1 ? random.Between(0, kUsedVehicles - 1)
                      : random.Between(4, 130));
    put(210, 2, target == 2 ? random.Between(4, 120) : 0);
    int waypoints = static_cast<int>(random.Between(0, 5));
    put(213, 1, waypoints);
    // Just the counted pairs are written; the rest stay zero. Pair w starts at 214 + 4 * w, so the
    // fifth is at 230 and 232, clear of the next field written at 294.
    for (int w = 0; w < waypoints; ++w) {
      put(214 + 4 * w, 2, random.Between(4, 130));
      put(216 + 4 * w, 2, random.Between(4, 120));
    }
    for (int w = 0; w < 3; ++w) put(294 + 2 * w, 2, owner == 0 ? 1 : random.Between(0, 1));
    put(300, 2, owner);
    put(302, 2, random.Between(50, 400));
    put(306, 2, random.Chance(30) ? random.Between(10, 200) : 0);
    put(346, 2, random.Chance(60) ? random.Between(0, 108) : kNone);
    put(348, 2, owner == 1 ? random.Between(1, 5) : 0);
    put(358, 2, owner == 0 ? random.Between(0, 3) : random.OneOf({5, 6, 7, 8, 10, 11}));
    put(360, 2, random.Between(0, 60));
    put(374, 2, random.Between(100, 900));
    put(378, 2, random.Chance(30) ? random.Between(0, 200) : 0);
    for (int a = 0; a < 6; ++a) put(380 + 2 * a, 2, random.Between(0, 60));
    // The layout limits which equipment slots may be filled. Type 17 gives layout 8, which has 3
    // slots: slot 0 gets an item from 0 to 10, slots 1 and 2 items from 11 to 35, and the other 42
    // are marked empty.
    int layout = LayoutOfVehicle(type);
    put(396, 1, layout);
    for (int s = 0; s < 45; ++s) {
      int64_t item = kFiller;
      if (s < LayoutSlotCount(layout)) {
        // The first three slots are filled without a chance of staying empty, which fits because
        // the smallest layout has 3 slots. Later slots are filled about 40 percent of the time.
        item = s == 0              ? random.Between(0, 10)
               : s <= 2            ? random.Between(11, 35)
               : random.Chance(40) ? random.Between(36, 48)
                                   : kFiller;
      }
      put(397 + s, 1, item);
      // Compares with the empty mark, not with 0, because item 0 is a real item. These two-byte
      // values start at 442, right after the last item byte at 441.
      put(442 + 2 * s, 2, item == kFiller ? 0 : random.Between(0, 100));
    }
  }
  return bytes;
}

// Takes the shared building records and overwrites two fields that differ in a saved game. On
// failure it returns an empty string, and the caller must look at the error text, which has to be
// empty on entry.
std::string CityBuildingTable(Random& random, std::string& error) {
  std::string bytes = BuildingRecords(kBuildingCount, 1, false, random, error);
  if (!error.empty()) return "";
  for (int b = 0; b < kBuildingCount; ++b) {
    int64_t base = static_cast<int64_t>(b) * kBuildingRecordSize;
    PutValue(bytes, base + 182, 2, random.Chance(15) ? 1 : 0);  // purchaseable
    PutValue(bytes, base + 188, 2, random.Chance(10) ? random.Between(1, 120) : 0);
  }
  return bytes;
}

// Armour of the three makes: legs, body, left arm, right arm, head.
int64_t ArmourPiece(int make, int piece) {
  // Numbers the pieces in runs of five per make: make 1, body (1) is item 6, and make 2, head (4)
  // is item 14, the highest.
  return make * 5 + piece;
}

// Records fall into three bands: 0 to 47 are hired, 48 to 77 are in the hire list, and the rest
// are empty. Many fields are drawn for hired agents or for soldiers alone, so moving a band
// changes the later draws too.
std::string AgentTable(Random& random) {
  std::string bytes(static_cast<size_t>(kAgentCount) * kAgentSize, '\0');
  for (int a = 0; a < kAgentCount; ++a) {
    int64_t base = static_cast<int64_t>(a) * kAgentSize;
    auto put = [&](int offset, int width, int64_t value) { PutValue(bytes, base + offset, width, value); };
    bool hired = a < kHiredAgents;
    bool in_hire_list = !hired && a < kHiredAgents + 30;
    // An empty record is told by its marks, not by being zero. Offset 36 holds 255 in a two-byte
    // field, which is not the same as the 65535 at offset 84.
    if (!hired && !in_hire_list) {
      put(36, 2, kFiller);
      put(84, 2, kNone);
      put(125, 1, kFiller);
      put(132, 1, kFiller);
      continue;
    }
    // Hired agents get fixed roles: 24 of role 0, then 8 each of roles 1, 2 and 3. A role is drawn
    // just for the hire list.
    int role = a < 24 ? 0 : a < 32 ? 1 : a < 40 ? 2 : a < 48 ? 3 : static_cast<int>(random.Between(0, 3));
    int gender = static_cast<int>(random.OneOf({0, 0, 1, 1, 2}));
    PutText(bytes, base, 26, AgentName(a));
    put(26, 1, 1);
    put(33, 1, random.Chance(90) ? 0 : 1);
    put(34, 1, role == 0 && hired ? random.Between(0, 6) : 0);
    put(35, 1, role);
    put(36, 2, hired ? random.Between(0, 2) : kFiller);
    put(38, 2, hired ? random.Between(1, 200) : 0);
    put(40, 2, role == 0 && hired ? random.Between(0, 40) : 0);
    put(42, 2, role == 0 && hired ? random.Between(0, 20) : 0);
    put(45, 1, role == 0 && hired ? random.Between(0, 3) : 0);
    for (int stat = 0; stat < 10; ++stat) put(46 + stat, 1, random.Between(10, 80));
    put(57, 1, role);
    for (int stat = 0; stat < 3; ++stat) put(58 + stat, 1, random.Between(40, 90));
    for (int stat = 0; stat < 7; ++stat) put(62 + stat, 1, random.Between(10, 80));
    put(70, 1, random.Between(10, 60));
    // Each scientist is skilled in the one field that matches the role: role 2 gets its value at
    // offset 74 and zeros at 73 and 75. Role 0 gets three zeros.
    for (int skill = 0; skill < 3; ++skill)
      put(73 + skill, 1, role == skill + 1 ? random.Between(20, 90) : 0);
    int make = static_cast<int>(random.Between(0, 2));
    for (int piece = 0; piece < 5; ++piece) {
      // The make is drawn once per agent, so the pieces worn match. Each piece is worn with a 70
      // percent chance, and make 0, piece 0 is item 0, so a missing piece must be 255.
      put(78 + piece, 1, role == 0 && hired && random.Chance(70) ? ArmourPiece(make, piece) : kFiller);
    }
    put(83, 1, kFiller);
    put(84, 2, a < kAgentsWithInventory ? a : kNone);
    bool in_vehicle = hired && random.Chance(20);
    // This byte tells how to read offset 126: with 3 it is one of the player's vehicles, 0 to 7,
    // otherwise a number from 0 to 108.
    put(125, 1, hired ? (in_vehicle ? 3 : 1) : kFiller);
    put(126, 2, in_vehicle ? random.Between(0, kPlayerVehicles - 1) : random.Between(0, 108));
    put(128, 2, random.Between(0, 108));
    put(132, 1, 0);
    put(179, 1, gender);
    // The three genders draw from ranges of face numbers that do not overlap, so a face must be
    // picked after the gender.
    int64_t face = gender == 2   ? random.Between(70, 74)
                   : gender == 1 ? random.Between(0, 34)
                                 : random.Between(35, 69);
    put(181, 1, face);
    put(198, 1, role > 0 && hired ? random.Between(0, 5) : kFiller);
    put(200, 1, random.Between(0, 1));
  }
  return bytes;
}

std::string InventoryTable(Random& random) {
  // The first three lists run in parallel: weapon index 4 is item 24, its clip is 57 and its
  // effect is 11. Keep them the same length, and the index draw below within it.
  constexpr int64_t kWeapons[] = {20, 21, 22, 23, 24, 25, 26};
  constexpr int64_t kClips[] = {51, 52, 53, 54, 57, 58, 61};
  constexpr int64_t kEffects[] = {5, 6, 7, 8, 11, 12, 15};
  constexpr int64_t kBeltItems[] = {15, 16, 17, 19, 79, 80};
  std::string bytes(static_cast<size_t>(kInventoryCount) * kInventorySize, static_cast<char>(kFiller));
  for (int i = 0; i < kInventoryCount; ++i) {
    int64_t base = static_cast<int64_t>(i) * kInventorySize;
    auto put = [&](int offset, int width, int64_t value) { PutValue(bytes, base + offset, width, value); };
    // The record starts filled with 255, the empty mark of the item slots. These three ranges must
    // read 0 when unused, so they are cleared, in records without an owner as well.
    for (int f = 42; f < 54; ++f) put(f, 1, 0);
    for (int f = 54; f < 106; ++f) put(f, 1, 0);
    for (int f = 140; f < 158; ++f) put(f, 1, 0);
    if (i >= kAgentsWithInventory) {
      put(0, 2, kNone);
      continue;
    }
    put(0, 2, i);
    size_t weapon = static_cast<size_t>(random.Between(0, 6));
    put(2, 1, kWeapons[weapon]);        // right hand
    put(54, 1, random.Between(6, 40));  // its rounds
    put(106, 1, kEffects[weapon]);      // the ammunition it fires
    // Two clips for the weapon in hand, then two other items with no rounds. A slot's rounds lie
    // 52 bytes after its item: 2 and 54 for the right hand, 6 and 58 for the first belt slot.
    for (int belt = 0; belt < 4; ++belt) {
      bool clip = belt < 2;
      put(6 + belt, 1, clip ? kClips[weapon] : random.Pick(std::span<const int64_t>(kBeltItems)));
      put(58 + belt, 1, clip ? random.Between(6, 40) : 0);
    }
    // The armour slots hold left arm, right arm, body, legs and head.
    constexpr int kPieceOfSlot[] = {2, 3, 1, 0, 4};
    // Translates slot order to piece order: slot 2, the body, takes piece 1, so make 2 gives item
    // 11 at offset 38. A skipped slot keeps its 255. The make is drawn per slot, so one agent can
    // carry a mix.
    for (int slot = 0; slot < 5; ++slot) {
      if (!random.Chance(70)) continue;
      put(36 + slot, 1, ArmourPiece(static_cast<int>(random.Between(0, 2)), kPieceOfSlot[slot]));
    }
  }
  return bytes;
}

std::string OrganizationTable(Random& random) {
  std::string bytes(static_cast<size_t>(kOrganizationCount) * kOrganizationSize, '\0');
  for (int o = 0; o < kOrganizationCount; ++o) {
    int64_t base = static_cast<int64_t>(o) * kOrganizationSize;
    auto put = [&](int offset, int width, int64_t value) { PutValue(bytes, base + offset, width, value); };
    // Organization 1 has no funds, funding or weekly history, and skips those draws.
    bool alien = o == 1;
    int64_t funds = alien ? 0 : random.Between(4, 200) * 5000;
    int64_t funding = alien ? 0 : random.Between(0, 60) * 1000;
    put(0, 2, random.Between(0, 3));
    put(6, 1, random.Between(0, 11));
    put(7, 1, random.Between(2, 20));
    put(8, 4, funds);
    put(16, 1, random.Between(0, 3));
    put(17, 1, alien ? 0 : random.Chance(20) ? random.Between(1, 100) : 0);
    // Two runs of 51 four-byte values lie back to back: 26 to 229, then 230 to 433, with the
    // current funding right behind at 434. Multiplying before dividing keeps the percentage exact:
    // 20000 at 70 percent is 14000.
    for (int week = 0; week < 51; ++week) {
      put(26 + 4 * week, 4, alien ? 0 : funds * random.Between(70, 130) / 100);
      put(230 + 4 * week, 4, alien ? 0 : funding * random.Between(80, 120) / 100);
    }
    put(434, 4, funding);
  }
  return bytes;
}

// The two 28 x 28 byte matrices: the relations, then the second values used for raids.
std::string RelationMatrix(Random& random, bool raids) {
  std::string bytes(28 * 28, '\0');
  for (int r = 0; r < 28; ++r) {
    for (int k = 0; k < 28; ++k) {
      // The diagonal is tested first, so organization 1 has 100 with itself and -100 with the
      // others in both directions. Other cells are multiples of 5 from -100 to 100, drawn
      // separately for each direction, so two organizations may differ about each other.
      int64_t value = raids                ? random.Between(0, 50)
                      : r == k             ? 100
                      : (r == 1 || k == 1) ? -100
                                           : random.Between(-20, 20) * 5;
      PutValue(bytes, 28 * r + k, 1, value);
    }
  }
  return bytes;
}

std::string AlienDimensionUfos(Random& random) {
  std::string bytes(20, '\0');
  // The upper limit falls with the type, from 12 for type 0 to 3 for type 9, so higher types tend
  // to be rarer.
  for (int u = 0; u < 10; ++u) PutValue(bytes, 2 * u, 2, random.Between(0, 12 - u));
  return bytes;
}

std::string ManufacturingProjects(Random& random) {
  std::string bytes(100 * 16, static_cast<char>(kFiller));  // an unused project is all 255
  for (int p = 0; p < 6; ++p) {
    int64_t base = static_cast<int64_t>(p) * 16;
    // Drawn before the record is written because it limits the number already done at offset 8.
    // That stays below the count, so a project is still unfinished; a count of 1 leaves just 0.
    int64_t count = random.Between(1, 20);
    PutValue(bytes, base + 0, 1, random.Between(0, 2));
    PutValue(bytes, base + 1, 1, p);
    PutValue(bytes, base + 2, 1, random.Between(0, 42));
    PutValue(bytes, base + 3, 1, 0);
    PutValue(bytes, base + 4, 4, count);
    PutValue(bytes, base + 8, 4, random.Between(0, count - 1));
    PutValue(bytes, base + 12, 4, random.Between(10, 400) * 10);
  }
  return bytes;
}

// One row of 68 bytes per organization, with a two-byte count for each of 34 vehicle types.
// Organization 3 and type 27 meet at byte 68 * 3 + 2 * 27 = 258. Types 0 to 9 and 33, the ones
// with the UFO layout, stay 0.
std::string VehicleParks(Random& random) {
  std::string bytes(27 * 68, '\0');
  for (int o = 0; o < 27; ++o) {
    if (o == 1) continue;  // the aliens park nothing in the city
    for (int v = 10; v < 33; ++v) {
      if (random.Chance(15)) PutValue(bytes, 68 * o + 2 * v, 2, random.Between(1, 4));
    }
  }
  return bytes;
}

// Both ends are included, so the calls with 0 to 97 and 98 to 184 cover 185 records without a gap
// or a repeat.
std::string MarketRuns(Random& random, int first, int last) {
  std::string bytes;
  for (int r = first; r <= last; ++r) bytes += MarketRecord(r, random, true);
  return bytes;
}

std::string OrganizedCrime(Random& random) {
  std::string bytes(80, '\0');
  for (int c = 0; c < 10; ++c) {
    // The first six records are pending. The other four still get an organization and a number at
    // offset 4, but zeros in the two fields that mark a pending one.
    bool pending = c < 6;
    PutValue(bytes, 8 * c + 0, 2, random.Between(20, 22));
    PutValue(bytes, 8 * c + 2, 2, pending ? random.Between(1, 3) : 0);
    PutValue(bytes, 8 * c + 4, 2, random.Between(0, 108));
    PutValue(bytes, 8 * c + 6, 2, pending ? random.Between(1, 288) : 0);
  }
  return bytes;
}

// ---- Tactical saved game ---------------------------------------------------------------------

// Offsets of the 587 fields of a unit record: field 3 is the 26-byte name, a few runs are one
// byte, every other field two.
std::vector<std::pair<int, int>> UnitFields() {
  auto one_byte = [](int f) {
    return (f >= 32 && f <= 35) || (f >= 41 && f <= 44) || f == 46 || f == 47 || (f >= 49 && f <= 54) ||
           f == 64 || f == 65;
  };
  std::vector<std::pair<int, int>> fields;
  // Each offset is the sum of the widths before it: field 3 starts at 6 and field 4 at 32. The
  // fields add up to 568 * 2 + 18 + 26 = 1180 bytes, which must fit in kUnitSize. A wrong width
  // would shift each later field.
  int offset = 0;
  for (int f = 0; f < 587; ++f) {
    int width = f == 3 ? 26 : one_byte(f) ? 1 : 2;
    fields.emplace_back(offset, width);
    offset += width;
  }
  return fields;
}

std::string UnitTable(Random& random) {
  std::vector<std::pair<int, int>> fields = UnitFields();
  std::vector<std::string> aliens = AlienKindNames();
  std::string bytes(static_cast<size_t>(kUnitCount) * kUnitSize, '\0');
  for (int u = 0; u < kUnitCount; ++u) {
    int64_t base = static_cast<int64_t>(u) * kUnitSize;
    // Unlike the other tables, this takes a field number, not a byte offset, and looks up both
    // offset and width.
    auto put = [&](int field, int64_t value) {
      const auto& [offset, width] = fields[static_cast<size_t>(field)];
      PutValue(bytes, base + offset, width, value);
    };
    // Units 0 to 9 are agents, 10 to 21 aliens and 22 to 29 civilians. Later records get just the
    // two marks of an unused unit.
    bool agent = u < 10;
    bool alien = !agent && u < 22;
    bool civilian = !agent && !alien && u < 30;
    if (!agent && !alien && !civilian) {
      put(2, kNone);
      put(4, 27);
      continue;
    }
    // Scatters small numbers over about a fifth of the fields. It must run first, so that the
    // meaningful values below overwrite it; putting 0 in fields 60 and 295 clears what it may have
    // left there. Field 3 is skipped because it is text.
    for (int f = 0; f < 587; ++f) {
      if (f != 3 && random.Chance(20)) put(f, random.Between(0, 9));
    }
    // The draw runs to 12, so the list of alien kinds needs at least 13 names.
    std::string name = agent   ? AgentName(u)
                       : alien ? aliens[static_cast<size_t>(random.Between(0, 12))]
                               : "Civilian";
    PutText(bytes, base + fields[3].first, 26, name);
    put(2, u);
    put(4, agent ? 0 : alien ? 1 : 27);
    put(6, agent ? 0 : 99);
    put(7, agent ? u / 5 : 0);
    put(16, random.Between(0, 60));
    put(32, random.Between(30, 70));
    put(34, random.Between(20, 70));
    int64_t health = random.Between(30, 90);
    put(39, health);
    // Drawn from 1 up to the value just put in field 39, so it cannot exceed it or be 0.
    put(40, random.Between(1, health));
    for (int copy : {41, 42, 43, 44, 46, 47, 49, 50, 53, 54}) put(copy, random.Between(20, 90));
    put(51, random.Between(40, 100));
    put(52, random.Between(2, 10));
    put(60, 0);
    put(64, random.Between(0, 60));
    put(65, random.Between(0, 60));
    put(66, random.Between(0, 60));
    put(68, random.Between(10, 60));
    int64_t x = random.Between(2, 60);
    int64_t y = random.Between(2, 60);
    int64_t z = random.Between(1, 4);
    // The position is stored in five places, three fields each, such as 82 to 84. One draw is
    // shared so the copies agree.
    for (int first : {82, 105, 109, 130, 263}) {
      put(first, x);
      put(first + 1, y);
      put(first + 2, z);
    }
    put(116, random.Between(0, 7));
    put(118, random.Between(0, 7));
    // Stored in fields 267, 273 and 274, which must agree, so it is drawn once.
    int64_t kneeling = random.Between(0, 1);
    put(267, kneeling);
    put(268, random.Between(0, 2));
    put(270, random.Between(0, 2));
    put(271, random.Between(0, 2));
    put(273, kneeling);
    put(274, kneeling);
    put(295, 0);
    put(347, agent ? 0 : alien ? random.Between(3, 15) : 0);
    for (int stat = 577; stat < 587; ++stat) put(stat, random.Between(10, 80));
  }
  return bytes;
}

}  // namespace

// Builds the city tables in a fixed order and returns the composed file. The order of the calls is
// the order of the draws, so swapping two of them changes the saved game even though the offsets
// stay the same.
std::string CitySaveBytes(std::string_view save_name, uint64_t seed, std::string& error) {
  Random random(seed);
  std::vector<Block> blocks;
  blocks.push_back({"header and save name", 0, Header(save_name, random)});
  blocks.push_back({"relations", kRelations, RelationMatrix(random, false)});
  blocks.push_back({"raid relations", kRaidRelations, RelationMatrix(random, true)});
  blocks.push_back({"vehicles", kVehicles, VehicleTable(random)});
  blocks.push_back({"buildings", kBuildings, CityBuildingTable(random, error)});
  // Stops before an empty building table can be composed into the file.
  if (!error.empty()) return "";
  blocks.push_back({"facilities", kFacilities, FacilityRecords(random)});
  blocks.push_back({"agents", kAgents, AgentTable(random)});
  blocks.push_back({"agent inventories", kInventories, InventoryTable(random)});
  blocks.push_back({"organizations", kOrganizations, OrganizationTable(random)});
  blocks.push_back({"UFOs in the alien dimension", kAlienDimensionUfos, AlienDimensionUfos(random)});
  blocks.push_back({"manufacturing projects", kProjects, ManufacturingProjects(random)});
  blocks.push_back({"vehicle parks", kVehicleParks, VehicleParks(random)});
  blocks.push_back({"market records 0..97", kMarket, MarketRuns(random, 0, 97)});
  blocks.push_back({"market records 98..184", kMarketAgentEquipment, MarketRuns(random, 98, 184)});
  blocks.push_back({"organized crime", kOrganizedCrime, OrganizedCrime(random)});
  // ComposeFile gets a seed derived from the save's own, not the generator, so what it does cannot
  // alter the tables. The constant differs from the tactical one, which gives the two kinds of
  // save different seeds.
  return ComposeFile(kCitySaveSize, seed ^ 0xF1F1F1F1, blocks, "city saved game", error);
}

// Needs no check before composing, since neither builder here can report an error.
std::string TacticalSaveBytes(std::string_view save_name, uint64_t seed, std::string& error) {
  Random random(seed);
  std::vector<Block> blocks;
  blocks.push_back({"header and save name", 0, Header(save_name, random)});
  blocks.push_back({"units", kUnits, UnitTable(random)});
  return ComposeFile(kTacticalSaveSize, seed ^ 0xF2F2F2F2, blocks, "tactical saved game", error);
}

}  // namespace quord::demo
