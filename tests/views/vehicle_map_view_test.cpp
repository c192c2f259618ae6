// The city vehicle map on a small hand-made vehicles section: the scale taken from the buildings,
// the panel's decodings of the target, nothing drawn outside the plan for positions far beyond it,
// no symbol for an inactive vehicle, no plan at all for an extent of 0, and the keys.
#include "views/vehicle_map_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/saved_vehicle_fields.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

namespace vf = vehicle_field;

constexpr int kVehicles = 4;
constexpr int kFields = 320;
constexpr int kBuildings = 109;

// Four vehicles, the third one inactive; 109 buildings of 2 x 2 map units in a row of 100 units.
void MakeVehicles(SectionState& state) {
  state.LastRecord = kVehicles - 1;
  state.LastField = {kFields - 1};
  state.RecordType.assign(kVehicles, 0);
  state.FieldSpec = {std::vector<FieldSpecEntry>(kFields, {2, 0})};
  state.FieldSpec[0][vf::kCraftName] = {42, 0};
  state.FieldCatalogue = {std::vector<CatalogueEntry>(kFields)};
  state.FieldCatalogue[0][vf::kCurrentX].name = "Current X Position";
  state.FieldCatalogue[0][vf::kTargetX].name =
      "\xC0\x1A"
      "Target X Position";
  state.FieldListCode = {std::vector<int32_t>(kFields, 0)};
  state.FieldListCode[0][vf::kMovementType] = 11;
  state.FieldValues.Reset(kVehicles, kFields);
  state.FieldPositions.Reset(kVehicles, kFields);
  state.TextGrid.assign(kVehicles, std::vector<std::string>(3));
  state.RecordColour.assign(kVehicles, 10);
  state.ValueLists.Set(11, 1, "Flying");
  state.ValueLists.Set(1, 7, "Tower");
  state.ValueListMax = 65535;
  for (int v = 0; v < kVehicles; ++v) {
    state.TextGrid[v][0] = "Craft " + std::to_string(v) + std::string(35, '\0');
    state.FieldValues(v, vf::kMovementType) = vf::kFlying;
    state.FieldValues(v, vf::kCurrentX) = 10 + 10 * v;
    state.FieldValues(v, vf::kCurrentY) = 10;
    state.FieldValues(v, vf::kTargetType) = vf::kTargetsNothing;
  }
  state.FieldValues(2, vf::kMovementType) = vf::kInactive;
  state.AuxTable.assign(kBuildings, std::vector<int64_t>(120));
  for (int b = 0; b < kBuildings; ++b) {
    state.AuxTable[b][0] = b == 5 ? 7 : 200;
    state.AuxTable[b][1] = b % 50 * 2;
    state.AuxTable[b][2] = b % 50 * 2 + 1;
    state.AuxTable[b][3] = 40;
    state.AuxTable[b][4] = 41;
  }
  state.LoadedValues = state.FieldValues;
}

class VehicleMap : public ::testing::Test {
 protected:
  void Run(const std::string& keys) {
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, folder_);
    MakeVehicles(editor_->state);
    if (prepare_) prepare_(editor_->state);
    try {
      CityVehicleMap(*editor_);
    } catch (const ScriptExhausted&) {
    }
  }
  int Pixel(int x, int y) { return editor_->screen().Pixels()[y * Screen::kWidth + x]; }
  // The pixels inside the plan's frame (the panel beside it shows the selected row).
  std::vector<uint8_t> Plan() {
    std::vector<uint8_t> pixels;
    for (int y = 32; y < 560; ++y) {
      for (int x = 16; x < 536; ++x) pixels.push_back(static_cast<uint8_t>(Pixel(x, y)));
    }
    return pixels;
  }

  std::ostringstream out_;
  GameFolder folder_{std::filesystem::temp_directory_path()};
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
  std::function<void(SectionState&)> prepare_;
};

TEST_F(VehicleMap, TheScaleFollowsTheBuildingsAndAnExtentOfZeroDrawsNoPlan) {
  SectionState state;
  MakeVehicles(state);
  const VehicleMapGeometry geometry = GeometryOfBuildings(state);
  EXPECT_EQ(geometry.extent_x, 100);
  EXPECT_EQ(geometry.extent_y, 42);
  EXPECT_EQ(geometry.scale_x, 512 / 100);
  EXPECT_EQ(geometry.scale_y, 544 / 42);
  for (std::vector<int64_t>& building : state.AuxTable) building[2] = 0;
  EXPECT_FALSE(GeometryOfBuildings(state).Drawable());

  prepare_ = [](SectionState& s) {
    for (std::vector<int64_t>& building : s.AuxTable) building[4] = 0;
  };
  Run("x");
  for (int y = 40; y < 550; y += 7) {
    for (int x = 20; x < 530; x += 7) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
}

TEST_F(VehicleMap, ThePanelNamesTheTargetByItsType) {
  const std::string kTargetName =
      "\xC0\x1A"
      "Target X Position";
  Run("x");
  SectionState& state = editor_->state;
  struct Case {
    int64_t type, target;
    std::string shown;
  } cases[] = {
      {vf::kTargetsBuilding, 5,
       "\xC0\x1A"
       "Tower"},
      {vf::kTargetsNothing, 5,
       "\xC0\x1A"
       "Tower"},
      {vf::kTargetsVehicle, 1,
       "\xC0\x1A"
       "Craft 1"},
      // Outside the buildings or the vehicles: the field name and the number, ending at column 98.
      {vf::kTargetsBuilding, 120, kTargetName + std::string(29 - kTargetName.size() - 3, ' ') + "120"},
      {vf::kTargetsVehicle, 4, kTargetName + std::string(29 - kTargetName.size() - 1, ' ') + "4"},
  };
  for (const Case& c : cases) {
    state.FieldValues(0, vf::kTargetType) = c.type;
    state.FieldValues(0, vf::kTargetX) = c.target;
    std::string expected = c.shown;
    expected.resize(29, ' ');
    EXPECT_EQ(VehiclePanelText(*editor_, 8), expected) << c.type << " " << c.target;
  }
  EXPECT_EQ(VehiclePanelText(*editor_, 0), "Flying" + std::string(23, ' '));
  EXPECT_EQ(VehiclePanelText(*editor_, 2), "Craft 0" + std::string(22, ' ')) << "without its zero bytes";
}

TEST_F(VehicleMap, NothingIsDrawnOutsideThePlanNorForAnInactiveVehicle) {
  prepare_ = [](SectionState& s) {
    s.FieldValues(0, vf::kCurrentX) = 65535;  // far right of the plan, a line back to vehicle 1
    s.FieldValues(0, vf::kTargetType) = vf::kTargetsVehicle;
    s.FieldValues(0, vf::kTargetX) = 1;
    s.FieldValues(1, vf::kTargetType) = vf::kTargetsMapPosition;  // to a point far below
    s.FieldValues(1, vf::kTargetX) = 30;
    s.FieldValues(1, vf::kTargetY) = 60000;
    s.CurrentRecord = 2;  // selected, and inactive: no symbol
  };
  Run("x");
  // The column between the plan's frame and the panel stays black; below the plan only the
  // frame is drawn, in white.
  for (int y = 16; y < 36 * 16; ++y) {
    for (int x = 68 * 8; x < 69 * 8; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
  for (int y = 35 * 16; y < Screen::kHeight; ++y) {
    for (int x = 16; x < 536; ++x) ASSERT_TRUE(Pixel(x, y) == 0 || Pixel(x, y) == 15) << x << "," << y;
  }
  const int scale = 512 / 100;
  EXPECT_EQ(Pixel(24 + scale * 30 + 1, 48 + (544 / 42) * 10 + 1), 0) << "the inactive vehicle is not drawn";
  EXPECT_NE(Pixel(24 + scale * 40 + 1, 48 + (544 / 42) * 10 + 1), 0) << "the next one is";
}

TEST_F(VehicleMap, ArrowsMoveTheSelectionAndEnterEditsInPlace) {
  Run("Left Down Down Down Down Enter \"99\" Enter Right Right x");
  const SectionState& state = editor_->state;
  EXPECT_EQ(state.FieldValues(kVehicles - 1, vf::kCurrentX), 99) << "Left wraps to the last vehicle";
  EXPECT_EQ(state.CurrentRecord, 1);
}

// A key redraws only where a vehicle's mark or line changed, clipped there: the plan must show what a
// view opened afresh on the same state draws, with marks and lines crossing each other and the
// buildings, and after the lines went and came back.
TEST_F(VehicleMap, AKeyShowsWhatAFreshDrawingOfTheSameStateShows) {
  const auto crossing = [](SectionState& s) {
    s.FieldValues(0, vf::kMovementType) = vf::kRoad;
    s.FieldValues(0, vf::kTargetType) = vf::kTargetsVehicle;
    s.FieldValues(0, vf::kTargetX) = 3;
    s.FieldValues(1, vf::kCurrentX) = 24;
    s.FieldValues(1, vf::kCurrentY) = 41;
    s.FieldValues(1, vf::kTargetType) = vf::kTargetsMapPosition;
    s.FieldValues(1, vf::kTargetX) = 2;
    s.FieldValues(1, vf::kTargetY) = 3;
    s.FieldValues(3, vf::kMovementType) = vf::kOverspawn;
    s.FieldValues(3, vf::kTargetType) = vf::kTargetsBuilding;
    s.FieldValues(3, vf::kTargetX) = 12;
  };
  for (const char* keys :
       {"Right", "Right Right", "Left", "Right Right Right Right", "T T", "T Right T", "Down"}) {
    SCOPED_TRACE(keys);
    prepare_ = crossing;
    Run(keys);
    const int record = editor_->state.CurrentRecord;
    const std::vector<uint8_t> after_keys = Plan();
    prepare_ = [&](SectionState& s) {
      crossing(s);
      s.CurrentRecord = record;
    };
    Run("");
    EXPECT_EQ(after_keys, Plan());
  }
}

}  // namespace
}  // namespace quord
