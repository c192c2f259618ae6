#pragma once
// The vehicle layout view that V opens in the Vehicles section: the current vehicle's equipment
// layout drawn in pixels, one box per slot, filled where the vehicle has something in the slot, and
// a panel naming what the selected slot holds. Left and Right select a slot, Enter picks its
// contents. It works on the values in memory; the file changes only when the section is saved.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/editor.h"
#include "platform/pixel_drawing.h"

namespace quord {

// The part of the window the slots are drawn in: the inside of the picture's frame.
extern const PixelRect kVehicleLayoutPicture;

// A slot of the current vehicle's layout as the view draws it, in pixels before it is cut to the
// picture: coloured by the slot's type, the selected slot brighter, filled when the vehicle has
// something in it.
struct SlotBox {
  int64_t x, y, width, height;
  int colour;
  bool filled;
};
// The slots of the layout the current vehicle names, the selected one (CurrentField) highlighted:
// none when the layout number has no row in AuxTable, never more than the 45 a vehicle has.
std::vector<SlotBox> SlotBoxes(const SectionState& state);
// What the panel says a slot holds: the vehicle equipment's name, or the number when the value
// names none.
std::string SlotContentsText(const SectionState& state, int64_t value);
// The layout's name, or its number when it names no layout.
std::string LayoutTitle(const SectionState& state, int64_t layout);

// The view's screen and key loop; returns to the browse loop with CurrentField on the last
// selected slot, or ends the program on a close request that the leave check lets through.
void VehicleLayoutView(Editor& editor);

}  // namespace quord
