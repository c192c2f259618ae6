// What a mod would change, through the real program: nothing on a fresh game, exactly the edits
// since the first run, a mod of another edition holding the same values, and the troubles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

RunResult Diff(const DemoFolder& game, const std::string& mod) {
  return RunQuord({"--diff", mod, game.path().string()});
}

RunResult ImportCsv(const DemoFolder& game, const std::string& section, const std::string& csv) {
  const std::filesystem::path file = game.path() / "change.csv";
  WriteFileBytes(file, csv);
  return RunQuord({"--import-csv", section, file.string(), game.path().string()});
}

TEST(ModDiff, AFreshGameDiffersInNothingFromItsFirstRun) {
  DemoFolder game(2);
  ASSERT_EQ(game.Keys("Esc").status, 0);  // the first start makes QUOR'BAK
  const RunResult run = Diff(game, "quor'bak");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "no differences\n");
}

TEST(ModDiff, ListsExactlyWhatChangedSinceTheFirstRun) {
  DemoFolder game(0);
  ASSERT_EQ(ImportCsv(game, "Research", "Record,Field,Value\n0,0,0\n").status, 0);
  ASSERT_EQ(ImportCsv(game, "Organizations", "Record,Field,Value,Name\n3,0,5,Renamed Org\n").status, 0);
  const RunResult run = Diff(game, "QUOR'BAK");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out,
            "Research | Brainsucker Pod | Lab Size Needed: Small (0) -> Large (1)\n"
            "Organizations | Renamed Org | Unknown 1: 5 -> 2\n"
            "Organizations | 3 | Name: \"Renamed Org\" -> \"Megapol\"\n"
            "Organizations (TACP.EXE) | 3 | Name: \"Renamed Org\" -> \"Megapol\"\n"
            "4 differences in 2 sections\n");
}

// The mod carries the executables of another edition with the demo's values: read at its own
// offsets they are the game's values, so nothing differs until the mod changes something.
TEST(ModDiff, AModOfAnotherEditionWithTheSameValuesShowsNoDifferences) {
  DemoFolder game(0), other(3);
  ASSERT_EQ(game.Keys("Esc").status, 0);
  const auto add_mod = [&] {
    std::filesystem::create_directories(game / "OTHER/Ufoexe");
    std::filesystem::create_directories(game / "OTHER/Tacexe");
    WriteFileBytes(game / "OTHER/Ufoexe/UFO2P.EXE", ReadFileBytes(other / "UFOEXE/UFO2P.EXE"));
    WriteFileBytes(game / "OTHER/Tacexe/TACP.EXE", ReadFileBytes(other / "TACEXE/TACP.EXE"));
    WriteFileBytes(game / "Other.ord", " 1\r\n 1\r\n 1\r\n");
  };
  add_mod();
  RunResult run = Diff(game, "other");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "no differences\n");

  ASSERT_EQ(ImportCsv(other, "Agent Equipment 1", "Record,Field,Value\n5,3,77\n").status, 0);
  add_mod();
  run = Diff(game, "OTHER");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("Agent Equipment 1 | "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("| Weight: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Agent Equipment 1 (TACP.EXE) | "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(" -> 77\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 differences in 1 sections\n"), std::string::npos) << run.out;
}

TEST(ModDiff, TroubleIsStatusTwoAndWritesNothing) {
  DemoFolder game(1);
  RunResult run = Diff(game, "NOSUCH");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("no mod is called"), std::string::npos);
  // A list file whose executable is missing.
  WriteFileBytes(game / "BROKEN.ORD", " 1\r\n 0\r\n 0\r\n");
  run = Diff(game, "broken");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Couldn't find BROKEN\\Ufoexe\\UFO2P.EXE"), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(game / "QUOR'BAK.ORD")) << "a comparison writes nothing";
}

}  // namespace
}  // namespace quord::testing
