// The demo's vehicle types. Fields are set by their names in the Vehicles layout, so the values
// land wherever an edition keeps the tables.
#include "demo/demo_vehicles.h"

#include <string>

#include "data/editions.h"
#include "data/equipment_layouts.h"
#include "sections/rules/vehicles.h"

namespace quord::demo {

namespace {

constexpr int kVehicleTypes = 34;
constexpr int kUfoTypes = 10;
constexpr int kOverspawn = 33;
constexpr int kEngines = 11;  // vehicle equipment 0..10; the demo's craft use 1..10
constexpr int kCraftWeapons = 25;
constexpr int kEquipment = 49;
constexpr int64_t kEmptySlot = 0;
constexpr int64_t kFiller = 255;

constexpr int kRoad = 0, kFlying = 1, kOverspawnMovement = 2;

// Ground vehicles: Autotaxi .. Griffon AFV.
bool IsRoadVehicle(int vehicle) {
  return vehicle >= 25 && vehicle <= 32;
}

constexpr int kVehicleMakers[kVehicleTypes] = {
    1, 1, 1,  1,  1, 1, 1, 1, 1, 1,  // UFOs
    3, 7, 13, 18, 7, 7, 3, 5, 5, 5, 0, 0, 5, 5, 5, 7, 7, 3, 18, 5, 5, 18, 5,
    1,  // Overspawn
};

// What slot s of a vehicle on a layout of `slots` slots holds: the engine in the first, weapons in
// the next two, now and then a module in the cargo slots, Filler past the layout's slots.
int64_t SlotContents(int slot, int slots, Random& random) {
  if (slot >= slots) return kFiller;
  if (slot == 0) return random.Between(1, kEngines - 1);
  if (slot <= 2) return random.Between(kEngines, kEngines + kCraftWeapons - 1);
  return random.Chance(40) ? random.Between(kEngines + kCraftWeapons, kEquipment - 1) : kEmptySlot;
}

// The background of the armament screen: the aliens' own, or the layout's.
std::string LayoutImage(int vehicle, int layout) {
  if (vehicle < kUfoTypes || vehicle == kOverspawn) return "ALIENPAN";
  return "VEQPAN" + std::string(1, static_cast<char>('0' + layout / 10)) +
         std::string(1, static_cast<char>('0' + layout % 10));
}

struct Range {
  const char* field;
  int64_t lo;
  int64_t hi;
};

// clang-format off
constexpr Range kRanges[] = {
    {"Size X (?)",                       1,   3},
    {"Size Y (?)",                       1,   3},
    {"Size Z (?)",                       1,   3},
    {"Image Position 1 (?)",             0,   15},
    {"Image Position 2 (?)",             0,   15},
    {"Image Position 3 (?)",             0,   15},
    {"Image Position 4 (?)",             0,   15},
    {"Image",                            0,   200},
    {"Built-in Acceleration",            1,   20},
    {"Built-in Unknown",                 0,   5},
    {"Built-in Top Speed",               40,  250},
    {"Shadow Image",                     0,   200},
    {"Shadow Image Position 1 (?)",      0,   15},
    {"Shadow Image Position 2 (?)",      0,   15},
    {"Shadow Image Position 3 (?)",      0,   15},
    {"Shadow Image Position 4 (?)",      0,   15},
    {"Projectile Starting Position (?)", 0,   10},
    {"Chance To Evade Projectiles",      0,   60},
    {"Unused 23 (?)",                    0,   0},
    {"Constitution",                     40,  2000},
    {"Weight",                           100, 3000},
    {"Rear Armor",                       0,   60},
    {"Top Armor",                        0,   60},
    {"Right Armor",                      0,   60},
    {"Left Armor",                       0,   60},
    {"Under Armor",                      0,   60},
    {"Front Armor",                      0,   60},
    {"Passengers",                       0,   12},
    {"Buy Probability (?)",              0,   100},
    {"Score",                            5,   500},
    {"Unused 38 (?)",                    0,   0},
    {"Unknown 39",                       0,   3},
};
// clang-format on

void SetVehicle(SectionContent& content, int v, Random& random) {
  for (const Range& range : kRanges) content.Set(v, range.field, random.Between(range.lo, range.hi));
  const int movement = v == kOverspawn ? kOverspawnMovement : IsRoadVehicle(v) ? kRoad : kFlying;
  const int layout = LayoutOfVehicle(v);
  content.Set(v, "Manufacturer", kVehicleMakers[v]);
  content.Set(v, "Movement Type", movement);
  content.Set(v, "Animation Type", movement == kFlying ? random.Between(0, 1) : 0);
  content.Set(v, "Unknown 22", v == 1 || v == 7 ? random.Between(1, 9) : 0);  // Alien Scout and Escort
  content.Set(v, "Remaining HP Before 'Downed'.", v < kUfoTypes ? random.Between(10, 100) : 0);
  content.Set(v, "Equipment Layout", layout);
  content.SetText(v, "Equipment Layout Image", LayoutImage(v, layout));
  content.Set(v, "Top-Down Icon", v);
  for (int s = 0; s < kLayoutSlots; ++s)
    content.Set(v, kVehicleFirstSlotField + s, SlotContents(s, LayoutSlotCount(layout), random));
}

}  // namespace

SectionContent VehiclesContent() {
  SectionContent content(kVehiclesLayout);
  Random random(0x56454843);
  for (int v = 0; v < kVehicleTypes; ++v) SetVehicle(content, v, random);
  return content;
}

std::string VehiclesValues(SectionContent& content) {
  content = VehiclesContent();
  return content.Error();
}

}  // namespace quord::demo
