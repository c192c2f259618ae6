/*
 * Opens game files in an Editor with no screen behind it, so that a command can read or change one
 * section. Opening a section closes whatever was open, sets PartCode, opens the section's own
 * file, a companion where one is needed and a backup into the shared SectionState, then loads and
 * describes the layout. DetectEditions puts the offset tables into the editor, so it belongs
 * before any section is opened. Failures travel as text: an empty string means success, and the
 * first message that isn't empty ends the chain and goes back to the caller.
 */
#include "shell/batch_session.h"

#include <optional>

#include "data/editions.h"
#include "engine/layout.h"
#include "engine/readers.h"
#include "mods/first_run_backup.h"
#include "mods/mod_definition.h"
#include "platform/program_end.h"
#include "shell/savegame_menus.h"

namespace quord {

namespace {

constexpr const char* kCityExe = "Ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalExe = "Tacexe\\TACP.EXE";
constexpr const char* kCityBackup = "QUOR'BAK\\ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalBackup = "QUOR'BAK\\tacexe\\TACP.EXE";
constexpr int kFirstCitySavePart = 3;
constexpr int kFirstTacticalSavePart = 13;

// Why a slot has no saved game for a part, in one line.
std::string NoSuchPart(const GameFolder& folder, int slot, SavedGamePart part) {
  const std::string slot_name = "saved-game slot " + std::to_string(slot);
  switch (SlotKindOf(folder, slot)) {
    case SlotKind::Empty:
      return slot_name + " is empty";
    case SlotKind::City:
      return slot_name + " holds a city saved game: it has no tactical part";
    // A tactical slot leaves the switch, because what it lacks depends on the part asked for.
    case SlotKind::Tactical:
      break;
  }
  return part == SavedGamePart::City
             ? slot_name + " has no city part: " + SavedGamePath("STRTGAME.0", slot) + " does not exist"
             : slot_name + " has no tactical part";
}

}  // namespace

// Each member is built on the one before it, so their declaration order in the class matters. The
// script of keys is empty: code that waits for an answer finds none, which MakeFirstRunBackup
// turns into a message.
BatchSession::BatchSession(GameFolder& folder)
    : backend_(std::vector<ScriptStep>{}, sink_), console_(backend_), editor_(console_, folder) {}

std::string BatchSession::DetectEditions() {
  if (!editor_.folder.Exists(kCityExe)) return std::string("Couldn't find ") + kCityExe;
  if (!editor_.folder.Exists(kTacticalExe)) return std::string("Couldn't find ") + kTacticalExe;
  const int ufo = EditionOfUfoSize(editor_.folder.Length(kCityExe));
  const int tac = EditionOfTacSize(editor_.folder.Length(kTacticalExe));
  // A negative edition must be refused before the casts below, which would turn it into a huge
  // table index. Nothing is stored in the editor until both executables have passed.
  if (ufo < 0) return std::string(kCityExe) + " is of no edition this program knows (by its size)";
  if (tac < 0) return std::string(kTacticalExe) + " is of no edition this program knows (by its size)";
  editor_.UfoVersion = ufo;
  editor_.TacVersion = tac;
  editor_.UfoOffsets = kUfoOffsetTables[static_cast<size_t>(ufo)];
  editor_.TacOffsets = kTacOffsetTables[static_cast<size_t>(tac)];
  return "";
}

std::string BatchSession::MakeFirstRunBackup() {
  // QUOR'BAK.ORD marks a backup already made, and then nothing is copied.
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

// Part code 1 makes UFO2P.EXE the section's own file and TACP.EXE its companion; any other code
// swaps them. Only the own file is asked for as writable.
std::string BatchSession::OpenPart(int part_code, bool writable) {
  SectionState& state = editor_.state;
  state.CloseAllFiles();
  state.PartCode = part_code;
  const bool city = part_code == 1;
  const char* own = city ? kCityExe : kTacticalExe;
  const char* other = city ? kTacticalExe : kCityExe;
  const char* backup = city ? kCityBackup : kTacticalBackup;
  // The other executable need not take writes: the save checks every file it is going to write.
  std::string failure = OpenNeeded(state.SectionFile, own, writable);
  if (failure.empty()) failure = OpenNeeded(state.CompanionFile, other, false);
  if (failure.empty()) failure = OpenBackup(backup, own);
  return failure;
}

std::string BatchSession::OpenSection(const SectionLayout& layout, int part_code, bool writable) {
  if (std::string failure = OpenPart(part_code, writable); !failure.empty()) return failure;
  return LoadAndDescribe(layout);
}

std::string BatchSession::OpenSavedGameSection(const SaveSectionDescriptor& section, int slot,
                                               bool writable) {
  SectionState& state = editor_.state;
  state.CloseAllFiles();
  const bool city = section.part == SavedGamePart::City;
  // Slot 4 gives 7 for the city part and 17 for the tactical part.
  state.PartCode = (city ? kFirstCitySavePart : kFirstTacticalSavePart) + slot;
  const std::string saved_game = SavedGameOf(editor_.folder, slot, section.part);
  // An empty path means the slot has no file for this part; NoSuchPart then looks at the slot
  // again to say why.
  if (saved_game.empty()) return NoSuchPart(editor_.folder, slot, section.part);
  const char* executable = CompanionOfSavedGame(section.part);
  std::string failure = OpenNeeded(state.SectionFile, saved_game, writable);
  if (failure.empty()) failure = OpenNeeded(state.CompanionFile, executable, false);
  if (failure.empty()) failure = OpenBackup(BackupOfSavedGame(section.part), executable);
  if (!failure.empty()) return failure;
  return LoadAndDescribe(*section.layout);
}

std::string BatchSession::OpenMapFile(const MapFileSection& file, bool writable) {
  SectionState& state = editor_.state;
  state.CloseAllFiles();
  state.PartCode = file.part_code;
  std::string failure = OpenNeeded(state.SectionFile, file.path, writable);
  // A tile file gets no companion, so CompanionFile stays closed for it.
  if (failure.empty() && IsBuildingFile(file)) failure = OpenNeeded(state.CompanionFile, kCityExe, false);
  if (failure.empty()) {
    // For a building file this is only the first of two backups: LoadAndDescribe replaces it with
    // the file's own between loading and describing.
    failure =
        IsBuildingFile(file) ? OpenBackup(kCityBackup, kCityExe) : OpenBackup(file.backup_path, file.path);
  }
  if (!failure.empty()) return failure;
  return LoadAndDescribe(*file.layout, &file);
}

// Loading and describing can both run into DataOutsideFile, so one try covers them and the message
// names the file that was too short.
std::string BatchSession::LoadAndDescribe(const SectionLayout& layout, const MapFileSection* map_file) {
  try {
    LoadSection(editor_, layout);
    if (map_file != nullptr && IsBuildingFile(*map_file)) {
      // The swap must wait until LoadSection has read the backup names from the executable's
      // backup, and must come before DescribeLayout, which is to see the map file's own backup.
      editor_.state.BackupFile.Close();
      if (std::string failure = OpenBackup(map_file->backup_path, map_file->path); !failure.empty())
        return failure;
    }
    DescribeLayout(editor_, layout);
  } catch (const DataOutsideFile& outside) {
    return "the data of " + std::string(layout.name) + " lies past the end of " + outside.file;
  }
  // Set only on success. The editor keeps a pointer, so the layout must outlive its use there.
  editor_.layout = &layout;
  return "";
}

std::string BatchSession::OpenNeeded(GameFile& file, const std::string& path, bool writable) {
  if (!editor_.folder.Exists(path)) return "Couldn't find " + path;
  if (!Open(file, path, writable)) return "Couldn't open " + path + (writable ? " for writing" : "");
  return "";
}

std::string BatchSession::OpenBackup(const std::string& backup, const std::string& own) {
  GameFile& file = editor_.state.BackupFile;
  if (!Open(file, editor_.folder.Exists(backup) ? backup : own, false)) return "Couldn't open " + backup;
  return "";
}

// A read-only file counts as a failure only when writing is wanted; it then stays open until the
// next CloseAllFiles. The display name is the path within the game folder, not the resolved one.
bool BatchSession::Open(GameFile& file, const std::string& path, bool writable) {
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

const SaveSectionDescriptor* SavedGameSectionNamed(std::string_view name) {
  for (const SaveSectionDescriptor& section : SaveSectionTable) {
    // Rows without a layout are passed over, since OpenSavedGameSection dereferences it. Blanks
    // are trimmed on both sides because the labels are padded for the menu.
    if (section.layout != nullptr && EqualsIgnoringCase(TrimBlanks(section.label), TrimBlanks(name)))
      return &section;
  }
  return nullptr;
}

const MapFileSection* MapFileNamed(std::string_view name) {
  for (const MapFileSection& file : MapFileTable) {
    if (EqualsIgnoringCase(file.name, name)) return &file;
  }
  return nullptr;
}

}  // namespace quord
