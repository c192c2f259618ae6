#pragma once
// Where the tables of a city saved game (SAVEGAME.0n, STRTGAME.0n) lie: fixed byte offsets, the
// same in every edition. Several sections read tables of others: the building table names the
// buildings that vehicles, agents and crime actions target, the vehicle names name the vehicles
// agents sit in, the agent names name the owners of inventories.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/editor.h"
#include "engine/layout.h"

namespace quord {

constexpr int64_t kSavedVehiclesOffset = 33134;
constexpr int kSavedVehicles = 80;
constexpr int kSavedVehicleSize = 630;
constexpr int kCraftNameOffset = 6;  // within a vehicle
constexpr int kCraftNameBytes = 42;

constexpr int64_t kSavedBuildingsOffset = 97870;
constexpr int kSavedBuildings = 109;
constexpr int kSavedBuildingSize = 226;
constexpr int kBuildingTwoByteFields = 106;  // fields 0..105; fields 106..119 are one byte
constexpr int kBuildingFields = 120;
constexpr int kBuildingTypeNameCount = 136;  // the building names at UfoOffsets[47]
constexpr int kBuildingNamesIndex = 47;

constexpr int64_t kSavedAgentsOffset = 134506;
constexpr int kSavedAgents = 180;
constexpr int kSavedAgentSize = 206;
constexpr int kAgentNameBytes = 26;

constexpr int64_t kSavedInventoriesOffset = 176368;
constexpr int kSavedInventories = 150;
constexpr int kSavedInventorySize = 158;

constexpr int64_t kSavedOrganizationsOffset = 212280;
constexpr int kSavedOrganizations = 27;
constexpr int kSavedOrganizationSize = 438;

constexpr int64_t kRelationsOffset = 548;
constexpr int64_t kRaidRelationsOffset = 1332;
constexpr int kRelationOrganizations = 28;

constexpr int64_t kAlienDimensionUfosOffset = 424970;
constexpr int64_t kManufacturingProjectsOffset = 426544;
constexpr int kManufacturingProjects = 100;
constexpr int kManufacturingProjectSize = 16;
constexpr int64_t kVehicleParksOffset = 428146;
constexpr int kVehicleParkSize = 68;
constexpr int64_t kOrganizedCrimeOffset = 443732;
constexpr int kCrimeActions = 10;
constexpr int kCrimeActionSize = 8;

// The organisation names at UfoOffsets[9] (28; the running game's tables keep 27 of them).
constexpr int kOrganisationNamesIndex = 9;

// The 136 building names of UFO2P.EXE as a value-list row, and a dependent-list case that names a
// building of the saved game (a row of the AuxTable) by its type's name.
constexpr ValueListDef BuildingNamesList(int row) {
  return {row, ListSource::Strings,     {.ufo_index = kBuildingNamesIndex}, kBuildingTypeNameCount, {},
          {},  FileSlot::CityExecutable};
}
constexpr DependentCase BuildingCase(int64_t selector, int names_row) {
  return {selector, DependentSource::Buildings, names_row, 0, kSavedBuildings, 0, "", kBuildingTypeNameCount};
}

// The first `columns` fields of each of the 109 buildings of SectionFile, as AuxTable rows.
// Throws DataOutsideFile when the table does not lie inside the file.
std::vector<std::vector<int64_t>> ReadSavedBuildings(const Editor& editor, int columns);

// A text of SectionFile at an offset, checked to lie inside it.
std::string ReadSavedText(const Editor& editor, int64_t offset, int bytes);

// Record names "stem 1", "stem 2", ... in TextGrid columns 0 and 1.
void NameRecordsByNumber(SectionState& state, const std::string& stem);

// Record names read from another file are shown as stored: these sections show them without the
// blanks around them (the spare room of a name block follows its last name as blanks).
void TrimRecordNames(SectionState& state);

// A short message in a box for a moment; the browse screen is drawn again afterwards.
void ShowSectionMessage(Editor& editor, const std::string& title, const std::string& line);

// Where each record is after a copy-mode command that moves records (Swap or Insert from `from`
// to `to`), by its index before it: a list as long as count. Paste moves nothing.
std::vector<int> RecordsAfterMove(RecordCommand command, int from, int to, int count);

}  // namespace quord
