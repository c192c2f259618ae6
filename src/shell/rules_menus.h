#pragma once
// The cityscape and battlescape rules part menus: they open the three files every rules section
// works on and list the sections of their executable.
#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

Place ShowCityRulesMenu(Editor& editor);
Place ShowBattleRulesMenu(Editor& editor);

// Opens a section from a part menu: loader, then describer (which runs the browse loop). A section
// whose data lies outside its file is not opened: a message names the file, a key is awaited and
// the part menu is entered again.
Place RunSection(Editor& editor, int section_index);

}  // namespace quord
