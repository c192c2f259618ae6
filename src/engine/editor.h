#pragma once
// Everything a screen works on, passed by reference: the console, the game folder, the editions
// and offset tables detected at start-up, the one loaded section and the view routines.
#include <array>

#include "data/editions.h"
#include "engine/section_state.h"
#include "platform/backend.h"
#include "platform/game_folder.h"

namespace quord {

struct Editor;
struct SectionLayout;
// What V opens in a browse screen (ViewKind 1..7); it returns to the browse loop.
using ViewRoutine = void (*)(Editor&);

struct Editor {
  Editor(Console& console, GameFolder& folder) : console(console), folder(folder) {}
  Console& console;
  GameFolder& folder;

  int UfoVersion = 0;
  int TacVersion = 0;
  UfoOffsetTable UfoOffsets{};
  TacOffsetTable TacOffsets{};

  SectionState state;
  const SectionLayout* layout = nullptr;  // the open section's layout
  std::array<ViewRoutine, 8> views{};     // filled by the shell at start-up, by ViewKind

  Screen& screen() { return console.screen(); }
  // Byte offset of an offset-table entry (entries are 1-based file positions).
  int64_t UfoOffset(int index) const { return static_cast<int64_t>(UfoOffsets[index]) - 1; }
  int64_t TacOffset(int index) const { return static_cast<int64_t>(TacOffsets[index]) - 1; }
};

// The file a section reads or writes lies too short for it: thrown by the checked readers and
// caught where a section is opened, which then tells the user and goes back to its menu.
struct DataOutsideFile {
  std::string file;  // the game-relative path, as shown to the user
};

}  // namespace quord
