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

void CopyIntoMod(Editor& editor, const std::string& root, const ModFile& file) {
  const GameFolder& folder = editor.folder;
  Screen& screen = editor.screen();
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
      ReportCopy(editor, CopyWhole(folder, file.name, root + file.inside));
      break;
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
  for (const ModFile& file : FilesOfMod(folder, mod, root)) CopyIntoMod(editor, root, file);
  screen.Print("Current settings saved as " + title + ".");
  return ExportOutcome::Written;
}

}  // namespace quord
