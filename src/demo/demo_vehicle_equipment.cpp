// The vehicle equipment tables of the demo executable. Equipment records 0..10 are engines, 11..35
// weapons and 36..48 other modules, each pointing at the effect of the same place in Vehicle
// Equipment 3; some weapons fire missiles and carry ammunition.
#include "demo/demo_vehicle_equipment.h"

#include <string>

#include "sections/rules/vehicle_equipment.h"

namespace quord::demo {

namespace {

constexpr int64_t kNone = 65535;
constexpr int kEquipment = 49;
constexpr int kEngines = 11;
constexpr int kCraftWeapons = 25;
constexpr int kModules = 13;

int64_t Offset(int record, int size, int field_offset) {
  return static_cast<int64_t>(record) * size + field_offset;
}

std::string VehicleEquipmentRecords() {
  constexpr int kSize = 24;
  Random random(0x56455131);
  std::string bytes(kEquipment * kSize, '\0');
  for (int r = 0; r < kEquipment; ++r) {
    bool engine = r < kEngines;
    bool weapon = !engine && r < kEngines + kCraftWeapons;
    int type = engine ? 0 : weapon ? 1 : 2;
    int effect = engine ? r : weapon ? r - kEngines : r - kEngines - kCraftWeapons;
    int group = engine ? (r < 4 ? 0 : r < 8 ? 1 : 3) : random.Chance(70) ? 3 : 1;
    bool missiles = weapon && random.Chance(40);
    PutValue(bytes, Offset(r, kSize, 0), 1, type);
    PutValue(bytes, Offset(r, kSize, 1), 1, effect);
    PutValue(bytes, Offset(r, kSize, 2), 2, group);
    PutValue(bytes, Offset(r, kSize, 4), 2, random.Between(1, 40) * 10);
    PutValue(bytes, Offset(r, kSize, 6), 2,
             engine     ? random.Between(10, 100) * 10
             : missiles ? random.Between(4, 24)
                        : 0);
    PutValue(bytes, Offset(r, kSize, 8), 2,
             engine     ? random.Between(12, 13)
             : missiles ? random.Between(0, 11)
                        : kNone);
    PutValue(bytes, Offset(r, kSize, 10), 2, engine || missiles ? random.Between(1, 5) : 0);
    PutValue(bytes, Offset(r, kSize, 12), 2, r);
    PutValue(bytes, Offset(r, kSize, 14), 1, random.Between(1, 2));
    PutValue(bytes, Offset(r, kSize, 15), 1, random.Between(1, 3));
    PutValue(bytes, Offset(r, kSize, 20), 2, r >= 24 && r <= 35 ? 0 : random.OneOf({3, 5, 18}));
    PutValue(bytes, Offset(r, kSize, 22), 2, random.Between(1, 8));
  }
  return bytes;
}

std::string VehicleAmmoMakers() {
  constexpr FieldFill kFills[] = {{0, 2, 1, 3, 7}};
  Random random(0x56455132);
  return FillRecords(15, 2, kFills, random);
}

std::string EngineRecords() {
  constexpr FieldFill kFills[] = {{0, 4, 1, 200, 4000}, {4, 2, 1, 60, 300}};
  Random random(0x56455133);
  return FillRecords(kEngines, 6, kFills, random);
}

std::string CraftWeaponRecords() {
  constexpr FieldFill kFills[] = {
      {0, 2, 1, 10, 80},
      {2, 2, 1, 0, 30},
      {4, 2, 1, 10, 200},
      {6, 2, 1, 0, 50},
      {8, 2, 1, 10, 80},
      {10, 2, 1, 0, 10},
      {12, 2, 1, 0, 1},
      {14, 2, 1, 0, 30},
      {16, 2, 1, 200, 2000},
      {18, 2, 1, 500, 5000},
      {20, 2, 2, 10, 180},
      {24, 2, 1, 0, 1},
      {26, 2, 1, 0, 24, kNone, 85},
      {28, 2, 2, 0, 214},
      {32, 2, 1, 0, 20},
  };
  Random random(0x56455134);
  return FillRecords(kCraftWeapons, 34, kFills, random);
}

std::string ModuleRecords() {
  constexpr FieldFill kFills[] = {{0, 2, 1, 0, 40},
                                  {2, 2, 3, 0, 12, 0, 60},
                                  {8, 2, 1, 0, 60, 0, 70},
                                  {10, 2, 3, 0, 1, 0, 70},
                                  {16, 2, 1, 0, 0}};
  Random random(0x56455135);
  return FillRecords(kModules, 18, kFills, random);
}

// A run of a layout at its index, which must take exactly the run's records.
void AddRun(ExeBlocks& ufo, const SectionLayout& layout, size_t run_index, std::string_view what,
            std::string bytes) {
  const RecordRun& run = layout.runs[run_index];
  if (static_cast<int64_t>(bytes.size()) != int64_t{run.count} * run.record_size) {
    ufo.Fail(std::string(layout.name) + ": the demo's " + std::string(what) + " do not fit its records");
    return;
  }
  ufo.Add(run.start.ufo_index, std::string(layout.name) + " " + std::string(what), std::move(bytes));
}

// The name blocks and name lists a layout reads.
void RequireNames(ExeBlocks& ufo, const SectionLayout& layout) {
  for (const NameBlockDef& block : layout.names)
    ufo.RequireList(block.start.ufo_index, block.count, layout.name);
  for (const ValueListDef& list : layout.lists) {
    if (list.source == ListSource::Strings) ufo.RequireList(list.start.ufo_index, list.count, layout.name);
  }
}

}  // namespace

void AddVehicleEquipmentBlocks(ExeBlocks& ufo) {
  AddRun(ufo, kVehicleEquipment1Layout, 0, "records", VehicleEquipmentRecords());
  AddRun(ufo, kVehicleEquipment2Layout, 0, "records", VehicleAmmoMakers());
  AddRun(ufo, kVehicleEquipment3Layout, 0, "engines", EngineRecords());
  AddRun(ufo, kVehicleEquipment3Layout, 1, "weapons", CraftWeaponRecords());
  AddRun(ufo, kVehicleEquipment3Layout, 2, "modules", ModuleRecords());
  for (const SectionLayout* layout :
       {&kVehicleEquipment1Layout, &kVehicleEquipment2Layout, &kVehicleEquipment3Layout})
    RequireNames(ufo, *layout);
}

}  // namespace quord::demo
