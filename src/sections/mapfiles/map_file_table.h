#pragma once
// The eight city map files in the order the building and tile menus list them (and the mod import
// walks them): each with its PartCode, its place in the game folder and in the first-run backup,
// and its layout.
#include <array>
#include <string>

#include "engine/editor.h"
#include "engine/layout.h"

namespace quord {

struct MapFileSection {
  const char* name;         // the file's name as the game spells it
  int part_code;            // 23..27 the city maps' building files, 28 the alien dimension's, 29..30 tiles
  const char* path;         // in the game folder
  const char* backup_path;  // its copy in the first-run backup
  const SectionLayout* layout;
  // The game reads a tile file's records whatever its length; a building file has as many as it
  // holds.
  bool fixed_count;
};

constexpr int kMapFileCount = 8;
extern const std::array<MapFileSection, kMapFileCount> MapFileTable;

// The map file a PartCode opens, or null.
const MapFileSection* MapFileOfPart(int part_code);
// A building file takes its names from UFO2P.EXE (CompanionFile), whose backup the building menu
// opens as BackupFile until the loader has read the backup names.
bool IsBuildingFile(const MapFileSection& file);

// After the loader: "" when the section holds the whole file, else the lines that tell the user
// what of the file it does not hold (a partial record at the end, kept as it is; tiles missing
// from a short tile file, which are never added). Each line fits one screen row.
std::string ShortFileNotice(const Editor& editor, const MapFileSection& file);

}  // namespace quord
