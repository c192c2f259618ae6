// The built-in editions and offset tables: spot checks against the game's own numbers, and the
// four entries that are corrected so that no two tables share bytes.
#include "data/editions.h"

#include <gtest/gtest.h>

namespace quord {
namespace {

TEST(Editions, EachExecutableSizeNamesItsEdition) {
  const int64_t ufo_sizes[] = {1702206, 1711875, 1705790, 1709635, 1713219};
  const int64_t tac_sizes[] = {3170298, 3163823, 3161594, 3173583, 3164879};
  for (int edition = 0; edition < kEditionCount; ++edition) {
    EXPECT_EQ(EditionOfUfoSize(ufo_sizes[edition]), edition);
    EXPECT_EQ(EditionOfTacSize(tac_sizes[edition]), edition);
  }
  EXPECT_EQ(EditionOfUfoSize(3170298), -1) << "a TACP.EXE size is no UFO2P.EXE edition";
  EXPECT_EQ(EditionOfUfoSize(0), -1);
  EXPECT_EQ(EditionOfTacSize(1702206), -1);
  EXPECT_EQ(kEditions[4].prompt_line, "4. Spanish version (2)");
  EXPECT_EQ(kEditions[2].name, "English 486 version");
}

struct Entry {
  bool ufo;
  int index;
  int edition;
  int32_t stored;
};

TEST(OffsetTables, SpotChecks) {
  const Entry entries[] = {
      {true, 0, 0, 1369019},
      {true, 1, 0, 1306241},
      {true, 1, 3, 1306209},
      {true, 5, 1, 1362525},
      {true, 30, 2, 1401717},
      {true, 42, 4, 1640153},
      {true, 64, 0, 1651590},
      {true, 64, 4, 1662630},
      {false, 0, 0, 3010308},
      {false, 7, 0, 3151453},
      {false, 16, 1, 2096833},
      {false, 17, 4, 3018835},
      // Corrected entries: a transposed digit, and three entries that would overlap a neighbour.
      {true, 49, 4, 1385595},
      {true, 52, 4, 1408141},
      {false, 7, 3, 3154765},
      {false, 7, 4, 3146061},
  };
  for (const Entry& e : entries) {
    int32_t value = e.ufo ? kUfoOffsetTables[e.edition][e.index] : kTacOffsetTables[e.edition][e.index];
    EXPECT_EQ(value, e.stored) << (e.ufo ? "UFO2P" : "TACP") << " entry " << e.index << " of edition "
                               << e.edition;
  }
}

TEST(OffsetTables, EditionsFourAndThreeKeepTheirDistance) {
  // Every entry of edition 4 lies 3584 bytes after edition 3's, except entry 52 (3582 in the
  // original table, which made it overlap): the corrected entry 49 follows the rule.
  for (int index = 0; index <= kUfoLastIndex; ++index) {
    if (index == 52) continue;
    EXPECT_EQ(kUfoOffsetTables[4][index] - kUfoOffsetTables[3][index], 3584) << "entry " << index;
  }
}

}  // namespace
}  // namespace quord
