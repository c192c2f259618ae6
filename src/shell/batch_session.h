#pragma once
// A headless editor on a game folder for the commands that run without a screen: the editions told
// by the executables' sizes, the first-run backup, and a section (of the rules, of a saved game, of
// a map file) opened as its menu opens it, short of the browse screen.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/editor.h"
#include "platform/game_folder.h"
#include "platform/headless_backend.h"
#include "sections/mapfiles/map_file_table.h"
#include "sections/rules/section_table.h"
#include "sections/savegames/savegame_sections.h"

namespace quord {

class BatchSession {
 public:
  explicit BatchSession(GameFolder& folder);

  Editor& editor() { return editor_; }

  // "" when both executables are there and of a known edition; their offset tables are set.
  std::string DetectEditions();
  // The first-run backup, as every start makes it; it may not ask the user anything here.
  std::string MakeFirstRunBackup();
  // The three files of a rules part (PartCode 1 or 2), as its menu opens them; the section's own
  // file stands in for a missing backup (its values then show as the backup's).
  std::string OpenPart(int part_code, bool writable);
  // A section of a rules part loaded and described; "" or what went wrong.
  std::string OpenSection(const SectionLayout& layout, int part_code, bool writable);
  // A section of a saved game of slot 0..9, with the executable that supplies its names and lists
  // and that executable's backup, as the saved-game part menus open them.
  std::string OpenSavedGameSection(const SaveSectionDescriptor& section, int slot, bool writable);
  // A map file as the building and tile menus open it: a building file with UFO2P.EXE for its
  // names; the backup of UFO2P.EXE while the loader reads the backup names, then the file's own.
  std::string OpenMapFile(const MapFileSection& file, bool writable);

 private:
  bool Open(GameFile& file, const std::string& path, bool writable);
  // Opens a file a command needs, saying which is missing or cannot be opened (for writing).
  std::string OpenNeeded(GameFile& file, const std::string& path, bool writable);
  // The first-run copy of a file, or the file itself when the backup lacks it.
  std::string OpenBackup(const std::string& backup, const std::string& own);
  std::string LoadAndDescribe(const SectionLayout& layout, const MapFileSection* map_file = nullptr);

  std::ostringstream sink_;
  HeadlessBackend backend_;
  Console console_;
  Editor editor_;
};

// The section of the rules menus with this name, letter case ignored, or null.
const SectionDescriptor* SectionNamed(std::string_view name);
// The saved-game section with this name as its part menu lists it (without the padding), letter
// case ignored, or null.
const SaveSectionDescriptor* SavedGameSectionNamed(std::string_view name);
// The map file with this file name as the map menus list it ("CITYMAP1.BLD"), letter case ignored,
// or null.
const MapFileSection* MapFileNamed(std::string_view name);

}  // namespace quord
