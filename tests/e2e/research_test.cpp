// The Research section through the real program: the road of one edit, renames, the leave box,
// mass edits, paging, copy mode, restores, and the bytes they leave on disk.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

// Plays key scripts into the program on a demo game folder, then checks both the dumped screens
// and the bytes of UFO2P.EXE. ResearchImage reads the name block and the record table straight
// from the file, so the tests don't rely on what the program shows. It is a snapshot: a test takes
// one before a run and another after it, and compares the two. Runs on the same folder build on
// each other, since each starts from the files the previous one saved.
constexpr int kTopics = 99;
constexpr int kRecordSize = 28;
// This counts rows in the field list, while kScoreOffset counts bytes within a record; the two
// numbers are not interchangeable.
constexpr int kScoreField = 12;
constexpr int kScoreOffset = 18;

// Each key gets a blank in front, so the result can be appended directly to a script; zero times
// gives an empty string.
std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

// Where Research lies in a demo game's UFO2P.EXE, and its names as stored.
struct ResearchImage {
  // The offset tables hold values one higher than the file positions used here, hence the minus
  // one. `edition` must be the one the demo folder was made for, or names and records are read
  // from the wrong place.
  ResearchImage(const DemoFolder& game, int edition) : path(game / "UFOEXE" / "UFO2P.EXE") {
    bytes = ReadFileBytes(path);
    names_at = kUfoOffsetTables[edition][0] - 1;
    records_at = kUfoOffsetTables[edition][1] - 1;
    ReadNames();
  }
  // Walks kTopics zero-terminated names laid end to end, so a name's position depends on the
  // length of all names before it. names_end lands one past the last terminator, which makes it
  // the exclusive end of the block.
  void ReadNames() {
    names.clear();
    int64_t pos = names_at;
    for (int i = 0; i < kTopics; ++i) {
      size_t end = bytes.find('\0', static_cast<size_t>(pos));
      names.push_back(bytes.substr(static_cast<size_t>(pos), end - static_cast<size_t>(pos)));
      pos = static_cast<int64_t>(end) + 1;
    }
    names_end = pos;
  }
  void Reload() {
    bytes = ReadFileBytes(path);
    ReadNames();
  }
  // Strips blanks at both ends, because spare room is stored as blanks in the names. "  Zap "
  // gives a = 2 and b = 4, so 3 characters are kept; a name of blanks alone becomes empty.
  std::string Trimmed(int topic) const {
    const std::string& n = names[static_cast<size_t>(topic)];
    size_t a = n.find_first_not_of(' '), b = n.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : n.substr(a, b - a + 1);
  }
  // File position of a byte in a topic's record: the score of topic 1 lies at records_at + 28 +
  // 18, that is records_at + 46.
  int64_t FieldAt(int topic, int offset) const { return records_at + topic * kRecordSize + offset; }
  uint64_t Score(int topic) const { return ReadLittleEndian(bytes, FieldAt(topic, kScoreOffset), 2); }
  std::string Record(int topic) const {
    return bytes.substr(static_cast<size_t>(FieldAt(topic, 0)), kRecordSize);
  }
  // Bytes by which the names could still grow: the block's length less every trimmed name and its
  // terminator. Padding blanks count as free, so a block that looks full in the file can still
  // have room.
  int SpareRoom() const {
    int used = 0;
    for (int i = 0; i < kTopics; ++i) used += static_cast<int>(Trimmed(i).size()) + 1;
    return static_cast<int>(names_end - names_at) - used;
  }

  std::filesystem::path path;
  std::string bytes;
  int64_t names_at = 0, records_at = 0, names_end = 0;
  std::vector<std::string> names;
};

const std::string kOpenResearch = "Enter Enter";
// Right goes from the topic list to the fields, and the Downs count from field 0. It therefore
// works only while the field cursor is still at the top.
const std::string kToScore = " Right" + Repeat("Down", kScoreField);

class ResearchOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(ResearchOnEdition, TheRoadOfOneEdit) {
  DemoFolder game(GetParam());
  ResearchImage before(game, GetParam());
  std::string tac_before = ReadFileBytes(game / "TACEXE" / "TACP.EXE");

  RunResult run = game.Keys(kOpenResearch + " Down" + kToScore + " Enter \"200\" Enter dump S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  ScreenText edited = Screens(run.out).front();
  // Field n is drawn on row 2 + n, below the border on row 1; names start at column 38 and the
  // value is read at column 96.
  EXPECT_EQ(Cells(edited, 2 + kScoreField, 38, 5), "Score");
  EXPECT_EQ(Cells(edited, 2 + kScoreField, 96, 3), "200");
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "Esc found nothing to save";

  ResearchImage after(game, GetParam());
  EXPECT_EQ(after.Score(1), 200u);
  // Each range is a start and a length, so nothing but the two score bytes of topic 1 may differ
  // in the whole file.
  EXPECT_TRUE(ChangedOnlyWithin(before.bytes, after.bytes, {{after.FieldAt(1, kScoreOffset), 2}}));
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac_before);
}

TEST_P(ResearchOnEdition, OpeningAndSavingWithoutChangesKeepsEveryByte) {
  DemoFolder game(GetParam());
  std::string ufo = ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE");
  std::string tac = ReadFileBytes(game / "TACEXE" / "TACP.EXE");
  // Uses both save commands in one run, as either could rewrite names or records that nobody
  // edited.
  ASSERT_EQ(game.Keys(kOpenResearch + " S Ctrl+S Esc").status, 0);
  EXPECT_EQ(ReadFileBytes(game / "UFOEXE" / "UFO2P.EXE"), ufo);
  EXPECT_EQ(ReadFileBytes(game / "TACEXE" / "TACP.EXE"), tac);
}

// The numbers index kUfoOffsetTables. The tests below run on the default demo folder and read it
// as edition 0.
INSTANTIATE_TEST_SUITE_P(AllEditions, ResearchOnEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(Research, BrowseScreenShowsListsFieldsAndTheInfoPanel) {
  DemoFolder game;
  ResearchImage image(game, 0);
  RunResult run = game.Keys(kOpenResearch + " Right");
  ScreenText screen = FinalScreen(run);
  EXPECT_EQ(Cells(screen, 1, 2, 1), "┌");
  EXPECT_EQ(Cells(screen, 2, 3, static_cast<int>(image.Trimmed(0).size())), image.Trimmed(0));
  // Record 33 is already visible at the foot of the first page, on row 2 + 33, although it is also
  // the first record of the second page.
  EXPECT_EQ(Cells(screen, 35, 3, static_cast<int>(image.Trimmed(33).size())), image.Trimmed(33));
  EXPECT_EQ(Cells(screen, 2, 38, 15), "Lab Size Needed");
  EXPECT_EQ(Cells(screen, 18, 38, 1), "└") << "field 16 begins with the corner and the arrow";
  EXPECT_EQ(Cells(screen, 18, 39, 15), "→UFOPaedia Item");
  char hex[3];
  // The cast matters where char is signed: a byte of 0x80 or more would otherwise be widened as a
  // negative number and print as FF.
  snprintf(hex, sizeof hex, "%02X", static_cast<uint8_t>(image.bytes[static_cast<size_t>(image.records_at)]));
  EXPECT_EQ(Cells(screen, 29, 38, 7), std::string("Hex: ") + hex);
  // The length compared is 8 for "Offset: ", the digits of the offset, and 5 for " (+0)", so
  // whatever follows in the 40 cells is ignored.
  EXPECT_EQ(Cells(screen, 30, 38, 40).substr(0, 8 + std::to_string(image.records_at).size() + 5),
            "Offset: " + std::to_string(image.records_at) + " (+0)");
  EXPECT_EQ(Cells(screen, 31, 38, 11), "No Comment.");
  EXPECT_EQ(Cells(screen, 37, 8, 18), "Save Changes      ");
  EXPECT_EQ(Cells(screen, 37, 26, 18), "Copy              ");
}

TEST(Research, PagesOfThirtyThreeRecords) {
  DemoFolder game;
  ResearchImage image(game, 0);
  ScreenText second = FinalScreen(game.Keys(kOpenResearch + " PgDn"));
  EXPECT_EQ(Cells(second, 2, 3, static_cast<int>(image.Trimmed(33).size())), image.Trimmed(33));
  ScreenText back = FinalScreen(game.Keys(kOpenResearch + " PgDn Up"));
  EXPECT_EQ(Cells(back, 2, 3, static_cast<int>(image.Trimmed(0).size())), image.Trimmed(0))
      << "record 32 lies on the first page";
  ScreenText third = FinalScreen(game.Keys(kOpenResearch + " End"));
  // The last page starts at record 66, so record 98 lies on row 2 + 32 = 34.
  EXPECT_EQ(Cells(third, 34, 3, static_cast<int>(image.Trimmed(98).size())), image.Trimmed(98));
  EXPECT_EQ(Cells(third, 35, 3, 33), std::string(33, ' ')) << "one blank row after record 98";
}

TEST(Research, RenamesStayWithinTheRoomOfTheNameBlock) {
  DemoFolder game;
  ResearchImage before(game, 0);
  // The longest name topic 0 can take while the other names stay as they are: its own length plus
  // the spare bytes.
  int room = static_cast<int>(before.Trimmed(0).size()) + before.SpareRoom();

  // A shorter name: the block keeps its length and the last name takes the spare bytes as blanks.
  ASSERT_EQ(game.Keys(kOpenResearch + " Enter \"Zap\" Enter S Esc").status, 0);
  ResearchImage shorter(game, 0);
  EXPECT_EQ(shorter.names[0], "Zap");
  EXPECT_EQ(shorter.names_end, before.names_end);
  EXPECT_EQ(shorter.SpareRoom(), room - 3);
  EXPECT_EQ(shorter.names[98],
            shorter.Trimmed(98) + std::string(static_cast<size_t>(shorter.SpareRoom()), ' '));
  EXPECT_TRUE(ChangedOnlyWithin(before.bytes, shorter.bytes,
                                {{before.names_at, before.names_end - before.names_at}}));

  // Typing past the room overwrites the input's last cell: the name uses the whole room, no more.
  ASSERT_EQ(game.Keys(kOpenResearch + " Enter \"" + std::string(static_cast<size_t>(room) + 5, 'Q') +
                      "\" Enter S Esc")
                .status,
            0);
  ResearchImage longest(game, 0);
  // `room` still holds after the first save: "Zap" uses 3 bytes and leaves room - 3 spare, which
  // adds up to the same limit.
  EXPECT_EQ(longest.names[0], std::string(static_cast<size_t>(room), 'Q'));
  EXPECT_EQ(longest.SpareRoom(), 0);
  EXPECT_EQ(longest.names_end, before.names_end);
}

TEST(Research, ASaveOverTheRoomIsRefusedAndWritesNothing) {
  DemoFolder game;
  ASSERT_EQ(game.Keys("").status, 0);  // the first run makes the backup of the untouched names
  ResearchImage before(game, 0);
  // Cutting topic 1 down to "A" must free at least one byte, otherwise its old name would still
  // fit at the end and no save would be refused.
  ASSERT_GT(before.Trimmed(1).size(), 1u);
  // Shorten topic 1 and save, give the freed room to topic 0, then take topic 1's long name back
  // from the backup: the names no longer fit.
  std::string keys =
      kOpenResearch + " Down Enter \"A\" Enter S Up Enter \"" +
      std::string(before.Trimmed(0).size() + before.SpareRoom() + before.Trimmed(1).size() - 1, 'W') +
      "\" Enter Down R S dump";
  // The W name takes all the room there is while topic 1 is "A". With lengths 10 and 8 and 5 spare
  // bytes it has 10 + 5 + 8 - 1 = 22 letters, so bringing back the 8-letter name overshoots the
  // block by 7.
  RunResult run = game.Keys(keys);
  ResearchImage shortened(game, 0);
  EXPECT_EQ(shortened.names[1], "A") << "the first save went through";
  EXPECT_EQ(shortened.Trimmed(0), before.Trimmed(0)) << "the refused save wrote nothing";
}

TEST(Research, TheLeaveBoxOffersToSave) {
  DemoFolder game;
  ResearchImage before(game, 0);
  std::string edit = kOpenResearch + kToScore + " Enter \"7\" Enter Esc";
  RunResult asked = game.Keys(edit + " dump");
  ScreenText box = Screens(asked.out).front();
  EXPECT_EQ(Cells(box, 18, 35, 31), " Save changes before leaving?  ");
  EXPECT_EQ(Cells(box, 19, 35, 31), "              Yea              ");
  EXPECT_EQ(Cells(box, 20, 35, 31), "              Nay              ");
  EXPECT_EQ(Cells(box, 21, 35, 31), "             Abort             ");
  EXPECT_EQ(Cells(box, 17, 34, 1), "╔");
  EXPECT_EQ(Cells(box, 22, 66, 1), "╝");

  // `answer` is the keys pressed in the box, which starts on Yea. Esc acts like Nay and drops the
  // edit, while Up wraps round to Abort, which stays in the section.
  struct Case {
    const char* answer;
    bool leaves;
    bool saved;
  } cases[] = {
      {"Enter", true, true}, {"Down Enter", true, false}, {"Esc", true, false}, {"Up Enter", false, false}};
  for (const Case& c : cases) {
    // Puts the original bytes back first, since the Yea case saves a score of 7 that the later
    // cases would otherwise start from.
    WriteFileBytes(before.path, before.bytes);
    RunResult run = game.Keys(edit + " " + c.answer);
    ScreenText screen = FinalScreen(run);
    EXPECT_EQ(ScreenHas(screen, " Edit Cityscape (UFO2P.EXE) "), c.leaves) << c.answer;
    ResearchImage after(game, 0);
    EXPECT_EQ(after.Score(0), c.saved ? 7u : before.Score(0)) << c.answer;
  }
}

TEST(Research, MassEditByPercentageRoundsHalvesToEven) {
  DemoFolder game;
  // Set the scores of topics 0..2 to 3, 5, 7 through a typed mass edit, then halve them.
  std::string keys = kOpenResearch + kToScore;
  // Left Down Right steps to the next topic with the field cursor still on Score, so the way down
  // the field list is walked only once.
  for (int topic = 0; topic < 3; ++topic)
    keys += " Enter \"" + std::to_string(3 + 2 * topic) + "\" Enter Left Down Right";
  keys += " m \"0-2\" Enter \"50%\" Enter S Esc";
  ASSERT_EQ(game.Keys(keys).status, 0);
  ResearchImage after(game, 0);
  // The halves are 1.5, 2.5 and 3.5, giving 2, 2 and 4. Topic 1 is the telling one: rounding
  // halves up would make it 3.
  EXPECT_EQ(after.Score(0), 2u);
  EXPECT_EQ(after.Score(1), 2u);
  EXPECT_EQ(after.Score(2), 4u);
}

TEST(Research, MassEditSetsAValueOverARange) {
  DemoFolder game;
  ResearchImage before(game, 0);
  ASSERT_EQ(game.Keys(kOpenResearch + kToScore + " m \"10-3\" Enter \"1234\" Enter S Esc").status, 0);
  ResearchImage after(game, 0);
  EXPECT_EQ(after.Score(10), 1234u) << "10-3 selects record 10 only";
  EXPECT_EQ(after.Score(9), before.Score(9));
  EXPECT_EQ(after.Score(11), before.Score(11));
}

TEST(Research, CopyModeInsertMovesARecordWithItsName) {
  DemoFolder game;
  ResearchImage before(game, 0);
  // Copy mode starts on record 10 and inserts at record 3, seven rows up. Records 3 to 9 each move
  // down one place to fill the gap, and record 11 must not move.
  ASSERT_EQ(game.Keys(kOpenResearch + Repeat("Down", 10) + " c" + Repeat("Up", 7) + " i S Esc").status, 0);
  ResearchImage after(game, 0);
  EXPECT_EQ(after.Trimmed(3), before.Trimmed(10));
  EXPECT_EQ(after.Record(3), before.Record(10));
  for (int topic = 3; topic < 10; ++topic) {
    EXPECT_EQ(after.Trimmed(topic + 1), before.Trimmed(topic));
    EXPECT_EQ(after.Record(topic + 1), before.Record(topic));
  }
  EXPECT_EQ(after.Record(11), before.Record(11));
  EXPECT_EQ(after.names_end, before.names_end);
}

TEST(Research, RestoreFromTheBackupUndoesSavedEdits) {
  DemoFolder game;
  ResearchImage untouched(game, 0);
  ASSERT_EQ(
      game.Keys(kOpenResearch + " Enter \"Renamed\" Enter" + kToScore + " Enter \"4321\" Enter S Esc").status,
      0);
  ResearchImage edited(game, 0);
  ASSERT_EQ(edited.Score(0), 4321u);
  ASSERT_EQ(edited.names[0], "Renamed");
  // The backup dates from the start of the first run, before its edits, so it still holds the old
  // values although the executable has been saved since.
  ASSERT_EQ(game.Keys(kOpenResearch + " Ctrl+R S Esc").status, 0);
  ResearchImage restored(game, 0);
  EXPECT_EQ(restored.Score(0), untouched.Score(0));
  // Compared trimmed, so the test doesn't depend on where the restored block keeps its padding
  // blanks; the next check still fixes the block's length.
  EXPECT_EQ(restored.Trimmed(0), untouched.Trimmed(0));
  EXPECT_EQ(restored.names_end, untouched.names_end);
}

TEST(Research, ATruncatedExecutableDoesNotOpenTheSection) {
  DemoFolder game;
  ASSERT_EQ(game.Keys("").status, 0);  // backup of the whole file first
  std::filesystem::path exe = game / "UFOEXE" / "UFO2P.EXE";
  std::filesystem::resize_file(exe, 1306300);  // cuts through the research records
  std::string truncated = ReadFileBytes(exe);
  RunResult run = game.Keys("\"0\" Enter " + kOpenResearch + " dump x");
  ASSERT_EQ(run.status, 0) << run.err;
  // The first dump is taken while the message is up; the final screen, after one more key, must be
  // the menu again.
  ScreenText message = Screens(run.out).front();
  EXPECT_TRUE(ScreenHas(message, "ufoexe\\UFO2P.EXE")) << "the message names the file";
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "back in the part menu";
  EXPECT_EQ(ReadFileBytes(exe), truncated);
}

}  // namespace
}  // namespace quord::testing
