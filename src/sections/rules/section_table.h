#pragma once
// The 29 rules sections in the order the mod import walks them, with their loaders and describers
// and the index of their main table in each executable's offset table (-1: no table there).
#include <array>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// Re-creates the whole section state from SectionFile. Throws DataOutsideFile when the section's
// data does not lie inside its file.
using SectionLoader = void (*)(Editor&);
// Completes the section (catalogue, lists, backup values), draws the browse screen and runs the
// section's browse loop until the user leaves; returns where to go then.
using SectionDescriber = Place (*)(Editor&);

struct SectionDescriptor {
  const char* name;
  SectionLoader loader;        // null while the section is not built yet
  SectionDescriber describer;  // null while the section is not built yet
  int ufo_index;
  int tac_index;
};

constexpr int kSectionCount = 29;
extern const std::array<SectionDescriptor, kSectionCount> SectionTable;

}  // namespace quord
