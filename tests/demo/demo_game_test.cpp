// The demo game folder: file sizes and spelling, the Research blocks where the Research section
// reads them, names shared by both executables, the room check, and determinism.
#include "demo/demo_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "data/editions.h"
#include "demo/demo_parts.h"
#include "sections/rules/research.h"

namespace quord::demo {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that no byte is translated on the way in. A file that can't be opened gives
// an empty string, so a missing file shows up as a wrong size or wrong content.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder under the test's temporary directory, removed afterwards.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) {
    // The random number keeps test processes running at the same time out of each other's folders;
    // remove_all clears a leftover folder that happens to have the same name.
    path_ = fs::temp_directory_path() / ("quord_demo_" + name + "_" + std::to_string(std::random_device{}()));
    fs::remove_all(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// One demo game per edition, made once for all tests of the suite.
class DemoEdition : public ::testing::TestWithParam<int> {
 protected:
  // Makes every edition's game, whichever parameter the first test has. The ASSERT leaves this
  // function at the first failure, so the folders of later editions stay null.
  static void SetUpTestSuite() {
    for (int e = 0; e < kEditionCount; ++e) {
      folders_[e] = std::make_unique<TempFolder>("edition" + std::to_string(e));
      std::string error = MakeDemoGame(folders_[e]->Path(), e);
      ASSERT_EQ(error, "") << "edition " << e;
      // Both executables are kept in memory, so tests can search them without reading them again;
      // the folder stays on disk for the tests that look at other files.
      ufo_[e] = ReadFile(folders_[e]->Path() / "UFOEXE" / "UFO2P.EXE");
      tac_[e] = ReadFile(folders_[e]->Path() / "TACEXE" / "TACP.EXE");
    }
  }
  static void TearDownTestSuite() {
    // Releasing the folders here deletes them while the test program is still running, not during
    // the destruction of static objects.
    for (auto& folder : folders_) folder.reset();
  }

  int Edition() const { return GetParam(); }
  const fs::path& Folder() const { return folders_[Edition()]->Path(); }
  const std::string& Ufo() const { return ufo_[Edition()]; }
  const std::string& Tac() const { return tac_[Edition()]; }

  // The start of the next offset-table entry after the one at start (or the file's end): the
  // room a block at start has.
  int64_t NextUfoEntry(int64_t start) const {
    // Starting from the file size gives a block behind the last offset all the room up to the end
    // of the file. The whole table is searched because its offsets need not ascend.
    int64_t next = static_cast<int64_t>(Ufo().size());
    for (int i = 0; i <= kUfoLastIndex; ++i) {
      int64_t offset = UfoOffset(Edition(), i);
      // Strictly greater leaves out the entry at start itself and any other entry sharing its
      // offset. With offsets 100, 300 and 200, a start of 100 gives 200.
      if (offset > start) next = std::min(next, offset);
    }
    return next;
  }

  // count zero-terminated strings from offset; returns the offset after the last terminator.
  static int64_t ReadStrings(const std::string& file, int64_t offset, int count,
                             std::vector<std::string>& out) {
    for (int i = 0; i < count; ++i) {
      size_t end = file.find('\0', static_cast<size_t>(offset));
      // A missing terminator gives -1, and out keeps the names found before it. Read from offset
      // 0, two strings in "Ab\0Cd\0" give 6, the offset just behind the second zero.
      if (end == std::string::npos) return -1;
      out.push_back(file.substr(static_cast<size_t>(offset), end - static_cast<size_t>(offset)));
      offset = static_cast<int64_t>(end) + 1;
    }
    return offset;
  }

  // Reads a little-endian number without sign: the bytes 0x34 0x12 give 0x1234. The cast to
  // uint8_t matters because a plain char may be negative and would then set all the higher bits.
  static int64_t Value(const std::string& file, int64_t offset, int width) {
    int64_t value = 0;
    for (int i = 0; i < width; ++i)
      value |= static_cast<int64_t>(static_cast<uint8_t>(file[offset + i])) << (8 * i);
    return value;
  }

 private:
  static inline std::unique_ptr<TempFolder> folders_[kEditionCount];
  static inline std::string ufo_[kEditionCount];
  static inline std::string tac_[kEditionCount];
};

TEST_P(DemoEdition, WritesEveryFileInUpperCaseAtTheEditionsSizes) {
  const quord::Edition& edition = kEditions[static_cast<size_t>(Edition())];
  EXPECT_EQ(static_cast<int64_t>(Ufo().size()), edition.ufo_size);
  EXPECT_EQ(static_cast<int64_t>(Tac().size()), edition.tac_size);
  EXPECT_EQ(Ufo().substr(0, 2), "MZ");
  EXPECT_EQ(Tac().substr(0, 2), "MZ");
  for (const char* file :
       {"UFODATA/CITYMAP1.BLD", "UFODATA/CITYMAP5.BLD", "UFODATA/ALBUILD.BLD", "UFODATA/CITYMAP.DAT",
        "UFODATA/ALIENMAP.DAT", "SAVEGAME/SAVEGAME.00", "SAVEGAME/TACTGAME.04", "SAVEGAME/STRTGAME.04"}) {
    EXPECT_TRUE(fs::is_regular_file(Folder() / file)) << file;
  }
  // Exact sizes, 49,608 and 32,864 bytes, so one missing or extra record of 52 bytes fails.
  EXPECT_EQ(fs::file_size(Folder() / "UFODATA/CITYMAP.DAT"), 954u * 52);
  EXPECT_EQ(fs::file_size(Folder() / "UFODATA/ALIENMAP.DAT"), 632u * 52);
  for (int map = 1; map <= 5; ++map) {
    auto size = fs::file_size(Folder() / ("UFODATA/CITYMAP" + std::to_string(map) + ".BLD"));
    // The file must be a whole number of 226-byte records, at most 109 of them, which makes 24,634
    // bytes the largest size allowed.
    EXPECT_EQ(size % 226, 0u);
    EXPECT_LE(size / 226, 109u);
  }
  EXPECT_FALSE(fs::exists(Folder() / "QUOR'BAK"));
  EXPECT_FALSE(fs::exists(Folder() / "QUOR'BAK.ORD"));
}

TEST_P(DemoEdition, ResearchTopicNamesLieInTheirBlockWithTheSpareRoomAfterTheLastName) {
  const NameBlockDef& block = kResearchLayout.names[0];
  int64_t start = UfoOffset(Edition(), block.start.ufo_index);
  std::vector<std::string> names;
  int64_t end = ReadStrings(Ufo(), start, block.count, names);
  // ReadStrings gives -1 for a missing terminator, which would pass the room check below; the
  // number of names catches that case first.
  ASSERT_EQ(static_cast<int>(names.size()), block.count);
  EXPECT_LE(end, NextUfoEntry(start));
  // Stops before the last name, which is the one allowed to end in blanks. Writing it as i + 1 <
  // size also avoids an unsigned wrap if there are no names.
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    EXPECT_FALSE(names[i].empty()) << i;
    EXPECT_NE(names[i].back(), ' ') << "only the last name carries the block's spare room: " << names[i];
  }
  // The name has 17 characters, so comparing 21 requires at least four blanks of spare room behind
  // it.
  EXPECT_EQ(names.back().substr(0, 21), "Dimension Shifter    ");
}

TEST_P(DemoEdition, ResearchListsAreWhereTheSectionReadsThemWithTheirCounts) {
  for (const ValueListDef& list : kResearchLayout.lists) {
    // Only these two kinds of list are read here as consecutive strings at an offset of the city
    // executable.
    if (list.source != ListSource::Strings && list.source != ListSource::Gapped) continue;
    // A gapped list is read as 20 strings, whatever its count says.
    int count = list.source == ListSource::Gapped ? 20 : list.count;
    int64_t start = UfoOffset(Edition(), list.start.ufo_index);
    std::vector<std::string> names;
    int64_t end = ReadStrings(Ufo(), start, count, names);
    SCOPED_TRACE("row " + std::to_string(list.row));
    EXPECT_LE(end, NextUfoEntry(start));
    for (const std::string& name : names) {
      EXPECT_FALSE(name.empty());
      // Printable ASCII only, 32 to 126. A list start that is slightly off and lands in binary
      // data would bring in bytes outside this range.
      EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return c >= ' ' && c < 127; })) << name;
    }
  }
}

// Every value of the 99 topics is one the Research section names (or its "none" value), and the
// tech prerequisites name topics.
TEST_P(DemoEdition, ResearchRecordsHoldValuesValidForTheirLists) {
  const RecordRun& run = kResearchLayout.runs[0];
  std::span<const FieldDef> fields = kResearchLayout.types[0].fields;
  int64_t start = UfoOffset(Edition(), run.start.ufo_index);
  // Reads field f of record r, counting both from 0. A field's width may be negative in the
  // layout; its absolute value is the number of bytes to read.
  auto field = [&](int r, int f) {
    return Value(Ufo(), start + static_cast<int64_t>(r) * run.record_size + fields[f].offset,
                 std::abs(fields[f].width));
  };
  // Exclusive upper limits for the item, indexed by its group: group 1 allows items 0 to 86. Group
  // 255 has no entry because it stands for "none" and must come with item 65535.
  const int64_t item_limits[] = {49, 87, 15, 30};
  for (int r = 0; r < run.count; ++r) {
    SCOPED_TRACE("topic " + std::to_string(r));
    EXPECT_LE(field(r, 0), 1);
    EXPECT_LE(field(r, 1), 1);
    EXPECT_TRUE(field(r, 2) <= 1 || field(r, 2) == 4);
    // Three requirements per topic, stored as three runs of fields and not as triples: i = 1 reads
    // its group from field 4, its item from field 7 and its tech from field 10.
    for (int i = 0; i < 3; ++i) {
      int64_t group = field(r, 3 + i);
      int64_t item = field(r, 6 + i);
      if (group == 255) {
        EXPECT_EQ(item, 65535);
      } else {
        // An ASSERT, because the group is the index into item_limits on the next line.
        ASSERT_LE(group, 3);
        EXPECT_LT(item, item_limits[group]);
      }
      int64_t tech = field(r, 9 + i);
      // A topic may only require topics listed before it, so prerequisites can't form a circle,
      // and topic 0 can have none.
      EXPECT_TRUE(tech == 65535 || tech < r) << tech;
    }
    EXPECT_GT(field(r, 12), 0);
    EXPECT_GT(field(r, 13), 0);
    EXPECT_LE(field(r, 14), 1);
    int64_t group = field(r, 15);
    int64_t item = field(r, 16);
    ASSERT_LE(group, 9);
    // Lowest item allowed and first item not allowed, indexed by group: group 0 takes items 10 to
    // 32, and group 2 starts at 1. The 65536 of group 5 lets any two-byte value through.
    const int64_t paedia_low[] = {10, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    const int64_t paedia_high[] = {33, 34, 49, 87, 28, 65536, 33, 49, 13, 13};
    EXPECT_GE(item, paedia_low[group]);
    EXPECT_LT(item, paedia_high[group]);
  }
}

// Sections with names in both executables write the same bytes into both blocks, so the demo
// keeps the blocks identical.
TEST_P(DemoEdition, NamesHeldByBothExecutablesAreTheSameBytes) {
  // Each row pairs an entry of UfoOffsets with one of TacOffsets and gives the number of names
  // there: {3, 1, 87} compares the 87 names at UfoOffsets[3] with those at TacOffsets[1].
  struct Shared {
    int ufo_index;
    int tac_index;
    int count;
  } shared[] = {{9, 0, 28}, {3, 1, 87}, {28, 17, 17}};
  for (const Shared& names : shared) {
    std::vector<std::string> ufo_names, tac_names;
    int64_t ufo_start = UfoOffset(Edition(), names.ufo_index);
    int64_t tac_start = TacOffset(Edition(), names.tac_index);
    int64_t ufo_end = ReadStrings(Ufo(), ufo_start, names.count, ufo_names);
    int64_t tac_end = ReadStrings(Tac(), tac_start, names.count, tac_names);
    // Compares the raw bytes up to the last terminator, so the blanks of the spare room must match
    // as well as the names.
    EXPECT_EQ(Ufo().substr(ufo_start, ufo_end - ufo_start), Tac().substr(tac_start, tac_end - tac_start))
        << "UfoOffsets[" << names.ufo_index << "]";
  }
}

TEST_P(DemoEdition, SaveSlotsHoldTheirNamesAtOffset40) {
  struct Slot {
    const char* file;
    const char* name;
  } slots[] = {{"SAVEGAME.00", "Mega-Primus Week 3"},
               {"SAVEGAME.01", "Cult of Sirius Purge"},
               {"TACTGAME.04", "Battle at Megapol HQ"},
               {"STRTGAME.04", "Battle at Megapol HQ"}};
  for (const Slot& slot : slots) {
    std::string bytes = ReadFile(Folder() / "SAVEGAME" / slot.file);
    ASSERT_GT(bytes.size(), 100u) << slot.file;
    // The name is read up to its first zero byte; the size check above keeps offset 40 inside the
    // file.
    EXPECT_EQ(std::string(bytes.c_str() + 40), slot.name) << slot.file;
  }
  EXPECT_GE(fs::file_size(Folder() / "SAVEGAME/SAVEGAME.00"), 443812u);  // up to the end of organized crime
  EXPECT_GE(fs::file_size(Folder() / "SAVEGAME/TACTGAME.04"), 135426u + 73 * 1180);
  // Slots 5 to 9 must stay empty, so the demo has unused slots beside the filled ones.
  for (int slot = 5; slot <= 9; ++slot) {
    EXPECT_FALSE(fs::exists(Folder() / "SAVEGAME" / ("SAVEGAME.0" + std::to_string(slot))));
    EXPECT_FALSE(fs::exists(Folder() / "SAVEGAME" / ("TACTGAME.0" + std::to_string(slot))));
  }
}

// The same edition gives the same bytes every time, file by file.
TEST_P(DemoEdition, IsDeterministic) {
  TempFolder again("again");
  ASSERT_EQ(MakeDemoGame(again.Path(), Edition()), "");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(Folder())) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), Folder());
    // Comparing inside EXPECT_TRUE keeps whole binary files out of the failure message, which then
    // gives just the file's path.
    EXPECT_TRUE(ReadFile(entry.path()) == ReadFile(again.Path() / relative)) << relative;
    ++files;
  }
  // The total of 17 also proves that the loop really compared files; an empty folder would
  // otherwise pass.
  EXPECT_EQ(files, 2 + 6 + 2 + 4 + 2 + 1);  // executables, building files, tile files, saved games
}

// The parameters index the arrays of kEditionCount elements above, so this list has to follow that
// constant.
INSTANTIATE_TEST_SUITE_P(AllEditions, DemoEdition, ::testing::Values(0, 1, 2, 3, 4));

TEST(DemoGame, RefusesAnUnknownEdition) {
  TempFolder folder("unknown");
  // The nearest numbers outside the valid editions 0 to 4, one on each side.
  EXPECT_NE(MakeDemoGame(folder.Path(), 5), "");
  EXPECT_NE(MakeDemoGame(folder.Path(), -1), "");
}

TEST(DemoGame, EditionsDifferOnlyWhereTheirOffsetsDo) {
  std::string error;
  ExecutableBlocks zero = MakeExecutableBlocks(0, error);
  ExecutableBlocks three = MakeExecutableBlocks(3, error);
  ASSERT_EQ(error, "");
  // An ASSERT, because the loop indexes both lists by the size of the first. Only names and bytes
  // are compared below; the start of a block may differ between editions.
  ASSERT_EQ(zero.ufo.size(), three.ufo.size());
  for (size_t i = 0; i < zero.ufo.size(); ++i) {
    if (zero.ufo[i].name == "program header") continue;  // holds the file size
    EXPECT_EQ(zero.ufo[i].bytes, three.ufo[i].bytes) << zero.ufo[i].name;
  }
}

// Filled with 'x' so that the block can be told from the filler around it in a composed file.
Block Made(const char* name, int64_t start, int64_t size) {
  return {name, start, std::string(size, 'x')};
}

TEST(CheckBlockRoom, AcceptsBlocksThatTouchAndTheFilesLastByte) {
  // Given out of order on purpose. The blocks cover bytes 0 to 9, 10 to 14 and 15 to 19, so they
  // touch without sharing a byte and end exactly at the file size of 20.
  std::vector<Block> blocks = {Made("b", 10, 5), Made("a", 0, 10), Made("c", 15, 5)};
  EXPECT_EQ(CheckBlockRoom(blocks, 20, "FILE"), "");
}

TEST(CheckBlockRoom, NamesBothBlocksOfAnOverlapWhateverTheirOrder) {
  // The smallest possible overlap: 12 bytes from 100 end with byte 111, where the second block
  // starts.
  std::vector<Block> blocks = {Made("UfoOffsets[19] alien kind names", 100, 12),
                               Made("UfoOffsets[15] 34th vehicle type name", 111, 10), Made("first", 0, 10)};
  std::string error = CheckBlockRoom(blocks, 1000, "UFO2P.EXE");
  EXPECT_NE(error.find("UFO2P.EXE"), std::string::npos) << error;
  EXPECT_NE(error.find("UfoOffsets[19] alien kind names"), std::string::npos) << error;
  EXPECT_NE(error.find("runs into UfoOffsets[15] 34th vehicle type name"), std::string::npos) << error;
}

TEST(CheckBlockRoom, RefusesABlockPastTheEndOrBeforeTheStart) {
  // Six bytes from 95 end at 101, one byte more than the file has.
  std::vector<Block> past = {Made("last", 95, 6)};
  EXPECT_NE(CheckBlockRoom(past, 100, "F").find("last"), std::string::npos);
  std::vector<Block> before = {Made("early", -1, 2)};
  EXPECT_NE(CheckBlockRoom(before, 100, "F"), "");
}

TEST(ComposeFile, FillsAroundTheBlocksAndRefusesAnOverlap) {
  std::vector<Block> blocks = {Made("one", 100, 50)};
  std::string error;
  std::string bytes = ComposeFile(1000, 7, blocks, "F", error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(bytes.substr(100, 50), std::string(50, 'x'));
  EXPECT_NE(bytes.substr(0, 100), std::string(100, '\0'));
  // The filler must not be all zeros, neither before the block nor in the 850 bytes behind it.
  EXPECT_NE(bytes.substr(150), std::string(850, '\0'));
  // Byte 149 is the last one of "one", so a single shared byte must be enough for an empty result
  // and an error.
  blocks.push_back(Made("two", 149, 1));
  EXPECT_EQ(ComposeFile(1000, 7, blocks, "F", error), "");
  EXPECT_NE(error.find("runs into two"), std::string::npos) << error;
}

TEST(NameBlockBytes, KeepsTheSpareRoomAsBlanksOfTheLastName) {
  std::vector<std::string> names = {"Alpha", "Beta"};
  // "Alpha" and its zero take 6 bytes, "Beta" with three blanks and its zero 8. The length 14 has
  // to be given because the string would otherwise end at the first zero.
  EXPECT_EQ(NameBlockBytes(names, 3), std::string("Alpha\0Beta   \0", 14));
}

}  // namespace
}  // namespace quord::demo
