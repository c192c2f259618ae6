// The export: T.ORD first, then the copies into T\, one progress line per file. A mod's title and
// file lines come from the user or from a mod made elsewhere, so neither may lead outside the game
// folder: an unsafe title stops the export, an unsafe file line is refused and skipped.
#include "mods/export.h"

#include <filesystem>
#include <optional>

#include "engine/value_entry.h"

namespace quord {

namespace {

constexpr int kShortPause = 50;
constexpr int kReadablePause = 450;
constexpr int kAnswerLength = 8;

std::string Lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The overwrite question's answer, typed on the line of the question.
std::string AskOverwrite(Editor& editor) {
  Screen& screen = editor.screen();
  screen.Print("(Y)es, (N)o, (A)bort? ");
  int row = screen.CursorRow(), column = screen.CursorCol(), fg = screen.Foreground(),
      bg = screen.Background();
  std::string answer = LineInput(editor, "", column, row, kAnswerLength, InputMode::Text, 14, 1);
  screen.SetColor(fg, bg);
  screen.Locate(row, 1);
  screen.NewLine();
  return Lowercase(TrimModText(answer));
}

ExportOutcome CannotContinue(Editor& editor, const std::string& message) {
  Screen& screen = editor.screen();
  screen.PrintLine(message);
  screen.PrintLine("Operation can't continue. Press any key...");
  editor.console.WaitKey();
  editor.state.CloseAllFiles();
  return ExportOutcome::BackToDialog;
}

void ReportCopy(Editor& editor, bool copied) {
  editor.screen().PrintLine(copied ? "OK" : "Error");
  if (!copied) editor.console.Pause(kReadablePause);
}

void CopyExecutable(Editor& editor, const std::string& title, const std::string& folder_name,
                    const std::string& file_name) {
  const GameFolder& folder = editor.folder;
  std::string path = folder_name + "\\" + file_name;
  folder.CreateFolder(title + "\\" + folder_name);  // an existing folder is reused
  editor.screen().PrintZone("Copy " + path);
  ReportCopy(editor, folder.Copy(path, title + "\\" + path));
  editor.console.Pause(kShortPause);
}

// A file's path with the letter case of its folders and name as they are in the game folder, so
// that the copy lies in the same sub-folders as the original.
std::string SpellingOnDisk(const GameFolder& folder, const std::string& line) {
  std::string prefix, spelled;
  size_t start = 0;
  while (start < line.size()) {
    size_t end = line.find_first_of("\\/", start);
    if (end == std::string::npos) end = line.size();
    prefix += line.substr(start, end - start);
    std::optional<std::filesystem::path> real = folder.Resolve(prefix);
    if (!real) return line;
    spelled += real->filename().string();
    if (end < line.size()) {
      prefix += '\\';
      spelled += '\\';
    }
    start = end + 1;
  }
  return spelled;
}

void CopyAdditionalFile(Editor& editor, const std::string& title, const std::string& line) {
  const GameFolder& folder = editor.folder;
  Screen& screen = editor.screen();
  std::string root = title + "\\";
  if (!GameFolder::IsSafeRelative(line) || !GameFolder::IsSafeRelative(root + line)) {
    screen.PrintLine("Refused (outside the game folder): " + line);
    editor.console.Pause(kReadablePause);
  } else if (folder.Exists(line)) {
    std::string spelled = SpellingOnDisk(folder, line);
    CreateFolderPath(folder, root, spelled);
    screen.PrintZone("Copy " + line);
    ReportCopy(editor, folder.Copy(line, root + spelled));
  } else {
    screen.PrintLine("File not found: " + line);
    editor.console.Pause(kReadablePause);
  }
  editor.console.Pause(kShortPause);
}

}  // namespace

ExportOutcome ExportMod(Editor& editor, ModDefinition& mod, ExportCaller& caller) {
  Screen& screen = editor.screen();
  const GameFolder& folder = editor.folder;
  const std::string title = TrimModText(mod.ModTitle);
  mod.ModTitle = title;
  if (!IsSafeModTitle(title)) return CannotContinue(editor, "Invalid mod title: " + title);

  const std::string list_file = title + ".ORD";
  if (folder.Exists(list_file)) {
    screen.PrintLine(title);
    screen.PrintLine("A mod with that name already exists. Overwrite?");
    std::string answer = AskOverwrite(editor);
    if (answer != "y") {
      if (answer == "a") caller = ExportCaller::FromDialog;
      return caller == ExportCaller::FromDialog ? ExportOutcome::BackToDialog : ExportOutcome::Cancelled;
    }
  }

  screen.PrintZone("Writing .ORD file...");
  if (!folder.WriteWhole(list_file, FormatModListFile(mod))) {
    return CannotContinue(editor, "Error writing " + list_file);
  }
  screen.PrintLine("OK");
  editor.console.Pause(kShortPause);
  editor.state.CloseAllFiles();

  screen.PrintLine("");
  screen.PrintLine("Moving files:");
  if (!folder.CreateFolder(title)) screen.PrintLine("Error creating " + title + "\\" + ". Already exists?");
  if (mod.IncludeCityscape == 1) CopyExecutable(editor, title, "Ufoexe", "UFO2P.EXE");
  if (mod.IncludeBattlescape == 1) CopyExecutable(editor, title, "Tacexe", "TACP.EXE");
  for (const std::string& raw_line : mod.AdditionalFiles) {
    std::string line = TrimModText(raw_line);
    if (!line.empty()) CopyAdditionalFile(editor, title, line);
  }
  screen.Print("Current settings saved as " + title + ".");
  return ExportOutcome::Written;
}

bool FirstRunBackup(Editor& editor, ModDefinition& mod, ExportCaller& caller) {
  mod = BackupModDefinition();
  caller = ExportCaller::FromDialog;
  return ExportMod(editor, mod, caller) == ExportOutcome::Written;
}

}  // namespace quord
