// Default Relations: 28 records of 28 signed 4-byte attitudes at UfoOffsets[55], one towards each
// organisation; the field names are the organisations' names as the section opens. Every value is a
// plain number; V resets the table.
#include "sections/rules/default_relations.h"

#include <algorithm>

namespace quord {

namespace {

constexpr int kOrganisations = 28;
constexpr int kRelationSize = kOrganisations * 4;
constexpr int64_t kAllied = 100;
constexpr int64_t kHostile = -100;

constexpr auto kRelationFields =
    RepeatedFields<kOrganisations>({0, -4, EditKind::TypeNumber, ListCode::Plain, nullptr, "No comment."});
constexpr RecordTypeDef kRelationType[] = {{kRelationFields}};

// clang-format off
constexpr RecordRun kRelationRuns[] = {
    // start                 count           record size
    {{.ufo_index = 55},      kOrganisations, kRelationSize},
};

constexpr NameBlockDef kOrganisationNames[] = {
    // start                 first record  count           group
    {{.ufo_index = 9},       0,            kOrganisations, 0},
};
// clang-format on

// Each attitude is named after the organisation it is held towards, as the names stand now.
constexpr FieldNamesDef kAttitudeNames[] = {{.source = FieldNameSource::RecordNames}};

}  // namespace

constexpr SectionLayout kDefaultRelationsLayout{
    .name = "Default Relations",
    .types = kRelationType,
    .runs = kRelationRuns,
    .names = kOrganisationNames,
    .lists = {},
    .value_list_max = 27,
    .view_kind = ViewKind::RelationReset,
    .field_names = kAttitudeNames,
    .browse = BrowseKind::PlainNumbers,
};

void ResetDefaultRelations(Editor& editor) {
  SectionState& state = editor.state;
  for (int r = 0; r <= state.LastRecord; ++r) {
    const int last = std::min(state.LastFieldOf(r), state.FieldValues.Cols() - 1);
    for (int f = 0; f <= last; ++f) state.FieldValues(r, f) = r == f ? kAllied : kHostile;
  }
}

}  // namespace quord
