#pragma once
// The building map view that V opens in a building table: a plan of the city with every building
// a rectangle at its map position, coloured by owner and by alien presence, beside a panel of seven
// fields of the selected building that can be edited in place. K removes every alien from every
// building. It works on the values in memory, so nothing is written until the section is saved,
// and it leaves CurrentRecord on the building last selected.
#include "engine/editor.h"

namespace quord {

// The view's screen and key loop; returns to the browse loop, or ends the program on a close
// request that the leave check lets through. Does nothing in a table of other records.
void BuildingMapView(Editor& editor);

}  // namespace quord
