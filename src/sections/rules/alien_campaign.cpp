// The alien campaign tables of UFO2P.EXE. Their record names are the program's own; two of them
// take their field names from the vehicle type or alien kind names the executable holds, so a
// renamed vehicle type shows here too.
//
//   UFO Missions                   45 missions of 42 bytes at UfoOffsets[16]
//   UFO Mission Patterns           20 weeks of ten 2-byte mission types at UfoOffsets[52]
//   UFO & Alien Building Loadouts  ten UFO crews and ten drop troops of 56 bytes at UfoOffsets[17],
//                                  ten alien building defences of 56 bytes at UfoOffsets[18]
//   UFO Weekly Growth Rates        the growth limit and 16 weeks of ten 2-byte counts at UfoOffsets[20]
#include "sections/rules/alien_campaign.h"

#include <iterator>

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr int kVehicleNamesIndex = 7;  // the 33 vehicle types; the first ten are the UFO types
constexpr int kAlienKindsIndex = 19;   // the 14 alien kinds
constexpr int kVehicleTypeNames = 33;
constexpr int64_t kNone = 65535;

// ---- UFO Missions -------------------------------------------------------------------------------

constexpr const char* kMissionNames[] = {
    "Infiltration Mission 1",    "Infiltration Mission 2",   "Infiltration Mission 3",
    "Infiltration Mission 4",    "Infiltration Mission 5",   "Infiltration Mission 6",
    "Infiltration Mission 7",    "Infiltration Mission 8",   "Infiltration Mission 9",
    "Infiltration Mission 10",   "Infiltration Mission 11",  "Infiltration Mission 12",
    "Infiltration Mission 13",   "Infiltration Mission 14",  "Infiltration Mission 15",
    "Infiltration Mission 16",   "Infiltration Mission 17",  "Infiltration Mission 18",
    "Infiltration Mission 19",   "Infiltration Mission 20",  "Apocalypse Mission 1",
    "Apocalypse Mission 2",      "Apocalypse Mission 3",     "Apocalypse Mission 4",
    "Apocalypse Mission 5",      "Apocalypse Mission 6",     "Apocalypse Mission 7",
    "Apocalypse Mission 8",      "Apocalypse Mission 9",     "Apocalypse Mission 10",
    "Micronoid Rain Mission 1",  "Micronoid Rain Mission 2", "Micronoid Rain Mission 3",
    "Micronoid Rain Mission 4",  "Micronoid Rain Mission 5", "Micronoid Rain Mission 6",
    "Micronoid Rain Mission 7",  "Micronoid Rain Mission 8", "Micronoid Rain Mission 9",
    "Micronoid Rain Mission 10", "Overspawn Mission 1",      "Overspawn Mission 2",
    "Overspawn Mission 3",       "Overspawn Mission 4",      "Overspawn Mission 5",
};
constexpr int kMissions = 45;
static_assert(std::size(kMissionNames) == kMissions);
constexpr int kMissionSize = 42;

constexpr const char* kUfoTypeComment =
    "Vehicles other than UFOs may cause savegame corruption. Ground units are destroyed the instant they "
    "spawn and Overspawn crash the game.";
constexpr const char* kAmountComment =
    "Note that the aliens need to have sufficient UFOs available to initiate the mission. see [Weekly UFO "
    "Growth Rates] and [UFO's in Alien Dimension] (Savegames).";
constexpr const char* kFirstMissionComment =
    "The mission also sets the UFO's Rules of engagement setting. For example a UFO on a building attack "
    "mission only returns fire when fired upon. Also see [Vehicles]:[Rules Of Engagement (setting)] "
    "(Savedgames).";
constexpr const char* kMissionComment =
    "Note that the mission type affects the UFO's hostility, for example a UFO set to attack a building "
    "will only respond to hostile craft when fired upon. Makes for lousy escorts.";
constexpr const char* kEscortComment =
    "Overrides the UFO mission, though they will still fire at a building if they happen to fly near their "
    "target.";
constexpr const char* kTargetsComment1 =
    "Affects number of targetted buildings (by Type 1?) if on attack mission.";
constexpr const char* kTargetsComment2 =
    "Affects number of targetted buildings (by Type 2?) if on attack mission.";
constexpr const char* kTargetsComment3 =
    "Affects number of targetted buildings (by Type 3?) if on attack mission.";

constexpr int kUfoTypeList = 1;
constexpr int kMissionList = 2;
constexpr int kEscortList = 3;

// clang-format off
constexpr FieldDef kMissionFields[] = {
    // offset width kind                    code                  name                  comment
    {0,       2,    EditKind::PickFromList, ListRow(kUfoTypeList), "UFO Type 1",         kUfoTypeComment},
    {2,       2,    EditKind::PickFromList, ListRow(kUfoTypeList), "UFO Type 2",         kUfoTypeComment},
    {4,       2,    EditKind::PickFromList, ListRow(kUfoTypeList), "UFO Type 3",         kUfoTypeComment},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain,       "UFO Type 1 Amount",  kAmountComment},
    {8,       2,    EditKind::TypeNumber,   ListCode::Plain,       "UFO Type 2 Amount",  kAmountComment},
    {10,      2,    EditKind::TypeNumber,   ListCode::Plain,       "UFO Type 3 Amount",  kAmountComment},
    {12,      2,    EditKind::NextEntry,    ListRow(kMissionList), "UFO Type 1 Mission", kFirstMissionComment},
    {14,      2,    EditKind::NextEntry,    ListRow(kMissionList), "UFO Type 2 Mission", kMissionComment},
    {16,      2,    EditKind::NextEntry,    ListRow(kMissionList), "UFO Type 3 Mission", kMissionComment},
    {18,      2,    EditKind::NextEntry,    ListRow(kEscortList),  "UFO Type 1 Escorts", kEscortComment},
    {20,      2,    EditKind::NextEntry,    ListRow(kEscortList),  "UFO Type 2 Escorts", kEscortComment},
    {22,      2,    EditKind::NextEntry,    ListRow(kEscortList),  "UFO Type 3 Escorts", kEscortComment},
    {24,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 1",          kNoComment},
    {25,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 2",          kNoComment},
    {26,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 3",          kNoComment},
    {27,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 4",          kTargetsComment1},
    {28,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 5",          kTargetsComment2},
    {29,      1,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 6",          kTargetsComment3},
    {30,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 7",          kNoComment},
    {32,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 8",          kNoComment},
    {34,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 9",          kNoComment},
    {36,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 10",         kNoComment},
    {38,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 11",         kNoComment},
    {40,      2,    EditKind::TypeNumber,   ListCode::Plain,       "Unknown 12",         kNoComment},
};
// clang-format on
static_assert(std::size(kMissionFields) == 24);

constexpr RecordTypeDef kMissionType[] = {{kMissionFields}};

// clang-format off
constexpr RecordRun kMissionRuns[] = {
    // start                 count      record size
    {{.ufo_index = 16},      kMissions, kMissionSize},
};
// clang-format on

constexpr ListEntry kNoUfo[] = {{kNone, "None"}};
constexpr ListEntry kUfoMissions[] = {
    {5, "Attack Building"}, {7, "Alien Drop"}, {8, "Micronoid Rain"}, {10, "Overspawn Drop"}, {11, "Passive"},
};
constexpr const char* kEscortedUfos[] = {"UFO Type 1", "UFO Type 2", "UFO Type 3"};

// The UFO types are vehicle types: the 33 of the name list and the Overspawn's, kept apart.
// clang-format off
constexpr ValueListDef kMissionLists[] = {
    // row           source                start                                  count              texts          extra        slot               first entry
    {kUfoTypeList,   ListSource::Strings,  {.ufo_index = kVehicleNamesIndex},     kVehicleTypeNames},
    {kUfoTypeList,   ListSource::Strings,  {.ufo_index = kExtraVehicleTypeIndex}, 1,                 {},            kNoUfo,      FileSlot::Section, kExtraVehicleTypeEntry},
    {kMissionList,   ListSource::Literal,  {},                                    0,                 {},            kUfoMissions},
    {kEscortList,    ListSource::Literal,  {},                                    0,                 kEscortedUfos, kNoUfo},
};
// clang-format on

// ---- UFO Mission Patterns -----------------------------------------------------------------------

constexpr const char* kPatternWeekNames[] = {
    "Week 1",  "Week 2",  "Week 3",  "Week 4",  "Week 5",  "Week 6",   "Week 7",
    "Week 8",  "Week 9",  "Week 10", "Week 11", "Week 12", "Week 13",  "Week 14",
    "Week 15", "Week 16", "Week 17", "Week 18", "Week 19", "Week 20+",
};
constexpr int kPatternWeeks = 20;
static_assert(std::size(kPatternWeekNames) == kPatternWeeks);
constexpr int kMissionTypes = 10;

constexpr auto kPatternFields = RepeatedFields<kMissionTypes>(
    {0, 2, EditKind::NextEntry, ListRow(1), nullptr, "Selected at random. Also see [UFO Missions]."});

constexpr RecordTypeDef kPatternType[] = {{kPatternFields}};

// clang-format off
constexpr RecordRun kPatternRuns[] = {
    // start                 count          record size
    {{.ufo_index = 52},      kPatternWeeks, kMissionTypes * 2},
};
// clang-format on

// Mission type 4 and those above 5 have no name.
constexpr ListEntry kPatternMissions[] = {
    {1, "Apocalypse Mission"},
    {2, "Micronoid Rain Mission"},
    {3, "Infiltration Mission"},
    {5, "Overspawn Drop Mission"},
};

// clang-format off
constexpr ValueListDef kPatternLists[] = {
    // row  source                start  count  texts  extra
    {1,     ListSource::Literal,  {},    0,     {},    kPatternMissions},
};

constexpr FieldNamesDef kPatternFieldNames[] = {
    {.source = FieldNameSource::Pattern, .prefix = "Mission Type "},
};
// clang-format on

// ---- UFO & Alien Building Loadouts --------------------------------------------------------------

constexpr const char* kLoadoutNames[] = {
    "Alien Probe (C)",
    "Alien Scout (C)",
    "Alien Transporter (C)",
    "Alien Fast Attack Ship (C)",
    "Alien Destroyer (C)",
    "Alien Assault Ship (C)",
    "Alien Bomber (C)",
    "Alien Escort (C)",
    "Alien Battleship (C)",
    "Alien Mothership (C)",
    "Alien Probe (D)",
    "Alien Scout (D)",
    "Alien Transporter (D)",
    "Alien Fast Attack Ship (D)",
    "Alien Destroyer (D)",
    "Alien Assault Ship (D)",
    "Alien Bomber (D)",
    "Alien Escort (D)",
    "Alien Battleship (D)",
    "Alien Mothership (D)",
    "Incubator Chamber",
    "Spawning Chamber",
    "Food Chamber",
    "Megapod Chamber",
    "Sleeping Chamber",
    "Organic Factory",
    "Alien Farm",
    "Control Chamber",
    "Maintenance Factory",
    "Dimension Gate Generator",
};
constexpr int kLoadoutsPerType = 10;
static_assert(std::size(kLoadoutNames) == 3 * kLoadoutsPerType);
constexpr int kAlienKinds = 14;
constexpr int kLoadoutSize = kAlienKinds * 4;

constexpr const char* kCrewComment =
    "UFO Crews. Note that Alien Probes and Alien Scouts are always unmanned, and that some aliens may die "
    "in the crash. Max # of aliens on battlefield is 36.";
constexpr const char* kDropTroopsComment =
    "UFO Drop Troops. Note that over time new aliens may hatch, while others may spread to nearby buildings "
    "or die of old age. Will never appear during a UFO recovery mission. Max # of aliens on battlefield is "
    "36.";
constexpr const char* kDefencesComment = "Alien Building Defenses.";

// The drop troops follow the ten crews in the crews' table: each record of theirs lies ten records
// further on than its place in its run.
constexpr int kDropTroopsOffset = kLoadoutsPerType * kLoadoutSize;

constexpr auto kCrewFields =
    RepeatedFields<kAlienKinds>({0, 4, EditKind::TypeNumber, ListCode::Plain, nullptr, kCrewComment});
constexpr auto kDropTroopFields = RepeatedFields<kAlienKinds>(
    {kDropTroopsOffset, 4, EditKind::TypeNumber, ListCode::Plain, nullptr, kDropTroopsComment});
constexpr auto kDefenceFields =
    RepeatedFields<kAlienKinds>({0, 4, EditKind::TypeNumber, ListCode::Plain, nullptr, kDefencesComment});

constexpr int kDropTroopColour = 8;

constexpr RecordTypeDef kLoadoutTypes[] = {
    {kCrewFields},
    {kDropTroopFields, kDropTroopColour},
    {kDefenceFields},
};

// Each run names the table it lies in, so that a port between editions moves the building
// defences by the shift of their own table.
// clang-format off
constexpr RecordRun kLoadoutRuns[] = {
    // start                 count             record size   record type
    {{.ufo_index = 17},      kLoadoutsPerType, kLoadoutSize, 0},  // crews
    {{.ufo_index = 17},      kLoadoutsPerType, kLoadoutSize, 1},  // drop troops, after the crews
    {{.ufo_index = 18},      kLoadoutsPerType, kLoadoutSize, 2},  // alien building defences
};

constexpr FieldNamesDef kAlienKindFieldNames[] = {
    // record type       names
    {.record_type = 0,   .start = {.ufo_index = kAlienKindsIndex}},
    {.record_type = 1,   .start = {.ufo_index = kAlienKindsIndex}},
    {.record_type = 2,   .start = {.ufo_index = kAlienKindsIndex}},
};
// clang-format on

// ---- UFO Weekly Growth Rates --------------------------------------------------------------------

constexpr const char* kGrowthNames[] = {
    "Growth Limit", "Week 1",  "Week 2",  "Week 3",  "Week 4",  "Week 5",  "Week 6",  "Week 7",   "Week 8",
    "Week 9",       "Week 10", "Week 11", "Week 12", "Week 13", "Week 14", "Week 15", "Week 16+",
};
constexpr int kGrowthRecords = 17;
static_assert(std::size(kGrowthNames) == kGrowthRecords);
constexpr int kUfoTypes = 10;

constexpr const char* kGrowthComment =
    "These exact numbers are added to the Alien fleet at the start of each week unless the Organic Factory "
    "building is destroyed, and only up to their growth limit. Also see [UFO's in Alien Dimension] "
    "(Savegames).";

constexpr auto kGrowthFields =
    RepeatedFields<kUfoTypes>({0, 2, EditKind::TypeNumber, ListCode::Plain, nullptr, kGrowthComment});

constexpr RecordTypeDef kGrowthType[] = {{kGrowthFields}};

// clang-format off
constexpr RecordRun kGrowthRuns[] = {
    // start                 count           record size
    {{.ufo_index = 20},      kGrowthRecords, kUfoTypes * 2},
};
// clang-format on

// The first ten vehicle types are the UFO types.
constexpr FieldNamesDef kUfoTypeFieldNames[] = {{.start = {.ufo_index = kVehicleNamesIndex}}};

}  // namespace

constexpr SectionLayout kUfoMissionsLayout{
    .name = "UFO Missions",
    .types = kMissionType,
    .runs = kMissionRuns,
    .names = {},
    .lists = kMissionLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .fixed_names = kMissionNames,
};

constexpr SectionLayout kMissionPatternsLayout{
    .name = "UFO Mission Patterns",
    .types = kPatternType,
    .runs = kPatternRuns,
    .names = {},
    .lists = kPatternLists,
    .value_list_max = kPatternWeeks - 1,
    .name_mode = NameMode::Fixed,
    .fixed_names = kPatternWeekNames,
    .field_names = kPatternFieldNames,
};

constexpr SectionLayout kLoadoutsLayout{
    .name = "UFO & Alien Building Loadouts",
    .types = kLoadoutTypes,
    .runs = kLoadoutRuns,
    .names = {},
    .lists = {},
    .value_list_max = 3 * kLoadoutsPerType - 1,
    .name_mode = NameMode::Fixed,
    .fixed_names = kLoadoutNames,
    .field_names = kAlienKindFieldNames,
    .browse = BrowseKind::PlainNumbers,
};

constexpr SectionLayout kGrowthRatesLayout{
    .name = "UFO Weekly Growth Rates",
    .types = kGrowthType,
    .runs = kGrowthRuns,
    .names = {},
    .lists = {},
    .value_list_max = kGrowthRecords - 1,
    .name_mode = NameMode::Fixed,
    .fixed_names = kGrowthNames,
    .field_names = kUfoTypeFieldNames,
    .browse = BrowseKind::PlainNumbers,
};

}  // namespace quord
