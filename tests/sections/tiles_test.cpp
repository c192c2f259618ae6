// The tile files as sections: numbered names, every field where the record says, the lists of the
// tile's kind and ways, and a tile file shorter than its map's tile count, whose missing tiles are
// neither shown nor added.
#include "sections/mapfiles/tiles.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/save.h"
#include "sections/map_file_fixture.h"
#include "sections/mapfiles/map_file_table.h"
#include "support/byte_checks.h"

namespace quord::testing {
namespace {

constexpr int kWalkField = 15;
constexpr int kStrengthField = 40;
constexpr int kScanviewField = 47;
constexpr const char* kCityTiles = "ufodata/CITYMAP.DAT";
constexpr const char* kAlienTiles = "ufodata/Alienmap.DAT";

// Tile t: Walk t % 4 (3 has no name), strength 1000 + t, scanner image t.
void FillTile(SectionContent& content, int t) {
  content.Set(t, kWalkField, t % 4);
  content.Set(t, kStrengthField, 1000 + t);
  content.Set(t, kScanviewField, t);
}

class Tiles : public MapFileFixture {
 protected:
  std::string MakeTiles(const char* path, const SectionLayout& layout, int tiles,
                        const std::string& extra = "") {
    WriteMapFile(std::string("QUOR'BAK/") + path, layout, tiles, FillTile, extra);
    return WriteMapFile(path, layout, tiles, FillTile, extra);
  }
};

TEST_F(Tiles, NumberedTilesWithTheirFieldsAndLists) {
  MakeTiles(kCityTiles, kCityTilesLayout, kCityTileCount);
  OpenTiles(kCityTilesLayout, kCityTiles, 29);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 953);
  EXPECT_EQ(s.TextGrid[0][0], "Tile 0");
  EXPECT_EQ(s.TextGrid[953][0], "Tile 953");
  EXPECT_EQ(s.NameGroup[953], kFixedNameGroup);
  EXPECT_EQ(s.FieldPositions(1, kStrengthField), 92u) << "field 40 of tile 1 is read from bytes 92 and 93";
  EXPECT_EQ(s.FieldValues(1, kStrengthField), 1001);
  EXPECT_EQ(s.FieldPositions(2, kScanviewField), 2u * kTileRecordSize + 50);
  EXPECT_EQ(s.FieldCatalogue[0][16].name, "L.O.F. #1");
  EXPECT_EQ(s.FieldCatalogue[0][31].name, "L.O.F. #16");
  EXPECT_EQ(s.FieldCatalogue[0][38].comment, "Down.");
  EXPECT_EQ(s.ValueListMax, 953);
  EXPECT_EQ(s.ViewKind, 0) << "V opens nothing";
  EXPECT_EQ(ValueText(2, kWalkField), "Onto");
  EXPECT_EQ(ValueText(3, kWalkField), "3");
  EXPECT_EQ(ValueText(0, 0), "General");
  EXPECT_EQ(ValueText(0, 1), "Straight/Bend");
  EXPECT_EQ(ValueText(0, 2), "No");
}

// A short tile file: the tiles it holds, a line that says so, and saves that never make it longer.
TEST_F(Tiles, AShortTileFileOpensTheTilesItHolds) {
  struct Case {
    const char* path;
    const SectionLayout* layout;
    int part_code;
    int tiles;
    std::string extra;
    std::string notice;
  };
  const Case cases[] = {
      {kCityTiles, &kCityTilesLayout, 29, 900, "",
       "ufodata\\CITYMAP.DAT holds only 900 of 954 tiles: those are shown, none is added to the file."},
      {kAlienTiles, &kAlienTilesLayout, 30, 10, "abc",
       "ufodata\\Alienmap.DAT holds only 10 of 632 tiles: those are shown, none is added to the file.\n"
       "ufodata\\Alienmap.DAT ends in a partial record of 3 bytes: it is kept as it is."},
      {kAlienTiles, &kAlienTilesLayout, 30, 632, std::string(60, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles);
    const std::string before = MakeTiles(c.path, *c.layout, c.tiles, c.extra);
    OpenTiles(*c.layout, c.path, c.part_code);
    EXPECT_EQ(state().LastRecord, c.tiles - 1);
    EXPECT_EQ(ShortFileNotice(editor_, *MapFileOfPart(c.part_code)), c.notice);
    state().FieldValues(c.tiles - 1, kScanviewField) = 0x4242;
    ASSERT_EQ(SaveChanges(editor_, 1), 1);
    EXPECT_TRUE(ChangedOnlyWithin(before, Read(c.path), {{(c.tiles - 1) * kTileRecordSize + 50, 2}}));
  }
}

}  // namespace
}  // namespace quord::testing
