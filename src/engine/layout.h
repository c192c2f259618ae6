#pragma once
// A typical section written as data: its record types and fields, where its records lie, where its
// names come from and how its value lists are filled. One generic loader and describer interpret
// these tables; the demo generator writes game files from the same tables, and the mod import
// reads sections through them. Irregular sections add small named functions beside their tables.
#include <cstdint>
#include <span>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// Where a table lies: an entry of the offset table of the executable it is read from (UfoOffsets
// for UFO2P.EXE, TacOffsets for TACP.EXE; -1 when the section has no table there), or a fixed byte
// offset in a saved game or map file. Records and names are read from SectionFile, value lists
// from the file of their slot. A table that both executables hold (a shared section's) names its
// index in each.
struct TableRef {
  int ufo_index = -1;
  int tac_index = -1;
  int64_t fixed_offset = -1;
};

// One field of a record type, in field order.
struct FieldDef {
  int offset;           // byte offset within the record (within its entry, for a field stored apart)
  int width;            // see section_state.h
  int edit_kind;        // ValueEntry kind for numbers; the TextGrid column for texts
  int list_code;        // FieldListCode
  const char* name;     // as the field list shows it (code page 437)
  const char* comment;  // the help comment
  // A field stored apart from its record names its own table: one entry of `stride` bytes per
  // record of the run, in record order. Where SectionFile lacks that table (a field only the
  // city executable holds, opened from the battlescape) the section has no such field, so only
  // the last fields of a record type may be stored apart that way. The mirror pass leaves out the
  // last fields whose table the other executable lacks.
  TableRef table{};
  int stride = 0;
};

struct RecordTypeDef {
  std::span<const FieldDef> fields;
  int colour = 7;  // RecordColour of the records of this type
};

// A run of equally laid out, contiguous records.
struct RecordRun {
  TableRef start;
  int count;
  int record_size;
  int record_type = 0;
};

// The slot of a list that is always read from UFO2P.EXE, whichever part the section is opened
// from: SectionFile in the cityscape rules, CompanionFile in the battlescape rules, the city saved
// games and the map files.
constexpr int kCityExecutableSlot = 3;

// A name block: consecutive zero-terminated names of consecutive records, all in one name group.
// A block read from a file other than SectionFile (slot kCityExecutableSlot where UFO2P.EXE is the
// CompanionFile) only shows its names as they are stored: they are fixed (NameGroup 255), never
// trimmed, renamed, written or compared with a backup.
struct NameBlockDef {
  TableRef start;
  int first_record;
  int count;
  int group;
  int slot = 0;  // 0 SectionFile or kCityExecutableSlot
};

enum class ListSource {
  Literal,     // texts[i] (or entries) are the entries, from index 0
  Strings,     // ReadStringList of count strings at an offset-table entry
  Gapped,      // ReadGappedList (always at UfoOffsets[8])
  FixedNames,  // ReadFixedNameList (always at UfoOffsets[64])
};

struct ListEntry {
  int index;
  const char* text;
};

struct ValueListDef {
  int row;  // 1..17
  ListSource source;
  TableRef start{};                      // Strings
  int count = 0;                         // Strings: how many strings
  std::span<const char* const> texts{};  // Literal: entries 0, 1, 2, ...
  std::span<const ListEntry> entries{};  // entries at given indices, set after the others (any source)
  int slot = 0;                          // 0 SectionFile, 1 CompanionFile, kCityExecutableSlot
};

// Field names stored in a game file rather than in the program: consecutive zero-terminated
// strings at `start` of the file of `slot` (0 SectionFile, kCityExecutableSlot) that name the
// first `count` fields of a record type in order (all of its fields with -1). They take the place
// of the FieldDef names; the comments stay the program's.
struct FieldNamesDef {
  TableRef start{};
  int slot = 0;
  int record_type = 0;
  int count = -1;
};

struct SectionLayout {
  const char* name;
  std::span<const RecordTypeDef> types;
  std::span<const RecordRun> runs;
  std::span<const NameBlockDef> names;  // empty: names are fixed (NameGroup 255)
  std::span<const ValueListDef> lists;
  int text_columns = 3;
  int value_list_max = 65535;
  int view_kind = 0;
  int name_mode = 1;
  // A section kept in both executables (mirror_pass 1) writes its values into CompanionFile too,
  // MirrorDelta bytes from where it read them: the distance between the first run's table in the
  // other executable and in SectionFile. mirror_skip_fields: trailing fields of record type 0 the
  // second pass leaves out besides those stored apart in a table the other executable lacks.
  int mirror_pass = 0;
  int mirror_skip_fields = 0;
  // Names from the program's own list, one per record, when `names` is empty: fixed (NameGroup
  // 255). No names at all when this is empty too.
  std::span<const char* const> fixed_names{};
  // Field names read from a game file instead of the FieldDefs.
  std::span<const FieldNamesDef> field_names{};
};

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
// lists, backup names, compare values. Throws DataOutsideFile when a list, the field names or the
// backup do not lie inside their file.
void DescribeLayout(Editor& editor, const SectionLayout& layout);

// A describer without irregular parts: DescribeLayout, then the browse screen, then the section's
// browse loop until the user leaves; returns where to go then.
Place DescribeAndBrowse(Editor& editor, const SectionLayout& layout, Place (*browse)(Editor&));

}  // namespace quord
