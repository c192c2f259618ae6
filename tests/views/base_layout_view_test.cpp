// The base layout view on a small hand-made Base Layouts state: the tile moves and colours, the
// squares in the pixel layer after every key (the view redraws only what changed, so each picture
// is compared with a fresh drawing of the same state), the free tile count, the names, Enter's
// steps through the named values, paging, leaving and the close request.
#include "views/base_layout_view.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {
namespace {

constexpr int kBases = 3;
constexpr int kTiles = 64;
constexpr int kLastTile = kTiles - 1;

// Three bases of 64 one-byte tiles named "Base Layout 1" .. "Base Layout 3" (the second one with a
// longer name); tile lists: 0, 1, 2 named. Base 0 holds 10 corridors (tiles 0..9), a lift at 20,
// a tile of value 3 at 30 and earth elsewhere; base 1 is all corridors; base 2 all earth.
void MakeBases(SectionState& state) {
  state.LastRecord = kBases - 1;
  state.LastField = {kLastTile};
  state.RecordType.assign(kBases, 0);
  state.FieldSpec = {std::vector<FieldSpecEntry>(kTiles, {1, 1})};
  state.FieldListCode = {std::vector<int32_t>(kTiles, 1)};
  state.FieldValues.Reset(kBases, kTiles);
  state.FieldPositions.Reset(kBases, kTiles);
  state.TextGrid.assign(kBases, std::vector<std::string>(3));
  state.NameGroup.assign(kBases, 255);
  state.RecordColour.assign(kBases, 7);
  state.ValueListMax = kLastTile;
  state.ViewKind = 5;
  for (int b = 0; b < kBases; ++b) {
    state.TextGrid[b][0] = state.TextGrid[b][1] = "Base Layout " + std::to_string(b + 1);
  }
  state.TextGrid[1][0] = state.TextGrid[1][1] = "The Second Base Layout";
  for (int i = 0; i < 10; ++i) state.FieldValues(0, i) = 1;
  state.FieldValues(0, 20) = 2;
  state.FieldValues(0, 30) = 3;
  for (int i = 0; i < kTiles; ++i) state.FieldValues(1, i) = 1;
  state.ValueLists.Set(1, 0, "Earth");
  state.ValueLists.Set(1, 1, "Corridor");
  state.ValueLists.Set(1, 2, "Access Lift");
  state.LoadedValues = state.FieldValues;
}

// The top-left pixel of tile i.
int TileX(int i) {
  return 120 + 70 * (i % 8);
}
int TileY(int i) {
  return 16 + 70 * (i / 8);
}

class BaseLayoutViewTest : public ::testing::Test {
 protected:
  BaseLayoutViewTest() : folder_(std::filesystem::temp_directory_path()) { MakeBases(state_); }

  // Runs the view on the state with a key script, which may end inside the view; the screen and
  // the state it leaves are kept.
  void Run(const std::string& keys) {
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    try {
      BaseLayoutView(editor);
    } catch (const ScriptExhausted&) {
    } catch (...) {
      state_ = std::move(editor.state);
      throw;
    }
    state_ = std::move(editor.state);
  }
  Screen& screen() { return console_->screen(); }
  std::string Cells(int row, int col, int length) {
    std::string cells;
    for (int c = col; c < col + length; ++c) cells += static_cast<char>(screen().CellAt(row, c).glyph);
    return cells;
  }
  int Pixel(int x, int y) { return screen().Pixels()[static_cast<size_t>(y) * Screen::kWidth + x]; }
  // Every pixel of the square of tile i has the colour.
  bool SquareIs(int i, int colour) {
    for (int y = TileY(i); y < TileY(i) + 70; ++y)
      for (int x = TileX(i); x < TileX(i) + 70; ++x)
        if (Pixel(x, y) != colour) return false;
    return true;
  }
  std::vector<uint8_t> PixelLayer() {
    const uint8_t* pixels = screen().Pixels();
    return std::vector<uint8_t>(pixels, pixels + Screen::kWidth * Screen::kHeight);
  }

  SectionState state_;
  std::ostringstream out_;
  GameFolder folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
};

TEST(BaseLayoutTiles, MovesWrapOverThePlanAndKeepTheColumn) {
  struct Case {
    int key;
    int from;
    int to;
  } cases[] = {
      {kKeyUp, 3, 59},    {kKeyDown, 60, 4}, {kKeyUp, 11, 3},   {kKeyDown, 3, 11},  {kKeyLeft, 0, 63},
      {kKeyRight, 63, 0}, {kKeyLeft, 9, 8},  {kKeyRight, 7, 8}, {kKeyHome, 12, 12}, {kKeyUp, 63, 55},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MovedTile(c.key, c.from, kLastTile), c.to) << c.key << " from " << c.from;
  EXPECT_EQ(MovedTile(kKeyUp, 2, 4), 2) << "a plan shorter than a row has no tile above";
}

TEST(BaseLayoutTiles, ColoursByValueBrighterWhenSelected) {
  struct Case {
    int64_t value;
    int plain;
    int selected;
  } cases[] = {{0, 8, 7}, {1, 0, 15}, {2, 5, 13}, {3, 5, 13}, {255, 5, 13}};
  for (const Case& c : cases) {
    EXPECT_EQ(TileColour(c.value, false), c.plain) << c.value;
    EXPECT_EQ(TileColour(c.value, true), c.selected) << c.value;
  }
}

TEST_F(BaseLayoutViewTest, DrawsThePlanTheFrameTheNameAndTheFreeTiles) {
  state_.CurrentField = 20;
  Run("Esc");
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(SquareIs(i, 0)) << "corridor " << i;
  EXPECT_TRUE(SquareIs(20, 13)) << "the selected lift";
  EXPECT_TRUE(SquareIs(30, 5)) << "a tile of value 3";
  EXPECT_TRUE(SquareIs(63, 8)) << "earth";
  EXPECT_EQ(Pixel(119, 100), 0) << "nothing left of the plan";
  EXPECT_EQ(Pixel(680, 100), 0) << "nothing right of the plan";
  EXPECT_EQ(Pixel(300, 576), 0) << "nothing below the plan";
  EXPECT_EQ(Cells(2, 1, 14), "Free tiles: 10");
  EXPECT_EQ(screen().CellAt(2, 1).fg, 7);
  EXPECT_EQ(Cells(1, 16, 13), "Base Layout 1");
  EXPECT_EQ(screen().CellAt(1, 16).fg, 0);
  EXPECT_EQ(screen().CellAt(1, 16).bg, 15);
  EXPECT_EQ(screen().CellAt(1, 15).glyph, 201);
  EXPECT_EQ(screen().CellAt(1, 86).glyph, 187);
  EXPECT_EQ(screen().CellAt(37, 15).glyph, 200);
  EXPECT_EQ(screen().CellAt(37, 86).glyph, 188);
  EXPECT_EQ(screen().CellAt(20, 15).glyph, 186);
  EXPECT_EQ(state_.FieldValues(0, 20), 2) << "looking changes nothing";
}

// Each key's picture equals the picture the view draws afresh on the state the key left.
TEST_F(BaseLayoutViewTest, EveryKeyLeavesThePictureOfAFreshDrawing) {
  const char* keys[] = {"Right", "Down", "Up", "Left", "Enter", "PgDn", "PgDn", "Enter", "PgUp", "End", "Up"};
  std::string script;
  for (const char* key : keys) {
    script += std::string(" ") + key;
    SCOPED_TRACE(script);
    MakeBases(state_);
    state_.CurrentField = 9;
    Run(script);
    const std::vector<uint8_t> after_keys = PixelLayer();
    const std::string row1 = Cells(1, 1, 100), row2 = Cells(2, 1, 100);
    Run("Esc");
    EXPECT_TRUE(PixelLayer() == after_keys);
    EXPECT_EQ(Cells(1, 1, 100), row1);
    EXPECT_EQ(Cells(2, 1, 100), row2);
  }
}

TEST_F(BaseLayoutViewTest, EnterStepsToTheNextNamedValueAndWrapsToEarth) {
  state_.CurrentField = 9;  // a corridor
  Run("Enter");
  EXPECT_EQ(state_.FieldValues(0, 9), 2);
  EXPECT_EQ(Cells(2, 1, 14), "Free tiles: 9 ") << "no digit of the count before is left";
  Run("Enter");
  EXPECT_EQ(state_.FieldValues(0, 9), 0) << "past the last named value back to 0";
  state_.CurrentField = 30;  // value 3, no name
  Run("Enter");
  EXPECT_EQ(state_.FieldValues(0, 30), 0);
  state_.ValueLists.Set(1, 1, "");  // only 0 and 2 named
  state_.CurrentField = 40;
  Run("Enter");
  EXPECT_EQ(state_.FieldValues(0, 40), 2) << "a value without a name is passed over";
  EXPECT_EQ(state_.FieldValues(1, 40), 1) << "only the current base changes";
}

TEST_F(BaseLayoutViewTest, PageKeysShowTheOtherBasesAndWrap) {
  Run("PgDn");
  EXPECT_EQ(state_.CurrentRecord, 1);
  EXPECT_EQ(Cells(1, 16, 22), "The Second Base Layout");
  EXPECT_EQ(Cells(2, 1, 14), "Free tiles: 64");
  EXPECT_TRUE(SquareIs(10, 0));
  Run("PgDn");
  EXPECT_EQ(state_.CurrentRecord, 2);
  EXPECT_EQ(Cells(1, 16, 14), "Base Layout 3\xCD") << "the shorter name leaves the frame, not the last name";
  EXPECT_EQ(Cells(2, 1, 14), "Free tiles: 0 ");
  Run("PgDn");
  EXPECT_EQ(state_.CurrentRecord, 0) << "the last base is followed by the first";
  Run("PgUp");
  EXPECT_EQ(state_.CurrentRecord, 2) << "the first is preceded by the last";
}

TEST_F(BaseLayoutViewTest, AnyOtherCharacterKeyLeavesAndOtherExtendedKeysStay) {
  for (const char* key : {"Esc", "x", "V", "Backspace"}) {
    MakeBases(state_);
    EXPECT_NO_THROW(Run(std::string("Home End F12 ") + key)) << key;
  }
}

TEST_F(BaseLayoutViewTest, CloseRequestAsksWhenSomethingChanged) {
  EXPECT_THROW(Run("Close"), ProgramExit) << "nothing changed: the program ends";
  MakeBases(state_);
  state_.CurrentField = 9;
  // A changed tile: the leave check asks; Abort stays in the view, which draws itself again.
  Run("Enter Close Down Down Enter");
  EXPECT_TRUE(SquareIs(9, 13));
  EXPECT_TRUE(SquareIs(0, 0));
  EXPECT_TRUE(SquareIs(27, 8)) << "the square the box covered";
  EXPECT_EQ(Cells(2, 1, 14), "Free tiles: 9 ");
  EXPECT_EQ(Cells(1, 16, 13), "Base Layout 1");
}

}  // namespace
}  // namespace quord
