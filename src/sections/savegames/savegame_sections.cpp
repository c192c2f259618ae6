/*
 * Ties each saved-game section to its menu label, the kind of saved game that holds it and the
 * layout that describes its records. The rows are written once as a local table, checked at
 * compile time, then copied into the public SaveSectionTable. SaveSectionOf uses an identifier
 * directly as an index, so the enum, the rows and the two counts in the header have to change
 * together.
 */
#include "sections/savegames/savegame_sections.h"

#include <iterator>

#include "sections/rules/facilities.h"
#include "sections/rules/market.h"
#include "sections/savegames/agents.h"
#include "sections/savegames/battle_units.h"
#include "sections/savegames/city_blocks.h"
#include "sections/savegames/city_vehicles.h"
#include "sections/savegames/saved_buildings.h"
#include "sections/savegames/saved_organizations.h"

namespace quord {

namespace {

using enum SaveSectionId;
using enum SavedGamePart;

// clang-format off
constexpr SaveSectionDescriptor kSaveSections[] = {
    // id                    label                        part      layout
    {Vehicles,               "        Vehicles        ", City,     &kCityVehiclesLayout},
    {Market,                 "         Market         ", City,     &kSavedMarketLayout},
    {Buildings,              "        Buildings       ", City,     &kSavedBuildingsLayout},
    {Facilities,             "       Facilities       ", City,     &kSavedFacilitiesLayout},
    {Organizations,          "      Organizations     ", City,     &kSavedOrganizationsLayout},
    {Relations,              "        Relations       ", City,     &kRelationsLayout},
    {Agents,                 "         Agents         ", City,     &kAgentsLayout},
    {AgentInventories,       "    Agent Inventories   ", City,     &kAgentInventoriesLayout},
    {AlienDimensionUfos,     "UFO's in Alien Dimension", City,     &kAlienDimensionUfosLayout},
    {VehicleParks,           "      Vehicle Parks     ", City,     &kVehicleParksLayout},
    {OrganizedCrime,         "     Organized Crime    ", City,     &kOrganizedCrimeLayout},
    {ManufacturingProjects,  "      Manufacturing     ", City,     &kManufacturingProjectsLayout},
    {Units,                  "         Units          ", Tactical, &kBattleUnitsLayout},
};
// clang-format on

static_assert(std::size(kSaveSections) == kSaveSectionCount, "one row per saved-game section");

// Row i must carry identifier i, and the rows below kCitySaveSections must be exactly the city
// ones. Swapping the Market and Buildings rows, for example, would fail at i = 1 and stop the
// build.
constexpr bool RowsFollowTheIds() {
  for (int i = 0; i < kSaveSectionCount; ++i) {
    if (static_cast<int>(kSaveSections[i].id) != i) return false;
    if ((kSaveSections[i].part == City) != (i < kCitySaveSections)) return false;
  }
  return true;
}
static_assert(RowsFollowTheIds(), "the rows stand in the order of their identifiers, the city part first");

}  // namespace

constexpr std::array<SaveSectionDescriptor, kSaveSectionCount> SaveSectionTable =
    std::to_array(kSaveSections);

// There is no search and no range check: the identifier must be one of the enumerators, whose
// order the assert above ties to the rows.
const SaveSectionDescriptor& SaveSectionOf(SaveSectionId id) {
  return SaveSectionTable[static_cast<size_t>(id)];
}

}  // namespace quord
