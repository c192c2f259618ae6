/*
 * Exercises path lookup in a game folder and bounded access to single files, on real files in a
 * temporary folder. The fixture builds a small tree with known contents before each test and
 * removes it afterwards. The folder tests pass DOS-style relative paths to a GameFolder and
 * compare its answers with what the disk holds, so a call that must be refused is also checked for
 * traces left behind. The file tests open a GameFile by its full path, or over memory, and probe
 * the limits of its ranges, its state after closing and moving, and its fallback to read-only.
 */
#include "platform/game_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace quord {
namespace {

namespace fs = std::filesystem;

// Truncates and rewrites an existing file in place, so a GameFile already open on it sees the new
// contents. The temporary stream closes at the end of the statement, so the bytes are written out
// before the next line runs.
void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class GameFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests running at the same time out of each other's
    // folders; the removal below clears what an earlier run with the same id may have left.
    root_ = fs::temp_directory_path() / ("quord_folder_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    // Ten bytes, each digit being its own offset, so the results of partial reads and writes can
    // be told from the text.
    WriteFile(root_ / "UFOEXE" / "UFO2P.EXE", "0123456789");
    WriteFile(root_ / "Savegame" / "SAVEGAME.01", "save");
  }
  void TearDown() override {
    // The error_code overloads do not throw, which matters because ro.bin exists in just one of
    // the tests.
    std::error_code error;
    fs::permissions(root_ / "ro.bin", fs::perms::owner_all, error);
    fs::remove_all(root_, error);
  }
  fs::path root_;
};

TEST_F(GameFolderTest, ResolvesEachComponentIgnoringLetterCase) {
  GameFolder folder(root_);
  const fs::path exe = root_ / "UFOEXE" / "UFO2P.EXE";
  for (const char* spelling :
       {"UFOEXE\\UFO2P.EXE", "Ufoexe\\UFO2P.EXE", "ufoexe\\ufo2p.exe", "ufoexe/Ufo2p.Exe"}) {
    const auto path = folder.Resolve(spelling);
    ASSERT_TRUE(path) << spelling;
    EXPECT_EQ(*path, exe) << spelling;
  }
  // A file to be created keeps the program's spelling; the existing folder keeps the disk's.
  EXPECT_EQ(*folder.Resolve("Ufoexe\\New.DAT"), root_ / "UFOEXE" / "New.DAT");
  // QUOR'BAK is not on the disk yet, so nothing below it can be matched: "ufoexe" keeps its
  // spelling and does not take that of the UFOEXE folder in the root.
  EXPECT_EQ(*folder.Resolve("QUOR'BAK\\ufoexe\\UFO2P.EXE"), root_ / "QUOR'BAK" / "ufoexe" / "UFO2P.EXE");
  EXPECT_EQ(*folder.Resolve("savegame\\"), root_ / "Savegame");
  EXPECT_TRUE(folder.Exists("SAVEGAME\\savegame.01"));
  EXPECT_TRUE(folder.IsFolder("ufoexe"));
  EXPECT_FALSE(folder.IsFolder("ufoexe\\ufo2p.exe"));
  EXPECT_EQ(folder.Length("ufoexe\\ufo2p.exe"), 10);
  // A length of 0 stands for a folder, a missing file and an empty file alike, so it cannot be
  // used to tell whether a file exists.
  EXPECT_EQ(folder.Length("ufoexe"), 0);
  EXPECT_EQ(folder.Length("missing"), 0);
}

// Needs a file system that tells letter case apart; elsewhere ufoexe and UFOEXE would be one
// folder.
TEST_F(GameFolderTest, PrefersTheExactSpellingWhenSeveralMatch) {
  WriteFile(root_ / "ufoexe" / "x", "lower");
  GameFolder folder(root_);
  EXPECT_EQ(*folder.Resolve("ufoexe\\x"), root_ / "ufoexe" / "x");
  EXPECT_EQ(*folder.Resolve("UFOEXE\\UFO2P.EXE"), root_ / "UFOEXE" / "UFO2P.EXE");
  // Neither folder is spelled this way, so order decides: 'U' (0x55) comes before 'u' (0x75),
  // which gives UFOEXE.
  EXPECT_EQ(*folder.Resolve("UfoExe"), root_ / "UFOEXE") << "the first by name";
}

TEST_F(GameFolderTest, RefusesPathsThatLeaveTheFolder) {
  GameFolder folder(root_);
  // Covers the empty path, parent steps, absolute paths with either separator, drive letters, "."
  // components, doubled separators and control characters.
  const char* unsafe[] = {"",        "..\\x", "../x", "/etc/x", "\\x",  "C:\\x", "C:x",    "a\\..\\..\\b",
                          "a\\.\\b", ".",     "..",   "a\\\\b", "a//b", "a\\\\", "a\x01b", "a\x7f"};
  for (const char* path : unsafe) {
    EXPECT_FALSE(GameFolder::IsSafeRelative(path)) << path;
    EXPECT_FALSE(folder.Resolve(path)) << path;
  }
  // This path leads out and back to the root itself, which does exist, so only the refusal of ".."
  // can make the answer false.
  EXPECT_FALSE(folder.Exists("..\\" + root_.filename().string()));
  EXPECT_FALSE(folder.Delete("..\\x"));
  EXPECT_FALSE(folder.WriteWhole("..\\escaped.txt", "x"));
  EXPECT_FALSE(folder.WriteWholeOrNothing("..\\escaped.txt", "x"));
  EXPECT_FALSE(folder.Rename("UFOEXE\\UFO2P.EXE", "..\\escaped.txt"));
  EXPECT_FALSE(fs::exists(root_.parent_path() / "escaped.txt"));
  // The near misses of the list above: one trailing separator is allowed where two are not, and
  // three dots are an ordinary name.
  for (const char* path :
       {"a", "a\\", "Savegame\\SAVEGAME.01", "QUOR'BAK.ORD", "...", "my mod\\file name.txt"}) {
    EXPECT_TRUE(GameFolder::IsSafeRelative(path)) << path;
  }
}

TEST_F(GameFolderTest, RefusesSymbolicLinksThatLeadOutside) {
  // A sibling of the root, which TearDown does not reach, so the test removes it itself at the
  // end.
  const fs::path outside = root_.string() + "_outside";
  fs::create_directories(outside);
  WriteFile(outside / "secret", "secret");
  fs::create_directory_symlink(outside, root_ / "out");
  fs::create_symlink(outside / "secret", root_ / "secret_link");
  fs::create_directory_symlink(root_ / "UFOEXE", root_ / "inside");
  GameFolder folder(root_);
  EXPECT_FALSE(folder.Resolve("out\\secret"));
  // The file does not exist, so the refusal has to come from where its parent folder leads, with
  // the link's name matched in another letter case.
  EXPECT_FALSE(folder.Resolve("OUT\\new_file"));
  EXPECT_FALSE(folder.Resolve("secret_link"));
  EXPECT_FALSE(folder.ReadWhole("out\\secret"));
  EXPECT_FALSE(folder.Copy("ufoexe\\ufo2p.exe", "out\\secret"));
  EXPECT_EQ(ReadFile(outside / "secret"), "secret");
  EXPECT_TRUE(folder.Resolve("inside\\UFO2P.EXE")) << "a link that stays inside is fine";
  fs::remove_all(outside);
}

TEST_F(GameFolderTest, CopyDeleteCreateAndList) {
  GameFolder folder(root_);
  EXPECT_TRUE(folder.CreateFolder("QUOR'BAK"));
  EXPECT_FALSE(folder.CreateFolder("quor'bak")) << "exists already";
  EXPECT_FALSE(folder.CreateFolder("deep\\er")) << "one level only";
  EXPECT_TRUE(folder.CreateFolder("QUOR'BAK\\Ufoexe"));
  EXPECT_TRUE(folder.Copy("ufoexe\\ufo2p.exe", "QUOR'BAK\\Ufoexe\\UFO2P.EXE"));
  EXPECT_EQ(ReadFile(root_ / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE"), "0123456789");
  // The source changes between the two copies, so the second one can only pass by replacing the
  // target's contents.
  WriteFile(root_ / "UFOEXE" / "UFO2P.EXE", "changed");
  EXPECT_TRUE(folder.Copy("ufoexe\\ufo2p.exe", "quor'bak\\ufoexe\\ufo2p.exe")) << "replaces";
  EXPECT_EQ(ReadFile(root_ / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE"), "changed");
  EXPECT_FALSE(folder.Copy("missing", "x"));
  // Copy does not create the folder of its target.
  EXPECT_FALSE(folder.Copy("ufoexe\\ufo2p.exe", "nofolder\\x"));

  for (const char* name : {"b.ord", "A.ORD", "QUOR'BAK.ORD", "c.txt", "AB.ORD"})
    WriteFile(root_ / name, name);
  // Sorted ignoring case: by plain byte order QUOR'BAK.ORD would come before b.ord.
  EXPECT_EQ(folder.List("", "*.ORD"), (std::vector<std::string>{"A.ORD", "AB.ORD", "b.ord", "QUOR'BAK.ORD"}));
  // A question mark stands for exactly one character, which leaves out AB.ORD.
  EXPECT_EQ(folder.List("", "?.ord"), (std::vector<std::string>{"A.ORD", "b.ord"}));
  EXPECT_EQ(folder.List("savegame", "SAVEGAME.0*"), (std::vector<std::string>{"SAVEGAME.01"}));
  EXPECT_TRUE(folder.List("..", "*").empty());

  EXPECT_TRUE(folder.Delete("C.TXT"));
  EXPECT_FALSE(fs::exists(root_ / "c.txt"));
  EXPECT_FALSE(folder.Delete("c.txt"));

  // The length is given because a string made from the bare literal would end at the zero byte.
  EXPECT_TRUE(folder.WriteWhole("New.ORD", std::string("a\0b", 3)));
  EXPECT_EQ(folder.ReadWhole("new.ord"), std::string("a\0b", 3));
  EXPECT_FALSE(folder.ReadWhole("missing.ord"));
  EXPECT_FALSE(folder.ReadWhole("ufoexe"));
}

class GameFileTest : public GameFolderTest {};

TEST_F(GameFileTest, ReadsAndWritesOnlyInsideTheFile) {
  GameFile file;
  ASSERT_TRUE(file.Open(root_ / "UFOEXE" / "UFO2P.EXE"));
  EXPECT_FALSE(file.IsReadOnly());
  EXPECT_EQ(file.Length(), 10);
  struct Range {
    int64_t offset, count;
    bool inside;
  };
  // An empty range at the end (10, 0) is inside, one past it (11, 0) is not. In the last two rows
  // offset plus count overflows int64_t, so a bounds check that simply adds them would go wrong.
  const Range ranges[] = {{0, 10, true},  {9, 1, true},   {10, 0, true},         {3, 4, true},
                          {-1, 1, false}, {0, 11, false}, {10, 1, false},        {9, 2, false},
                          {0, -1, false}, {11, 0, false}, {INT64_MAX, 1, false}, {1, INT64_MAX, false}};
  char buffer[16] = {};
  const char replacement[17] = "ABCDEFGHIJKLMNOP";
  for (const Range& r : ranges) {
    // Each accepted write puts the letters of its own offsets in place.
    const char* letters = r.offset >= 0 && r.offset < 16 ? replacement + r.offset : replacement;
    EXPECT_EQ(file.Read(r.offset, buffer, r.count), r.inside) << r.offset << "+" << r.count;
    // An empty result means either a refused range or a count of 0; for {10, 0} only Read tells
    // which.
    EXPECT_EQ(file.Bytes(r.offset, r.count).size(), r.inside ? static_cast<size_t>(r.count) : 0u);
    // Some refused counts are far larger than the letters array, so the range has to be rejected
    // before the source is touched.
    EXPECT_EQ(file.Write(r.offset, letters, r.count), r.inside) << r.offset << "+" << r.count;
  }
  EXPECT_EQ(ReadFile(root_ / "UFOEXE" / "UFO2P.EXE"), "ABCDEFGHIJ") << "the refused writes left no trace";
  EXPECT_EQ(file.Length(), 10);

  ASSERT_TRUE(file.Write(2, "xy", 2));
  EXPECT_EQ(file.Bytes(0, 5), "ABxyE") << "reads see the writes at once";
  EXPECT_EQ(ReadFile(root_ / "UFOEXE" / "UFO2P.EXE"), "ABxyEFGHIJ");
}

// Another program shortens the file while it is open: the map still spans the old length, but
// nothing is read past the new end (which would end the program) and no write fills the file up
// to its old length with zeros. Once the file is long again, its old extent can be read again.
TEST_F(GameFileTest, AFileShortenedUnderfootIsNeitherReadPastItsEndNorGrown) {
  const fs::path path = root_ / "UFOEXE" / "UFO2P.EXE";
  GameFile file;
  ASSERT_TRUE(file.Open(path));
  fs::resize_file(path, 4);
  EXPECT_EQ(file.Length(), 10) << "the length it was opened with";
  EXPECT_EQ(file.CurrentLength(), 4);
  char buffer[10] = {};
  EXPECT_TRUE(file.Read(0, buffer, 4));
  // Bytes 2 to 5 lie within the opened length of 10 but pass the current end at 4. The usable
  // limit is the smaller of the two lengths: 4 here, and 10 once the file has grown to 12.
  EXPECT_FALSE(file.Read(2, buffer, 4));
  EXPECT_FALSE(file.Contains(0, 10));
  EXPECT_TRUE(file.Bytes(4, 1).empty());
  EXPECT_FALSE(file.Write(6, "x", 1));
  EXPECT_TRUE(file.Write(1, "y", 1));
  EXPECT_EQ(ReadFile(path), "0y23");

  WriteFile(path, "abcdefghijkl");
  EXPECT_EQ(file.CurrentLength(), 12);
  EXPECT_EQ(file.Bytes(0, 10), "abcdefghij");
  EXPECT_TRUE(file.Bytes(0, 11).empty()) << "no further than the map reaches";
}

TEST_F(GameFileTest, EmptyMissingAndFolderFiles) {
  GameFile file;
  EXPECT_FALSE(file.Open(root_ / "missing.bin"));
  EXPECT_FALSE(fs::exists(root_ / "missing.bin"));
  EXPECT_FALSE(file.Open(root_ / "UFOEXE"));
  EXPECT_FALSE(file.IsOpen());
  // The second argument allows creation; without it the missing file above was neither opened nor
  // made.
  ASSERT_TRUE(file.Open(root_ / "created.bin", true));
  EXPECT_TRUE(fs::exists(root_ / "created.bin"));
  EXPECT_EQ(file.Length(), 0);
  char byte = 0;
  EXPECT_TRUE(file.Read(0, &byte, 0));
  EXPECT_FALSE(file.Read(0, &byte, 1));
  EXPECT_FALSE(file.Write(0, "x", 1)) << "a write never makes the file longer";
  EXPECT_TRUE(file.Bytes(0, 0).empty());
  file.Close();
  EXPECT_FALSE(file.IsOpen());
  // The same empty read succeeded while the file was open, so a closed file refuses even a count
  // of 0.
  EXPECT_FALSE(file.Read(0, &byte, 0));
}

TEST_F(GameFileTest, MovesKeepTheOpenFile) {
  GameFile first;
  ASSERT_TRUE(first.Open(root_ / "Savegame" / "SAVEGAME.01"));
  first.SetDisplayName("Savegame\\SAVEGAME.01");
  GameFile second(std::move(first));
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(second.Bytes(0, 4), "save");
  EXPECT_EQ(second.DisplayName(), "Savegame\\SAVEGAME.01");
  GameFile third;
  ASSERT_TRUE(third.Open(root_ / "UFOEXE" / "UFO2P.EXE"));
  // The target already has a ten-byte file open; the length of 4 below shows that the moved file
  // has replaced it.
  third = std::move(second);
  EXPECT_EQ(third.Bytes(0, 4), "save");
  EXPECT_EQ(third.Length(), 4);
}

TEST(GameFileInMemory, ReadsOnlyTheBytesItWasGivenAndNeverWrites) {
  const std::string bytes = "0123456789";
  GameFile file;
  file.OpenInMemory(std::string_view(bytes).substr(0, 6), "ufoexe\\UFO2P.EXE");  // cut short
  EXPECT_TRUE(file.IsOpen());
  EXPECT_TRUE(file.IsReadOnly());
  EXPECT_EQ(file.Length(), 6);
  EXPECT_EQ(file.DisplayName(), "ufoexe\\UFO2P.EXE");
  EXPECT_EQ(file.Bytes(2, 4), "2345");
  // Offset 2 plus 5 is 7, past the cut at 6, although the string behind the view still has bytes
  // there.
  EXPECT_TRUE(file.Bytes(2, 5).empty()) << "the bytes past the cut are not part of the file";
  char buffer[4] = {};
  EXPECT_FALSE(file.Read(5, buffer, 2));
  EXPECT_FALSE(file.Write(0, "x", 1));
  EXPECT_EQ(bytes, "0123456789");

  GameFile moved(std::move(file));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(moved.Bytes(0, 3), "012");
  moved.Close();  // must not unmap memory it never mapped
  EXPECT_FALSE(moved.IsOpen());
  EXPECT_FALSE(moved.Read(0, buffer, 0));
  // A default string_view has a null data pointer, so a null pointer cannot serve as the sign of a
  // closed file.
  moved.OpenInMemory({}, "empty");
  EXPECT_TRUE(moved.IsOpen());
  EXPECT_EQ(moved.Length(), 0);
  EXPECT_TRUE(moved.Read(0, buffer, 0));
  EXPECT_FALSE(moved.Read(0, buffer, 1));
}

// Opens a read-only file and checks what the editor may do with it; the exit status tells.
[[noreturn]] void CheckReadOnlyOpen(const fs::path& path) {
  GameFile file;
  const bool opened = file.Open(path);
  const bool as_expected =
      opened && file.IsReadOnly() && file.Bytes(0, 5) == "fixed" && !file.Write(0, "x", 1);
  // Ends the child process at once, without destructors or exit handlers, so the fixture's
  // TearDown does not run there and delete the folder the parent still uses.
  std::_Exit(as_expected ? 0 : 1);
}

TEST_F(GameFileTest, FallsBackToReadOnlyWhenWritingIsRefused) {
  const fs::path path = root_ / "ro.bin";
  WriteFile(path, "fixed");
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // In the child the group is dropped before the user, since giving up root first would take away
  // the right to change the group. Status 2 means the drop failed, 1 that the check did. The read
  // permission for others lets that user open the file.
  if (::geteuid() == 0) {
    // Permissions do not stop root writing: check as an ordinary user in a child process.
    EXPECT_EXIT(
        {
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
          CheckReadOnlyOpen(path);
        },
        ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EXIT(CheckReadOnlyOpen(path), ::testing::ExitedWithCode(0), "");
  }
  EXPECT_EQ(ReadFile(path), "fixed");
}

}  // namespace
}  // namespace quord
