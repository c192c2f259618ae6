// The import, in the order that keeps the game whole: first everything that could stop it is
// checked (the mod's title and file lines, its executables and their editions, the game's
// executables), so a stop changes nothing; then the previous-settings save, so that the import
// can be undone; then the copies, each put in place whole; then the sections, ported in memory
// and written into the game's executables all at once, or not at all.
//
// A mod comes from other players: its title and file lines never lead outside the game folder,
// and its executables are read only as far as they reach. A section whose tables the mod's
// executable lacks, or whose names do not fit the game's name block, is not ported ("x") and keeps
// the game's data.
#include "mods/mod_import.h"

#include <optional>

#include "data/editions.h"
#include "mods/export.h"
#include "mods/game_writes.h"
#include "mods/mod_files.h"
#include "mods/section_port.h"

namespace quord {

namespace {

constexpr int kSettlePause = 200;  // after the previous-settings save
constexpr const char* kStagingSuffix = ".QUORD-IMPORT";

// One of the two executables as the import meets it: in the mod folder and in the game.
struct ExecutableKind {
  const char* path;       // relative to the game folder, and to the mod folder
  const char* file_name;  // as the detection messages name it
  int (*edition_of_size)(int64_t size);
  const char* abort_line;
};

constexpr ExecutableKind kCityKind = {"Ufoexe\\UFO2P.EXE", "UFO2P.EXE", EditionOfUfoSize,
                                      "5. Abort (highly recommended!)"};
constexpr ExecutableKind kTacticalKind = {"Tacexe\\TACP.EXE", "TACP.EXE", EditionOfTacSize,
                                          "5. Abort (highly recommended)"};

// The files the import holds open while it runs: the mod's executables and the game's.
struct OpenFiles {
  GameFile mod_city;
  GameFile mod_tactical;
  GameFile game_city;
  GameFile game_tactical;
};

ImportOutcome BackToDialog(Editor& editor) {
  editor.state.CloseAllFiles();
  editor.screen().SetColor(15, 0);
  editor.screen().Cls();
  return ImportOutcome::BackToDialog;
}

ImportOutcome Stop(Editor& editor, const std::string& message) {
  Screen& screen = editor.screen();
  screen.PrintLine(message);
  screen.PrintLine("Operation can't continue. Press any key...");
  WaitForAnyKey(editor);
  return BackToDialog(editor);
}

// ---- File lines ---------------------------------------------------------------------------------

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts(1);
  for (char c : path) {
    if (c == '\\' || c == '/') {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  if (parts.back().empty()) parts.pop_back();
  return parts;
}

bool IsProgramPackage(const std::string& line) {
  const std::vector<std::string> parts = Components(line);
  if (parts.empty()) return false;
  for (std::string_view title : {kBackupTitle, kPreviousTitle}) {
    if (EqualsIgnoringCase(parts.front(), title)) return true;
    if (parts.size() == 1 && EqualsIgnoringCase(parts.front(), std::string(title) + ".ORD")) return true;
  }
  return false;
}

bool NamesGameExecutable(const std::string& line) {
  const std::vector<std::string> parts = Components(line);
  for (const ExecutableKind* kind : {&kCityKind, &kTacticalKind}) {
    const std::vector<std::string> executable = Components(kind->path);
    if (parts.size() == executable.size() && EqualsIgnoringCase(parts[0], executable[0]) &&
        EqualsIgnoringCase(parts[1], executable[1]))
      return true;
  }
  return false;
}

// Why a line is not copied back, or "" (then its two places are filled in).
std::string RefusalOf(const GameFolder& folder, const std::string& root, ImportLine& line) {
  const std::optional<std::filesystem::path> target = folder.Resolve(line.line);
  const std::optional<std::filesystem::path> source = folder.Resolve(root + line.line);
  if (!target || !source) return "Refused (outside the game folder): ";
  if (IsProgramPackage(line.line)) return "Refused (the program's own backups): ";
  if (NamesGameExecutable(line.line)) return "Refused (executables are ported, never copied): ";
  if (!SurvivesListFile(line.line)) return "Refused (no list file can hold it): ";
  line.source = *source;
  line.target = *target;
  return "";
}

// ---- The mod's executables ----------------------------------------------------------------------

// The edition of the mod's executable by its size, or as the user chooses it.
std::optional<int> ModEdition(Editor& editor, const ExecutableKind& kind, int64_t length) {
  Screen& screen = editor.screen();
  const std::string file_name = kind.file_name;
  const int edition = kind.edition_of_size(length);
  if (edition >= 0) {
    screen.PrintLine(std::string(kEditions[static_cast<size_t>(edition)].name) + " of " + file_name +
                     " detected.");
    return edition;
  }
  screen.PrintLine("Unknown filesize (" + file_name + "). Warning: problems may occur if you continue!");
  screen.PrintLine("Select version:");
  for (const Edition& known : kEditions) screen.PrintLine(known.prompt_line);
  screen.PrintLine(kind.abort_line);
  return AskEdition(editor);
}

// Opens one of the mod's executables and finds its edition; false when the import stops (the
// user told, the screen cleared for the dialogue).
bool OpenModExecutable(Editor& editor, const ExecutableKind& kind, const std::string& title, GameFile& file,
                       std::optional<ModExecutable>& executable) {
  const GameFolder& folder = editor.folder;
  const std::string path = title + "\\" + kind.path;
  const int64_t length = folder.Length(path);
  if (length == 0) {
    Stop(editor, "Error: Couldn't find " + path + (&kind == &kCityKind ? "." : ""));
    return false;
  }
  const std::optional<int> edition = ModEdition(editor, kind, length);
  if (!edition) {
    BackToDialog(editor);
    return false;
  }
  const std::optional<std::filesystem::path> real = folder.Resolve(path);
  if (!real || !file.Open(*real) || file.CurrentLength() != file.Length()) {
    Stop(editor, "Couldn't open " + path + "!");
    return false;
  }
  executable = ModExecutable{*edition, file.Bytes(0, file.Length())};
  return true;
}

// Opens one of the game's executables for writing; false when the import stops.
bool OpenGameExecutable(Editor& editor, const ExecutableKind& kind, GameFile& file) {
  const std::optional<std::filesystem::path> real = editor.folder.Resolve(kind.path);
  if (!real || !file.Open(*real)) {
    Stop(editor, std::string("Couldn't open ") + kind.path + "!");
    return false;
  }
  file.SetDisplayName(kind.path);
  if (file.IsReadOnly()) {
    Stop(editor, std::string(kind.path) + " is read-only: nothing can be imported into it.");
    return false;
  }
  return true;
}

// ---- The previous-settings save -----------------------------------------------------------------

// QUOR'PRV lists every file the import writes: both executables when it ports any (a mod of one
// executable writes the other one too, for the sections both hold), and the lines it copies back.
ModDefinition PreviousSettings(const ModDefinition& mod, const std::vector<ImportLine>& lines) {
  ModDefinition previous;
  previous.ModTitle = std::string(kPreviousTitle);
  const int executables = mod.IncludeCityscape == 1 || mod.IncludeBattlescape == 1 ? 1 : 0;
  previous.IncludeCityscape = executables;
  previous.IncludeBattlescape = executables;
  previous.IncludeStrings = mod.IncludeStrings;
  previous.AdditionalFiles.clear();
  for (const ImportLine& line : lines) {
    if (line.refusal.empty()) previous.AdditionalFiles.push_back(line.line);
  }
  previous.AdditionalFiles.emplace_back();
  return previous;
}

// False when the import goes back to the dialogue (the user's "a", or the save failed).
bool SavePreviousSettings(Editor& editor, const ModDefinition& mod, const std::vector<ImportLine>& lines) {
  Screen& screen = editor.screen();
  screen.PrintLine(
      "Saving current settings to QUOR'PRV. Warning: this will overwrite any previous QUOR'PRV files.");
  ModDefinition previous = PreviousSettings(mod, lines);
  ExportCaller caller = ExportCaller::BeforeImport;
  switch (ExportMod(editor, previous, caller)) {
    case ExportOutcome::Written:
      break;
    case ExportOutcome::Cancelled:
      screen.PrintLine("QUOR'PRV kept as it was: importing it will not undo this import.");
      break;
    case ExportOutcome::Incomplete:
      screen.NewLine();
      Stop(editor, "QUOR'PRV could not save every file the import changes: nothing was imported.");
      return false;
    case ExportOutcome::BackToDialog:
      BackToDialog(editor);
      return false;
  }
  screen.PrintLine("");
  editor.console.Pause(kSettlePause);
  return true;
}

// ---- The copies ---------------------------------------------------------------------------------

enum class Entry { Missing, File, Other };

// What lies at a path of the game folder; Other for a path that leads out of it.
struct Found {
  Entry entry = Entry::Other;
  std::filesystem::path path;
};

Found Find(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return {Entry::Missing, path};
  return {std::filesystem::is_regular_file(status) ? Entry::File : Entry::Other, path};
}

// Copies the mod's file over the game's through a copy beside it, so that a copy cut short (a full
// disk) never takes the game file's place. The copy's name is never a link.
bool CopyReplacing(const GameFolder& folder, const ImportLine& line) {
  std::error_code error;
  if (!std::filesystem::is_directory(line.target.parent_path(), error) &&
      !CreateFolderPath(folder, "", line.line))
    return false;
  std::filesystem::path staged = line.target;
  staged += kStagingSuffix;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(staged, error))) return false;
  bool copied = CopyWholeFile(line.source, staged);
  if (copied) std::filesystem::rename(staged, line.target, error);
  copied = copied && !error;
  if (!copied) std::filesystem::remove(staged, error);
  return copied;
}

// A file the mod lists but does not hold, and the game does: typically one that QUOR'PRV lists and
// that did not exist before the import it was saved for.
void OfferDeletion(Editor& editor, const std::string& line, std::string& remembered) {
  Screen& screen = editor.screen();
  if (remembered != "a") {
    screen.PrintLine("Source file not found! Delete copy?");
    screen.PrintLine("Recommended Yes if importing QUOR'PRV, No otherwise.");
    remembered = AskAnswer(editor, "Choice? (Y)es, (N)o, (A)ll ");
  }
  if (remembered != "y" && remembered != "a") {
    screen.PrintLine("File not deleted!");
    return;
  }
  screen.PrintZone("Deleting...");
  screen.PrintLine(editor.folder.Delete(line) ? "OK" : "Error");
}

void CopyBackLine(Editor& editor, const ImportLine& line, std::string& remembered) {
  Screen& screen = editor.screen();
  screen.PrintZone("Copy " + line.line);
  const Entry in_mod = Find(line.source).entry;
  if (in_mod == Entry::File) {
    ReportCopy(editor, CopyReplacing(editor.folder, line));
  } else if (in_mod == Entry::Missing && Find(line.target).entry == Entry::File) {
    screen.NewLine();
    OfferDeletion(editor, line.line, remembered);
  } else {
    ReportCopy(editor, false);
  }
}

void CopyBack(Editor& editor, const std::vector<ImportLine>& lines) {
  std::string remembered;  // the last answer to the deletion question
  for (const ImportLine& line : lines) {
    if (line.refusal.empty()) {
      CopyBackLine(editor, line, remembered);
    } else {
      editor.screen().PrintLine(line.refusal + line.line);
      editor.console.Pause(kReadablePause);
    }
    editor.console.Pause(kShortPause);
  }
}

// ---- The sections -------------------------------------------------------------------------------

// Ports every section of a pass, a dot or a cross each; the crosses' reasons follow the line.
int PortPassOf(Editor& editor, PortPass pass, const ModContents& mod, GameExecutables& game) {
  Screen& screen = editor.screen();
  screen.Print(pass == PortPass::City ? "Importing UFO2P.EXE" : "Importing TACP.EXE");
  std::vector<std::string> failures;
  for (const SectionDescriptor* section : SectionsOfPass(pass)) {
    const std::string why = PortSection(*section, pass, mod, game);
    screen.Print(why.empty() ? "." : "x");
    if (!why.empty()) failures.push_back("  x " + std::string(section->name) + ": " + why);
  }
  screen.NewLine();
  for (const std::string& failure : failures) screen.PrintLine(failure);
  return static_cast<int>(failures.size());
}

// The whole of an open file, as its map shows it; empty when it is no longer as long as when it was
// opened.
std::string_view WholeFile(const GameFile& file) {
  if (file.CurrentLength() != file.Length()) return {};
  return file.Bytes(0, file.Length());
}

void PortSections(Editor& editor, const ModDefinition& mod, const ModContents& contents, OpenFiles& files) {
  Screen& screen = editor.screen();
  const std::string_view city_before = WholeFile(files.game_city);
  const std::string_view tactical_before = WholeFile(files.game_tactical);
  if (city_before.empty() || tactical_before.empty()) {
    screen.PrintLine(
        "The game's executables have changed on disk since they were opened: no section was ported.");
    return;
  }
  GameExecutables game{editor.UfoVersion, std::string(city_before), editor.TacVersion,
                       std::string(tactical_before)};
  int failed = 0;
  if (mod.IncludeCityscape == 1) failed += PortPassOf(editor, PortPass::City, contents, game);
  if (mod.IncludeBattlescape == 1) failed += PortPassOf(editor, PortPass::Tactical, contents, game);

  screen.PrintZone("Writing executables");
  const std::vector<std::string> problems = WriteChanges(
      {{&files.game_city, kCityKind.path, city_before, game.city, game.city_written},
       {&files.game_tactical, kTacticalKind.path, tactical_before, game.tactical, game.tactical_written}});
  if (!problems.empty()) {
    screen.PrintLine("Error");
    bool put_back = true;
    for (const std::string& problem : problems) {
      screen.PrintLine(problem);
      put_back = put_back && problem.find("could not be put back") == std::string::npos;
    }
    screen.PrintLine(put_back ? "No section was ported." : "Import QUOR'PRV to put back what was written.");
    return;
  }
  screen.PrintLine("OK");
  if (failed > 0) {
    screen.PrintLine(std::to_string(failed) + (failed == 1 ? " section was" : " sections were") +
                     " not ported (x): the game keeps its own data there.");
  }
}

}  // namespace

std::vector<ImportLine> ImportLines(const GameFolder& folder, const ModDefinition& mod,
                                    const std::string& title) {
  std::vector<ImportLine> lines;
  for (const std::string& raw : mod.AdditionalFiles) {
    ImportLine line{TrimModText(raw), ""};
    if (line.line.empty()) continue;
    line.refusal = RefusalOf(folder, title + "\\", line);
    lines.push_back(std::move(line));
  }
  return lines;
}

ImportOutcome ImportMod(Editor& editor, ModDefinition& mod) {
  Screen& screen = editor.screen();
  screen.SetColor(7, 0);
  screen.Cls();
  editor.state.CloseAllFiles();  // the copies may replace files a section had open
  const std::string title = TrimModText(mod.ModTitle);
  mod.ModTitle = title;
  if (!IsSafeModTitle(title)) return Stop(editor, "Refused (not a folder of the game folder): " + title);
  const std::vector<ImportLine> lines = ImportLines(editor.folder, mod, title);

  OpenFiles files;
  ModContents contents;
  contents.strings = mod.IncludeStrings == 1;
  if (mod.IncludeCityscape == 1 &&
      !OpenModExecutable(editor, kCityKind, title, files.mod_city, contents.city))
    return ImportOutcome::BackToDialog;
  if (mod.IncludeBattlescape == 1 &&
      !OpenModExecutable(editor, kTacticalKind, title, files.mod_tactical, contents.tactical))
    return ImportOutcome::BackToDialog;
  const bool ports = contents.city || contents.tactical;
  if (ports && (!OpenGameExecutable(editor, kCityKind, files.game_city) ||
                !OpenGameExecutable(editor, kTacticalKind, files.game_tactical)))
    return ImportOutcome::BackToDialog;

  if (!EqualsIgnoringCase(title, kPreviousTitle) && !SavePreviousSettings(editor, mod, lines))
    return ImportOutcome::BackToDialog;
  mod.ModTitle = title;
  CopyBack(editor, lines);
  if (ports) PortSections(editor, mod, contents, files);
  editor.state.CloseAllFiles();
  return ImportOutcome::Done;
}

}  // namespace quord
