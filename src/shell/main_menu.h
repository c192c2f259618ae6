#pragma once
// The root of the program: the six parts of the editor and "Exit".
#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// Runs the main menu until a part is chosen; Exit and Esc end the program.
Place ShowMainMenu(Editor& editor);

}  // namespace quord
