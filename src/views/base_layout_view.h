#pragma once
// The base layout view that V opens in the Base Layouts section: the current base's ground plan
// as 8 columns of coloured squares (earth dark grey, corridors black, anything else magenta; the
// selected tile brighter) with the count of free tiles (corridors). The arrows walk over the tiles,
// Enter steps the selected tile to its next named value, Page Up and Page Down show the previous
// and next base. It works on the values in memory: the file changes only when the section is saved.
#include <cstdint>

#include "engine/editor.h"

namespace quord {

// The tile the arrow keys select from `tile` in a plan of last + 1 tiles, 8 to a row: Left and
// Right wrap over the whole plan, Up and Down stay in the column, wrapping from the first row to
// the last and back. Any other key keeps the tile.
int MovedTile(int key, int tile, int last);

// The colour of a tile's square: earth (0) 8, a corridor (1) 0, anything else 5; when selected 7,
// 15 and 13.
int TileColour(int64_t value, bool selected);

// The view's screen and key loop; returns to the browse loop, or ends the program on a close
// request that the leave check lets through.
void BaseLayoutView(Editor& editor);

}  // namespace quord
