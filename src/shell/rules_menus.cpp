/*
 * Shows the cityscape and battlescape rules menus and leads from an entry to its section. Both
 * menus run through ShowRulesMenu, and a RulesMenu record supplies what differs. Entering a menu
 * resets the selection in the editor's shared state, sets PartCode and opens three files there;
 * the key loop then runs until it has a Place to return. RunSection depends on that PartCode and
 * those files, so a menu must have been entered before it is called.
 */
#include "shell/rules_menus.h"

#include <string>
#include <vector>

#include "platform/keys.h"
#include "shell/menu.h"

namespace quord {

// The menu's order differs from the SectionTable's near the end.
const std::array<RulesMenuEntry, 29> kCityRulesEntries = {{
    {"Research", 11, SectionId::Research},
    {"Manufacturing", 8, SectionId::Manufacturing},
    {"Organizations", 8, SectionId::Organizations},
    {"Vehicles", 11, SectionId::Vehicles},
    {"UFO Missions", 9, SectionId::UfoMissions},
    {"UFO Mission Patterns", 5, SectionId::UfoMissionPatterns},
    {"UFO & Alien Building Loadouts", 0, SectionId::UfoAlienBuildingLoadouts},
    {"UFO Weekly Growth Rates", 3, SectionId::UfoWeeklyGrowthRates},
    {"Agent Equipment 1", 6, SectionId::AgentEquipment1},
    {"Agent Equipment 2", 6, SectionId::AgentEquipment2},
    {"Agent Equipment 3", 6, SectionId::AgentEquipment3},
    {"Damage Modifiers", 7, SectionId::DamageModifiers},
    {"Unit Stats", 10, SectionId::UnitStats},
    {"Equipment Sets (Builtin)", 3, SectionId::EquipmentSetsBuiltin},
    {"Equipment Sets (Score)", 4, SectionId::EquipmentSetsScore},
    {"Score Requirements", 6, SectionId::ScoreRequirements},
    {"Vehicle Equipment 1", 5, SectionId::VehicleEquipment1},
    {"Vehicle Equipment 2", 5, SectionId::VehicleEquipment2},
    {"Vehicle Equipment 3", 5, SectionId::VehicleEquipment3},
    {"Vehicle Equipment Layouts", 2, SectionId::VehicleEquipmentLayouts},
    {"Market", 12, SectionId::Market},
    {"Facilities", 10, SectionId::Facilities},
    {"Base Layouts", 9, SectionId::BaseLayouts},
    {"Default Relations", 6, SectionId::DefaultRelations},
    {"Starting Equipment", 6, SectionId::StartingEquipment},
    {"Raid Loot Table", 7, SectionId::RaidLootTable},
    {"Infiltration", 9, SectionId::Infiltration},
    {"Miscellaneous", 8, SectionId::Miscellaneous},
    {"Return", 12, std::nullopt},
}};

// Most section ids here also stand in the cityscape list; the part code decides which layout of
// such a section is used.
const std::array<RulesMenuEntry, 10> kBattleRulesEntries = {{
    {"Agent Equipment 1", 3, SectionId::AgentEquipment1},
    {"Agent Equipment 2", 3, SectionId::AgentEquipment2},
    {"Agent Equipment 3", 3, SectionId::AgentEquipment3},
    {"Damage Modifiers", 4, SectionId::DamageModifiers},
    {"Unit Stats", 7, SectionId::UnitStats},
    {"Equipment Sets (Builtin)", 0, SectionId::EquipmentSetsBuiltin},
    {"Equipment Sets (Score)", 1, SectionId::EquipmentSetsScore},
    {"Score Requirements", 3, SectionId::ScoreRequirements},
    {"Damage Types", 6, SectionId::DamageTypes},
    {"Return", 9, std::nullopt},
}};

namespace {

// What tells the two rules menus apart.
struct RulesMenu {
  // 1 for the cityscape and 2 for the battlescape; copied to PartCode, it picks the section
  // layouts.
  int part_code;
  const RulesMenuEntry* entries;
  // Must equal the length of the array behind entries, because the entries are read by index with
  // no other bound.
  int entry_count;
  int width;
  const char* title;
  int title_row;
  int title_fg;
  int title_bg;
  // The two menus name the same two executables with the roles of section file and companion
  // exchanged.
  const char* section_file;
  const char* companion_file;
  const char* backup_file;
};

constexpr int kTitleColumn = 36;

// The values follow the field order of RulesMenu, so a field inserted there shifts them. The
// numbers after the title are its row 4, foreground 9 and background 1.
const RulesMenu kCityRulesMenu = {
    1,
    kCityRulesEntries.data(),
    static_cast<int>(kCityRulesEntries.size()),
    kCityRulesWidth,
    " Edit Cityscape (UFO2P.EXE) ",
    4,
    9,
    1,
    "ufoexe\\UFO2P.EXE",
    "tacexe\\TACP.EXE",
    "QUOR'BAK\\ufoexe\\UFO2P.EXE",
};

const RulesMenu kBattleRulesMenu = {
    2,
    kBattleRulesEntries.data(),
    static_cast<int>(kBattleRulesEntries.size()),
    kBattleRulesWidth,
    " Edit Battlescape (TACP.EXE) ",
    12,
    12,
    4,
    "tacexe\\TACP.EXE",
    "ufoexe\\UFO2P.EXE",
    "QUOR'BAK\\tacexe\\TACP.EXE",
};

// Builds each line as leading blanks, text and trailing blanks up to the menu's width. "Unit
// Stats" in the battlescape menu takes 7 blanks and 10 letters, then 7 more blanks to reach 24.
std::vector<std::string> EntryTexts(const RulesMenu& menu) {
  std::vector<std::string> texts;
  for (int i = 0; i < menu.entry_count; ++i) {
    const RulesMenuEntry& entry = menu.entries[i];
    std::string text(static_cast<size_t>(entry.leading_blanks), ' ');
    text += entry.text;
    // resize also cuts, so blanks and text together must not exceed the width; "UFO & Alien
    // Building Loadouts" fills all 29 columns with no blanks before it.
    text.resize(static_cast<size_t>(menu.width), ' ');
    texts.push_back(text);
  }
  return texts;
}

// Files of the part visited before are closed first. The && chain stops at the first file that
// fails, and those already opened stay in the state until the next CloseAllFiles.
bool OpenPartFiles(Editor& editor, const RulesMenu& menu) {
  SectionState& state = editor.state;
  state.CloseAllFiles();
  return OpenPartFile(editor, state.SectionFile, menu.section_file) &&
         OpenPartFile(editor, state.CompanionFile, menu.companion_file) &&
         OpenPartFile(editor, state.BackupFile, menu.backup_file);
}

// Entering the part afresh: the files are reopened and the selection is back on the first entry.
bool EnterRulesMenu(Editor& editor, const RulesMenu& menu) {
  SectionState& state = editor.state;
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  state.PartCode = menu.part_code;
  state.Focus = 0;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
  SetMenuEntries(editor, EntryTexts(menu));
  // On failure the frame is not drawn and ShowRulesMenu goes back to the main menu.
  if (!OpenPartFiles(editor, menu)) return false;
  DrawOuterFrame(editor);
  return true;
}

Place ShowRulesMenu(Editor& editor, const RulesMenu& menu) {
  const Place main_menu{Place::Kind::MainMenu, 0};
  if (!EnterRulesMenu(editor, menu)) return main_menu;
  SectionState& state = editor.state;
  // A key other than Esc or Enter only starts another turn, which redraws the list with the
  // selection as MenuKey left it.
  for (;;) {
    DrawMenuList(editor, menu.title_row, kTitleColumn, menu.title, menu.title_fg, menu.title_bg);
    const int key = MenuKey(editor);
    if (key == kKeyEsc) return main_menu;
    if (key != kKeyEnter) continue;
    // The lines were set from this same array in the same order, so the selected record is also
    // the index of its entry.
    const std::optional<SectionId> section = menu.entries[state.CurrentRecord].section;
    if (!section) return main_menu;
    // Tested here as well as in RunSection so that the menu stays open with its selection;
    // RunSection would return a Place and end this loop.
    if (LayoutIn(SectionOf(*section), menu.part_code) == nullptr) {
      continue;  // a section that is not built yet only redraws the menu
    }
    return RunSection(editor, *section);
  }
}

}  // namespace

Place ShowCityRulesMenu(Editor& editor) {
  return ShowRulesMenu(editor, kCityRulesMenu);
}
Place ShowBattleRulesMenu(Editor& editor) {
  return ShowRulesMenu(editor, kBattleRulesMenu);
}

Place RunSection(Editor& editor, SectionId section) {
  const SectionLayout* layout = LayoutIn(SectionOf(section), editor.state.PartCode);
  if (layout == nullptr) return PartMenuOf(editor.state.PartCode);
  // Loading and describing are both covered, so data outside the file leads to RefuseSection.
  // Escaping from here, the exception would end the program with fatal error 62.
  try {
    LoadSection(editor, *layout);
    return DescribeSection(editor, *layout);
  } catch (const DataOutsideFile& failure) {
    return RefuseSection(editor, failure);
  }
}

}  // namespace quord
