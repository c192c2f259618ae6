/*
 * Supplies the city sections with shared work on saved games: labelling fields from runs, reading
 * buildings and texts, naming records and following records that move. The functions keep no state
 * and work on the Editor or SectionState passed in. The building table is checked against the file
 * length before its first value is read. RecordsAfterMove changes no record; its caller uses the
 * list to correct numbers that refer to moved records.
 */
#include "sections/savegames/city_save_tables.h"

#include <algorithm>

#include "engine/browse.h"
#include "engine/message_box.h"
#include "engine/readers.h"
#include "sections/savegames/field_runs.h"

namespace quord {

// Walks the runs with `first` as the field number where each begins. A negative first_number means
// the name stands alone, so 0 is a real number. A field past the last run gives an empty text.
std::string NameOfRunField(std::span<const FieldRun> runs, int field) {
  int first = 0;
  for (const FieldRun& run : runs) {
    if (field < first + run.count) {
      if (run.first_number < 0) return run.name;
      return run.name + std::to_string(run.first_number + field - first) + run.suffix;
    }
    first += run.count;
  }
  return {};
}

std::vector<std::vector<int64_t>> ReadSavedBuildings(const Editor& editor, int columns) {
  const GameFile& file = editor.state.SectionFile;
  file.CurrentLength();
  RequireInside(file, kSavedBuildingsOffset, int64_t{kSavedBuildings} * kSavedBuildingSize);
  std::vector<std::vector<int64_t>> buildings(kSavedBuildings, std::vector<int64_t>(columns));
  for (int b = 0; b < kSavedBuildings; ++b) {
    int64_t at = kSavedBuildingsOffset + int64_t{b} * kSavedBuildingSize;
    // Widths change from two bytes to one at field 106, so the position is carried along field by
    // field. Columns beyond 120 stay zero.
    for (int f = 0; f < columns && f < kBuildingFields; ++f) {
      const int width = f < kBuildingTwoByteFields ? 2 : 1;
      buildings[b][f] = ReadValueAt(file, at, width);
      at += width;
    }
  }
  return buildings;
}

std::string ReadSavedText(const Editor& editor, int64_t offset, int bytes) {
  const GameFile& file = editor.state.SectionFile;
  file.CurrentLength();
  FileCursor cursor{&file, offset};
  return ReadBytes(cursor, bytes);
}

void NameRecordsByNumber(SectionState& state, const std::string& stem) {
  for (int r = 0; r <= state.LastRecord && r < static_cast<int>(state.TextGrid.size()); ++r) {
    state.TextGrid[r][0] = stem + std::to_string(r + 1);
    state.TextGrid[r][1] = state.TextGrid[r][0];
  }
}

void TrimRecordNames(SectionState& state) {
  for (std::vector<std::string>& texts : state.TextGrid) {
    for (size_t column = 0; column < 2 && column < texts.size(); ++column)
      texts[column] = TrimBlanks(texts[column]);
  }
}

void ShowSectionMessage(Editor& editor, const std::string& title, const std::string& line) {
  const size_t width = std::max(title.size(), line.size());
  auto centred = [width](const std::string& text) {
    const size_t before = (width - text.size()) / 2;
    return std::string(before, ' ') + text + std::string(width - text.size() - before, ' ');
  };
  MessageBox box(centred(title), 1);
  box.SetLine(0, centred(line));
  box.SetDuration(2000);
  box.Show(editor);
}

std::vector<int> RecordsAfterMove(RecordCommand command, int from, int to, int count) {
  std::vector<int> after(static_cast<size_t>(std::max(count, 0)));
  for (int r = 0; r < count; ++r) after[r] = r;
  auto inside = [count](int r) { return r >= 0 && r < count; };
  if (!inside(from) || !inside(to) || from == to) return after;
  if (command == RecordCommand::Swap) {
    after[from] = to;
    after[to] = from;
  } else if (command == RecordCommand::Insert) {
    // Insert from 1 to 3 among five records gives 0, 3, 1, 2, 4. The loop also writes the entry of
    // `from`, so that one must be set afterwards.
    const int step = to > from ? -1 : 1;  // the records between move one place towards `from`
    for (int r = std::min(from, to); r <= std::max(from, to); ++r) after[r] = r + step;
    after[from] = to;
  }
  return after;
}

}  // namespace quord
