#pragma once
// The saved-game records are long (up to 587 fields) and mostly runs of alike fields: "Unknown 28"
// ... "Unknown 81", "Equipment Slot 1" ... "Equipment Slot 39". A record type is written as a table
// of such runs, one line per run in field order, and built into its FieldDefs at compile time; the
// builder checks that the runs lie back to back and fill the record exactly.
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "engine/layout.h"

namespace quord {

// `count` fields of one width, one after the other from `offset`. A run with a first_number is
// named `name` + number + `suffix`, the number counting up from first_number; without one every
// field of the run is called `name`.
struct FieldRun {
  int count;
  int offset;
  int width;
  EditKind kind;
  ListCode code;
  const char* name;
  const char* comment;
  int first_number = -1;
  const char* suffix = "";
};

constexpr int StoredWidth(int width) {
  return width < 0 ? -width : width;
}

constexpr int FieldCount(std::span<const FieldRun> runs) {
  int count = 0;
  for (const FieldRun& run : runs) count += run.count;
  return count;
}

// True when every run starts where the one before ends and the last ends at record_size.
constexpr bool RunsFill(std::span<const FieldRun> runs, int record_size) {
  int end = 0;
  for (const FieldRun& run : runs) {
    if (run.offset != end || run.count <= 0) return false;
    end += run.count * StoredWidth(run.width);
  }
  return end == record_size;
}

template <size_t count>
constexpr std::array<FieldDef, count> FieldsOfRuns(std::span<const FieldRun> runs) {
  std::array<FieldDef, count> fields{};
  size_t f = 0;
  for (const FieldRun& run : runs) {
    for (int i = 0; i < run.count && f < count; ++i, ++f) {
      const char* name = run.first_number < 0 ? run.name : nullptr;
      fields[f] = {run.offset + i * StoredWidth(run.width), run.width, run.kind, run.code, name, run.comment};
    }
  }
  return fields;
}

// The name of a field as its run gives it ("" for a field past the runs).
std::string NameOfRunField(std::span<const FieldRun> runs, int field);

}  // namespace quord
