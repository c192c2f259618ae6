#pragma once
// The whole program on one console and one game folder: start-up, then the screens one after the
// other until the program ends.
#include "platform/backend.h"
#include "platform/game_folder.h"

namespace quord {

// Returns the exit status: 0 when the program ended normally (Exit, Esc, a close request, a used
// up key script), 1 after the fatal-error screen.
int RunProgram(Console& console, GameFolder& folder);

}  // namespace quord
