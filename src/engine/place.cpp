/*
 * Maps a section's part code to the menu it returns to, by fixed code ranges.
 */
#include "engine/place.h"

namespace quord {

Place PartMenuOf(int part_code) {
  // Codes outside 1..30, such as 0 or 31, match no branch and keep this default.
  Place::Kind kind = Place::Kind::MainMenu;
  if (part_code == 1) {
    kind = Place::Kind::CityRulesMenu;
  } else if (part_code == 2) {
    kind = Place::Kind::BattleRulesMenu;
  } else if (part_code >= 3 && part_code <= 12) {
    kind = Place::Kind::CitySaveMenu;
  } else if (part_code >= 13 && part_code <= 22) {
    kind = Place::Kind::TacticalSaveMenu;
  } else if (part_code >= 23 && part_code <= 28) {
    kind = Place::Kind::BuildingMenu;
  } else if (part_code >= 29 && part_code <= 30) {
    kind = Place::Kind::TileMenu;
  }
  // The code goes along unchanged, since the kind alone loses the slot: 15 gives TacticalSaveMenu,
  // slot 15 - 13 = 2.
  return Place{kind, part_code};
}

}  // namespace quord
