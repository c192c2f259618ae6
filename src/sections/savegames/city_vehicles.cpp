// Vehicles: 80 records of 630 bytes at byte 33134 of the city saved game. The craft name (field 3,
// 42 bytes) is the record name. Two fields name buildings of the saved game (its building table,
// read into the AuxTable) and the target field names a building, a vehicle or a map position by
// the target type before it.
#include "sections/savegames/city_vehicles.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "data/game_lists.h"
#include "engine/dispatch.h"
#include "engine/readers.h"
#include "sections/savegames/city_save_tables.h"
#include "sections/savegames/field_runs.h"

namespace quord {

namespace {

using enum EditKind;

constexpr const char* kNoStop = "No Comment";  // the comment of the unknown runs, without a full stop
// Shared by the five altitude fields that can hold this mark. It is the largest value of two
// bytes, and list row 3 shows it by the same word.
constexpr const char* kLanded = "Set to 65535 for 'Landed'.";
constexpr const char* kPoliceComment =
    "Police Hovercars do not 'disappear' after landing when owned by another organization.";
// The two pieces are joined by the compiler into one text, so the blank at the end of the first
// piece has to stay.
constexpr const char* kEngagementComment =
    "The AI settings determine the unit's response to nearby hostile craft. Also see [UFO Missions] "
    "(Cityscape).";
// For fields that are typed as numbers. The two dependent fields carry it as well, since their
// choices come from kVehicleDependentLists and not from a fixed list row.
constexpr ListCode kNoList = ListCode::Plain;

// clang-format off
constexpr FieldRun kVehicleRuns[] = {
    // count offset width kind           code           name                                 comment                  first number, suffix
    {1,     0,     2,    TypeNumber,    kNoList,       "Count",                             "65535 marks an empty vehicle slot."},
    {1,     2,     2,    NextEntry,     ListRow(11),   "Movement Type",                     kNoComment},
    {1,     4,     2,    PickFromList,  ListRow(2),    "Craft Type",                        kPoliceComment},
    {1,     6,     42,   TextColumn(0), ListCode::Text, "Craft Name",                       kNoComment},
    {1,     48,    2,    TypeNumber,    kNoList,       "Current X Position",                kNoComment},
    {1,     50,    2,    TypeNumber,    kNoList,       "Current Y Position",                kNoComment},
    {1,     52,    2,    TypeNumber,    ListRow(3),    "Current Altitude",                  kLanded},
    {5,     54,    2,    TypeNumber,    kNoList,       "Current Frame ",                    kNoComment,              1, " (?)"},
    {1,     64,    2,    TypeNumber,    kNoList,       "Size X (?)",                        kNoComment},
    {1,     66,    2,    TypeNumber,    kNoList,       "Size Y (?)",                        kNoComment},
    {1,     68,    2,    TypeNumber,    kNoList,       "Size Z (?)",                        kNoComment},
    {4,     70,    2,    TypeNumber,    kNoList,       "Image Position ",                   kNoComment,              1, " (?)"},
    {1,     78,    2,    TypeNumber,    kNoList,       "Destination X Position",            kNoComment},
    {1,     80,    2,    TypeNumber,    kNoList,       "Destination Y Position",            kNoComment},
    {1,     82,    2,    TypeNumber,    ListRow(3),    "Destination Altitude",              kLanded},
    {1,     84,    2,    NextEntry,     ListRow(7),    "Altitude (setting)",                kNoComment},
    {1,     86,    2,    TypeNumber,    kNoList,       "Unknown X Position 1",              kNoComment},
    {1,     88,    2,    TypeNumber,    kNoList,       "Unknown Y Position 1",              kNoComment},
    {1,     90,    2,    TypeNumber,    ListRow(3),    "Unknown Altitude 1",                kLanded},
    {1,     92,    2,    TypeNumber,    kNoList,       "Unknown X Position 2",              kNoComment},
    {1,     94,    2,    TypeNumber,    kNoList,       "Unknown Y Position 2",              kNoComment},
    {1,     96,    2,    TypeNumber,    ListRow(3),    "Unknown Altitude 2",                kLanded},
    {54,    98,    2,    TypeNumber,    kNoList,       "Unknown ",                          kNoStop,                 28},
    {1,     206,   1,    TypeNumber,    kNoList,       "Unknown 82",                        kNoComment},
    {1,     207,   1,    NextEntry,     ListRow(5),    "Target Type",                       kNoComment},
    {1,     208,   2,    PickDependent, kNoList,       "\xC0\x1A" "Target X Position",      "Or target building/vehicle depending on [Target Type]."},
    {1,     210,   2,    TypeNumber,    kNoList,       "\xC0\x1A" "Target Y Position",      kNoComment},
    {1,     212,   1,    TypeNumber,    kNoList,       "Unknown 86",                        kNoComment},
    {1,     213,   1,    TypeNumber,    kNoList,       "Active Waypoints",                  "Maximum is 5."},
    {1,     214,   2,    TypeNumber,    kNoList,       "Waypoint 1 X Position (?)",         kNoComment},
    {1,     216,   2,    TypeNumber,    kNoList,       "Waypoint 1 Y Position (?)",         kNoComment},
    {1,     218,   2,    TypeNumber,    kNoList,       "Waypoint 2 X Position (?)",         kNoComment},
    {1,     220,   2,    TypeNumber,    kNoList,       "Waypoint 2 Y Position (?)",         kNoComment},
    {1,     222,   2,    TypeNumber,    kNoList,       "Waypoint 3 X Position (?)",         kNoComment},
    {1,     224,   2,    TypeNumber,    kNoList,       "Waypoint 3 Y Position (?)",         kNoComment},
    {1,     226,   2,    TypeNumber,    kNoList,       "Waypoint 4 X Position (?)",         kNoComment},
    {1,     228,   2,    TypeNumber,    kNoList,       "Waypoint 4 Y Position (?)",         kNoComment},
    {1,     230,   2,    TypeNumber,    kNoList,       "Waypoint 5 X Position (?)",         kNoComment},
    {1,     232,   2,    TypeNumber,    kNoList,       "Waypoint 5 Y Position (?)",         kNoComment},
    {1,     234,   2,    TypeNumber,    ListRow(3),    "Unknown 96",                        kNoComment},
    {1,     236,   2,    TypeNumber,    kNoList,       "Unknown X Position 3",              kNoComment},
    {1,     238,   2,    TypeNumber,    kNoList,       "Unknown Y Position 3",              kNoComment},
    {1,     240,   2,    TypeNumber,    kNoList,       "Unknown Altitude 3",                kLanded},
    {25,    242,   2,    TypeNumber,    kNoList,       "Unknown ",                          kNoStop,                 100},
    {1,     292,   2,    TypeNumber,    kNoList,       "Unknown 125",                       kNoComment},
    {3,     294,   2,    TypeNumber,    kNoList,       "Enable Weapon ",                    kNoComment,              1},
    {1,     300,   2,    PickFromList,  ListRow(4),    "Owner",                             kNoComment},
    {1,     302,   2,    TypeNumber,    kNoList,       "Constitution",                      kNoComment},
    {1,     304,   2,    TypeNumber,    kNoList,       "Unknown 131",                       kNoComment},
    {1,     306,   2,    TypeNumber,    kNoList,       "Maximum Shield Points",             kNoComment},
    {19,    308,   2,    TypeNumber,    kNoList,       "Unknown ",                          kNoComment,              133},
    {1,     346,   2,    PickDependent, kNoList,       "Target Building",                   "Seems to be influenced by [Unknown 151]."},
    {1,     348,   2,    NextEntry,     ListRow(6),    "\xC0\x1A" "Mission",                kNoComment},
    {4,     350,   2,    TypeNumber,    kNoList,       "Unknown ",                          kNoComment,              154},
    {1,     358,   2,    NextEntry,     ListRow(8),    "Rules of Engagement (setting)",     kEngagementComment},
    {1,     360,   2,    TypeNumber,    kNoList,       "Hit Points Left Before Retreating", kNoComment},
    {1,     362,   2,    TypeNumber,    kNoList,       "Unknown 160",                       kNoComment},
    {1,     364,   2,    TypeNumber,    kNoList,       "Unknown 161",                       kNoStop},
    {4,     366,   2,    TypeNumber,    kNoList,       "Unknown ",                          kNoComment,              162},
    {1,     374,   2,    TypeNumber,    kNoList,       "Weight",                            "Top Speed +4 if total weight<350."},
    {1,     376,   2,    TypeNumber,    kNoList,       "Unknown 167",                       kNoComment},
    {1,     378,   2,    TypeNumber,    kNoList,       "Current Shield Points",             kNoComment},
    {1,     380,   2,    TypeNumber,    kNoList,       "Rear Armor",                        kNoComment},
    {1,     382,   2,    TypeNumber,    kNoList,       "Top Armor",                         kNoComment},
    {1,     384,   2,    TypeNumber,    kNoList,       "Right Armor",                       kNoComment},
    {1,     386,   2,    TypeNumber,    kNoList,       "Left Armor",                        kNoComment},
    {1,     388,   2,    TypeNumber,    kNoList,       "Under Armor",                       kNoComment},
    {1,     390,   2,    TypeNumber,    kNoList,       "Front Armor",                       kNoComment},
    {1,     392,   2,    TypeNumber,    kNoList,       "Unknown 175",                       kNoStop},
    {1,     394,   2,    TypeNumber,    kNoList,       "Unknown 176",                       kNoComment},
    {1,     396,   1,    PickFromList,  ListRow(9),    "Equipment Layout",                  "See [Vehicle Equipment Layouts]."},
    // The game's own names of the slots skip the number 40.
    {39,    397,   1,    PickFromList,  ListRow(10),   "Equipment Slot ",                   kNoComment,              1},
    {6,     436,   1,    PickFromList,  ListRow(10),   "Equipment Slot ",                   kNoComment,              41},
    {1,     442,   2,    TypeNumber,    kNoList,       "Ammo/Fuel 1",                       "Corresponds with [Equipment Slot #]."},
    {43,    444,   2,    TypeNumber,    kNoList,       "Ammo/Fuel ",                        kNoComment,              2},
    {1,     530,   2,    TypeNumber,    kNoList,       "Ammo/Fuel 45",                      "Seems to correspond with [Equipment slot 46] instead?"},
    {49,    532,   2,    TypeNumber,    kNoList,       "Unknown ",                          kNoStop,                 245},
};
// clang-format on

constexpr int kVehicleFields = 320;
// The equipment slots are the place to watch: their labels run from 1 to 39 and from 41 to 46,
// which is 45 fields and not 46. The count here is of fields, whatever their labels say.
static_assert(FieldCount(kVehicleRuns) == kVehicleFields);
// Checks the hand-written offsets against the widths. The 45 one-byte equipment slots, for
// example, start at 397 and end at 442, where the first "Ammo/Fuel" field begins, and the last 49
// fields take 98 bytes from 532 to 630.
static_assert(RunsFill(kVehicleRuns, kSavedVehicleSize), "the runs fill the 630 bytes of a vehicle");

// One definition per field, expanded at compile time. The constants in vehicle_field are positions
// in this array, so a field added or removed in the runs moves the meaning of those that come
// after it.
constexpr auto kVehicleFieldDefs = FieldsOfRuns<kVehicleFields>(kVehicleRuns);
// Road vehicles, flying craft and empty slots share one layout, so a single record type covers all
// 80 records.
constexpr RecordTypeDef kVehicleType[] = {{kVehicleFieldDefs}};

// Record r starts at 33134 + r * 630, so record 3 is at byte 35024. The table takes 50400 bytes
// and ends before byte 83534. Other tables name a vehicle by this r, counted from 0.
constexpr RecordRun kVehicleTable[] = {
    {{.fixed_offset = kSavedVehiclesOffset}, kSavedVehicles, kSavedVehicleSize},
};

// Some runs add a suffix after the number: field 8 is the second of the run that starts at field
// 7, which gives "Current Frame 2 (?)". Fields 219 and 220 are neighbours but become "Equipment
// Slot 39" and "Equipment Slot 41", because each of the two runs has its own first number.
std::string VehicleFieldName(int field) {
  return NameOfRunField(kVehicleRuns, field);
}

constexpr FieldNamesDef kVehicleFieldNames[] = {
    {.source = FieldNameSource::Function, .name_of = VehicleFieldName},
};

// Only this one value has a name. Other altitudes remain plain numbers, which is why the fields
// that use the list are typed and not picked.
constexpr ListEntry kLanded65535[] = {{65535, "Landed"}};
// These numbers are also the selectors of kTargetOfType below, so a new type needs a case there
// too if it is to offer something other than a typed number.
constexpr ListEntry kTargetTypes[] = {{0, "Building"}, {1, "Vehicle"}, {2, "Map Position"}, {255, "None"}};
// The values are the positions, from 0 for "None" to 5 for "Overspawn Drop", so a new name may
// only be added at the end.
constexpr const char* kMissions[] = {"None",       "Attack",  "Micronoid Rain",
                                     "Alien Drop", "Attack?", "Overspawn Drop"};
// Joined in row 7 to the four altitude names read from the executable, which do not include this
// value.
constexpr ListEntry kGround[] = {{5, "Ground"}};
// Joined in row 8 to four names from the executable. The values skip 9, so each text is paired
// with its number.
constexpr ListEntry kAiEngagement[] = {{5, "Attack Building (AI)"}, {6, "Police (AI)"},
                                       {7, "Alien Drop (AI)"},      {8, "Micronoid Rain (AI)"},
                                       {10, "Overspawn Drop (AI)"}, {11, "Escort (AI)"}};
// Joined in row 10 to the 49 equipment names. The slot fields are one byte wide, so 255 is the
// highest value they can hold.
constexpr ListEntry kFiller[] = {{255, "Filler"}};
// Paired with numbers because the last value, 65535, is far from the other three.
constexpr ListEntry kMovementTypes[] = {{0, "Road"}, {1, "Flying"}, {2, "Overspawn"}, {65535, "Inactive"}};

// Both the list row and the building cases refer to this number. They must agree, or the cases
// would take their names from another list.
constexpr int kBuildingNamesRow = 1;

// clang-format off
constexpr ValueListDef kVehicleLists[] = {
    // row  source                start                                   count  texts              entries          slot                      first entry
    BuildingNamesList(kBuildingNamesRow),
    {2,     ListSource::Strings,  {.ufo_index = 7},                       33,    {},                {},              FileSlot::CityExecutable},
    {2,     ListSource::Strings,  {.ufo_index = kExtraVehicleTypeIndex},  1,     {},                {},              FileSlot::CityExecutable, kExtraVehicleTypeEntry},
    {3,     ListSource::Literal,  {},                                     0,     {},                kLanded65535},
    {4,     ListSource::Strings,  {.ufo_index = kOrganisationNamesIndex}, 28,    {},                {},              FileSlot::CityExecutable},
    {5,     ListSource::Literal,  {},                                     0,     {},                kTargetTypes},
    {6,     ListSource::Literal,  {},                                     0,     kMissions},
    {7,     ListSource::Strings,  {.ufo_index = 45},                      4,     {},                kGround,         FileSlot::CityExecutable},
    {8,     ListSource::Strings,  {.ufo_index = 46},                      4,     {},                kAiEngagement,   FileSlot::CityExecutable},
    {9,     ListSource::Literal,  {},                                     0,     kEquipmentLayoutNames},
    {10,    ListSource::Strings,  {.ufo_index = 4},                       49,    {},                kFiller,         FileSlot::CityExecutable},
    {11,    ListSource::Literal,  {},                                     0,     {},                kMovementTypes},
};

// The target names a building (type 0, and 255 as the game keeps it), a vehicle of this section
// (type 1) or a map position, typed as a number.
constexpr DependentCase kTargetOfType[] = {
    // selector  source
    BuildingCase(0, kBuildingNamesRow),
    BuildingCase(255, kBuildingNamesRow),
    {1,          DependentSource::RecordNames, 0, 0, kSavedVehicles},
    {kAnySelector, DependentSource::TypedNumber},
};
// The separate "Target Building" field means a building whatever the target type says, so this
// case accepts any selector.
constexpr DependentCase kAnyBuilding[] = {BuildingCase(kAnySelector, kBuildingNamesRow)};

// Both fields have the target type as their selector, but only the first depends on it: target X
// 12 is building 12 with type 0, vehicle 12 with type 1 and a coordinate with type 2.
constexpr DependentListDef kVehicleDependentLists[] = {
    // field                     selector
    {vehicle_field::kTargetX,    vehicle_field::kTargetType, kTargetOfType},
    {vehicle_field::kTargetBuilding, vehicle_field::kTargetType, kAnyBuilding},
};
// clang-format on

std::vector<std::vector<int64_t>> ReadVehicleBuildings(const Editor& editor) {
  // Keeps all 120 fields of each building, where the crime section is content with the first one.
  // The rows stand in file order, so a target number is directly the index of its row.
  return ReadSavedBuildings(editor, kBuildingFields);
}

// Run as the finish step, once the field values are loaded. The choice itself is left to
// CityVehicleColour, which needs only two values and no editor.
void ColourVehicles(Editor& editor) {
  SectionState& state = editor.state;
  for (int r = 0; r <= state.LastRecord; ++r) {
    state.RecordColour[r] = CityVehicleColour(state.FieldValues(r, vehicle_field::kCount),
                                              state.FieldValues(r, vehicle_field::kOwner));
  }
}

// Vehicles that agents sit in are named by number in the agent table: those may not move.
bool AgentsInVehicles(const Editor& editor, const std::vector<int>& after) {
  // These two are byte offsets inside an agent's 206 bytes, not field numbers; the field numbers
  // of the same values in the agents section are 96 and 97.
  constexpr int kAssignmentType = 125;
  constexpr int kAssignment = 126;
  // The assignment type that makes the assignment a vehicle number. With other types the same two
  // bytes mean something else and must not be compared with vehicles.
  constexpr int64_t kInVehicle = 3;
  const GameFile& file = editor.state.SectionFile;
  file.CurrentLength();
  for (int a = 0; a < kSavedAgents; ++a) {
    // Agent 2 starts at 134506 + 2 * 206 = 134918, so its assignment type is read at byte 135043.
    const int64_t at = kSavedAgentsOffset + int64_t{a} * kSavedAgentSize;
    // The whole record is checked once, which covers both reads below. If the file ends before
    // this agent, the search stops and reports no agent in a moving vehicle.
    if (!file.Contains(at, kSavedAgentSize)) return false;
    if (file.Bytes(at + kAssignmentType, 1)[0] != kInVehicle) continue;
    // Read as unsigned bytes, since a plain char can be negative: a byte of 200 would otherwise
    // turn into -56 and spoil the number.
    const auto* value = reinterpret_cast<const uint8_t*>(file.Bytes(at + kAssignment, 2).data());
    // The low byte comes first: the bytes 79 and 0 give vehicle 79, while 44 and 1 give 44 + 256 =
    // 300. The result lies between 0 and 65535, so only the upper limit has to be tested.
    const int vehicle = value[0] | value[1] << 8;
    // A number past the end of the table names no vehicle here and is passed over. An entry that
    // differs from its own index means the vehicle would move; agents in vehicles that keep their
    // place do not stop the command.
    if (vehicle < static_cast<int>(after.size()) && after[vehicle] != vehicle) return true;
  }
  return false;
}

// Swap and insert renumber the targets of every vehicle that targets a moved one; they are refused
// while an agent sits in a vehicle that would move, since the agents' table names it by number.
bool VehicleRecordCommand(Editor& editor, RecordCommand command, int from, int to) {
  // A paste moves no record, so no number has to be corrected. False is returned before anything
  // has been touched.
  if (command == RecordCommand::Paste) return false;
  SectionState& state = editor.state;
  // Worked out before the records move, because the targets stored in them still use the old
  // numbers. If `from` and `to` are equal or outside the table, each record maps to itself and the
  // corrections below change nothing.
  const std::vector<int> after = RecordsAfterMove(command, from, to, state.LastRecord + 1);
  // Asked before the first change, so a refusal leaves the records as they were. The agents are
  // read from the saved game file, since this section does not hold their table.
  if (AgentsInVehicles(editor, after)) {
    ShowSectionMessage(editor, " Vehicles not moved ", " Agents are assigned to vehicles that would move ");
    // True although nothing moved: the command has been dealt with here by the message.
    return true;
  }
  // Only Swap and Insert get this far, so the other branch is the insert.
  if (command == RecordCommand::Swap) {
    SwapRecords(editor, to, from);
  } else {
    InsertRecord(editor, from, to);
  }
  // Runs after the move and over all records, because a target moves along with its record and any
  // vehicle may aim at one that changed place.
  for (int r = 0; r <= state.LastRecord; ++r) {
    // A reference, so that the new number is written straight into the field values.
    int64_t& target = state.FieldValues(r, vehicle_field::kTargetX);
    // The same field holds a building number or a map coordinate for other types, and those must
    // stay as they are even when they equal the number of a moved vehicle.
    if (state.FieldValues(r, vehicle_field::kTargetType) != vehicle_field::kTargetsVehicle) continue;
    // After a swap of 2 and 7, a target of 2 becomes 7 and one of 7 becomes 2, each looked up once
    // in the old numbering. A number that belongs to no record is left alone, which also keeps the
    // lookup inside the list.
    if (target >= 0 && target < static_cast<int64_t>(after.size()))
      target = after[static_cast<size_t>(target)];
  }
  return true;
}

// The craft's name (the record's name, a text held in TextGrid column 0) without the zero bytes
// that pad it to its 42 bytes.
std::optional<std::string> CraftNameText(const Editor& editor, int field) {
  // Works on the current record only, so the field passed in is taken to be one of that record.
  const SectionState& state = editor.state;
  const FieldSpecEntry& field_spec = state.SpecOf(state.CurrentRecord, field);
  // The craft name is the only text field of a vehicle. For the others no text is returned, which
  // is different from returning an empty one.
  if (!IsTextWidth(field_spec.width) || field_spec.edit_kind != 0) return std::nullopt;
  const std::string& text = state.TextGrid[static_cast<size_t>(state.CurrentRecord)][0];
  // "Hawk" followed by 38 zero bytes has its last other byte at 3, so 4 characters are kept. If
  // the text is empty or all zero, the search gives npos, and npos + 1 wraps round to 0 and leaves
  // an empty text. Blanks are trimmed after that, because they may stand in front of the padding.
  return TrimBlanks(std::string_view(text).substr(0, text.find_last_not_of('\0') + 1));
}

}  // namespace

// Stands outside the unnamed namespace, so it can be used beyond this file. It depends on its two
// arguments alone and gives the same colour wherever it is called.
int CityVehicleColour(int64_t count, int64_t owner) {
  constexpr int64_t kEmptySlot = 65535;
  // Tested first, since an empty slot can still hold an owner number: count 65535 with owner 0
  // gives 8 and not 9.
  if (count == kEmptySlot) return 8;
  if (owner == 0) return 9;
  if (owner == 1) return 12;
  if (owner == 2 || owner == 3) return 10;
  if (owner == 4) return 14;
  // Three neighbouring owner numbers share a colour, both ends included: 20, 21 and 22 give 13,
  // while 19 and 23 fall through to 7.
  if (owner >= 20 && owner <= 22) return 13;
  return 7;
}

// No name block is given, since the craft name inside each record serves as its name. The order of
// the hooks' work matters: the building rows and field values must be present before targets can
// be shown or vehicles coloured, and VehicleRecordCommand relies on the field values being current
// when records move.
constexpr SectionLayout kCityVehiclesLayout{
    .name = "Vehicles",
    .types = kVehicleType,
    .runs = kVehicleTable,
    .names = {},
    .lists = kVehicleLists,
    .value_list_max = 65535,
    .view_kind = ViewKind::VehicleMap,
    .name_mode = NameMode::Fixed,
    .field_names = kVehicleFieldNames,
    .dependent_lists = kVehicleDependentLists,
    .value_text = CraftNameText,
    .aux_table = ReadVehicleBuildings,
    .finish = ColourVehicles,
    .record_command = VehicleRecordCommand,
};

}  // namespace quord
