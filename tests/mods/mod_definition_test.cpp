// Mod list files: writing, the reading rules, safe titles and the folder levels of a mod.
#include "mods/mod_definition.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quord {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::string>;

// Checks the text form of a mod definition in both directions, then the rules for titles and the
// making of folder levels. The list file tests format a definition, parse text, or do one after
// the other to see what survives the round trip. The title tests keep two questions apart: whether
// a name can be a folder inside the game, and whether an export may use it. The folder tests work
// on a real temporary directory and look beside the game folder for anything that got out.
TEST(ModListFile, WritesFlagsAndTrimmedNonBlankLines) {
  ModDefinition mod;
  mod.ModTitle = "MYMOD";
  mod.IncludeCityscape = 1;
  mod.IncludeBattlescape = 0;
  mod.IncludeStrings = 1;
  // The length of 22 is the 19 characters of the path plus three zero bytes, which a plain literal
  // would lose. Both the blanks and the zeros must be trimmed off.
  mod.AdditionalFiles = {"  Ufodata\\Citymap1.bld  ", "", "   ",
                         std::string("Ufodata\\Albuild.bld\0\0\0", 22), ""};
  EXPECT_EQ(FormatModListFile(mod), " 1\r\n 0\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Albuild.bld\r\n");

  ModDefinition read = ParseModListFile(FormatModListFile(mod));
  EXPECT_EQ(read.IncludeCityscape, 1);
  EXPECT_EQ(read.IncludeBattlescape, 0);
  EXPECT_EQ(read.IncludeStrings, 1);
  // The blank entries are not written, yet reading adds one empty entry after the last file.
  EXPECT_EQ(read.AdditionalFiles, (Files{"Ufodata\\Citymap1.bld", "Ufodata\\Albuild.bld", ""}));
}

TEST(ModListFile, WithoutFilesItHasThreeLines) {
  ModDefinition mod;
  // Only this flag needs clearing, since the other two are 0 in a new definition.
  mod.IncludeCityscape = 0;
  EXPECT_EQ(FormatModListFile(mod), " 0\r\n 0\r\n 0\r\n");
  EXPECT_EQ(ParseModListFile(FormatModListFile(mod)).AdditionalFiles, Files{""});
}

TEST(ModListFile, BackupDefinitionWritesTheKnownBytes) {
  EXPECT_EQ(
      FormatModListFile(BackupModDefinition()),
      " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\nUfodata\\Citymap3.bld\r\n"
      "Ufodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\nUfodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\n"
      "Ufodata\\Alienmap.dat\r\n");
  EXPECT_EQ(BackupModDefinition().ModTitle, "QUOR'BAK");
}

// The flags are the first three values, wherever the line breaks fall: " 1, 0, 1" on one line
// fills all three, and blank lines between them are skipped. Numbers are kept as read, so -1 and 7
// come back unchanged, and absent ones become 0. A comma splits a line into two files unless
// quotes enclose it.
TEST(ModListFile, ReadingRules) {
  struct Case {
    const char* text;
    int cityscape, battlescape, strings;
    // Ends with the empty entry in every case, even for an empty text or a last line without a
    // line break.
    Files files;
  } cases[] = {
      {" 1\r\n 0\r\n 1\r\n", 1, 0, 1, {""}},
      {"", 0, 0, 0, {""}},
      {"1\n0\n1\na.txt\n", 1, 0, 1, {"a.txt", ""}},
      {"  1  \r\n\r\n 1\r\n 0\r\n\r\nx\\a.bld\r\n\r\n   y.dat\r\n", 1, 1, 0, {"x\\a.bld", "y.dat", ""}},
      {" 1\r\n 1\r\n 1\r\nUfodata\\a,b.bld\r\n", 1, 1, 1, {"Ufodata\\a", "b.bld", ""}},
      {" 1\r\n 1\r\n 1\r\n\"Ufodata\\a,b.bld\"\r\n\t\"c.dat\"\r\n",
       1,
       1,
       1,
       {"Ufodata\\a,b.bld", "c.dat", ""}},
      {" 1, 0, 1\r\nz\r\n", 1, 0, 1, {"z", ""}},
      {" 0\r\n-1\r\n 7\r\nlast", 0, -1, 7, {"last", ""}},
  };
  for (const Case& c : cases) {
    ModDefinition mod = ParseModListFile(c.text);
    EXPECT_EQ(mod.IncludeCityscape, c.cityscape) << c.text;
    EXPECT_EQ(mod.IncludeBattlescape, c.battlescape) << c.text;
    EXPECT_EQ(mod.IncludeStrings, c.strings) << c.text;
    EXPECT_EQ(mod.AdditionalFiles, c.files) << c.text;
  }
}

// A line holding a comma is written between quotes and comes back whole; one that also holds a
// quote cannot be written so that it does.
TEST(ModListFile, ALineWithACommaReadsBackAsOneLine) {
  ModDefinition mod;
  mod.AdditionalFiles = {"Ufodata\\a,b.bld", "plain.dat", ""};
  EXPECT_EQ(FormatModListFile(mod), " 1\r\n 0\r\n 0\r\n\"Ufodata\\a,b.bld\"\r\nplain.dat\r\n");
  EXPECT_EQ(ParseModListFile(FormatModListFile(mod)).AdditionalFiles, mod.AdditionalFiles);
  // Quotes around a whole line are taken off when it is read, so "\"quoted\"" comes back changed,
  // while the one inside a"b stays. The comparison goes through std::string because comparing two
  // char pointers would compare addresses.
  for (const char* line : {"Ufodata\\a,b.bld", "plain.dat", "a\"b", "\"quoted\""})
    EXPECT_EQ(SurvivesListFile(line), std::string(line) != "\"quoted\"") << line;
  EXPECT_FALSE(SurvivesListFile("Ufodata\\\"A,B\"C"));
}

TEST(ModTitle, TheFirstRunBackupAndTheGamesFoldersAreReservedForExports) {
  // Letter case is ignored but the whole name must match: Ufoexe2 and QUOR'BA are free.
  for (const char* reserved : {"QUOR'BAK", "quor'bak", "Ufoexe", "UFOEXE", "tacexe", "Ufodata", "SAVEGAME"})
    EXPECT_TRUE(IsReservedExportTitle(reserved)) << reserved;
  for (const char* free : {"QUOR'PRV", "MYMOD", "Ufoexe2", "QUOR'BA"})
    EXPECT_FALSE(IsReservedExportTitle(free)) << free;
}

TEST(ModTitle, TrimmingAndSafety) {
  EXPECT_EQ(TrimModText("  ABC     "), "ABC");
  EXPECT_EQ(TrimModText(std::string("ABC \0\0\0\0", 8)), "ABC");
  EXPECT_EQ(TrimModText("A B"), "A B");

  // QUOR'BAK passes here although exports may not use it, because an import must be able to read
  // it.
  for (const char* good : {"QUOR'BAK", "QUOR'PRV", "TITLE", "A B", "v1.2"})
    EXPECT_TRUE(IsSafeModTitle(good)) << good;
  // Blanks are refused at either end but allowed inside. The last literal is split because A is a
  // hex digit and would otherwise be taken into the escape.
  for (const char* bad : {"", ".", "..", "..\\x", "a\\b", "a/b", "C:", "C:x", " A", "A ",
                          "\x01"
                          "A"}) {
    EXPECT_FALSE(IsSafeModTitle(bad)) << bad;
  }
}

// The game folder lies one level down in a private parent, so a path that climbs out lands where a
// test can see it and the destructor removes it.
class CreateFolderPathTest : public ::testing::Test {
 protected:
  CreateFolderPathTest() : parent_(MakeTempDir()), root_(parent_ / "game"), folder_(root_) {
    fs::create_directory(root_);
  }
  ~CreateFolderPathTest() override { fs::remove_all(parent_); }
  static fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quord-folders-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer.
    return fs::path(mkdtemp(pattern.data()));
  }

  // Members are initialised in this order, and each of the next two is built from the one before.
  fs::path parent_;
  fs::path root_;
  GameFolder folder_;
};

TEST_F(CreateFolderPathTest, CreatesEveryLevelButTheFileName) {
  fs::create_directory(root_ / "MOD");
  ASSERT_TRUE(CreateFolderPath(folder_, "MOD\\", "a\\b\\c\\d.txt"));
  EXPECT_TRUE(fs::is_directory(root_ / "MOD" / "a" / "b" / "c"));
  EXPECT_FALSE(fs::exists(root_ / "MOD" / "a" / "b" / "c" / "d.txt"));
  EXPECT_TRUE(CreateFolderPath(folder_, "MOD\\", "a\\b\\c\\e.txt")) << "existing levels are no error";
  EXPECT_TRUE(CreateFolderPath(folder_, "MOD\\", "A\\B\\f.txt")) << "levels are matched in any letter case";
  EXPECT_FALSE(fs::exists(root_ / "MOD" / "A"));
  // Without a folder part there is nothing to make, and that is a success.
  EXPECT_TRUE(CreateFolderPath(folder_, "MOD\\", "plain.txt"));
}

TEST_F(CreateFolderPathTest, RefusesPathsLeavingTheGameFolder) {
  for (const char* relative : {"..\\out\\x.txt", "a\\..\\..\\out\\x.txt", "\\out\\x.txt", "C:\\out\\x.txt"}) {
    EXPECT_FALSE(CreateFolderPath(folder_, "", relative)) << relative;
  }
  // The base is checked as well as the relative path.
  EXPECT_FALSE(CreateFolderPath(folder_, "..\\", "out\\x.txt"));
  EXPECT_FALSE(fs::exists(parent_ / "out"));
  // The second path begins with a harmless level a; it must be refused before that level is made.
  EXPECT_FALSE(fs::exists(root_ / "a"));
}

}  // namespace
}  // namespace quord
