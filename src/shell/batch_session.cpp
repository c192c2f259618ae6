#include "shell/batch_session.h"

#include <optional>

#include "data/editions.h"
#include "engine/layout.h"
#include "mods/first_run_backup.h"
#include "mods/mod_definition.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr const char* kCityExe = "Ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalExe = "Tacexe\\TACP.EXE";
constexpr const char* kCityBackup = "QUOR'BAK\\ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalBackup = "QUOR'BAK\\tacexe\\TACP.EXE";

}  // namespace

BatchSession::BatchSession(GameFolder& folder)
    : backend_(std::vector<ScriptStep>{}, sink_), console_(backend_), editor_(console_, folder) {}

std::string BatchSession::DetectEditions() {
  if (!editor_.folder.Exists(kCityExe)) return std::string("Couldn't find ") + kCityExe;
  if (!editor_.folder.Exists(kTacticalExe)) return std::string("Couldn't find ") + kTacticalExe;
  const int ufo = EditionOfUfoSize(editor_.folder.Length(kCityExe));
  const int tac = EditionOfTacSize(editor_.folder.Length(kTacticalExe));
  if (ufo < 0) return std::string(kCityExe) + " is of no edition this program knows (by its size)";
  if (tac < 0) return std::string(kTacticalExe) + " is of no edition this program knows (by its size)";
  editor_.UfoVersion = ufo;
  editor_.TacVersion = tac;
  editor_.UfoOffsets = kUfoOffsetTables[static_cast<size_t>(ufo)];
  editor_.TacOffsets = kTacOffsetTables[static_cast<size_t>(tac)];
  return "";
}

std::string BatchSession::MakeFirstRunBackup() {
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

std::string BatchSession::OpenPart(int part_code, bool writable) {
  SectionState& state = editor_.state;
  state.CloseAllFiles();
  state.PartCode = part_code;
  const bool city = part_code == 1;
  const char* own = city ? kCityExe : kTacticalExe;
  const char* other = city ? kTacticalExe : kCityExe;
  const char* backup = city ? kCityBackup : kTacticalBackup;
  // The other executable need not take writes: the save checks every file it is going to write.
  if (!Open(state.SectionFile, own, writable)) return std::string("Couldn't open ") + own + " for writing";
  if (!Open(state.CompanionFile, other, false)) return std::string("Couldn't open ") + other;
  if (!Open(state.BackupFile, editor_.folder.Exists(backup) ? backup : own, false)) {
    return std::string("Couldn't open ") + backup;
  }
  return "";
}

std::string BatchSession::OpenSection(const SectionLayout& layout, int part_code, bool writable) {
  if (std::string failure = OpenPart(part_code, writable); !failure.empty()) return failure;
  try {
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  } catch (const DataOutsideFile& outside) {
    return "the data of " + std::string(layout.name) + " lies past the end of " + outside.file;
  }
  editor_.layout = &layout;
  return "";
}

bool BatchSession::Open(GameFile& file, const char* path, bool writable) {
  const std::optional<std::filesystem::path> real = editor_.folder.Resolve(path);
  if (!real || !file.Open(*real)) return false;
  file.SetDisplayName(path);
  return !writable || !file.IsReadOnly();
}

const SectionDescriptor* SectionNamed(std::string_view name) {
  for (const SectionDescriptor& section : SectionTable) {
    if (EqualsIgnoringCase(section.name, name)) return &section;
  }
  return nullptr;
}

}  // namespace quord
