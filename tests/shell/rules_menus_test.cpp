// The cityscape and battlescape rules part menus: their lists, titles, files and failures.
#include "shell/rules_menus.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "demo/demo_game.h"
#include "sections/rules/section_table.h"
#include "shell/program.h"
#include "shell_fixture.h"

namespace quord::testing {
namespace {

// One function over a span rather than a template on the array size: GCC 12 at -O3 folds the two
// identical instantiations into one and then reports the 10-entry array as read through the
// 29-entry type, an out-of-bounds access that never happens.
std::string EntryText(std::span<const RulesMenuEntry> entries, int i, int width) {
  const RulesMenuEntry& entry = entries[static_cast<size_t>(i)];
  std::string text = std::string(static_cast<size_t>(entry.leading_blanks), ' ') + std::string(entry.text);
  // Pads the right side to the list width, but would also cut a longer text.
  // OpenTheSectionOfTheirNameOnce checks that the entries with a section fit their list.
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// Each test gets a fresh minimal game folder, and the sessions a test opens on it share that
// folder, each with its own key script.
class RulesMenus : public ::testing::Test {
 protected:
  RulesMenus() { MakeMinimalGame(game); }
  TempGame game;
};

TEST_F(RulesMenus, CityscapeShowsTwentyEightOfItsEntriesWithTheTitleAbove) {
  // The first Enter opens this menu from the main menu. Its 29 entries are one more than the
  // window holds: Up wraps from 0 to 28 and moves the window to start at entry 1, and End Down
  // wraps back to 0.
  struct Case {
    const char* keys;
    int first_shown;
    int selected;
    uint8_t up_mark, down_mark;
  } cases[] = {{"Enter", 0, 0, ' ', 25}, {"Enter Up", 1, 28, 24, ' '}, {"Enter End Down", 0, 0, ' ', 25}};
  for (const Case& c : cases) {
    Session session(game.root(), c.keys);
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
    const Screen& screen = session.screen();
    EXPECT_EQ(Cells(screen, 4, 36, 28), " Edit Cityscape (UFO2P.EXE) ") << c.keys;
    EXPECT_EQ(Colours(screen, 4, 36), "91");
    for (int row = 6; row <= 33; ++row) {
      // Row 6 shows the first visible entry, so with first_shown 1 the last row, 33, shows 1 + 33
      // - 6 = 28.
      const int entry = c.first_shown + row - 6;
      EXPECT_EQ(Cells(screen, row, 36, 29), EntryText(kCityRulesEntries, entry, 29))
          << c.keys << " row " << row;
      EXPECT_EQ(Colours(screen, row, 36), entry == c.selected ? "07" : "70") << c.keys << " row " << row;
    }
    EXPECT_EQ(screen.CellAt(6, 66).glyph, c.up_mark) << c.keys;
    EXPECT_EQ(screen.CellAt(33, 66).glyph, c.down_mark) << c.keys;
  }
}

TEST_F(RulesMenus, BattlescapeShowsAllTenEntriesFromRow15) {
  // The first Down and Enter belong to the main menu; the second Down moves to entry 1 of the part
  // menu.
  Session session(game.root(), "Down Enter Down");
  EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
  const Screen& screen = session.screen();
  EXPECT_EQ(Cells(screen, 12, 36, 29), " Edit Battlescape (TACP.EXE) ");
  EXPECT_EQ(Colours(screen, 12, 36), "c4");
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Cells(screen, 15 + i, 38, 24), EntryText(kBattleRulesEntries, i, 24)) << "entry " << i;
    EXPECT_EQ(Colours(screen, 15 + i, 38), i == 1 ? "07" : "70") << "entry " << i;
  }
  // Ten entries fill rows 15 to 24. The rows just above and below must hold printed blanks over
  // the full list width, which differ from cells with glyph 0.
  EXPECT_EQ(Cells(screen, 14, 38, 24), std::string(24, ' '));
  EXPECT_EQ(Cells(screen, 25, 38, 24), std::string(24, ' '));
}

TEST_F(RulesMenus, ReturnAndEscLeadBackToTheMainMenuAndEachEntryIsAfresh) {
  // The first four scripts run out of keys in the main menu, reached by Return or by Esc. In the
  // last one the second Esc is pressed in the main menu and ends the program, so its final Down
  // goes unused.
  for (const char* keys : {"Enter Up Enter", "Enter Esc", "Down Enter End Enter", "Down Enter Esc",
                           "Enter Down Down Esc Down Esc Down"}) {
    Session session(game.root(), keys);
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
    EXPECT_EQ(Cells(session.screen(), 13, 37, 14), " Quor'd v3.10b") << keys;
  }
  // The selection stood at entry 2 when Esc left the menu. The last Enter opens the menu anew, and
  // row 6 must show entry 0 as selected.
  Session again(game.root(), "Enter Down Down Esc Enter");
  EXPECT_EQ(RunProgram(again.console(), again.folder()), 0);
  EXPECT_EQ(Colours(again.screen(), 6, 36), "07") << "Research is selected again";
}

TEST_F(RulesMenus, OpenTheThreeFilesOfTheirPart) {
  struct Case {
    // The menu functions are called directly, without the main menu, so that the returned Place
    // and the editor's state can be checked.
    Place (*show)(Editor&);
    int part_code;
    const char *section, *companion, *backup;
  } cases[] = {
      {ShowCityRulesMenu, 1, "ufoexe\\UFO2P.EXE", "tacexe\\TACP.EXE", "QUOR'BAK\\ufoexe\\UFO2P.EXE"},
      {ShowBattleRulesMenu, 2, "tacexe\\TACP.EXE", "ufoexe\\UFO2P.EXE", "QUOR'BAK\\tacexe\\TACP.EXE"},
  };
  for (const Case& c : cases) {
    // Without the Esc the menu would go on asking for keys and never return a Place.
    Session session(game.root(), "Esc");
    SectionState& state = session.editor().state;
    // A leftover selection from another list, so that the 0 expected below proves a reset.
    state.CurrentRecord = 5;
    EXPECT_EQ(c.show(session.editor()).kind, Place::Kind::MainMenu);
    EXPECT_EQ(state.PartCode, c.part_code);
    EXPECT_EQ(state.CurrentRecord, 0);
    // The files stay open after the menu has returned. The companion is the other part's
    // executable, so the two cases swap section and companion.
    EXPECT_TRUE(state.SectionFile.IsOpen() && state.CompanionFile.IsOpen() && state.BackupFile.IsOpen());
    EXPECT_EQ(state.SectionFile.DisplayName(), c.section);
    EXPECT_EQ(state.CompanionFile.DisplayName(), c.companion);
    EXPECT_EQ(state.BackupFile.DisplayName(), c.backup);
    // DisplayName keeps the fixed lower-case folder name for messages, while Path must carry the
    // spelling found on disk, here UFOEXE or TACEXE.
    EXPECT_EQ(state.BackupFile.Path(),
              game.root() / "QUOR'BAK" / (c.part_code == 1 ? "UFOEXE/UFO2P.EXE" : "TACEXE/TACP.EXE"))
        << "found whatever the letter case";
  }
}

TEST_F(RulesMenus, AMissingBackupCopyIsNamedAndLeadsBackToTheMainMenu) {
  struct Case {
    const char* removed;
    const char* keys;
    const char* message;
  } cases[] = {
      {"QUOR'BAK/UFOEXE/UFO2P.EXE", "Enter dump x", "Couldn't find QUOR'BAK\\ufoexe\\UFO2P.EXE!"},
      {"QUOR'BAK/TACEXE/TACP.EXE", "Down Enter dump x", "Couldn't find QUOR'BAK\\tacexe\\TACP.EXE!"},
  };
  for (const Case& c : cases) {
    // A folder of its own for each case, so that the file removed in the first is present again in
    // the second.
    TempGame broken;
    MakeMinimalGame(broken);
    broken.Remove(c.removed);
    Session session(broken.root(), c.keys);
    EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
    // The message is gone from the final screen once x has dismissed it. The dump step before x
    // writes the screen to out() while the message still stands.
    EXPECT_NE(session.out().find(c.message), std::string::npos) << session.out();
    EXPECT_EQ(Cells(session.screen(), 13, 37, 14), " Quor'd v3.10b") << "back in the main menu after the key";
  }
}

TEST(RulesMenuEntries, OpenTheSectionOfTheirNameOnce) {
  // One set for each part, because a section may appear in both menus but only once in either.
  // insert().second is false on a repeat.
  std::set<SectionId> city, battle;
  for (const RulesMenuEntry& entry : kCityRulesEntries) {
    // An entry such as Return opens no section and has no name to compare.
    if (!entry.section) continue;
    // The menu text and the section table hold the name separately, so changing one without the
    // other fails here.
    EXPECT_EQ(SectionOf(*entry.section).name, entry.text);
    EXPECT_TRUE(city.insert(*entry.section).second) << entry.text;
    EXPECT_LE(entry.leading_blanks + entry.text.size(), static_cast<size_t>(kCityRulesWidth));
  }
  for (const RulesMenuEntry& entry : kBattleRulesEntries) {
    if (!entry.section) continue;
    EXPECT_EQ(SectionOf(*entry.section).name, entry.text);
    EXPECT_TRUE(battle.insert(*entry.section).second) << entry.text;
    EXPECT_LE(entry.leading_blanks + entry.text.size(), static_cast<size_t>(kBattleRulesWidth));
  }
  // With Return these 28 make up the 29 entries that the window tests count on.
  EXPECT_EQ(city.size(), 28u);
  EXPECT_EQ(city.count(SectionId::DamageTypes), 0u) << "Damage Types is only in the battlescape";
  using enum SectionId;
  EXPECT_EQ(battle, (std::set<SectionId>{AgentEquipment1, AgentEquipment2, AgentEquipment3, DamageModifiers,
                                         UnitStats, EquipmentSetsBuiltin, EquipmentSetsScore,
                                         ScoreRequirements, DamageTypes}));
  EXPECT_EQ(kCityRulesEntries.back().text, "Return");
  EXPECT_EQ(kBattleRulesEntries.back().text, "Return");
}

TEST_F(RulesMenus, ASectionNotBuiltYetOnlyRedraws) {
  // Looks for the first entry whose section has a null city member. The bound of 28 matters: the
  // entry after those is Return, whose empty section must not be dereferenced.
  int entry = 0;
  while (entry < 28 && SectionOf(*kCityRulesEntries[entry].section).city != nullptr) ++entry;
  if (entry == 28) GTEST_SKIP() << "every cityscape section is built";
  std::string keys = "Enter";
  // Entry n takes n presses of Down, as the menu opens on entry 0.
  for (int i = 0; i < entry; ++i) keys += " Down";
  Session session(game.root(), keys + " Enter");
  EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
  EXPECT_EQ(Cells(session.screen(), 4, 36, 28), " Edit Cityscape (UFO2P.EXE) ");
}

TEST(RunSection, ASectionOpensFromItsMenuAndLeadsBackToIt) {
  TempGame game;
  // MakeDemoGame returns an empty text on success; without the demo's data the section could not
  // open, so the test stops here on failure.
  ASSERT_EQ(MakeDemoGame(game.root(), 0), "");
  // The first Enter opens the cityscape menu and the second its first entry, Research. The dump
  // keeps the browse screen's text before Esc replaces it with the menu.
  Session session(game.root(), "Enter Enter dump Esc");
  EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
  EXPECT_NE(session.out().find("Lab Size Needed"), std::string::npos)
      << "the Research browse screen was shown";
  EXPECT_EQ(Cells(session.screen(), 4, 36, 28), " Edit Cityscape (UFO2P.EXE) ")
      << "Esc left to the part menu";
  EXPECT_EQ(Colours(session.screen(), 6, 36), "07") << "with Research selected";
}

TEST(RunSection, ASectionWhoseDataLiesPastTheEndOfItsFileDoesNotOpen) {
  TempGame game;
  MakeMinimalGame(game);
  game.SetSize("UFOEXE/UFO2P.EXE", 5000);  // far too short for edition 0's tables
  Session session(game.root(), "\"0\" Enter Enter Enter dump x");
  EXPECT_EQ(RunProgram(session.console(), session.folder()), 0);
  // The dump is taken while the message stands, before x leads back to the menu.
  const std::string out = session.out();
  EXPECT_NE(out.find("Couldn't read ufoexe\\UFO2P.EXE: the section's data lies past the end of the file!"),
            std::string::npos)
      << out;
  EXPECT_EQ(Cells(session.screen(), 4, 36, 28), " Edit Cityscape (UFO2P.EXE) ") << "back in the part menu";
  EXPECT_EQ(Colours(session.screen(), 6, 36), "07");
  EXPECT_EQ(std::filesystem::file_size(game / "UFOEXE" / "UFO2P.EXE"), 5000u) << "nothing written";
}

}  // namespace
}  // namespace quord::testing
