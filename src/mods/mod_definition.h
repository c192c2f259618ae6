#pragma once
// A mod: a list file T.ORD beside a folder T\ of copied game files. The same format serves user
// mods, the first-run backup "QUOR'BAK" and the previous-settings save "QUOR'PRV".
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_folder.h"

namespace quord {

struct ModDefinition {
  std::string ModTitle;  // at most 8 characters; blanks at both ends are removed before use
  int IncludeCityscape = 1;
  int IncludeBattlescape = 0;
  int IncludeStrings = 0;
  std::vector<std::string> AdditionalFiles{""};  // game-relative paths; ends with one blank line
};

enum class ExportCaller { FromDialog, BeforeImport };

// The program's own mods: the first-run backup and the previous-settings save before an import.
inline constexpr std::string_view kBackupTitle = "QUOR'BAK";
inline constexpr std::string_view kPreviousTitle = "QUOR'PRV";

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A title or file line as the export and the list file use it: blanks and the zero bytes that pad
// a dialogue input removed at both ends.
std::string TrimModText(std::string_view text);

// The backup mod written on the first run.
ModDefinition BackupModDefinition();

// The text of a mod list file: the three flags as " 1" / " 0", then each non-blank file line
// trimmed, every line ended by carriage return and line feed. A line holding a comma is written
// between double quotes, so that it reads back as one line.
std::string FormatModListFile(const ModDefinition& mod);
// Reads a mod list file's text by the reading rules (flags as integers, then items to the end,
// split at commas outside double quotes, quotes dropped, one blank line appended).
ModDefinition ParseModListFile(std::string_view text);

// A title is usable as a file and folder name inside the game folder: trimmed, not empty, no path
// separators, no "." or "..", no drive colon, no control characters.
bool IsSafeModTitle(std::string_view trimmed_title);

// A title the user may not export to: the first-run backup, the user's only way back to the
// untouched game, and the game's own folders (any letter case).
bool IsReservedExportTitle(std::string_view trimmed_title);

// A trimmed file line that a list file gives back as the same one line when it is written and read
// again (a line holding both a comma and a double quote does not).
bool SurvivesListFile(std::string_view trimmed_line);

// Creates under root each folder level of a relative path, outermost first; the last component
// (the file name) is not created. Existing levels are no error. The levels it made are added to
// `made`, when given, so that a failed backup can take them away again.
bool CreateFolderPath(const GameFolder& folder, std::string_view root, std::string_view relative,
                      std::vector<std::string>* made = nullptr);

}  // namespace quord
