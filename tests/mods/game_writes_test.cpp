// Writing the changed bytes of the game's executables: all of them or none.
#include "mods/game_writes.h"

#include <gtest/gtest.h>

#include "mods/mod_folder_fixture.h"
#include "support/immutable_file.h"

namespace quord {
namespace {

TEST(ChangedStretches, DifferencesAFewBytesApartMakeOneStretch) {
  std::string before(10000, 'a');
  std::string after = before;
  after[3] = 'b';
  after[10] = 'b';    // 6 equal bytes after the first: joined
  after[5000] = 'c';  // far away: a stretch of its own
  after[9999] = 'd';  // the last byte
  const std::vector<Stretch> stretches = ChangedStretches(before, after);
  ASSERT_EQ(stretches.size(), 3u);
  EXPECT_EQ(stretches[0].offset, 3);
  EXPECT_EQ(stretches[0].bytes, after.substr(3, 8));
  EXPECT_EQ(stretches[1].offset, 5000);
  EXPECT_EQ(stretches[1].bytes, "c");
  EXPECT_EQ(stretches[2].offset, 9999);
  EXPECT_EQ(stretches[2].bytes, "d");
  EXPECT_TRUE(ChangedStretches(before, before).empty());
}

// Where the port says it wrote: differences elsewhere are not looked for; spans may overlap.
TEST(ChangedStretches, OnlyTheWrittenSpansAreLookedAt) {
  std::string before(10000, 'a');
  std::string after = before;
  for (int at : {100, 105, 2000, 7000}) after[static_cast<size_t>(at)] = 'b';
  const std::vector<Stretch> stretches =
      ChangedStretches(before, after, std::vector<ByteSpan>{{1990, 20}, {90, 30}, {95, 5}});
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].offset, 100);
  EXPECT_EQ(stretches[0].bytes, after.substr(100, 6));
  EXPECT_EQ(stretches[1].offset, 2000);
  EXPECT_TRUE(ChangedStretches(before, after, std::vector<ByteSpan>{}).empty());
}

class WriteChangesTest : public ModFolderTest {
 protected:
  GameFile Opened(const std::string& name, const std::string& bytes) {
    WriteBytes(game_ / name, bytes);
    GameFile file;
    EXPECT_TRUE(file.Open(game_ / name));
    return file;
  }
};

TEST_F(WriteChangesTest, AFileChangedSinceItWasReadStopsEveryWrite) {
  const std::string first_before(100, '1'), second_before(100, '2');
  GameFile first = Opened("FIRST", first_before);
  GameFile second = Opened("SECOND", second_before);
  std::string first_after = first_before, second_after = second_before;
  first_after[10] = 'x';
  second_after[20] = 'y';
  std::string changed = second_before;
  changed[20] = 'z';  // another program wrote the byte the import means to write
  WriteBytes(game_ / "SECOND", changed);
  const std::vector<std::string> lines = WriteChanges(
      {{&first, "FIRST", first_before, first_after}, {&second, "SECOND", second_before, second_after}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "SECOND has changed on disk since it was read.");
  EXPECT_EQ(ReadBytes(game_ / "FIRST"), first_before);
  EXPECT_EQ(ReadBytes(game_ / "SECOND"), changed);
}

// The second file refuses the write after the first took its bytes: the first is put back.
TEST_F(WriteChangesTest, AWriteThatFailsHalfwayPutsBackWhatWasWritten) {
  if (!testing::CanSetImmutableIn(game_)) GTEST_SKIP() << "needs the power to make a file immutable";
  const std::string first_before(100, '1'), second_before(100, '2');
  GameFile first = Opened("FIRST", first_before);
  GameFile second = Opened("SECOND", second_before);
  testing::ImmutableWhileAlive refusing(game_ / "SECOND");
  ASSERT_TRUE(refusing.Set());
  std::string first_after = first_before, second_after = second_before;
  first_after[10] = 'x';
  second_after[20] = 'y';
  const std::vector<std::string> lines = WriteChanges(
      {{&first, "FIRST", first_before, first_after}, {&second, "SECOND", second_before, second_after}});
  EXPECT_EQ(lines, (std::vector<std::string>{"Writing SECOND failed.", "FIRST was put back as it was.",
                                             "SECOND was put back as it was."}));
  EXPECT_EQ(ReadBytes(game_ / "FIRST"), first_before);
  EXPECT_EQ(ReadBytes(game_ / "SECOND"), second_before);
}

}  // namespace
}  // namespace quord
