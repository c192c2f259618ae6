#pragma once
// What the Vehicles section hands the vehicle layout view: the 24 equipment layouts in AuxTable,
// one row per layout, and the vehicle record's fields the view reads and edits.
namespace quord {

constexpr int kEquipmentLayouts = 24;
constexpr int kLayoutSlots = 45;  // slots a layout describes and a vehicle record fills

// AuxTable row L: column 0 the layout's slot count, then five columns per slot s from 1 + 5s.
constexpr int kSlotCountColumn = 0;
enum class SlotColumn { X = 0, Y = 1, Width = 2, Height = 3, Type = 4 };
constexpr int kColumnsPerSlot = 5;
constexpr int kLayoutColumns = 1 + kColumnsPerSlot * kLayoutSlots;
constexpr int AuxColumnOf(int slot, SlotColumn column) {
  return 1 + kColumnsPerSlot * slot + static_cast<int>(column);
}

// The vehicle record: its equipment layout, and slot i's contents in field 40 + i.
constexpr int kVehicleLayoutField = 35;
constexpr int kVehicleFirstSlotField = 40;
// The ValueLists rows of the layout names and of the vehicle equipment a slot holds.
constexpr int kLayoutNamesRow = 4;
constexpr int kSlotContentsRow = 5;

}  // namespace quord
