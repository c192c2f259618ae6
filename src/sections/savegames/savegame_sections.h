#pragma once
// The saved-game sections, as the two saved-game part menus list them: twelve of a city saved
// game (SAVEGAME.0n, or STRTGAME.0n of a tactical slot), one of a tactical saved game
// (TACTGAME.0n). Every table lies at a fixed byte offset of its saved game. Sections that are not
// built yet have no layout.
#include <array>

#include "engine/layout.h"

namespace quord {

enum class SaveSectionId {
  Vehicles,
  Market,
  Buildings,
  Facilities,
  Organizations,
  Relations,
  Agents,
  AgentInventories,
  AlienDimensionUfos,
  VehicleParks,
  OrganizedCrime,
  ManufacturingProjects,
  Units,
};
constexpr int kSaveSectionCount = 13;
constexpr int kCitySaveSections = 12;  // the first twelve; Units is the tactical one

enum class SavedGamePart { City, Tactical };

struct SaveSectionDescriptor {
  SaveSectionId id;
  const char* label;  // as its part menu shows it, padded to 24 characters
  SavedGamePart part;
  const SectionLayout* layout;  // null while the section is not built
};

extern const std::array<SaveSectionDescriptor, kSaveSectionCount> SaveSectionTable;

const SaveSectionDescriptor& SaveSectionOf(SaveSectionId id);

}  // namespace quord
