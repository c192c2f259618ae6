// The rules sections in the order the mod import walks them. Sections that are not built yet have
// no loader and no describer.
#include "sections/rules/section_table.h"

#include <iterator>

#include "sections/rules/agent_equipment.h"
#include "sections/rules/damage.h"
#include "sections/rules/infiltration.h"
#include "sections/rules/manufacturing.h"
#include "sections/rules/organizations.h"
#include "sections/rules/relations_raids.h"
#include "sections/rules/research.h"
#include "sections/rules/starting_equipment.h"
#include "sections/rules/unit_stats.h"
#include "sections/rules/vehicle_equipment.h"

namespace quord {

namespace {

// clang-format off
constexpr SectionDescriptor kSections[] = {
    // name                              loader          describer          UFO2P  TACP
    {"Research",                         ResearchLoader, ResearchDescriber, 1,     -1},
    {"Manufacturing",                    ManufacturingLoader, ManufacturingDescriber, 11, -1},
    {"Organizations",                    OrganizationsLoader, OrganizationsDescriber, 13, -1},
    {"Vehicles",                         nullptr,        nullptr,           14,    -1},
    {"UFO Missions",                     nullptr,        nullptr,           16,    -1},
    {"UFO Mission Patterns",             nullptr,        nullptr,           52,    -1},
    {"UFO & Alien Building Loadouts",    nullptr,        nullptr,           17,    -1},
    {"UFO Weekly Growth Rates",          nullptr,        nullptr,           20,    -1},
    {"Agent Equipment 1",                AgentEquipment1Loader, AgentEquipment1Describer, 21, 2},
    {"Agent Equipment 2",                AgentEquipment2Loader, AgentEquipment2Describer, 23, 3},
    {"Agent Equipment 3",                AgentEquipment3Loader, AgentEquipment3Describer, 27, 6},
    {"Damage Modifiers",                 DamageModifiersLoader, DamageModifiersDescriber, 29, 7},
    {"Unit Stats",                       UnitStatsLoader, UnitStatsDescriber, 30,   8},
    {"Equipment Sets (Builtin)",         nullptr,        nullptr,           51,    15},
    {"Equipment Sets (Score)",           nullptr,        nullptr,           32,    9},
    {"Score Requirements",               nullptr,        nullptr,           33,    10},
    {"Vehicle Equipment 1",              VehicleEquipment1Loader, VehicleEquipment1Describer, 36, -1},
    {"Vehicle Equipment 2",              VehicleEquipment2Loader, VehicleEquipment2Describer, 37, -1},
    {"Vehicle Equipment 3",              VehicleEquipment3Loader, VehicleEquipment3Describer, 38, -1},
    {"Vehicle Equipment Layouts",        nullptr,        nullptr,           41,    -1},
    {"Market",                           nullptr,        nullptr,           42,    -1},
    {"Facilities",                       nullptr,        nullptr,           43,    -1},
    {"Base Layouts",                     nullptr,        nullptr,           44,    -1},
    {"Default Relations",                DefaultRelationsLoader, DefaultRelationsDescriber, 55, -1},
    {"Starting Equipment",               StartingEquipmentLoader, StartingEquipmentDescriber, 56, -1},
    {"Miscellaneous",                    MiscellaneousLoader, MiscellaneousDescriber, 59, -1},
    {"Damage Types",                     DamageTypesLoader, DamageTypesDescriber, -1, 16},
    {"Raid Loot Table",                  RaidLootLoader, RaidLootDescriber, 60,    -1},
    {"Infiltration",                     InfiltrationLoader, InfiltrationDescriber, 61, -1},
};
// clang-format on

static_assert(std::size(kSections) == kSectionCount, "one row per rules section");

}  // namespace

constexpr std::array<SectionDescriptor, kSectionCount> SectionTable = std::to_array(kSections);

}  // namespace quord
