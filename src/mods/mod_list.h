#pragma once
// The mods of the game folder, as the Import/Export menu lists them: one per list file "*.ORD"
// (any letter case), sorted by name with letter case ignored.
#include <string>
#include <vector>

#include "platform/game_folder.h"

namespace quord {

struct ListedMod {
  std::string name;  // the list file's name without ".ORD"
  bool enterable;    // its mod folder is there (and is a folder of the game folder)
};

std::vector<ListedMod> ListMods(const GameFolder& folder);

}  // namespace quord
