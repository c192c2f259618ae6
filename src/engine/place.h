#pragma once
// Screens transfer control, they do not nest: every screen routine returns the place to go next,
// and one loop in the shell runs them, so the call depth never grows with the screens visited.

namespace quord {

struct Place {
  enum class Kind {
    MainMenu,
    CityRulesMenu,     // PartCode 1
    BattleRulesMenu,   // PartCode 2
    CitySaveMenu,      // PartCode 3..12 (slot = code - 3)
    TacticalSaveMenu,  // PartCode 13..22 (slot = code - 13)
    SaveSlotChooser,
    BuildingMenu,  // PartCode 23..28
    TileMenu,      // PartCode 29..30
    ImportExportMenu,
    ModDialog,
  };
  Kind kind = Kind::MainMenu;
  int part_code = 0;  // the part a part menu belongs to, where it matters
  bool operator==(const Place&) const = default;
};

// The menu that Esc in a section returns to, by the section's PartCode.
Place PartMenuOf(int part_code);

}  // namespace quord
