#pragma once
// Vehicle Equipment Layouts: the 24 equipment layouts of the city executable, one per kind of craft:
// how many equipment slots it has and, for each of its 45 slots, where the slot lies on the
// equipment screen, its size, what it takes and how items are centred in it. V shows a layout as
// a picture (the equipment layout view).
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kVehicleEquipmentLayoutsLayout;

// A layout record: field 0 is the slot count, then eight fields for each of the 45 slots.
constexpr int kEquipmentLayouts = 24;
constexpr int kEquipmentLayoutSlots = 45;
constexpr int kEquipmentSlotFields = 8;

// The eight fields of a slot, in record order.
enum class SlotPart { X, Y, Width, Height, Type, Unknown, XCentering, YCentering };

// The field of a part of slot `slot` (0..44).
constexpr int SlotField(int slot, SlotPart part) {
  return 1 + slot * kEquipmentSlotFields + static_cast<int>(part);
}

// The name of a field of a layout record: a slot's fields are named as slot 1's, with the slot's
// number in place of every "1".
std::string EquipmentLayoutFieldName(int field);

}  // namespace quord
