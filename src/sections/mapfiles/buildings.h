#pragma once
// The building tables: where each building stands on a city map, what kind of building it is, who
// owns it and how many aliens of each kind are inside. The building files of the five city maps
// (CITYMAP1..5.BLD) and of the alien dimension (Albuild.BLD) are nothing but building records of
// 226 bytes; the city saved game holds the running game's buildings in the same records.
//
// The records are listed under the names of their building types, a name list of its own in
// UFO2P.EXE (136 names at UfoOffsets[47]; the alien dimension's 10 at UfoOffsets[50]) that the
// type field of each record (field 0; field 85 in Albuild.BLD) selects a row of.
#include <span>

#include "engine/layout.h"

namespace quord {

constexpr int kBuildingRecordSize = 226;
constexpr int kMaxBuildings = 109;  // a building file shows at most this many
constexpr int kBuildingFieldCount = 120;
constexpr int kBuildingTypeCount = 136;
constexpr int kAlienBuildingTypeCount = 10;

// The pieces of a city building table that every such table shares.
extern const RecordTypeDef kCityBuildingType[1];
extern const NameBlockDef kBuildingTypeNames[1];
extern const ValueListDef kCityBuildingLists[3];
extern const FieldNamesDef kBuildingFieldNames[1];
// 4 (red) for a building with any alien in it, Brainsucker Pods included; 7 otherwise.
int BuildingColour(const SectionState& state, int record);

// A table of city buildings at the records of `runs` (the city saved game's: 109 records at byte
// 97870): named after the 136 building types, viewed on the building map.
constexpr SectionLayout CityBuildingTable(const char* name, std::span<const RecordRun> runs) {
  return SectionLayout{
      .name = name,
      .types = kCityBuildingType,
      .runs = runs,
      .names = kBuildingTypeNames,
      .lists = kCityBuildingLists,
      .value_list_max = 65535,
      .view_kind = ViewKind::BuildingMap,
      .name_mode = NameMode::SeparateList,
      .field_names = kBuildingFieldNames,
      .record_colour = BuildingColour,
  };
}

// CITYMAP1.BLD .. CITYMAP5.BLD and Albuild.BLD: as many records as the file holds whole, at most
// 109.
extern const SectionLayout kCityBuildingsLayout;
extern const SectionLayout kAlienBuildingsLayout;

}  // namespace quord
