// The saved game's buildings are a building table like a city map's building file, at a fixed
// offset and always 109 records long. The vehicles, the agents and the organised-crime actions of
// the saved game name buildings by their number, and nothing in a building names another, so the
// buildings never move: swap and insert are refused, paste copies values in place.
#include "sections/savegames/saved_buildings.h"

#include "sections/mapfiles/buildings.h"
#include "sections/savegames/city_save_tables.h"

namespace quord {

namespace {

static_assert(kSavedBuildingSize == kBuildingRecordSize && kSavedBuildings == kMaxBuildings &&
                  kBuildingFields == kBuildingFieldCount && kBuildingTypeNameCount == kBuildingTypeCount,
              "the saved game holds the records of the building files");

constexpr RecordRun kSavedBuildingRuns[] = {
    {{.fixed_offset = kSavedBuildingsOffset}, kSavedBuildings, kSavedBuildingSize},
};

bool BuildingRecordCommand(Editor& editor, RecordCommand command, int /*from*/, int /*to*/) {
  if (command == RecordCommand::Paste) return false;
  ShowSectionMessage(editor, " Buildings not moved ",
                     " Vehicles, agents and crime actions name buildings by number ");
  return true;
}

constexpr SectionLayout SavedBuildingTable() {
  SectionLayout layout = CityBuildingTable("Buildings", kSavedBuildingRuns);
  layout.record_command = BuildingRecordCommand;
  return layout;
}

}  // namespace

constexpr SectionLayout kSavedBuildingsLayout = SavedBuildingTable();

}  // namespace quord
