#pragma once
// What the export and the first-run backup share: the game files a mod carries and where their
// copies lie in its folder, a copy checked by its length, the progress line's verdict and a
// question answered on its own line.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/editor.h"
#include "mods/mod_definition.h"

namespace quord {

inline constexpr int kShortPause = 50;      // after every file
inline constexpr int kReadablePause = 450;  // so that an error line can be read

struct ModFile {
  enum class Kind {
    InGame,    // to be copied
    NotFound,  // a file line naming no file of the game folder
    Refused,   // a file line that would lead outside the game folder
  };
  Kind kind;
  std::string name;              // as the progress lines show it: "Ufoexe\UFO2P.EXE" or the trimmed file line
  std::string inside;            // the copy's path inside the mod folder, spelled as in the game folder
  std::filesystem::path real{};  // the game's file, where a file line found it
};

// The files of a mod in the export's order: the executables it includes, then its non-blank file
// lines. `root` is the mod folder with its separator ("T\").
std::vector<ModFile> FilesOfMod(const GameFolder& folder, const ModDefinition& mod, const std::string& root);

// Copies a file and checks that the copy has the original's length (a full disk cuts it short).
bool CopyWhole(const GameFolder& folder, const std::string& from, const std::string& to);
// The same on paths the game folder has resolved already (resolving looks at every folder on the
// way, and a mod's copies are many).
bool CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to);
bool CopyWholeTo(const GameFolder& folder, const std::filesystem::path& from, const std::string& to);

// "OK" or "Error" at the end of a "Copy ..." progress line; an error stays readable for a moment.
void ReportCopy(Editor& editor, bool copied);

// Prints the question's prompt and reads the answer on the same line, trimmed and in lower case.
std::string AskAnswer(Editor& editor, const std::string& prompt);

// "Choice: " and the number of an edition typed on the same row; nothing for a number outside the
// editions, and for Esc, which chooses none. Start-up and the import ask it of an executable of
// unknown size.
std::optional<int> AskEdition(Editor& editor);

// Waits for any key; the window's close request ends the program.
void WaitForAnyKey(Editor& editor);

}  // namespace quord
