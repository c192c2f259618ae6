#pragma once
// The building-file and tile-file menus of the main menu: they open the city map files as
// sections, the building files with UFO2P.EXE beside them for the building types' names.
#include "engine/editor.h"
#include "engine/place.h"
#include "sections/mapfiles/map_file_table.h"

namespace quord {

Place ShowBuildingsMenu(Editor& editor);
Place ShowTilesMenu(Editor& editor);

// Enter on a map file's entry: PartCode, the file as SectionFile, the loader (with, for a
// building file, BackupFile moved from the backup of UFO2P.EXE to the file's own backup once the
// backup names are read), a notice when the section does not hold the whole file, then the browse
// loop. The building menu's two files must be open. A file or backup that is missing or cannot be
// opened is never created: a message, a key and the main menu.
Place OpenMapFile(Editor& editor, const MapFileSection& file);

}  // namespace quord
