// The equipment layout view on a small hand-made state of Vehicle Equipment Layouts' shape: the
// opening screen, the slots' boxes in the pixel layer (colours, outlines, the selected slot, the
// slot count, clipping to the layout's frame), the panel of the selected slot, the keys and the
// in-place edits, which change only the values in memory.
#include "views/equipment_layout_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

constexpr int kLayouts = 2;
constexpr int kSlots = 45;
constexpr int kFields = 1 + kSlots * 8;
constexpr int kLastField = kFields - 1;
enum Part { kX = 1, kY, kW, kH, kType, kUnknown, kXCentering, kYCentering };

constexpr const char* kPartNames[] = {"X", "Y", "W", "H", "Type", "Unknown", "XC", "YC"};

int FieldOf(int slot, Part part) {
  return slot * 8 + part;
}

// The pixel layer's geometry of the view: layout unit (x, y) begins at pixel (16 + 19x, 32 + 21y);
// the inside of the layout's frame spans pixels 16..535 and 32..559.
int PixelX(int units) {
  return 16 + 19 * units;
}
int PixelY(int units) {
  return 32 + 21 * units;
}
constexpr int kAreaLeft = 16, kAreaTop = 32, kAreaRight = 535, kAreaBottom = 559;

struct SlotValues {
  int64_t x, y, w, h, type;
};

void SetSlot(SectionState& state, int record, int slot, const SlotValues& v) {
  state.FieldValues(record, FieldOf(slot, kX)) = v.x;
  state.FieldValues(record, FieldOf(slot, kY)) = v.y;
  state.FieldValues(record, FieldOf(slot, kW)) = v.w;
  state.FieldValues(record, FieldOf(slot, kH)) = v.h;
  state.FieldValues(record, FieldOf(slot, kType)) = v.type;
}

// Two layouts of 45 slots as the section loads them: fields named "S<slot> <part>", the type and
// the centerings stepping through their lists. Layout 0 has four slots: an engine, a weapon, cargo
// and a slot of type 3; its fifth slot lies past the count.
void MakeLayouts(SectionState& state) {
  state.LastRecord = kLayouts - 1;
  state.LastField = {kLastField};
  state.RecordType.assign(kLayouts, 0);
  std::vector<FieldSpecEntry> formats(kFields, {1, static_cast<int>(EditKind::TypeNumber)});
  std::vector<CatalogueEntry> names(kFields);
  std::vector<int32_t> codes(kFields, kListPlain);
  formats[0] = {2, 0};
  names[0] = {"Amount Of Slots", ""};
  for (int slot = 0; slot < kSlots; ++slot) {
    for (int part = kX; part <= kYCentering; ++part) {
      const int f = FieldOf(slot, static_cast<Part>(part));
      names[f].name = "S" + std::to_string(slot + 1) + " " + kPartNames[part - 1];
    }
    for (auto [part, row] : {std::pair{kType, 1}, {kXCentering, 2}, {kYCentering, 3}}) {
      formats[FieldOf(slot, part)].edit_kind = static_cast<int>(EditKind::NextEntry);
      codes[FieldOf(slot, part)] = row;
    }
  }
  state.FieldSpec = {formats};
  state.FieldCatalogue = {names};
  state.FieldListCode = {codes};
  state.FieldValues.Reset(kLayouts, kFields);
  state.FieldPositions.Reset(kLayouts, kFields);
  state.TextGrid = {{"Layout A", "Layout A", ""}, {"Layout B", "Layout B", ""}};
  state.NameGroup.assign(kLayouts, kFixedNameGroup);
  state.RecordColour.assign(kLayouts, 7);
  state.NameMode = 0;
  state.ViewKind = static_cast<int>(ViewKind::EquipmentLayout);
  state.ValueListMax = 360;
  state.PartCode = 1;
  const char* rows[][3] = {
      {"Engine", "Weapon", "Cargo"}, {"Left", "Center", "Right"}, {"Up", "Center", "Down"}};
  for (int row = 1; row <= 3; ++row) {
    for (int i = 0; i < 3; ++i) state.ValueLists.Set(row, i, rows[row - 1][i]);
  }
  state.FieldValues(0, 0) = 4;
  SetSlot(state, 0, 0, {1, 1, 2, 2, 0});
  SetSlot(state, 0, 1, {5, 1, 1, 3, 1});
  SetSlot(state, 0, 2, {8, 6, 1, 1, 2});
  SetSlot(state, 0, 3, {10, 10, 1, 1, 3});
  SetSlot(state, 0, 4, {15, 15, 2, 2, 1});
  state.FieldValues(0, FieldOf(0, kXCentering)) = 1;
  state.LoadedValues = state.FieldValues;
}

class EquipmentLayoutViewTest : public ::testing::Test {
 protected:
  EquipmentLayoutViewTest() : folder_(std::filesystem::temp_directory_path()) { MakeLayouts(state_); }

  // Runs the view on the state with a key script; the screen and the state it leaves are kept. How
  // the view ended: it returned, the script ran out, or the program ends.
  enum class End { Returned, ScriptUsedUp, ProgramExit };
  End Run(const std::string& keys) {
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    Editor editor(*console_, folder_);
    editor.state = std::move(state_);
    End end = End::Returned;
    try {
      EquipmentLayoutView(editor);
    } catch (const ScriptExhausted&) {
      end = End::ScriptUsedUp;
    } catch (const ProgramExit&) {
      end = End::ProgramExit;
    }
    state_ = std::move(editor.state);
    return end;
  }
  std::string Cells(int row, int col, int length) const {
    std::string cells;
    for (int c = col; c < col + length; ++c) cells += static_cast<char>(At(row, c).glyph);
    return cells;
  }
  Cell At(int row, int col) const { return console_->screen().CellAt(row, col); }
  int Pixel(int x, int y) const { return console_->screen().Pixels()[y * Screen::kWidth + x]; }
  // The colour of a slot's top-left corner, of the middle of its top edge, and of its inside.
  int Corner(int x, int y) const { return Pixel(PixelX(x), PixelY(y)); }
  int Inside(int x, int y) const { return Pixel(PixelX(x) + 5, PixelY(y) + 5); }
  std::vector<uint8_t> PixelLayer() const {
    const uint8_t* pixels = console_->screen().Pixels();
    return {pixels, pixels + Screen::kWidth * Screen::kHeight};
  }
  // The pixels inside the layout's frame, row after row.
  std::vector<uint8_t> AreaPixels() const {
    std::vector<uint8_t> area;
    for (int y = kAreaTop; y <= kAreaBottom; ++y) {
      for (int x = kAreaLeft; x <= kAreaRight; ++x) area.push_back(static_cast<uint8_t>(Pixel(x, y)));
    }
    return area;
  }
  int64_t& Value(int field) { return state_.FieldValues(0, field); }

  SectionState state_;
  std::ostringstream out_;
  GameFolder folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
};

TEST_F(EquipmentLayoutViewTest, OpeningShowsTheFramesTheNameThePanelOfSlotOneAndTheKeys) {
  state_.CurrentField = 200;
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  EXPECT_EQ(state_.CurrentField, 1) << "the view starts on slot 0";
  EXPECT_EQ(At(1, 1).glyph, 201) << "double frame";
  EXPECT_EQ(At(37, 99).glyph, 188);
  EXPECT_EQ(At(2, 2).glyph, 218) << "the layout's frame";
  EXPECT_EQ(At(36, 68).glyph, 217);
  EXPECT_EQ(Cells(36, 3, 8), "Layout A");
  EXPECT_EQ(At(36, 3).fg, 0);
  EXPECT_EQ(At(36, 3).bg, 15);
  EXPECT_EQ(At(36, 11).glyph, 196) << "the frame goes on after the name";

  const std::string panel[] = {
      "S1 X                        1", "S1 Y                        1", "S1 W                        2",
      "S1 H                        2", "S1 Type                Engine", "S1 Unknown                  0",
      "S1 XC                  Center", "S1 YC                      Up",
  };
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Cells(3 + k, 70, 29), panel[k]) << "panel row " << k;
    EXPECT_EQ(At(3 + k, 70).fg, k == 0 ? 0 : 7);
    EXPECT_EQ(At(3 + k, 70).bg, k == 0 ? 7 : 0);
  }
  EXPECT_EQ(Cells(34, 70, 29), "\x1B\x1A: Select Slot " + std::string(13, ' '));
  EXPECT_EQ(Cells(33, 70, 29), "\x18\x19: Select Field" + std::string(13, ' '));
  EXPECT_EQ(Cells(32, 70, 29), "\xC0\x1A: Edit Field  " + std::string(13, ' '));
  EXPECT_EQ(At(32, 70).fg, 7);
}

// Outlines in the colour of each slot's type, brighter for the selected slot; slots past the slot
// count are not drawn.
TEST_F(EquipmentLayoutViewTest, SlotsAreOutlinedInTheColourOfTheirType) {
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  EXPECT_EQ(Corner(1, 1), 14) << "the selected engine slot";
  EXPECT_EQ(Pixel(PixelX(3) - 1, PixelY(3) - 1), 14) << "its bottom-right corner: 2 x 2 units";
  EXPECT_EQ(Pixel(PixelX(3), PixelY(1)), 0) << "nothing past its right edge";
  EXPECT_EQ(Inside(1, 1), 0) << "an outline only";
  EXPECT_EQ(Corner(5, 1), 4) << "weapon";
  EXPECT_EQ(Pixel(PixelX(5), PixelY(4) - 1), 4) << "three units high";
  EXPECT_EQ(Corner(8, 6), 3) << "cargo";
  EXPECT_EQ(Corner(10, 10), 3) << "a type without a name is drawn as cargo";
  EXPECT_EQ(Corner(15, 15), 0) << "the fifth slot lies past the slot count";

  ASSERT_EQ(Run("Right"), End::ScriptUsedUp);
  EXPECT_EQ(Corner(1, 1), 6) << "no longer selected";
  EXPECT_EQ(Corner(5, 1), 12);
}

TEST_F(EquipmentLayoutViewTest, KeysSelectSlotsAndPanelRowsAndWrapAtTheEnds) {
  struct Case {
    const char* keys;
    int field;
    int row;  // the selected panel row
  } cases[] = {
      {"Right", 9, 0},
      {"Right Right Left", 9, 0},
      {"Left", kLastField - 7, 0},
      {"Left Right", 1, 0},
      {"Down Down", 1, 2},
      {"Up", 1, 7},
      {"Up Down", 1, 0},
      {"Right PgDn Home F12 Up", 9, 7},  // other extended keys only redraw
  };
  for (const Case& c : cases) {
    MakeLayouts(state_);
    ASSERT_EQ(Run(c.keys), End::ScriptUsedUp) << c.keys;
    EXPECT_EQ(state_.CurrentField, c.field) << c.keys;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(At(3 + k, 70).bg, k == c.row ? 7 : 0) << c.keys << " row " << k;
  }
  std::string all_slots;
  for (int i = 0; i < kSlots; ++i) all_slots += "Right ";
  ASSERT_EQ(Run(all_slots), End::ScriptUsedUp);
  EXPECT_EQ(state_.CurrentField, 1) << "45 steps right come back to slot 0";
  ASSERT_EQ(Run("Left"), End::ScriptUsedUp);
  EXPECT_EQ(Cells(3, 70, 6), "S45 X ");
}

TEST_F(EquipmentLayoutViewTest, AnyOtherCharacterKeyLeavesOnTheSelectedSlot) {
  for (const char* keys : {"Right Right Esc", "Right Right x", "Right Right \" \""}) {
    MakeLayouts(state_);
    ASSERT_EQ(Run(std::string(keys) + " Right"), End::Returned) << keys;
    EXPECT_EQ(state_.CurrentField, 17) << keys;
  }
}

// Enter on the type steps to the next named type (past Cargo back to Engine) and the box takes its
// colour; the file is not involved.
TEST_F(EquipmentLayoutViewTest, EnterOnTheTypeStepsThroughTheNamedTypes) {
  ASSERT_EQ(Run("Right Right Down Down Down Down Enter"), End::ScriptUsedUp);
  EXPECT_EQ(Value(FieldOf(2, kType)), 0);
  EXPECT_EQ(Cells(7, 70, 29), "S3 Type                Engine");
  EXPECT_EQ(Corner(8, 6), 14) << "the selected slot, now an engine";
  ASSERT_EQ(Run("Right Right Right Down Down Down Down dump Enter"), End::ScriptUsedUp);
  EXPECT_NE(out_.str().find("S4 Type                     3"), std::string::npos)
      << "type 3 has no name and shows as its number";
  EXPECT_EQ(Value(FieldOf(3, kType)), 0) << "from 3 past the unnamed values to Engine";
  EXPECT_EQ(Value(FieldOf(3, kYCentering)), 0);
  ASSERT_EQ(Run("Right Right Right Down Down Down Down Down Down Down Enter Enter"), End::ScriptUsedUp);
  EXPECT_EQ(Value(FieldOf(3, kYCentering)), 2);
  EXPECT_EQ(Cells(10, 70, 29), "S4 YC                    Down");
}

TEST_F(EquipmentLayoutViewTest, ValuesOutsideTheirListsShowAsNumbers) {
  Value(FieldOf(0, kType)) = 300;
  Value(FieldOf(0, kXCentering)) = 3;
  Value(FieldOf(0, kYCentering)) = 361;
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  EXPECT_EQ(Cells(7, 70, 29), "S1 Type                   300");
  EXPECT_EQ(Cells(9, 70, 29), "S1 XC                       3");
  EXPECT_EQ(Cells(10, 70, 29), "S1 YC                     361");
}

// A typed number replaces the value; the screen is drawn afresh, so a moved slot leaves nothing
// behind. Esc keeps the value.
TEST_F(EquipmentLayoutViewTest, EnterOnAPositionTypesTheValueAndTheSlotMoves) {
  ASSERT_EQ(Run("Right Enter dump \"12\" Enter"), End::ScriptUsedUp);
  EXPECT_EQ(Value(FieldOf(1, kX)), 12);
  EXPECT_EQ(Corner(12, 1), 12) << "the weapon slot at its new place";
  EXPECT_EQ(Corner(5, 1), 0) << "and gone from the old one";
  EXPECT_EQ(Cells(3, 70, 29), "S2 X                       12");
  EXPECT_NE(out_.str().find("S2 X                    "), std::string::npos) << "the input over the value";

  ASSERT_EQ(Run("Right Enter \"3\" Esc"), End::ScriptUsedUp);
  EXPECT_EQ(Value(FieldOf(1, kX)), 12) << "Esc keeps the value";
  ASSERT_EQ(Run("Right Down Down Down Enter \"9\" Enter"), End::ScriptUsedUp);
  EXPECT_EQ(Value(FieldOf(1, kH)), 9);
  EXPECT_EQ(Pixel(PixelX(12), PixelY(10) - 1), 12) << "nine units high";
  EXPECT_EQ(state_.LoadedValues(0, FieldOf(1, kX)), 5) << "only the value in memory changed";
}

// A pass draws again only what changed; with slots lying over each other the pixels are still
// those of the view opened afresh on the same values.
TEST_F(EquipmentLayoutViewTest, OverlappingSlotsLookAsIfDrawnAfresh) {
  SetSlot(state_, 0, 0, {1, 1, 3, 3, 0});
  SetSlot(state_, 0, 1, {2, 2, 3, 3, 1});
  SetSlot(state_, 0, 2, {3, 1, 1, 4, 2});
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  const std::vector<uint8_t> fresh = PixelLayer();
  ASSERT_EQ(Run("Right Right Left Left"), End::ScriptUsedUp);
  EXPECT_TRUE(PixelLayer() == fresh) << "selecting slots and back";

  ASSERT_EQ(Run("Down Down Down Down Enter"), End::ScriptUsedUp);
  const std::vector<uint8_t> stepped = AreaPixels();
  ASSERT_EQ(Value(FieldOf(0, kType)), 1);
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  EXPECT_TRUE(AreaPixels() == stepped) << "a new type";

  ASSERT_EQ(Run("Right Enter \"6\" Enter Left"), End::ScriptUsedUp);
  const std::vector<uint8_t> moved = PixelLayer();
  ASSERT_EQ(Value(FieldOf(1, kX)), 6);
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  EXPECT_TRUE(PixelLayer() == moved) << "a slot moved by a typed position";
}

TEST_F(EquipmentLayoutViewTest, TheInputSitsOverTheValueEndingAtColumn98) {
  ASSERT_EQ(Run("Down Down Enter \"7\""), End::ScriptUsedUp);
  EXPECT_EQ(Cells(5, 95, 4), "7   ");
  EXPECT_EQ(At(5, 95).fg, 14);
  EXPECT_EQ(At(5, 95).bg, 1);
  EXPECT_EQ(At(5, 96).fg, 1) << "the cursor cell reversed";
  EXPECT_EQ(At(5, 94).bg, 7) << "the input is four cells wide; the selected panel row goes on before it";
}

TEST_F(EquipmentLayoutViewTest, ASlotCountOfZeroDrawsNoSlotsButThePanelStillShowsSlotOne) {
  Value(0) = 0;
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  for (int y = kAreaTop; y <= kAreaBottom; ++y) {
    for (int x = kAreaLeft; x <= kAreaRight; ++x) ASSERT_EQ(Pixel(x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(Cells(3, 70, 29), "S1 X                        1");
}

// The count is a free word: more than the record's 45 slots draws the 45.
TEST_F(EquipmentLayoutViewTest, ASlotCountAboveTheRecordsSlotsDrawsThemAll) {
  Value(0) = 65535;
  SetSlot(state_, 0, kSlots - 1, {20, 20, 1, 1, 1});
  ASSERT_EQ(Run("Left"), End::ScriptUsedUp);
  EXPECT_EQ(Corner(15, 15), 4) << "slot 4, past the former count";
  EXPECT_EQ(Corner(20, 20), 12) << "slot 44, the selected last one";
  EXPECT_EQ(state_.CurrentField, kLastField - 7);
}

// Positions and sizes are free bytes: every box is cut at the inside of the layout's frame, and
// nothing outside it changes.
TEST_F(EquipmentLayoutViewTest, BoxesAreClippedToTheLayoutsFrame) {
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  const std::vector<uint8_t> plain = PixelLayer();

  MakeLayouts(state_);
  Value(0) = 8;
  SetSlot(state_, 0, 4, {255, 255, 255, 255, 1});  // far outside
  SetSlot(state_, 0, 5, {26, 2, 5, 1, 1});         // across the right edge
  SetSlot(state_, 0, 6, {3, 24, 1, 4, 1});         // across the bottom edge
  SetSlot(state_, 0, 7, {-3, -2, 30, 40, 2});      // around the whole area (typed negative)
  ASSERT_EQ(Run(""), End::ScriptUsedUp);
  const std::vector<uint8_t> clipped = PixelLayer();
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const bool inside = x >= kAreaLeft && x <= kAreaRight && y >= kAreaTop && y <= kAreaBottom;
      if (inside) continue;
      ASSERT_EQ(clipped[y * Screen::kWidth + x], plain[y * Screen::kWidth + x]) << x << "," << y;
    }
  }
  EXPECT_EQ(Corner(26, 2), 4) << "the part inside is drawn";
  EXPECT_EQ(Pixel(kAreaRight, PixelY(2)), 4) << "up to the frame";
  EXPECT_EQ(Pixel(kAreaRight, PixelY(2) + 5), 0) << "the right edge lies outside: left out";
  EXPECT_EQ(Pixel(PixelX(3), kAreaBottom), 4) << "the bottom box's sides reach the frame";
  EXPECT_EQ(Pixel(PixelX(3) + 5, kAreaBottom), 0);
  EXPECT_EQ(Pixel(kAreaLeft + 20, kAreaTop + 20), 0)
      << "of a box around the area only its right edge lies inside";
  EXPECT_EQ(Pixel(PixelX(-3 + 30) - 1, kAreaTop + 20), 3);
}

TEST_F(EquipmentLayoutViewTest, ACloseRequestEndsTheProgramUnlessTheLeaveCheckKeepsIt) {
  EXPECT_EQ(Run("Close"), End::ProgramExit) << "nothing changed: nothing to ask";
  MakeLayouts(state_);
  // A changed type, then Close and Abort in the leave box: the view is drawn again and goes on.
  ASSERT_EQ(Run("Down Down Down Down Enter Close Up Enter Right"), End::ScriptUsedUp);
  EXPECT_EQ(state_.CurrentField, 9);
  EXPECT_EQ(Cells(3, 70, 4), "S2 X");
  EXPECT_EQ(At(1, 1).glyph, 201);
  EXPECT_EQ(Corner(1, 1), 4) << "the engine slot, now a weapon";
}

TEST_F(EquipmentLayoutViewTest, ARecordWithoutSlotsShowsNothing) {
  state_.LastField = {0};
  EXPECT_EQ(Run("Right"), End::Returned);
}

}  // namespace
}  // namespace quord
