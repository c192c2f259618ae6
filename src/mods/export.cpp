// The export: T.ORD first, then the copies into T\, one progress line per file. A mod's title and
// file lines come from the user or from a mod made elsewhere, so neither may lead outside the game
// folder: an unsafe title stops the export, an unsafe file line is refused and skipped.
#include "mods/export.h"

#include "mods/mod_files.h"

namespace quord {

namespace {

ExportOutcome CannotContinue(Editor& editor, const std::string& message) {
  Screen& screen = editor.screen();
  screen.PrintLine(message);
  screen.PrintLine("Operation can't continue. Press any key...");
  editor.console.WaitKey();
  editor.state.CloseAllFiles();
  return ExportOutcome::BackToDialog;
}

// False when the copy was tried and failed.
bool CopyIntoMod(Editor& editor, const std::string& root, const ModFile& file) {
  const GameFolder& folder = editor.folder;
  Screen& screen = editor.screen();
  bool copied = true;
  switch (file.kind) {
    case ModFile::Kind::Refused:
      screen.PrintLine("Refused (outside the game folder): " + file.name);
      editor.console.Pause(kReadablePause);
      break;
    case ModFile::Kind::NotFound:
      screen.PrintLine("File not found: " + file.name);
      editor.console.Pause(kReadablePause);
      break;
    case ModFile::Kind::InGame:
      CreateFolderPath(folder, root, file.inside);  // existing folders are reused
      screen.PrintZone("Copy " + file.name);
      copied = file.real.empty() ? CopyWhole(folder, file.name, root + file.inside)
                                 : CopyWholeTo(folder, file.real, root + file.inside);
      ReportCopy(editor, copied);
      break;
  }
  editor.console.Pause(kShortPause);
  return copied;
}

// Why the dialogue may not export to a title, or "" when it may.
std::string ReservedTitleProblem(const std::string& title) {
  if (!IsReservedExportTitle(title)) return "";
  if (EqualsIgnoringCase(title, kBackupTitle)) {
    return "Refused: " + title + " is the first-run backup, the way back to the untouched game.";
  }
  return "Refused: " + title + " is one of the game's own folders.";
}

}  // namespace

ExportOutcome ExportMod(Editor& editor, ModDefinition& mod, ExportCaller& caller) {
  Screen& screen = editor.screen();
  const GameFolder& folder = editor.folder;
  const std::string title = TrimModText(mod.ModTitle);
  mod.ModTitle = title;
  if (!IsSafeModTitle(title)) return CannotContinue(editor, "Invalid mod title: " + title);
  if (caller == ExportCaller::FromDialog) {
    if (const std::string problem = ReservedTitleProblem(title); !problem.empty())
      return CannotContinue(editor, problem);
  }

  const std::string list_file = title + ".ORD";
  if (folder.Exists(list_file)) {
    screen.PrintLine(title);
    screen.PrintLine("A mod with that name already exists. Overwrite?");
    const std::string answer = AskAnswer(editor, "(Y)es, (N)o, (A)bort? ");
    if (answer != "y") {
      if (answer == "a") caller = ExportCaller::FromDialog;
      return caller == ExportCaller::FromDialog ? ExportOutcome::BackToDialog : ExportOutcome::Cancelled;
    }
  }

  // Through a temporary file: a list file that cannot be written whole keeps what it held.
  screen.PrintZone("Writing .ORD file...");
  if (!folder.WriteWholeOrNothing(list_file, FormatModListFile(mod))) {
    return CannotContinue(editor, "Error writing " + list_file);
  }
  screen.PrintLine("OK");
  editor.console.Pause(kShortPause);
  editor.state.CloseAllFiles();

  screen.PrintLine("");
  screen.PrintLine("Moving files:");
  if (!folder.CreateFolder(title)) screen.PrintLine("Error creating " + title + "\\" + ". Already exists?");
  const std::string root = title + "\\";
  bool whole = true;
  for (const ModFile& file : FilesOfMod(folder, mod, root)) whole = CopyIntoMod(editor, root, file) && whole;
  screen.Print("Current settings saved as " + title + ".");
  return whole ? ExportOutcome::Written : ExportOutcome::Incomplete;
}

}  // namespace quord
