#pragma once
// What importing a mod would change in the game: the mod's values read at its edition and ported
// as the import ports them, compared field by field and name by name with the game's own.
#include <iosfwd>
#include <string_view>

#include "platform/game_folder.h"

namespace quord {

// The header of the comparison as a text mod.
inline constexpr const char* kTextModHeader = "Section,Executable,Record,Name,Field,Field Name,Value,Shown";

struct DiffForm {
  bool csv = false;      // the comparison as a text mod
  bool reverse = false;  // its lines hold the game's own values and names
};

// --diff MOD [--csv [--reverse]]: one line per differing field or name, in SectionTable order, then
// the count; or the same as a text mod. Writes nothing. Status as diff has it: 0 nothing differs, 1
// something does, 2 trouble.
int DiffMod(GameFolder& folder, std::string_view mod, const DiffForm& form, std::ostream& out,
            std::ostream& err);

}  // namespace quord
