#pragma once
// A typical section written as data: its record types and fields, where its records lie, where its
// names come from and how its value lists are filled. One generic loader and describer interpret
// these tables; the demo generator writes game files from the same tables, and the mod import
// reads sections through them. Irregular sections add small named functions beside their tables.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// What Enter does on a field (and the kinds the keys +, - and l ask for). A text field holds the
// TextGrid column of its current text in the same place: TextColumn(c).
enum class EditKind : int32_t {
  TypeNumber = 0,     // type a number
  NextEntry = 1,      // the next named entry of the field's list
  PreviousEntry = 2,  // the previous one
  PickFromList = 3,   // the picker over the field's list (or the record names)
  PickDependent = 4,  // the picker over the list another field selects (the layout's DependentListDef)
  PickRecord = 5,     // the picker over the record names, with 65535 "None"
};
constexpr EditKind TextColumn(int column) {
  return static_cast<EditKind>(column);
}

// FieldListCode: how the value column decodes a field. 1..17 name a ValueLists row: ListRow(n).
enum class ListCode : int32_t {
  Plain = kListPlain,           // the number
  AuxTable = kListAuxTable,     // the AuxTable's name of the value
  Text = kListText,             // a text field: its current text
  RecordName = kListRecordName  // the name of the record the value numbers
};
constexpr ListCode ListRow(int row) {
  return static_cast<ListCode>(row);
}

// NameMode: where the names of the records are written.
enum class NameMode : int32_t {
  Fixed = 0,            // the names are never written (built-in, or another file's)
  OwnFile = 1,          // into the name blocks of SectionFile
  BothExecutables = 2,  // into both executables' copies of the name blocks
  SeparateList = 127,   // a name list of its own, which a field of each record selects a row of
};
static_assert(static_cast<int>(NameMode::SeparateList) == kSeparateNameList);

// ViewKind: what V opens in the browse screen, through the view routines the shell registers.
enum class ViewKind : int32_t {
  None = 0,
  ProfitCalculator = 1,
  BuildingMap = 2,
  VehicleLayout = 3,
  EquipmentLayout = 4,
  BaseLayout = 5,
  VehicleMap = 6,
  RelationReset = 7,
};
constexpr int kViewKinds = 8;

// The file a block is read from. CityExecutable stands for whichever slot holds UFO2P.EXE:
// SectionFile in the cityscape rules, CompanionFile in the battlescape rules, the city saved games
// and the map files.
enum class FileSlot : int32_t {
  Section = 0,
  Companion = 1,
  Backup = 2,
  CityExecutable = 3,
};

// Where a table lies: an entry of the offset table of the executable it is read from (UfoOffsets
// for UFO2P.EXE, TacOffsets for TACP.EXE; -1 when the section has no table there), or a fixed byte
// offset in a saved game or map file. Records and names are read from SectionFile, value lists
// from the file of their slot. A table that both executables hold (a shared section's) names its
// index in each.
struct TableRef {
  int ufo_index = -1;
  int tac_index = -1;
  int64_t fixed_offset = -1;
  int64_t after_entry = 0;  // a table that lies this many bytes after the entry's position
};

// One field of a record type, in field order.
struct FieldDef {
  int offset;           // byte offset within the record (within its entry, for a field stored apart)
  int width;            // see section_state.h
  EditKind edit_kind;   // ValueEntry kind for numbers; TextColumn(c) for texts
  ListCode list_code;   // FieldListCode
  const char* name;     // as the field list shows it (code page 437)
  const char* comment;  // the help comment
  // A field stored apart from its record names its own table: one entry of `stride` bytes per
  // record of the run, in record order. Where SectionFile lacks that table (a field only the
  // city executable holds, opened from the battlescape) the section has no such field, so only
  // the last fields of a record type may be stored apart that way. The mirror pass leaves out the
  // last fields whose table the other executable lacks.
  TableRef table{};
  int stride = 0;
  // A text field whose entry takes fewer characters than it stores (0: its width), so that a zero
  // byte always ends the text the game reads.
  int input_length = 0;
};

// `count` fields alike but for their place, one after the other from first.offset (every
// `stride` bytes; by default each right after the one before). Their names come from the layout's
// field names (a pattern, the record names, a game file) unless first.name names them all alike.
template <size_t count>
constexpr std::array<FieldDef, count> RepeatedFields(const FieldDef& first, int stride = 0) {
  const int step = stride != 0 ? stride : (first.width < 0 ? -first.width : first.width);
  std::array<FieldDef, count> fields{};
  for (size_t i = 0; i < count; ++i) {
    fields[i] = first;
    fields[i].offset = first.offset + static_cast<int>(i) * step;
  }
  return fields;
}

struct RecordTypeDef {
  std::span<const FieldDef> fields;
  int colour = 7;  // RecordColour of the records of this type
};

// A run of equally laid out, contiguous records. A file that is nothing but its records (a map
// file) holds as many as it is long: with up_to_file_end the run has as many whole records as lie
// in SectionFile from its start, at most `count`, and at least one. Bytes after the last whole
// record belong to no record: they are never read into the section nor written.
struct RecordRun {
  TableRef start;
  int count;
  int record_size;
  int record_type = 0;
  bool up_to_file_end = false;
};

// Records a name block passes over: after its first `after` names come `records` records without
// a name of their own, which show the name before them (fixed, never written; NameGroup 255), as
// the 14 corridor shapes of the facility list show the name of the first.
struct NameGap {
  int after = 0;
  int records = 0;
};

// A name block: consecutive zero-terminated names of consecutive records (but for its gap), all in
// one name group. Its names are read without the blanks at both ends, which count as spare bytes of
// the group; an untrimmed block keeps its names as they are stored and adds no spare bytes.
// A block read from a file other than SectionFile (FileSlot::CityExecutable where UFO2P.EXE is the
// CompanionFile) only shows its names as they are stored: they are fixed (NameGroup 255), never
// trimmed, renamed, written or compared with a backup. Only a city saved game's section whose
// names are written (NameMode::OwnFile) renames a block of UFO2P.EXE, its CompanionFile, as its own:
// trimmed, budgeted, compared with BackupFile (the backup of UFO2P.EXE) and saved into UFO2P.EXE.
// With NameMode::SeparateList the blocks are the rows of the section's name list instead (from row
// first_record on): names of their own, however many records there are, trimmed, counted into
// the group's budget and renamed as the records that name them are, and written back where they
// were read (into UFO2P.EXE by the save's name list). Their backup is read by the loader, from
// BackupFile as the part menu opened it: the backup of the file that holds them.
struct NameBlockDef {
  TableRef start;
  int first_record;
  int count;  // names stored
  int group;
  FileSlot slot = FileSlot::Section;  // Section or CityExecutable
  bool trimmed = true;
  NameGap gap{};
};

// The record whose name is the block's name number `name`, and how many records the block spans
// (its names and its gap).
constexpr int NameRecord(const NameBlockDef& block, int name) {
  return block.first_record + name + (name >= block.gap.after ? block.gap.records : 0);
}
constexpr int SpannedRecords(const NameBlockDef& block) {
  return block.count + block.gap.records;
}

enum class ListSource {
  Literal,     // texts[i] (or entries) are the entries, from index 0
  Strings,     // ReadStringList of count strings at an offset-table entry, from entry first_entry on
  Gapped,      // ReadGappedList (always at UfoOffsets[8])
  FixedNames,  // ReadFixedNameList (always at UfoOffsets[64])
};

struct ListEntry {
  int index;
  const char* text;
};

// One row of ValueLists. A row may be filled by several definitions (a list of 33 strings and a
// 34th read from a table of its own): they are applied in order.
struct ValueListDef {
  int row;  // 1..17
  ListSource source;
  TableRef start{};                      // Strings
  int count = 0;                         // Strings: how many strings
  std::span<const char* const> texts{};  // Literal: entries 0, 1, 2, ...
  std::span<const ListEntry> entries{};  // entries at given indices, set after the others (any source)
  FileSlot slot = FileSlot::Section;     // Section, Companion or CityExecutable
  int first_entry = 0;                   // Strings: the entry the first string goes to
};

// Field names that the program does not hold as FieldDef names:
//   FileStrings  consecutive zero-terminated strings at `start` of the file of `slot` (Section or
//                CityExecutable) naming the fields in order;
//   RecordNames  the current names of the records, field f after record f;
//   Pattern      `prefix` followed by the field's number counted from `first_number`;
//   Function     a routine of the section, for names no pattern gives.
// The names of a pattern or a routine depend on the field alone: they are made at the first open
// that asks for them and kept.
// Each names the first `count` fields of a record type (all of them with -1), in place of their
// FieldDef names; the comments stay the program's.
enum class FieldNameSource { FileStrings, RecordNames, Pattern, Function };
using FieldNameFn = std::string (*)(int field);

struct FieldNamesDef {
  FieldNameSource source = FieldNameSource::FileStrings;
  int record_type = 0;
  int count = -1;
  TableRef start{};                   // FileStrings
  FileSlot slot = FileSlot::Section;  // FileStrings
  const char* prefix = "";            // Pattern
  int first_number = 1;               // Pattern
  FieldNameFn name_of = nullptr;      // Function
};

// A field whose list another field of the record selects: the value column and the picker both
// name the value through the first case whose selector matches the selector field's value.
//   ListRow     values low <= v < high are entry v + shift of ValueLists row `row` (shift > 0: a
//               slice of the row, value 0 its first entry); the picker lists those entries as values
//   RecordNames values low <= v < high name records (TextGrid column 0)
//   TextColumn  values low <= v < high name TextGrid rows by their column `row`
//   Buildings   values low <= v < high are rows of the AuxTable, named by the ValueLists row `row`
//               entry of the building's type (field 0 of its AuxTable row), the number when the type
//               lies outside 0..type_names - 1
//   Fixed       every value shows `text`; the picker asks for a typed number
//   TypedNumber the value shows as a number; the picker asks for a typed number
// `extra` entries name their values in every case (65535 "N/A") and join every picker. A selector
// value no case matches shows numbers and asks for a typed number.
enum class DependentSource { ListRow, RecordNames, TextColumn, Buildings, Fixed, TypedNumber };
constexpr int64_t kAnySelector = INT64_MIN;  // matches every selector value

struct DependentCase {
  int64_t selector;  // the selector field's value, or kAnySelector
  DependentSource source;
  int row = 0;
  int64_t low = 0;
  int64_t high = 0;
  int shift = 0;
  const char* text = "";  // Fixed
  int type_names = 0;     // Buildings
};

struct DependentListDef {
  int field;
  int selector_field;
  std::span<const DependentCase> cases;
  std::span<const ListEntry> extra{};
  int record_type = 0;
};

// An irregular decoding of the value column, for fields no list or dependent list describes; it
// returns nothing for the fields it leaves to the standard decoding.
using ValueTextHook = std::optional<std::string> (*)(const Editor& editor, int field);

// The RecordColour of a record by its values as loaded, in place of its record type's colour.
using RecordColourHook = int (*)(const SectionState& state, int record);

// The AuxTable of a section whose describer fills it (the market's base prices for the profit
// calculator): read before anything is kept, so it may throw DataOutsideFile.
using AuxTableReader = std::vector<std::vector<int64_t>> (*)(const Editor& editor);

// The section's own code around the generic loader and browse loop, for what no table says:
// names and lists the section builds, record colours by value, links kept between fields. A
// SectionHook runs on the loaded state: `finish` at the end of the describer, `after_key` in the
// browse loop after every key the dispatcher carried out.
using SectionHook = void (*)(Editor& editor);

// The copy-mode commands that move or copy whole records: S (swap the marked record and the
// current one), I (move the marked record to the current one's place), P (paste the marked one
// over the current one).
enum class RecordCommand { Swap, Insert, Paste };
// Asked before such a command, from the marked record to the current one: true when the section
// carried the command out in its own way or refused it (and told the user why), false to leave
// it to the engine. Sections whose records other records name by number keep those links here.
using RecordCommandHook = bool (*)(Editor& editor, RecordCommand command, int from, int to);

// How the browse screen shows values: decoded by list codes, dependent lists and the section's
// hook; or every value as a number with Enter reserved (Enter types the value or the name).
enum class BrowseKind { Decoded, PlainNumbers };

struct SectionLayout {
  const char* name;
  std::span<const RecordTypeDef> types;
  std::span<const RecordRun> runs;
  std::span<const NameBlockDef> names;  // empty: names are fixed (NameGroup 255)
  std::span<const ValueListDef> lists;
  int text_columns = 3;
  int value_list_max = 65535;
  ViewKind view_kind = ViewKind::None;
  NameMode name_mode = NameMode::OwnFile;
  // A section kept in both executables (mirrored; MirrorPass 1) writes its values into CompanionFile too,
  // MirrorDelta bytes from where it read them: the distance between the first run's table in the
  // other executable and in SectionFile. mirror_skip_fields: trailing fields of record type 0 the
  // second pass leaves out besides those stored apart in a table the other executable lacks.
  bool mirrored = false;
  int mirror_skip_fields = 0;
  // Names from the program's own list, one per record, when `names` is empty: fixed (NameGroup
  // 255). No names at all when this is empty too.
  std::span<const char* const> fixed_names{};
  // Fixed names made of this prefix and the record's number ("Tile 0", "Tile 1", ...), in place of
  // fixed_names.
  const char* numbered_names = nullptr;
  // With NameMode::SeparateList: the field whose value is the row of the name list naming a record.
  int name_field = 0;
  // Field names from elsewhere than the FieldDefs.
  std::span<const FieldNamesDef> field_names{};
  std::span<const DependentListDef> dependent_lists{};
  ValueTextHook value_text = nullptr;
  BrowseKind browse = BrowseKind::Decoded;
  AuxTableReader aux_table = nullptr;
  SectionHook finish = nullptr;
  SectionHook after_key = nullptr;
  RecordCommandHook record_command = nullptr;
  RecordColourHook record_colour = nullptr;
};

// The dependent list of a field of a record type, or null.
const DependentListDef* DependentListOf(const SectionLayout& layout, int record_type, int field);

// The byte offset a table reference stands for in SectionFile of the current part (the
// battlescape rules and the tactical saved games take TacOffsets), or -1 when the section has no
// table in that executable.
int64_t ResolveTable(const Editor& editor, const TableRef& ref);
// The same in the file of a slot (0 SectionFile, 1 CompanionFile, 2 BackupFile): CompanionFile is
// TACP.EXE in the cityscape rules and the tactical saved games, UFO2P.EXE in the other parts.
int64_t ResolveTableIn(const Editor& editor, const TableRef& ref, int slot);

// Loader steps 1 to 5 for a layout: settings (with MirrorDelta and MirrorSkipFields of a section
// kept in both executables), TextGrid, names with their budget (both budget columns with NameMode
// 2), names shown as another file holds them, or the built-in names, the value tables and every
// record's fields, those stored apart included. Throws DataOutsideFile before anything is kept
// when a block does not lie inside its file.
void LoadLayout(Editor& editor, const SectionLayout& layout);

// Describer steps 1 to 5: catalogue (with the field names a game file holds), list codes, value
// lists, backup names, compare values (a record whose bytes the backup shares has its values as
// loaded); then the section's finish hook. Throws DataOutsideFile when a list, the field names or
// the backup do not lie inside their file.
void DescribeLayout(Editor& editor, const SectionLayout& layout);

// Opens a section: the loader (LoadLayout), then the describer (DescribeLayout, the browse screen
// and the browse loop until the user leaves). The layout stays the editor's until another section
// opens. Returns where to go then; throws DataOutsideFile as the two steps do.
void LoadSection(Editor& editor, const SectionLayout& layout);
Place DescribeSection(Editor& editor, const SectionLayout& layout);

}  // namespace quord
