#pragma once
// The commands that run without a screen on a game folder: a section as a spreadsheet, out and in.
// They print what they did on `out` and what went wrong on `err`, and return the exit status.
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/game_folder.h"

namespace quord {

// --export-csv SECTION [--battlescape]: writes nothing at all.
int ExportSectionCsv(GameFolder& folder, std::string_view section, bool battlescape, std::ostream& out,
                     std::ostream& err);

// --import-csv SECTION FILE [--battlescape]: the first-run backup first, as every start; then every
// line checked, and either nothing written (the first errors on err, status 2) or the changed values
// and names saved as S saves them, mirror included (status 0).
int ImportSectionCsv(GameFolder& folder, std::string_view section, std::string_view csv,
                     std::string_view file, bool battlescape, std::ostream& out, std::ostream& err);

}  // namespace quord
