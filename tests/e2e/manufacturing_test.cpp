// The Manufacturing section and its profit calculator through the real program: an edit saved on
// every edition, the produced item's names, the calculator's figures from the values in memory and
// the market in the file, its keys, the close request inside it, and a market cut off by the end
// of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

constexpr int kRecordSize = 50;
// A position in the list of fields, counted from 0: it sets how many Downs are sent and the screen
// row, 2 + 15 = 17. kCostOffset below is the same field's byte position inside the record, and
// neither follows from the other.
constexpr int kCostField = 15;
constexpr int kCostOffset = 40;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  // With zero times nothing is added, so a script that aims at field 0 stays on the first field.
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

std::string ZeroTerminatedAt(const std::string& bytes, int64_t at) {
  // If no zero byte follows, the length comes out far too large and substr stops at the end of the
  // data, so the rest of the file is returned. `at` itself must lie inside the file.
  size_t end = bytes.find('\0', static_cast<size_t>(at));
  return bytes.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
}

// Where Manufacturing and the market lie in a demo game's UFO2P.EXE.
struct ManufacturingImage {
  // A snapshot of the file at this moment. To see what a run saved, a test has to build a second
  // image; the first keeps the old bytes for comparison.
  ManufacturingImage(const DemoFolder& game, int edition) : path(game / "UFOEXE" / "UFO2P.EXE") {
    bytes = ReadFileBytes(path);
    records_at = kUfoOffsetTables[edition][11] - 1;
    market_at = kUfoOffsetTables[edition][42] - 1;
    // This name is stored apart from the list below; the item test expects it for vehicle 33.
    extra_vehicle = ZeroTerminatedAt(bytes, kUfoOffsetTables[edition][15] - 1);
    int64_t pos = kUfoOffsetTables[edition][10] - 1;
    // There are 43 rules, 0 to 42. Their names are packed with a zero byte after each, so they
    // have to be read in turn.
    for (int i = 0; i < 43; ++i) {
      names.push_back(ZeroTerminatedAt(bytes, pos));
      pos += static_cast<int64_t>(names.back().size()) + 1;
    }
  }
  // For example, the cost of rule 1 lies 1 * 50 + 40 = 90 bytes after the first record.
  int64_t FieldAt(int rule, int offset) const { return records_at + rule * kRecordSize + offset; }
  int64_t Value(int rule, int offset, int width) const {
    return static_cast<int64_t>(ReadLittleEndian(bytes, FieldAt(rule, offset), width));
  }
  // The base price of market record j: the market lies in three runs.
  int64_t MarketPrice(int j) const {
    // Records are 22 bytes long, but the runs do not touch: 83 records end at 1826 and the second
    // run starts at 1828, while its 15 records end at 2158 and the third starts at 3128. One
    // formula for every j would read wrong prices from record 83 on.
    int64_t record = j < 83   ? market_at + j * 22
                     : j < 98 ? market_at + 1828 + (j - 83) * 22
                              : market_at + 3128 + (j - 98) * 22;
    return static_cast<int64_t>(ReadLittleEndian(bytes, record + 2, 4));
  }

  std::filesystem::path path;
  std::string bytes;
  int64_t records_at = 0, market_at = 0;
  std::string extra_vehicle;
  std::vector<std::string> names;
};

const std::string kOpenManufacturing = "Enter Down Enter";
// From the record list to a field of rule 0, then a number typed with e.
std::string TypeInto(int field, int64_t value) {
  // Home puts the cursor on the first field before the Downs are counted, so several of these can
  // be chained whichever field the last one ended on.
  return " Right Home" + Repeat("Down", field) + " e \"" + std::to_string(value) + "\" Enter";
}

class ManufacturingOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(ManufacturingOnEdition, AnEditChangesOnlyItsBytes) {
  DemoFolder game(GetParam());
  // Read before the run, because the file is about to be changed.
  ManufacturingImage before(game, GetParam());
  std::string tac_before = ReadFileBytes(game / "TACEXE" / "TACP.EXE");

  // Down selects rule 1, Right goes to its fields, and the dump comes before S so that the screen
  // shows the typed value.
  RunResult run = game.Keys(kOpenManufacturing + " Down" + Repeat("Right", 1) + Repeat("Down", kCostField) +
                            " Enter \"12345\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  EXPECT_EQ(Cells(edited, 2 + kCostField, 38, 18), "Manufacturing Cost");
  // Numbers are right-aligned and end in column 98, so five digits start at column 94.
  EXPECT_EQ(Cells(edited, 2 + kCostField, 94, 5), "12345");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "Esc found nothing to save";

  ManufacturingImage after(game, GetParam());
  EXPECT_EQ(after.Value(1, kCostOffset, 4), 12345);
  // The whole four-byte field may change, as the new number can alter any of its bytes.
  EXPECT_TRUE(ChangedOnlyWithin(before.bytes, after.bytes, {{after.FieldAt(1, kCostOffset), 4}}));
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac_before);
}

TEST_P(ManufacturingOnEdition, OpeningTheCalculatorAndSavingWithoutChangesKeepsEveryByte) {
  DemoFolder game(GetParam());
  std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  std::string tac = ReadFileBytes(game / "TACEXE" / "TACP.EXE");
  // Moving about in the calculator changes the current rule, not its values, so the S that follows
  // must write back identical bytes.
  RunResult run = game.Keys(kOpenManufacturing + " V PgDn End Esc S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) "));
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), ufo);
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac);
}

INSTANTIATE_TEST_SUITE_P(AllEditions, ManufacturingOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(Manufacturing, TheItemIsNamedFromTheListOfItsGroup) {
  DemoFolder game;
  ManufacturingImage image(game, 0);
  // Vehicles, item 33: the 34th vehicle type; item 34 has no name; group 4 has no list.
  std::string vehicles = kOpenManufacturing + TypeInto(16, 3) + TypeInto(17, 33) + " dump" +
                         TypeInto(17, 34) + " dump" + TypeInto(16, 4) + TypeInto(17, 5) + " dump";
  // Fields 16 and 17 are the group and the item. Each dump follows a new pair: group 3 with item
  // 33, group 3 with item 34, then group 4 with item 5.
  std::vector<ScreenText> screens = Screens(game.Keys(vehicles).out);
  ASSERT_GE(screens.size(), 3u);
  const int length = static_cast<int>(image.extra_vehicle.size());
  // An empty name would turn the comparison below into one of zero cells, which proves nothing.
  ASSERT_GT(length, 0);
  EXPECT_EQ(Cells(screens[0], 19, 38, 6), "└→Item");
  EXPECT_EQ(Cells(screens[0], 18, 91, 8), "Vehicles");
  EXPECT_EQ(Cells(screens[0], 19, 99 - length, length), image.extra_vehicle);
  // An item without a name is shown as its number; the space before it shows that no other text
  // runs into it.
  EXPECT_EQ(Cells(screens[1], 19, 96, 3), " 34");
  EXPECT_EQ(Cells(screens[2], 18, 97, 2), " 4");
  EXPECT_EQ(Cells(screens[2], 19, 97, 2), " 5");
}

TEST(Manufacturing, TheCalculatorShowsTheFiguresOfTheValuesInMemory) {
  DemoFolder game;
  ManufacturingImage before(game, 0);
  // Rule 0 makes vehicle type 5 in 850 hours (labour cost 48) at a cost that leaves a profit of
  // 2.5 credits an hour.
  const int64_t price = before.MarketPrice(5);
  // Profit is price minus labour minus cost, so this cost leaves 2125, and 2125 / 850 hours is
  // 2.5.
  const int64_t cost = price - 48 - 2125;
  // The cost is typed as digits, so the demo's price must be above 2173 for this sum to work.
  ASSERT_GT(cost, 0);
  // V opens the calculator on values that have not been saved, which shows that it works from
  // memory. After the two dumps, Esc meets the unsaved edits and Down Enter leaves without saving.
  std::string keys = kOpenManufacturing + TypeInto(1, 850) + TypeInto(kCostField, cost) + TypeInto(16, 3) +
                     TypeInto(17, 5) + " V dump Esc dump Esc Down Enter";
  RunResult run = game.Keys(keys);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  const ScreenText& calculator = screens[0];
  // Headings take two rows. The spaces inside the texts are compared too, so a shifted or leftover
  // character is noticed.
  struct Header {
    int col;
    const char* row2;
    const char* row3;
  } headers[] = {{2, "ITEM", "    "},      {26, " LABOR", " HOURS"}, {38, "LABOR", "COST "},
                 {49, "MANUF.", "COST  "}, {60, "TOTAL", "COST "},   {71, "MARKET", "PRICE "},
                 {82, "PROFIT", "      "}, {93, "PROFIT", "/HOUR"}};
  for (const Header& h : headers) {
    EXPECT_EQ(Cells(calculator, 2, h.col, static_cast<int>(std::string(h.row2).size())), h.row2);
    EXPECT_EQ(Cells(calculator, 3, h.col, static_cast<int>(std::string(h.row3).size())), h.row3);
  }
  // The name column runs from column 2 to 25, so 24 characters are all that fit before the hours
  // start at column 26.
  std::string name = before.names[0].substr(0, 24);
  EXPECT_EQ(Cells(calculator, 4, 2, static_cast<int>(name.size())), name);
  // The blanks reach up to the next column, 26 + 12 = 38, so remains of a longer number would fail
  // the test.
  EXPECT_EQ(Cells(calculator, 4, 26, 12), " 850        ");
  EXPECT_EQ(Cells(calculator, 4, 38, 11), "48         ");
  EXPECT_EQ(Cells(calculator, 4, 49, static_cast<int>(std::to_string(cost).size())), std::to_string(cost));
  EXPECT_EQ(Cells(calculator, 4, 60, static_cast<int>(std::to_string(cost + 48).size())),
            std::to_string(cost + 48));
  EXPECT_EQ(Cells(calculator, 4, 71, static_cast<int>(std::to_string(price).size())), std::to_string(price));
  EXPECT_EQ(Cells(calculator, 4, 82, 11), "2125       ");
  EXPECT_EQ(Cells(calculator, 4, 93, 7), "2.500  ");
  EXPECT_EQ(Cells(calculator, 1, 1, 1), "┌");
  EXPECT_EQ(Cells(calculator, 37, 100, 1), "┘");

  // Back in the browse screen, which is drawn again; leaving without saving writes nothing.
  const ScreenText& browse = screens[1];
  EXPECT_EQ(Cells(browse, 37, 8, 12), "Save Changes");
  EXPECT_EQ(Cells(browse, 2 + kCostField, 38, 18), "Manufacturing Cost");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) "));
  // Nothing typed in this run may reach the disk, since no save was asked for.
  EXPECT_EQ(ReadFileBytes(before.path), before.bytes);
}

TEST(Manufacturing, TheCalculatorMovesTheCurrentRule) {
  DemoFolder game;
  ManufacturingImage image(game, 0);
  // Two rules down in the calculator: the browse screen shows rule 2's first field.
  ScreenText moved = FinalScreen(game.Keys(kOpenManufacturing + " V Down Down x"));
  // The screen gives the field's place in the file, counted from 0, and in brackets its place
  // inside the record.
  std::string offset = "Offset: " + std::to_string(image.FieldAt(2, 0)) + " (+0)";
  EXPECT_EQ(Cells(moved, 30, 38, static_cast<int>(offset.size())), offset);

  // Page Down from rule 0 goes to rule 33, on the calculator's page from rule 32.
  std::vector<ScreenText> paged = Screens(game.Keys(kOpenManufacturing + " V PgDn dump").out);
  std::string first = image.names[32].substr(0, 24);
  EXPECT_EQ(Cells(paged.front(), 4, 2, static_cast<int>(first.size())), first);
  // With rule 32 on row 4, rule 42 stands on row 14, so row 15 is the first blank one.
  EXPECT_EQ(Cells(paged.front(), 15, 2, 96), std::string(96, ' ')) << "rows past rule 42 are blank";
}

TEST(Manufacturing, ACloseRequestInTheCalculatorAsksBeforeEndingTheProgram) {
  DemoFolder game;
  ManufacturingImage before(game, 0);
  // With nothing changed no box appears and the program ends at once, so Down is left over and the
  // calculator stays the final screen.
  RunResult unchanged = game.Keys(kOpenManufacturing + " V Close Down");
  ASSERT_EQ(unchanged.status, 0);
  EXPECT_TRUE(ScreenHas(FinalScreen(unchanged), "MANUF.")) << "the program ended in the calculator";

  // After an edit the same request opens the box. It is dumped first, then Enter takes its first
  // answer.
  RunResult asked = game.Keys(kOpenManufacturing + TypeInto(kCostField, 4321) + " V Close dump Enter");
  ASSERT_EQ(asked.status, 0);
  ScreenText box = Screens(asked.out).front();
  EXPECT_EQ(Cells(box, 18, 35, 31), " Save changes before leaving?  ");
  // The box covers the middle of the screen, so the first rule's name on row 4 still shows what
  // lies underneath.
  EXPECT_EQ(Cells(box, 4, 2, 4), before.names[0].substr(0, 4)) << "over the calculator";
  ManufacturingImage after(game, 0);
  EXPECT_EQ(after.Value(0, kCostOffset, 4), 4321) << "Yea saved before the program ended";
  // Saving from inside the calculator must write the edited cost and nothing else.
  EXPECT_TRUE(ChangedOnlyWithin(before.bytes, after.bytes, {{after.FieldAt(0, kCostOffset), 4}}));
}

TEST(Manufacturing, AMarketCutOffByTheEndOfTheFileDoesNotOpenTheSection) {
  DemoFolder game;
  ASSERT_EQ(game.Keys("").status, 0);  // backup of the whole file first
  ManufacturingImage image(game, 0);
  // The third run starts at 3128, so 40 of its records remain and the later ones are gone.
  std::filesystem::resize_file(image.path, image.market_at + 3128 + 40 * 22);  // inside the third run
  std::string truncated = ReadFileBytes(image.path);
  // The cut file has an unknown size, so start-up asks for the edition first, and "0" Enter
  // answers that before the menu keys.
  RunResult run = game.Keys("\"0\" Enter " + kOpenManufacturing + " dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText message = Screens(run.out).front();
  EXPECT_TRUE(ScreenHas(message, "ufoexe\\UFO2P.EXE")) << "the message names the file";
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "back in the part menu";
  // A section that could not be opened must not write to the file either.
  EXPECT_EQ(ReadFileBytes(image.path), truncated);
}

}  // namespace
}  // namespace quord::testing
