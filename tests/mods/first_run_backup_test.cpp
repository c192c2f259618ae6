// The first-run backup on a small game folder: whole or absent, and copies of an earlier run are
// never replaced without the user's word.
#include "mods/first_run_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "mods/mod_folder_fixture.h"

namespace quord {
namespace {

// Runs the backup that is made before the program is first used on a throwaway game folder and
// checks what is left on disk, on the screen and in the key count. Each test prepares the game
// and, for the later ones, a QUOR'BAK folder, then calls Backup with a key script and reads the
// files and rows back. Tests of a failure compare the folder's entries with a snapshot taken just
// before the call, so preparation has to be finished by then. The text here is the expected list
// file, byte for byte: three flag lines, then the eight map files.
constexpr const char* kBackupList =
    " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\nUfodata\\Citymap3.bld\r\n"
    "Ufodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\nUfodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\n"
    "Ufodata\\Alienmap.dat\r\n";

class FirstRunBackupTest : public ModFolderTest {
 protected:
  // Runs one backup on a newly built screen and editor, so rows and key counts belong to that call
  // alone. The caller goes in as BeforeImport and must come back as FromDialog, whether the backup
  // succeeds, fails or is refused. The check is EXPECT because a gtest ASSERT cannot be used in a
  // function that returns a value.
  bool Backup(const std::string& keys) {
    Editor& editor = Start(keys);
    ModDefinition mod;
    ExportCaller caller = ExportCaller::BeforeImport;
    const bool resumed = FirstRunBackup(editor, mod, caller);
    EXPECT_EQ(caller, ExportCaller::FromDialog);
    return resumed;
  }
  // The parts must be spelled as the backup makes them, or the path misses on a file system that
  // tells letter case apart.
  fs::path Copy(const std::string& relative) const { return game_ / "QUOR'BAK" / relative; }
  // The copies as a first run makes them, of a game whose files held `prefix` before their names.
  void MakeEarlierCopies(const std::string& prefix) {
    // Ufoexe and Tacexe are in mixed case while UFODATA follows the game's own folder, the same
    // names that the first test reads after a real backup.
    fs::create_directories(Copy("Ufoexe"));
    fs::create_directories(Copy("Tacexe"));
    fs::create_directories(Copy("UFODATA"));
    WriteBytes(Copy("Ufoexe/UFO2P.EXE"), prefix + "city executable");
    WriteBytes(Copy("Tacexe/TACP.EXE"), prefix + "tactical executable");
    for (const char* name : kMapFiles) WriteBytes(Copy("UFODATA") / name, prefix + "map " + name);
  }
  bool NoBackupLeft() const { return !fs::exists(game_ / "QUOR'BAK") && !fs::exists(game_ / "QUOR'BAK.ORD"); }
};

TEST_F(FirstRunBackupTest, CopiesEveryFileAndWritesTheListFileLast) {
  const std::set<std::string> before = GameEntries();
  ASSERT_TRUE(Backup(""));

  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList);
  EXPECT_EQ(ReadBytes(Copy("Ufoexe/UFO2P.EXE")), "city executable");
  EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "tactical executable");
  for (const char* name : kMapFiles) {
    EXPECT_EQ(ReadBytes(Copy("UFODATA") / name), std::string("map ") + name)
        << "same sub-folder as the game's";
  }
  std::set<std::string> made;
  for (const std::string& entry : GameEntries()) {
    // Subtracting the earlier entries leaves what the run made, so a stray temporary file would
    // raise the count.
    if (!before.count(entry)) made.insert(entry);
  }
  EXPECT_EQ(made.size(), 1u + 1u + 3u + 10u) << "the list file, QUOR'BAK, its three folders and ten copies: "
                                                "no temporary file is left";

  EXPECT_EQ(Row(1), "Moving files:");
  EXPECT_EQ(Row(2), Zoned("Copy Ufoexe\\UFO2P.EXE", "OK"));
  EXPECT_EQ(Row(3), Zoned("Copy Tacexe\\TACP.EXE", "OK"));
  EXPECT_EQ(Row(4), Zoned("Copy Ufodata\\Citymap1.bld", "OK"));
  // The eight map files fill rows 4 to 11 in the order of the list.
  EXPECT_EQ(Row(11), Zoned("Copy Ufodata\\Alienmap.dat", "OK"));
  EXPECT_EQ(Row(12), "");
  EXPECT_EQ(Row(13), Zoned("Writing .ORD file...", "OK"));
  EXPECT_EQ(Row(14), "Current settings saved as QUOR'BAK.");
  EXPECT_EQ(console_->screen().CursorRow(), 14) << "the last line is not ended";
  EXPECT_EQ(backend_->KeysRead(), 0) << "no key is awaited after a backup that was made";
}

TEST_F(FirstRunBackupTest, MissingMapFileIsReportedAndTheRestCopied) {
  // A lost map file does not fail the backup: the call still returns true. The report spells the
  // name as the list does, not as the game folder did.
  fs::remove(game_ / "UFODATA" / "CITYMAP3.BLD");
  ASSERT_TRUE(Backup(""));
  EXPECT_TRUE(ScreenHas("File not found: Ufodata\\Citymap3.bld"));
  EXPECT_TRUE(fs::exists(Copy("UFODATA/CITYMAP4.BLD")));
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList)
      << "the list file keeps what the definition lists";
}

TEST_F(FirstRunBackupTest, AListFileThatCannotBeWrittenTakesTheCopiesAwayAndTheNextRunMakesThem) {
  fs::create_directory(game_ / "QUOR'BAK.ORD");  // a folder where the list file would go
  // Taken with the blocking folder in place, so a full clean-up must give back exactly this set.
  const std::set<std::string> before = GameEntries();
  // The script's single key answers the wait that follows the failure message.
  EXPECT_FALSE(Backup("x"));
  EXPECT_EQ(Row(13), Zoned("Writing .ORD file...", "Error writing QUOR'BAK.ORD"));
  EXPECT_EQ(Row(14), "No backup made: what was copied for it has been removed.");
  EXPECT_EQ(Row(15), "The next start tries again. Press any key...");
  EXPECT_EQ(backend_->KeysRead(), 1);
  EXPECT_EQ(GameEntries(), before) << "no copy, no folder and no temporary file is left";

  // With the obstacle gone, a second run has to succeed from the state the failed one left.
  fs::remove(game_ / "QUOR'BAK.ORD");
  ASSERT_TRUE(Backup(""));
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList);
  EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "tactical executable");
}

TEST_F(FirstRunBackupTest, AFailedCopyStopsTheBackupAndRemovesOnlyWhatItMade) {
  // A file where the backup needs the folder Tacexe, beside a note of the user's.
  fs::create_directory(game_ / "QUOR'BAK");
  WriteBytes(Copy("Tacexe"), "not a folder");
  WriteBytes(Copy("NOTES.TXT"), "the user's");
  // Holds QUOR'BAK, the file Tacexe and the note. The Ufoexe folder and its copy, made before the
  // failure, must go, while QUOR'BAK has to stay because it was there first.
  const std::set<std::string> before = GameEntries();
  EXPECT_FALSE(Backup("x"));
  EXPECT_EQ(Row(2), Zoned("Copy Ufoexe\\UFO2P.EXE", "OK"));
  EXPECT_EQ(Row(3), Zoned("Copy Tacexe\\TACP.EXE", "Error"));
  // The message comes straight after the failed line, so no map file was tried.
  EXPECT_EQ(Row(4), "No backup made: what was copied for it has been removed.");
  EXPECT_EQ(Row(5), "The next start tries again. Press any key...");
  EXPECT_EQ(GameEntries(), before);
  EXPECT_EQ(ReadBytes(Copy("NOTES.TXT")), "the user's");
}

TEST_F(FirstRunBackupTest, WholeCopiesOfAnEarlierRunAreKept) {
  // The copies hold the first run's state; the game has been changed since, in place.
  MakeEarlierCopies("OLD ");
  // "OLD " and "MOD " are equally long, so each copy is as big as the game's file (19 bytes for
  // the city executable) and differs only in content. Such a copy counts as whole and is not asked
  // about.
  WriteBytes(game_ / "UFOEXE" / "UFO2P.EXE", "MOD city executable");
  WriteBytes(game_ / "TACEXE" / "TACP.EXE", "MOD tactical executable");
  for (const char* name : kMapFiles) WriteBytes(game_ / "UFODATA" / name, std::string("MOD map ") + name);
  ASSERT_TRUE(Backup(""));
  EXPECT_EQ(backend_->KeysRead(), 0) << "nothing to ask";
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList);
  EXPECT_EQ(ReadBytes(Copy("Ufoexe/UFO2P.EXE")), "OLD city executable");
  EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "OLD tactical executable");
  for (const char* name : kMapFiles)
    EXPECT_EQ(ReadBytes(Copy("UFODATA") / name), std::string("OLD map ") + name);
  // The row says Keep where a fresh backup says Copy.
  EXPECT_EQ(Row(2), Zoned("Keep Ufoexe\\UFO2P.EXE", "OK"));
  EXPECT_EQ(Row(14), "Backup saved as QUOR'BAK; the copies already there were kept.");
}

TEST_F(FirstRunBackupTest, CopiesNotWholeAreMadeFromTheGameOnlyWhenTheUserAgrees) {
  // Only a single y, in either case, agrees. Enter alone, Esc and even "yes" refuse, and those
  // scripts end with x for the key awaited after a refusal.
  struct Case {
    const char* keys;
    bool agreed;
  } cases[] = {{"\"y\" Enter", true}, {"\"Y\" Enter", true}, {"\"n\" Enter x", false},
               {"Enter x", false},    {"Esc x", false},      {"\"yes\" Enter x", false}};
  for (const Case& c : cases) {
    // The first run's copies, one cut short and one lost; the game has been changed since.
    fs::remove_all(game_ / "QUOR'BAK");
    MakeEarlierCopies("");
    // The copy is 8 bytes long and the game's new file 19, the two sizes that row 3 must show.
    WriteBytes(Copy("Tacexe/TACP.EXE"), "tactical");
    fs::remove(Copy("UFODATA/CITYMAP2.BLD"));
    WriteBytes(game_ / "TACEXE" / "TACP.EXE", "modded tactical exe");
    const std::set<std::string> before = GameEntries();

    // A refusal gives true as well; in these tests false comes back only from a backup that
    // failed.
    EXPECT_TRUE(Backup(c.keys)) << c.keys;
    EXPECT_EQ(Row(1), "QUOR'BAK.ORD is missing, but QUOR'BAK\\ holds copies from an earlier run.") << c.keys;
    EXPECT_EQ(Row(3), "  Tacexe\\TACP.EXE: 8 bytes, the game's 19") << c.keys;
    EXPECT_EQ(Row(4), "  Ufodata\\Citymap2.bld: missing") << c.keys;
    EXPECT_EQ(Row(5), "Copy them from the game as it is now? Their earlier state is lost.") << c.keys;
    // The prompt is 12 characters long; what follows it on the row is not compared.
    EXPECT_EQ(Row(6).substr(0, 12), "(Y)es, (N)o?") << c.keys;
    EXPECT_EQ(backend_->KeysRead(), static_cast<int>(ParseKeyScript(c.keys).size()))
        << c.keys << ": the answer, then a key after a refusal";
    EXPECT_EQ(ReadBytes(Copy("Ufoexe/UFO2P.EXE")), "city executable") << c.keys << ": a whole copy is kept";
    if (c.agreed) {
      EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList) << c.keys;
      EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "modded tactical exe") << c.keys;
      EXPECT_EQ(ReadBytes(Copy("UFODATA/CITYMAP2.BLD")), "map CITYMAP2.BLD") << c.keys;
    } else {
      EXPECT_EQ(Row(7), "Nothing changed; the next start asks again. Press any key...") << c.keys;
      // The entries must match exactly, so the lost copy of Citymap2 is still missing after a
      // refusal.
      EXPECT_EQ(GameEntries(), before) << c.keys;
      EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "tactical") << c.keys;
    }
  }
}

TEST_F(FirstRunBackupTest, AnEmptyBackupFolderIsFilledWithoutAQuestion) {
  // A folder without a single copy has no earlier state to lose, so the run goes ahead as a first
  // one, with no key in the script.
  fs::create_directory(game_ / "QUOR'BAK");
  ASSERT_TRUE(Backup(""));
  EXPECT_EQ(ReadBytes(game_ / "QUOR'BAK.ORD"), kBackupList);
  EXPECT_EQ(ReadBytes(Copy("Tacexe/TACP.EXE")), "tactical executable");
}

}  // namespace
}  // namespace quord
