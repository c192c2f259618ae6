/*
 * Turns the list files of the game folder into a sorted list of mod names, and marks the ones
 * whose folder can be entered.
 */
#include "mods/mod_list.h"

#include <algorithm>

#include "mods/mod_definition.h"

namespace quord {

namespace {

constexpr std::string_view kListFileExtension = ".ORD";

char Folded(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool LessIgnoringCase(const ListedMod& a, const ListedMod& b) {
  const auto folded_less = [](char x, char y) {
    return static_cast<uint8_t>(Folded(x)) < static_cast<uint8_t>(Folded(y));
  };
  if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(), folded_less))
    return true;
  if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(), folded_less))
    return false;
  // Names that differ only in letter case are equal after folding, so their exact bytes decide;
  // otherwise std::sort could leave "Mod" and "MOD" in either order.
  return a.name < b.name;
}

}  // namespace

std::vector<ListedMod> ListMods(const GameFolder& folder) {
  std::vector<ListedMod> mods;
  for (const std::string& file : folder.List("", "*.ORD")) {
    // A file called just ".ORD" would give an empty name.
    if (file.size() <= kListFileExtension.size() || folder.IsFolder(file)) continue;
    std::string name = file.substr(0, file.size() - kListFileExtension.size());
    // A name with outer blanks is not enterable: ImportMod trims the title and would look for
    // another folder.
    const bool enterable = IsSafeModTitle(name) && TrimModText(name) == name && folder.IsFolder(name);
    mods.push_back({std::move(name), enterable});
  }
  std::sort(mods.begin(), mods.end(), LessIgnoringCase);
  return mods;
}

}  // namespace quord
