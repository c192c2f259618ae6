// Each copy is written under a temporary name beside its place, checked against its original's
// length and flushed to the disk; only when every copy is whole are they renamed into place and
// the list file written, through a temporary file and a rename of its own. A full disk or any
// other failure on the way leaves neither a cut-short copy nor a list file.
#include "mods/first_run_backup.h"

#include <string>
#include <vector>

#include "mods/mod_files.h"

namespace quord {

namespace {

constexpr const char* kListFile = "QUOR'BAK.ORD";
constexpr const char* kStagingSuffix = ".PART";

enum class CopyState {
  Keep,       // a copy from an earlier run with the game file's length, or of a file the game lacks
  Make,       // no copy yet
  Replace,    // a copy of another length than the game file's: cut short, or of another game
  NotInGame,  // a map file that neither the game folder nor the backup holds
};

struct BackupCopy {
  ModFile file;
  CopyState state;
  int64_t copy_length = 0;
  int64_t game_length = 0;
  bool Copied() const { return state == CopyState::Make || state == CopyState::Replace; }
};

// What the backup made, in order, so that a failure can take it away again.
struct Made {
  std::vector<std::string> files;
  std::vector<std::string> folders;
};

BackupCopy Examine(const GameFolder& folder, const std::string& root, const ModFile& file) {
  const std::string copy = root + file.inside;
  BackupCopy examined{file, CopyState::Make, folder.Length(copy), 0};
  const bool has_copy = folder.Exists(copy);
  if (file.kind != ModFile::Kind::InGame) {
    examined.state = has_copy ? CopyState::Keep : CopyState::NotInGame;
  } else if (has_copy) {
    examined.game_length = folder.Length(file.name);
    examined.state = examined.copy_length == examined.game_length ? CopyState::Keep : CopyState::Replace;
  }
  return examined;
}

std::vector<BackupCopy> ExamineBackupFolder(const GameFolder& folder, const ModDefinition& mod,
                                            const std::string& root) {
  std::vector<BackupCopy> copies;
  for (const ModFile& file : FilesOfMod(folder, mod, root)) copies.push_back(Examine(folder, root, file));
  return copies;
}

bool AnyKept(const std::vector<BackupCopy>& copies) {
  for (const BackupCopy& copy : copies) {
    if (copy.state == CopyState::Keep) return true;
  }
  return false;
}

// Copies from an earlier run are there, and some would be made or replaced from the game as it
// is now, which may be modded since: the user decides.
bool NeedsConsent(const std::vector<BackupCopy>& copies) {
  bool earlier_copies = false, new_copies = false;
  for (const BackupCopy& copy : copies) {
    earlier_copies = earlier_copies || copy.state == CopyState::Keep || copy.state == CopyState::Replace;
    new_copies = new_copies || copy.Copied();
  }
  return earlier_copies && new_copies;
}

bool UserAgreesToCopy(Editor& editor, const std::vector<BackupCopy>& copies) {
  Screen& screen = editor.screen();
  screen.PrintLine("QUOR'BAK.ORD is missing, but QUOR'BAK\\ holds copies from an earlier run.");
  screen.PrintLine("Copies with the length of the game's file are kept. These are not whole:");
  for (const BackupCopy& copy : copies) {
    if (copy.state == CopyState::Make) screen.PrintLine("  " + copy.file.name + ": missing");
    if (copy.state == CopyState::Replace) {
      screen.PrintLine("  " + copy.file.name + ": " + std::to_string(copy.copy_length) +
                       " bytes, the game's " + std::to_string(copy.game_length));
    }
  }
  screen.PrintLine("Copy them from the game as it is now? Their earlier state is lost.");
  return AskAnswer(editor, "(Y)es, (N)o? ") == "y";
}

bool LeftAsItWas(Editor& editor) {
  editor.screen().PrintLine("Nothing changed; the next start asks again. Press any key...");
  editor.console.WaitKey();
  return true;
}

// The folder a file lies in: everything before its last separator.
std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find_last_of('\\'));
}

// Writes the copy under its temporary name; "OK" only when it is whole and on the disk.
bool StageCopy(Editor& editor, const std::string& root, const BackupCopy& copy, Made& made) {
  const GameFolder& folder = editor.folder;
  const std::string staged = root + copy.file.inside + kStagingSuffix;
  editor.screen().PrintZone("Copy " + copy.file.name);
  bool copied = CreateFolderPath(folder, root, copy.file.inside, &made.folders);
  if (copied) {
    made.files.push_back(staged);
    copied = CopyWhole(folder, copy.file.name, staged) && folder.Sync(staged);
  }
  ReportCopy(editor, copied);
  return copied;
}

// Every copy is whole: the staged ones take their places, and the folders holding them are
// flushed so that the list file cannot reach the disk before them.
bool PutCopiesInPlace(Editor& editor, const std::string& root, const std::vector<BackupCopy>& copies,
                      Made& made) {
  const GameFolder& folder = editor.folder;
  for (const BackupCopy& copy : copies) {
    if (!copy.Copied()) continue;
    const std::string place = root + copy.file.inside;
    if (!folder.Rename(place + kStagingSuffix, place) || !folder.Sync(FolderOf(place))) {
      editor.screen().PrintLine("Error writing " + place);
      return false;
    }
    made.files.push_back(place);
  }
  return folder.Sync(FolderOf(root));
}

// Removes what the backup made, newest first; true when nothing of it is left.
bool RemoveMade(Editor& editor, const Made& made) {
  const GameFolder& folder = editor.folder;
  bool removed = true;
  const auto remove = [&](const std::string& path) {
    if (!folder.Exists(path) || folder.Delete(path)) return;
    editor.screen().PrintLine("Couldn't remove " + path + "!");
    removed = false;
  };
  for (auto file = made.files.rbegin(); file != made.files.rend(); ++file) remove(*file);
  for (auto level = made.folders.rbegin(); level != made.folders.rend(); ++level) remove(*level);
  return removed;
}

bool BackupFailed(Editor& editor, const Made& made) {
  Screen& screen = editor.screen();
  screen.PrintLine(RemoveMade(editor, made) ? "No backup made: what was copied for it has been removed."
                                            : "No backup made.");
  screen.PrintLine("The next start tries again. Press any key...");
  editor.console.WaitKey();
  return false;
}

}  // namespace

bool FirstRunBackup(Editor& editor, ModDefinition& mod, ExportCaller& caller) {
  Screen& screen = editor.screen();
  const GameFolder& folder = editor.folder;
  mod = BackupModDefinition();
  caller = ExportCaller::FromDialog;
  const std::string title = TrimModText(mod.ModTitle);
  const std::string root = title + "\\";

  const std::vector<BackupCopy> copies = ExamineBackupFolder(folder, mod, root);
  if (NeedsConsent(copies) && !UserAgreesToCopy(editor, copies)) return LeftAsItWas(editor);

  Made made;
  screen.PrintLine("Moving files:");
  if (folder.CreateFolder(title)) made.folders.push_back(title);
  for (const BackupCopy& copy : copies) {
    if (copy.Copied()) {
      if (!StageCopy(editor, root, copy, made)) return BackupFailed(editor, made);
    } else if (copy.state == CopyState::Keep) {
      screen.PrintZone("Keep " + copy.file.name);
      screen.PrintLine("OK");
    } else {
      screen.PrintLine("File not found: " + copy.file.name);
      editor.console.Pause(kReadablePause);
    }
    editor.console.Pause(kShortPause);
  }
  if (!PutCopiesInPlace(editor, root, copies, made)) return BackupFailed(editor, made);

  screen.PrintLine("");
  screen.PrintZone("Writing .ORD file...");
  if (!folder.WriteWholeOrNothing(kListFile, FormatModListFile(mod))) {
    screen.PrintLine(std::string("Error writing ") + kListFile);
    return BackupFailed(editor, made);
  }
  screen.PrintLine("OK");
  editor.console.Pause(kShortPause);
  screen.Print(AnyKept(copies) ? "Backup saved as " + title + "; the copies already there were kept."
                               : "Current settings saved as " + title + ".");
  return true;
}

}  // namespace quord
