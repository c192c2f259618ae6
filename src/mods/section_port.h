#pragma once
// Porting the rules sections of a mod's executables into the game's, whatever edition either side
// is: each section of the SectionTable is read through its layout at the offsets of the mod's
// edition and written at those of the game's, every field with the table it lies in, so only the
// tables the editor knows travel with a mod. Works on bytes in memory; the import writes the game's
// executables afterwards, all or nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/game_writes.h"
#include "sections/rules/section_table.h"

namespace quord {

// One of the mod's executables: its bytes and the edition whose offsets they are read at.
struct ModExecutable {
  int edition = 0;
  std::string_view bytes;
};

// What a mod carries: the executables it includes, and whether names are ported.
struct ModContents {
  std::optional<ModExecutable> city;      // UFO2P.EXE
  std::optional<ModExecutable> tactical;  // TACP.EXE
  bool strings = false;                   // IncludeStrings
};

// The game's two executables as the port changes them, and where it has written into each.
struct GameExecutables {
  int city_edition = 0;
  std::string city;
  int tactical_edition = 0;
  std::string tactical;
  std::vector<ByteSpan> city_written{};
  std::vector<ByteSpan> tactical_written{};
};

enum class PortPass {
  City,      // the sections of UFO2P.EXE, read from the mod's UFO2P.EXE
  Tactical,  // the sections of TACP.EXE, read from the mod's TACP.EXE
};

// The sections a pass ports, in SectionTable order: those with a layout in the pass's executable.
std::vector<const SectionDescriptor*> SectionsOfPass(PortPass pass);

// Ports one section in one pass into the game's executables: its values into the pass's
// executable; names when strings are included (in the tactical pass only for a section of TACP.EXE
// alone), into both executables where the section keeps its names in both; and its values into
// the other executable too when the mod lacks that one and the section lives there as well.
// Returns "" when the section was ported, else why not; then nothing of it was written. The pass's
// executable must be one the mod carries.
std::string PortSection(const SectionDescriptor& section, PortPass pass, const ModContents& mod,
                        GameExecutables& game);

}  // namespace quord
