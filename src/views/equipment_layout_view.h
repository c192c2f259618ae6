#pragma once
// The equipment layout view that V opens in Vehicle Equipment Layouts: the current layout's slots
// drawn as rectangles over the text screen, coloured by what each slot takes, and the eight fields
// of the selected slot in a panel beside them, where they can be changed in place. It works on the
// values in memory, so only a save of the section writes what it changes.
//
// A layout record holds its slot count in field 0 and slot s (0, 1, ...) in fields 8s + 1 .. 8s + 8:
// X and Y position, X and Y size (in layout units), type, an unknown byte, X and Y centering. The
// view moves CurrentField from slot to slot (it stays on the first field of the selected slot).
#include "engine/editor.h"

namespace quord {

// The view's screen and key loop; returns to the browse loop, or ends the program on a close
// request that the leave check lets through. A record without a whole slot shows nothing.
void EquipmentLayoutView(Editor& editor);

}  // namespace quord
