// The vehicle layout view. Geometry in pixels from the cell height h = 600 / 37 = 16: a layout unit
// is 32h / 26 = 19 pixels wide and 34h / 25 = 21 high, the slots start at (16, 2h), the panel at
// column h / 8 x 34 + 2 = 70.
#include "views/vehicle_layout_view.h"

#include <algorithm>

#include "data/equipment_layouts.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kCellHeight = Screen::kHeight / Screen::kRows;
static_assert(kCellHeight == Screen::kCellHeight);
constexpr int kUnitWidth = 32 * kCellHeight / 26;
constexpr int kUnitHeight = 34 * kCellHeight / 25;
constexpr int kOriginX = 16;
constexpr int kOriginY = 2 * kCellHeight;

constexpr int kPanelColumn = kCellHeight / 8 * 34 + 2;
constexpr int kPanelWidth = 29;
constexpr int kContentsRow = 3;
constexpr int kEditHelpRow = 33;
constexpr int kSelectHelpRow = 34;

// The picture's frame, columns 2..68 and rows 2..36, inside the view's double frame; the layout's
// name stands on its bottom line.
constexpr int kFrameLeft = 2, kFrameTop = 2, kFrameRight = 68, kFrameBottom = 36;
constexpr int kTitleColumn = 3;

// The first pixel of a column or a row.
constexpr int ColumnX(int column) {
  return (column - 1) * Screen::kCellWidth;
}
constexpr int RowY(int row) {
  return (row - 1) * Screen::kCellHeight;
}

// Slot types of the equipment layouts, each in its colour and a brighter one when selected.
struct SlotColours {
  int plain;
  int selected;
};
constexpr SlotColours kEngineColours{6, 14};
constexpr SlotColours kWeaponColours{4, 12};
constexpr SlotColours kCargoColours{3, 11};  // and any other type

SlotColours ColoursOfType(int64_t type) {
  if (type == 0) return kEngineColours;
  if (type == 1) return kWeaponColours;
  return kCargoColours;
}

// The current record holds the 45 slot fields.
bool HoldsVehicleSlots(const SectionState& state) {
  const int r = state.CurrentRecord;
  if (r < 0 || r > state.LastRecord || r >= static_cast<int>(state.RecordType.size())) return false;
  const int last_slot_field = kVehicleFirstSlotField + kLayoutSlots - 1;
  return state.LastFieldOf(r) >= last_slot_field && state.FieldValues.Rows() > r &&
         state.FieldValues.Cols() > last_slot_field;
}

int64_t ValueOf(const SectionState& state, int field) {
  return state.FieldValues(state.CurrentRecord, field);
}

// The AuxTable row of a layout number, or null when the number names none.
const std::vector<int64_t>* LayoutRow(const SectionState& state, int64_t layout) {
  if (layout < 0 || layout >= static_cast<int64_t>(state.AuxTable.size())) return nullptr;
  const std::vector<int64_t>& row = state.AuxTable[static_cast<size_t>(layout)];
  return row.size() >= static_cast<size_t>(kLayoutColumns) ? &row : nullptr;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

void PrintAt(Screen& screen, int row, int col, const std::string& text, int fg, int bg) {
  screen.SetColor(fg, bg);
  screen.Locate(row, col);
  screen.Print(text);
}

void DrawOpening(Editor& editor) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(1, 1, Screen::kCols - 1, Screen::kRows, 2);
  screen.Frame(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, 1);
  PrintAt(screen, kFrameBottom, kTitleColumn,
          LayoutTitle(editor.state, ValueOf(editor.state, kVehicleLayoutField)), 0, 15);
}

bool SameShape(const SlotBox& a, const SlotBox& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.filled == b.filled;
}

bool Overlap(const SlotBox& a, const SlotBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The slots as the picture shows them since the screen was last cleared. Between two clears only
// the selection moves, which changes colours and nothing else, so a pass draws again only the boxes
// whose colour changed and, to keep them in their order, the later boxes over them: the picture
// ends as if every box had been drawn afresh.
class SlotPicture {
 public:
  void Cleared() { shown_.clear(); }

  void Show(Editor& editor, std::vector<SlotBox> boxes) {
    const PixelBatch batch(editor.console);
    const bool same_shapes = std::equal(boxes.begin(), boxes.end(), shown_.begin(), shown_.end(), SameShape);
    if (!same_shapes && !shown_.empty()) ClearPicture(editor.screen());
    std::vector<const SlotBox*> drawn;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const SlotBox& box = boxes[i];
      const bool over_drawn =
          std::any_of(drawn.begin(), drawn.end(), [&](const SlotBox* below) { return Overlap(box, *below); });
      if (same_shapes && box.colour == shown_[i].colour && !over_drawn) continue;
      DrawClippedBox(editor.screen(), box.x, box.y, box.width, box.height, kVehicleLayoutPicture, box.colour,
                     box.filled);
      drawn.push_back(&box);
    }
    shown_ = std::move(boxes);
  }

 private:
  static void ClearPicture(Screen& screen) {
    const PixelRect& picture = kVehicleLayoutPicture;
    screen.PixelFillBox(picture.left, picture.top, picture.right, picture.bottom, 0);
  }
  std::vector<SlotBox> shown_;
};

void DrawPanel(Editor& editor) {
  Screen& screen = editor.screen();
  const SectionState& state = editor.state;
  PrintAt(screen, kContentsRow, kPanelColumn,
          Padded(SlotContentsText(state, ValueOf(state, state.CurrentField)), kPanelWidth), 0, 7);
  PrintAt(screen, kSelectHelpRow, kPanelColumn, Padded("\x1B\x1A: Select Slot ", kPanelWidth), 7, 0);
  PrintAt(screen, kEditHelpRow, kPanelColumn, Padded("\xC0\x1A: Edit Field  ", kPanelWidth), 7, 0);
}

// Left and Right step through the slot fields, wrapping at both ends.
int SteppedSlotField(const SectionState& state, int key) {
  const int last = state.LastFieldOf(state.CurrentRecord);
  if (key == kKeyLeft) return state.CurrentField <= kVehicleFirstSlotField ? last : state.CurrentField - 1;
  return state.CurrentField >= last ? kVehicleFirstSlotField : state.CurrentField + 1;
}

}  // namespace

constexpr PixelRect kVehicleLayoutPicture{ColumnX(kFrameLeft + 1), RowY(kFrameTop + 1),
                                          ColumnX(kFrameRight) - 1, RowY(kFrameBottom) - 1};

std::vector<SlotBox> SlotBoxes(const SectionState& state) {
  const std::vector<int64_t>* row = LayoutRow(state, ValueOf(state, kVehicleLayoutField));
  if (row == nullptr) return {};
  const auto column = [row](int slot, SlotColumn c) {
    return (*row)[static_cast<size_t>(AuxColumnOf(slot, c))];
  };
  const int64_t slots = std::clamp<int64_t>((*row)[kSlotCountColumn], 0, kLayoutSlots);
  const int selected = state.CurrentField - kVehicleFirstSlotField;
  std::vector<SlotBox> boxes;
  for (int i = 0; i < slots; ++i) {
    const SlotColours colours = ColoursOfType(column(i, SlotColumn::Type));
    boxes.push_back(
        {kOriginX + kUnitWidth * column(i, SlotColumn::X), kOriginY + kUnitHeight * column(i, SlotColumn::Y),
         kUnitWidth * column(i, SlotColumn::Width), kUnitHeight * column(i, SlotColumn::Height),
         i == selected ? colours.selected : colours.plain, ValueOf(state, kVehicleFirstSlotField + i) != 0});
  }
  return boxes;
}

std::string SlotContentsText(const SectionState& state, int64_t value) {
  if (value >= 0 && value <= state.ValueListMax) {
    const std::string& name = state.ValueLists.Get(kSlotContentsRow, static_cast<int>(value));
    if (!name.empty()) return name;
  }
  return std::to_string(value);
}

std::string LayoutTitle(const SectionState& state, int64_t layout) {
  if (LayoutRow(state, layout) != nullptr && layout <= state.ValueListMax) {
    const std::string& name = state.ValueLists.Get(kLayoutNamesRow, static_cast<int>(layout));
    if (!name.empty()) return name;
  }
  return std::to_string(layout);
}

void VehicleLayoutView(Editor& editor) {
  SectionState& state = editor.state;
  if (!HoldsVehicleSlots(state)) return;
  state.CurrentField = kVehicleFirstSlotField;
  SlotPicture picture;
  const auto open = [&] {
    DrawOpening(editor);
    picture.Cleared();
  };
  open();
  for (;;) {
    picture.Show(editor, SlotBoxes(state));
    DrawPanel(editor);
    const int key = editor.console.ReadKey();
    if (key == kKeyLeft || key == kKeyRight) {
      state.CurrentField = SteppedSlotField(state, key);
    } else if (key == kKeyEnter) {
      ValueEntry(editor, state.SpecOf(state.CurrentRecord, state.CurrentField).edit_kind);
      open();  // the picker took the whole screen
    } else if (key == kKeyClose) {
      if (LeaveCheck(editor) == 1) throw ProgramExit{};
      open();
    } else if (!IsExtendedKey(key)) {
      return;  // any other character key, Esc included, leaves
    }
  }
}

}  // namespace quord
