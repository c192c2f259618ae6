/*
 * Runs the building and tile menus and opens the map file chosen in either. Both menus start by
 * closing all files and resetting the state, then pass a row of MapFileTable to OpenMapFile, which
 * opens, loads and describes it. The buildings menu also leaves UFO2P.EXE and its backup open in
 * the state, and the loading of a building file relies on them. Esc, "Return" or a file that can't
 * be opened leads back to the main menu.
 */
#include "shell/map_file_menus.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/readers.h"
#include "platform/keys.h"
#include "shell/menu.h"

namespace quord {

namespace {

constexpr const char* kCityExecutable = "ufoexe\\UFO2P.EXE";
constexpr const char* kBackupCityExecutable = "QUOR'BAK\\ufoexe\\UFO2P.EXE";
constexpr int kCityMapNamesIndex = 35;  // UfoOffsets: the names of the five city maps
constexpr int kCityMaps = 5;
constexpr int kHeadingColumn = 35;
// The rows before it, 0..5, are the building files in the order of their menu.
constexpr int kFirstTileFile = 6;  // MapFileTable row of CITYMAP.DAT

const Place kMainMenu{Place::Kind::MainMenu, 0};

void EnterMapFileMenu(Editor& editor) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.CloseAllFiles();
  state.PartCode = 0;
  state.Focus = 0;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
}

// The menu's entries: the five city maps as UFO2P.EXE names them, the alien dimension, Return.
std::vector<std::string> BuildingMenuEntries(const Editor& editor) {
  // The strings are read one after another from the offset for this edition, so the edition must
  // be known by now. A short executable raises DataOutsideFile, which ShowBuildingsMenu catches.
  FileCursor cursor{&editor.state.CompanionFile, editor.UfoOffset(kCityMapNamesIndex)};
  std::vector<std::string> entries = ReadStrings(cursor, kCityMaps);
  entries.push_back("Alien Dimension");
  entries.push_back("Return");
  return entries;
}

// A menu's list and heading at the rows every part menu takes from its entry count.
int HeadingRow(const SectionState& state) {
  // Seven building entries (LastRecord 6) give row 13, three tile entries (LastRecord 2) give row
  // 15.
  return 16 - state.LastRecord / 2;
}

void ShowNotice(Editor& editor, const std::string& notice) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  std::istringstream lines(notice);
  // The notice may hold several lines, and each is printed on its own.
  for (std::string line; std::getline(lines, line);) screen.PrintLine(line);
  WaitForKey(editor);
}

// Loader step of a building file: its own backup takes BackupFile's place once the backup of
// UFO2P.EXE has given the backup names.
bool OpenBuildingBackup(Editor& editor, const MapFileSection& file) {
  SectionState& state = editor.state;
  // BackupFile still holds the executable's backup here, so it is closed before being used again.
  state.BackupFile.Close();
  editor.screen().SetColor(15, 0);
  editor.screen().Cls();
  return OpenPartFile(editor, state.BackupFile, file.backup_path);
}

}  // namespace

Place ShowBuildingsMenu(Editor& editor) {
  EnterMapFileMenu(editor);
  SectionState& state = editor.state;
  // Both files are opened before the list is built: the first supplies the entry names, and both
  // stay open for OpenMapFile.
  if (!OpenPartFile(editor, state.CompanionFile, kCityExecutable) ||
      !OpenPartFile(editor, state.BackupFile, kBackupCityExecutable)) {
    return kMainMenu;
  }
  std::vector<std::string> entries;
  try {
    entries = BuildingMenuEntries(editor);
  } catch (const DataOutsideFile& failure) {
    RefuseSection(editor, failure);
    return kMainMenu;
  }
  SetMenuEntries(editor, entries);
  DrawOuterFrame(editor);
  const int return_entry = state.LastRecord;
  for (;;) {
    DrawMenuList(editor, HeadingRow(state), kHeadingColumn, " Edit Buildings (CITYMAPX.BLD) ", 8, 7);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return kMainMenu;
    if (key != kKeyEnter) continue;
    if (state.CurrentRecord == return_entry) return kMainMenu;
    // The entry number is the table row: 0..4 for the city maps, 5 for the alien dimension.
    // "Return" has been dealt with above, so it never serves as an index.
    return OpenMapFile(editor, MapFileTable[static_cast<size_t>(state.CurrentRecord)]);
  }
}

Place ShowTilesMenu(Editor& editor) {
  EnterMapFileMenu(editor);
  SectionState& state = editor.state;
  SetMenuEntries(editor, {"  Mega-Primus  ", "Alien Dimension", "    Return     "});
  DrawOuterFrame(editor);
  const int return_entry = state.LastRecord;
  for (;;) {
    DrawMenuList(editor, HeadingRow(state), kHeadingColumn, " Edit Tiles (CITYMAP/ALIENMAP) ", 11, 3);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return kMainMenu;
    if (key != kKeyEnter) continue;
    if (state.CurrentRecord == return_entry) return kMainMenu;
    // Entry 0 gives row 6 and entry 1 row 7.
    return OpenMapFile(editor, MapFileTable[static_cast<size_t>(kFirstTileFile + state.CurrentRecord)]);
  }
}

// A building file needs CompanionFile and BackupFile already open, as ShowBuildingsMenu leaves
// them; a tile file opens its own backup here and uses no companion.
Place OpenMapFile(Editor& editor, const MapFileSection& file) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  state.PartCode = file.part_code;
  screen.SetColor(15, 0);
  screen.Cls();
  if (!OpenPartFile(editor, state.SectionFile, file.path)) return kMainMenu;
  const bool building_file = IsBuildingFile(file);
  if (!building_file && !OpenPartFile(editor, state.BackupFile, file.backup_path)) return kMainMenu;
  try {
    LoadSection(editor, *file.layout);
  } catch (const DataOutsideFile& failure) {
    return RefuseSection(editor, failure);
  }
  // Only after LoadSection, which takes the backup names from the backup of UFO2P.EXE; opened
  // earlier, the map file's backup would be read in its place.
  if (building_file && !OpenBuildingBackup(editor, file)) return kMainMenu;
  // An empty notice means there is nothing to tell; otherwise it waits for a key before the
  // section is described.
  if (const std::string notice = ShortFileNotice(editor, file); !notice.empty()) ShowNotice(editor, notice);
  // Describing can run past the end of a file as loading can, so it has the same way out.
  try {
    return DescribeSection(editor, *file.layout);
  } catch (const DataOutsideFile& failure) {
    return RefuseSection(editor, failure);
  }
}

}  // namespace quord
