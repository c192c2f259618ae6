#pragma once
// The 29 rules sections in the order the mod import walks them: each names its layout in the
// cityscape (UFO2P.EXE) and in the battlescape (TACP.EXE) where it has one there. The layout says
// everything else: where the tables lie in each executable, how the section loads, shows, saves and
// which view V opens. Menus find a section by its identifier.
#include <array>
#include <cstdint>

#include "engine/layout.h"

namespace quord {

enum class SectionId {
  Research,
  Manufacturing,
  Organizations,
  Vehicles,
  UfoMissions,
  UfoMissionPatterns,
  UfoAlienBuildingLoadouts,
  UfoWeeklyGrowthRates,
  AgentEquipment1,
  AgentEquipment2,
  AgentEquipment3,
  DamageModifiers,
  UnitStats,
  EquipmentSetsBuiltin,
  EquipmentSetsScore,
  ScoreRequirements,
  VehicleEquipment1,
  VehicleEquipment2,
  VehicleEquipment3,
  VehicleEquipmentLayouts,
  Market,
  Facilities,
  BaseLayouts,
  DefaultRelations,
  StartingEquipment,
  Miscellaneous,
  DamageTypes,
  RaidLootTable,
  Infiltration,
};
constexpr int kSectionCount = 29;

struct SectionDescriptor {
  SectionId id;
  const char* name;
  const SectionLayout*
      city;  // opened from the cityscape rules; null when UFO2P.EXE lacks it or it is not built yet
  const SectionLayout*
      battle;  // opened from the battlescape rules; null when TACP.EXE lacks it or not built yet
};

extern const std::array<SectionDescriptor, kSectionCount> SectionTable;

const SectionDescriptor& SectionOf(SectionId id);
// The layout of a section in a rules part (PartCode 1 the cityscape, 2 the battlescape), or null.
const SectionLayout* LayoutIn(const SectionDescriptor& section, int part_code);
// The offset-table index of the section's main table (its first record run) in UFO2P.EXE or TACP.EXE,
// -1 when that executable has none.
int MainTableIndex(const SectionDescriptor& section, bool tactical);

}  // namespace quord
