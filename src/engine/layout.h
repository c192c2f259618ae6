#pragma once
// A typical section written as data: its record types and fields, where its records lie, where its
// names come from and how its value lists are filled. One generic loader and describer interpret
// these tables; the demo generator writes game files from the same tables, and the mod import
// reads sections through them. Irregular sections add small named functions beside their tables.
#include <cstdint>
#include <span>

#include "engine/editor.h"

namespace quord {

// One field of a record type, in field order.
struct FieldDef {
  int offset;           // byte offset within the record
  int width;            // see section_state.h
  int edit_kind;        // ValueEntry kind for numbers; the TextGrid column for texts
  int list_code;        // FieldListCode
  const char* name;     // as the field list shows it (code page 437)
  const char* comment;  // the help comment
};

struct RecordTypeDef {
  std::span<const FieldDef> fields;
};

// Where a table lies: an entry of the offset table of the executable it is read from (UfoOffsets
// for UFO2P.EXE, TacOffsets for TACP.EXE; -1 when the section has no table there), or a fixed byte
// offset in a saved game or map file. Records and names are read from SectionFile, value lists
// from the file of their slot.
struct TableRef {
  int ufo_index = -1;
  int tac_index = -1;
  int64_t fixed_offset = -1;
};

// A run of equally laid out, contiguous records.
struct RecordRun {
  TableRef start;
  int count;
  int record_size;
  int record_type = 0;
};

// A name block: consecutive zero-terminated names of consecutive records, all in one name group.
struct NameBlockDef {
  TableRef start;
  int first_record;
  int count;
  int group;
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
  std::span<const ListEntry> entries{};  // Literal: entries at given indices (after texts)
  int slot = 0;                          // 0 SectionFile, 1 CompanionFile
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
  int mirror_pass = 0;
  int mirror_skip_fields = 0;
};

// The byte offset a table reference stands for in SectionFile of the current part (the
// battlescape rules and the tactical saved games take TacOffsets), or -1 when the section has no
// table in that executable.
int64_t ResolveTable(const Editor& editor, const TableRef& ref);
// The same in the file of a slot (0 SectionFile, 1 CompanionFile, 2 BackupFile): CompanionFile is
// TACP.EXE in the cityscape rules and the tactical saved games, UFO2P.EXE in the other parts.
int64_t ResolveTableIn(const Editor& editor, const TableRef& ref, int slot);

// Loader steps 1 to 5 for a layout: settings, TextGrid, names with their budget, the value tables
// and every record's fields. Throws DataOutsideFile before anything is kept when a block does not
// lie inside SectionFile.
void LoadLayout(Editor& editor, const SectionLayout& layout);

// Describer steps 1 to 5: catalogue, list codes, value lists, backup names, compare values.
// Throws DataOutsideFile when a list or the backup does not lie inside its file.
void DescribeLayout(Editor& editor, const SectionLayout& layout);

}  // namespace quord
