#pragma once
// The Import/Export menu: the export of the current game files as a new mod, every mod of the
// game folder for import, and "Return".
#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

Place ShowImportExportMenu(Editor& editor);

}  // namespace quord
