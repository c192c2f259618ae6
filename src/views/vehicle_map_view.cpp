// The city vehicle map. A map point (X, Y) is drawn at (24 + sx X, 48 + sy Y), sx = 512 / Ex and
// sy = 544 / Ey pixels per map unit, the extents taken from the buildings. Everything is clipped
// to the plan inside its frame: positions reach 65535, far beyond it; with an extent of 0 no plan
// is drawn at all.
#include "views/vehicle_map_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "data/saved_vehicle_fields.h"
#include "engine/readers.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

namespace vf = vehicle_field;
namespace bf = building_field;

constexpr int kCellHeight = Screen::kHeight / Screen::kRows;  // 16
constexpr int kOriginX = 24;
constexpr int kOriginY = 3 * kCellHeight;
constexpr int kPlanWidth = 32 * kCellHeight;
constexpr int kPlanHeight = 34 * kCellHeight;
constexpr int kBuildings = 109;
// The two limits test different numbers: a building's record number is checked against 109, and
// the type read from that record against the 136 names in the list.
constexpr int kBuildingNames = 136;
constexpr int kBuildingNamesRow = 1;

// Inside the single-line frame of columns 2..68 and rows 2..36.
constexpr int kClipLeft = 2 * Screen::kCellWidth;
// Row 2 holds the frame's own line, so the first pixel inside is 2 x 16 = 32, and the last one
// above row 36 is 36 x 16 - 16 - 1 = 559. All four clip edges count as inside.
constexpr int kClipTop = 2 * Screen::kCellHeight;
constexpr int kClipRight = 68 * Screen::kCellWidth - Screen::kCellWidth - 1;
constexpr int kClipBottom = 36 * Screen::kCellHeight - Screen::kCellHeight - 1;

constexpr int kPanelColumn = 70;
constexpr int kPanelRow = 3;
constexpr int kPanelWidth = 29;
constexpr int kPanelRows = 12;
// The order of this table is the order of the rows on screen, and the row constants below are
// positions in it: row 8, for example, is kTargetX. Moving, adding or removing an entry means
// changing those constants and kPanelRows with it.
constexpr std::array<int, kPanelRows> kPanelFields = {
    vf::kMovementType,    vf::kCraftType,  vf::kCraftName, vf::kOwner,   vf::kCurrentX,       vf::kCurrentY,
    vf::kCurrentAltitude, vf::kTargetType, vf::kTargetX,   vf::kTargetY, vf::kTargetBuilding, vf::kMission};
constexpr int kAltitudeRow = 6, kTargetTypeRow = 7, kTargetRow = 8, kTargetBuildingRow = 10, kMissionRow = 11;
// Stands before a building's or vehicle's name in the target row, which depends on the target type
// in the row above. The help line for Enter shows the same two characters.
constexpr const char* kDependentMark = "\xC0\x1A";

// Coordinates stay in 64 bits while they are scaled and compared; they become int for the screen
// calls only after clipping to the plan.
struct Point {
  int64_t x;
  int64_t y;
  bool operator==(const Point&) const = default;
};

// The pixels a shape can draw on, both corners included; empty when right < left.
struct Area {
  // The defaults make an empty area, so a look without a mark or a line meets nothing.
  int64_t left = 0, top = 0, right = -1, bottom = -1;
  // Takes two opposite corners in either order, as a target line may run left or up.
  static Area Spanning(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  bool Empty() const { return right < left || bottom < top; }
  bool operator==(const Area&) const = default;
  // Since both corners belong to an area, two areas that share a single edge pixel meet. Strict
  // comparisons here would leave such a pixel cleared but not drawn again.
  bool Meets(const Area& other) const {
    return !Empty() && !other.Empty() && left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

// ---- values --------------------------------------------------------------------------------

int64_t ValueOf(const SectionState& state, int record, int field) {
  // A record or field past the table reads as 0, so callers need no checks of their own. The field
  // itself must not be negative.
  if (record < 0 || record >= state.FieldValues.Rows() || field >= state.FieldValues.Cols()) return 0;
  return state.FieldValues(record, field);
}

int64_t BuildingValue(const SectionState& state, int building, int field) {
  // A missing building and a row too short for the field both read as 0, as in ValueOf.
  if (building < 0 || building >= static_cast<int>(state.AuxTable.size())) return 0;
  const std::vector<int64_t>& row = state.AuxTable[static_cast<size_t>(building)];
  return field < static_cast<int>(row.size()) ? row[static_cast<size_t>(field)] : 0;
}

int BuildingCount(const SectionState& state) {
  return std::min(kBuildings, static_cast<int>(state.AuxTable.size()));
}

// Goes through the building's type: the record gives the type and the type picks the name from the
// list. A type outside 0..135 is shown as its number.
std::string BuildingName(const SectionState& state, int64_t building) {
  const int64_t type = BuildingValue(state, static_cast<int>(building), bf::kType);
  if (type >= 0 && type < kBuildingNames)
    return state.ValueLists.Get(kBuildingNamesRow, static_cast<int>(type));
  return std::to_string(type);
}

// The name is text 0 of the record, without the zero bytes that EditPanelField pads it with. A
// number that is no record gives an empty name.
std::string VehicleName(const SectionState& state, int64_t vehicle) {
  if (vehicle < 0 || vehicle >= static_cast<int64_t>(state.TextGrid.size())) return {};
  return TrimZeros(state.TextGrid[static_cast<size_t>(vehicle)][0]);
}

// ---- the panel -------------------------------------------------------------------------------

std::string Fitted(std::string text) {
  // Cuts as well as pads, so each row printed covers its full 29 columns and nothing of a longer
  // earlier text remains.
  text.resize(kPanelWidth, ' ');
  return text;
}

std::string FieldName(const SectionState& state, int field) {
  if (state.FieldCatalogue.empty()) return {};
  const std::vector<CatalogueEntry>& names = state.FieldCatalogue[0];  // read in place: it is long
  return field < static_cast<int>(names.size()) ? names[static_cast<size_t>(field)].name : std::string();
}

// The field name on the left and `value` ending at the panel's last column.
std::string NameAndValue(const std::string& name, const std::string& value) {
  // The value takes its space first and the name gets the rest: a value of 5 characters leaves 24
  // for the name, which is cut if longer. A value of 29 or more fills the row alone.
  const int room = kPanelWidth - static_cast<int>(value.size());
  if (room <= 0) return Fitted(value);
  std::string left = name;
  left.resize(static_cast<size_t>(room), ' ');
  return left + value;
}

// The named value of a list row, when v has a name.
std::optional<std::string> ListName(const SectionState& state, int field, int64_t v) {
  const int code =
      field < static_cast<int>(state.FieldListCode[0].size()) ? state.FieldListCode[0][field] : 0;
  // A code below 1 stands for a field without a list. Both the code and the value must lie inside
  // ValueLists before it is read; an empty entry counts as no name, and the caller then prints the
  // number.
  if (code < 1 || code > kValueListRows || v < 0 || v > state.ValueListMax) return std::nullopt;
  const std::string& name = state.ValueLists.Get(code, static_cast<int>(v));
  return name.empty() ? std::nullopt : std::optional<std::string>(name);
}

std::string NumberRow(const std::string& name, int64_t v, bool leading_blank) {
  return NameAndValue(name, (leading_blank ? " " : "") + std::to_string(v));
}

}  // namespace

VehicleMapGeometry GeometryOfBuildings(const SectionState& state) {
  VehicleMapGeometry geometry;
  for (int b = 0; b < BuildingCount(state); ++b) {
    const int64_t x2 = BuildingValue(state, b, bf::kX2);
    const int64_t y2 = BuildingValue(state, b, bf::kY2);
    if (x2 > geometry.extent_x) geometry.extent_x = x2 + 1;
    if (y2 > geometry.extent_y) geometry.extent_y = y2 + 1;
  }
  // Whole pixels per map unit, the fraction dropped: an extent of 60 gives 512 / 60 = 8 across and
  // 544 / 60 = 9 down, so a map unit need not be square. The tests keep an extent of 0 out of the
  // divisions, and one too large for the plan gives a scale of 0.
  if (geometry.extent_x > 0) geometry.scale_x = static_cast<int>(kPlanWidth / geometry.extent_x);
  if (geometry.extent_y > 0) geometry.scale_y = static_cast<int>(kPlanHeight / geometry.extent_y);
  return geometry;
}

// The row must be 0..11. The value comes from the current record, and what cannot be named falls
// back to the field name with the number, so a value outside its list is still visible.
std::string VehiclePanelText(const Editor& editor, int row) {
  const SectionState& state = editor.state;
  const int r = state.CurrentRecord;
  const int field = kPanelFields[static_cast<size_t>(row)];
  const int64_t v = ValueOf(state, r, field);
  const std::string name = FieldName(state, field);
  switch (row) {
    case kAltitudeRow:
    case kTargetTypeRow:
    case kMissionRow:
      if (std::optional<std::string> named = ListName(state, field, v)) return NameAndValue(name, *named);
      return NumberRow(name, v, true);
    case kTargetRow: {
      const int64_t type = ValueOf(state, r, vf::kTargetType);
      // kTargetX holds a building number, a vehicle record or a map coordinate, and the target
      // type tells which. With no target the number is still read as a building. A map position,
      // or a number out of range, is shown as a plain number.
      const bool building = type == vf::kTargetsBuilding || type == vf::kTargetsNothing;
      if (building && v >= 0 && v < kBuildings) return Fitted(kDependentMark + BuildingName(state, v));
      if (type == vf::kTargetsVehicle && v >= 0 && v <= state.LastRecord) {
        return Fitted(kDependentMark + VehicleName(state, v));
      }
      return NumberRow(name, v, false);
    }
    case kTargetBuildingRow:
      if (v >= 0 && v < kBuildings) return Fitted(BuildingName(state, v));
      return NumberRow(name, v, false);
    default:
      // The craft name is a text and not a number in FieldValues, so it is fetched by record. The
      // other rows handled here show a list name alone, without the field name.
      if (field == vf::kCraftName) return Fitted(VehicleName(state, r));
      if (std::optional<std::string> named = ListName(state, field, v)) return Fitted(*named);
      return NumberRow(name, v, true);
  }
}

namespace {

// ---- drawing the plan ----------------------------------------------------------------------

class Plan {
 public:
  Plan(Screen& screen, const VehicleMapGeometry& geometry) : screen_(screen), g_(geometry) {}

  Point MapPoint(int64_t x, int64_t y) const {
    return {kOriginX + g_.scale_x * x, kOriginY + g_.scale_y * y};
  }
  // The middle of the map unit whose corner MapPoint gives: with a scale of 8 it lies 4 pixels
  // further right and down.
  Point Centre(int64_t x, int64_t y) const {
    const Point p = MapPoint(x, y);
    return {p.x + RoundHalfEven(g_.scale_x / 2.0), p.y + RoundHalfEven(g_.scale_y / 2.0)};
  }

  // The centre of a building from the sums of its corners' coordinates.
  Point BuildingCentre(int64_t x_sum, int64_t y_sum) const {
    // Halving comes last so that no half map unit is lost: corners 3 and 6 at a scale of 5 give 24
    // + 45 / 2 = 46, while halving the sum 9 first would give 24 + 20 = 44.
    return {kOriginX + g_.scale_x * x_sum / 2, kOriginY + g_.scale_y * y_sum / 2};
  }

  // Fills the whole plan. DrawPlanWithin narrows the pixel clip beforehand, which limits the
  // clearing to the part being redrawn.
  void Clear() { screen_.PixelFillBox(kClipLeft, kClipTop, kClipRight, kClipBottom, 0); }

  // A line clipped to the plan (Liang-Barsky), so that far-away points draw only what lies inside.
  void Line(Point a, Point b, int colour) {
    // t runs from 0 at a to 1 at b, and t0..t1 is the stretch still inside. The clip is to the
    // whole plan even when a small part is redrawn, so the rounded ends, and with them the line's
    // pixels, are the same in a partial and a full drawing.
    double t0 = 0.0, t1 = 1.0;
    const double dx = static_cast<double>(b.x - a.x), dy = static_cast<double>(b.y - a.y);
    // One entry for each edge in the order left, right, top, bottom: p is the movement towards the
    // edge and q the distance left before it, negative when a lies outside.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {static_cast<double>(a.x - kClipLeft), static_cast<double>(kClipRight - a.x),
                        static_cast<double>(a.y - kClipTop), static_cast<double>(kClipBottom - a.y)};
    for (int i = 0; i < 4; ++i) {
      // The line runs parallel to this edge, so it is either wholly outside it or not limited by
      // it. This also keeps 0 out of the division, and a line of zero length inside the plan draws
      // as one point.
      if (p[i] == 0.0) {
        if (q[i] < 0.0) return;
        continue;
      }
      const double t = q[i] / p[i];
      // A negative p means the line enters across this edge, otherwise it leaves. A line moving
      // 1000 pixels right with 500 to go before the right edge gets t = 0.5 and stops halfway.
      // Once t0 passes t1 nothing is left inside.
      if (p[i] < 0.0) {
        t0 = std::max(t0, t);
      } else {
        t1 = std::min(t1, t);
      }
      if (t0 > t1) return;
    }
    auto at = [](int64_t from, double d, double t) {
      return static_cast<int>(std::lround(static_cast<double>(from) + d * t));
    };
    screen_.PixelLine(at(a.x, dx, t0), at(a.y, dy, t0), at(a.x, dx, t1), at(a.y, dy, t1), colour);
  }

  void Outline(Point a, Point b, int colour) {
    // The sides are clipped one by one, so a building partly off the plan keeps the sides that are
    // visible and gets no false side along the clip edge.
    Line({a.x, a.y}, {b.x, a.y}, colour);
    Line({a.x, b.y}, {b.x, b.y}, colour);
    Line({a.x, a.y}, {a.x, b.y}, colour);
    Line({b.x, a.y}, {b.x, b.y}, colour);
  }

  void Square(Point top_left, int colour) {
    const int64_t x1 = std::max<int64_t>(top_left.x, kClipLeft);
    const int64_t y1 = std::max<int64_t>(top_left.y, kClipTop);
    // The - 1 makes the square exactly one map unit in size, so squares on neighbouring units do
    // not overlap. MarkArea has to use the same size.
    const int64_t x2 = std::min<int64_t>(top_left.x + g_.scale_x - 1, kClipRight);
    const int64_t y2 = std::min<int64_t>(top_left.y + g_.scale_y - 1, kClipBottom);
    if (x1 > x2 || y1 > y2) return;
    screen_.PixelFillBox(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
                         static_cast<int>(y2), colour);
  }

  // A filled disc, row by row, clipped to the plan.
  void Disc(Point centre, int64_t radius, int colour) {
    for (int64_t dy = -radius; dy <= radius; ++dy) {
      const int64_t y = centre.y + dy;
      if (y < kClipTop || y > kClipBottom) continue;
      // Half the width of this pixel row, the fraction dropped: for radius 4 the row at dy = 3 has
      // sqrt(16 - 9) = 2.6, so 2, and is 5 pixels wide. The rows at dy = 4 and -4 are a single
      // pixel.
      const auto half = static_cast<int64_t>(std::sqrt(static_cast<double>(radius * radius - dy * dy)));
      const int64_t x1 = std::max<int64_t>(centre.x - half, kClipLeft);
      const int64_t x2 = std::min<int64_t>(centre.x + half, kClipRight);
      if (x1 <= x2)
        screen_.PixelFillBox(static_cast<int>(x1), static_cast<int>(y), static_cast<int>(x2),
                             static_cast<int>(y), colour);
    }
  }

 private:
  Screen& screen_;
  VehicleMapGeometry g_;
};

// How a vehicle shows on the plan: its mark (a disc for a vehicle on the road, a square for a
// flying one) and the line to its target, each with its colour.
struct VehicleLook {
  enum class Mark { kNone, kDisc, kSquare };
  Mark mark = Mark::kNone;
  Point at{};  // the disc's centre or the square's top-left corner
  int64_t radius = 0;
  int colour = 0;
  bool line = false;
  Point from{}, to{};
  int line_colour = 0;
  // DrawPass finds what to redraw by this comparison, so whatever affects a vehicle's drawing must
  // be a member here; otherwise a change to it would leave the old picture standing.
  bool operator==(const VehicleLook&) const = default;

  // Must cover every pixel that Disc or Square can set, since a changed mark is erased by clearing
  // this area. It is not clipped and may lie far outside the plan.
  Area MarkArea(const VehicleMapGeometry& g) const {
    if (mark == Mark::kDisc) return {at.x - radius, at.y - radius, at.x + radius, at.y + radius};
    if (mark == Mark::kSquare) return {at.x, at.y, at.x + g.scale_x - 1, at.y + g.scale_y - 1};
    return {};
  }
  // The rectangle around the whole line, so a long diagonal makes a large area although few of its
  // pixels belong to the line.
  Area LineArea() const { return line ? Area::Spanning(from, to) : Area{}; }
};

struct ViewState {
  int row = 0;            // the selected panel row
  bool all_lines = true;  // lines of every vehicle, or of the selected one only
  // What the plan shows in the pixel layer, vehicle by vehicle; empty when it shows none of them
  // (the screen was cleared).
  std::vector<VehicleLook> drawn;
};

void DrawFrames(Editor& editor, ViewState& view) {
  // The record of what is shown must go together with the screen: if it stayed, DrawPass would
  // take the vehicles for drawn and leave the plan blank.
  view.drawn.clear();
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(1, 1, 99, 37, 2);
  screen.Frame(2, 2, 68, 36, 1);
}

Area BuildingArea(const SectionState& state, const Plan& plan, int b) {
  return Area::Spanning(plan.MapPoint(BuildingValue(state, b, bf::kX1), BuildingValue(state, b, bf::kY1)),
                        plan.MapPoint(BuildingValue(state, b, bf::kX2), BuildingValue(state, b, bf::kY2)));
}

// The buildings' outlines that may draw inside `within`.
void DrawBuildings(const SectionState& state, Plan& plan, const Area& within) {
  for (int b = 0; b < BuildingCount(state); ++b) {
    // A test of the whole rectangle: a building that surrounds `within` passes although none of
    // its sides cross it. That costs some drawing but changes no pixel, as the pixel clip is set.
    if (!BuildingArea(state, plan, b).Meets(within)) continue;
    const int64_t owner = BuildingValue(state, b, bf::kOwner);
    const Point a = plan.MapPoint(BuildingValue(state, b, bf::kX1), BuildingValue(state, b, bf::kY1));
    const Point c = plan.MapPoint(BuildingValue(state, b, bf::kX2), BuildingValue(state, b, bf::kY2));
    plan.Outline(a, c, owner == 0 || owner == 256 ? 9 : 15);
  }
}

void AddTargetLine(const SectionState& state, const Plan& plan, int r, bool selected, VehicleLook& look) {
  const Point from = plan.Centre(ValueOf(state, r, vf::kCurrentX), ValueOf(state, r, vf::kCurrentY));
  const int64_t type = ValueOf(state, r, vf::kTargetType);
  // Despite the field's name this is a building number or a vehicle record for those two target
  // types, and an X coordinate only for a map position.
  const int64_t v = ValueOf(state, r, vf::kTargetX);
  if (type == vf::kTargetsBuilding && v >= 0 && v < BuildingCount(state)) {
    const int b = static_cast<int>(v);
    look.to = plan.BuildingCentre(BuildingValue(state, b, bf::kX1) + BuildingValue(state, b, bf::kX2),
                                  BuildingValue(state, b, bf::kY1) + BuildingValue(state, b, bf::kY2));
    // For all three kinds of target the selected vehicle's line is the plain colour plus 8, here 5
    // and 13.
    look.line_colour = selected ? 13 : 5;
  } else if (type == vf::kTargetsVehicle && v >= 0 && v <= state.LastRecord) {
    const int t = static_cast<int>(v);
    // The target's movement type is not looked at, so a line may end at an inactive vehicle that
    // has no mark.
    look.to = plan.Centre(ValueOf(state, t, vf::kCurrentX), ValueOf(state, t, vf::kCurrentY));
    look.line_colour = selected ? 12 : 4;
  } else if (type == vf::kTargetsMapPosition) {
    look.to = plan.Centre(v, ValueOf(state, r, vf::kTargetY));
    look.line_colour = selected ? 14 : 6;
  } else {
    // An unknown type or a number out of range leaves look.line false, so no line is drawn.
    return;
  }
  look.line = true;
  look.from = from;
}

std::vector<VehicleLook> LooksOf(const SectionState& state, const Plan& plan, const VehicleMapGeometry& g,
                                 const ViewState& view) {
  // One look for each record at the record's own index, inactive vehicles included, so that
  // DrawPass can compare two passes entry by entry.
  std::vector<VehicleLook> looks(static_cast<size_t>(std::max(state.LastRecord + 1, 0)));
  for (int r = 0; r <= state.LastRecord; ++r) {
    const int64_t movement = ValueOf(state, r, vf::kMovementType);
    if (movement == vf::kInactive) continue;
    VehicleLook& look = looks[static_cast<size_t>(r)];
    const bool selected = r == state.CurrentRecord;
    look.colour =
        selected ? 15 : (r < static_cast<int>(state.RecordColour.size()) ? state.RecordColour[r] : 7);
    const int64_t x = ValueOf(state, r, vf::kCurrentX), y = ValueOf(state, r, vf::kCurrentY);
    // A movement type that is none of those named here gets no mark, but it can still have a
    // target line.
    if (movement == vf::kRoad || movement == vf::kOverspawn) {
      look.mark = VehicleLook::Mark::kDisc;
      look.at = plan.Centre(x, y);
      look.radius = RoundHalfEven(g.scale_x / 2.0);
    } else if (movement == vf::kFlying) {
      look.mark = VehicleLook::Mark::kSquare;
      look.at = plan.MapPoint(x, y);
    }
    if (view.all_lines || selected) AddTargetLine(state, plan, r, selected, look);
  }
  return looks;
}

// The vehicles' marks and lines that may draw inside `within`, in order.
void DrawVehicles(const std::vector<VehicleLook>& looks, Plan& plan, const VehicleMapGeometry& g,
                  const Area& within) {
  // Record order decides what lies on top: later vehicles cover earlier ones, and a vehicle's line
  // covers its own mark. Partial and full drawing both come through here and so agree.
  for (const VehicleLook& look : looks) {
    if (look.MarkArea(g).Meets(within)) {
      if (look.mark == VehicleLook::Mark::kDisc) plan.Disc(look.at, look.radius, look.colour);
      if (look.mark == VehicleLook::Mark::kSquare) plan.Square(look.at, look.colour);
    }
    if (look.LineArea().Meets(within)) plan.Line(look.from, look.to, look.line_colour);
  }
}

constexpr Area kPlanInside = {kClipLeft, kClipTop, kClipRight, kClipBottom};
// Beyond this many parts that changed (T toggling every line), the whole plan is drawn once.
constexpr size_t kMostChangedAreas = 8;

// The plan inside `area`, cut to the plan: cleared and drawn again, clipped to it.
void DrawPlanWithin(Editor& editor, Plan& plan, const VehicleMapGeometry& g,
                    const std::vector<VehicleLook>& looks, const Area& area) {
  // A target or vehicle may lie far off the plan, so the area is cut before the casts to int; if
  // nothing remains there is nothing to redraw.
  const Area cut = {std::max(area.left, kPlanInside.left), std::max(area.top, kPlanInside.top),
                    std::min(area.right, kPlanInside.right), std::min(area.bottom, kPlanInside.bottom)};
  if (cut.Empty()) return;
  Screen& screen = editor.screen();
  // An Area includes its right and bottom pixels, so the clip is given one past them. It must be
  // set before Clear, or the whole plan would be wiped, and lifted at the end so that later pixel
  // drawing is not confined to this part.
  screen.ClipPixels(static_cast<int>(cut.left), static_cast<int>(cut.top), static_cast<int>(cut.right + 1),
                    static_cast<int>(cut.bottom + 1));
  plan.Clear();
  DrawBuildings(editor.state, plan, cut);
  DrawVehicles(looks, plan, g, cut);
  screen.UnclipPixels();
}

void DrawPanel(Editor& editor, const ViewState& view) {
  Screen& screen = editor.screen();
  for (int row = 0; row < kPanelRows; ++row) {
    const bool selected = row == view.row;
    screen.SetColor(selected ? 0 : 7, selected ? 7 : 0);
    screen.Locate(kPanelRow + row, kPanelColumn);
    screen.Print(VehiclePanelText(editor, row));
  }
  const std::array<std::pair<int, std::string>, 4> help = {{
      {34, "\x1B\x1A: Select Vehicle "},
      {33, "\x18\x19: Select Field"},
      {32, std::string(kDependentMark) + ": Edit Field  "},
      {31, " T: Toggle Lines"},
  }};
  screen.SetColor(7, 0);
  for (const auto& [row, text] : help) {
    screen.Locate(row, kPanelColumn);
    screen.Print(Fitted(text));
  }
}

// Draws the plan, or, where it shows the same vehicles already, only the parts where a vehicle's
// mark or line changed: each such part is cleared and everything that meets it drawn again in
// order, clipped to it, which gives there what drawing the whole plan would.
void DrawPass(Editor& editor, ViewState& view) {
  const SectionState& state = editor.state;
  const VehicleMapGeometry geometry = GeometryOfBuildings(state);
  // Without a drawable plan the panel still appears and its fields can be edited.
  if (geometry.Drawable()) {
    Plan plan(editor.screen(), geometry);
    std::vector<VehicleLook> looks = LooksOf(state, plan, geometry, view);
    std::vector<Area> changed;
    // After DrawFrames view.drawn is empty while there is at least one vehicle, so the sizes
    // differ and the whole plan is drawn.
    if (looks.size() == view.drawn.size()) {
      for (size_t r = 0; r < looks.size() && changed.size() <= kMostChangedAreas; ++r) {
        if (looks[r] == view.drawn[r]) continue;
        // Both looks count: the old one marks what must be erased, the new one what must appear.
        for (const VehicleLook* look : {&view.drawn[r], &looks[r]}) {
          for (const Area& area : {look->MarkArea(geometry), look->LineArea()}) {
            // A change of colour alone gives the same area twice, and it is kept once. Selecting
            // another vehicle thus changes at most two marks and two lines, 4 areas, well within
            // the limit of 8.
            if (!area.Empty() && std::find(changed.begin(), changed.end(), area) == changed.end())
              changed.push_back(area);
          }
        }
      }
    }
    if (looks.size() != view.drawn.size() || changed.size() > kMostChangedAreas) {
      DrawPlanWithin(editor, plan, geometry, looks, kPlanInside);
    } else {
      // With no changes, as after moving between panel rows, this draws nothing. Changed areas may
      // overlap, because each is completely redrawn from the new looks.
      for (const Area& area : changed) DrawPlanWithin(editor, plan, geometry, looks, area);
    }
    view.drawn = std::move(looks);
  }
  DrawPanel(editor, view);
}

// Enter on a panel row: the field's own edit, as the vehicles section edits it. Numbers are typed
// on the row, the craft name as a text of its 42 bytes.
void EditPanelField(Editor& editor, const ViewState& view) {
  SectionState& state = editor.state;
  const int field = kPanelFields[static_cast<size_t>(view.row)];
  // Leaves CurrentField untouched when the record lacks the field.
  if (!state.HasField(state.CurrentRecord, field)) return;
  state.CurrentField = field;
  const FieldSpecEntry field_spec = state.SpecOf(state.CurrentRecord, field);
  const int row = kPanelRow + view.row;
  if (IsTextWidth(field_spec.width)) {
    std::string& text =
        state.TextGrid[static_cast<size_t>(state.CurrentRecord)][static_cast<size_t>(field_spec.edit_kind)];
    // The input ends at column 98, the panel's last. With 42 bytes it starts at column 57, left of
    // the panel and over the plan, which is one reason the caller draws the frames again.
    std::string typed =
        LineInput(editor, text, 99 - field_spec.width, row, field_spec.width, InputMode::Text, 14, 1);
    // The stored text keeps its fixed width, filled with zero bytes after a shorter name.
    typed.resize(static_cast<size_t>(field_spec.width), '\0');
    text = std::move(typed);
  } else if (field_spec.edit_kind == 0) {
    const int digits = ValueDigits(field_spec.width);
    int64_t& value = state.FieldValues(state.CurrentRecord, field);
    // One cell more than the digits, ending at column 98: five digits start at column 93 and take
    // six cells.
    value = ParseNumber(
        LineInput(editor, std::to_string(value), 98 - digits, row, digits + 1, InputMode::Number, 14, 1));
  } else {
    ValueEntry(editor, field_spec.edit_kind);
  }
}

}  // namespace

// Moves the section's CurrentRecord itself, so on return the browse loop stands on the vehicle
// last selected here. The frames are drawn before the first pass, since DrawPass draws only the
// plan and the panel.
void CityVehicleMap(Editor& editor) {
  SectionState& state = editor.state;
  if (state.LastRecord < 0) return;
  ViewState view;
  DrawFrames(editor, view);
  for (;;) {
    DrawPass(editor, view);
    const int key = editor.console.ReadKey();
    switch (key) {
      case kKeyLeft:
        state.CurrentRecord = state.CurrentRecord <= 0 ? state.LastRecord : state.CurrentRecord - 1;
        break;
      case kKeyRight:
        state.CurrentRecord = state.CurrentRecord >= state.LastRecord ? 0 : state.CurrentRecord + 1;
        break;
      case kKeyUp:
        view.row = view.row == 0 ? kPanelRows - 1 : view.row - 1;
        break;
      case kKeyDown:
        view.row = view.row == kPanelRows - 1 ? 0 : view.row + 1;
        break;
      case kKeyEnter:
        EditPanelField(editor, view);
        // The edit may have drawn over the screen and moved the vehicle, so everything is drawn
        // afresh.
        DrawFrames(editor, view);
        break;
      case 'T':
      case 't':
        view.all_lines = !view.all_lines;  // the lines that go or come are drawn as changes
        break;
      case kKeyClose:
        // An answer of 1 ends the program by exception; after any other the map goes on.
        if (LeaveCheck(editor) == 1) throw ProgramExit{};
        DrawFrames(editor, view);
        break;
      default:
        // Character keys not handled above leave the view, while other extended keys are ignored.
        if (!IsExtendedKey(key)) return;
        break;
    }
  }
}

}  // namespace quord
