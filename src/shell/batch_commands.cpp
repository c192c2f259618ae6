#include "shell/batch_commands.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "data/editions.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/save.h"
#include "mods/first_run_backup.h"
#include "mods/section_csv.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"

namespace quord {

namespace {

constexpr int kStatusDone = 0;
constexpr int kStatusTrouble = 2;

constexpr const char* kCityExe = "Ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalExe = "Tacexe\\TACP.EXE";
constexpr const char* kCityBackup = "QUOR'BAK\\ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalBackup = "QUOR'BAK\\tacexe\\TACP.EXE";

// A headless editor on the game folder, its editions told by the sizes of the executables.
class BatchSession {
 public:
  explicit BatchSession(GameFolder& folder)
      : backend_(std::vector<ScriptStep>{}, sink_), console_(backend_), editor_(console_, folder) {}

  Editor& editor() { return editor_; }

  // "" when both executables are there and of a known edition.
  std::string DetectEditions() {
    const int ufo = EditionOfUfoSize(editor_.folder.Length(kCityExe));
    const int tac = EditionOfTacSize(editor_.folder.Length(kTacticalExe));
    if (!editor_.folder.Exists(kCityExe)) return std::string("Couldn't find ") + kCityExe;
    if (!editor_.folder.Exists(kTacticalExe)) return std::string("Couldn't find ") + kTacticalExe;
    if (ufo < 0) return std::string(kCityExe) + " is of no edition this program knows (by its size)";
    if (tac < 0) return std::string(kTacticalExe) + " is of no edition this program knows (by its size)";
    editor_.UfoVersion = ufo;
    editor_.TacVersion = tac;
    editor_.UfoOffsets = kUfoOffsetTables[static_cast<size_t>(ufo)];
    editor_.TacOffsets = kTacOffsetTables[static_cast<size_t>(tac)];
    return "";
  }

  // The first-run backup, as every start makes it. It may not ask the user anything here.
  std::string MakeFirstRunBackup() {
    if (editor_.folder.Exists("QUOR'BAK.ORD")) return "";
    ModDefinition backup;
    ExportCaller caller = ExportCaller::FromDialog;
    try {
      if (FirstRunBackup(editor_, backup, caller)) return "";
    } catch (const ScriptExhausted&) {
      return "the first-run backup needs an answer: open the editor once first";
    }
    return "the first-run backup could not be made: nothing was changed";
  }

  // The three files of the part, as its menu opens them; the section's own file stands in for a
  // missing backup (its values then show as the backup's).
  std::string OpenPart(int part_code, bool writable) {
    SectionState& state = editor_.state;
    state.CloseAllFiles();
    state.PartCode = part_code;
    const bool city = part_code == 1;
    const char* own = city ? kCityExe : kTacticalExe;
    const char* other = city ? kTacticalExe : kCityExe;
    const char* backup = city ? kCityBackup : kTacticalBackup;
    if (!Open(state.SectionFile, own, writable)) return std::string("Couldn't open ") + own;
    if (!Open(state.CompanionFile, other, writable)) return std::string("Couldn't open ") + other;
    if (!Open(state.BackupFile, editor_.folder.Exists(backup) ? backup : own, false)) {
      return std::string("Couldn't open ") + backup;
    }
    return "";
  }

 private:
  bool Open(GameFile& file, const char* path, bool writable) {
    const std::optional<std::filesystem::path> real = editor_.folder.Resolve(path);
    if (!real || !file.Open(*real)) return false;
    file.SetDisplayName(path);
    return !writable || !file.IsReadOnly();
  }

  std::ostringstream sink_;
  HeadlessBackend backend_;
  Console console_;
  Editor editor_;
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

const SectionDescriptor* SectionNamed(std::string_view name) {
  for (const SectionDescriptor& section : SectionTable) {
    if (Lower(section.name) == Lower(name)) return &section;
  }
  return nullptr;
}

// The part a command opens the section from: the battlescape when asked or when only TACP.EXE
// holds it.
int PartOf(const SectionDescriptor& section, bool battlescape) {
  return battlescape || section.city == nullptr ? 2 : 1;
}

// The section loaded and described as its menu opens it, short of the browse screen.
std::string OpenSection(BatchSession& session, std::string_view name, bool battlescape, bool writable) {
  const SectionDescriptor* section = SectionNamed(name);
  if (section == nullptr) return "no section is called \"" + std::string(name) + "\"";
  const int part = PartOf(*section, battlescape);
  const SectionLayout* layout = LayoutIn(*section, part);
  if (layout == nullptr) {
    return std::string(section->name) + (part == 2 ? " is not kept in TACP.EXE" : " is not built yet");
  }
  if (std::string failure = session.OpenPart(part, writable); !failure.empty()) return failure;
  Editor& editor = session.editor();
  try {
    LoadSection(editor, *layout);
    DescribeLayout(editor, *layout);
  } catch (const DataOutsideFile& outside) {
    return "the data of " + std::string(section->name) + " lies past the end of " + outside.file;
  }
  editor.layout = layout;
  return "";
}

int Trouble(std::ostream& err, const std::string& what) {
  err << "quord: " << what << "\n";
  return kStatusTrouble;
}

}  // namespace

int ExportSectionCsv(GameFolder& folder, std::string_view section, bool battlescape, std::ostream& out,
                     std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenSection(session, section, battlescape, false); !failure.empty()) {
    return Trouble(err, failure);
  }
  out << SectionCsv(session.editor());
  return kStatusDone;
}

int ImportSectionCsv(GameFolder& folder, std::string_view section, std::string_view csv,
                     std::string_view file, bool battlescape, std::ostream& out, std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = session.MakeFirstRunBackup(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenSection(session, section, battlescape, true); !failure.empty()) {
    return Trouble(err, failure);
  }
  Editor& editor = session.editor();
  const CsvChanges changes = ApplySectionCsv(editor, csv, file);
  if (!changes.errors.empty()) {
    for (const std::string& error : changes.errors) err << error << "\n";
    return kStatusTrouble;
  }
  if (SaveChanges(editor, 1, SaveInto::ChangedFieldsOnly) != 1) {
    return Trouble(err, "the changes could not be saved: nothing was written");
  }
  out << changes.values << " values and " << changes.names << " names changed\n";
  return kStatusDone;
}

}  // namespace quord
