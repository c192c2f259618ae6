// The slot chooser and the two saved-game part menus. Nothing here ever creates a file: a slot's
// files are tested before they are opened, and a tactical slot without STRTGAME.0n has no city
// part to edit.
#include "shell/savegame_menus.h"

#include <array>
#include <optional>
#include <vector>

#include "engine/layout.h"
#include "engine/message_box.h"
#include "platform/keys.h"
#include "sections/savegames/savegame_sections.h"
#include "shell/menu.h"

namespace quord {

namespace {

// These stems lack the slot digit, which SavedGamePath appends: kTacticalSave with slot 7 gives
// Savegame\TACTGAME.07.
constexpr const char* kCitySave = "SAVEGAME.0";
constexpr const char* kTacticalSave = "TACTGAME.0";
constexpr const char* kStartOfBattle = "STRTGAME.0";
// Part codes 0 to 2 are taken by the chooser and the two rules menus. The ten city slots fill 3 to
// 12, so the tactical ones start at 13; a larger kSaveSlots would make the two ranges overlap.
constexpr int kFirstCityPart = 3;
constexpr int kFirstTacticalPart = 13;
// The chooser lists the slots first, so "Return" has the index just after the last slot.
constexpr int kReturnEntry = kSaveSlots;

const Place kMainMenu{Place::Kind::MainMenu, 0};
const Place kChooser{Place::Kind::SaveSlotChooser, 0};

struct Slot {
  SlotKind kind = SlotKind::Empty;
  std::string name;
};

// The screen is cleared, the message printed, a key awaited.
void Tell(Editor& editor, const std::string& message) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  // The menu below is wiped and not restored, so after this the callers give up their screen and
  // one is drawn afresh.
  screen.Cls();
  screen.PrintLine(message);
  WaitForKey(editor);
}

// Opens one file slot; on failure tells the user. A missing file is never created.
bool OpenSlotFile(Editor& editor, GameFile& file, const std::string& path) {
  if (!editor.folder.Exists(path)) {
    Tell(editor, "Couldn't find " + path + "!");
    return false;
  }
  const std::optional<std::filesystem::path> real = editor.folder.Resolve(path);
  // Existence is already established, so a path that does not resolve and a refused open are both
  // reported as a failure to open.
  if (!real || !file.Open(*real)) {
    Tell(editor, "Couldn't open " + path + "!");
    return false;
  }
  // The name kept for display is the path within the game folder, not the resolved one.
  file.SetDisplayName(path);
  return true;
}

// The save name stored in a saved game: at most its field's bytes, up to the first zero byte.
std::optional<std::string> SaveNameIn(Editor& editor, const std::string& path) {
  // A local file is used, so the three files in the editor's state play no part in reading names.
  GameFile file;
  const std::optional<std::filesystem::path> real = editor.folder.Resolve(path);
  if (!real || !file.Open(*real)) return std::nullopt;
  // Limits the read to what the file holds. A file of 60 bytes gives 20, and one of 30 bytes gives
  // -10, raised to 0, so the name comes out empty.
  const int64_t available =
      std::max<int64_t>(0, std::min<int64_t>(kSaveNameBytes, file.Length() - kSaveNameOffset));
  const std::string_view bytes = file.Bytes(kSaveNameOffset, available);
  // Without a zero byte, find returns npos and substr keeps the whole field. The text is copied
  // because a string_view does not own its bytes and file ends with this function.
  return std::string(bytes.substr(0, bytes.find('\0')));
}

// ---- the chooser ----------------------------------------------------------------------------

std::optional<std::array<Slot, kSaveSlots>> ReadSlots(Editor& editor) {
  std::array<Slot, kSaveSlots> slots;
  for (int n = 0; n < kSaveSlots; ++n) {
    editor.state.CloseAllFiles();
    Slot& slot = slots[static_cast<size_t>(n)];
    slot.kind = SlotKindOf(editor.folder, n);
    if (slot.kind == SlotKind::Empty) {
      slot.name = "Empty saved game slot";
      continue;
    }
    // Empty slots have been passed over above, so a slot that is not City is Tactical here.
    const std::string path = SavedGamePath(slot.kind == SlotKind::City ? kCitySave : kTacticalSave, n);
    std::optional<std::string> name = SaveNameIn(editor, path);
    if (!name) {
      Tell(editor, "Couldn't open " + path + "!");
      // One unreadable save gives up the whole list, and ShowSaveSlots then returns to the main
      // menu.
      return std::nullopt;
    }
    slot.name = std::move(*name);
  }
  return slots;
}

// Entry n is slot n, which lets ShowSaveSlots use the selected record as the slot number.
void EnterChooser(Editor& editor, const std::array<Slot, kSaveSlots>& slots) {
  SectionState& state = editor.state;
  std::vector<std::string> entries;
  for (const Slot& slot : slots) entries.push_back(slot.name);
  entries.push_back("Return");
  SetMenuEntries(editor, entries);
  state.CurrentRecord = 0;
  DrawOuterFrame(editor);
}

// Entry i on row 14 + i, centred on column 50 (half its length, rounded down, to the left).
void DrawChooser(Editor& editor) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(14, 6);
  // With ten slots and "Return", LastRecord is 10: the title stands on row 11 and the entries on
  // rows 14 to 24.
  screen.Locate(16 - state.LastRecord / 2, 34);
  screen.Print(" Choose Savedgame (SAVEGAME.0X) ");
  for (int i = 0; i <= state.LastRecord; ++i) {
    const std::string& text = state.TextGrid[static_cast<size_t>(i)][0];
    if (i == state.CurrentRecord) {
      screen.SetColor(0, 7);
    } else {
      screen.SetColor(7, 0);
    }
    // "Empty saved game slot" has 21 characters, so it starts at column 50 - 10 = 40.
    screen.Locate(14 + i, 50 - static_cast<int>(text.size()) / 2);
    screen.Print(text);
  }
}

// A tactical slot: its city part (the saved game the battle started from) or the battle itself.
Place ChoosePart(Editor& editor, int slot) {
  MessageBox box("          Choose Part:         ", 2);
  box.SetLine(0, "         Edit Cityscape        ");
  box.SetLine(1, "        Edit Battlescape       ");
  box.SetSelected(1);
  // The answers count from 1 while the lines count from 0, so 1 is the cityscape line and 2 the
  // battlescape line.
  switch (box.Show(editor)) {
    case 1:
      // Checking before the menu is entered keeps the user in the chooser; the same lack found by
      // OpenSaveFiles would lead to the main menu.
      if (!editor.folder.Exists(SavedGamePath(kStartOfBattle, slot))) {
        Tell(editor, "Slot " + std::to_string(slot) +
                         " has no city part: " + SavedGamePath(kStartOfBattle, slot) + " does not exist.");
        return kChooser;
      }
      return Place{Place::Kind::CitySaveMenu, kFirstCityPart + slot};
    case 2:
      return Place{Place::Kind::TacticalSaveMenu, kFirstTacticalPart + slot};
    default:
      return kChooser;
  }
}

// ---- the part menus -------------------------------------------------------------------------

struct SaveMenu {
  SavedGamePart part;
  const char* shown_file;  // the title's file name, SAVEGAME.0 also for STRTGAME.0n
  int title_fg;
  int title_bg;
  const char* companion_file;
  const char* backup_file;
};

const SaveMenu kCityMenu = {SavedGamePart::City,          kCitySave, 14, 1, "ufoexe\\UFO2P.EXE",
                            "QUOR'BAK\\ufoexe\\UFO2P.EXE"};
const SaveMenu kBattleMenu = {SavedGamePart::Tactical,     kTacticalSave, 14, 4, "tacexe\\TACP.EXE",
                              "QUOR'BAK\\tacexe\\TACP.EXE"};

// The pointers refer to the entries of SaveSectionTable itself, and their order there becomes the
// order of the menu.
std::vector<const SaveSectionDescriptor*> SectionsOf(SavedGamePart part) {
  std::vector<const SaveSectionDescriptor*> sections;
  for (const SaveSectionDescriptor& section : SaveSectionTable) {
    if (section.part == part) sections.push_back(&section);
  }
  return sections;
}

bool OpenSaveFiles(Editor& editor, const SaveMenu& menu, int slot) {
  SectionState& state = editor.state;
  state.CloseAllFiles();
  // The slot is looked up again from the folder, so a save that has gone since the chooser read it
  // is noticed here.
  const std::string saved_game = SavedGameOf(editor.folder, slot, menu.part);
  if (saved_game.empty()) {
    Tell(editor, "Couldn't find the saved game of slot " + std::to_string(slot) + "!");
    return false;
  }
  // The saved game is opened first, and a failure skips the files after it; OpenSlotFile has then
  // already told the user.
  return OpenSlotFile(editor, state.SectionFile, saved_game) &&
         OpenSlotFile(editor, state.CompanionFile, menu.companion_file) &&
         OpenSlotFile(editor, state.BackupFile, menu.backup_file);
}

// Unlike RunSection, this takes the layout from the table entry instead of finding it by PartCode.
// Data outside the file goes to RefuseSection instead of ending the program.
Place RunSaveSection(Editor& editor, const SectionLayout& layout) {
  try {
    LoadSection(editor, layout);
    return DescribeSection(editor, layout);
  } catch (const DataOutsideFile& failure) {
    return RefuseSection(editor, failure);
  }
}

Place ShowSaveMenu(Editor& editor, const SaveMenu& menu, int part_code, int slot) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.PartCode = part_code;
  state.Focus = 0;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
  // The files are opened before the menu entries are set, so a failure leaves without a menu
  // having been drawn.
  if (!OpenSaveFiles(editor, menu, slot)) return kMainMenu;
  const std::vector<const SaveSectionDescriptor*> sections = SectionsOf(menu.part);
  std::vector<std::string> entries;
  for (const SaveSectionDescriptor* section : sections) entries.push_back(section->label);
  entries.push_back("         Return         ");
  SetMenuEntries(editor, entries);
  screen.SetColor(15, 0);
  screen.Cls();
  DrawOuterFrame(editor);
  const std::string title = std::string(" Edit Savedgame (") + menu.shown_file + std::to_string(slot) + ") ";
  for (;;) {
    // LastRecord equals the number of sections here, because "Return" is the one extra entry; a
    // longer list therefore starts higher.
    DrawMenuList(editor, 16 - state.LastRecord / 2, 35, title, menu.title_fg, menu.title_bg);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return kChooser;
    if (key != kKeyEnter) continue;
    // "Return" has the index sections.size(), so this test must come before the lookup below,
    // which would read past the end.
    if (state.CurrentRecord >= static_cast<int>(sections.size())) return kChooser;
    const SectionLayout* layout = sections[static_cast<size_t>(state.CurrentRecord)]->layout;
    if (layout == nullptr) continue;  // a section that is not built yet only redraws the menu
    return RunSaveSection(editor, *layout);
  }
}

}  // namespace

std::string SavedGamePath(const char* stem, int slot) {
  return std::string("Savegame\\") + stem + std::to_string(slot);
}

// The city save is tested first, so a slot with both files counts as City and its TACTGAME file is
// not offered.
SlotKind SlotKindOf(const GameFolder& folder, int slot) {
  if (folder.Exists(SavedGamePath(kCitySave, slot))) return SlotKind::City;
  if (folder.Exists(SavedGamePath(kTacticalSave, slot))) return SlotKind::Tactical;
  return SlotKind::Empty;
}

std::string SavedGameOf(const GameFolder& folder, int slot, SavedGamePart part) {
  const SlotKind kind = SlotKindOf(folder, slot);
  if (part == SavedGamePart::Tactical)
    return kind == SlotKind::Tactical ? SavedGamePath(kTacticalSave, slot) : "";
  if (kind == SlotKind::City) return SavedGamePath(kCitySave, slot);
  const std::string start = SavedGamePath(kStartOfBattle, slot);
  // STRTGAME counts only beside a TACTGAME file: alone in a slot it leaves the kind Empty, and the
  // result is "". OpenSaveFiles takes "" as nothing to open.
  return kind == SlotKind::Tactical && folder.Exists(start) ? start : "";
}

// Reads the path from the menu record, so callers get the same file that the part menu opens.
const char* CompanionOfSavedGame(SavedGamePart part) {
  return part == SavedGamePart::City ? kCityMenu.companion_file : kBattleMenu.companion_file;
}

const char* BackupOfSavedGame(SavedGamePart part) {
  return part == SavedGamePart::City ? kCityMenu.backup_file : kBattleMenu.backup_file;
}

Place ShowSaveSlots(Editor& editor) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.PartCode = 0;
  state.Focus = 0;
  state.CurrentField = 0;
  // The slots are read once on entry, and the loop below works on that copy until the chooser is
  // entered again.
  const std::optional<std::array<Slot, kSaveSlots>> slots = ReadSlots(editor);
  if (!slots) return kMainMenu;
  screen.SetColor(15, 0);
  screen.Cls();
  EnterChooser(editor, *slots);
  for (;;) {
    DrawChooser(editor);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return kMainMenu;
    if (key != kKeyEnter) continue;
    const int n = state.CurrentRecord;
    // Must come before the slot lookup, since the array has no element for "Return".
    if (n == kReturnEntry) return kMainMenu;
    state.CloseAllFiles();
    switch ((*slots)[static_cast<size_t>(n)].kind) {
      case SlotKind::Empty:
        // continue acts on the surrounding loop, so Enter on an empty slot only redraws the
        // chooser.
        continue;
      case SlotKind::City:
        return Place{Place::Kind::CitySaveMenu, kFirstCityPart + n};
      case SlotKind::Tactical:
        return ChoosePart(editor, n);
    }
  }
}

Place ShowCitySaveMenu(Editor& editor, int part_code) {
  const int slot = part_code - kFirstCityPart;
  // Rejects codes of the other part: 13 would be slot 10 here, so the chooser is shown instead.
  if (slot < 0 || slot >= kSaveSlots) return kChooser;
  return ShowSaveMenu(editor, kCityMenu, part_code, slot);
}

Place ShowBattleSaveMenu(Editor& editor, int part_code) {
  const int slot = part_code - kFirstTacticalPart;
  // The same guard from the other side: city code 12 gives slot -1 and leads to the chooser.
  if (slot < 0 || slot >= kSaveSlots) return kChooser;
  return ShowSaveMenu(editor, kBattleMenu, part_code, slot);
}

}  // namespace quord
