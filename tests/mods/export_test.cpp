// The export on a small game folder, driven through a key script.
#include "mods/export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "mods/mod_folder_fixture.h"
#include "support/scratch_disk.h"

namespace quord {
namespace {

// The tests here hand Start the keys the export may read, then judge the outcome, the screen rows
// and the files on disk. An empty script means the export must finish without asking or pausing.
class ExportTest : public ModFolderTest {};

// Only the folder exists, not MOD.ORD, so no overwrite question comes up and the export goes on
// after its message.
TEST_F(ExportTest, ExistingFolderIsReportedAndReused) {
  fs::create_directory(game_ / "MOD");
  Editor& editor = Start("");
  ModDefinition mod;
  mod.ModTitle = "MOD  ";
  // With the cityscape left out nothing is copied, which is why the folder stays empty and the
  // first line of the list is 0. The overwrite cases below keep the default and expect 1 there.
  mod.IncludeCityscape = 0;
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::Written);
  EXPECT_TRUE(ScreenHas("Error creating MOD\\. Already exists?"));
  EXPECT_EQ(ReadBytes(game_ / "MOD.ORD"), " 0\r\n 0\r\n 0\r\n");
  EXPECT_TRUE(fs::is_empty(game_ / "MOD"));
  EXPECT_EQ(mod.ModTitle, "MOD") << "the trimmed title replaces the stored one";
}

TEST_F(ExportTest, AnExistingModIsOverwrittenOnlyAfterYes) {
  // ExportMod takes the caller by reference and may change it, so each case also states the value
  // expected afterwards. A refusal leads back to the dialogue or cancels the import, depending on
  // who called; "A" given before an import turns the caller into FromDialog. Only a single y, in
  // either case, overwrites: "yes" counts as a refusal, as does Esc.
  struct Case {
    const char* keys;
    ExportCaller caller;
    ExportOutcome outcome;
    ExportCaller caller_after;
  } cases[] = {
      {"\"y\" Enter", ExportCaller::FromDialog, ExportOutcome::Written, ExportCaller::FromDialog},
      {"\"Y\" Enter", ExportCaller::BeforeImport, ExportOutcome::Written, ExportCaller::BeforeImport},
      {"\"n\" Enter", ExportCaller::FromDialog, ExportOutcome::BackToDialog, ExportCaller::FromDialog},
      {"\"n\" Enter", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
      {"\"yes\" Enter", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
      {"\"A\" Enter", ExportCaller::BeforeImport, ExportOutcome::BackToDialog, ExportCaller::FromDialog},
      {"Esc", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
  };
  for (const Case& c : cases) {
    // An earlier case may have overwritten the list and filled the folder, so both are reset
    // before each case.
    WriteBytes(game_ / "OLD.ORD", "old list");
    fs::remove_all(game_ / "OLD");
    Editor& editor = Start(c.keys);
    ModDefinition mod;
    mod.ModTitle = "OLD";
    ExportCaller caller = c.caller;
    EXPECT_EQ(ExportMod(editor, mod, caller), c.outcome) << c.keys;
    EXPECT_EQ(caller, c.caller_after) << c.keys;
    EXPECT_EQ(Row(1), "OLD") << c.keys;
    EXPECT_EQ(Row(2), "A mod with that name already exists. Overwrite?") << c.keys;
    EXPECT_EQ(Row(3).substr(0, 21), "(Y)es, (N)o, (A)bort?") << c.keys;
    bool written = c.outcome == ExportOutcome::Written;
    EXPECT_EQ(ReadBytes(game_ / "OLD.ORD"), written ? " 1\r\n 0\r\n 0\r\n" : "old list") << c.keys;
    EXPECT_EQ(fs::exists(game_ / "OLD" / "Ufoexe" / "UFO2P.EXE"), written) << c.keys;
  }
}

TEST_F(ExportTest, AListFileThatCannotBeWrittenStopsTheExport) {
  // The folder's name is enough to bring up the overwrite question, so the script answers it first
  // and keeps x for the pause after the error.
  fs::create_directory(game_ / "BUSY.ORD");  // a folder where the list file would go
  Editor& editor = Start("\"y\" Enter x");
  ModDefinition mod;
  mod.ModTitle = "BUSY";
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog);
  EXPECT_EQ(Row(4), Zoned("Writing .ORD file...", "Error writing BUSY.ORD"));
  EXPECT_EQ(Row(5), "Operation can't continue. Press any key...");
  EXPECT_EQ(backend_->KeysRead(), 3) << "two keys answer the question, one is awaited";
  EXPECT_FALSE(fs::exists(game_ / "BUSY")) << "nothing is copied";
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), fs::directory_iterator()), 4)
      << "the game's folders and BUSY.ORD: no temporary file is left behind";
}

TEST_F(ExportTest, AListFileThatDoesNotFitOnTheDiskKeepsTheOldOne) {
  testing::ScratchDisk disk(1 << 20);
  if (!disk.Mounted()) GTEST_SKIP() << "needs the power to mount a tmpfs";
  MakeGameIn(disk.path());
  WriteBytes(game_ / "OLD.ORD", "old list");
  // The names are noted and the old list is written while there is still room; only then is the
  // disk filled.
  const std::set<std::string> before = GameEntries();
  ASSERT_TRUE(disk.LeaveFree(0));
  Editor& editor = Start("\"y\" Enter x");
  ModDefinition mod;
  mod.ModTitle = "OLD";
  // A list longer than the room the old one frees when it is emptied.
  mod.AdditionalFiles.assign(60, "Ufodata\\" + std::string(80, 'X') + ".BLD");
  // Each entry has 8 + 80 + 4 = 92 characters, so sixty make 5520 bytes before any line ends. The
  // old list's eight bytes occupy a single tmpfs page, usually 4096 bytes, so emptying it could
  // not free enough.
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog);
  EXPECT_EQ(Row(4), Zoned("Writing .ORD file...", "Error writing OLD.ORD"));
  // The old list must survive the failed write whole, and the unchanged set of names shows that
  // neither a partial file nor a mod folder stays behind.
  EXPECT_EQ(ReadBytes(game_ / "OLD.ORD"), "old list");
  EXPECT_EQ(GameEntries(), before);
}

TEST_F(ExportTest, UnsafeTitlesAreRefusedBeforeAnythingIsWritten) {
  // Titles such as ".." and "../OUT" lead to the parent folder, so its entries are compared as
  // well as the game's own.
  std::set<std::string> parent_before = ParentEntries();
  for (const char* title : {"..", "..\\OUT", "../OUT", "C:OUT", "A\\B", "   ", ""}) {
    Editor& editor = Start("x");
    ModDefinition mod;
    mod.ModTitle = title;
    ExportCaller caller = ExportCaller::FromDialog;
    EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog) << title;
    EXPECT_EQ(Row(1).substr(0, 18), "Invalid mod title:") << title;
    EXPECT_EQ(Row(2), "Operation can't continue. Press any key...") << title;
    // The one key read is the pause after the message: the title is refused before any overwrite
    // question.
    EXPECT_EQ(backend_->KeysRead(), 1) << title;
  }
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), fs::directory_iterator()), 3)
      << "only the game's folders";
}

// The dialogue may not export over the user's way back to the untouched game, nor into the game's
// own folders; the previous-settings save before an import may write QUOR'PRV.
TEST_F(ExportTest, ReservedTitlesAreRefusedFromTheDialogue) {
  // The mixed spellings check that a reserved name is refused whatever its letter case.
  for (const char* title : {"QUOR'BAK", "Quor'Bak", "ufoexe", "TACEXE", "Ufodata", "savegame"}) {
    const std::set<std::string> before = GameEntries();
    Editor& editor = Start("x");
    ModDefinition mod;
    mod.ModTitle = title;
    ExportCaller caller = ExportCaller::FromDialog;
    EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog) << title;
    EXPECT_EQ(Row(1).substr(0, 9), "Refused: ") << title;
    EXPECT_EQ(Row(2), "Operation can't continue. Press any key...") << title;
    EXPECT_EQ(GameEntries(), before) << title;
  }
  // The empty script shows that this caller gets neither a refusal to acknowledge nor a question.
  Editor& editor = Start("");
  ModDefinition previous;
  previous.ModTitle = "QUOR'PRV";
  ExportCaller caller = ExportCaller::BeforeImport;
  EXPECT_EQ(ExportMod(editor, previous, caller), ExportOutcome::Written);
}

TEST_F(ExportTest, AFailedCopyMakesTheExportIncomplete) {
  // Two copies are made to fail, the battlescape executable and a listed file. Both messages are
  // expected, so the first failure must not stop the export, and neither failure waits for a key.
  fs::remove(game_ / "TACEXE" / "TACP.EXE");
  Editor& editor = Start("");
  ModDefinition mod;
  mod.ModTitle = "PART";
  mod.IncludeBattlescape = 1;
  mod.AdditionalFiles = {"Ufodata\\NOWHERE.DAT", ""};
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::Incomplete);
  EXPECT_TRUE(ScreenHas(Zoned("Copy Tacexe\\TACP.EXE", "Error")));
  EXPECT_TRUE(ScreenHas("File not found: Ufodata\\NOWHERE.DAT")) << "a line naming no file is no failure";
}

TEST_F(ExportTest, UnsafeFileLinesAreRefusedAndSkipped) {
  std::set<std::string> parent_before = ParentEntries();
  Editor& editor = Start("");
  ModDefinition mod;
  mod.ModTitle = "SAFE";
  // Without the cityscape executable the one valid line is the only source of files, which the
  // count at the end relies on.
  mod.IncludeCityscape = 0;
  // The second path goes down one folder and up two, ending in the parent although it starts with
  // a game folder. The third is rooted and the fourth names a drive.
  mod.AdditionalFiles = {"..\\SECRET.TXT", "Ufodata\\..\\..\\SECRET.TXT", "\\etc\\passwd",
                         "C:\\x.txt",      "Ufodata\\Citymap1.bld",       ""};
  ExportCaller caller = ExportCaller::FromDialog;
  // Refused lines are skipped without counting as failed copies, so the outcome is Written and not
  // Incomplete. Each line reports on its own row, in list order.
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::Written);
  EXPECT_EQ(Row(4), "Refused (outside the game folder): ..\\SECRET.TXT");
  EXPECT_EQ(Row(5), "Refused (outside the game folder): Ufodata\\..\\..\\SECRET.TXT");
  EXPECT_EQ(Row(6), "Refused (outside the game folder): \\etc\\passwd");
  EXPECT_EQ(Row(7), "Refused (outside the game folder): C:\\x.txt");
  EXPECT_EQ(Row(8), Zoned("Copy Ufodata\\Citymap1.bld", "OK"));
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(
      std::distance(fs::recursive_directory_iterator(game_ / "SAFE"), fs::recursive_directory_iterator()), 2)
      << "only UFODATA and its one copy";
}

}  // namespace
}  // namespace quord
