// Damage Modifiers: 23 groups of 36 bytes at UfoOffsets[29] / TacOffsets[7], one two-byte factor
// per damage type. The fields are named by the damage type names of the city executable
// (UfoOffsets[28]), whichever part the section is opened from.
// Damage Types: one byte per damage type at TacOffsets[16]; the 17 names at TacOffsets[17] are
// written into the city executable's block at UfoOffsets[28] as well.
#include "sections/rules/damage.h"

#include <iterator>

#include "data/game_lists.h"

namespace quord {

namespace {

constexpr int kModifierGroupCount = static_cast<int>(std::size(kDamageModifierGroups));

// ---- Damage Modifiers ---------------------------------------------------------------------------

constexpr const char* kModifierComment =
    "Don't ask me why Explosive is listed twice. Only the first one is ever used ingame.";

// Field f is the factor against the (f+1)-th damage type; the names come from the game file.
constexpr int kModifierFieldCount = 18;
constexpr auto kModifierFields = RepeatedFields<kModifierFieldCount>(
    {0, 2, EditKind::TypeNumber, ListCode::Plain, nullptr, kModifierComment});

constexpr RecordTypeDef kModifierType[] = {{kModifierFields}};

// The damage type names of the city executable, one per field.
constexpr FieldNamesDef kModifierFieldNames[] = {
    {.start = {.ufo_index = 28}, .slot = FileSlot::CityExecutable}};

// clang-format off
constexpr RecordRun kModifierRuns[] = {
    // start                                  count                record size
    {{.ufo_index = 29, .tac_index = 7},       kModifierGroupCount, 36},
};
// clang-format on

// ---- Damage Types -------------------------------------------------------------------------------

constexpr int kDamageTypeCount = 17;

// clang-format off
constexpr FieldDef kDamageTypeFields[] = {
    // offset width kind                 code        name             comment
    {0,       1,    EditKind::NextEntry, ListRow(1), "Skips Shields", "No comment."},
};
// clang-format on

constexpr RecordTypeDef kDamageTypeType[] = {{kDamageTypeFields}};

// clang-format off
constexpr RecordRun kDamageTypeRuns[] = {
    // start                 count             record size
    {{.tac_index = 16},      kDamageTypeCount, 1},
};

// The battlescape's block first (NameBudget column 1), the city executable's second (column 2).
constexpr NameBlockDef kDamageTypeNames[] = {
    // start                                  first record  count             group
    {{.ufo_index = 28, .tac_index = 17},      0,            kDamageTypeCount, 0},
};
// clang-format on

// clang-format off
constexpr ValueListDef kDamageTypeLists[] = {
    // row  source               start  count  literal texts
    {1,     ListSource::Literal, {},    0,     kNoYes},
};
// clang-format on

}  // namespace

// Every factor is a plain number typed in.
constexpr SectionLayout kDamageModifiersLayout{
    .name = "Damage Modifiers",
    .types = kModifierType,
    .runs = kModifierRuns,
    .names = {},
    .lists = {},
    .value_list_max = 22,
    .name_mode = NameMode::Fixed,
    .mirrored = true,
    .fixed_names = kDamageModifierGroups,
    .field_names = kModifierFieldNames,
    .browse = BrowseKind::PlainNumbers,
};

constexpr SectionLayout kDamageTypesLayout{
    .name = "Damage Types",
    .types = kDamageTypeType,
    .runs = kDamageTypeRuns,
    .names = kDamageTypeNames,
    .lists = kDamageTypeLists,
    .value_list_max = 20,
    .name_mode = NameMode::BothExecutables,
};

}  // namespace quord
