// The vehicle layout view on a small hand-made Vehicles state: where each slot's box lies and how
// it is coloured and filled, what the panel and the title say, layouts and slots whose numbers lie
// outside what the tables hold, and the pixels of a pass, which never leave the picture.
#include "views/vehicle_layout_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/equipment_layouts.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

constexpr int kFields = kVehicleFirstSlotField + kLayoutSlots;
constexpr int kLastField = kFields - 1;
constexpr int kLayout = 2;

struct Slot {
  int64_t x, y, width, height, type;
};

void SetSlot(std::vector<int64_t>& layout, int slot, const Slot& s) {
  layout[AuxColumnOf(slot, SlotColumn::X)] = s.x;
  layout[AuxColumnOf(slot, SlotColumn::Y)] = s.y;
  layout[AuxColumnOf(slot, SlotColumn::Width)] = s.width;
  layout[AuxColumnOf(slot, SlotColumn::Height)] = s.height;
  layout[AuxColumnOf(slot, SlotColumn::Type)] = s.type;
}

// One vehicle on layout 2 of 24; layout 2 has an engine, a weapon and a cargo slot, and the vehicle
// holds equipment 5 in the engine slot, nothing in the weapon slot and Filler in the cargo slot.
void MakeVehicle(SectionState& state) {
  state.LastRecord = 0;
  state.LastField = {kLastField};
  state.RecordType = {0};
  std::vector<FieldSpecEntry> formats(kFields, {2, 0});
  std::vector<int32_t> codes(kFields, kListPlain);
  for (int f = kVehicleFirstSlotField; f < kFields; ++f) {
    formats[f] = {1, 3};
    codes[f] = kSlotContentsRow;
  }
  state.FieldSpec = {formats};
  state.FieldListCode = {codes};
  state.FieldCatalogue = {std::vector<CatalogueEntry>(kFields)};
  state.FieldValues.Reset(1, kFields);
  state.FieldPositions.Reset(1, kFields);
  state.TextGrid = {std::vector<std::string>(6)};
  state.NameGroup = {0};
  state.NameBudget = {{0, 7, 0}};
  state.RecordColour = {7};
  state.NameMode = 1;
  state.ValueListMax = 255;
  for (int l = 0; l < kEquipmentLayouts; ++l)
    state.ValueLists.Set(kLayoutNamesRow, l, "Layout " + std::to_string(l));
  for (int e = 0; e < 49; ++e) state.ValueLists.Set(kSlotContentsRow, e, "Equipment " + std::to_string(e));
  state.ValueLists.Set(kSlotContentsRow, 255, "Filler");
  state.AuxTable.assign(kEquipmentLayouts, std::vector<int64_t>(kLayoutColumns));
  std::vector<int64_t>& layout = state.AuxTable[kLayout];
  layout[kSlotCountColumn] = 3;
  SetSlot(layout, 0, {2, 1, 2, 3, 0});
  SetSlot(layout, 1, {5, 1, 3, 2, 1});
  SetSlot(layout, 2, {0, 0, 1, 1, 2});
  state.FieldValues(0, kVehicleLayoutField) = kLayout;
  state.FieldValues(0, kVehicleFirstSlotField) = 5;
  state.FieldValues(0, kVehicleFirstSlotField + 1) = 0;
  state.FieldValues(0, kVehicleFirstSlotField + 2) = 255;
  state.CurrentField = kVehicleFirstSlotField;
  state.LoadedValues = state.FieldValues;
}

class VehicleLayoutViewTest : public ::testing::Test {
 protected:
  VehicleLayoutViewTest() : folder_(std::filesystem::temp_directory_path()) { MakeVehicle(state_); }

  // Runs the view on the state with a key script; when the keys are used up, the pass they leave
  // stays on the screen.
  void Run(const std::string& keys) {
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    try {
      VehicleLayoutView(editor);
    } catch (const ScriptExhausted&) {
    }
    state_ = std::move(editor.state);
  }
  int PixelAt(int x, int y) const {
    return console_->screen().Pixels()[static_cast<size_t>(y) * Screen::kWidth + x];
  }
  std::string Cells(int row, int col, int length) const {
    std::string cells;
    for (int c = col; c < col + length; ++c)
      cells += static_cast<char>(console_->screen().CellAt(row, c).glyph);
    return cells;
  }
  std::vector<uint8_t> PixelLayer() const {
    const uint8_t* pixels = console_->screen().Pixels();
    return {pixels, pixels + static_cast<size_t>(Screen::kWidth) * Screen::kHeight};
  }

  SectionState state_;
  std::ostringstream out_;
  GameFolder folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
};

bool operator==(const SlotBox& a, const SlotBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.colour == b.colour &&
         a.filled == b.filled;
}

// A layout unit is 19 x 21 pixels from (16, 32); engines are brown, weapons red, other slots cyan,
// the selected slot brighter; a slot is filled unless the vehicle holds 0 in it.
TEST_F(VehicleLayoutViewTest, EachSlotIsABoxOfItsLayout) {
  state_.CurrentField = kVehicleFirstSlotField + 1;
  const std::vector<SlotBox> boxes = SlotBoxes(state_);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(boxes[0] == (SlotBox{16 + 2 * 19, 32 + 21, 2 * 19, 3 * 21, 6, true}));
  EXPECT_TRUE(boxes[1] == (SlotBox{16 + 5 * 19, 32 + 21, 3 * 19, 2 * 21, 12, false}));
  EXPECT_TRUE(boxes[2] == (SlotBox{16, 32, 19, 21, 3, true})) << "Filler fills the slot";
  state_.AuxTable[kLayout][AuxColumnOf(2, SlotColumn::Type)] = 9;
  state_.CurrentField = kVehicleFirstSlotField + 2;
  EXPECT_EQ(SlotBoxes(state_)[2].colour, 11) << "any other type is drawn as cargo";
}

// The slots a layout draws: as many as it counts, never more than the 45 a vehicle has, none for a
// layout number that names no layout.
TEST_F(VehicleLayoutViewTest, OnlyTheLayoutsOwnSlotsAreDrawn) {
  struct Case {
    int64_t layout;
    int64_t count;
    size_t boxes;
    const char* title;
  } cases[] = {
      {kLayout, 3, 3, "Layout 2"},
      {kLayout, 0, 0, "Layout 2"},
      {kLayout, 46, 45, "Layout 2"},
      {kLayout, 65535, 45, "Layout 2"},
      {23, 3, 0, "Layout 23"},
      {24, 3, 0, "24"},
      {255, 3, 0, "255"},
      {-1, 3, 0, "-1"},
  };
  for (const Case& c : cases) {
    state_.FieldValues(0, kVehicleLayoutField) = c.layout;
    state_.AuxTable[kLayout][kSlotCountColumn] = c.count;
    EXPECT_EQ(SlotBoxes(state_).size(), c.boxes) << c.layout << " / " << c.count;
    EXPECT_EQ(LayoutTitle(state_, c.layout), c.title);
  }
}

TEST_F(VehicleLayoutViewTest, TheContentsOfASlotAreNamedOnlyByTheirOwnEntry) {
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {{0, "Equipment 0"}, {48, "Equipment 48"}, {49, "49"},   {254, "254"},
               {255, "Filler"},    {256, "256"},         {511, "511"}, {-1, "-1"}};
  for (const Case& c : cases) EXPECT_EQ(SlotContentsText(state_, c.value), c.text) << c.value;
}

// The first pass: frames, the layout's name on the picture's frame, the slot boxes in pixels and
// the panel with the first slot's contents.
TEST_F(VehicleLayoutViewTest, TheFirstPassDrawsTheLayoutAndThePanel) {
  state_.CurrentField = 60;
  Run("");
  EXPECT_EQ(state_.CurrentField, kVehicleFirstSlotField) << "the view opens on the first slot";
  EXPECT_EQ(Cells(1, 1, 2), "\xC9\xCD");
  EXPECT_EQ(Cells(2, 2, 2), "\xDA\xC4");
  EXPECT_EQ(Cells(36, 3, 8), "Layout 2");
  EXPECT_EQ(console_->screen().CellAt(36, 3).bg, 15);
  EXPECT_EQ(Cells(3, 70, 29), "Equipment 5" + std::string(18, ' '));
  EXPECT_EQ(console_->screen().CellAt(3, 70).bg, 7);
  EXPECT_EQ(Cells(34, 70, 15), "\x1B\x1A: Select Slot");
  EXPECT_EQ(Cells(33, 70, 14), "\xC0\x1A: Edit Field");
  // The selected engine slot filled in yellow, the empty weapon slot a red outline, the Filler
  // slot filled in cyan.
  EXPECT_EQ(PixelAt(54, 53), 14);
  EXPECT_EQ(PixelAt(54 + 37, 53 + 62), 14);
  EXPECT_EQ(PixelAt(54 + 38, 53), 0) << "a box is exactly its slot's size";
  EXPECT_EQ(PixelAt(111, 53), 4);
  EXPECT_EQ(PixelAt(111 + 56, 53 + 41), 4);
  EXPECT_EQ(PixelAt(120, 60), 0) << "an empty slot is an outline";
  EXPECT_EQ(PixelAt(25, 40), 3);
}

// A layout number past the layouts: no boxes, the number where the name stands; the slots can still
// be stepped through.
TEST_F(VehicleLayoutViewTest, ALayoutPastTheTableDrawsNoSlots) {
  state_.FieldValues(0, kVehicleLayoutField) = 30;
  Run("Right Right");
  EXPECT_EQ(Cells(36, 3, 3), "30\xC4");
  EXPECT_EQ(Cells(3, 70, 6), "Filler");
  for (int y = 32; y < 560; ++y)
    for (int x = 16; x < 536; ++x) ASSERT_EQ(PixelAt(x, y), 0) << x << "," << y;
}

// Slot positions and sizes are free bytes: whatever they hold, a box is cut to the picture and
// nothing is drawn outside it.
TEST_F(VehicleLayoutViewTest, BoxesAreCutToThePicture) {
  for (int f = kVehicleFirstSlotField; f < kFields; ++f) state_.FieldValues(0, f) = 0;
  state_.AuxTable[kLayout][kSlotCountColumn] = 0;
  Run("");
  const std::vector<uint8_t> without_slots = PixelLayer();
  std::vector<int64_t>& layout = state_.AuxTable[kLayout];
  layout[kSlotCountColumn] = 4;
  SetSlot(layout, 0, {25, 20, 255, 255, 0});  // runs past the right and bottom of the picture
  SetSlot(layout, 1, {255, 0, 3, 3, 1});      // x = 4861
  SetSlot(layout, 2, {0, 255, 3, 3, 2});      // y = 5387
  SetSlot(layout, 3, {27, 1, 1, 1, 1});       // x = 529, 12 pixels past the right edge
  Run("");
  const std::vector<uint8_t> with_slots = PixelLayer();
  int inside = 0;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const size_t at = static_cast<size_t>(y) * Screen::kWidth + x;
      if (kVehicleLayoutPicture.Contains(x, y)) {
        inside += with_slots[at] != without_slots[at];
      } else {
        ASSERT_EQ(with_slots[at], without_slots[at]) << x << "," << y;
      }
    }
  }
  // Slot 0's outline from (491, 452): its top and left edges up to the picture's edges.
  EXPECT_EQ(PixelAt(491, 452), 14);
  EXPECT_EQ(PixelAt(535, 452), 14);
  EXPECT_EQ(PixelAt(491, 559), 14);
  EXPECT_EQ(PixelAt(535, 559), 0) << "no edge where the picture cuts the box";
  EXPECT_EQ(PixelAt(529, 53), 4);
  // Slot 0: 45 + 108 - 1 pixels, slot 3 from (529, 53): 7 + 7 + 21 - 2; slots 1 and 2 none.
  EXPECT_EQ(inside, 152 + 33);
}

// A pass draws again only what the selection changed; with boxes over one another the picture must
// still be the one that drawing every box afresh, in order, gives.
TEST_F(VehicleLayoutViewTest, EveryPassShowsThePictureAsIfDrawnAfresh) {
  std::vector<int64_t>& layout = state_.AuxTable[kLayout];
  layout[kSlotCountColumn] = 5;
  SetSlot(layout, 0, {1, 1, 4, 4, 0});
  SetSlot(layout, 1, {3, 3, 4, 2, 1});  // over slot 0
  SetSlot(layout, 2, {6, 2, 2, 3, 2});  // over slot 1
  SetSlot(layout, 3, {10, 1, 1, 1, 2});
  SetSlot(layout, 4, {2, 2, 1, 1, 1});  // inside slot 0, under slot 1's edge
  for (int i = 0; i < 5; ++i) state_.FieldValues(0, kVehicleFirstSlotField + i) = i % 2 == 0 ? 7 : 0;
  for (const std::string keys :
       {"Right", "Right Right", "Right Right Left", "Right Right Right Right Left Left",
        "Left Right Right Up", "Right Right Right Right Right"}) {
    SCOPED_TRACE(keys);
    state_.CurrentField = kVehicleFirstSlotField;
    Run(keys);
    Screen fresh;
    for (const SlotBox& box : SlotBoxes(state_))
      DrawClippedBox(fresh, box.x, box.y, box.width, box.height, kVehicleLayoutPicture, box.colour,
                     box.filled);
    const PixelRect& picture = kVehicleLayoutPicture;
    for (int y = picture.top; y <= picture.bottom; ++y)
      for (int x = picture.left; x <= picture.right; ++x)
        ASSERT_EQ(PixelAt(x, y), fresh.Pixels()[static_cast<size_t>(y) * Screen::kWidth + x])
            << x << "," << y;
  }
}

TEST_F(VehicleLayoutViewTest, LeftAndRightStepThroughTheSlotsAndWrap) {
  Run("Left");
  EXPECT_EQ(state_.CurrentField, kLastField);
  EXPECT_EQ(Cells(3, 70, 11), "Equipment 0");
  MakeVehicle(state_);
  Run("Left Right Right Up Down PgDn");
  EXPECT_EQ(state_.CurrentField, kVehicleFirstSlotField + 1);
  EXPECT_EQ(PixelAt(111, 53), 12) << "the weapon slot is selected";
  EXPECT_EQ(PixelAt(54, 53), 6);
}

// Any character key leaves the view with the last selected slot current; a close request ends the
// program once the leave check lets it.
TEST_F(VehicleLayoutViewTest, CharacterKeysLeaveAndACloseRequestEndsTheProgram) {
  for (const char* key : {"Esc", "x"}) {
    MakeVehicle(state_);
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(std::string("Right ") + key), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    EXPECT_NO_THROW(VehicleLayoutView(editor)) << key;
    EXPECT_EQ(editor.state.CurrentField, kVehicleFirstSlotField + 1);
    state_ = std::move(editor.state);
  }
  backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript("Close"), out_);
  console_ = std::make_unique<Console>(*backend_);
  Editor editor(*console_, folder_);
  editor.state = std::move(state_);
  EXPECT_THROW(VehicleLayoutView(editor), ProgramExit);
}

}  // namespace
}  // namespace quord
