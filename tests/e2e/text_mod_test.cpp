// A mod as text through the real program: the comparison written as CSV and applied to a game of
// another edition gives that game the mod's values; a file with one bad line writes nothing; a write
// that fails halfway leaves both executables as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/immutable_file.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

RunResult ImportCsv(const DemoFolder& game, const std::string& file_name, const std::string& csv,
                    const std::string& section = "") {
  const std::filesystem::path file = game.path() / file_name;
  WriteFileBytes(file, csv);
  if (section.empty()) return RunQuord({"--import-csv", file.string(), game.path().string()});
  return RunQuord({"--import-csv", section, file.string(), game.path().string()});
}

// The executables of one game copied into another game's folder as a mod carrying both, with names.
void AddAsMod(const DemoFolder& game, const DemoFolder& from, const std::string& title) {
  std::filesystem::create_directories(game / (title + "/Ufoexe"));
  std::filesystem::create_directories(game / (title + "/Tacexe"));
  WriteFileBytes(game / (title + "/Ufoexe/UFO2P.EXE"), ReadFileBytes(from / "UFOEXE/UFO2P.EXE"));
  WriteFileBytes(game / (title + "/Tacexe/TACP.EXE"), ReadFileBytes(from / "TACEXE/TACP.EXE"));
  WriteFileBytes(game / (title + ".ORD"), " 1\r\n 1\r\n 1\r\n");
}

struct EditionPair {
  int mod;
  int game;
};

class TextModBetweenEditions : public ::testing::TestWithParam<EditionPair> {};

// The mod maker's game (one edition) is changed in three sections, a name and a mirrored section
// among them; its comparison as CSV, applied to a player's game of another edition, leaves nothing
// between that game and the mod.
TEST_P(TextModBetweenEditions, TheTextOfAModInstallsItsValues) {
  DemoFolder maker(GetParam().mod), player(GetParam().game);
  ASSERT_EQ(
      ImportCsv(maker, "a.csv", "Record,Field,Value,Name\n3,0,1234,Plasma Gun\n", "Agent Equipment 1").status,
      0);
  ASSERT_EQ(ImportCsv(maker, "b.csv", "Record,Field,Value\n5,13,4321\n", "Research").status, 0);
  ASSERT_EQ(ImportCsv(maker, "c.csv", "Record,Field,Value\n2,7,3\n", "Unit Stats").status, 0);
  AddAsMod(player, maker, "MAKER");
  const RunResult text = RunQuord({"--diff", "maker", "--csv", player.path().string()});
  ASSERT_EQ(text.status, 1) << text.err;
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
            "Section,Executable,Record,Name,Field,Field Name,Value,Shown");
  const RunResult applied = ImportCsv(player, "mod.csv", text.out);
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_NE(applied.out.find("names changed in 3 sections"), std::string::npos) << applied.out;
  const RunResult after = RunQuord({"--diff", "maker", player.path().string()});
  EXPECT_EQ(after.status, 0) << after.out;
  EXPECT_EQ(after.out, "no differences\n");
}

INSTANTIATE_TEST_SUITE_P(SomePairs, TextModBetweenEditions,
                         ::testing::Values(EditionPair{0, 0}, EditionPair{3, 0}, EditionPair{1, 4}));

// What I changed since the first run, as a text mod: "--reverse" against the first-run state.
TEST(TextMod, ReverseOfTheFirstRunIsWhatIChanged) {
  DemoFolder mine(2), other(4);
  ASSERT_EQ(mine.Keys("Esc").status, 0);
  ASSERT_EQ(ImportCsv(mine, "a.csv", "Record,Field,Value\n0,0,0\n", "Research").status, 0);
  const RunResult text = RunQuord({"--diff", "QUOR'BAK", "--csv", "--reverse", mine.path().string()});
  ASSERT_EQ(text.status, 1);
  EXPECT_EQ(text.out,
            "Section,Executable,Record,Name,Field,Field Name,Value,Shown\n"
            "Research,UFO2P.EXE,0,Brainsucker Pod,0,Lab Size Needed,0,Small\n");
  ASSERT_EQ(ImportCsv(other, "mine.csv", text.out).status, 0);
  const RunResult exported = RunQuord({"--export-csv", "Research", other.path().string()});
  EXPECT_NE(exported.out.find("\n0,Brainsucker Pod,0,Lab Size Needed,0,Small\n"), std::string::npos);
}

TEST(TextMod, OneBadLineAmongGoodOnesWritesNothing) {
  DemoFolder game(0);
  const std::string ufo = ReadFileBytes(game / "UFOEXE/UFO2P.EXE"),
                    tac = ReadFileBytes(game / "TACEXE/TACP.EXE");
  const RunResult run = ImportCsv(game, "bad.csv",
                                  "Section,Executable,Record,Field,Value\n"
                                  "Research,UFO2P.EXE,1,13,100\n"
                                  "Agent Equipment 1,TACP.EXE,2,0,7\n"
                                  "Unit Stats,UFO2P.EXE,3,1,70000\n"
                                  "Research,SETUP.EXE,1,13,100\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("bad.csv:4: 70000 does not fit the field"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("bad.csv:5: the executable is UFO2P.EXE or TACP.EXE"), std::string::npos) << run.err;
  EXPECT_TRUE(ReadFileBytes(game / "UFOEXE/UFO2P.EXE") == ufo);
  EXPECT_TRUE(ReadFileBytes(game / "TACEXE/TACP.EXE") == tac);
}

// Research is written first; Agent Equipment 1 then cannot be written into TACP.EXE, so UFO2P.EXE
// is put back as it was.
TEST(TextMod, AWriteThatFailsHalfwayLeavesBothExecutablesAsTheyWere) {
  DemoFolder game(0);
  ASSERT_EQ(game.Keys("Esc").status, 0);
  if (!CanSetImmutableIn(game / "TACEXE")) GTEST_SKIP() << "files cannot be made immutable here";
  const std::string ufo = ReadFileBytes(game / "UFOEXE/UFO2P.EXE"),
                    tac = ReadFileBytes(game / "TACEXE/TACP.EXE");
  ASSERT_TRUE(SetImmutable(game / "TACEXE/TACP.EXE", true));
  const RunResult run = ImportCsv(game, "mod.csv",
                                  "Section,Executable,Record,Field,Value\n"
                                  "Research,UFO2P.EXE,1,13,100\n"
                                  "Agent Equipment 1,UFO2P.EXE,2,0,7\n");
  SetImmutable(game / "TACEXE/TACP.EXE", false);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("both executables were put back as they were"), std::string::npos) << run.err;
  EXPECT_TRUE(ReadFileBytes(game / "UFOEXE/UFO2P.EXE") == ufo);
  EXPECT_TRUE(ReadFileBytes(game / "TACEXE/TACP.EXE") == tac);
}

}  // namespace
}  // namespace quord::testing
