// The first-run backup through the real program: a disk that fills on the way leaves no backup at
// all and the next start makes it whole; copies left without their list file are kept, and copies
// that are not whole are replaced only at the user's word.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/run_quord.h"
#include "support/scratch_disk.h"

namespace quord::testing {
namespace {

namespace fs = std::filesystem;

// The whole text of the list file, compared byte for byte, so the spelling of the paths and the
// line ends count. It names the eight data files; the two executables are copied as well but do
// not appear in it.
constexpr const char* kBackupList =
    " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\nUfodata\\Citymap3.bld\r\n"
    "Ufodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\nUfodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\n"
    "Ufodata\\Alienmap.dat\r\n";

// The game files the backup copies, in its order, as the demo spells them; their copies lie in
// QUOR'BAK under the same path, with the program's spelling of the executables' folders.
const char* const kGameFiles[] = {"UFOEXE/UFO2P.EXE",     "TACEXE/TACP.EXE",      "UFODATA/CITYMAP1.BLD",
                                  "UFODATA/CITYMAP2.BLD", "UFODATA/CITYMAP3.BLD", "UFODATA/CITYMAP4.BLD",
                                  "UFODATA/CITYMAP5.BLD", "UFODATA/ALBUILD.BLD",  "UFODATA/CITYMAP.DAT",
                                  "UFODATA/ALIENMAP.DAT"};

// Just the two executables' folders are spelled differently in the backup. On a file system that
// tells case apart, the demo's spelling would not find those copies.
fs::path CopyOf(const fs::path& game, const std::string& file) {
  if (file == "UFOEXE/UFO2P.EXE") return game / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE";
  if (file == "TACEXE/TACP.EXE") return game / "QUOR'BAK" / "Tacexe" / "TACP.EXE";
  return game / "QUOR'BAK" / file;
}

// The map sorts by name, so walking it does not follow the backup's order; code that needs that
// order has to go through kGameFiles.
std::map<std::string, std::string> GameBytes(const fs::path& game) {
  std::map<std::string, std::string> bytes;
  for (const char* file : kGameFiles) bytes[file] = ReadFileBytes(game / file);
  return bytes;
}

// Files and folders at every depth, as paths relative to the folder. Being a set, two results can
// be compared whatever order the directory is read in.
std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.insert(entry.path().lexically_relative(folder).string());
  return names;
}

void ExpectWholeBackup(const fs::path& game, const std::map<std::string, std::string>& originals) {
  EXPECT_EQ(ReadFileBytes(game / "QUOR'BAK.ORD"), kBackupList);
  // The bytes are compared inside EXPECT_TRUE so that a failure prints the file's name and not two
  // whole binaries.
  for (const auto& [file, bytes] : originals) EXPECT_TRUE(ReadFileBytes(CopyOf(game, file)) == bytes) << file;
}

// The space for the first `count` files in the backup's order, worked out file by file and then
// added up. `count` must not exceed the ten names in kGameFiles.
int64_t RoomOf(const std::map<std::string, std::string>& files, int count) {
  int64_t room = 0;
  for (int i = 0; i < count; ++i)
    room += ScratchDisk::Room(static_cast<int64_t>(files.at(kGameFiles[i]).size()));
  return room;
}

TEST(FirstRunBackup, ADiskThatFillsLeavesNoBackupAndTheNextStartMakesItWhole) {
  ScratchDisk disk(64 << 20);
  // Mounting may not be allowed where the tests run; the test is then skipped, not failed.
  if (!disk.Mounted()) GTEST_SKIP() << "needs the power to mount a tmpfs";
  const fs::path game = disk.path() / "game";
  ASSERT_EQ(RunQuord({"--make-demo", game.string()}).status, 0);
  const std::map<std::string, std::string> originals = GameBytes(game);
  // Taken once, before any backup is tried. Each case must bring the folder back to this state,
  // which also lets the next case start from the same point.
  const std::set<std::string> entries = Entries(game);
  const int64_t used = disk.Used();

  // Room for one file and half of TACP.EXE makes the second copy stop midway. Room for three ends
  // after Citymap1.bld, so the fourth copy, Citymap2.bld, gets nothing. Room for all ten leaves
  // none for the list file.
  struct Case {
    const char* where;
    int64_t free_room;
    const char* error_line;  // the start of the progress line that fails
  } cases[] = {
      {"TACP.EXE cut short",
       RoomOf(originals, 1) + static_cast<int64_t>(originals.at("TACEXE/TACP.EXE").size() / 2),
       "Copy Tacexe\\TACP.EXE"},
      {"map copies left empty", RoomOf(originals, 3), "Copy Ufodata\\Citymap2.bld"},
      {"no room for the list file", RoomOf(originals, 10), "Writing .ORD file..."},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(disk.LeaveFree(c.free_room)) << c.where;
    // The dump takes the failure screen, and x is the key that screen waits for.
    RunResult run = RunQuord({"--keys", "dump x", game.string()});
    // A backup that fails is not a start-up failure: the program still ends with status 0.
    EXPECT_EQ(run.status, 0) << c.where << ": " << run.err;
    const std::vector<ScreenText> screens = Screens(run.out);
    ASSERT_FALSE(screens.empty()) << c.where;
    const ScreenText& failure = screens.front();
    // One line has to begin with the step's text and also contain "Error", so an error at another
    // step does not pass for the expected one.
    bool error_shown = false;
    for (const std::string& line : failure)
      error_shown =
          error_shown || (line.rfind(c.error_line, 0) == 0 && line.find("Error") != std::string::npos);
    EXPECT_TRUE(error_shown) << c.where;
    EXPECT_TRUE(ScreenHas(failure, "No backup made: what was copied for it has been removed.")) << c.where;
    EXPECT_TRUE(ScreenHas(failure, "The next start tries again. Press any key...")) << c.where;

    // Were a list file left behind, the next start would take the backup as made.
    EXPECT_FALSE(fs::exists(game / "QUOR'BAK.ORD")) << c.where;
    EXPECT_EQ(Entries(game), entries) << c.where << ": no copy, folder or temporary file is left";
    EXPECT_EQ(disk.Used(), used) << c.where;
    EXPECT_TRUE(GameBytes(game) == originals) << c.where << ": the game's files are untouched";
  }

  ASSERT_TRUE(disk.LeaveFree(16 << 20));
  // The same folder after three failed tries: given room, an ordinary start has to make the full
  // backup without being asked.
  ASSERT_EQ(RunQuord({"--keys", "", game.string()}).status, 0);
  ExpectWholeBackup(game, originals);
  // Unit Stats reads its untouched values from the copy of TACP.EXE.
  ScreenText unit_stats =
      FinalScreen(RunQuord({"--keys", "Down Enter Down Down Down Down Enter", game.string()}));
  EXPECT_FALSE(ScreenHas(unit_stats, "past the end of the file"));
  EXPECT_TRUE(ScreenHas(unit_stats, "Base Health"));
}

// The game after its first run and a change since, in place: a byte of both executables.
std::map<std::string, std::string> BackedUpAndChanged(const DemoFolder& game) {
  // The empty script is enough, as the backup is made at start-up before any key is read.
  EXPECT_EQ(game.Keys("").status, 0);
  // Read before the change below, so the returned bytes are what the backup holds, not what the
  // game holds afterwards.
  const std::map<std::string, std::string> originals = GameBytes(game.path());
  for (const char* exe : {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE"}) {
    std::string bytes = originals.at(exe);
    // XOR with a value other than zero always alters the byte, and the length stays the same. The
    // copies therefore still match the game in size while differing from it in content.
    bytes[1000] = static_cast<char>(bytes[1000] ^ 0x5A);
    WriteFileBytes(game / exe, bytes);
  }
  return originals;
}

TEST(FirstRunBackup, CopiesLeftWithoutTheirListFileAreKept) {
  DemoFolder game;
  const std::map<std::string, std::string> originals = BackedUpAndChanged(game);
  fs::remove(game / "QUOR'BAK.ORD");
  // No key answers a question here: copies of the right size are accepted as they are and the list
  // file is written again.
  ASSERT_EQ(game.Keys("").status, 0);
  // A backup made afresh would hold the changed executables and fail this comparison.
  ExpectWholeBackup(game.path(), originals);
}

TEST(FirstRunBackup, ACopyCutShortIsReplacedOnlyWhenTheUserAgrees) {
  DemoFolder game;
  const std::map<std::string, std::string> originals = BackedUpAndChanged(game);
  fs::remove(game / "QUOR'BAK.ORD");
  // The size is what gives this copy away; the other nine still match the game.
  fs::resize_file(CopyOf(game.path(), "TACEXE/TACP.EXE"), 1000);

  // The first dump shows the question, "n" refuses, the second dump shows the reply, and x is the
  // key it waits for.
  RunResult refused = game.Keys("dump \"n\" Enter dump x");
  ASSERT_EQ(refused.status, 0) << refused.err;
  const std::vector<ScreenText> screens = Screens(refused.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(
      ScreenHas(screens[0], "QUOR'BAK.ORD is missing, but QUOR'BAK\\ holds copies from an earlier run."));
  // The size from before the change still holds for the game's file, because the change altered a
  // byte and not the length.
  EXPECT_TRUE(ScreenHas(screens[0], "  Tacexe\\TACP.EXE: 1000 bytes, the game's " +
                                        std::to_string(originals.at("TACEXE/TACP.EXE").size())));
  EXPECT_TRUE(ScreenHas(screens[1], "Nothing changed; the next start asks again. Press any key..."));
  // Refusing must not write the list file, or the next start would find it and never ask.
  EXPECT_FALSE(fs::exists(game / "QUOR'BAK.ORD"));
  EXPECT_EQ(fs::file_size(CopyOf(game.path(), "TACEXE/TACP.EXE")), 1000u);

  ASSERT_EQ(game.Keys("\"y\" Enter").status, 0) << "the next start asks again";
  EXPECT_EQ(ReadFileBytes(game / "QUOR'BAK.ORD"), kBackupList);
  EXPECT_EQ(ReadFileBytes(CopyOf(game.path(), "TACEXE/TACP.EXE")), ReadFileBytes(game / "TACEXE/TACP.EXE"))
      << "the copy made anew holds the game as it is now";
  // This copy is compared with the first run's bytes, the remade one with the game's present
  // bytes. Mixing up the two would hide a whole copy being overwritten.
  EXPECT_TRUE(ReadFileBytes(CopyOf(game.path(), "UFOEXE/UFO2P.EXE")) == originals.at("UFOEXE/UFO2P.EXE"))
      << "the whole copy keeps the first run's state";
}

}  // namespace
}  // namespace quord::testing
