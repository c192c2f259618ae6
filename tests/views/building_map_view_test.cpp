// The building map view on a small hand-made building table: the colour of each building, the
// selected one filled, rectangles clipped to the plan's frame, no plan for a zero extent, the
// panel's texts, the keys, K and the in-place edits.
#include "views/building_map_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

constexpr int kFields = 120;
constexpr int kType = 0;
constexpr int kX1 = 1, kX2 = 2, kY1 = 3, kY2 = 4;
constexpr int kFunction = 85;
constexpr int kOwner = 100;
constexpr int kEggs = 106;
constexpr int kPods = 119;

struct Building {
  int64_t x1, x2, y1, y2;
  int64_t owner;
  int64_t eggs = 0;
  int64_t pods = 0;
};

// A building table as the building loader leaves it: 136 type names, building r of type r + 5.
void MakeBuildings(SectionState& state, const std::vector<Building>& buildings) {
  const int count = static_cast<int>(buildings.size());
  state.LastRecord = count - 1;
  state.LastField = {kFields - 1};
  state.RecordType.assign(count, 0);
  std::vector<FieldSpecEntry> widths(kFields, {2, 0});
  for (int f = kEggs; f <= kPods; ++f) widths[f] = {1, 0};
  for (int f : {kType, kFunction, kOwner}) widths[f].edit_kind = 3;
  state.FieldSpec = {widths};
  std::vector<CatalogueEntry> catalogue(kFields);
  const char* names[] = {"Building Name", "Map X Position 1", "Map X Position 2", "Map Y Position 1",
                         "Map Y Position 2"};
  for (int f = 0; f < 5; ++f) catalogue[f].name = names[f];
  catalogue[kFunction].name = "Building Function";
  catalogue[kOwner].name = "Owner";
  state.FieldCatalogue = {catalogue};
  std::vector<int32_t> codes(kFields, kListPlain);
  codes[kType] = kListRecordName;
  codes[kFunction] = 2;
  codes[kOwner] = 4;
  state.FieldListCode = {codes};
  state.FieldValues.Reset(count, kFields);
  state.FieldPositions.Reset(count, kFields);
  state.TextGrid.clear();
  for (int row = 0; row < 136; ++row) {
    const std::string name = "Type " + std::to_string(row);
    state.TextGrid.push_back({name, name, name});
  }
  state.NameMode = kSeparateNameList;
  state.NameGroup.assign(count, 0);
  state.NameBudget = {{0, 47, 0}};
  state.ValueLists.Clear();
  for (int i = 0; i < 59; ++i) state.ValueLists.Set(2, i, "Function " + std::to_string(i));
  for (int i = 0; i < 28; ++i) state.ValueLists.Set(4, i, "Org " + std::to_string(i));
  state.ValueListMax = 65535;
  state.RecordColour.assign(count, 7);
  for (int r = 0; r < count; ++r) {
    const Building& b = buildings[static_cast<size_t>(r)];
    state.FieldValues(r, kType) = r + 5;
    state.FieldValues(r, kX1) = b.x1;
    state.FieldValues(r, kX2) = b.x2;
    state.FieldValues(r, kY1) = b.y1;
    state.FieldValues(r, kY2) = b.y2;
    state.FieldValues(r, kFunction) = r;
    state.FieldValues(r, kOwner) = b.owner;
    state.FieldValues(r, kEggs) = b.eggs;
    state.FieldValues(r, kPods) = b.pods;
    if (b.eggs || b.pods) state.RecordColour[r] = 4;
  }
  state.LoadedValues = state.FieldValues;
  state.CurrentRecord = 0;
  state.CurrentField = 0;
}

// X-COM's building, a company's, an infested one and one with only Brainsucker Pods. The extents
// are 32 and 22, so a tile is 512 / 32 = 16 pixels wide and 544 / 22 = 24 high.
const std::vector<Building> kCity = {
    {0, 3, 0, 3, 0},
    {10, 15, 10, 15, 5},
    {20, 25, 0, 5, 5, 2},
    {30, 31, 20, 21, 256, 0, 4},
};
// The pixel of a map position.
int PixelX(int64_t x) {
  return static_cast<int>(24 + 16 * x);
}
int PixelY(int64_t y) {
  return static_cast<int>(48 + 24 * y);
}

class BuildingMapViewTest : public ::testing::Test {
 protected:
  BuildingMapViewTest() : folder_(std::filesystem::temp_directory_path()) { MakeBuildings(state_, kCity); }

  // Runs the view on the state with a key script (used up or not); the screen stays.
  void Run(const std::string& keys) {
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    try {
      BuildingMapView(editor);
      left_ = true;
    } catch (const ScriptExhausted&) {
      left_ = false;
    } catch (...) {
      state_ = std::move(editor.state);
      throw;
    }
    state_ = std::move(editor.state);
  }
  int Pixel(int x, int y) const { return console_->screen().Pixels()[y * Screen::kWidth + x]; }
  std::string Cells(int row, int col, int length) const {
    std::string cells;
    for (int c = col; c < col + length; ++c)
      cells += static_cast<char>(console_->screen().CellAt(row, c).glyph);
    return cells;
  }
  Cell At(int row, int col) const { return console_->screen().CellAt(row, col); }
  // Every pixel left of the panel (columns 1..69) outside the plan's frame interior (x 16..535, y
  // 32..559): the frames and the margins around them.
  std::vector<uint8_t> AroundThePlan() const {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < 69 * Screen::kCellWidth; ++x) {
        if (x < 16 || x > 535 || y < 32 || y > 559) pixels.push_back(static_cast<uint8_t>(Pixel(x, y)));
      }
    }
    return pixels;
  }

  SectionState state_;
  std::ostringstream out_;
  GameFolder folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  bool left_ = false;
};

TEST_F(BuildingMapViewTest, BuildingsAreColouredByOwnerAndAliensAndTheSelectedOneIsFilled) {
  Run("");
  // The selected building (X-COM's) filled in light blue.
  EXPECT_EQ(Pixel(PixelX(1), PixelY(1)), 9);
  EXPECT_EQ(Pixel(PixelX(3), PixelY(3)), 9);
  // The others black inside their outline: white for a company, light red with aliens inside,
  // the owner's colour with only Brainsucker Pods.
  EXPECT_EQ(Pixel(PixelX(10), PixelY(10)), 15);
  EXPECT_EQ(Pixel(PixelX(15), PixelY(12)), 15);
  EXPECT_EQ(Pixel(PixelX(12), PixelY(12)), 0);
  EXPECT_EQ(Pixel(PixelX(22), PixelY(0)), 12);
  EXPECT_EQ(Pixel(PixelX(31), PixelY(21)), 9) << "owner 256 and only pods";
  EXPECT_EQ(Pixel(PixelX(31) + 1, PixelY(21)), 0);

  // Right selects the next building, which is filled; the one before is an outline again.
  Run("Right");
  EXPECT_EQ(Pixel(PixelX(12), PixelY(12)), 15);
  EXPECT_EQ(Pixel(PixelX(1), PixelY(1)), 0);
  EXPECT_EQ(Pixel(PixelX(0), PixelY(1)), 9);
}

// Corners beyond the plan are cut at its frame, a second corner before the first is the same
// rectangle, and a city whose extent is 0 has no plan: nothing outside the frame's inside changes.
TEST_F(BuildingMapViewTest, RectanglesStayInsideThePlansFrame) {
  Run("");
  const std::vector<uint8_t> around = AroundThePlan();

  struct Case {
    const char* what;
    Building building;
    int inside_x, inside_y;  // a pixel at the frame's inside that the selected building fills
  };
  const Case cases[] = {
      {"far to the right", {65535, 2, 0, 1, 5}, 535, PixelY(1)},
      {"far below", {0, 1, 65535, 2, 5}, PixelX(1), 559},
      {"far before the top left", {-70000, 20, -70000, 20, 5}, 16, 32},
      // Values typed past their two bytes: a scale of 0 puts every building at the plan's origin.
      {"past any number", {INT64_MIN, INT64_MAX, INT64_MIN, INT64_MAX, 5}, 24, 48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Building> city = kCity;
    city.push_back(c.building);
    MakeBuildings(state_, city);
    state_.CurrentRecord = 4;
    Run("");
    EXPECT_EQ(AroundThePlan(), around);
    EXPECT_EQ(Pixel(c.inside_x, c.inside_y), 15);
  }

  std::vector<Building> exchanged = kCity;
  std::swap(exchanged[1].x1, exchanged[1].x2);
  std::swap(exchanged[1].y1, exchanged[1].y2);
  MakeBuildings(state_, exchanged);
  Run("");
  EXPECT_EQ(Pixel(PixelX(10), PixelY(10)), 15);
  EXPECT_EQ(Pixel(PixelX(15), PixelY(15)), 15);
  EXPECT_EQ(Pixel(PixelX(12), PixelY(12)), 0);

  for (int field : {kX2, kY2}) {
    MakeBuildings(state_, kCity);
    for (int r = 0; r <= state_.LastRecord; ++r) state_.FieldValues(r, field) = 0;
    Run("");
    for (int y = 32; y <= 559; y += 3) {
      for (int x = 16; x <= 535; x += 3) ASSERT_EQ(Pixel(x, y), 0) << "no plan: " << x << "," << y;
    }
    EXPECT_EQ(Cells(3, 70, 6), "Type 5") << "the panel still shows the building";
  }
}

TEST_F(BuildingMapViewTest, ThePanelNamesWhatTheValuesStandFor) {
  state_.CurrentRecord = 1;
  state_.FieldValues(1, kOwner) = 40;  // past the organisations
  Run("");
  EXPECT_EQ(Cells(3, 70, 29), "Type 6                       ");
  EXPECT_EQ(Cells(4, 70, 29), "Function 1                   ");
  EXPECT_EQ(Cells(5, 70, 29), "Owner                      40");
  EXPECT_EQ(Cells(6, 70, 29), "Map X Position 1           10");
  EXPECT_EQ(Cells(9, 70, 29), "Map Y Position 2           15");
  EXPECT_EQ(At(3, 70).bg, 7) << "the first row is selected";
  EXPECT_EQ(At(4, 70).bg, 0);
  EXPECT_EQ(Cells(31, 70, 29), " K: Kill Aliens              ");
  EXPECT_EQ(Cells(34, 70, 29), "\x1B\x1A: Select Building          ");

  state_.FieldValues(1, kType) = 136;
  Run("");
  EXPECT_EQ(Cells(3, 70, 29), "Building Name             136");
}

TEST_F(BuildingMapViewTest, KeysWalkTheBuildingsAndThePanel) {
  Run("Left");
  EXPECT_EQ(state_.CurrentRecord, 3) << "from the first to the last";
  Run("Right");
  EXPECT_EQ(state_.CurrentRecord, 0);
  Run("Up");
  EXPECT_EQ(At(9, 70).bg, 7) << "from the first row to the last";
  Run("Up Down Down PgDn Home");
  EXPECT_EQ(At(4, 70).bg, 7);
  EXPECT_FALSE(left_) << "other extended keys only redraw";
  for (const char* key : {"Esc", "x", "V"}) {
    Run(key);
    EXPECT_TRUE(left_) << key;
  }
}

// K clears every count of each building with aliens other than pods, and its record colour; a
// building with only pods keeps them.
TEST_F(BuildingMapViewTest, KillAliensEmptiesTheInfestedBuildings) {
  state_.FieldValues(2, kPods) = 3;
  Run("k");
  EXPECT_EQ(state_.FieldValues(2, kEggs), 0);
  EXPECT_EQ(state_.FieldValues(2, kPods), 0);
  EXPECT_EQ(state_.RecordColour[2], 7);
  EXPECT_EQ(state_.FieldValues(3, kPods), 4);
  EXPECT_EQ(state_.RecordColour[3], 4);
  EXPECT_EQ(Pixel(PixelX(22), PixelY(0)), 15) << "drawn in its owner's colour at once";
}

TEST_F(BuildingMapViewTest, EnterEditsThePanelFieldInPlace) {
  state_.CurrentField = 17;
  Run("Down Down Down Enter \"7\" Enter");
  EXPECT_EQ(state_.FieldValues(0, kX1), 7);
  EXPECT_EQ(state_.CurrentField, 17) << "the browse loop's field comes back";
  EXPECT_EQ(Cells(6, 70, 29), "Map X Position 1            7");

  // The number input stands at column 98 - 5, six characters wide, in yellow on blue with the
  // cursor cell reversed.
  Run("Down Down Down Enter");
  EXPECT_EQ(At(6, 93).bg, 14);
  EXPECT_EQ(At(6, 94).bg, 1);
  EXPECT_EQ(At(6, 98).bg, 1);
  EXPECT_EQ(At(6, 92).bg, 7) << "the panel row stays selected beside it";

  // The type is picked from the 136 names.
  Run("Enter \"120\" Enter");
  EXPECT_EQ(state_.FieldValues(0, kType), 120);
  EXPECT_EQ(Cells(3, 70, 8), "Type 120");
}

TEST_F(BuildingMapViewTest, TheCloseRequestAsksOnlyWhenSomethingChanged) {
  EXPECT_THROW(Run("Close"), ProgramExit);
  MakeBuildings(state_, kCity);
  Run("k Close");  // the leave box asks; the script ends there
  EXPECT_FALSE(left_);
  EXPECT_EQ(state_.FieldValues(2, kEggs), 0);
}

// A key redraws only the buildings whose look changed, clipped to them: the plan must show what a
// view opened afresh on the same state draws, with buildings overlapping each other and the plan's
// edge, and after K.
TEST_F(BuildingMapViewTest, AKeyShowsWhatAFreshDrawingOfTheSameStateShows) {
  MakeBuildings(state_, {{0, 12, 0, 9, 0},
                         {4, 20, 3, 14, 5, 2},
                         {8, 10, 1, 30, 256},
                         {2, 40, 6, 7, 5, 0, 4},
                         {-3, 5, 12, 16, 9, 1},
                         {15, 31, 0, 21, 0}});
  for (const char* keys : {"Right", "Right Right", "Left", "Right Right Right k", "k Left Left Right"}) {
    SCOPED_TRACE(keys);
    state_.CurrentRecord = 0;
    Run(keys);
    const std::vector<uint8_t> after_keys(console_->screen().Pixels(),
                                          console_->screen().Pixels() + Screen::kWidth * Screen::kHeight);
    Run("");
    EXPECT_TRUE(std::equal(after_keys.begin(), after_keys.end(), console_->screen().Pixels()));
  }
}

}  // namespace
}  // namespace quord
