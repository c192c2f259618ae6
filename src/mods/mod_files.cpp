/*
 * Turns a mod definition into the list of game files it carries, copies files with a check on
 * their length, and asks the user short questions. FilesOfMod sorts each file line into found,
 * missing or refused, and keeps the path it resolved for a found one, which CopyWholeTo can take
 * as its source. The executables are listed without such a path and have to be resolved by name,
 * as CopyWhole does. Both copy routes end in CopyWholeFile. The two questions read on the prompt's
 * own row and then move the cursor to the next one.
 */
#include "mods/mod_files.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "data/editions.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kAnswerLength = 8;
constexpr int kChoiceLength = 6;

// Changes the letters A to Z and leaves other bytes alone, whatever the locale.
std::string Lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A file's path with the letter case of its folders and name as they are in the game folder, so
// that the copy lies in the same sub-folders as the original.
std::string SpellingOnDisk(const GameFolder& folder, const std::filesystem::path& real) {
  // Works on the path's text without looking at the disk: with the root C:\Game,
  // C:\Game\Ufodata\Citymap.dat gives Ufodata\Citymap.dat.
  std::string spelled = real.lexically_relative(folder.Root()).generic_string();
  std::replace(spelled.begin(), spelled.end(), '/', '\\');
  return spelled;
}

// The line is checked by itself, as the source, and behind `root`, as the place of the copy; both
// must pass before the disk is looked at.
ModFile FileLine(const GameFolder& folder, const std::string& root, const std::string& line) {
  if (!GameFolder::IsSafeRelative(line) || !GameFolder::IsSafeRelative(root + line))
    return {ModFile::Kind::Refused, line, line};
  const std::optional<std::filesystem::path> real = folder.Resolve(line);
  std::error_code error;
  if (!real || !std::filesystem::exists(*real, error)) return {ModFile::Kind::NotFound, line, line};
  return {ModFile::Kind::InGame, line, SpellingOnDisk(folder, *real), *real};
}

}  // namespace

std::vector<ModFile> FilesOfMod(const GameFolder& folder, const ModDefinition& mod, const std::string& root) {
  std::vector<ModFile> files;
  // The executables keep the program's spelling; a missing one shows as a failed copy.
  if (mod.IncludeCityscape == 1)
    files.push_back({ModFile::Kind::InGame, "Ufoexe\\UFO2P.EXE", "Ufoexe\\UFO2P.EXE"});
  if (mod.IncludeBattlescape == 1)
    files.push_back({ModFile::Kind::InGame, "Tacexe\\TACP.EXE", "Tacexe\\TACP.EXE"});
  for (const std::string& raw_line : mod.AdditionalFiles) {
    // Blank lines, such as the input line that ends the list, give no entry. Repeated lines are
    // not merged.
    const std::string line = TrimModText(raw_line);
    if (!line.empty()) files.push_back(FileLine(folder, root, line));
  }
  return files;
}

bool CopyWhole(const GameFolder& folder, const std::string& from, const std::string& to) {
  const std::optional<std::filesystem::path> source = folder.Resolve(from);
  const std::optional<std::filesystem::path> target = folder.Resolve(to);
  return source && target && CopyWholeFile(*source, *target);
}

bool CopyWholeTo(const GameFolder& folder, const std::filesystem::path& from, const std::string& to) {
  const std::optional<std::filesystem::path> target = folder.Resolve(to);
  return target && CopyWholeFile(from, *target);
}

// Replaces an existing target and reports failure by its result, not by an exception. Lengths are
// compared, not contents. A copy that fails is not removed.
bool CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error))
    return false;
  const uintmax_t copied = std::filesystem::file_size(to, error);
  // Tested before the second file_size call, because a success there would reset `error` and hide
  // this failure.
  if (error) return false;
  const uintmax_t original = std::filesystem::file_size(from, error);
  return !error && copied == original;
}

void ReportCopy(Editor& editor, bool copied) {
  editor.screen().PrintLine(copied ? "OK" : "Error");
  if (!copied) editor.console.Pause(kReadablePause);
}

std::string AskAnswer(Editor& editor, const std::string& prompt) {
  Screen& screen = editor.screen();
  screen.Print(prompt);
  // Position and colours are noted before LineInput, which draws in its own colours. Going back to
  // column 1 of this row makes NewLine continue below the question, wherever the input left the
  // cursor.
  const int row = screen.CursorRow(), column = screen.CursorCol(), fg = screen.Foreground(),
            bg = screen.Background();
  const std::string answer = LineInput(editor, "", column, row, kAnswerLength, InputMode::Text, 14, 1);
  screen.SetColor(fg, bg);
  screen.Locate(row, 1);
  screen.NewLine();
  return Lowercase(TrimModText(answer));
}

std::optional<int> AskEdition(Editor& editor) {
  Screen& screen = editor.screen();
  screen.Print("Choice: ");
  const int row = screen.CursorRow();
  const std::string typed =
      LineInput(editor, "", screen.CursorCol(), row, kChoiceLength, InputMode::Number, 14, 1);
  screen.SetColor(7, 0);
  screen.Locate(row, 1);
  screen.NewLine();
  // Enter pads the typed text to the full length; Esc hands back the empty starting text.
  if (typed.size() != static_cast<size_t>(kChoiceLength)) return std::nullopt;
  const int64_t choice = ParseNumber(typed);
  // Editions count from 0, so kEditionCount itself is already outside.
  if (choice < 0 || choice >= kEditionCount) return std::nullopt;
  return static_cast<int>(choice);
}

// The close request is thrown as ProgramExit, so callers need no check of their own after the
// wait.
void WaitForAnyKey(Editor& editor) {
  if (editor.console.ReadKey() == kKeyClose) throw ProgramExit{};
}

}  // namespace quord
