#pragma once
// The menu mechanics every menu shares: the entry list centred on the screen with scroll marks for
// long lists, and the key reader that moves the selection. Entries stand in TextGrid column 0,
// LastRecord is the last entry and CurrentRecord the selected one. Also what the part menus share:
// opening their files and refusing a section whose data lies outside its file.
#include <string>
#include <vector>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// Re-creates TextGrid with one column holding the entries, LastRecord = count - 1, every entry's
// RecordColour 7.
void SetMenuEntries(Editor& editor, const std::vector<std::string>& entries);

// Draws the visible entries in their RecordColour on black, the selected one black on its colour,
// and the title (at title_row, title_col in the given colours).
void DrawMenuList(Editor& editor, int title_row, int title_col, const std::string& title, int title_fg,
                  int title_bg);

// Reads one key, moves the selection (Up, Down with wrapping, Home, End; the close request ends the
// program), redraws the outer frame and returns the key's character code or, for an extended key,
// its scan code.
int MenuKey(Editor& editor);

// Colour 15 on 0 and the double frame around the whole screen.
void DrawOuterFrame(Editor& editor);

// Waits for any key after a message; the window's close request ends the program.
void WaitForKey(Editor& editor);

// Opens one file slot of a part menu on a game-relative path. A missing file is never created:
// "Couldn't find PATH!" (or "Couldn't open PATH!"), a wait for a key and false.
bool OpenPartFile(Editor& editor, GameFile& slot, const std::string& path);

// A section whose data does not lie inside its file is not opened: nothing was written, a message
// on a cleared screen names the file, a key is awaited, and the part menu is entered again.
Place RefuseSection(Editor& editor, const DataOutsideFile& failure);

}  // namespace quord
