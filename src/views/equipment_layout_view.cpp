// The equipment layout view. Each pass draws the slots' outlines (the selected one brighter) and
// the panel of the selected slot's fields; the screen is cleared and drawn afresh where the slots
// may have moved (a typed position or size) or a box was drawn over them (the leave check).
//
// Slot positions and sizes are free bytes, and the slot count a free word: only the slots the
// record holds are drawn, each clipped to the inside of the layout's frame, so nothing is ever
// drawn outside it.
#include "views/equipment_layout_view.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

// The geometry of the craft's equipment screen, from the height of a text row.
constexpr int kRowHeight = Screen::kHeight / Screen::kRows;  // 16 pixels
constexpr int kUnitWidth = 32 * kRowHeight / 26;             // 19 pixels
constexpr int kUnitHeight = 34 * kRowHeight / 25;            // 21 pixels
constexpr int kLayoutLeft = 16;                              // where layout unit 0 begins
constexpr int kLayoutTop = 2 * kRowHeight;

// The layout's frame (columns 2..68, rows 2..36) inside the double frame of the whole screen.
constexpr int kFrameLeft = 2;
constexpr int kFrameTop = 2;
constexpr int kFrameRight = 68;
constexpr int kFrameBottom = 36;
constexpr int kNameColumn = 3;
constexpr int kNameWidth = kFrameRight - kNameColumn;

constexpr int kPanelColumn = kRowHeight / 8 * 34 + 2;  // 70
constexpr int kPanelWidth = 29;
constexpr int kPanelRight = kPanelColumn + kPanelWidth - 1;  // 98
constexpr int kPanelRow = 3;

constexpr int kSlotFields = 8;
constexpr int kSlotCountField = 0;
// Where a slot's position, size and type lie among its eight fields.
enum SlotFieldOffset { kX, kY, kWidth, kHeight, kType };

// The slot types (0 engine, 1 weapon, any other cargo): outline colours, normal and selected.
struct SlotColours {
  int normal;
  int selected;
};
constexpr SlotColours kEngineColours = {6, 14};
constexpr SlotColours kWeaponColours = {4, 12};
constexpr SlotColours kCargoColours = {3, 11};

// A rectangle of pixels, both corners included.
struct PixelRect {
  int64_t left, top, right, bottom;
  bool operator==(const PixelRect&) const = default;
};

// The inside of the layout's frame, columns 3..67 and rows 3..35: the only pixels a slot may colour.
constexpr PixelRect kSlotArea = {
    .left = int64_t{kFrameLeft} * Screen::kCellWidth,
    .top = int64_t{kFrameTop} * Screen::kCellHeight,
    .right = int64_t{kFrameRight - 1} * Screen::kCellWidth - 1,
    .bottom = int64_t{kFrameBottom - 1} * Screen::kCellHeight - 1,
};

// Field values far beyond a byte only come from typing; limiting them keeps the pixel arithmetic
// exact for every value that can reach the screen.
constexpr int64_t kValueLimit = int64_t{1} << 31;

int64_t ValueOf(const SectionState& state, int field) {
  if (!state.HasField(state.CurrentRecord, field)) return 0;
  return state.FieldValues(state.CurrentRecord, field);
}

int64_t Limited(int64_t value) {
  return std::clamp(value, -kValueLimit, kValueLimit);
}

// How many whole slots the current record holds after its slot count.
int SlotsHeld(const SectionState& state) {
  if (state.CurrentRecord < 0 || state.CurrentRecord > state.LastRecord) return 0;
  return std::max(state.LastFieldOf(state.CurrentRecord), 0) / kSlotFields;
}

int FirstFieldOf(int slot) {
  return 1 + slot * kSlotFields;
}

// The slots to draw: the layout's count, but never more than the record holds.
int SlotsDrawn(const SectionState& state) {
  return static_cast<int>(std::clamp<int64_t>(ValueOf(state, kSlotCountField), 0, SlotsHeld(state)));
}

int SlotColour(int64_t type, bool selected) {
  const SlotColours& colours = type == 0 ? kEngineColours : type == 1 ? kWeaponColours : kCargoColours;
  return selected ? colours.selected : colours.normal;
}

// Where a slot's box lies: its top-left corner at layout unit (X, Y), X size units wide and Y size
// units high. A slot without width or height has no pixels.
bool SlotBox(const SectionState& state, int slot, PixelRect& box) {
  const int first = FirstFieldOf(slot);
  const int64_t width = Limited(ValueOf(state, first + kWidth)) * kUnitWidth;
  const int64_t height = Limited(ValueOf(state, first + kHeight)) * kUnitHeight;
  if (width <= 0 || height <= 0) return false;
  box.left = kLayoutLeft + Limited(ValueOf(state, first + kX)) * kUnitWidth;
  box.top = kLayoutTop + Limited(ValueOf(state, first + kY)) * kUnitHeight;
  box.right = box.left + width - 1;
  box.bottom = box.top + height - 1;
  return true;
}

// The outline of a box where it lies inside the slot area: an edge outside it is left out, an edge
// across its border is cut there.
void OutlineInsideArea(Screen& screen, const PixelRect& box, int colour) {
  const PixelRect& area = kSlotArea;
  const int64_t left = std::max(box.left, area.left);
  const int64_t right = std::min(box.right, area.right);
  const int64_t top = std::max(box.top, area.top);
  const int64_t bottom = std::min(box.bottom, area.bottom);
  if (left > right || top > bottom) return;
  // Every coordinate drawn lies inside the area now, so it fits an int.
  const auto at = [](int64_t coordinate) { return static_cast<int>(coordinate); };
  if (box.top >= area.top) screen.PixelFillBox(at(left), at(box.top), at(right), at(box.top), colour);
  if (box.bottom <= area.bottom)
    screen.PixelFillBox(at(left), at(box.bottom), at(right), at(box.bottom), colour);
  if (box.left >= area.left) screen.PixelFillBox(at(box.left), at(top), at(box.left), at(bottom), colour);
  if (box.right <= area.right) screen.PixelFillBox(at(box.right), at(top), at(box.right), at(bottom), colour);
}

// The slot area's cells are blanks on black.
constexpr int kAreaBackground = 0;

// A slot's box as a pass draws it.
struct SlotOutline {
  PixelRect box;
  int colour;
  bool operator==(const SlotOutline&) const = default;
};

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The slots' outlines on the screen. The slots are drawn in their order, a later one over an
// earlier one; a pass draws again only the outlines that changed (a slot selected or no longer
// selected, a new type) and the later ones that lie over them, which leaves the same pixels as
// drawing them all. Positions and sizes change only with a cleared screen, which draws them all.
class SlotPicture {
 public:
  // After a cleared screen: nothing is drawn.
  void Forget() { drawn_.clear(); }
  // Every outline drawn over in the background of the slot area, as a cleared screen has it; the
  // next pass draws them all.
  void Erase(Screen& screen) {
    for (const std::optional<SlotOutline>& outline : drawn_) {
      if (outline) OutlineInsideArea(screen, outline->box, kAreaBackground);
    }
    drawn_.clear();
  }

  void Draw(Editor& editor) {
    const SectionState& state = editor.state;
    const int selected = (state.CurrentField - 1) / kSlotFields;
    std::vector<std::optional<SlotOutline>> wanted(static_cast<size_t>(SlotsDrawn(state)));
    for (size_t slot = 0; slot < wanted.size(); ++slot) {
      PixelRect box{};
      if (!SlotBox(state, static_cast<int>(slot), box)) continue;
      const int64_t type = ValueOf(state, FirstFieldOf(static_cast<int>(slot)) + kType);
      wanted[slot] = SlotOutline{box, SlotColour(type, static_cast<int>(slot) == selected)};
    }
    const bool all = drawn_.size() != wanted.size();
    std::vector<PixelRect> redrawn;
    for (size_t slot = 0; slot < wanted.size(); ++slot) {
      if (!wanted[slot]) continue;
      const PixelRect& box = wanted[slot]->box;
      const bool covers_redrawn = std::any_of(redrawn.begin(), redrawn.end(),
                                              [&](const PixelRect& below) { return Overlap(below, box); });
      if (!all && !covers_redrawn && drawn_[slot] == wanted[slot]) continue;
      OutlineInsideArea(editor.screen(), box, wanted[slot]->colour);
      redrawn.push_back(box);
    }
    drawn_ = std::move(wanted);
  }

 private:
  std::vector<std::optional<SlotOutline>> drawn_;  // by slot; none for a slot without pixels
};

void PrintAt(Screen& screen, int row, int col, std::string_view text, int fg, int bg) {
  screen.SetColor(fg, bg);
  screen.Locate(row, col);
  screen.Print(text);
}

// text cut or padded with blanks to width characters.
std::string Fitted(std::string_view text, int width) {
  std::string fitted(text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(width, 0)))));
  fitted.resize(static_cast<size_t>(std::max(width, 0)), ' ');
  return fitted;
}

void DrawHelp(Screen& screen) {
  PrintAt(screen, 34, kPanelColumn, Fitted("\x1B\x1A: Select Slot ", kPanelWidth), 7, 0);
  PrintAt(screen, 33, kPanelColumn, Fitted("\x18\x19: Select Field", kPanelWidth), 7, 0);
  PrintAt(screen, 32, kPanelColumn, Fitted("\xC0\x1A: Edit Field  ", kPanelWidth), 7, 0);
}

// The screen as the view opens: frames, the layout's name and the key help; no slot drawn yet.
void DrawOpening(Editor& editor, SlotPicture& picture) {
  Screen& screen = editor.screen();
  SectionState& state = editor.state;
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(1, 1, Screen::kCols - 1, Screen::kRows, 2);
  screen.Frame(kFrameLeft, kFrameTop, kFrameRight, kFrameBottom, 1);
  const std::string& name = state.TextGrid[static_cast<size_t>(state.CurrentRecord)][0];
  PrintAt(screen, kFrameBottom, kNameColumn, std::string_view(name).substr(0, kNameWidth), 0, 15);
  DrawHelp(screen);
  picture.Forget();
}

const std::string& FieldName(const SectionState& state, int field) {
  static const std::string kNone;
  const int type = state.TypeOf(state.CurrentRecord);
  if (type >= static_cast<int>(state.FieldCatalogue.size())) return kNone;
  const std::vector<CatalogueEntry>& entries = state.FieldCatalogue[static_cast<size_t>(type)];
  return field < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(field)].name : kNone;
}

int ListCodeOf(const SectionState& state, int field) {
  const int type = state.TypeOf(state.CurrentRecord);
  if (type >= static_cast<int>(state.FieldListCode.size())) return kListPlain;
  const std::vector<int32_t>& codes = state.FieldListCode[static_cast<size_t>(type)];
  return field < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(field)] : kListPlain;
}

// The name of a field's value in its list, or "" when the value has none there (it shows as a
// number, never as another entry's name).
std::string_view ValueName(const SectionState& state, int field, int64_t value) {
  const int code = ListCodeOf(state, field);
  if (code < 1 || code > kValueListRows || value < 0 || value > state.ValueListMax) return {};
  return state.ValueLists.Get(code, static_cast<int>(value));
}

// One panel row: the field's name on the left, its value (by name or number) ending at the right.
std::string PanelLine(const SectionState& state, int field) {
  if (!state.HasField(state.CurrentRecord, field)) return std::string(kPanelWidth, ' ');
  const std::string& name = FieldName(state, field);
  const int64_t value = ValueOf(state, field);
  const std::string_view named = ValueName(state, field, value);
  if (!named.empty()) {
    const std::string_view shown = named.substr(0, std::min<size_t>(named.size(), kPanelWidth));
    return Fitted(name, kPanelWidth - static_cast<int>(shown.size())) + std::string(shown);
  }
  const std::string digits = std::to_string(value);
  return Fitted(Fitted(name, kPanelWidth - 1 - static_cast<int>(digits.size())) + " " + digits, kPanelWidth);
}

void DrawPanel(Editor& editor, int selected_row) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  for (int row = 0; row < kSlotFields; ++row) {
    const bool selected = row == selected_row;
    PrintAt(screen, kPanelRow + row, kPanelColumn, PanelLine(state, state.CurrentField + row),
            selected ? 0 : 7, selected ? 7 : 0);
  }
}

// Enter on a panel row: a typed number in place of the value, or the next value the field's list
// names. After a typed number the slots may have moved: their outlines are drawn over, the next
// pass draws them again and prints the panel over the input, which leaves the screen as clearing
// it and drawing it afresh would.
void EditField(Editor& editor, int row, SlotPicture& picture) {
  SectionState& state = editor.state;
  const int field = state.CurrentField + row;
  if (!state.HasField(state.CurrentRecord, field)) return;
  const FieldSpecEntry& field_spec = state.SpecOf(state.CurrentRecord, field);
  if (!IsNumericWidth(field_spec.width)) return;
  int64_t& value = state.FieldValues(state.CurrentRecord, field);
  if (field_spec.edit_kind == static_cast<int>(EditKind::TypeNumber)) {
    const int digits = ValueDigits(field_spec.width);
    const std::string typed = LineInput(editor, std::to_string(value), kPanelRight - digits, kPanelRow + row,
                                        digits + 1, InputMode::Number, 14, 1);
    value = ParseNumber(typed);
    picture.Erase(editor.screen());
  } else if (field_spec.edit_kind == static_cast<int>(EditKind::NextEntry)) {
    value = NextNamedValue(state.ValueLists.Row(ListCodeOf(state, field)), value, state.ValueListMax);
  }
}

// Left and Right step from slot to slot and wrap at the record's ends; Up and Down step through
// the panel's rows and wrap.
void MoveSelection(SectionState& state, int key, int& row) {
  const int last = state.LastFieldOf(state.CurrentRecord);
  switch (key) {
    case kKeyLeft:
      state.CurrentField -= kSlotFields;
      if (state.CurrentField < 0) state.CurrentField = last - (kSlotFields - 1);
      break;
    case kKeyRight:
      state.CurrentField += kSlotFields;
      if (state.CurrentField > last) state.CurrentField = 1;
      break;
    case kKeyUp:
      row = row == 0 ? kSlotFields - 1 : row - 1;
      break;
    case kKeyDown:
      row = row == kSlotFields - 1 ? 0 : row + 1;
      break;
    default:
      break;
  }
}

}  // namespace

void EquipmentLayoutView(Editor& editor) {
  SectionState& state = editor.state;
  if (SlotsHeld(state) == 0 || state.CurrentRecord >= static_cast<int>(state.TextGrid.size())) return;
  state.CurrentField = FirstFieldOf(0);
  int row = 0;
  SlotPicture picture;
  DrawOpening(editor, picture);
  for (;;) {
    picture.Draw(editor);
    DrawPanel(editor, row);
    const int key = editor.console.ReadKey();
    if (key == kKeyClose) {
      if (LeaveCheck(editor) == 1) throw ProgramExit{};
      DrawOpening(editor, picture);
    } else if (key == kKeyEnter) {
      EditField(editor, row, picture);
    } else if (!IsExtendedKey(key)) {
      return;  // any other character key, Esc included, leaves
    } else {
      MoveSelection(state, key, row);
    }
  }
}

}  // namespace quord
