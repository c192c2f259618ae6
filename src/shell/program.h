#pragma once
// The whole program on one console and one game folder: start-up, then the screens one after the
// other until the program ends.
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "engine/editor.h"
#include "engine/place.h"
#include "platform/backend.h"
#include "platform/game_folder.h"

namespace quord {

inline constexpr const char* kProgramTitle = "Quor'd v3.10b";

// Returns the exit status: 0 when the program ended normally (Exit, Esc, a close request, a used
// up key script, the edition prompt's exit choice), 1 after a start-up failure or the fatal-error
// screen.
int RunProgram(Console& console, GameFolder& folder);

// An executable start-up cannot find: thrown by StartUp once its "Couldn't find" line has been read
// (a key, or the end of a key script).
struct StartUpFailure {};

// Start-up: the window title, the edition of both executables (detected by size or chosen by the
// user), the offset tables, the saved-game folder and the first-run backup. Returns the first place
// to go, or nothing when the user takes the exit choice; throws StartUpFailure for a missing or
// empty executable.
std::optional<Place> StartUp(Editor& editor);

// What the fatal-error screen shows.
struct FatalError {
  int number = 0;
  std::string function;
  int line = 0;
};

// The fatal error for an exception that escaped the screens; `routine` names the screen routine
// that was running, for failures that do not carry their own place.
FatalError FatalErrorOf(std::exception_ptr failure, const std::string& routine);

// "Error  5", "Function ...", "Line  0" in 14-column zones, "Program execution halted." below;
// then waits for a key (a used-up key script ends the wait as well).
void ShowFatalError(Console& console, const FatalError& error);

// Runs `body` and turns the ways it can end into the exit status: 0 for the program's own ends,
// 1 for a start-up failure and, after the fatal-error screen, for any other failure. The body keeps `routine`
// on the screen routine it runs.
int RunUntilEnd(Console& console, const std::function<void(std::string& routine)>& body);

}  // namespace quord
