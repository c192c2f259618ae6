#pragma once
// The commands that run without a screen on a game folder: a section as a spreadsheet, out and in.
// They print what they did on `out` and what went wrong on `err`, and return the exit status.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/game_folder.h"

namespace quord {

// The section a spreadsheet command reads or writes: a section of the rules menus (the copy in
// TACP.EXE with battlescape), a section of the saved game of a slot (the city part, or the tactical
// saved game for the tactical section), or a map file by its file name.
struct CsvTarget {
  std::string_view section;
  bool battlescape = false;
  std::optional<int> savegame;  // the slot 0..9, as the slot chooser numbers it
};

// --export-csv SECTION [--battlescape | --savegame N]: writes nothing at all.
int ExportSectionCsv(GameFolder& folder, const CsvTarget& target, std::ostream& out, std::ostream& err);

// --import-csv SECTION FILE [--battlescape | --savegame N]: the first-run backup first, as every
// start; then every line checked, and either nothing written (the first errors on err, status 2) or
// the changed values and names saved as S saves them, mirror included (status 0).
int ImportSectionCsv(GameFolder& folder, const CsvTarget& target, std::string_view csv, std::string_view file,
                     std::ostream& out, std::ostream& err);

// --import-csv FILE: a text mod, lines of any number of sections (its Section and Executable
// columns say where each goes). The first-run backup first; every line of every section checked
// before anything is written; then the sections written one after the other, and when a write fails
// both executables put back as they were. A field of a section kept in both executables that the
// file gives for one of them only is written into both; one it gives for both, into each as given.
int ImportTextMod(GameFolder& folder, std::string_view csv, std::string_view file, std::ostream& out,
                  std::ostream& err);

// Whether a name is the name of a section of the rules or saved-game menus, or of a map file
// (letter case ignored).
bool IsSectionName(std::string_view name);

}  // namespace quord
