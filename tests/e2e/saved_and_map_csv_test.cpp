// The spreadsheet commands on saved games (--savegame N) and map files (by file name) through the
// real program: one line changes exactly its field's bytes, each kind of trouble is one line on
// stderr with nothing written, and the comparison with a mod lists a changed map-file value.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

RunResult ImportCsv(const DemoFolder& game, const std::vector<std::string>& target, const std::string& csv) {
  const std::filesystem::path file = game.path() / "change.csv";
  WriteFileBytes(file, csv);
  std::vector<std::string> args = {"--import-csv", target[0], file.string()};
  args.insert(args.end(), target.begin() + 1, target.end());
  args.push_back(game.path().string());
  return RunQuord(args);
}

constexpr int64_t kAgentsOffset = 134506;  // in the city saved game
constexpr int kAgentSize = 206;
constexpr int kKillsOffset = 40;  // field 13, two bytes
constexpr int kAgentNameBytes = 26;
constexpr int64_t kInventoriesOffset = 176368;
constexpr int kInventorySize = 158;
constexpr int64_t kTileSize = 52;
constexpr int kStrengthOffset = 40;  // field 40 of a tile, two bytes

struct OneLineCase {
  std::vector<std::string> target;
  std::string file;  // the file the line goes into
  std::string csv;
  std::vector<ByteRange> changed;
};

TEST(SavedAndMapCsv, OneLineChangesExactlyItsFieldsBytes) {
  const int64_t agent = kAgentsOffset + 7 * kAgentSize;
  const OneLineCase cases[] = {
      // The city part of a tactical slot is STRTGAME.0n.
      {{"Agents", "--savegame", "4"},
       "SAVEGAME/STRTGAME.04",
       "Record,Field,Value\n7,13,4660\n",
       {{agent + kKillsOffset, 2}}},
      {{"agents", "--savegame", "0"},
       "SAVEGAME/SAVEGAME.00",
       "Record,Field,Value\n7,0,Ada Lovelace\n",
       {{agent, kAgentNameBytes}}},
      // An agent's inventory names its owner in the inventory table, not in the agent.
      {{"Agents", "--savegame", "0"},
       "SAVEGAME/SAVEGAME.00",
       "Record,Field,Value\n3,56,5\n",
       {{kInventoriesOffset + 3 * kInventorySize, 2}}},
      {{"citymap.dat"},
       "UFODATA/CITYMAP.DAT",
       "Record,Field,Value\n1,40,4660\n",
       {{kTileSize + kStrengthOffset, 2}}},
  };
  for (const OneLineCase& c : cases) {
    SCOPED_TRACE(c.file);
    DemoFolder game(0);
    const std::string before = ReadFileBytes(game / c.file);
    const std::string ufo = ReadFileBytes(game / "UFOEXE/UFO2P.EXE");
    const RunResult run = ImportCsv(game, c.target, c.csv);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 values and 0 names changed\n");
    const std::string after = ReadFileBytes(game / c.file);
    EXPECT_TRUE(ChangedOnlyWithin(before, after, c.changed));
    EXPECT_NE(after, before);
    EXPECT_TRUE(ReadFileBytes(game / "UFOEXE/UFO2P.EXE") == ufo);
  }
}

// The record names of a building file are its building types' names, which UFO2P.EXE holds: a new
// name renames the type there, in the room of its block; the building file keeps every byte.
TEST(SavedAndMapCsv, ABuildingFilesRenameReachesTheTypeNamesInTheCityExecutable) {
  DemoFolder game(2);
  const std::string map = ReadFileBytes(game / "UFODATA/CITYMAP1.BLD");
  const std::string ufo = ReadFileBytes(game / "UFOEXE/UFO2P.EXE");
  const RunResult exported = RunQuord({"--export-csv", "CITYMAP1.BLD", game.path().string()});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string first = exported.out.substr(exported.out.find('\n') + 1, 40);
  const std::string old_name = first.substr(2, first.find(',', 2) - 2);
  const RunResult run = ImportCsv(game, {"CITYMAP1.BLD"}, "Record,Name,Field,Value\n0,Tower,,\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0 values and 1 names changed\n");
  EXPECT_TRUE(ReadFileBytes(game / "UFODATA/CITYMAP1.BLD") == map);
  const std::string renamed = ReadFileBytes(game / "UFOEXE/UFO2P.EXE");
  EXPECT_EQ(renamed.size(), ufo.size());
  EXPECT_NE(renamed.find(std::string("\0Tower\0", 7)), std::string::npos);
  const RunResult saved = RunQuord({"--export-csv", "Buildings", "--savegame", "0", game.path().string()});
  EXPECT_NE(saved.out.find(",Tower,"), std::string::npos) << "the saved game's buildings share the names";
  EXPECT_EQ(saved.out.find("," + old_name + ","), std::string::npos) << old_name;
}

TEST(SavedAndMapCsv, EveryKindOfTroubleIsOneLineAndWritesNothing) {
  DemoFolder game(0);
  std::filesystem::remove(game / "SAVEGAME/STRTGAME.04");
  std::filesystem::remove(game / "UFODATA/CITYMAP3.BLD");
  struct Case {
    std::vector<std::string> target;
    std::string csv;
    std::string error;
    bool usage = false;  // a bad command line, which the usage follows
  } cases[] = {
      {{"Agent Stuff", "--savegame", "0"}, "", "no saved-game section is called \"Agent Stuff\""},
      {{"Agents"},
       "",
       "no section is called \"Agents\" in the rules menus (a saved game's section takes --savegame N)"},
      {{"Agents", "--savegame", "7"}, "", "saved-game slot 7 is empty"},
      {{"Units", "--savegame", "0"},
       "",
       "saved-game slot 0 holds a city saved game: it has no tactical part"},
      {{"Market", "--savegame", "4"},
       "",
       "saved-game slot 4 has no city part: Savegame\\STRTGAME.04 does not exist"},
      {{"CITYMAP3.BLD"}, "", "Couldn't find ufodata\\CITYMAP3.BLD"},
      {{"Agents", "--savegame", "12"}, "", "--savegame takes a slot, 0 to 9", true},
      {{"Units", "--savegame", "1", "--battlescape"}, "", "--battlescape does not go with --savegame", true},
      // Records of one building type give it one name; a type past the name list has none to rename.
      {{"CITYMAP1.BLD"},
       "Record,Name,Field,Value\n1,Lifetree Parks,,\n0,Lifetree Park,0,48\n",
       "records 0 and 1 share one name and are given two"},
      {{"Albuild.BLD"},
       "Record,Name,Field,Value\n0,Weird,85,50\n",
       "change.csv:2: record 0 selects no name of the list to rename"},
      // Agent 40 has no inventory: its field 56 has no storage and holds what the export shows.
      {{"Agents", "--savegame", "0"},
       "Record,Field,Value\n3,13,5\n40,56,3\n",
       "change.csv:3: field 56 of record 40 has no storage of its own: it can only hold 65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    for (bool import : {false, true}) {
      if (!import && !c.csv.empty()) continue;
      std::vector<std::string> args = {"--export-csv"};
      args.insert(args.end(), c.target.begin(), c.target.end());
      args.push_back(game.path().string());
      const RunResult run =
          import ? ImportCsv(game, c.target, c.csv.empty() ? "Record,Field,Value\n" : c.csv) : RunQuord(args);
      EXPECT_EQ(run.status, 2) << import;
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
      if (!c.usage) {
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      }
    }
  }
  EXPECT_EQ(RunQuord({"--export-csv", "Agents", "--savegame", "0", game.path().string()}).status, 0);
  // The first-run backup is made as at every start; nothing else is written.
  DemoFolder fresh(0);
  for (const char* file : {"SAVEGAME/SAVEGAME.00", "UFOEXE/UFO2P.EXE", "UFODATA/CITYMAP1.BLD"}) {
    EXPECT_TRUE(ReadFileBytes(game / file) == ReadFileBytes(fresh / file)) << file;
  }
  EXPECT_FALSE(std::filesystem::exists(game / "SAVEGAME/STRTGAME.04")) << "no file is created";
}

TEST(SavedAndMapCsv, TheComparisonListsAChangedMapFileValueAndItsTextImports) {
  DemoFolder game(3);
  ASSERT_EQ(game.Keys("Esc").status, 0);  // the first start makes QUOR'BAK
  ASSERT_EQ(ImportCsv(game, {"Alienmap.DAT"}, "Record,Field,Value\n5,40,999\n").status, 0);
  const RunResult diff = RunQuord({"--diff", "QUOR'BAK", game.path().string()});
  EXPECT_EQ(diff.status, 1) << diff.err;
  const std::string original = diff.out.substr(diff.out.find(" -> ") + 4);
  EXPECT_EQ(diff.out, "Alienmap.DAT | Tile 5 | Strength: 999 -> " + original.substr(0, original.find('\n')) +
                          "\n1 differences in 1 sections\n");

  const RunResult text = RunQuord({"--diff", "QUOR'BAK", "--csv", game.path().string()});
  EXPECT_EQ(text.out,
            "Section,Executable,Record,Name,Field,Field Name,Value,Shown\n"
            "Alienmap.DAT,,5,Tile 5,40,Strength," +
                original.substr(0, original.find('\n')) + "," + original.substr(0, original.find('\n')) +
                "\n");
  const std::filesystem::path file = game.path() / "mod.csv";
  WriteFileBytes(file, text.out + "Alienmap.DAT,TACP.EXE,5,Tile 5,41,,1,\n");
  const RunResult wrong = RunQuord({"--import-csv", file.string(), game.path().string()});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("mod.csv:3: a line of a map file leaves the executable empty"), std::string::npos)
      << wrong.err;
  WriteFileBytes(file, text.out);
  const RunResult applied = RunQuord({"--import-csv", file.string(), game.path().string()});
  ASSERT_EQ(applied.status, 0) << applied.err;
  EXPECT_EQ(applied.out, "1 values and 0 names changed in 1 sections\n");
  EXPECT_EQ(RunQuord({"--diff", "QUOR'BAK", game.path().string()}).out, "no differences\n");
}

}  // namespace
}  // namespace quord::testing
