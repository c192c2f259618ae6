/*
 * Shows the root menu and maps the chosen entry to the Place that runs next. The screen and the
 * cursor fields of the state are reset on each entry, then the loop redraws and reads keys. A
 * choice returns to the caller, while Exit and Esc leave by throwing ProgramExit.
 */
#include "shell/main_menu.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/program_end.h"
#include "shell/menu.h"
#include "shell/program.h"

namespace quord {

namespace {

// Padded with blanks so that centring lines them up.
const std::vector<std::string> kMainMenuEntries = {
    " Edit Cityscape ", "Edit Battlescape", " Edit Savedgames", " Edit Buildings ",
    "   Edit Tiles   ", "  Import/Export ", "      Exit      ",
};

// The values are positions in kMainMenuEntries, because CurrentRecord is compared with them; a
// reordered list needs the same change here.
enum MainMenuEntry {
  kCityscape = 0,
  kBattlescape = 1,
  kSavedGames = 2,
  kBuildings = 3,
  kTiles = 4,
  kImportExport = 5,
  kExit = 6
};

// A blank, the program's name and a 12-character credit.
const std::string kMainMenuTitle = std::string(" ") + kProgramTitle + " data editor";
// sizeof also counts the terminating zero, hence the minus one.
static_assert(sizeof(" data editor") - 1 == 12, "the credit text is 12 characters");

void EnterMainMenu(Editor& editor) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.PartCode = 0;
  state.Focus = 0;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
  SetMenuEntries(editor, kMainMenuEntries);
  DrawOuterFrame(editor);
}

}  // namespace

Place ShowMainMenu(Editor& editor) {
  EnterMainMenu(editor);
  SectionState& state = editor.state;
  for (;;) {
    // Seven entries make LastRecord 6, so the list is placed by row 16 - 3 = 13.
    DrawMenuList(editor, 16 - state.LastRecord / 2, 37, kMainMenuTitle, 10, 2);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) throw ProgramExit{};
    if (key != kKeyEnter) continue;
    switch (state.CurrentRecord) {
      case kCityscape:
        return Place{Place::Kind::CityRulesMenu, 1};
      case kBattlescape:
        return Place{Place::Kind::BattleRulesMenu, 2};
      case kSavedGames:
        return Place{Place::Kind::SaveSlotChooser, 0};
      case kBuildings:
        return Place{Place::Kind::BuildingMenu, 0};
      case kTiles:
        return Place{Place::Kind::TileMenu, 0};
      case kImportExport:
        return Place{Place::Kind::ImportExportMenu, 0};
      case kExit:
        throw ProgramExit{};
      default:
        break;
    }
  }
}

}  // namespace quord
