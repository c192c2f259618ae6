// The building map view. The plan is scaled so that the city's extents fill 32 x 34 cell heights
// from (24, 48); a building's corners may lie anywhere (a first position beyond the second, or far
// past the extents), so every rectangle is clipped to the plan's frame, and a city whose extent is
// 0 has no plan at all rather than a scale divided by zero.
#include "views/building_map_view.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

// The building record's fields the view works with.
constexpr int kTypeField = 0;
constexpr int kX1Field = 1;
constexpr int kX2Field = 2;
constexpr int kY1Field = 3;
constexpr int kY2Field = 4;
constexpr int kFunctionField = 85;
constexpr int kOwnerField = 100;
constexpr int kFirstAlienCount = 106;   // Alien Eggs
constexpr int kLastMarkingCount = 118;  // Micronoid Aggregate: Brainsucker Pods alone mark nothing
constexpr int kLastAlienCount = 119;    // Brainsucker Pods

constexpr std::array<int, 7> kPanelFields = {kTypeField, kFunctionField, kOwnerField, kX1Field,
                                             kX2Field,   kY1Field,       kY2Field};
constexpr int kPanelRowCount = static_cast<int>(kPanelFields.size());

// Screen metrics: the cell height, the plan's origin and size, the panel's column.
constexpr int kCellHeight = Screen::kHeight / Screen::kRows;  // 16
constexpr int kPlanFrameRight = kCellHeight / 8 * 34;         // column 68
constexpr int kPanelColumn = kPlanFrameRight + 2;             // column 70
constexpr int kPanelWidth = 29;                               // to column 98
constexpr int kFirstPanelRow = 3;
constexpr int kPlanLeft = 24;
constexpr int kPlanTop = 3 * kCellHeight;
constexpr int64_t kPlanWidth = 32 * kCellHeight;
constexpr int64_t kPlanHeight = 34 * kCellHeight;

// The pixels inside the plan's single-line frame (columns 3..67, rows 3..35), both ends included.
struct PixelArea {
  int64_t left, top, right, bottom;
  bool operator==(const PixelArea&) const = default;
  bool Meets(const PixelArea& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
};

// How a building shows on the plan: its rectangle, its colour, and whether it is the selected one
// (filled) or not (an outline on black).
struct BuildingLook {
  PixelArea box;
  int colour;
  bool selected;
  bool operator==(const BuildingLook&) const = default;
};
constexpr PixelArea kPlanArea = {2 * Screen::kCellWidth, 2 * Screen::kCellHeight,
                                 (kPlanFrameRight - 1) * Screen::kCellWidth - 1,
                                 35 * Screen::kCellHeight - 1};

constexpr int kXcomColour = 9;  // owners 0 (X-COM) and 256
constexpr int kOwnerColour = 15;
constexpr int kAlienColour = 12;
constexpr int kPlainRecordColour = 7;

constexpr const char* kHelpLines[] = {
    " K: Kill Aliens  ",
    "\xC0\x1A: Edit Field  ",
    "\x18\x19: Select Field",
    "\x1B\x1A: Select Building ",
};
constexpr int kFirstHelpRow = 31;

bool HoldsBuildings(const SectionState& state) {
  return state.LastRecord >= 0 && state.FieldValues.Rows() > state.LastRecord &&
         state.FieldValues.Cols() > kLastAlienCount && !state.LastField.empty() &&
         state.LastField[0] >= kLastAlienCount && !state.FieldCatalogue.empty() &&
         static_cast<int>(state.FieldCatalogue[0].size()) > kLastAlienCount && !state.FieldListCode.empty() &&
         static_cast<int>(state.FieldListCode[0].size()) > kLastAlienCount &&
         static_cast<int>(state.RecordType.size()) > state.LastRecord &&
         std::all_of(state.RecordType.begin(), state.RecordType.begin() + state.LastRecord + 1,
                     [](int32_t type) { return type == 0; });
}

// What the view works out when it opens.
struct Plan {
  std::vector<bool> alien_marks;  // by building: any alien but Brainsucker Pods inside
  int64_t extent_x = 0;
  int64_t extent_y = 0;
  int selected_row = 0;
  // What the plan shows in the pixel layer, building by building; empty when it shows none of them
  // (the screen was cleared).
  std::vector<BuildingLook> drawn;
};

// Map positions far beyond any plan are held at a bound that lies far beyond it too, so that
// scales and products never overflow: a value in memory may exceed its two bytes.
constexpr int64_t kFarAway = int64_t{1} << 24;

int64_t Bounded(int64_t position) {
  return std::clamp(position, -kFarAway, kFarAway);
}

// An extent starts at 0 and, for each building whose second position lies beyond it, becomes
// that position + 1.
int64_t Extent(const SectionState& state, int field) {
  int64_t extent = 0;
  for (int r = 0; r <= state.LastRecord; ++r) {
    const int64_t position = Bounded(state.FieldValues(r, field));
    if (position > extent) extent = position + 1;
  }
  return extent;
}

Plan OpenPlan(const SectionState& state) {
  Plan plan;
  for (int r = 0; r <= state.LastRecord; ++r) {
    bool marked = false;
    for (int f = kFirstAlienCount; f <= kLastMarkingCount; ++f)
      marked = marked || state.FieldValues(r, f) != 0;
    plan.alien_marks.push_back(marked);
  }
  plan.extent_x = Extent(state, kX2Field);
  plan.extent_y = Extent(state, kY2Field);
  return plan;
}

void DrawFrames(Screen& screen, Plan& plan) {
  plan.drawn.clear();
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(1, 1, 99, 37, 2);
  screen.Frame(2, 2, kPlanFrameRight, 36, 1);
}

int BuildingColour(const SectionState& state, const Plan& plan, int record) {
  if (plan.alien_marks[static_cast<size_t>(record)]) return kAlienColour;
  const int64_t owner = state.FieldValues(record, kOwnerField);
  return owner == 0 || owner == 256 ? kXcomColour : kOwnerColour;
}

// A map position in pixels.
int64_t PlanPixel(int64_t origin, int64_t scale, int64_t position) {
  return origin + scale * Bounded(position);
}

void FillClipped(Screen& screen, PixelArea box, int colour) {
  const PixelArea clipped = {std::max(box.left, kPlanArea.left), std::max(box.top, kPlanArea.top),
                             std::min(box.right, kPlanArea.right), std::min(box.bottom, kPlanArea.bottom)};
  if (clipped.left > clipped.right || clipped.top > clipped.bottom) return;
  screen.PixelFillBox(static_cast<int>(clipped.left), static_cast<int>(clipped.top),
                      static_cast<int>(clipped.right), static_cast<int>(clipped.bottom), colour);
}

// The outline's sides that lie inside the plan, each cut to it.
void OutlineClipped(Screen& screen, PixelArea box, int colour) {
  FillClipped(screen, {box.left, box.top, box.right, box.top}, colour);
  FillClipped(screen, {box.left, box.bottom, box.right, box.bottom}, colour);
  FillClipped(screen, {box.left, box.top, box.left, box.bottom}, colour);
  FillClipped(screen, {box.right, box.top, box.right, box.bottom}, colour);
}

void DrawBuilding(Screen& screen, const BuildingLook& look) {
  if (look.selected) {
    FillClipped(screen, look.box, look.colour);
  } else {
    FillClipped(screen, look.box, 0);
    OutlineClipped(screen, look.box, look.colour);
  }
}

// Later buildings overdraw earlier ones; the selected one is filled in its colour, the others
// are black with an outline.
std::vector<BuildingLook> LooksOf(const SectionState& state, const Plan& plan) {
  std::vector<BuildingLook> looks;
  if (plan.extent_x <= 0 || plan.extent_y <= 0) return looks;
  const int64_t scale_x = kPlanWidth / plan.extent_x;
  const int64_t scale_y = kPlanHeight / plan.extent_y;
  for (int r = 0; r <= state.LastRecord; ++r) {
    const int64_t x1 = PlanPixel(kPlanLeft, scale_x, state.FieldValues(r, kX1Field));
    const int64_t x2 = PlanPixel(kPlanLeft, scale_x, state.FieldValues(r, kX2Field));
    const int64_t y1 = PlanPixel(kPlanTop, scale_y, state.FieldValues(r, kY1Field));
    const int64_t y2 = PlanPixel(kPlanTop, scale_y, state.FieldValues(r, kY2Field));
    const PixelArea box = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    looks.push_back({box, BuildingColour(state, plan, r), r == state.CurrentRecord});
  }
  return looks;
}

bool SameBoxes(const std::vector<BuildingLook>& a, const std::vector<BuildingLook>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const BuildingLook& x, const BuildingLook& y) { return x.box == y.box; });
}

// Draws the plan, or, where it shows the same rectangles already, only the buildings whose look
// changed: a building's fill covers its whole rectangle, so drawing every building that meets it
// again in order, clipped to it, gives there what drawing the whole plan would.
void DrawPlan(Screen& screen, const SectionState& state, Plan& plan) {
  std::vector<BuildingLook> looks = LooksOf(state, plan);
  if (!SameBoxes(looks, plan.drawn)) {
    for (const BuildingLook& look : looks) DrawBuilding(screen, look);
  } else {
    for (size_t changed = 0; changed < looks.size(); ++changed) {
      if (looks[changed] == plan.drawn[changed]) continue;
      const PixelArea& box = looks[changed].box;
      screen.ClipPixels(static_cast<int>(std::clamp<int64_t>(box.left, 0, Screen::kWidth)),
                        static_cast<int>(std::clamp<int64_t>(box.top, 0, Screen::kHeight)),
                        static_cast<int>(std::clamp<int64_t>(box.right + 1, 0, Screen::kWidth)),
                        static_cast<int>(std::clamp<int64_t>(box.bottom + 1, 0, Screen::kHeight)));
      for (const BuildingLook& look : looks) {
        if (look.box.Meets(box)) DrawBuilding(screen, look);
      }
      screen.UnclipPixels();
    }
  }
  plan.drawn = std::move(looks);
}

std::string Padded(std::string text, int width) {
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

// A panel row: the name the field's value stands for, or the field's name and the number.
std::string PanelText(const SectionState& state, int field) {
  const int record = state.CurrentRecord;
  const int64_t value = state.FieldValues(record, field);
  const int type = state.TypeOf(record);
  const int code = state.FieldListCode[type][field];
  if (code == kListRecordName && value >= 0 && value <= state.LastNameRow() &&
      !state.TextGrid[static_cast<size_t>(value)].empty() &&
      !state.TextGrid[static_cast<size_t>(value)][0].empty()) {
    return Padded(state.TextGrid[static_cast<size_t>(value)][0], kPanelWidth);
  }
  if (code >= 1 && code < kListText && value >= 0 && value <= state.ValueListMax) {
    const std::string& entry = state.ValueLists.Get(code, static_cast<int>(value));
    if (!entry.empty()) return Padded(entry, kPanelWidth);
  }
  const std::string number = (value >= 0 ? " " : "") + std::to_string(value);
  const int name_width = std::max(kPanelWidth - static_cast<int>(number.size()), 0);
  return Padded(Padded(state.FieldCatalogue[type][field].name, name_width) + number, kPanelWidth);
}

void DrawPanel(Screen& screen, const SectionState& state, const Plan& plan) {
  for (int row = 0; row < kPanelRowCount; ++row) {
    const bool selected = row == plan.selected_row;
    screen.SetColor(selected ? 0 : 7, selected ? 7 : 0);
    screen.Locate(kFirstPanelRow + row, kPanelColumn);
    screen.Print(PanelText(state, kPanelFields[static_cast<size_t>(row)]));
  }
  screen.SetColor(7, 0);
  for (int i = 0; i < static_cast<int>(std::size(kHelpLines)); ++i) {
    screen.Locate(kFirstHelpRow + i, kPanelColumn);
    screen.Print(Padded(kHelpLines[i], kPanelWidth));
  }
}

// The selected panel field of the current building, edited as the field's edit kind says; the
// browse loop's CurrentField comes back afterwards.
void EditPanelField(Editor& editor, Plan& plan) {
  SectionState& state = editor.state;
  const int field = kPanelFields[static_cast<size_t>(plan.selected_row)];
  if (!state.HasField(state.CurrentRecord, field)) return;
  const int browse_field = state.CurrentField;
  state.CurrentField = field;
  const FieldSpecEntry field_spec = state.SpecOf(state.CurrentRecord, field);
  if (field_spec.edit_kind == static_cast<int>(EditKind::TypeNumber)) {
    int64_t& value = state.FieldValues(state.CurrentRecord, field);
    const int digits = ValueDigits(field_spec.width);
    const std::string typed =
        LineInput(editor, std::to_string(value), 98 - digits, kFirstPanelRow + plan.selected_row, digits + 1,
                  InputMode::Number, 14, 1);
    value = ParseNumber(typed);
  } else {
    ValueEntry(editor, field_spec.edit_kind);
  }
  state.CurrentField = browse_field;
  DrawFrames(editor.screen(), plan);
}

// Every alien out of every building that holds any but Brainsucker Pods: all fourteen counts.
void KillAliens(SectionState& state, Plan& plan) {
  for (int r = 0; r <= state.LastRecord; ++r) {
    if (!plan.alien_marks[static_cast<size_t>(r)]) continue;
    for (int f = kFirstAlienCount; f <= kLastAlienCount; ++f) state.FieldValues(r, f) = 0;
    plan.alien_marks[static_cast<size_t>(r)] = false;
    state.RecordColour[static_cast<size_t>(r)] = kPlainRecordColour;
  }
}

int Wrapped(int value, int last) {
  return value < 0 ? last : value > last ? 0 : value;
}

}  // namespace

void BuildingMapView(Editor& editor) {
  SectionState& state = editor.state;
  if (!HoldsBuildings(state)) return;
  state.CurrentRecord = std::clamp(state.CurrentRecord, 0, state.LastRecord);
  Plan plan = OpenPlan(state);
  Screen& screen = editor.screen();
  DrawFrames(screen, plan);
  for (;;) {
    DrawPlan(screen, state, plan);
    DrawPanel(screen, state, plan);
    const int key = editor.console.ReadKey();
    switch (key) {
      case kKeyLeft:
        state.CurrentRecord = Wrapped(state.CurrentRecord - 1, state.LastRecord);
        break;
      case kKeyRight:
        state.CurrentRecord = Wrapped(state.CurrentRecord + 1, state.LastRecord);
        break;
      case kKeyUp:
        plan.selected_row = Wrapped(plan.selected_row - 1, kPanelRowCount - 1);
        break;
      case kKeyDown:
        plan.selected_row = Wrapped(plan.selected_row + 1, kPanelRowCount - 1);
        break;
      case kKeyEnter:
        EditPanelField(editor, plan);
        break;
      case 'K':
      case 'k':
        KillAliens(state, plan);
        break;
      case kKeyClose:
        if (LeaveCheck(editor) == 1) throw ProgramExit{};
        DrawFrames(screen, plan);
        break;
      default:
        if (!IsExtendedKey(key)) return;  // any other character key, Esc included, leaves
        break;
    }
  }
}

}  // namespace quord
