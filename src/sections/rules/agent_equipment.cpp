// The agent equipment sections. Both executables hold the same tables (UFO2P.EXE at the first
// index of each pair below, TACP.EXE at the second); only the city executable keeps, apart from
// the records, one byte per item that marks the alien artifacts.
//
//   Agent Equipment 1  87 items of 18 bytes at 21 / 2, names at 3 / 1 (written into both
//                      executables), alien artifact flags at UfoOffsets[22]
//   Agent Equipment 2  15 armour records of 10 bytes at 23 / 3, 36 weapons of 16 bytes at 24 / 4,
//                      41 ammunition and other items of 12 bytes at 25 / 5
//   Agent Equipment 3  44 ammunition effects of 38 bytes at 27 / 6
#include "sections/rules/agent_equipment.h"

#include <iterator>

#include "data/game_lists.h"

namespace quord {

namespace {

// ---- Agent Equipment 2's records and Agent Equipment 3's effects, by name -----------------------

// The records of Agent Equipment 2, each with the class of its table in brackets: armour (0),
// weapons (1), ammunition and other items (2).
constexpr const char* kEquipmentRecordNames[] = {
    "Megapol Leg Armor (0)",
    "Megapol Body Armor (0)",
    "Megapol Left Arm Armor (0)",
    "Megapol Right Arm Armor (0)",
    "Megapol Helmet (0)",
    "Marsec Leg Units (0)",
    "Marsec Body Unit (0)",
    "Marsec Left Arm Unit (0)",
    "Marsec Right Arm Unit (0)",
    "Marsec Head Unit (0)",
    "X-COM Leg Shields (0)",
    "X-COM Body Shield (0)",
    "X-COM Left Arm Shield (0)",
    "X-COM Right Arm Shield (0)",
    "X-COM Head Shield (0)",
    "Megapol AP Grenade (1)",
    "Megapol Stun Grenade (1)",
    "Megapol Smoke Grenade (1)",
    "Marsec Proximity Mine (1)",
    "Marsec High Explosive (1)",
    "Megapol Lawpistol (1)",
    "Marsec M4000 Machine Gun (1)",
    "Megapol Laser Sniper Gun (1)",
    "Megapol Auto Cannon (1)",
    "Megapol Plasma Gun (1)",
    "MarSec Heavy Launcher (1)",
    "MarSec MiniLauncher (1)",
    "Megapol Stun Grapple (1)",
    "Alien Gas Grenade (1)",
    "Tracker Gun (1)",
    "Psi Grenade (1)",
    "Forceweb (1)",
    "Toxigun (1)",
    "Dimension Destabiliser (1)",
    "Disruptor Gun (1)",
    "Devastator Cannon (1)",
    "Boomeroid (1)",
    "Power Sword (1)",
    "Brainsucker Launcher (1)",
    "Entropy Launcher (1)",
    "Dimension Missile Launcher (1)",
    "Vortex Mine (1)",
    "Incendiary Grenade (1)",
    "Megaspawn's Disruptor (1)",
    "Megaspawn's Launcher (1)",
    "Spitter's Vomit Funnel (1)",
    "Multiworm's Spit (1)",
    "Alien Egg's Vomit Funnel (1)",
    "Hyperworm's Bite (1)",
    "Queenspawn's Tentacles (1)",
    "Popper's Bomb (1)",
    "EMPTY (2)",
    "Megapol Lawpistol Clip (2)",
    "Marsec M4000 Gun Clip (2)",
    "Megapol Laser Pod (2)",
    "Auto Cannon AP Clip (2)",
    "Auto Cannon HE Clip (2)",
    "Auto Cannon IN Clip (2)",
    "Megapol Plasma Pod (2)",
    "Heavy Launcher AG Missile (2)",
    "Heavy Launcher HE Missile (2)",
    "Heavy Launcher IN Missile (2)",
    "MiniLauncher AG Missile (2)",
    "MiniLauncher HE Missile (2)",
    "MiniLauncher IN Missile (2)",
    "Structure Probe (2)",
    "Vortex Analyser (2)",
    "Multi-Tracker (2)",
    "Toxigun A-Clip (2)",
    "Toxigun B-Clip (2)",
    "Toxigun C-Clip (2)",
    "Mind Shield (2)",
    "Mind Bender (2)",
    "Alien Detector (2)",
    "Dimension Missile (2)",
    "Personal Disruptor Shield (2)",
    "Personal Teleporter (2)",
    "Personal Cloaking Field (2)",
    "Dimension Force Field (2)",
    "Energy Pod (2)",
    "Medi-Kit (2)",
    "Motion Scanner (2)",
    "Brainsucker Pod (2)",
    "Entropy Pod (2)",
    "Tracker Gun Clip (2)",
    "Psimorph's Mindbender (2)",
    "Psiclone (2)",
    "Elerium (2)",
    "Unknown 1 (2)",
    "Unknown 2 (2)",
    "Unknown 3 (2)",
    "Alien Artifact (2)",
};
// The three runs of kEquipmentRuns are numbered straight through, so the names must match them one
// for one: 15 + 36 + 41 = 92. A name left out would shift the label of each later record and also
// move the slices below. The check sees the number of names, not their order.
static_assert(std::size(kEquipmentRecordNames) == kArmourRecords + kWeaponRecords + kOtherItemRecords);

// Entries 0 to 14. The three spans are views into the one array, not copies, so a corrected name
// shows up in the record list of Agent Equipment 2 and in the effect choices of Agent Equipment 1
// alike.
constexpr std::span<const char* const> kArmourNames = std::span(kEquipmentRecordNames).first(kArmourRecords);
// Entries 15 to 50. An Item Effect counts from the start of its own class, so the slice has to
// begin after the armour: effect 5 of a weapon is entry 15 + 5 = 20, "Megapol Lawpistol (1)".
constexpr std::span<const char* const> kWeaponNames =
    std::span(kEquipmentRecordNames).subspan(kArmourRecords, kWeaponRecords);
// Entries 51 to 91, taken from the end of the array. Effect 0 here is "EMPTY (2)" and effect 1 the
// Lawpistol clip.
constexpr std::span<const char* const> kOtherItemNames =
    std::span(kEquipmentRecordNames).last(kOtherItemRecords);

// These names serve twice, as the record names of Agent Equipment 3 and as the choices of the ammo
// effect fields in Agent Equipment 2, so their order has to follow the records of the effect
// table. The numbering is not that of the weapons: the Auto Cannon is one weapon but has three
// effects, so the Plasma Gun is weapon 9 and effect 11.
constexpr const char* kAmmoEffectNames[] = {
    "Megapol AP Grenade",
    "Megapol Stun Grenade",
    "Megapol Smoke Grenade",
    "Marsec Proximity Mine",
    "Marsec High Explosive",
    "Megapol Lawpistol",
    "Marsec M4000 Machine Gun",
    "Megapol Laser Sniper Gun",
    "Auto Cannon (AP)",
    "Auto Cannon (HE)",
    "Auto Cannon (IN)",
    "Megapol Plasma Gun",
    "Heavy Launcher (AG)",
    "Heavy Launcher (HE)",
    "Heavy Launcher (IN)",
    "MiniLauncher (AG)",
    "MiniLauncher (HE)",
    "MiniLauncher (IN)",
    "Psi-Grenade",
    "Toxigun (A)",
    "Toxigun (B)",
    "Toxigun (C)",
    "Disruptor Gun",
    "Devastator Cannon",
    "Boomeroid",
    "Power Sword",
    "Brainsucker Launcher",
    "Entropy launcher",
    "Dimension Missile Launcher",
    "Vortex Mine",
    "Tracker Gun",
    "Alien Gas Grenade",
    "Megapol Stun Grapple",
    "Forceweb",
    "Dimension Destabiliser",
    "Incendiary Grenade",
    "Megaspawn's Disruptor",
    "Megaspawn's Launcher",
    "Spitter's Vomit Funnel",
    "Multiworm's Spit",
    "Alien Egg's Vomit Funnel",
    "Hyperworm's Bite",
    "Queenspawn's Tentacles",
    "Popper's Bomb",
};
// Also the record count of kEffectRuns, so raising it makes the section read further into the
// executables: now 44 * 38 = 1672 bytes in each.
constexpr int kAmmoEffects = 44;
// Catches a name added or dropped. Two names that change places still pass, and would then
// mislabel both the records and the choices that refer to them.
static_assert(std::size(kAmmoEffectNames) == kAmmoEffects);

// ---- Agent Equipment 1 --------------------------------------------------------------------------

constexpr int kItems = 87;
// The thirteen fields stored in the record fill it without a gap, from offset 0 to the two bytes
// at 16. The fourteenth, Alien Artifact, is not counted: its offset 0 and its step of 1 belong to
// its own table, so item 10 has its flag 10 bytes into that table and its record 180 bytes into
// this one.
constexpr int kItemSize = 18;

// Shown with the Armor Rating at offset 13. The armour records of Agent Equipment 2 hold a rating
// of their own at offset 4, and nothing in these tables links the two bytes;
// kArmourPartRatingComment gives the same warning from the other side.
constexpr const char* kItemStrengthComment =
    "Strength of item. Note that armor parts have another setting in the [Agent Equipment 2] (0) section "
    "that has to be edited as well!";
// Shown with the one field of this section that is read from a separate table and takes its two
// choices from list row 6.
constexpr const char* kAlienArtifactComment =
    "Alien artifacts do not appear in the buy/sell list unless you have them in store.";

// The Item Effect is a record of the Agent Equipment 2 table that the Item Type above selects. The
// alien artifact flags lie apart, one byte per item at UfoOffsets[22]; TACP.EXE has no such table,
// so the battlescape shows thirteen fields.
// clang-format off
constexpr FieldDef kItemFields[] = {
    // offset width kind                     code             name                      comment                 stored apart
    {0,       2,    EditKind::TypeNumber,    ListCode::Plain, "Score",                  kNoComment},
    {2,       1,    EditKind::NextEntry,     ListRow(1),      "Item Type",              kNoComment},
    {3,       1,    EditKind::PickDependent, ListCode::Plain, "\xC0\x1A" "Item Effect", "Refers to [Agent Equipment Data 2]."},
    {4,       2,    EditKind::TypeNumber,    ListCode::Plain, "Weight",                 kNoComment},
    {6,       2,    EditKind::TypeNumber,    ListCode::Plain, "Picture",                kNoComment},
    {8,       1,    EditKind::TypeNumber,    ListCode::Plain, "Size X",                 kNoComment},
    {9,       1,    EditKind::TypeNumber,    ListCode::Plain, "Size Y",                 kNoComment},
    {10,      2,    EditKind::PickFromList,  ListRow(5),      "Manufacturer",           kNoComment},
    {12,      1,    EditKind::TypeNumber,    ListCode::Plain, "Storage Space Needed",   kNoComment},
    {13,      1,    EditKind::TypeNumber,    ListCode::Plain, "Armor Rating",           kItemStrengthComment},
    {14,      1,    EditKind::TypeNumber,    ListCode::Plain, "Unknown 11",             kNoComment},
    {15,      1,    EditKind::TypeNumber,    ListCode::Plain, "Unknown 12",             "Only on Popper's Bomb."},
    {16,      2,    EditKind::TypeNumber,    ListCode::Plain, "Unused 13 (?)",          kNoComment},
    {0,       1,    EditKind::NextEntry,     ListRow(6),      "Alien Artifact",         kAlienArtifactComment,  {.ufo_index = 22}, 1},
};
// clang-format on

constexpr RecordTypeDef kItemType[] = {{kItemFields}};

// clang-format off
constexpr RecordRun kItemRuns[] = {
    // start                               count   record size
    {{.ufo_index = 21, .tac_index = 2},    kItems, kItemSize},
};

// One block covers the whole run: it starts at record 0 and has as many names as there are items.
// It needs an index for each executable because the layout's name mode writes a changed name into
// both; with one of them missing, city and battlescape could no longer be kept alike.
constexpr NameBlockDef kItemNameBlocks[] = {
    // start                               first record  count   group
    {{.ufo_index = 3, .tac_index = 1},     0,            kItems, 0},
};
// clang-format on

constexpr const char* kItemTypes[] = {"Protection", "Weapon", "Other"};
// The plain texts take the positions 0 to 2, and the value for no type is 4, so it needs an entry
// with an explicit number. Appended to kItemTypes it would stand for 3, a value that has no name
// here. The case for 4 in kEffectTables belongs to this entry; change them together.
constexpr ListEntry kNoItemType[] = {{4, "None"}};

// clang-format off
constexpr ValueListDef kItemLists[] = {
    // row  source                 start                                count  literal texts / extra entries
    {1,     ListSource::Literal,   {},                                  0,     kItemTypes,       kNoItemType},
    {2,     ListSource::Literal,   {},                                  0,     kArmourNames},
    {3,     ListSource::Literal,   {},                                  0,     kWeaponNames},
    {4,     ListSource::Literal,   {},                                  0,     kOtherItemNames},
    {5,     ListSource::Strings,   {.ufo_index = 9, .tac_index = 0},    28},   // organisations
    {6,     ListSource::Literal,   {},                                  0,     kNoYes},
};
// clang-format on

constexpr int kItemTypeField = 1;
// Both constants are rows of kItemFields, not byte offsets: Item Effect is row 2 but lies at byte
// 3, as the two-byte Score comes first. A field inserted above them would make the dependent list
// look at the wrong pair.
constexpr int kItemEffectField = 2;

// clang-format off
// Which Agent Equipment 2 table (a row of the lists above) an Item Type's effect lies in.
constexpr DependentCase kEffectTables[] = {
    // item type  source                     row  low  high
    {0,           DependentSource::ListRow,  2,   0,   kArmourRecords},     // protection
    {1,           DependentSource::ListRow,  3,   0,   kWeaponRecords},     // weapons
    {2,           DependentSource::ListRow,  4,   0,   kOtherItemRecords},  // other
    {4,           DependentSource::ListRow,  4,   0,   kOtherItemRecords},  // none
};

// Ties the choices for the effect to the type chosen in the same record. Item Type 1 finds the
// case with list row 3, the weapon names, so effect 20 reads "Dimension Missile Launcher... " only
// if counted within that slice, not within all 92 names. Types 2 and 4 share row 4, and type 3 has
// no case, just as it has no name.
constexpr DependentListDef kItemDependentLists[] = {
    // field             selector         cases
    {kItemEffectField,   kItemTypeField,  kEffectTables},
};
// clang-format on

// ---- Agent Equipment 2 --------------------------------------------------------------------------

constexpr const char* kArmourPartRatingComment =
    "Note that there is another setting in the [Agent Equipment 1] section that has to be edited as well!";
// Belongs to the field at offset 5 of an armour record, whose choices are the groups of list row
// 2. The text is split over two literals that the language joins directly, so the space before the
// closing quote of the first is needed to keep the words apart.
constexpr const char* kDamageModifierComment =
    "Torso parts set to [Marsec Armor] enable flight. Note that Megapol&X-COM torso's will appear invisible "
    "when flying as they lack corresponding image frames.";

// clang-format off
constexpr FieldDef kArmourFields[] = {
    // offset width kind                    code             name                    comment
    {0,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 1 (?)",         kNoComment},
    {1,       2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 2",            kNoComment},
    {3,       1,    EditKind::NextEntry,    ListRow(1),      "Armor Position",       kNoComment},
    {4,       1,    EditKind::TypeNumber,   ListCode::Plain, "Armor Rating",         kArmourPartRatingComment},
    {5,       1,    EditKind::PickFromList, ListRow(2),      "Damage Modifier Type", kDamageModifierComment},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 6",            kNoComment},
    {8,       2,    EditKind::TypeNumber,   ListCode::Plain, "Unused 7 (?)",         kNoComment},
};
// clang-format on

constexpr const char* kWeaponEffectComment =
    "Refers to [Agent Equipment Data 3]. Only clips sharing the same ammo effect will be used, regardless "
    "of the [Ammo Types Used] Field.";
// The field is one byte wide, so 255 is the largest value it can hold, and it is taken for 'None'
// instead of a count. List row 6 supplies that name while the field itself stays a typed number.
constexpr const char* kPrimaryRoundsComment =
    "Set to 255 for 'None'. Note that you also have to set the clip sizes in [Agent Equipment 2] (2): "
    "[Rounds]!";
// Shared by the secondary and tertiary rounds at offsets 4 and 5. Their empty value is 0 where the
// primary rounds use 255, which is why kRoundsNames has an entry for each.
constexpr const char* kOtherRoundsComment =
    "Set to 0 for 'N/A'. Note that you also have to set the clip sizes in the [Agent Equipment 2] (2) "
    "section!";
// Applies to offset 6 only. The secondary and tertiary speeds carry shorter texts of their own in
// the table, since the remark about cityscape clips is made for the primary rounds.
constexpr const char* kPrimaryRechargeComment =
    "# of primary rounds recharging every few seconds. Weapon won't accept clips in cityscape if not 0, "
    "though it works fine in battlescape.";
// The counterpart is the Ammo Type at offset 8 of the other item records, also two bytes wide.
// What decides the clip is the ammo effect, as kWeaponEffectComment says, so to pair a weapon with
// a new clip the effect fields on both sides must agree first and these numbers second.
constexpr const char* kAmmoTypesUsedComment =
    "Clips with the same ammo type number will be used by the weapon. Only affects text references, not "
    "the actual ammo clip used. See [Agent Equipment 2] (2): [Ammo Type]. Unknown/unused for recharging "
    "weapons.";

// clang-format off
constexpr FieldDef kWeaponFields[] = {
    // offset width kind                    code             name                        comment
    {0,       1,    EditKind::PickFromList, ListRow(3),      "Primary Ammo Effect",      kWeaponEffectComment},
    {1,       1,    EditKind::PickFromList, ListRow(3),      "Secondary Ammo Effect",    kWeaponEffectComment},
    {2,       1,    EditKind::PickFromList, ListRow(3),      "Tertiary Ammo Effect",     kWeaponEffectComment},
    {3,       1,    EditKind::TypeNumber,   ListRow(6),      "Max. Primary Rounds",      kPrimaryRoundsComment},
    {4,       1,    EditKind::TypeNumber,   ListRow(6),      "Max. Secondary Rounds",    kOtherRoundsComment},
    {5,       1,    EditKind::TypeNumber,   ListRow(6),      "Max. Tertiary Rounds",     kOtherRoundsComment},
    {6,       1,    EditKind::TypeNumber,   ListCode::Plain, "Primary Recharge Speed",   kPrimaryRechargeComment},
    {7,       1,    EditKind::TypeNumber,   ListCode::Plain, "Secondary Recharge Speed", "# of secondary rounds (if loaded) recharging every few seconds."},
    {8,       1,    EditKind::TypeNumber,   ListCode::Plain, "Tertiary Recharge Speed",  "# of tertiary rounds (if loaded) recharging every few seconds."},
    {9,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 9 (?)",             kNoComment},
    {10,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 10 (?)",            kNoComment},
    {11,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 11 (?)",            kNoComment},
    {12,      2,    EditKind::TypeNumber,   ListCode::Plain, "Ammo Types Used",          kAmmoTypesUsedComment},
    {14,      2,    EditKind::PickFromList, ListRow(7),      "Grenade effect",           "Refers to [Agent Equipment Data 3]."},
};
// clang-format on

constexpr const char* kClipEffectComment =
    "Refers to [Agent Equipment Data 3]. Only weapons sharing the same ammo effect will be loaded, "
    "regardless of the [Ammo Type] Field.";
// This is the speed of a clip or other item, at offset 2 of its 12-byte record. A weapon that
// recharges by itself has its speeds at offsets 6 to 8 of the weapon record instead, and the two
// are edited separately.
constexpr const char* kRechargeComment =
    "# of rounds recharging every few seconds. Clips inside a weapon will not recharge. Recharging clips "
    "reset to 0 rounds after every battle, though they will be back at full strength in the next.";
// 65535 is the largest value of the two-byte field. List row 5 holds a name for that value and no
// others, so the remaining numbers have no text to show.
constexpr const char* kAmmoTypeComment =
    "Set to 65535 for 'None'. See [Agent Equipment Data 2] (1): [Ammo Types Used]. Only affects text "
    "references, not the actual ammo clip used.";
// This Item Type is not the one of Agent Equipment 1. There it picks between protection, weapon
// and other; here it picks one of 13 names that list row 4 takes from the city executable.
constexpr const char* kOtherItemTypeComment =
    "Structure Probe, Vortex Analyser, Alien Detector & Dimension Force Field item types don't seem to "
    "work. Multitracker works in combination with the Tracker Gun. Mind shield works but the Psi Defense "
    "increase becomes permanent after battle if still active.";

// clang-format off
constexpr FieldDef kOtherItemFields[] = {
    // offset width kind                    code             name              comment
    {0,       1,    EditKind::PickFromList, ListRow(3),      "Ammo Effect",    kClipEffectComment},
    {1,       1,    EditKind::TypeNumber,   ListRow(6),      "Rounds",         "Note that you also have to set the weapons' max. rounds in the [Agent Equipment 2] (1) section!"},
    {2,       1,    EditKind::TypeNumber,   ListCode::Plain, "Recharge Speed", kRechargeComment},
    {3,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 3 (?)",   kNoComment},
    {4,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 4 (?)",   kNoComment},
    {5,       1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 5 (?)",   kNoComment},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 6",      "Set to [Ammo Type] value to be safe."},
    {8,       2,    EditKind::TypeNumber,   ListRow(5),      "Ammo Type",      kAmmoTypeComment},
    {10,      1,    EditKind::PickFromList, ListRow(4),      "Item Type",      kOtherItemTypeComment},
    {11,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 10 (?)",  kNoComment},
};
// clang-format on

// Weapons stand out in the record list in dark grey.
constexpr RecordTypeDef kEquipmentTypes[] = {
    {kArmourFields, 7},
    {kWeaponFields, 8},
    {kOtherItemFields, 7},
};

// clang-format off
constexpr RecordRun kEquipmentRuns[] = {
    // start                               count              record size  record type
    {{.ufo_index = 23, .tac_index = 3},    kArmourRecords,    10,          0},
    {{.ufo_index = 24, .tac_index = 4},    kWeaponRecords,    16,          1},
    {{.ufo_index = 25, .tac_index = 5},    kOtherItemRecords, 12,          2},
};
// clang-format on

constexpr const char* kArmourPositions[] = {"Legs", "Body", "Left Arm", "Right Arm", "Head", "Unused"};
// Goes with the one-byte effect fields. The effects occupy 0 to 43, so 255 cannot clash with a
// real one.
constexpr ListEntry kNoEffect[] = {{255, "None"}};
// Used in two rows: alone in row 5 for the Ammo Type, and in row 7 beside the effect names for the
// Grenade effect. That field is two bytes wide and marks no effect with 65535, where the one-byte
// fields use 255; this is why rows 3 and 7 repeat the same names with different extra entries.
constexpr ListEntry kNoAmmoType[] = {{65535, "None"}};
// Names for the two special values of the four rounds fields, three in the weapon records and one
// in the other items. Any count from 1 to 254 has no entry and is simply a number.
constexpr ListEntry kRoundsNames[] = {{0, "N/A"}, {255, "None"}};

// clang-format off
constexpr ValueListDef kEquipmentLists[] = {
    // row  source                 start                count  literal texts / extra entries        slot
    {1,     ListSource::Literal,   {},                  0,     kArmourPositions},
    {2,     ListSource::Literal,   {},                  0,     kDamageModifierGroups},
    {3,     ListSource::Literal,   {},                  0,     kAmmoEffectNames,   kNoEffect},
    {4,     ListSource::Strings,   {.ufo_index = 26},   13,    {},                 {},             FileSlot::CityExecutable},
    {5,     ListSource::Literal,   {},                  0,     {},                 kNoAmmoType},
    {6,     ListSource::Literal,   {},                  0,     {},                 kRoundsNames},
    {7,     ListSource::Literal,   {},                  0,     kAmmoEffectNames,   kNoAmmoType},
};
// clang-format on

// ---- Agent Equipment 3 --------------------------------------------------------------------------

constexpr int kEffectSize = 38;
// Shared by the firing and the impact sound, which also pick from the same list row 3 of 215
// names. The doubled backslash is one character in the text shown.
constexpr const char* kSoundComment = "Located in the RAWSOUND\\ folder.";

// clang-format off
constexpr FieldDef kEffectFields[] = {
    // offset width kind                    code             name                      comment
    {0,       2,    EditKind::TypeNumber,   ListCode::Plain, "Speed",                  kNoComment},
    {2,       2,    EditKind::TypeNumber,   ListCode::Plain, "Projectile Image",       kNoComment},
    {4,       2,    EditKind::TypeNumber,   ListCode::Plain, "Power",                  "Also controls explosion size for explosives where large values (over 200) should be avoided."},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Accuracy",               "Ingame: 100 - [value]."},
    {8,       2,    EditKind::TypeNumber,   ListCode::Plain, "Fire Delay",             kNoComment},
    {10,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 6",              kNoComment},
    {12,      2,    EditKind::NextEntry,    ListRow(1),      "Guided",                 kNoComment},
    {14,      2,    EditKind::TypeNumber,   ListCode::Plain, "Turn Rate",              kNoComment},
    {16,      2,    EditKind::TypeNumber,   ListCode::Plain, "Range",                  "Divide by 16 to get the range in cells."},
    {18,      2,    EditKind::TypeNumber,   ListCode::Plain, "Projectile Lifetime",    "[Range] x 3 is a good value; up to [Range] x 10 for guided weapons."},
    {20,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 11",             kNoComment},
    {22,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 12",             kNoComment},
    {24,      2,    EditKind::TypeNumber,   ListCode::Plain, "Explosion Graphic",      kNoComment},
    {26,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unused 14 (?)",          kNoComment},
    {28,      2,    EditKind::PickFromList, ListRow(3),      "Firing Sound",           kSoundComment},
    {30,      2,    EditKind::PickFromList, ListRow(3),      "Impact Sound",           kSoundComment},
    {32,      2,    EditKind::PickFromList, ListRow(2),      "Damage Type",            "Note that some weapon effects are hardcoded, such as the Brainsucker Launcher and the Dimension Destabilizer."},
    {34,      2,    EditKind::NextEntry,    ListRow(4),      "Proximity Trigger Type", "Grenades."},
    {36,      2,    EditKind::TypeNumber,   ListCode::Plain, "Depletion Rate",         "Controls extent of explosion spread. Larger values reduce explosion radius. Do not set to 0 for explosives!"},
};
// clang-format on

constexpr RecordTypeDef kEffectType[] = {{kEffectFields}};

// clang-format off
constexpr RecordRun kEffectRuns[] = {
    // start                               count          record size
    {{.ufo_index = 27, .tac_index = 6},    kAmmoEffects,  kEffectSize},
};
// clang-format on

constexpr ListEntry kNoSound[] = {{65535, "None"}};
// The values do not start at 0, so the list has no plain texts and gives each entry its number: as
// a plain text "Standard" would stand for 0 instead of 1. The field is two bytes wide and can
// therefore hold 65535.
constexpr ListEntry kTriggerTypes[] = {{1, "Standard"}, {2, "Follow"}, {65535, "None"}};

// clang-format off
constexpr ValueListDef kEffectLists[] = {
    // row  source                   start                count  literal texts / extra entries  slot
    {1,     ListSource::Literal,     {},                  0,     kNoYes},
    {2,     ListSource::Strings,     {.ufo_index = 28},   19,    {},       {},                  FileSlot::CityExecutable},
    {3,     ListSource::FixedNames,  {.ufo_index = 64},   215,   {},       kNoSound,            FileSlot::CityExecutable},
    {4,     ListSource::Literal,     {},                  0,     {},       kTriggerTypes},
};
// clang-format on

}  // namespace

// The largest list value is the number of the last item, 87 - 1 = 86, written out by hand: it has
// to be changed along with kItems. This is the one layout of the three with name blocks and a
// dependent list, as its names can be edited and its effect choices hang on another field.
constexpr SectionLayout kAgentEquipment1Layout{
    .name = "Agent Equipment 1",
    .types = kItemType,
    .runs = kItemRuns,
    .names = kItemNameBlocks,
    .lists = kItemLists,
    .value_list_max = 86,
    .name_mode = NameMode::BothExecutables,
    .mirrored = true,
    .dependent_lists = kItemDependentLists,
};

// One section over three tables with different record sizes, 10, 16 and 12 bytes; each run's type
// number selects the field table that fits. Record 15 is thus the first weapon and record 51 the
// first of the other items, the same borders at which the name slices are cut. The names are fixed
// in the program, so there are no name blocks.
constexpr SectionLayout kAgentEquipment2Layout{
    .name = "Agent Equipment 2",
    .types = kEquipmentTypes,
    .runs = kEquipmentRuns,
    .names = {},
    .lists = kEquipmentLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .mirrored = true,
    .fixed_names = kEquipmentRecordNames,
};

// Nineteen fields of two bytes make up the 38 of a record, and 65535 is the most such a field can
// hold. The records are mirrored in both executables, but the damage type and sound names have an
// index for the city executable alone, so their list rows name that file explicitly.
constexpr SectionLayout kAgentEquipment3Layout{
    .name = "Agent Equipment 3",
    .types = kEffectType,
    .runs = kEffectRuns,
    .names = {},
    .lists = kEffectLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .mirrored = true,
    .fixed_names = kAmmoEffectNames,
};

}  // namespace quord
