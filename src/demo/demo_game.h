#pragma once
// Writes a complete synthetic game folder of one edition: both executables at the edition's exact
// sizes with every table, name block and value list the editor reads placed at that edition's
// offsets, ten saved-game slots and the eight map files, spelled in upper case as an old CD
// install has them. Contents are deterministic.
#include <filesystem>
#include <string>

namespace quord {

// Returns an empty string on success, else a message saying what failed (a block that would run
// into the next one, a file that cannot be written).
std::string MakeDemoGame(const std::filesystem::path& folder, int edition);

}  // namespace quord
