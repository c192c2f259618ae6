#pragma once
// The import of a mod over the game in the game folder, whatever edition either side is: the
// previous-settings save "QUOR'PRV" first, then the mod's additional files copied back, then every
// section of the SectionTable ported from the mod's executables into the game's.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/editor.h"
#include "mods/mod_definition.h"

namespace quord {

// A file line of a mod as the import takes it: copied back, or refused with the reason the
// progress line gives.
struct ImportLine {
  std::string line;     // trimmed
  std::string refusal;  // "" when it is copied back
  // Where the copy in the mod folder and the game's file lie, when it is copied back.
  std::filesystem::path source{};
  std::filesystem::path target{};
};

// The non-blank file lines of a mod titled `title` (trimmed). A line is refused when it, or its
// copy in the mod folder, would lead outside the game folder; when it names the program's own
// packages (QUOR'BAK, QUOR'PRV) or one of the game's two executables, which the import ports and
// never copies; and when a list file cannot hold it, since then QUOR'PRV could not list it.
std::vector<ImportLine> ImportLines(const GameFolder& folder, const ModDefinition& mod,
                                    const std::string& title);

enum class ImportOutcome {
  Done,          // the import ran to its end (what failed on the way is reported line by line)
  BackToDialog,  // the import stopped or was aborted; the dialogue shows the definition again
};

// Runs the import of the definition (the title names the mod: T.ORD and T\), printing its progress
// from the top of a cleared screen. Everything that can stop it is checked before anything is
// written: the mod's title and executables, their editions, the game's executables. The game's
// executables are written all at once at the end, or not at all.
ImportOutcome ImportMod(Editor& editor, ModDefinition& mod);

}  // namespace quord
