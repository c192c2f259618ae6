// The rules sections in the order the mod import walks them. Sections that are not built yet have
// no layout.
#include "sections/rules/section_table.h"

#include <iterator>

#include "sections/rules/agent_equipment.h"
#include "sections/rules/alien_campaign.h"
#include "sections/rules/damage.h"
#include "sections/rules/default_relations.h"
#include "sections/rules/equipment_sets.h"
#include "sections/rules/facilities.h"
#include "sections/rules/infiltration.h"
#include "sections/rules/manufacturing.h"
#include "sections/rules/market.h"
#include "sections/rules/miscellaneous.h"
#include "sections/rules/organizations.h"
#include "sections/rules/raid_loot_table.h"
#include "sections/rules/research.h"
#include "sections/rules/score_requirements.h"
#include "sections/rules/starting_equipment.h"
#include "sections/rules/unit_stats.h"
#include "sections/rules/vehicle_equipment.h"
#include "sections/rules/vehicle_equipment_layouts.h"
#include "sections/rules/vehicles.h"

namespace quord {

namespace {

using enum SectionId;

// clang-format off
constexpr SectionDescriptor kSections[] = {
    // id                        name                              cityscape                     battlescape
    {Research,                   "Research",                       &kResearchLayout,             nullptr},
    {Manufacturing,              "Manufacturing",                  &kManufacturingLayout,        nullptr},
    {Organizations,              "Organizations",                  &kOrganizationsLayout,        nullptr},
    {Vehicles,                   "Vehicles",                       &kVehiclesLayout,             nullptr},
    {UfoMissions,                "UFO Missions",                   &kUfoMissionsLayout,          nullptr},
    {UfoMissionPatterns,         "UFO Mission Patterns",           &kMissionPatternsLayout,      nullptr},
    {UfoAlienBuildingLoadouts,   "UFO & Alien Building Loadouts",  &kLoadoutsLayout,             nullptr},
    {UfoWeeklyGrowthRates,       "UFO Weekly Growth Rates",        &kGrowthRatesLayout,          nullptr},
    {AgentEquipment1,            "Agent Equipment 1",              &kAgentEquipment1Layout,      &kAgentEquipment1Layout},
    {AgentEquipment2,            "Agent Equipment 2",              &kAgentEquipment2Layout,      &kAgentEquipment2Layout},
    {AgentEquipment3,            "Agent Equipment 3",              &kAgentEquipment3Layout,      &kAgentEquipment3Layout},
    {DamageModifiers,            "Damage Modifiers",               &kDamageModifiersLayout,      &kDamageModifiersLayout},
    {UnitStats,                  "Unit Stats",                     &kUnitStatsLayout,            &kUnitStatsBattlescapeLayout},
    {EquipmentSetsBuiltin,       "Equipment Sets (Builtin)",       &kEquipmentSetsBuiltinLayout, &kEquipmentSetsBuiltinLayout},
    {EquipmentSetsScore,         "Equipment Sets (Score)",         &kEquipmentSetsScoreLayout,   &kEquipmentSetsScoreLayout},
    {ScoreRequirements,          "Score Requirements",             &kScoreRequirementsLayout,    &kScoreRequirementsBattlescapeLayout},
    {VehicleEquipment1,          "Vehicle Equipment 1",            &kVehicleEquipment1Layout,    nullptr},
    {VehicleEquipment2,          "Vehicle Equipment 2",            &kVehicleEquipment2Layout,    nullptr},
    {VehicleEquipment3,          "Vehicle Equipment 3",            &kVehicleEquipment3Layout,    nullptr},
    {VehicleEquipmentLayouts,    "Vehicle Equipment Layouts",      &kVehicleEquipmentLayoutsLayout, nullptr},
    {Market,                     "Market",                         &kMarketLayout,               nullptr},
    {Facilities,                 "Facilities",                     &kFacilitiesLayout,           nullptr},
    {BaseLayouts,                "Base Layouts",                   &kBaseLayoutsLayout,          nullptr},
    {DefaultRelations,           "Default Relations",              &kDefaultRelationsLayout,     nullptr},
    {StartingEquipment,          "Starting Equipment",             &kStartingEquipmentLayout,    nullptr},
    {Miscellaneous,              "Miscellaneous",                  &kMiscellaneousLayout,        nullptr},
    {DamageTypes,                "Damage Types",                   nullptr,                      &kDamageTypesLayout},
    {RaidLootTable,              "Raid Loot Table",                &kRaidLootLayout,             nullptr},
    {Infiltration,               "Infiltration",                   &kInfiltrationLayout,         nullptr},
};
// clang-format on

static_assert(std::size(kSections) == kSectionCount, "one row per rules section");

// Compares each row's id with its position, which SectionOf relies on because it indexes by the
// identifier's number. The enumerators carry no explicit values, so they count up from 0:
// ScoreRequirements is 15 and must be the sixteenth row. Being constexpr, the check runs in the
// compiler and costs nothing at run time.
constexpr bool RowsFollowTheIds() {
  for (int i = 0; i < kSectionCount; ++i) {
    // One displaced row is enough to fail. If UnitStats (12) and DamageModifiers (11) swapped
    // places, the loop would stop at i = 11, where it finds id 12.
    if (static_cast<int>(kSections[i].id) != i) return false;
  }
  return true;
}
// Together with the size check above, this ties enum, count and rows: a new section needs its
// enumerator, its row at the same position and a higher kSectionCount, or the build stops.
static_assert(RowsFollowTheIds(), "the rows stand in the order of their identifiers");

}  // namespace

// The header's extern declaration gives this constexpr array external linkage, so other sources
// can use it. The rows hold addresses of layouts defined elsewhere, which are constants at link
// time, so the table needs no start-up code and no initialisation order.
constexpr std::array<SectionDescriptor, kSectionCount> SectionTable = std::to_array(kSections);

// Constant-time lookup, returning a reference into the static table that stays valid for the whole
// run. The index is not range-checked, so the id must be one of the enumerators and not a number
// cast from outside 0 to 28.
const SectionDescriptor& SectionOf(SectionId id) {
  return SectionTable[static_cast<size_t>(id)];
}

// A null result has two sources: the section has no layout in that part, as Research has none for
// part 2, or the part code is neither 1 nor 2. Callers must test for null before using the layout.
const SectionLayout* LayoutIn(const SectionDescriptor& section, int part_code) {
  if (part_code == 1) return section.city;
  if (part_code == 2) return section.battle;
  return nullptr;
}

// For Score Requirements this gives 33 for the city executable and 10 for the battlescape one.
// Research with tactical set gives -1, since its battle pointer is null.
int MainTableIndex(const SectionDescriptor& section, bool tactical) {
  const SectionLayout* layout = tactical ? section.battle : section.city;
  // The null test must come first because the second operand reads through the pointer, and the
  // empty test must precede front(), which is undefined on an empty range.
  if (layout == nullptr || layout->runs.empty()) return -1;
  // Only the first run counts, so the order of a layout's runs matters: Starting Equipment answers
  // 56, its facilities, and not 58, its ammunition.
  return tactical ? layout->runs.front().start.tac_index : layout->runs.front().start.ufo_index;
}

}  // namespace quord
