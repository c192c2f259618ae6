// The equipment set sections. Both executables hold the same two tables (UFO2P.EXE at the first
// index of each pair below, TACP.EXE at the second):
//
//   Equipment Sets (Builtin)  20 records of 23 signed 4-byte values at 51 / 15
//   Equipment Sets (Score)    20 records of 70 two-byte values scattered over 2800 bytes at 32 / 9
//
// Every item of either section is an agent equipment item, named by the 87 names at 3 / 1.
#include "sections/rules/equipment_sets.h"

#include <array>
#include <string>

#include "data/game_lists.h"
#include "engine/readers.h"

namespace quord {

namespace {

constexpr int kAgentItems = 87;
constexpr int kSets = 20;

// clang-format off
constexpr ValueListDef kAgentItemList[] = {
    // row  source                 start                              count
    {1,     ListSource::Strings,   {.ufo_index = 3, .tac_index = 1},  kAgentItems},
};
// clang-format on

// ---- Equipment Sets (Builtin) -------------------------------------------------------------------

constexpr int kBuiltinSetSize = 92;

constexpr const char* kPercentage = "Percentage.";
constexpr const char* kSecondChanceComment =
    "Percentage. If Weapon Type 1's Appearance Chance is less than 100% this will automatically be set to "
    "fill the remainder.";

// clang-format off
constexpr FieldDef kBuiltinSetFields[] = {
    // offset width kind                    code             name                                comment
    {0,       -4,   EditKind::PickFromList, ListRow(1),      "Weapon Type 1",                    kNoComment},
    {4,       -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {8,       -4,   EditKind::PickFromList, ListRow(1),      "\xC0\x1A" "Clip Type",             kNoComment},
    {12,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Clip Amount",           kNoComment},
    {16,      -4,   EditKind::PickFromList, ListRow(1),      "Weapon Type 2",                    kNoComment},
    {20,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kSecondChanceComment},
    {24,      -4,   EditKind::PickFromList, ListRow(1),      "\xC0\x1A" "Clip Type",             kNoComment},
    {28,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Clip Amount",           kNoComment},
    {32,      -4,   EditKind::PickFromList, ListRow(1),      "Equipment Type 1",                 kNoComment},
    {36,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {40,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Amount",                kNoComment},
    {44,      -4,   EditKind::PickFromList, ListRow(1),      "Equipment Type 2",                 kNoComment},
    {48,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {52,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Amount",                kNoComment},
    {56,      -4,   EditKind::PickFromList, ListRow(1),      "Equipment Type 3",                 kNoComment},
    {60,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {64,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Amount",                kNoComment},
    {68,      -4,   EditKind::PickFromList, ListRow(1),      "Equipment Type 4",                 kNoComment},
    {72,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {76,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Amount",                kNoComment},
    {80,      -4,   EditKind::PickFromList, ListRow(1),      "Equipment Type 5",                 kNoComment},
    {84,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Appearance Chance",     kPercentage},
    {88,      -4,   EditKind::TypeNumber,   ListCode::Plain, "\xC0\x1A" "Amount",                kNoComment},
};
// clang-format on
static_assert(std::size(kBuiltinSetFields) * 4 == kBuiltinSetSize);

constexpr RecordTypeDef kBuiltinSetType[] = {{kBuiltinSetFields}};

// clang-format off
constexpr RecordRun kBuiltinSetRuns[] = {
    // start                               count  record size
    {{.ufo_index = 51, .tac_index = 15},   kSets, kBuiltinSetSize},
};
// clang-format on

// The first eight sets belong to the alien kinds that carry their weapons in their bodies.
constexpr const char* kBuiltinSetNames[] = {
    "Set 1 (Psimorph)",      "Set 2 (Megaspawn)", "Set 3 (Spitter)",    "Set 4 (Multiworm)",
    "Set 5 (Multiworm Egg)", "Set 6 (Hyperworm)", "Set 7 (Queenspawn)", "Set 8 (Popper)",
    "Set 9 (Alien)",         "Set 10 (Alien)",    "Set 11 (Alien)",     "Set 12 (Alien)",
    "Set 13 (Alien)",        "Set 14 (Human)",    "Set 15 (Human)",     "Set 16 (Human)",
    "Set 17 (Human)",        "Set 18 (Human)",    "Set 19 (Human)",     "Set 20 (Human)",
};
static_assert(std::size(kBuiltinSetNames) == kSets);

// ---- Equipment Sets (Score) ---------------------------------------------------------------------
//
// The table holds two blocks, the 8 alien levels and then the 12 human ones. Each block holds ten
// groups of weapons (in each group one triple per level: weapon type, clip type, clip amount),
// then ten groups of grenades and ten of other equipment (one pair per level). A record of a run is
// one level's first weapon triple, and each later triple lies one group further on; the grenade
// and equipment pairs, 4 bytes apart where the triples are 6, are fields stored apart in the same
// table with a stride of their own. The human levels' run starts where the table does, too: its
// fields' offsets count from there.

constexpr TableRef kScoreSetTable{.ufo_index = 32, .tac_index = 9};
constexpr int kGroups = 10;
constexpr int kWeaponBytes = 6;
constexpr int kPairBytes = 4;
constexpr int kAlienLevels = 8;
constexpr int kHumanLevels = 12;
constexpr int kFirstGrenadeField = 30;
constexpr int kFirstOtherField = 50;
constexpr int kScoreSetFields = 70;

constexpr int BlockBytes(int levels) {
  return levels * kGroups * (kWeaponBytes + 2 * kPairBytes);
}
static_assert(BlockBytes(kAlienLevels) + BlockBytes(kHumanLevels) == 2800);

constexpr const char* kWeaponTypeComment =
    "The Forceweb doesn't spawn for some reason. AI is unable to use power swords.";
constexpr const char* kClipAmountComment =
    "Weapons start unloaded by default, so always include one if the weapon needs clips.";

// The first member of each column of fields; the others are numbered after their group.
struct BaseField {
  EditKind kind;
  ListCode code;
  const char* name;
  const char* comment;
};

// clang-format off
constexpr BaseField kWeaponBase[] = {
    // kind                    code             name                           comment
    {EditKind::PickFromList,   ListRow(1),      "Weapon Type 1",               kWeaponTypeComment},
    {EditKind::PickFromList,   ListRow(1),      "\xC0\x1A" "Clip Type 1",      kNoComment},
    {EditKind::TypeNumber,     ListCode::Plain, " \xC0\x1A" "Clip Amount 1",   kClipAmountComment},
};
constexpr BaseField kGrenadeBase[] = {
    {EditKind::PickFromList,   ListRow(1),      "Grenade Type 1",              kNoComment},
    {EditKind::TypeNumber,     ListCode::Plain, "\xC0\x1A" "Grenade Amount 1", kNoComment},
};
constexpr BaseField kOtherBase[] = {
    {EditKind::PickFromList,   ListRow(1),      "Other Equipment 1A",          kNoComment},
    {EditKind::PickFromList,   ListRow(1),      "Other Equipment 1B",          kNoComment},
};
// clang-format on

// A weapon field, in the record of the level's first triple; a grenade or equipment field, stored
// apart with one pair per level.
constexpr FieldDef WeaponField(const BaseField& base, int offset) {
  return {offset, 2, base.kind, base.code, base.name, base.comment};
}
constexpr FieldDef PairField(const BaseField& base, int offset) {
  return {offset, 2, base.kind, base.code, base.name, base.comment, kScoreSetTable, kPairBytes};
}

// The 70 fields of the levels of one block: its weapon groups from block_start on, then its
// grenade groups, then its other equipment groups.
constexpr std::array<FieldDef, kScoreSetFields> ScoreSetFields(int block_start, int levels) {
  const int grenades = block_start + levels * kGroups * kWeaponBytes;
  const int others = grenades + levels * kGroups * kPairBytes;
  std::array<FieldDef, kScoreSetFields> fields{};
  for (int g = 0; g < kGroups; ++g) {
    for (int k = 0; k < 3; ++k) {
      fields[3 * g + k] = WeaponField(kWeaponBase[k], block_start + g * levels * kWeaponBytes + 2 * k);
    }
    for (int k = 0; k < 2; ++k) {
      const int in_group = g * levels * kPairBytes + 2 * k;
      fields[kFirstGrenadeField + 2 * g + k] = PairField(kGrenadeBase[k], grenades + in_group);
      fields[kFirstOtherField + 2 * g + k] = PairField(kOtherBase[k], others + in_group);
    }
  }
  return fields;
}

constexpr auto kAlienLevelFields = ScoreSetFields(0, kAlienLevels);
constexpr auto kHumanLevelFields = ScoreSetFields(BlockBytes(kAlienLevels), kHumanLevels);

constexpr RecordTypeDef kScoreSetTypes[] = {
    {kAlienLevelFields},
    {kHumanLevelFields},
};

// clang-format off
constexpr RecordRun kScoreSetRuns[] = {
    // start            count          record size   record type
    {kScoreSetTable,    kAlienLevels,  kWeaponBytes, 0},
    {kScoreSetTable,    kHumanLevels,  kWeaponBytes, 1},
};
// clang-format on

constexpr const char* kSecurityLevelNames[] = {
    "Level 1 (Alien)", "Level 2 (Alien)", "Level 3 (Alien)",  "Level 4 (Alien)",  "Level 5 (Alien)",
    "Level 6 (Alien)", "Level 7 (Alien)", "Level 8 (Alien)",  "Level 1 (Human)",  "Level 2 (Human)",
    "Level 3 (Human)", "Level 4 (Human)", "Level 5 (Human)",  "Level 6 (Human)",  "Level 7 (Human)",
    "Level 8 (Human)", "Level 9 (Human)", "Level 10 (Human)", "Level 11 (Human)", "Level 12 (Human)",
};
static_assert(std::size(kSecurityLevelNames) == kAlienLevels + kHumanLevels);

// The group (0..9) a field of a level belongs to.
constexpr int GroupOf(int field) {
  if (field < kFirstGrenadeField) return field / 3;
  if (field < kFirstOtherField) return (field - kFirstGrenadeField) / 2;
  return (field - kFirstOtherField) / 2;
}

// A field of group n + 1 is named by its column's base name with every "1" replaced by n + 1:
// "Weapon Type 10", "Other Equipment 3A".
std::string ScoreSetFieldName(int field) {
  return ReplaceAll("1", std::to_string(GroupOf(field) + 1),
                    kAlienLevelFields[static_cast<size_t>(field)].name);
}

// clang-format off
constexpr FieldNamesDef kNumberedByGroup[] = {
    {.source = FieldNameSource::Function, .record_type = 0, .name_of = ScoreSetFieldName},
    {.source = FieldNameSource::Function, .record_type = 1, .name_of = ScoreSetFieldName},
};
// clang-format on

}  // namespace

constexpr SectionLayout kEquipmentSetsBuiltinLayout{
    .name = "Equipment Sets (Builtin)",
    .types = kBuiltinSetType,
    .runs = kBuiltinSetRuns,
    .names = {},
    .lists = kAgentItemList,
    .value_list_max = kAgentItems - 1,
    .name_mode = NameMode::Fixed,
    .fixed_names = kBuiltinSetNames,
};

constexpr SectionLayout kEquipmentSetsScoreLayout{
    .name = "Equipment Sets (Score)",
    .types = kScoreSetTypes,
    .runs = kScoreSetRuns,
    .names = {},
    .lists = kAgentItemList,
    .value_list_max = kAgentItems - 1,
    .name_mode = NameMode::Fixed,
    .mirrored = true,
    .fixed_names = kSecurityLevelNames,
    .field_names = kNumberedByGroup,
};

}  // namespace quord
