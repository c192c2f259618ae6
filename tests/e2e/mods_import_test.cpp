// The import through the real program, on demo games of two editions: a mod made in one game by
// the export installs over the other through the menu and the dialogue, the first-run backup
// returns to the untouched game, and QUOR'PRV undoes the last import.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kTopics = 99;
constexpr int kRecordSize = 28;
constexpr int kScoreOffset = 18;
constexpr int kScoreField = 12;

const std::string kOpenMenu = "Up Up Enter";
const std::string kDoIt = " End Up Enter";

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// Research in an edition's UFO2P.EXE: a topic's score and the name block.
struct Research {
  explicit Research(int edition) : edition(edition) {}
  int64_t ScoreAt(int topic) const {
    return kUfoOffsetTables[edition][1] - 1 + topic * kRecordSize + kScoreOffset;
  }
  int64_t NamesAt() const { return kUfoOffsetTables[edition][0] - 1; }
  // The bytes the 99 names take in a file, their blanks included.
  int64_t NamesLength(const std::string& bytes) const {
    size_t end = static_cast<size_t>(NamesAt());
    for (int i = 0; i < kTopics; ++i) end = bytes.find('\0', end) + 1;
    return static_cast<int64_t>(end) - NamesAt();
  }
  std::string FirstName(const std::string& bytes) const {
    return bytes.substr(static_cast<size_t>(NamesAt()),
                        bytes.find('\0', static_cast<size_t>(NamesAt())) - static_cast<size_t>(NamesAt()));
  }
  int edition;
};

void CopyMod(const DemoFolder& from, const DemoFolder& into, const std::string& title) {
  std::filesystem::copy(from / (title + ".ORD"), into / (title + ".ORD"));
  std::filesystem::copy(from / title, into / title, std::filesystem::copy_options::recursive);
}

struct Editions {
  int mod;
  int game;
};

class ModImportAcrossEditions : public ::testing::TestWithParam<Editions> {};

TEST_P(ModImportAcrossEditions, AnExportedModInstallsOverAnotherEditionAndTheBackupsUndoIt) {
  const Editions editions = GetParam();
  DemoFolder maker(editions.mod), game(editions.game);
  // In the maker's game: the first topic renamed, the second one's score changed, then exported
  // with the city executable and its strings.
  const std::string edit = "Enter Enter Enter \"Zap\" Enter Down Right" + Repeat("Down", kScoreField) +
                           " Enter \"200\" Enter S Esc Esc";
  const std::string do_export = kOpenMenu + " Enter Enter \"RES\" Enter Down Down Down Enter" + kDoIt + " x";
  ASSERT_EQ(maker.Keys(edit + " " + do_export).status, 0);
  ASSERT_TRUE(std::filesystem::exists(maker / "RES.ORD"));
  CopyMod(maker, game, "RES");

  ASSERT_EQ(game.Keys("").status, 0);  // the first run: QUOR'BAK
  const std::string city_before = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  const std::string tactical_before = ReadFileBytes(game / "TACEXE" / "TACP.EXE");
  const Research research(editions.game);

  // The menu lists Export, QUOR'BAK, RES, Return: RES is two entries down.
  RunResult run = game.Keys(kOpenMenu + " Down Down Enter dump" + kDoIt + " dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  const ScreenText dialog = Screens(run.out)[0];
  EXPECT_EQ(Cells(dialog, 4, 4, 20), "Mod Title : RES     ");
  EXPECT_EQ(Cells(dialog, 7, 4, 35), "Include Cityscape  (UFO2P.EXE)? Yes");
  EXPECT_EQ(Cells(dialog, 10, 4, 20), "Include Strings? Yes");
  const ScreenText progress = Screens(run.out)[1];
  EXPECT_TRUE(ScreenHas(progress, std::string(kEditions[editions.mod].name) + " of UFO2P.EXE detected."));
  EXPECT_TRUE(ScreenHas(progress, "Saving current settings to QUOR'PRV."));
  EXPECT_TRUE(ScreenHas(progress, "Importing UFO2P.EXE.........."));
  EXPECT_FALSE(ScreenHas(progress, "Importing TACP.EXE")) << "the mod carries no TACP.EXE";
  EXPECT_FALSE(ScreenHas(progress, "  x "));
  EXPECT_TRUE(ScreenHas(progress, "All operations complete. Press any key."));
  EXPECT_TRUE(ScreenHas(FinalScreen(run), "Edit Cityscape")) << "the main menu follows";

  const std::string imported = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  EXPECT_EQ(ReadLittleEndian(imported, research.ScoreAt(1), 2), 200u);
  EXPECT_EQ(research.FirstName(imported), "Zap");
  EXPECT_TRUE(
      ChangedOnlyWithin(city_before, imported,
                        {{research.ScoreAt(1), 2}, {research.NamesAt(), research.NamesLength(city_before)}}));
  EXPECT_EQ(research.NamesLength(imported), research.NamesLength(city_before)) << "the game's own room";
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tactical_before)
      << "the shared sections mirrored into TACP.EXE hold the same values already";

  // QUOR'BAK (after QUOR'PRV's question) brings back the first run; the menu now lists
  // Export, QUOR'BAK, QUOR'PRV, RES, Return.
  ASSERT_EQ(game.Keys(kOpenMenu + " Down Enter" + kDoIt + " \"y\" Enter x").status, 0);
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), city_before);
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tactical_before);

  // QUOR'PRV undoes that last import: the mod's state again, byte for byte.
  RunResult undo = game.Keys(kOpenMenu + " Down Down Enter" + kDoIt + " dump x");
  ASSERT_EQ(undo.status, 0) << undo.err;
  EXPECT_FALSE(ScreenHas(Screens(undo.out)[0], "Saving current settings"));
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), imported);
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tactical_before);
}

INSTANTIATE_TEST_SUITE_P(EditionPairs, ModImportAcrossEditions,
                         ::testing::Values(Editions{1, 0}, Editions{3, 4}, Editions{0, 2}));

// A mod of TACP.EXE alone, made in the battlescape: its tables go into TACP.EXE and the tables both
// executables hold into UFO2P.EXE too.
TEST(ModImport, ATacticalModWritesTheSharedTablesIntoBothExecutables) {
  DemoFolder maker(2), game(0);
  // Damage Modifiers in the battlescape: the first factor of the first group.
  const std::string edit = "Down Enter Down Down Down Enter Right Enter \"77\" Enter S Esc Esc";
  const std::string do_export = kOpenMenu + " Enter Enter \"TAC\" Enter Down Enter Down Enter" + kDoIt + " x";
  ASSERT_EQ(maker.Keys(edit + " " + do_export).status, 0);
  ASSERT_EQ(ReadFileBytes(maker / "TAC.ORD"), " 0\r\n 1\r\n 0\r\n");
  CopyMod(maker, game, "TAC");
  ASSERT_EQ(game.Keys("").status, 0);

  RunResult run = game.Keys(kOpenMenu + " Down Down Enter" + kDoIt + " dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(Screens(run.out)[0], "Importing TACP.EXE......"));
  const int64_t city_factor = kUfoOffsetTables[0][29] - 1;
  const int64_t tactical_factor = kTacOffsetTables[0][7] - 1;
  EXPECT_EQ(ReadLittleEndian(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tactical_factor, 2), 77u);
  EXPECT_EQ(ReadLittleEndian(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), city_factor, 2), 77u);
  EXPECT_EQ(ReadFileBytes(game / "QUOR'PRV.ORD"), " 1\r\n 1\r\n 0\r\n") << "QUOR'PRV holds both executables";
}

}  // namespace
}  // namespace quord::testing
