// Vehicle Equipment Layouts: 24 layouts of 362 bytes at UfoOffsets[41], named from the program's
// list. Each holds its slot count and 45 slots of eight one-byte fields. The program keeps the
// names and comments of field 0 and slot 1 only: every other slot repeats slot 1's fields eight
// bytes further on, named with its own number in place of slot 1's.
#include "sections/rules/vehicle_equipment_layouts.h"

#include <array>
#include <iterator>
#include <string>

#include "data/game_lists.h"
#include "engine/readers.h"

namespace quord {

namespace {

constexpr int kLayoutFields = 1 + kEquipmentLayoutSlots * kEquipmentSlotFields;
constexpr int kLayoutSize = 2 + kEquipmentLayoutSlots * kEquipmentSlotFields;

constexpr const char* kSlotCountComment = "Note that each cargo tile is a seperate 1x1 slot. Maximum is 45.";
constexpr const char* kCenteringComment =
    "Determines how items are positioned in this slot. Just for visual appearance.";

constexpr FieldDef kSlotCountField = {
    0, 2, EditKind::TypeNumber, ListCode::Plain, "Amount Of Slots", kSlotCountComment};

// Slot 1's first field begins with the character 16 (a right-pointing triangle) where the others
// begin with a blank, so that each slot's first line stands out in the field list.
// clang-format off
constexpr FieldDef kFirstSlotFields[] = {
    // offset width kind                  code             name                      comment
    {2,       1,    EditKind::TypeNumber, ListCode::Plain, "\x10" "Slot 1 X Position", kNoComment},
    {3,       1,    EditKind::TypeNumber, ListCode::Plain, " Slot 1 Y Position",     kNoComment},
    {4,       1,    EditKind::TypeNumber, ListCode::Plain, " Slot 1 X Size",         kNoComment},
    {5,       1,    EditKind::TypeNumber, ListCode::Plain, " Slot 1 Y Size",         kNoComment},
    {6,       1,    EditKind::NextEntry,  ListRow(1),      " Slot 1 Type",           kNoComment},
    {7,       1,    EditKind::TypeNumber, ListCode::Plain, " Slot 1 Unknown",        "Set to 1 for engine and weapon slots to be safe."},
    {8,       1,    EditKind::NextEntry,  ListRow(2),      " Slot 1 X Centering",    kCenteringComment},
    {9,       1,    EditKind::NextEntry,  ListRow(3),      " Slot 1 Y Centering",    kCenteringComment},
};
// clang-format on
static_assert(std::size(kFirstSlotFields) == kEquipmentSlotFields);

// Field 0, then slot 1's fields for every slot, each slot eight bytes after the one before. The
// fields of slots 2..45 take their names from EquipmentLayoutFieldName.
constexpr std::array<FieldDef, kLayoutFields> LayoutFields() {
  std::array<FieldDef, kLayoutFields> fields{};
  fields[0] = kSlotCountField;
  for (int part = 0; part < kEquipmentSlotFields; ++part) {
    const auto alike = RepeatedFields<kEquipmentLayoutSlots>(kFirstSlotFields[part], kEquipmentSlotFields);
    for (int slot = 0; slot < kEquipmentLayoutSlots; ++slot) {
      FieldDef& field = fields[SlotField(slot, static_cast<SlotPart>(part))];
      field = alike[slot];
      if (slot > 0) field.name = nullptr;
    }
  }
  return fields;
}

constexpr std::array<FieldDef, kLayoutFields> kLayoutFieldDefs = LayoutFields();
static_assert(kLayoutFieldDefs.back().offset + kLayoutFieldDefs.back().width == kLayoutSize);

constexpr RecordTypeDef kLayoutType[] = {{kLayoutFieldDefs}};

// clang-format off
constexpr RecordRun kLayoutRuns[] = {
    // start                 count              record size
    {{.ufo_index = 41},      kEquipmentLayouts, kLayoutSize},
};
// clang-format on
static_assert(std::size(kEquipmentLayoutNames) == kEquipmentLayouts);

constexpr const char* kSlotTypes[] = {"Engine", "Weapon", "Cargo"};
constexpr const char* kXCentering[] = {"Left", "Center", "Right"};
constexpr const char* kYCentering[] = {"Up", "Center", "Down"};

// clang-format off
constexpr ValueListDef kLayoutLists[] = {
    // row  source                 start  count  literal texts
    {1,     ListSource::Literal,   {},    0,     kSlotTypes},
    {2,     ListSource::Literal,   {},    0,     kXCentering},
    {3,     ListSource::Literal,   {},    0,     kYCentering},
};

constexpr FieldNamesDef kSlotFieldNames[] = {
    {.source = FieldNameSource::Function, .record_type = 0, .name_of = EquipmentLayoutFieldName},
};
// clang-format on

}  // namespace

std::string EquipmentLayoutFieldName(int field) {
  if (field == 0) return kSlotCountField.name;
  if (field < 0 || field >= kLayoutFields) return "";
  const int slot = (field - 1) / kEquipmentSlotFields;
  const FieldDef& first = kFirstSlotFields[(field - 1) % kEquipmentSlotFields];
  return ReplaceAll("1", std::to_string(slot + 1), first.name);
}

constexpr SectionLayout kVehicleEquipmentLayoutsLayout{
    .name = "Vehicle Equipment Layouts",
    .types = kLayoutType,
    .runs = kLayoutRuns,
    .names = {},
    .lists = kLayoutLists,
    .value_list_max = 360,
    .view_kind = ViewKind::EquipmentLayout,
    .name_mode = NameMode::Fixed,
    .fixed_names = kEquipmentLayoutNames,
    .field_names = kSlotFieldNames,
};

}  // namespace quord
