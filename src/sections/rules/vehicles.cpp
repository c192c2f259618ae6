// Vehicles: 34 records of 126 bytes at UfoOffsets[14]. Three things are particular to it:
//   - the names of vehicle types 0..32 lie in one block at UfoOffsets[7], the 34th's alone at
//     UfoOffsets[15]; that one is read as it is stored, so its block starts with no spare room;
//   - the Equipment Layout Image is an eight-character text;
//   - the Top-Down Icon lies apart, one two-byte value per vehicle type at UfoOffsets[57].
// The describer also loads the 24 equipment layouts for the vehicle layout view.
#include "sections/rules/vehicles.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "data/equipment_layouts.h"
#include "data/game_lists.h"
#include "engine/readers.h"

namespace quord {

namespace {

// Runs from entry 0 to 33. The two name blocks below must add up to it, 33 names in the main block
// and one apart, and so must the record run, which takes its count from here.
constexpr int kVehicleTypes = 34;
// Bytes 0 to 80 hold the general data, and the 45 slots fill bytes 81 to 125. The Top-Down Icon
// takes no part in this size, since its value lies in another table.
constexpr int kVehicleSize = 126;
constexpr int kNamedInMainBlock = 33;
// The general fields come first and the slots after them, 40 + 45 = 85. Field numbers are
// positions in this combined list, not byte offsets: field 40 is the first slot, at byte 81.
constexpr int kFields = kVehicleFirstSlotField + kLayoutSlots;

// The same table that the Vehicle Equipment Layouts section edits. It is read here only as a
// reference for the view, so the sizes below have to agree with that section's record.
constexpr TableRef kLayoutTable{.ufo_index = 41};
// Two bytes of slot count and 45 slots of eight bytes: 2 + 45 * 8 = 362.
constexpr int kLayoutSize = 362;
constexpr int kSlotSize = 8;
// Skips the two-byte slot count at the start of a layout.
constexpr int kFirstSlotOffset = 2;

constexpr const char* kManufacturerComment =
    "Note that when attempting to purchase a vehicle manufactured by an organization that doesn't have a "
    "building in the city the vehicle will be stuck in the upper-left corner of the city until the fastest "
    "speed setting is used.";
// Belongs to the one field with a table of its own. Its offset of 0 counts from that table, so it
// does not clash with the Manufacturer at offset 0 of the record.
constexpr const char* kTopDownIconComment =
    "Links to the small and big vehicle pictures (SMALVEH.PCK and BIGVEH.PCK) that the equipment, market "
    "and manufacturing screens show.";
// Goes with the text at bytes 71 to 78, which leaves room for eight characters at most.
constexpr const char* kLayoutImageComment =
    "Name of .PCX file in UFODATA folder. Background image in armament screen. Crashes if not found!";

// clang-format off
constexpr FieldDef kVehicleTypeFields[] = {
    // offset width kind                    code             name                                 comment                         stored apart
    {0,       2,    EditKind::PickFromList, ListRow(1),      "Manufacturer",                      kManufacturerComment},
    {2,       2,    EditKind::NextEntry,    ListRow(2),      "Movement Type",                     "Each movement type uses it's own graphic file. See [Image]."},
    {4,       2,    EditKind::NextEntry,    ListRow(3),      "Animation Type",                    "Only used on flying vehicles."},
    {6,       2,    EditKind::TypeNumber,   ListCode::Plain, "Size X (?)",                        kNoComment},
    {8,       2,    EditKind::TypeNumber,   ListCode::Plain, "Size Y (?)",                        kNoComment},
    {10,      2,    EditKind::TypeNumber,   ListCode::Plain, "Size Z (?)",                        kNoComment},
    {12,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 1 (?)",              kNoComment},
    {14,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 2 (?)",              kNoComment},
    {16,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 3 (?)",              kNoComment},
    {18,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image Position 4 (?)",              kNoComment},
    {20,      2,    EditKind::TypeNumber,   ListCode::Plain, "Image",                             kNoComment},
    {22,      2,    EditKind::TypeNumber,   ListCode::Plain, "Built-in Acceleration",             kNoComment},
    {24,      2,    EditKind::TypeNumber,   ListCode::Plain, "Built-in Unknown",                  kNoComment},
    {26,      2,    EditKind::TypeNumber,   ListCode::Plain, "Built-in Top Speed",                kNoComment},
    {28,      2,    EditKind::TypeNumber,   ListCode::Plain, "Shadow Image",                      kNoComment},
    {30,      2,    EditKind::TypeNumber,   ListCode::Plain, "Shadow Image Position 1 (?)",       kNoComment},
    {32,      2,    EditKind::TypeNumber,   ListCode::Plain, "Shadow Image Position 2 (?)",       kNoComment},
    {34,      2,    EditKind::TypeNumber,   ListCode::Plain, "Shadow Image Position 3 (?)",       kNoComment},
    {36,      2,    EditKind::TypeNumber,   ListCode::Plain, "Shadow Image Position 4 (?)",       kNoComment},
    {38,      2,    EditKind::TypeNumber,   ListCode::Plain, "Projectile Starting Position (?)",  "Start/Destination position of beams/missiles fired from/at ship?"},
    {40,      2,    EditKind::TypeNumber,   ListCode::Plain, "Chance To Evade Projectiles",       "Ever wonder what makes the hoverbike so hard to kill? This is it, though size also plays a role."},
    {42,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 22",                        "Only on Alien Scout and Alien Escort."},
    {44,      2,    EditKind::TypeNumber,   ListCode::Plain, "Unused 23 (?)",                     kNoComment},
    {46,      2,    EditKind::TypeNumber,   ListCode::Plain, "Constitution",                      kNoComment},
    {48,      2,    EditKind::TypeNumber,   ListCode::Plain, "Remaining HP Before 'Downed'.",     "UFO's."},
    {50,      2,    EditKind::TypeNumber,   ListCode::Plain, "Weight",                            "Top Speed +4 if total weight (=including equipment) is less than 350."},
    {52,      2,    EditKind::TypeNumber,   ListCode::Plain, "Rear Armor",                        kNoComment},
    {54,      2,    EditKind::TypeNumber,   ListCode::Plain, "Top Armor",                         kNoComment},
    {56,      2,    EditKind::TypeNumber,   ListCode::Plain, "Right Armor",                       kNoComment},
    {58,      2,    EditKind::TypeNumber,   ListCode::Plain, "Left Armor",                        kNoComment},
    {60,      2,    EditKind::TypeNumber,   ListCode::Plain, "Under Armor",                       kNoComment},
    {62,      2,    EditKind::TypeNumber,   ListCode::Plain, "Front Armor",                       kNoComment},
    {64,      2,    EditKind::TypeNumber,   ListCode::Plain, "Passengers",                        kNoComment},
    {66,      2,    EditKind::TypeNumber,   ListCode::Plain, "Buy Probability (?)",               "For organizations, see [Vehicle Parks Spawn Table]."},
    {68,      2,    EditKind::TypeNumber,   ListCode::Plain, "Score",                             kNoComment},
    {70,      1,    EditKind::PickFromList, ListRow(4),      "Equipment Layout",                  "See [Vehicle Equipment Layouts]."},
    {71,      8,    TextColumn(3),          ListCode::Text,  "Equipment Layout Image",            kLayoutImageComment},
    {79,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unused 38 (?)",                     "Possibly 0-terminated string."},
    {0,       2,    EditKind::TypeNumber,   ListCode::Plain, "Top-Down Icon",                     kTopDownIconComment,            {.ufo_index = 57}, 2},
    {80,      1,    EditKind::TypeNumber,   ListCode::Plain, "Unknown 39",                        kNoComment},
};
// clang-format on
static_assert(std::size(kVehicleTypeFields) == kVehicleFirstSlotField);

// The slots fill the rest of the record, each holding a piece of vehicle equipment.
constexpr int kFirstSlotByte = 81;
// One byte per slot: 81 + 45 = 126. A changed slot count or record size stops the build here
// instead of letting slots run into the next vehicle's record.
static_assert(kFirstSlotByte + kLayoutSlots == kVehicleSize);

// Built at compile time by a lambda that is called on the spot, so the finished table is a
// constant and a copy past its end would not compile.
constexpr auto kVehicleFields = [] {
  std::array<FieldDef, kFields> fields{};
  std::copy(std::begin(kVehicleTypeFields), std::end(kVehicleTypeFields), fields.begin());
  // Repeats one pattern field for the 45 slots. The name is left null because VehicleFieldName
  // supplies it from the field number.
  const auto slots = RepeatedFields<kLayoutSlots>(
      {kFirstSlotByte, 1, EditKind::PickFromList, ListRow(kSlotContentsRow), nullptr, kNoComment});
  // Places the slots straight after the general fields, at positions 40 to 84. VehicleFieldName
  // and other users of kVehicleFirstSlotField rely on this order.
  std::copy(slots.begin(), slots.end(), fields.begin() + kVehicleFirstSlotField);
  return fields;
}();
constexpr RecordTypeDef kVehicleType[] = {{kVehicleFields}};

// clang-format off
constexpr RecordRun kVehicleRuns[] = {
    // start                 count          record size
    {{.ufo_index = 14},      kVehicleTypes, kVehicleSize},
};

// The blocks cover different entries and do not overlap. The second has its own group and is
// marked as not trimmed, in keeping with a name that is read exactly as stored.
constexpr NameBlockDef kVehicleNames[] = {
    // start                                first record             count              group  slot               trimmed
    {{.ufo_index = 7},                      0,                       kNamedInMainBlock, 0},
    {{.ufo_index = kExtraVehicleTypeIndex}, kExtraVehicleTypeEntry,  1,                 1,     FileSlot::Section, false},
};
// clang-format on

constexpr const char* kMovementTypes[] = {"Road", "Flying", "Overspawn"};
// The stored value is the position in the list, so 0 is the first text and 1 the second.
// Reordering the texts would change what existing records appear to say.
constexpr const char* kAnimationTypes[] = {"Sequentional", "Directional"};
// The equipment list covers values 0 to 48. 255 lies outside it and needs an entry of its own to
// be shown and picked.
constexpr ListEntry kFiller[] = {{255, "Filler"}};

// clang-format off
constexpr ValueListDef kVehicleLists[] = {
    // row             source                 start               count  literal texts / extra entries
    {1,                ListSource::Strings,   {.ufo_index = 9},   28},   // organisations
    {2,                ListSource::Literal,   {},                 0,     kMovementTypes},
    {3,                ListSource::Literal,   {},                 0,     kAnimationTypes},
    {kLayoutNamesRow,  ListSource::Literal,   {},                 0,     kEquipmentLayoutNames},
    {kSlotContentsRow, ListSource::Strings,   {.ufo_index = 4},   49,    {},                    kFiller},  // vehicle equipment
};
// clang-format on

// The slots are named "Equipment Slot 1" to "Equipment Slot 39", then 41 to 46: no slot is named 40.
std::string VehicleFieldName(int field) {
  // A number outside 0 to 84 gives an empty name, which also keeps the array access below within
  // bounds.
  if (field < 0 || field >= kFields) return {};
  if (field < kVehicleFirstSlotField) return kVehicleTypeFields[field].name;
  // Counts slots from 1, so field 40 gives 1 and field 84 gives 45.
  const int slot = field - kVehicleFirstSlotField + 1;
  // From the 40th slot on, the shown number is one higher than the position: field 78 is
  // "Equipment Slot 39", field 79 is "Equipment Slot 41" and field 84 is "Equipment Slot 46".
  return "Equipment Slot " + std::to_string(slot < 40 ? slot : slot + 1);
}

// The 24 equipment layouts for the vehicle layout view (data/equipment_layouts.h).
std::vector<std::vector<int64_t>> ReadEquipmentLayouts(const Editor& editor) {
  const GameFile& file = editor.state.SectionFile;
  const int64_t start = ResolveTable(editor, kLayoutTable);
  // Checks the whole table at once, 24 * 362 = 8688 bytes, before any of it is read. The loops
  // below depend on this and do not check single bytes.
  RequireInside(file, start, int64_t{kEquipmentLayouts} * kLayoutSize);
  const std::string_view table = file.Bytes(start, int64_t{kEquipmentLayouts} * kLayoutSize);
  // The cast to an unsigned byte comes first, because char may be signed: a stored 0xFF has to
  // become 255, not -1.
  const auto byte = [&table](size_t at) { return int64_t{static_cast<uint8_t>(table[at])}; };
  // One row per layout, with every column starting at zero.
  std::vector<std::vector<int64_t>> layouts(kEquipmentLayouts, std::vector<int64_t>(kLayoutColumns));
  for (size_t l = 0; l < kEquipmentLayouts; ++l) {
    const size_t layout = l * kLayoutSize;
    std::vector<int64_t>& row = layouts[l];
    // The count is stored low byte first: bytes 45 and 0 give 45, bytes 0 and 1 would give 256.
    // The shift binds tighter than the OR, so no brackets are needed.
    row[kSlotCountColumn] = byte(layout) | byte(layout + 1) << 8;
    // Reads all 45 slots whatever the slot count says. The count is passed on in its own column
    // for the view to use.
    for (int s = 0; s < kLayoutSlots; ++s) {
      // For example, the third slot (s = 2) of the second layout (l = 1) begins at 362 + 2 + 2 * 8
      // = 380.
      const size_t slot = layout + kFirstSlotOffset + static_cast<size_t>(s) * kSlotSize;
      // Column c is taken from byte c of the slot, so the order of SlotColumn has to follow the
      // order of the stored bytes.
      for (int c = 0; c < kColumnsPerSlot; ++c)
        row[static_cast<size_t>(AuxColumnOf(s, static_cast<SlotColumn>(c)))] =
            byte(slot + static_cast<size_t>(c));
    }
  }
  return layouts;
}

// Connects the null-named slot fields to VehicleFieldName, which also answers for the general
// fields.
constexpr FieldNamesDef kVehicleFieldNames[] = {
    {.source = FieldNameSource::Function, .name_of = VehicleFieldName},
};

}  // namespace

// The maximum list value of 255 matches the Filler entry and the one-byte slots. The layouts reach
// the view through aux_table, a function that is given the editor and so can find the table in the
// file at hand.
constexpr SectionLayout kVehiclesLayout{
    .name = "Vehicles",
    .types = kVehicleType,
    .runs = kVehicleRuns,
    .names = kVehicleNames,
    .lists = kVehicleLists,
    .text_columns = 6,
    .value_list_max = 255,
    .view_kind = ViewKind::VehicleLayout,
    .name_mode = NameMode::OwnFile,
    .field_names = kVehicleFieldNames,
    .aux_table = ReadEquipmentLayouts,
};

}  // namespace quord
