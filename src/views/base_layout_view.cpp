// The base layout view: tile i of the current base is field i, drawn as a square of 70 x 70 pixels
// at (120 + 70 x column, 16 + 70 x row) inside a double frame from column 15 to 86. The squares
// the pixel layer already shows in the right colour are not drawn again, so a key redraws only the
// tiles it changed.
#include "views/base_layout_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/save.h"
#include "engine/value_entry.h"
#include "platform/keys.h"
#include "platform/program_end.h"

namespace quord {

namespace {

constexpr int kPlanColumns = 8;
constexpr int kRowHeight = Screen::kHeight / Screen::kRows;    // 16 pixels
constexpr int kTileSize = 35 * kRowHeight / kPlanColumns;      // 70 pixels
constexpr int kFrameColumn = (Screen::kCols - kTileSize) / 2;  // 15
constexpr int kFrameRight = Screen::kCols + 1 - kFrameColumn;  // 86
constexpr int kPlanLeft = Screen::kCellWidth * kFrameColumn;   // 120
constexpr int kPlanTop = kRowHeight;                           // 16
constexpr int kFreeTilesRow = 2;
constexpr int kFreeTilesWidth = kFrameColumn - 1;  // up to the frame
constexpr int64_t kEarth = 0;
constexpr int64_t kCorridor = 1;
constexpr int kNotDrawn = -1;

// The colour each tile's square shows in the pixel layer, and the one it is to show.
struct PlanPicture {
  std::vector<int> drawn;
  std::vector<int> wanted;
  void Forget() { drawn.assign(drawn.size(), kNotDrawn); }
};

int LastTile(const SectionState& state) {
  return state.LastFieldOf(state.CurrentRecord);
}

// The frame's top edge with the base's name on it; the rest of the frame never changes.
void DrawNameEdge(Editor& editor) {
  Screen& screen = editor.screen();
  const SectionState& state = editor.state;
  screen.SetColor(15, 0);
  screen.Locate(1, kFrameColumn);
  std::string edge(kFrameRight - kFrameColumn + 1, static_cast<char>(205));
  edge.front() = static_cast<char>(201);
  edge.back() = static_cast<char>(187);
  screen.Print(edge);
  screen.SetColor(0, 15);
  screen.Locate(1, kFrameColumn + 1);
  screen.Print(state.TextGrid[state.CurrentRecord][0]);
}

void DrawScreen(Editor& editor, PlanPicture& picture) {
  Screen& screen = editor.screen();
  screen.SetColor(15, 0);
  screen.Cls();
  screen.Frame(kFrameColumn, 1, kFrameRight, Screen::kRows, 2);
  DrawNameEdge(editor);
  picture.Forget();
}

// Draws the squares whose colour changed, each run of neighbours in a row that take the same
// colour as one box; returns the number of free tiles (corridors).
int DrawTiles(Editor& editor, PlanPicture& picture) {
  const SectionState& state = editor.state;
  Screen& screen = editor.screen();
  const size_t tiles = static_cast<size_t>(LastTile(state) + 1);
  std::vector<int>& drawn = picture.drawn;
  std::vector<int>& wanted = picture.wanted;
  if (drawn.size() != tiles) drawn.assign(tiles, kNotDrawn);
  wanted.resize(tiles);
  int free_tiles = 0;
  for (size_t i = 0; i < tiles; ++i) {
    const int64_t value = state.FieldValues(state.CurrentRecord, static_cast<int>(i));
    if (value == kCorridor) ++free_tiles;
    wanted[i] = TileColour(value, static_cast<int>(i) == state.CurrentField);
  }
  for (size_t first = 0; first < tiles; ++first) {
    if (drawn[first] == wanted[first]) continue;
    const int colour = wanted[first];
    size_t end = first;  // the last tile of the run
    while (end + 1 < tiles && (end + 1) % kPlanColumns != 0 && drawn[end + 1] != wanted[end + 1] &&
           wanted[end + 1] == colour) {
      ++end;
    }
    const int x = kPlanLeft + kTileSize * static_cast<int>(first % kPlanColumns);
    const int y = kPlanTop + kTileSize * static_cast<int>(first / kPlanColumns);
    screen.PixelFillBox(x, y, x + kTileSize * static_cast<int>(end - first + 1) - 1, y + kTileSize - 1,
                        colour);
    std::fill(drawn.begin() + static_cast<std::ptrdiff_t>(first),
              drawn.begin() + static_cast<std::ptrdiff_t>(end + 1), colour);
    first = end;
  }
  return free_tiles;
}

// Blanks after the count, so that a shorter count leaves no digit of the one before.
void PrintFreeTiles(Screen& screen, int free_tiles) {
  std::string text = "Free tiles: " + std::to_string(free_tiles);
  if (text.size() < kFreeTilesWidth) text.resize(kFreeTilesWidth, ' ');
  screen.SetColor(7, 0);
  screen.Locate(kFreeTilesRow, 1);
  screen.Print(text);
}

// Enter: the selected tile takes the next value its list names, wrapping past ValueListMax to 0.
void StepTile(SectionState& state) {
  const int record = state.CurrentRecord;
  const int tile = state.CurrentField;
  const int code = state.FieldListCode[state.TypeOf(record)][tile];
  int64_t& value = state.FieldValues(record, tile);
  value = NextNamedValue(state.ValueLists.Row(code), value, state.ValueListMax);
}

void ShowOtherBase(Editor& editor, int step) {
  SectionState& state = editor.state;
  const int count = state.LastRecord + 1;
  state.CurrentRecord = (state.CurrentRecord + step + count) % count;
  if (state.CurrentField > LastTile(state)) state.CurrentField = 0;
  DrawNameEdge(editor);
}

// Whether the view can show the current record: a record with tiles, and a selected tile among
// them.
bool HoldsPlan(SectionState& state) {
  if (state.LastRecord < 0 || state.CurrentRecord < 0 || state.CurrentRecord > state.LastRecord) return false;
  if (state.CurrentRecord >= static_cast<int>(state.TextGrid.size()) ||
      state.TextGrid[state.CurrentRecord].empty())
    return false;
  if (LastTile(state) < 0 || state.FieldValues.Cols() <= LastTile(state)) return false;
  if (state.CurrentField < 0 || state.CurrentField > LastTile(state)) state.CurrentField = 0;
  return true;
}

}  // namespace

int MovedTile(int key, int tile, int last) {
  const int tiles = last + 1;
  int moved = tile;
  switch (key) {
    case kKeyLeft:
      return tile <= 0 ? last : tile - 1;
    case kKeyRight:
      return tile >= last ? 0 : tile + 1;
    case kKeyUp:
      moved = tile - kPlanColumns;
      if (moved < 0) moved += tiles;
      break;
    case kKeyDown:
      moved = tile + kPlanColumns;
      if (moved > last) moved -= tiles;
      break;
    default:
      return tile;
  }
  // A plan of fewer tiles than a row has no other tile in the column.
  return moved >= 0 && moved <= last ? moved : tile;
}

int TileColour(int64_t value, bool selected) {
  if (value == kEarth) return selected ? 7 : 8;
  if (value == kCorridor) return selected ? 15 : 0;
  return selected ? 13 : 5;
}

void BaseLayoutView(Editor& editor) {
  SectionState& state = editor.state;
  if (!HoldsPlan(state)) return;
  PlanPicture picture;
  DrawScreen(editor, picture);
  for (;;) {
    PrintFreeTiles(editor.screen(), DrawTiles(editor, picture));
    const int key = editor.console.ReadKey();
    switch (key) {
      case kKeyPgUp:
        ShowOtherBase(editor, -1);
        break;
      case kKeyPgDn:
        ShowOtherBase(editor, +1);
        break;
      case kKeyEnter:
        StepTile(state);
        break;
      case kKeyClose:
        if (LeaveCheck(editor) == 1) throw ProgramExit{};
        DrawScreen(editor, picture);
        break;
      default:
        if (!IsExtendedKey(key)) return;  // any other character key, Esc included, leaves
        state.CurrentField = MovedTile(key, state.CurrentField, LastTile(state));
        break;
    }
  }
}

}  // namespace quord
