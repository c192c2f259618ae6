// The generic loader and describer: they interpret a section's layout tables. Every block is read
// or checked against its file before the section state is touched, so a section whose data does
// not lie inside its file leaves the previous state as it was.
#include "engine/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/browse.h"
#include "engine/readers.h"
#include "platform/program_end.h"

namespace quord {

namespace {

int StoredBytes(int width) {
  if (IsNumericWidth(width)) return width < 0 ? -width : width;
  if (IsTextWidth(width)) return width;
  return 0;
}

bool NamesTable(const TableRef& ref) {
  return ref.ufo_index >= 0 || ref.tac_index >= 0 || ref.fixed_offset >= 0;
}

bool StoredApart(const FieldDef& field) {
  return NamesTable(field.table);
}

int TextColumnOf(const FieldDef& field) {
  return static_cast<int>(field.edit_kind);
}

// The fields of each record type as the current part holds them: a field stored apart in a table
// that SectionFile lacks is left out, and so are the fields after it.
using PartFields = std::vector<std::span<const FieldDef>>;

PartFields FieldsInPart(const Editor& editor, const SectionLayout& layout) {
  PartFields types;
  for (const RecordTypeDef& type : layout.types) {
    const std::span<const FieldDef> fields = type.fields;
    auto held = [&](const FieldDef& field) {
      return !StoredApart(field) || ResolveTable(editor, field.table) >= 0;
    };
    size_t count = 0;
    while (count < fields.size() && held(fields[count])) ++count;
    if (std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(count), fields.end(), held)) {
      throw RuntimeFault(9, std::string("a field this part lacks before one it holds in ") + layout.name);
    }
    types.push_back(fields.first(count));
  }
  return types;
}

int FieldColumns(const PartFields& types) {
  size_t columns = 1;
  for (const std::span<const FieldDef> fields : types) columns = std::max(columns, fields.size());
  return static_cast<int>(columns);
}

// At least the three name columns, and room for the three columns of every text field.
int TextColumns(const SectionLayout& layout, const PartFields& types) {
  int columns = std::max(layout.text_columns, 3);
  for (const std::span<const FieldDef> fields : types) {
    for (const FieldDef& field : fields) {
      if (IsTextWidth(field.width)) columns = std::max(columns, TextColumnOf(field) + 3);
    }
  }
  return columns;
}

// Where a field of the record at record_start, the index_in_run-th of its run, lies in SectionFile.
int64_t FieldPosition(const Editor& editor, const FieldDef& field, int64_t record_start, int index_in_run) {
  if (!StoredApart(field)) return record_start + field.offset;
  return ResolveTable(editor, field.table) + int64_t{index_in_run} * field.stride + field.offset;
}

// The records of each run as SectionFile holds them: its count, or for a run up to the file's end
// as many whole records as lie in the file from the run's start, at most its count. A file too
// short for one record is refused like any table that does not lie inside its file.
using RunCounts = std::vector<int>;

RunCounts RecordsOfRuns(const Editor& editor, const SectionLayout& layout) {
  const GameFile& file = editor.state.SectionFile;
  RunCounts counts;
  for (const RecordRun& run : layout.runs) {
    if (!run.up_to_file_end || run.count <= 0) {
      counts.push_back(run.count);
      continue;
    }
    const int64_t start = ResolveTable(editor, run.start);
    const int64_t length = std::min(file.Length(), file.CurrentLength());
    RequireInside(file, start, run.record_size);
    const int64_t whole = run.record_size > 0 ? (length - start) / run.record_size : 0;
    counts.push_back(static_cast<int>(std::clamp<int64_t>(whole, 1, run.count)));
  }
  return counts;
}

int RecordCount(const RunCounts& counts) {
  int count = 0;
  for (int runs_records : counts) count += runs_records;
  return count;
}

bool SeparateNames(const SectionLayout& layout) {
  return layout.name_mode == NameMode::SeparateList;
}

// The rows of a separate name list: up to the end of its last block.
int NameListRows(const SectionLayout& layout) {
  int rows = 0;
  for (const NameBlockDef& block : layout.names) rows = std::max(rows, block.first_record + block.count);
  return rows;
}

bool IsTacticalSavedGame(int part_code) {
  return part_code >= 13 && part_code <= 22;
}

bool IsTacticalPart(int part_code) {
  return part_code == 2 || IsTacticalSavedGame(part_code);
}

// Whether the file of a slot is TACP.EXE (or a file of the tactical game), whose tables
// TacOffsets locates. CompanionFile is the other executable in the rules parts and the one that
// supplies the names elsewhere; BackupFile copies SectionFile in the rules parts and that
// executable elsewhere.
bool SlotIsTactical(int part_code, int slot) {
  bool rules_part = part_code == 1 || part_code == 2;
  bool companion = slot == 1 || (slot == 2 && !rules_part);
  if (companion) return part_code == 1 || IsTacticalSavedGame(part_code);
  return IsTacticalPart(part_code);
}

// The offset-table index of a name block in the executable written first (column 1) and in the
// other one (column 2): the battlescape part writes TACP.EXE first.
int OffsetIndexOf(const Editor& editor, const TableRef& ref, int column) {
  bool tactical_first = IsTacticalPart(editor.state.PartCode);
  bool tactical = (column == 1) == tactical_first;
  return tactical ? ref.tac_index : ref.ufo_index;
}

// The file slot a list or name block is read from; FileSlot::CityExecutable stands for the one that
// is UFO2P.EXE.
int ListSlot(const Editor& editor, FileSlot file_slot) {
  const int slot = static_cast<int>(file_slot);
  if (file_slot != FileSlot::CityExecutable) return slot;
  const int part = editor.state.PartCode;
  if (part == 1) return 0;
  if (!SlotIsTactical(part, 1)) return 1;
  throw RuntimeFault(9, "UFO2P.EXE is not open in part " + std::to_string(part));
}

// How far each file slot may be read, looked up once per step (the loader, the describer) at the
// slot's first block: the steps read many small blocks, and each look asks the system.
class ReadableEnds {
 public:
  explicit ReadableEnds(const Editor& editor) : editor_(editor) {}
  int64_t Of(int slot) {
    const GameFile& file = FileOfSlot(editor_, slot);
    int64_t& end = ends_[static_cast<size_t>(slot)];
    if (end < 0) end = ReadableEnd(file);
    return end;
  }

 private:
  const Editor& editor_;
  std::array<int64_t, 3> ends_{-1, -1, -1};
};

// count zero-terminated strings at a table of the file of a slot, as views of its bytes.
std::vector<std::string_view> StringsIn(const Editor& editor, ReadableEnds& ends, const TableRef& start,
                                        int slot, int count) {
  FileCursor cursor{&FileOfSlot(editor, slot), ResolveTableIn(editor, start, slot)};
  return ReadStringViews(cursor, count, ends.Of(slot));
}

// The names of a block as the file holds them: views of its bytes, kept until they are stored.
struct LoadedNames {
  const NameBlockDef* block;
  std::vector<std::string_view> names;
  bool shown_only = false;  // read from another file than SectionFile
};

// A separate name list is one block of rows, however many records there are; it is written back
// as one list, so it takes no other block beside it.
void CheckNameBlocks(const SectionLayout& layout, int record_count) {
  const bool separate = SeparateNames(layout);
  if (separate && layout.names.size() != 1) {
    throw RuntimeFault(9, std::string("a separate name list is one name block in ") + layout.name);
  }
  for (const NameBlockDef& block : layout.names) {
    const bool gap_inside = block.gap.records == 0 ||
                            (block.gap.records > 0 && block.gap.after >= 1 && block.gap.after <= block.count);
    const bool outside = block.first_record < 0 || block.count < 0 || !gap_inside ||
                         (!separate && block.first_record + SpannedRecords(block) > record_count);
    if (outside || block.group < 0 || block.group >= kFixedNameGroup) {
      throw RuntimeFault(9, std::string("name block outside the records of ") + layout.name);
    }
  }
}

// A city saved game's section whose names lie in UFO2P.EXE, its CompanionFile, and are written
// (NameMode 1) renames them there: the save writes such a section's name groups into CompanionFile.
bool RenamedInCompanion(const Editor& editor, const SectionLayout& layout, int slot) {
  const int part = editor.state.PartCode;
  return slot == 1 && layout.name_mode == NameMode::OwnFile && part >= 3 && part <= 12;
}

std::vector<LoadedNames> ReadNameBlocks(const Editor& editor, ReadableEnds& ends, const SectionLayout& layout,
                                        int record_count) {
  CheckNameBlocks(layout, record_count);
  std::vector<LoadedNames> loaded;
  loaded.reserve(layout.names.size());
  for (const NameBlockDef& block : layout.names) {
    const int slot = ListSlot(editor, block.slot);
    const bool shown_only = slot != 0 && !SeparateNames(layout) && !RenamedInCompanion(editor, layout, slot);
    loaded.push_back({&block, StringsIn(editor, ends, block.start, slot, block.count), shown_only});
  }
  return loaded;
}

// The backup of a separate name list, from BackupFile at the list's place in the file it lies in.
std::vector<LoadedNames> ReadBackupNameList(const Editor& editor, ReadableEnds& ends,
                                            const SectionLayout& layout) {
  std::vector<LoadedNames> loaded;
  if (!SeparateNames(layout)) return loaded;
  for (const NameBlockDef& block : layout.names) {
    loaded.push_back({&block, StringsIn(editor, ends, block.start, 2, block.count)});
  }
  return loaded;
}

// The records' fields of a separate name list's section are numbers: its TextGrid rows are the
// list's, not the records'.
void CheckSeparateNames(const SectionLayout& layout, const PartFields& types) {
  if (!SeparateNames(layout)) return;
  for (const std::span<const FieldDef> fields : types) {
    if (std::any_of(fields.begin(), fields.end(), [](const FieldDef& f) { return IsTextWidth(f.width); })) {
      throw RuntimeFault(9, std::string("a text field beside a separate name list in ") + layout.name);
    }
  }
}

// Returns how far SectionFile may be read, as the checks found it.
int64_t CheckRecordRuns(const Editor& editor, const SectionLayout& layout, const PartFields& types,
                        const RunCounts& counts) {
  const GameFile& file = editor.state.SectionFile;
  // another program may have shortened it since the part menu opened it
  const int64_t readable_end = file.IsOpen() ? ReadableEnd(file) : 0;
  for (size_t i = 0; i < layout.runs.size(); ++i) {
    const RecordRun& run = layout.runs[i];
    if (run.record_type < 0 || run.record_type >= static_cast<int>(layout.types.size())) {
      throw RuntimeFault(9, std::string("record type outside the layout of ") + layout.name);
    }
    const int count = counts[i];
    if (count <= 0) continue;
    int64_t first = ResolveTable(editor, run.start);
    int64_t last = first + int64_t{count - 1} * run.record_size;
    // Checked here, in the loop over every field of the run; RequireInside throws for what lies outside.
    auto require_inside = [&](int64_t position, int bytes) {
      if (!file.IsOpen() || !file.Contains(position, bytes)) RequireInside(file, position, bytes);
    };
    for (const FieldDef& field : types[run.record_type]) {
      int bytes = StoredBytes(field.width);
      if (bytes == 0) continue;
      require_inside(FieldPosition(editor, field, first, 0), bytes);
      require_inside(FieldPosition(editor, field, last, count - 1), bytes);
    }
  }
  return readable_end;
}

void CheckFixedNames(const SectionLayout& layout, int record_count) {
  if (layout.numbered_names != nullptr) return;
  if (!layout.fixed_names.empty() && static_cast<int>(layout.fixed_names.size()) != record_count) {
    throw RuntimeFault(9, std::string("one built-in name per record, not so in ") + layout.name);
  }
}

struct MirrorSettings {
  int delta = 0;
  int skip_fields = 0;
};

// The second pass of a section kept in both executables: the distance of the first run's table
// from SectionFile to CompanionFile, and the trailing fields of record type 0 it leaves out.
MirrorSettings MirrorOf(const Editor& editor, const SectionLayout& layout, const PartFields& types) {
  MirrorSettings mirror{0, layout.mirror_skip_fields};
  if (!layout.mirrored) return mirror;
  const int64_t here = layout.runs.empty() ? -1 : ResolveTable(editor, layout.runs.front().start);
  const int64_t there = layout.runs.empty() ? -1 : ResolveTableIn(editor, layout.runs.front().start, 1);
  if (here < 0 || there < 0) {
    throw RuntimeFault(9, std::string("no table in the other executable for ") + layout.name);
  }
  mirror.delta = static_cast<int>(there - here);
  if (!types.empty()) {
    const std::span<const FieldDef> fields = types.front();
    for (size_t f = fields.size(); f > 0; --f) {
      const FieldDef& field = fields[f - 1];
      if (!StoredApart(field) || ResolveTableIn(editor, field.table, 1) >= 0) break;
      ++mirror.skip_fields;
    }
  }
  return mirror;
}

void ResetSettings(SectionState& state, const SectionLayout& layout, const MirrorSettings& mirror) {
  state.CurrentRecord = 0;
  state.CurrentField = 0;
  state.Focus = 0;
  state.CopySource = kNoCopySource;
  state.ValueListMax = layout.value_list_max;
  state.ViewKind = static_cast<int>(layout.view_kind);
  state.NameMode = static_cast<int>(layout.name_mode);
  state.NameField = layout.name_field;
  state.MirrorPass = layout.mirrored ? 1 : 0;
  state.MirrorSkipFields = mirror.skip_fields;
  state.MirrorDelta = mirror.delta;
}

// `rows` rows of `columns` empty texts. The rows and texts the table held before are kept with
// their memory: a section opened again fills them without asking for any.
void ResetTexts(std::vector<std::vector<std::string>>& table, size_t rows, size_t columns) {
  table.resize(rows);
  for (std::vector<std::string>& row : table) {
    row.resize(columns);
    for (std::string& text : row) text.clear();
  }
}

// The catalogue of every record type with no names, comments or lists, its entries kept as
// ResetTexts keeps texts.
void ResetCatalogue(SectionState& state, size_t types, size_t field_columns) {
  state.FieldCatalogue.resize(types);
  for (std::vector<CatalogueEntry>& entries : state.FieldCatalogue) {
    entries.resize(field_columns);
    for (CatalogueEntry& entry : entries) {
      entry.name.clear();
      entry.comment.clear();
    }
  }
  state.FieldListCode.resize(types);
  for (std::vector<int32_t>& codes : state.FieldListCode) codes.assign(field_columns, kListPlain);
}

// The catalogue is filled afresh at every open, and a section's field names are mostly too long to
// be kept inside their strings: each would ask for memory of its own at every open. So the
// catalogue's entries are kept for every layout opened before, and an open takes back the entries
// its layout had (the state's own when it opens the same layout again) and puts those of the
// layout open before aside. Sections are opened on one thread.
void TakeBackCatalogue(Editor& editor, const SectionLayout& layout) {
  using Catalogue = std::vector<std::vector<CatalogueEntry>>;
  static std::vector<std::pair<const SectionLayout*, Catalogue>> put_aside;
  if (editor.layout == &layout) return;
  auto aside_for = [&](const SectionLayout* owner) -> Catalogue& {
    for (auto& [layout_aside, catalogue] : put_aside) {
      if (layout_aside == owner) return catalogue;
    }
    return put_aside.emplace_back(owner, Catalogue()).second;
  };
  Catalogue& taken = aside_for(&layout);
  Catalogue open = std::move(editor.state.FieldCatalogue);
  editor.state.FieldCatalogue = std::move(taken);
  taken.clear();
  if (editor.layout != nullptr) aside_for(editor.layout) = std::move(open);
}

void ResetTables(SectionState& state, const SectionLayout& layout, const PartFields& part_types,
                 int record_count) {
  int field_columns = FieldColumns(part_types);
  int types = std::max<int>(1, static_cast<int>(part_types.size()));
  state.LastRecord = record_count - 1;
  state.LastField.assign(types, -1);
  state.FieldSpec.assign(types, std::vector<FieldSpecEntry>(field_columns));
  ResetCatalogue(state, static_cast<size_t>(types), static_cast<size_t>(field_columns));
  for (size_t t = 0; t < part_types.size(); ++t) {
    const std::span<const FieldDef> fields = part_types[t];
    state.LastField[t] = static_cast<int>(fields.size()) - 1;
    for (size_t f = 0; f < fields.size(); ++f) {
      state.FieldSpec[t][f] = {fields[f].width, static_cast<int32_t>(fields[f].edit_kind)};
    }
  }
  state.RecordType.assign(record_count, 0);
  const int text_rows = SeparateNames(layout) ? NameListRows(layout) : record_count;
  ResetTexts(state.TextGrid, static_cast<size_t>(text_rows),
             static_cast<size_t>(TextColumns(layout, part_types)));
  state.NameGroup.assign(record_count, kFixedNameGroup);
  state.RecordColour.assign(record_count, 7);
  // every cell is written by ReadRecordRuns; LoadedValues, BackupValues: the describer's
  state.FieldValues.Resize(record_count, field_columns);
  state.FieldPositions.Resize(record_count, field_columns);
  state.ValueLists.Clear();
  state.PickList.Clear();
  state.AuxTable.clear();
}

// The records of a block's gap show the name before the gap in the name columns (the one as
// loaded too, so that the leave check finds nothing changed) and in the backup column: fixed.
void StoreGapNames(SectionState& state, const NameBlockDef& block) {
  if (block.gap.records <= 0) return;
  const std::string shown = state.TextGrid[NameRecord(block, block.gap.after - 1)][0];
  for (int i = 0; i < block.gap.records; ++i) {
    std::vector<std::string>& texts = state.TextGrid[block.first_record + block.gap.after + i];
    texts[0] = texts[1] = texts[2] = shown;
    state.NameGroup[block.first_record + block.gap.after + i] = kFixedNameGroup;
  }
}

// A name, or a text field's text (from its TextGrid column on), into the text's two columns: as
// it is now and as loaded.
void StoreName(std::vector<std::string>& texts, std::string_view name) {
  texts[0].assign(name);
  texts[1].assign(name);
}
void StoreName(std::vector<std::string>& texts, int column, std::string_view text) {
  texts[static_cast<size_t>(column)].assign(text);
  texts[static_cast<size_t>(column) + 1].assign(text);
}

// The name without the blanks at both ends.
std::string_view Trimmed(std::string_view name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Names of another file than SectionFile: shown as stored, fixed.
void StoreShownNames(SectionState& state, const LoadedNames& block) {
  for (int i = 0; i < block.block->count; ++i) {
    StoreName(state.TextGrid[NameRecord(*block.block, i)], block.names[i]);
  }
  StoreGapNames(state, *block.block);
}

void StoreNames(Editor& editor, const std::vector<LoadedNames>& loaded) {
  SectionState& state = editor.state;
  int groups = 1;
  for (const LoadedNames& block : loaded) {
    if (!block.shown_only) groups = std::max(groups, block.block->group + 1);
  }
  state.NameBudget.assign(groups, {0, 0, 0});
  for (const LoadedNames& block : loaded) {
    if (block.shown_only) {
      StoreShownNames(state, block);
      continue;
    }
    const NameBlockDef& def = *block.block;
    std::array<int32_t, 3>& budget = state.NameBudget[def.group];
    budget[1] = OffsetIndexOf(editor, def.start, 1);
    if (state.NameMode == 2) budget[2] = OffsetIndexOf(editor, def.start, 2);
    for (int i = 0; i < def.count; ++i) {
      const int r = NameRecord(def, i);
      const std::string_view stored = block.names[i];
      const std::string_view name = def.trimmed ? Trimmed(stored) : stored;
      budget[0] += static_cast<int32_t>(stored.size() - name.size());
      StoreName(state.TextGrid[r], name);
      if (state.NameMode != kSeparateNameList) state.NameGroup[r] = def.group;
    }
    StoreGapNames(state, def);
    // The records of a separate list are named through it, all in its group.
    if (state.NameMode == kSeparateNameList) state.NameGroup.assign(state.NameGroup.size(), def.group);
  }
}

void StoreBackupNames(SectionState& state, const std::vector<LoadedNames>& backup) {
  for (const LoadedNames& block : backup) {
    for (int i = 0; i < block.block->count; ++i) {
      state.TextGrid[NameRecord(*block.block, i)][2].assign(block.names[i]);
    }
  }
}

// Fixed names from the program's own list: shown, never written.
void StoreFixedNames(SectionState& state, const SectionLayout& layout) {
  if (layout.numbered_names != nullptr) {
    std::string name = layout.numbered_names;
    const size_t prefix = name.size();
    for (size_t r = 0; r < state.TextGrid.size(); ++r) {
      name.resize(prefix);
      name += std::to_string(r);
      StoreName(state.TextGrid[r], name);
    }
    return;
  }
  for (size_t r = 0; r < layout.fixed_names.size(); ++r) StoreName(state.TextGrid[r], layout.fixed_names[r]);
}

// A field of a run with its tables resolved: where it lies in the run's first record and how far
// it moves from one record to the next.
struct RunField {
  int64_t first;
  int64_t step;
  int width;
  int stored;       // bytes in the file: 0 for a field that is only shown
  bool apart;       // stored apart from its record
  int text_column;  // the TextGrid column of a text field's current text
};

std::vector<RunField> RunFieldsOf(const Editor& editor, const RecordRun& run,
                                  std::span<const FieldDef> fields) {
  const int64_t start = ResolveTable(editor, run.start);
  std::vector<RunField> resolved;
  resolved.reserve(fields.size());
  for (const FieldDef& field : fields) {
    const int64_t first = FieldPosition(editor, field, start, 0);
    const int64_t step = StoredApart(field) ? field.stride : run.record_size;
    RunField& run_field = resolved.emplace_back();  // filled in place: a copy of a whole one stalls
    run_field.first = first;
    run_field.step = step;
    run_field.width = field.width;
    run_field.stored = StoredBytes(field.width);
    run_field.apart = StoredApart(field);
    run_field.text_column = TextColumnOf(field);
  }
  return resolved;
}

// Fields of a run that follow one another with one width, each `spacing` bytes after the one
// before in every record (a record's slots of one-byte values, say): a record's values of such a
// stretch are read in one go, the width chosen once for all of them.
struct FieldStretch {
  int first_field;
  int fields;
  int64_t first;    // where its first field lies in the run's first record
  int64_t step;     // from one record to the next
  int64_t spacing;  // from one field to the next
  int width;
  int stored;
  int text_column;  // of its one field, when that is a text
};

bool Continues(const FieldStretch& stretch, const RunField& field) {
  if (field.width != stretch.width || field.step != stretch.step || !IsNumericWidth(field.width))
    return false;
  const int64_t spacing = field.first - (stretch.first + (stretch.fields - 1) * stretch.spacing);
  return stretch.fields == 1 || spacing == stretch.spacing;
}

std::vector<FieldStretch> StretchesOf(const std::vector<RunField>& fields) {
  std::vector<FieldStretch> stretches;
  for (size_t f = 0; f < fields.size(); ++f) {
    const RunField& field = fields[f];
    if (!stretches.empty() && Continues(stretches.back(), field)) {
      FieldStretch& stretch = stretches.back();
      if (stretch.fields == 1) stretch.spacing = field.first - stretch.first;
      ++stretch.fields;
      continue;
    }
    stretches.push_back(
        {static_cast<int>(f), 1, field.first, field.step, 0, field.width, field.stored, field.text_column});
  }
  return stretches;
}

// A run's fields resolved, checked against the file and gathered into stretches.
struct ReadableRun {
  int first_record;
  int count;
  int fields;  // of its record type
  std::vector<FieldStretch> stretches;
};

// CheckRecordRuns has found each field of a run's first and last record inside the file, and a
// field's place grows evenly from record to record, so the fields in between lie inside it too;
// this checks that again for the resolved fields, before any value is kept.
std::vector<ReadableRun> ReadableRuns(const Editor& editor, const SectionLayout& layout,
                                      const PartFields& types, const RunCounts& counts, int64_t file_size) {
  std::vector<ReadableRun> runs;
  int first_record = 0;
  for (size_t run_index = 0; run_index < layout.runs.size(); ++run_index) {
    const RecordRun& run = layout.runs[run_index];
    const int count = counts[run_index];
    const std::vector<RunField> fields =
        count > 0 ? RunFieldsOf(editor, run, types[run.record_type]) : std::vector<RunField>();
    for (const RunField& field : fields) {
      if (field.stored == 0) continue;
      const int64_t last = field.first + int64_t{count - 1} * field.step;
      if (std::min(field.first, last) < 0 || std::max(field.first, last) > file_size - field.stored) {
        throw RuntimeFault(9, std::string("a field outside the checked records of ") + layout.name);
      }
    }
    runs.push_back({first_record, count, static_cast<int>(fields.size()), StretchesOf(fields)});
    first_record += count;
  }
  return runs;
}

// One record's values and positions of a stretch; a text's value is 0, its text goes to TextGrid.
void ReadStretch(SectionState& state, std::string_view file, const FieldStretch& stretch, int record,
                 int index_in_run) {
  const int64_t first = stretch.first + int64_t{index_in_run} * stretch.step;
  int64_t* values = &state.FieldValues(record, stretch.first_field);
  uint32_t* positions = &state.FieldPositions(record, stretch.first_field);
  for (int j = 0; j < stretch.fields; ++j) positions[j] = static_cast<uint32_t>(first + j * stretch.spacing);
  const auto* bytes = reinterpret_cast<const uint8_t*>(file.data()) + first;
  const bool numeric = WithNumericWidth(stretch.width, [&](auto width) {
    for (int j = 0; j < stretch.fields; ++j) values[j] = DecodeValue(bytes + j * stretch.spacing, width);
  });
  if (numeric) return;
  values[0] = 0;
  if (stretch.stored > 0) {
    StoreName(state.TextGrid[record], stretch.text_column,
              file.substr(static_cast<size_t>(first), static_cast<size_t>(stretch.stored)));
  }
}

// Every record's fields, record by record, from one view of the file. Every cell of FieldValues
// and FieldPositions is written: a record type's values and positions, and zeros in the columns
// past its last field.
void ReadRecordRuns(Editor& editor, const SectionLayout& layout, const PartFields& types,
                    const RunCounts& counts, int64_t readable_end) {
  SectionState& state = editor.state;
  const std::string_view file = state.SectionFile.Bytes(0, readable_end);
  const std::vector<ReadableRun> runs =
      ReadableRuns(editor, layout, types, counts, static_cast<int64_t>(file.size()));
  const int columns = state.FieldValues.Cols();
  for (size_t run_index = 0; run_index < runs.size(); ++run_index) {
    const ReadableRun& run = runs[run_index];
    const RecordRun& def = layout.runs[run_index];
    for (int i = 0; i < run.count; ++i) {
      const int record = run.first_record + i;
      state.RecordType[record] = def.record_type;
      state.RecordColour[record] = layout.types[def.record_type].colour;
      for (const FieldStretch& stretch : run.stretches) ReadStretch(state, file, stretch, record, i);
      std::fill(&state.FieldValues(record, 0) + run.fields, &state.FieldValues(record, 0) + columns, 0);
      std::fill(&state.FieldPositions(record, 0) + run.fields, &state.FieldPositions(record, 0) + columns, 0);
    }
  }
}

// The bytes a run's first record holds of its own fields (not those stored apart): [first, end).
struct RecordBytes {
  int64_t first = INT64_MAX;
  int64_t end = INT64_MIN;
};
RecordBytes RecordBytesOf(const std::vector<RunField>& fields) {
  RecordBytes bytes;
  for (const RunField& field : fields) {
    if (field.stored == 0 || field.apart) continue;
    bytes.first = std::min(bytes.first, field.first);
    bytes.end = std::max(bytes.end, field.first + field.stored);
  }
  return bytes;
}

// Whether the record `index` of a run has the same bytes in the backup as in the section's file:
// those of its own fields and those of its fields stored apart (`apart`), all inside both files.
bool SameBytes(std::string_view section, std::string_view backup, const RecordRun& run,
               const RecordBytes& own, const std::vector<RunField>& apart, int index) {
  const int64_t readable = static_cast<int64_t>(std::min(section.size(), backup.size()));
  auto same = [&](int64_t first, int64_t end) {
    if (first < 0 || end > readable) return false;
    const size_t size = static_cast<size_t>(end - first);
    return section.substr(static_cast<size_t>(first), size) ==
           backup.substr(static_cast<size_t>(first), size);
  };
  const int64_t shift = int64_t{index} * run.record_size;
  if (own.first < own.end && !same(own.first + shift, own.end + shift)) return false;
  for (const RunField& field : apart) {
    const int64_t position = field.first + int64_t{index} * field.step;
    if (!same(position, position + field.stored)) return false;
  }
  return true;
}

// The records whose bytes are the same in BackupFile as in SectionFile (all of them in a section
// not changed since the backup was made): their backup values are their values as loaded. Only
// the rules parts have a backup of the section's own file; elsewhere every record is read.
std::vector<bool> RecordsAsInBackup(const Editor& editor, ReadableEnds& ends, const SectionLayout& layout,
                                    const PartFields& types) {
  const SectionState& state = editor.state;
  std::vector<bool> same(static_cast<size_t>(std::max(state.LastRecord + 1, 0)), false);
  const int part = state.PartCode;
  if ((part != 1 && part != 2) || !state.SectionFile.IsOpen() || !state.BackupFile.IsOpen()) return same;
  const std::string_view section = state.SectionFile.Bytes(0, ends.Of(0));
  const std::string_view backup = state.BackupFile.Bytes(0, ends.Of(2));
  const RunCounts counts = RecordsOfRuns(editor, layout);
  if (RecordCount(counts) != state.LastRecord + 1) return same;
  size_t r = 0;
  for (size_t run_index = 0; run_index < layout.runs.size(); ++run_index) {
    const RecordRun& run = layout.runs[run_index];
    const std::vector<RunField> fields = RunFieldsOf(editor, run, types[run.record_type]);
    const RecordBytes own = RecordBytesOf(fields);
    std::vector<RunField> apart;
    std::copy_if(fields.begin(), fields.end(), std::back_inserter(apart),
                 [](const RunField& field) { return field.apart && field.stored > 0; });
    for (int i = 0; i < counts[run_index]; ++i, ++r) same[r] = SameBytes(section, backup, run, own, apart, i);
  }
  return same;
}

// The value lists of the section open before, emptied: their entries' texts are kept for the
// lists read next (SparseList::Clear). Sections are opened on one thread.
ValueListTable& ListsPutAside() {
  static ValueListTable put_aside;
  return put_aside;
}

ValueListTable ReadValueLists(const Editor& editor, ReadableEnds& ends, const SectionLayout& layout) {
  ValueListTable lists = std::move(ListsPutAside());
  lists.Clear();
  for (const ValueListDef& def : layout.lists) {
    SparseList& list = lists.Row(def.row);
    const int slot = ListSlot(editor, def.slot);
    switch (def.source) {
      case ListSource::Literal:
        list.Reserve(list.Entries().size() + def.texts.size() + def.entries.size());
        for (size_t i = 0; i < def.texts.size(); ++i) list.Assign(static_cast<int>(i), def.texts[i]);
        break;
      case ListSource::Strings:
        if (def.first_entry == 0) {
          ReadStringListInto(list, def.count - 1,
                             FileCursor{&FileOfSlot(editor, slot), ResolveTableIn(editor, def.start, slot)},
                             ends.Of(slot));
        } else {
          const std::vector<std::string_view> strings = StringsIn(editor, ends, def.start, slot, def.count);
          for (size_t i = 0; i < strings.size(); ++i)
            list.Assign(def.first_entry + static_cast<int>(i), strings[i]);
        }
        break;
      case ListSource::Gapped:
        ReadGappedListInto(editor, list);
        break;
      case ListSource::FixedNames:
        ReadFixedNameListInto(editor, slot, list);
        break;
    }
    for (const ListEntry& entry : def.entries) list.Assign(entry.index, entry.text);
  }
  return lists;
}

// The backup of the names SectionFile holds; names shown from another file have none.
std::vector<LoadedNames> ReadBackupNameBlocks(const Editor& editor, ReadableEnds& ends,
                                              const SectionLayout& layout) {
  std::vector<LoadedNames> loaded;
  if (SeparateNames(layout)) return loaded;  // read by the loader
  for (const NameBlockDef& block : layout.names) {
    const int slot = ListSlot(editor, block.slot);
    if (slot != 0 && !RenamedInCompanion(editor, layout, slot)) continue;
    if (block.first_record < 0 || block.first_record + SpannedRecords(block) > editor.state.LastRecord + 1) {
      throw RuntimeFault(9, std::string("name block outside the records of ") + layout.name);
    }
    FileCursor cursor{&editor.state.BackupFile, ResolveTable(editor, block.start)};
    loaded.push_back({&block, ReadStringViews(cursor, block.count, ends.Of(2))});
  }
  return loaded;
}

std::string_view TextOf(const char* text) {
  return text ? text : "";
}

// Per record type, the names of its first fields where the FieldDefs do not name them (none when
// they name them all): views of the file, of the records' names or of the names made below, kept
// until the catalogue is stored (before any name changes).
using FieldNames = std::vector<std::vector<std::string_view>>;

// The names a pattern or a section's routine gives depend on the field alone, the same in every
// edition: each list is made at the first open that asks for it and kept for the program's run
// (a section with hundreds of fields would otherwise build its names at every open). Sections are
// opened on one thread.
const std::vector<std::string>& MadeNames(const FieldNamesDef& def, int count) {
  struct Made {
    FieldNameSource source;
    FieldNameFn name_of;
    std::string prefix;
    int first_number;
    int count;
    std::vector<std::string> names;
  };
  static std::deque<Made> made;  // a deque keeps the lists in place as it grows
  const std::string_view prefix = TextOf(def.prefix);
  for (const Made& m : made) {
    if (m.source == def.source && m.name_of == def.name_of && m.prefix == prefix &&
        m.first_number == def.first_number && m.count == count) {
      return m.names;
    }
  }
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(count));
  for (int f = 0; f < count; ++f) {
    if (def.source == FieldNameSource::Pattern) {
      names.push_back(std::string(prefix) + std::to_string(def.first_number + f));
    } else {
      names.push_back(def.name_of ? def.name_of(f) : std::string());
    }
  }
  made.push_back({def.source, def.name_of, std::string(prefix), def.first_number, count, std::move(names)});
  return made.back().names;
}

std::vector<std::string_view> ViewsOf(const std::vector<std::string>& names) {
  return {names.begin(), names.end()};
}

std::vector<std::string_view> RecordNames(const SectionState& state, int count) {
  std::vector<std::string_view> names;
  for (int f = 0; f < count; ++f) {
    names.push_back(f < static_cast<int>(state.TextGrid.size()) ? std::string_view(state.TextGrid[f][0])
                                                                : std::string_view());
  }
  return names;
}

FieldNames ReadFieldNames(const Editor& editor, ReadableEnds& ends, const SectionLayout& layout,
                          const PartFields& part_types) {
  FieldNames names(part_types.size());
  for (const FieldNamesDef& def : layout.field_names) {
    const bool known_type = def.record_type >= 0 && def.record_type < static_cast<int>(part_types.size());
    const int fields = known_type ? static_cast<int>(part_types[def.record_type].size()) : 0;
    const int count = def.count < 0 ? fields : def.count;
    if (!known_type || count > fields) {
      throw RuntimeFault(9, std::string("no field names for these fields of ") + layout.name);
    }
    std::vector<std::string_view>& named = names[def.record_type];
    switch (def.source) {
      case FieldNameSource::FileStrings: {
        const int slot = ListSlot(editor, def.slot);
        if (ResolveTableIn(editor, def.start, slot) < 0) {
          throw RuntimeFault(9, std::string("no field names for these fields of ") + layout.name);
        }
        named = StringsIn(editor, ends, def.start, slot, count);
        break;
      }
      case FieldNameSource::RecordNames:
        named = RecordNames(editor.state, count);
        break;
      case FieldNameSource::Pattern:
      case FieldNameSource::Function:
        named = ViewsOf(MadeNames(def, count));
        break;
    }
  }
  return names;
}

void StoreCatalogue(SectionState& state, const PartFields& part_types, const FieldNames& field_names) {
  const int field_columns = FieldColumns(part_types);
  const int types = std::max<int>(1, static_cast<int>(part_types.size()));
  ResetCatalogue(state, static_cast<size_t>(types), static_cast<size_t>(field_columns));
  for (size_t t = 0; t < part_types.size(); ++t) {
    const std::span<const FieldDef> fields = part_types[t];
    for (size_t f = 0; f < fields.size(); ++f) {
      CatalogueEntry& entry = state.FieldCatalogue[t][f];
      entry.name.assign(f < field_names[t].size() ? field_names[t][f] : TextOf(fields[f].name));
      entry.comment.assign(TextOf(fields[f].comment));
      state.FieldListCode[t][f] = static_cast<int32_t>(fields[f].list_code);
    }
  }
}

}  // namespace

int64_t ResolveTable(const Editor& editor, const TableRef& ref) {
  return ResolveTableIn(editor, ref, 0);
}

int64_t ResolveTableIn(const Editor& editor, const TableRef& ref, int slot) {
  if (ref.fixed_offset >= 0) return ref.fixed_offset;
  if (SlotIsTactical(editor.state.PartCode, slot)) {
    if (ref.tac_index < 0 || ref.tac_index > kTacLastIndex) return -1;
    return editor.TacOffset(ref.tac_index) + ref.after_entry;
  }
  if (ref.ufo_index < 0 || ref.ufo_index > kUfoLastIndex) return -1;
  return editor.UfoOffset(ref.ufo_index) + ref.after_entry;
}

void LoadLayout(Editor& editor, const SectionLayout& layout) {
  const PartFields types = FieldsInPart(editor, layout);
  const RunCounts counts = RecordsOfRuns(editor, layout);
  const int record_count = RecordCount(counts);
  ReadableEnds ends(editor);
  const std::vector<LoadedNames> names = ReadNameBlocks(editor, ends, layout, record_count);
  const std::vector<LoadedNames> backup_names = ReadBackupNameList(editor, ends, layout);
  CheckSeparateNames(layout, types);
  CheckFixedNames(layout, record_count);
  const int64_t readable_end = CheckRecordRuns(editor, layout, types, counts);
  const MirrorSettings mirror = MirrorOf(editor, layout, types);

  SectionState& state = editor.state;
  ResetSettings(state, layout, mirror);
  TakeBackCatalogue(editor, layout);
  ResetTables(state, layout, types, record_count);
  StoreNames(editor, names);
  StoreBackupNames(state, backup_names);
  StoreFixedNames(state, layout);
  ReadRecordRuns(editor, layout, types, counts, readable_end);
  if (layout.record_colour) {
    for (int r = 0; r < record_count; ++r) state.RecordColour[r] = layout.record_colour(state, r);
  }
}

void DescribeLayout(Editor& editor, const SectionLayout& layout) {
  const PartFields types = FieldsInPart(editor, layout);
  ReadableEnds ends(editor);
  ValueListTable lists = ReadValueLists(editor, ends, layout);
  const FieldNames field_names = ReadFieldNames(editor, ends, layout, types);
  const std::vector<LoadedNames> backup_names = ReadBackupNameBlocks(editor, ends, layout);
  // A section the backup holds as the game file does (the common case) has its values as loaded
  // there too: they are copied when stored, and nothing is read.
  const std::vector<bool> as_in_backup = RecordsAsInBackup(editor, ends, layout, types);
  const bool backup_as_loaded = !as_in_backup.empty() && std::all_of(as_in_backup.begin(), as_in_backup.end(),
                                                                     [](bool same) { return same; });
  Grid<int64_t> backup_values = backup_as_loaded ? Grid<int64_t>() : ReadBackupValues(editor, as_in_backup);
  std::vector<BackupText> backup_texts = ReadBackupTexts(editor);
  std::vector<std::vector<int64_t>> aux_table;
  if (layout.aux_table) aux_table = layout.aux_table(editor);

  SectionState& state = editor.state;
  if (layout.aux_table) state.AuxTable = std::move(aux_table);
  StoreCatalogue(state, types, field_names);
  ListsPutAside() = std::move(state.ValueLists);
  state.ValueLists = std::move(lists);
  state.PickList.Clear();
  StoreBackupNames(state, backup_names);
  StoreBackupTexts(editor, std::move(backup_texts));
  state.LoadedValues = state.FieldValues;
  if (backup_as_loaded) {
    state.BackupValues = state.FieldValues;
  } else {
    state.BackupValues = std::move(backup_values);
  }
  if (layout.finish) {
    const SectionLayout* open = editor.layout;
    editor.layout = &layout;
    layout.finish(editor);
    editor.layout = open;
  }
}

const DependentListDef* DependentListOf(const SectionLayout& layout, int record_type, int field) {
  for (const DependentListDef& list : layout.dependent_lists) {
    if (list.record_type == record_type && list.field == field) return &list;
  }
  return nullptr;
}

void LoadSection(Editor& editor, const SectionLayout& layout) {
  LoadLayout(editor, layout);
  editor.layout = &layout;
}

Place DescribeSection(Editor& editor, const SectionLayout& layout) {
  DescribeLayout(editor, layout);
  editor.layout = &layout;
  DrawBrowseScreen(editor);
  return BrowseSection(editor);
}

}  // namespace quord
