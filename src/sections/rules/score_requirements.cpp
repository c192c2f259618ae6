// Score Requirements: 5 records of 28 bytes at UfoOffsets[33] / TacOffsets[10], seven 4-byte
// thresholds each. The city executable keeps five more fields apart at UfoOffsets[34], stored
// field by field: the five records' values of the first device, then those of the next. The
// record names lie at UfoOffsets[35] of the city executable, which the battlescape shows as they
// are stored.
#include "sections/rules/score_requirements.h"

namespace quord {

namespace {

constexpr int kDifficulties = 5;
constexpr int kRecordSize = 28;
constexpr int kValueSize = 4;
// Each device's field takes the values of all five records.
constexpr int kDeviceBytes = kDifficulties * kValueSize;
constexpr TableRef kDeviceTable{.ufo_index = 34};

constexpr const char* kLevelComment =
    "See [Equipment Sets (Score)]. Checked against your total Tactical Score each time you enter a battle.";
constexpr const char* kDeviceComment = "Checked against your total UFOs Shot Down score at midnight?";

// clang-format off
constexpr FieldDef kRequirementFields[] = {
    // offset            width       kind                  code             name                       comment         stored apart
    {0,                  kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 2",                 kLevelComment},
    {4,                  kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 3",                 kLevelComment},
    {8,                  kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 4",                 kLevelComment},
    {12,                 kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 5",                 kLevelComment},
    {16,                 kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 6",                 kLevelComment},
    {20,                 kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 7",                 kLevelComment},
    {24,                 kValueSize, EditKind::TypeNumber, ListCode::Plain, "Level 8",                 kLevelComment},
    {0 * kDeviceBytes,   kValueSize, EditKind::TypeNumber, ListCode::Plain, "Small Disruption Shield", kDeviceComment, kDeviceTable, kValueSize},
    {1 * kDeviceBytes,   kValueSize, EditKind::TypeNumber, ListCode::Plain, "Large Disruption Shield", kDeviceComment, kDeviceTable, kValueSize},
    {2 * kDeviceBytes,   kValueSize, EditKind::TypeNumber, ListCode::Plain, "Cloaking Field",          kDeviceComment, kDeviceTable, kValueSize},
    {3 * kDeviceBytes,   kValueSize, EditKind::TypeNumber, ListCode::Plain, "Teleporter",              kDeviceComment, kDeviceTable, kValueSize},
    {4 * kDeviceBytes,   kValueSize, EditKind::TypeNumber, ListCode::Plain, "Dimension Shifter",       kDeviceComment, kDeviceTable, kValueSize},
};
// clang-format on

constexpr RecordTypeDef kRequirementType[] = {{kRequirementFields}};

// clang-format off
constexpr RecordRun kRequirementRuns[] = {
    // start                               count          record size
    {{.ufo_index = 33, .tac_index = 10},   kDifficulties, kRecordSize},
};

constexpr NameBlockDef kDifficultyNames[] = {
    // start                 first record  count          group  file
    {{.ufo_index = 35},      0,            kDifficulties, 0,     FileSlot::CityExecutable},
};
// clang-format on

// ValueListMax is the last field the part shows: TACP.EXE has no devices' table.
constexpr int kCityLastField = 11;
constexpr int kBattlescapeLastField = 6;

}  // namespace

constexpr SectionLayout kScoreRequirementsLayout{
    .name = "Score Requirements",
    .types = kRequirementType,
    .runs = kRequirementRuns,
    .names = kDifficultyNames,
    .lists = {},
    .value_list_max = kCityLastField,
    .name_mode = NameMode::OwnFile,
    .mirrored = true,
    .browse = BrowseKind::PlainNumbers,
};

constexpr SectionLayout kScoreRequirementsBattlescapeLayout = [] {
  SectionLayout layout = kScoreRequirementsLayout;
  layout.value_list_max = kBattlescapeLastField;
  layout.name_mode = NameMode::Fixed;
  return layout;
}();

}  // namespace quord
