// Organizations: 27 records of 438 bytes at byte 212280 of the city saved game. Relations: two
// 28 x 28 matrices of signed bytes at 548 and 1332, row = the record's organisation, column = the
// other one; field 2k of a record is its relation towards organisation k, field 2k + 1 the second
// value towards k, kept in the second matrix.
#include "sections/savegames/saved_organizations.h"

#include <array>
#include <iterator>
#include <string>

#include "data/game_lists.h"
#include "sections/savegames/city_save_tables.h"
#include "sections/savegames/field_runs.h"

namespace quord {

namespace {

using enum EditKind;

// Both histories have this length, and the offsets below depend on it: 51 values of 4 bytes take
// 204 bytes, so the first history runs from 26 to 230 and the second from 230 to 434, where the
// last field starts. Another length means new offsets, or RunsFill stops the build.
constexpr int kHistoryWeeks = 51;

// clang-format off
constexpr FieldRun kOrganizationRuns[] = {
    // count         offset width kind          code            name                  comment
    {1,              0,     2,    TypeNumber,   ListCode::Plain, "Unknown 1",          kNoComment},
    {1,              2,     4,    TypeNumber,   ListCode::Plain, "Unknown 2",          kNoComment},
    {1,              6,     1,    PickFromList, ListRow(1),      "Security Level",     kNoComment},
    {1,              7,     1,    TypeNumber,   ListCode::Plain, "Average # Of Guards", kNoComment},
    {1,              8,     4,    TypeNumber,   ListCode::Plain, "Funds",              kNoComment},
    {1,              12,    4,    TypeNumber,   ListCode::Plain, "Unknown 7",          kNoComment},
    {1,              16,    1,    NextEntry,    ListCode::Plain, "Unknown 8",          kNoComment},
    {1,              17,    1,    TypeNumber,   ListCode::Plain, "Infiltrated (?)",    kNoComment},
    {1,              18,    2,    TypeNumber,   ListCode::Plain, "Unknown 10",         kNoComment},
    {1,              20,    2,    TypeNumber,   ListCode::Plain, "Unknown 11",         kNoComment},
    {1,              22,    4,    TypeNumber,   ListCode::Plain, "Unknown 12",         kNoComment},
    {kHistoryWeeks,  26,    4,    TypeNumber,   ListCode::Plain, "Funds History",      kNoComment},
    {kHistoryWeeks,  230,   4,    TypeNumber,   ListCode::Plain, "Funding History",    kNoComment},
    {1,              434,   4,    TypeNumber,   ListCode::Plain, "Funding",            kNoComment},
};
// clang-format on

constexpr int kOrganizationFields = 114;
// These are field numbers, not byte offsets. Eleven single fields, 0 to 10, stand before the first
// history, so it takes fields 11 to 61, the second takes 62 to 112, and the last field is 113. The
// asserts below do not test these two numbers: a run added or split ahead of the histories must
// move them too, or the week comments land on the wrong fields.
constexpr int kFundsHistory = 11;
constexpr int kFundingHistory = 62;
static_assert(FieldCount(kOrganizationRuns) == kOrganizationFields);
static_assert(RunsFill(kOrganizationRuns, kSavedOrganizationSize));

constexpr auto kOrganizationFieldDefs = FieldsOfRuns<kOrganizationFields>(kOrganizationRuns);
constexpr RecordTypeDef kOrganizationType[] = {{kOrganizationFieldDefs}};

constexpr RecordRun kOrganizationTable[] = {
    {{.fixed_offset = kSavedOrganizationsOffset}, kSavedOrganizations, kSavedOrganizationSize},
};

// The records have no name field of their own, so the names are taken from the city executable,
// from the same name table that the relations use.
constexpr NameBlockDef kOrganizationNames[] = {
    {{.ufo_index = kOrganisationNamesIndex}, 0, kSavedOrganizations, 0, FileSlot::CityExecutable},
};

// The human security levels of the program's list (which names the eight alien levels first).
constexpr const char* kHumanSecurityLevels[] = {
    "Level 1 (Human)", "Level 2 (Human)",  "Level 3 (Human)",  "Level 4 (Human)",
    "Level 5 (Human)", "Level 6 (Human)",  "Level 7 (Human)",  "Level 8 (Human)",
    "Level 9 (Human)", "Level 10 (Human)", "Level 11 (Human)", "Level 12 (Human)",
};
static_assert(std::size(kHumanSecurityLevels) == 12);

// The leading 1 is the list number that the Security Level run refers to with ListRow(1); the two
// must stay equal.
constexpr ValueListDef kOrganizationLists[] = {
    {1, ListSource::Literal, {}, 0, kHumanSecurityLevels},
};

// "51 weeks ago." for the first week of a history, down to "Last week." for its last.
std::string WeekComment(int week) {
  // Week 0 gives 51 - 0 = 51, and week 50 gives 1, the one count that is worded without a number.
  const int weeks_ago = kHistoryWeeks - week;
  return weeks_ago == 1 ? "Last week." : std::to_string(weeks_ago) + " weeks ago.";
}

void FinishOrganizations(Editor& editor) {
  SectionState& state = editor.state;
  TrimRecordNames(state);
  // FieldsOfRuns gives every field of a run the same comment, so the text of the single weeks is
  // set here, in the editor's catalogue. Week 50 puts "Last week." on fields 61 and 112.
  for (int week = 0; week < kHistoryWeeks; ++week) {
    state.FieldCatalogue[0][kFundsHistory + week].comment = WeekComment(week);
    state.FieldCatalogue[0][kFundingHistory + week].comment = WeekComment(week);
  }
}

// ---- Relations ------------------------------------------------------------------------------

constexpr const char* kRelationComment = "Actual relations value.";
constexpr const char* kRaidComment = "Unknown other value, possibly used to determine raiding actions.";

constexpr std::array<FieldDef, 2 * kRelationOrganizations> RelationFields() {
  std::array<FieldDef, 2 * kRelationOrganizations> fields{};
  for (int k = 0; k < kRelationOrganizations; ++k) {
    // The negative width marks a signed value of one byte. The name stays null here because it is
    // known only once the executable's names are loaded; FinishRelations fills it in.
    fields[2 * k] = {k, -1, TypeNumber, ListCode::Plain, nullptr, kRelationComment};
    // This field has its own base and its own step of 28 bytes per record, which takes it out of
    // the record's row and into the second matrix. For record 3 and k = 5 it lies at 1332 + 3 * 28
    // + 5 = 1421, while its partner in the first matrix lies at 548 + 89 = 637.
    fields[2 * k + 1] = {k,
                         -1,
                         TypeNumber,
                         ListCode::Plain,
                         nullptr,
                         kRaidComment,
                         {.fixed_offset = kRaidRelationsOffset},
                         kRelationOrganizations};
  }
  return fields;
}
constexpr auto kRelationFields = RelationFields();
constexpr RecordTypeDef kRelationType[] = {{kRelationFields}};

// A record is one row of the first matrix, so the record count and the record length are the same
// number.
constexpr RecordRun kRelationTable[] = {
    {{.fixed_offset = kRelationsOffset}, kRelationOrganizations, kRelationOrganizations},
};

constexpr NameBlockDef kRelationNames[] = {
    {{.ufo_index = kOrganisationNamesIndex}, 0, kRelationOrganizations, 0, FileSlot::CityExecutable},
};

// Both fields towards organisation k carry k's name.
void FinishRelations(Editor& editor) {
  SectionState& state = editor.state;
  TrimRecordNames(state);
  for (int f = 0; f < 2 * kRelationOrganizations; ++f) {
    // Fields 10 and 11 both take the name of record 5. This works because the matrix is square:
    // each column has a record of the same number. The names are trimmed first because they are
    // copied from here.
    state.FieldCatalogue[0][f].name = state.TextGrid[static_cast<size_t>(f / 2)][0];
  }
}

}  // namespace

// The extern declaration in the included header gives this constexpr object external linkage;
// without it the name would be local to this source file.
constexpr SectionLayout kSavedOrganizationsLayout{
    .name = "Organizations",
    .types = kOrganizationType,
    .runs = kOrganizationTable,
    .names = kOrganizationNames,
    .lists = kOrganizationLists,
    .value_list_max = 111,
    .name_mode = NameMode::Fixed,
    .finish = FinishOrganizations,
};

constexpr SectionLayout kRelationsLayout{
    .name = "Relations",
    .types = kRelationType,
    .runs = kRelationTable,
    .names = kRelationNames,
    .lists = {},
    .name_mode = NameMode::Fixed,
    .browse = BrowseKind::PlainNumbers,
    .finish = FinishRelations,
};

}  // namespace quord
