/*
 * Lists the mods of the game folder between an export entry and "Return", and turns the chosen
 * entry into the next Place. The list is read once on entry; the loop then redraws and waits for a
 * key until a choice leads elsewhere.
 */
#include "shell/import_export_menu.h"

#include <string>
#include <vector>

#include "mods/mod_dialog.h"
#include "mods/mod_list.h"
#include "platform/keys.h"
#include "shell/menu.h"

namespace quord {

namespace {

constexpr int kTitleColumn = 43;
constexpr int kMissingFolderColour = 8;
constexpr int kWindowTopRow = 6;  // where a list too long for the screen starts
constexpr int kMenuWindow = 28;

// Two rows above the first entry shown.
int TitleRow(const SectionState& state) {
  // With LastRecord 10 the title is on row 19 - 5 - 2 = 12; from 28 on it stays on row 4, where 27
  // already puts it.
  return (state.LastRecord < kMenuWindow ? 19 - state.LastRecord / 2 : kWindowTopRow) - 2;
}

}  // namespace

Place ShowImportExportMenu(Editor& editor) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.PartCode = 0;
  state.Focus = 0;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
  const std::vector<ListedMod> mods = ListMods(editor.folder);
  std::vector<std::string> entries{"Export Current Settings"};
  for (const ListedMod& mod : mods) entries.push_back(mod.name);
  entries.emplace_back("Return");
  SetMenuEntries(editor, entries);
  for (size_t i = 0; i < mods.size(); ++i) {
    // Entry 0 is the export, so mod i sits at entry i + 1.
    if (!mods[i].enterable) state.RecordColour[i + 1] = kMissingFolderColour;
  }
  DrawOuterFrame(editor);

  const Place main_menu{Place::Kind::MainMenu, 0};
  for (;;) {
    DrawMenuList(editor, TitleRow(state), kTitleColumn, " Import/Export ", 13, 5);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return main_menu;
    if (key != kKeyEnter) continue;
    const int entry = state.CurrentRecord;
    if (entry == 0) return OpenModDialogForExport(editor);
    if (entry == state.LastRecord) return main_menu;
    const ListedMod& mod = mods[static_cast<size_t>(entry - 1)];
    // Enter on a mod that can't be entered falls through, and the menu is drawn again.
    if (mod.enterable) return OpenModForImport(editor, mod.name);
  }
}

}  // namespace quord
