// The Starting Equipment and Infiltration tables of the demo executable. The first base starts
// with an access lift, living quarters, stores, laboratories and workshops; X-COM and the aliens
// themselves cannot be infiltrated.
#include "demo/demo_starting_equipment.h"

#include <string>
#include <string_view>
#include <utility>

#include "sections/rules/infiltration.h"
#include "sections/rules/starting_equipment.h"

namespace quord::demo {

namespace {

std::string StartingFacilities() {
  constexpr int64_t kFacilities[] = {16, 17, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29};
  std::string bytes(13 * 2, '\0');
  for (int f = 0; f < 13; ++f) PutValue(bytes, 2 * f, 2, kFacilities[f]);
  return bytes;
}

std::string StartingCraftAmmo() {
  constexpr FieldFill kFills[] = {{0, 2, 1, 0, 40, 0, 50}};
  Random random(0x414D4D4F);
  return FillRecords(15, 2, kFills, random);
}

// The 49 building potentials (0..5) and after them the 28 organisation speeds.
std::string InfiltrationRecords() {
  constexpr FieldFill kFills[] = {{0, 4, 49, 0, 5}, {196, 4, 28, 0, 4}};
  Random random(0x494E4649);
  std::string bytes = FillRecords(1, 308, kFills, random);
  PutValue(bytes, 196, 4, 0);      // X-COM cannot be infiltrated
  PutValue(bytes, 196 + 4, 4, 0);  // nor the aliens themselves
  return bytes;
}

std::string AlienInfiltrationWeights() {
  constexpr FieldFill kFills[] = {{0, 4, 14, 1, 10}};
  Random random(0x494E4657);
  return FillRecords(1, 56, kFills, random);
}

// The bytes of a layout's run of one record at its index; the record must take them all.
void AddRecord(ExeBlocks& ufo, const SectionLayout& layout, size_t run_index, std::string_view what,
               std::string bytes) {
  const RecordRun& run = layout.runs[run_index];
  if (run.count != 1 || static_cast<int64_t>(bytes.size()) != run.record_size) {
    ufo.Fail(std::string(what) + ": the demo's table does not fit the record");
    return;
  }
  ufo.Add(run.start.ufo_index, what, std::move(bytes));
}

}  // namespace

void AddStartingEquipmentBlocks(ExeBlocks& ufo) {
  AddRecord(ufo, kStartingEquipmentLayout, 0, "Starting Facilities", StartingFacilities());
  AddRecord(ufo, kStartingEquipmentLayout, 1, "Starting Craft Ammo", StartingCraftAmmo());
  ufo.RequireList(12, 15, kStartingEquipmentLayout.name);
}

// The organisation speeds' run lies inside the block of the building potentials, which its record
// size spans.
void AddInfiltrationBlocks(ExeBlocks& ufo) {
  AddRecord(ufo, kInfiltrationLayout, 1, "Infiltration building potential and organisation speed",
            InfiltrationRecords());
  AddRecord(ufo, kInfiltrationLayout, 2, "Infiltration alien weights", AlienInfiltrationWeights());
  for (const auto& [index, count] :
       {std::pair{48, 49}, std::pair{9, 28}, std::pair{19, 14}, std::pair{63, 6}})
    ufo.RequireList(index, count, kInfiltrationLayout.name);
}

}  // namespace quord::demo
