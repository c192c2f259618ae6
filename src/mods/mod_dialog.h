#pragma once
// The mod dialogue: the one screen on which a mod is defined (its title, the executables it
// carries, whether names are imported, its further files), for an export or for the import of a
// listed mod. Only what "Do It!" runs differs.
#include <string>

#include "engine/editor.h"
#include "engine/place.h"
#include "mods/mod_definition.h"

namespace quord {

// The dialogue for a new export, with the defaults: title "TITLE", the city executable only.
// Returns where to go next (the Import/Export menu).
Place OpenModDialogForExport(Editor& editor);

// Reads the list file `name`.ORD and opens the dialogue for its import, the title cut to eight
// characters. Returns where to go next: the main menu after an import, else the Import/Export menu.
Place OpenModForImport(Editor& editor, const std::string& name);

// The cursor positions of the dialogue and what each stands on.
enum class DialogItem { Title, Cityscape, Battlescape, Strings, FileLine, DoIt, Cancel };
DialogItem ItemAt(const ModDefinition& mod, int cursor);

// The first file line the list window shows with the cursor at `cursor` (19 lines a window).
int FirstShownLine(const ModDefinition& mod, int cursor);

}  // namespace quord
