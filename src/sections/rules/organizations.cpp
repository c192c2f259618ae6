// Organizations: 28 records of 18 bytes at UfoOffsets[13], their names in the block at
// UfoOffsets[9], which TACP.EXE holds as well at TacOffsets[0]: a rename is written into both
// executables. The vehicle count of each organisation lies apart, 4 bytes per organisation at
// UfoOffsets[53].
#include "sections/rules/organizations.h"

#include <iterator>
#include <span>

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr int kOrganisations = 28;
constexpr int kRecordSize = 18;

constexpr const char* kSecurityComment =
    "See [Equipment Sets (Score)]. Increases by one each week until level 12 is reached.";
constexpr const char* kGuardsComment =
    "For each raid or base attack a random number of guards between 75 and 125 percent of this value will "
    "be generated, but never beyond 20.";
constexpr const char* kFundsComment =
    "-10.000 for each difficulty level above Novice. (X-Com) Other organizations receive additional funds "
    "from buildings.";
constexpr const char* kFundingComment =
    "Organizations other than X-COM and the Aliens receive additional funding from buildings.";
constexpr const char* kVehiclesComment =
    "Something to do with the amount of vehicles each organization gets for building defense. Aliens never "
    "get any. Some exceptions (gangs, Megapol). See [Miscellaneous]:Vehicle Buy Table and [Vehicle Parks] "
    "(Savegames).";

constexpr TableRef kVehicleCounts{.ufo_index = 53};

// clang-format off
constexpr FieldDef kOrganisationFields[] = {
    // offset width kind                    code             name                       comment            table           stride
    {0,       2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 1",               kNoComment},
    {2,       4,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 2",               kNoComment},
    {6,       1,    EditKind::PickFromList, ListRow(1),      "Starting Security Level", kSecurityComment},
    {7,       1,    EditKind::TypeNumber,   ListCode::Plain, "Average Guards",          kGuardsComment},
    {8,       4,    EditKind::TypeNumber,   ListCode::Plain, "Starting Funds",          kFundsComment},
    {12,      4,    EditKind::TypeNumber,   ListCode::Plain, "Starting Funding",        kFundingComment},
    {16,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 7",               kNoComment},
    {0,       4,    EditKind::TypeNumber,   ListCode::Plain, "Number Of Vehicles (?)",  kVehiclesComment,  kVehicleCounts, 4},
};
// clang-format on

constexpr RecordTypeDef kOrganisationType[] = {{kOrganisationFields}};

// clang-format off
constexpr RecordRun kOrganisationRuns[] = {
    // start                 count           record size
    {{.ufo_index = 13},      kOrganisations, kRecordSize},
};

// The same names stand in both executables; NameMode 2 writes them into both.
constexpr NameBlockDef kOrganisationNames[] = {
    // start                                first record  count           group
    {{.ufo_index = 9, .tac_index = 0},      0,            kOrganisations, 0},
};
// clang-format on

// The program's list of security levels: the eight alien levels, then the twelve human ones.
constexpr const char* kSecurityLevels[] = {
    "Level 1 (Alien)", "Level 2 (Alien)", "Level 3 (Alien)",  "Level 4 (Alien)",  "Level 5 (Alien)",
    "Level 6 (Alien)", "Level 7 (Alien)", "Level 8 (Alien)",  "Level 1 (Human)",  "Level 2 (Human)",
    "Level 3 (Human)", "Level 4 (Human)", "Level 5 (Human)",  "Level 6 (Human)",  "Level 7 (Human)",
    "Level 8 (Human)", "Level 9 (Human)", "Level 10 (Human)", "Level 11 (Human)", "Level 12 (Human)",
};
static_assert(std::size(kSecurityLevels) == 20);
constexpr int kAlienLevels = 8;

// The organisations' security levels are the human ones only.
constexpr std::span<const char* const> kHumanSecurityLevels =
    std::span<const char* const>(kSecurityLevels).subspan(kAlienLevels);

// clang-format off
constexpr ValueListDef kOrganisationLists[] = {
    // row  source               start  count  literal texts
    {1,     ListSource::Literal, {},    0,     kHumanSecurityLevels},
};
// clang-format on

}  // namespace

constexpr SectionLayout kOrganizationsLayout{
    .name = "Organizations",
    .types = kOrganisationType,
    .runs = kOrganisationRuns,
    .names = kOrganisationNames,
    .lists = kOrganisationLists,
    .value_list_max = 27,
    .name_mode = NameMode::BothExecutables,
};

}  // namespace quord
