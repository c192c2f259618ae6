// The import on a game folder through a key script: the previous-settings save that undoes it,
// the copies and the deletion question, hostile list files, and the stops that change nothing.
#include "mods/mod_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "mods/first_run_backup.h"
#include "mods/import_fixture.h"
#include "support/immutable_file.h"

namespace quord::testing {
namespace {

// Imports mods into a temporary game through scripted keys and checks that an import can be
// undone, that it writes only inside the game's own files, and that a stop leaves no trace. Most
// tests build a game and a mod of given editions, snapshot the game's files, call ImportMod and
// compare again. Every run needs a fresh editor from StartOnGame, which also sets the edition's
// offset tables, and must come after MakeGame. This helper parses a list file's text and adds the
// title, which the text itself does not hold.
ModDefinition Definition(const std::string& title, const std::string& list_file) {
  ModDefinition mod = ParseModListFile(list_file);
  mod.ModTitle = title;
  return mod;
}

// Reads the list file from the game folder at the moment of the call, so a QUOR'PRV or QUOR'BAK
// definition has to be read after the run that writes it.
ModDefinition ReadDefinition(const fs::path& game, const std::string& title) {
  return Definition(title, ReadBytes(game / (title + ".ORD")));
}

// The parameter is the three flag lines that open the mod's list file.
class PreviousSettings : public ImportTest, public ::testing::WithParamInterface<const char*> {};

// Whatever the mod carries, QUOR'PRV holds both executables and the files the import copies back,
// and importing it puts every byte back; a file the import added goes at the user's answer.
TEST_P(PreviousSettings, ImportingQuorPrvUndoesTheImportByteForByte) {
  MakeGame(0);
  // CITYMAP1 exists in the game and is replaced; NEW\ADDED.DAT does not, so the import must create
  // its folder, and undoing must delete the file.
  const std::string list = std::string(GetParam()) + "Ufodata\\CITYMAP1.BLD\r\nUfodata\\NEW\\ADDED.DAT\r\n";
  MakeMod("MOD", 3, list, {{"Ufodata\\CITYMAP1.BLD", "modded map"}, {"Ufodata\\NEW\\ADDED.DAT", "added"}});
  const std::map<std::string, std::string> before = GameFiles();

  ModDefinition mod = Definition("MOD", list);
  ASSERT_EQ(ImportMod(StartOnGame(""), mod), ImportOutcome::Done);
  // Either flag is enough: with only the tactical executable included, the city executable changes
  // too, as the check on City() expects.
  const bool ports = mod.IncludeCityscape == 1 || mod.IncludeBattlescape == 1;
  EXPECT_FALSE(ScreenHas("  x ")) << "every section ported";
  EXPECT_EQ(ScreenHas(Zoned("Writing executables", "OK")), ports);
  EXPECT_EQ(ReadBytes(game_ / "UFODATA" / "CITYMAP1.BLD"), "modded map");
  EXPECT_EQ(ReadBytes(game_ / "UFODATA" / "NEW" / "ADDED.DAT"), "added");
  EXPECT_EQ(City() != before.at("UFOEXE/UFO2P.EXE"), ports);
  // The save takes both executables or neither, whatever single flag the mod sets. With the flags
  // 1, 0, 1 the saved list begins 1, 1, 1.
  const std::string flags = ports ? " 1\r\n 1\r\n" : " 0\r\n 0\r\n";
  // A flag line such as " 1\r\n" is 4 characters, so substr(8) drops the first two and keeps the
  // strings flag. ADDED.DAT is listed although the game had no such file to save; that entry is
  // what later brings up the deletion question.
  EXPECT_EQ(ReadBytes(game_ / "QUOR'PRV.ORD"), flags + std::string(GetParam()).substr(8) +
                                                   "Ufodata\\CITYMAP1.BLD\r\nUfodata\\NEW\\ADDED.DAT\r\n");

  ModDefinition previous = ReadDefinition(game_, "QUOR'PRV");
  // The y answers the question about ADDED.DAT, which has no source in QUOR'PRV.
  ASSERT_EQ(ImportMod(StartOnGame("\"y\" Enter"), previous), ImportOutcome::Done);
  EXPECT_FALSE(ScreenHas("Saving current settings")) << "QUOR'PRV is not saved over itself";
  EXPECT_TRUE(ScreenHas("Source file not found! Delete copy?"));
  EXPECT_TRUE(ScreenHas(Zoned("Deleting...", "OK")));
  EXPECT_EQ(GameFiles(), before);
}

// The last set includes no executable, so it covers an import that only copies files.
INSTANTIATE_TEST_SUITE_P(ModsOfEitherExecutable, PreviousSettings,
                         ::testing::Values(" 1\r\n 1\r\n 1\r\n", " 1\r\n 0\r\n 1\r\n", " 0\r\n 1\r\n 1\r\n",
                                           " 1\r\n 0\r\n 0\r\n", " 0\r\n 0\r\n 0\r\n"));

TEST_F(ImportTest, ImportingQuorBakReturnsToTheFirstRunState) {
  MakeGame(2);
  ModDefinition backup;
  ExportCaller caller = ExportCaller::FromDialog;
  ASSERT_TRUE(FirstRunBackup(Start(""), backup, caller));
  // GameFiles looks only into UFOEXE, TACEXE and UFODATA, so the new QUOR'BAK folder does not
  // enter the comparison.
  const std::map<std::string, std::string> first_run = GameFiles();
  MakeMod("MOD", 4, " 1\r\n 1\r\n 1\r\nUfodata\\ALBUILD.BLD\r\n", {{"Ufodata\\ALBUILD.BLD", "modded"}});
  ModDefinition mod = ReadDefinition(game_, "MOD");
  ASSERT_EQ(ImportMod(StartOnGame(""), mod), ImportOutcome::Done);
  // Without a real change here, the restore below would prove nothing.
  ASSERT_NE(GameFiles(), first_run);

  ModDefinition restore = ReadDefinition(game_, "QUOR'BAK");
  // Importing QUOR'BAK saves the current settings first and meets the QUOR'PRV left by the first
  // import; the y allows it to be overwritten.
  ASSERT_EQ(ImportMod(StartOnGame("\"y\" Enter"), restore), ImportOutcome::Done);
  EXPECT_TRUE(ScreenHas("A mod with that name already exists. Overwrite?")) << "QUOR'PRV of the first import";
  EXPECT_EQ(GameFiles(), first_run);
}

TEST_F(ImportTest, HostileFileLinesAreRefusedAndNothingOutsideTheGameFolderIsTouched) {
  MakeGame(0);
  // The game's own data folder gets a link to the parent, so Ufodata\OUT\SECRET.TXT looks like an
  // inner path but would land on the file outside.
  fs::create_directory_symlink(parent_, game_ / "UFODATA" / "OUT");
  fs::create_directories(game_ / "QUOR'BAK" / "Ufoexe");
  WriteBytes(game_ / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE", "the untouched executable");
  WriteBytes(game_ / "QUOR'BAK.ORD", " 1\r\n 0\r\n 0\r\n");
  // The names of the backups and executables vary in letter case and slash direction, since a
  // refusal must not depend on either.
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"..\\SECRET.TXT", "outside the game folder"},
      {"Ufodata\\..\\..\\SECRET.TXT", "outside the game folder"},
      {"\\SECRET.TXT", "outside the game folder"},
      {"/tmp/SECRET.TXT", "outside the game folder"},
      {"C:\\SECRET.TXT", "outside the game folder"},
      {"C:SECRET.TXT", "outside the game folder"},
      {"Ufodata\\OUT\\SECRET.TXT", "outside the game folder"},
      {"Ufodata\\LEAK.DAT", "outside the game folder"},  // a link in the mod folder
      {"QUOR'BAK\\Ufoexe\\UFO2P.EXE", "the program's own backups"},
      {"quor'bak.ord", "the program's own backups"},
      {"Quor'Prv\\Tacexe\\TACP.EXE", "the program's own backups"},
      {"Ufoexe\\UFO2P.EXE", "executables are ported, never copied"},
      {"tacexe/tacp.exe", "executables are ported, never copied"},
      {"Ufodata\\\"A,B\"C", "no list file can hold it"},
  };
  // No flag is set, so only the file lines are at work.
  std::string list = " 0\r\n 0\r\n 0\r\n";
  std::map<std::string, std::string> mod_files{{"Ufodata\\CITYMAP2.BLD", "good"}};
  for (const Case& c : cases) {
    list += std::string(c.line) + "\r\n";
    // Where a line can be laid out under the mod folder, a source file is made for it. Its refusal
    // then cannot come merely from a missing source. Rooted and drive paths are left out.
    if (c.line[0] != '\\' && c.line[0] != '/' && c.line[1] != ':') mod_files[c.line] = "evil";
  }
  // A good line at the end shows that refusals do not stop the lines after them.
  list += "Ufodata\\CITYMAP2.BLD\r\n";
  // The name must be free for the symbolic link, which can only be made once MakeMod has created
  // the Ufodata folder of the mod.
  mod_files.erase("Ufodata\\LEAK.DAT");
  MakeMod("MOD", 0, list, mod_files);
  fs::create_symlink(parent_ / "SECRET.TXT", game_ / "MOD" / "Ufodata" / "LEAK.DAT");
  const std::set<std::string> parent_before = ParentEntries();
  const std::map<std::string, std::string> game_before = GameFiles();

  ModDefinition mod = Definition("MOD", list);
  ASSERT_EQ(ImportMod(StartOnGame(""), mod), ImportOutcome::Done);
  for (const Case& c : cases) {
    EXPECT_TRUE(ScreenHas(std::string("Refused (") + c.reason + "): " + c.line)) << c.line;
  }
  EXPECT_TRUE(ScreenHas(Zoned("Copy Ufodata\\CITYMAP2.BLD", "OK")));
  // A refused line must not reach the step that offers to delete the game's file.
  EXPECT_FALSE(ScreenHas("Delete copy?"));
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(ReadBytes(parent_ / "SECRET.TXT"), "outside the game folder");
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE"), "the untouched executable");
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), " 1\r\n 0\r\n 0\r\n");
  std::map<std::string, std::string> game_after = GameFiles();
  EXPECT_EQ(game_after.at("UFODATA/CITYMAP2.BLD"), "good");
  // Puts the old bytes of the one expected change back into the snapshot, so the comparison below
  // covers all the other files at once.
  game_after["UFODATA/CITYMAP2.BLD"] = game_before.at("UFODATA/CITYMAP2.BLD");
  EXPECT_EQ(game_after, game_before);
  EXPECT_EQ(ReadBytes(game_ / "QUOR'PRV.ORD"), " 0\r\n 0\r\n 0\r\nUfodata\\CITYMAP2.BLD\r\n")
      << "QUOR'PRV lists only what the import copies";
}

TEST_F(ImportTest, ATitleThatLeadsOutOfTheGameFolderIsRefused) {
  MakeGame(0);
  const std::set<std::string> parent_before = ParentEntries();
  for (const char* title : {"..", "..\\OUT", "A/B", "C:OUT"}) {
    ModDefinition mod = Definition(title, " 1\r\n 1\r\n 1\r\nUfodata\\CITYMAP1.BLD\r\n");
    // The title is checked before the mod is looked for or anything is saved; the one key x
    // answers the message.
    ASSERT_EQ(ImportMod(StartOnGame("x"), mod), ImportOutcome::BackToDialog) << title;
    EXPECT_EQ(backend_->KeysRead(), 1) << title;
  }
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_FALSE(fs::exists(game_ / "QUOR'PRV.ORD"));
}

// What stops the import is found before anything is written: no QUOR'PRV, no copy, no section.
// The screen is cleared for the dialogue afterwards: the message is read from a dump before the
// last key.
TEST_F(ImportTest, AStopChangesNothing) {
  // The message can be read from out_ because dump writes the screen there while the import is
  // waiting for its next key.
  MakeGame(1);
  struct Case {
    const char* flags;
    bool city;  // the mod folder holds a UFO2P.EXE of no edition's size
    const char* keys;
    const char* message;
  } cases[] = {
      {" 1\r\n 0\r\n 1\r\n", false, "dump x", "Error: Couldn't find MOD\\Ufoexe\\UFO2P.EXE."},
      {" 0\r\n 1\r\n 1\r\n", false, "dump x", "Error: Couldn't find MOD\\Tacexe\\TACP.EXE "},
      {" 1\r\n 0\r\n 1\r\n", true, "\"5\" dump Enter", "5. Abort (highly recommended!)"},
      {" 1\r\n 0\r\n 1\r\n", true, "dump Esc",
       "Unknown filesize (UFO2P.EXE). Warning: problems may occur if you continue!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The mod is laid out by hand since MakeMod would add every executable its flags ask for, and
    // the first two cases need it absent.
    fs::remove_all(game_ / "MOD");
    const std::string list = std::string(c.flags) + "Ufodata\\CITYMAP1.BLD\r\n";
    WriteBytes(game_ / "MOD.ORD", list);
    fs::create_directories(game_ / "MOD" / "Ufodata");
    // The map file is there and could be copied, so unchanged game files show that the stop came
    // before the copying.
    WriteBytes(game_ / "MOD" / "Ufodata" / "CITYMAP1.BLD", "modded");
    if (c.city) {
      fs::create_directories(game_ / "MOD" / "Ufoexe");
      // 12345 bytes bring up the edition menu; one case leaves it by choosing 5, the other with
      // Esc.
      WriteBytes(game_ / "MOD" / "Ufoexe" / "UFO2P.EXE", std::string(12345, 'u'));
    }
    const std::map<std::string, std::string> before = GameFiles();
    ModDefinition mod = Definition("MOD", list);
    EXPECT_EQ(ImportMod(StartOnGame(c.keys), mod), ImportOutcome::BackToDialog);
    EXPECT_NE(out_.str().find(c.message), std::string::npos) << out_.str();
    EXPECT_EQ(GameFiles(), before);
    EXPECT_FALSE(fs::exists(game_ / "QUOR'PRV.ORD"));
    EXPECT_EQ(mod.ModTitle, "MOD");
  }
}

// A mod executable of a size no edition has, read at the edition the user chooses: the sections
// whose tables it lacks are crossed and say why; the others are ported.
TEST_F(ImportTest, AnExecutableOfUnknownSizePortsWhatItHolds) {
  MakeGame(0);
  const std::string& whole = Synthetic(0, kModValues).city;
  MakeMod("MOD", 0, " 1\r\n 0\r\n 0\r\n");
  // Replaces the full executable that MakeMod wrote. The table's offsets count from 1, so keeping
  // offset minus 1 bytes ends just before entry 13 begins.
  WriteBytes(game_ / "MOD" / "Ufoexe" / "UFO2P.EXE",
             whole.substr(0, static_cast<size_t>(kUfoOffsetTables[0][13] - 1)));  // up to Organizations
  const std::string city_before = City();
  ModDefinition mod = ReadDefinition(game_, "MOD");
  // The 0 picks the edition the bytes were really made for, so the sections that remain are found
  // at their places.
  ASSERT_EQ(ImportMod(StartOnGame("dump \"0\" Enter"), mod), ImportOutcome::Done);
  EXPECT_NE(out_.str().find("Select version:"), std::string::npos) << "the edition is asked for";
  EXPECT_TRUE(ScreenHas("  x Organizations: Organizations records 0..")) << out_.str();
  EXPECT_TRUE(ScreenHas("sections were not ported (x): the game keeps its own data there."));
  // A section that cannot be ported is no failure of the whole: the outcome is Done and the game
  // still changes.
  EXPECT_NE(City(), city_before) << "the sections before the cut are ported";
}

TEST_F(ImportTest, TheDeletionQuestionRemembersAll) {
  MakeGame(0);
  struct Case {
    const char* keys;
    // Tells the fate of CITYMAP4, the second file. In the second case CITYMAP3 is deleted and
    // CITYMAP4 kept, so a capital Y holds for one file only, while a covers both with one
    // question.
    bool deleted;
    int questions;
  } cases[] = {
      {"\"a\" Enter", true, 1}, {"\"Y\" Enter \"n\" Enter", false, 2}, {"\"n\" Enter \"n\" Enter", false, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Earlier cases delete these files, so they are written again each time.
    for (const char* name : {"CITYMAP3.BLD", "CITYMAP4.BLD"}) WriteBytes(game_ / "UFODATA" / name, "map");
    // The mod lists both files but holds neither, which makes each of them a candidate for
    // deletion.
    MakeMod("MOD", 0, " 0\r\n 0\r\n 0\r\nUfodata\\CITYMAP3.BLD\r\nUfodata\\CITYMAP4.BLD\r\n");
    ModDefinition mod = ReadDefinition(game_, "MOD");
    // A list file left by the previous case would bring up the overwrite question, and that would
    // use up the keys meant for the deletions.
    fs::remove(game_ / "QUOR'PRV.ORD");
    ASSERT_EQ(ImportMod(StartOnGame(c.keys), mod), ImportOutcome::Done);
    // Each answer is a letter and Enter, hence two keys for a question.
    EXPECT_EQ(backend_->KeysRead(), c.questions * 2);
    EXPECT_EQ(fs::exists(game_ / "UFODATA" / "CITYMAP4.BLD"), !c.deleted);
    EXPECT_EQ(ScreenHas("File not deleted!"), !c.deleted);
  }
}

TEST_F(ImportTest, TheAnswersToTheOverwriteQuestionOfQuorPrv) {
  MakeGame(0);
  MakeMod("MOD", 1, " 1\r\n 1\r\n 0\r\n");
  struct Case {
    const char* keys;
    // a gives up the import, while n goes on with it and leaves the old save alone.
    ImportOutcome outcome;
  } cases[] = {{"\"a\" Enter", ImportOutcome::BackToDialog}, {"\"n\" Enter", ImportOutcome::Done}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The n case changes the executables, so each turn starts from a new game.
    MakeGame(0);
    WriteBytes(game_ / "QUOR'PRV.ORD", "an earlier save");
    const std::map<std::string, std::string> before = GameFiles();
    ModDefinition mod = ReadDefinition(game_, "MOD");
    // The padded title must come back trimmed, and as the mod's own rather than QUOR'PRV, even
    // when the import was given up.
    mod.ModTitle = "  MOD   ";
    EXPECT_EQ(ImportMod(StartOnGame(c.keys), mod), c.outcome);
    EXPECT_EQ(mod.ModTitle, "MOD") << "the dialogue shows the mod's own title";
    EXPECT_EQ(ReadBytes(game_ / "QUOR'PRV.ORD"), "an earlier save");
    // The files are unchanged exactly when the import went back to the dialogue.
    EXPECT_EQ(GameFiles() == before, c.outcome == ImportOutcome::BackToDialog);
  }
  // Start replaces the console, so this reads the screen of the last case, the one answered with
  // n.
  EXPECT_TRUE(ScreenHas("QUOR'PRV kept as it was: importing it will not undo this import."));
}

// A game executable the system will not let the import write: found before anything is written.
TEST_F(ImportTest, AnExecutableThatCannotBeWrittenStopsTheImportBeforeItBegins) {
  MakeGame(0);
  if (!CanSetImmutableIn(game_ / "TACEXE")) GTEST_SKIP() << "needs the power to make a file immutable";
  // The mod brings only the city executable, while the file that refuses writing is the tactical
  // one.
  MakeMod("MOD", 3, " 1\r\n 0\r\n 0\r\nUfodata\\CITYMAP1.BLD\r\n", {{"Ufodata\\CITYMAP1.BLD", "modded"}});
  ImmutableWhileAlive refusing(game_ / "TACEXE" / "TACP.EXE");
  ASSERT_TRUE(refusing.Set());
  const std::map<std::string, std::string> before = GameFiles();
  ModDefinition mod = ReadDefinition(game_, "MOD");
  EXPECT_EQ(ImportMod(StartOnGame("dump x"), mod), ImportOutcome::BackToDialog);
  EXPECT_NE(out_.str().find("Tacexe\\TACP.EXE is read-only: nothing can be imported into it."),
            std::string::npos)
      << "a mod of UFO2P.EXE writes the tables both hold into TACP.EXE too";
  EXPECT_EQ(GameFiles(), before);
  EXPECT_FALSE(fs::exists(game_ / "QUOR'PRV.ORD"));
}

// A previous-settings save that cannot copy a file leaves the import undone: nothing changes.
TEST_F(ImportTest, AnIncompletePreviousSettingsSaveStopsTheImport) {
  MakeGame(0);
  MakeMod("MOD", 2, " 1\r\n 0\r\n 0\r\nUfodata\\CITYMAP1.BLD\r\n", {{"Ufodata\\CITYMAP1.BLD", "modded"}});
  fs::create_directories(game_ / "QUOR'PRV");
  // The save needs a folder Tacexe for its copy of TACP.EXE, although the mod includes only the
  // city executable. No QUOR'PRV.ORD exists, so there is no overwrite question and the x is left
  // for the failure message.
  WriteBytes(game_ / "QUOR'PRV" / "Tacexe", "a file where the folder goes");
  const std::map<std::string, std::string> before = GameFiles();
  ModDefinition mod = ReadDefinition(game_, "MOD");
  EXPECT_EQ(ImportMod(StartOnGame("x"), mod), ImportOutcome::BackToDialog);
  // The modded map and the executable were both ready to go in; neither may have reached the game.
  EXPECT_EQ(GameFiles(), before);
}

}  // namespace
}  // namespace quord::testing
