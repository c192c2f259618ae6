#pragma once
// The five editions of the game, told apart by the sizes of their two executables, and the offset
// tables that say where each rule table, name block and value list lies in each executable.
// Offset-table entries are 1-based file positions: the byte offset is the entry minus one.
#include <array>
#include <cstdint>
#include <string_view>

namespace quord {

constexpr int kEditionCount = 5;
constexpr int kUfoLastIndex = 64;  // UfoOffsets has entries 0..64
constexpr int kTacLastIndex = 17;  // TacOffsets has entries 0..17

using UfoOffsetTable = std::array<int32_t, kUfoLastIndex + 1>;
using TacOffsetTable = std::array<int32_t, kTacLastIndex + 1>;

struct Edition {
  std::string_view prompt_line;  // "0. English pentium version"
  std::string_view name;         // "English pentium version", as the detection messages say it
  int64_t ufo_size;
  int64_t tac_size;
};

extern const std::array<Edition, kEditionCount> kEditions;
extern const std::array<UfoOffsetTable, kEditionCount> kUfoOffsetTables;
extern const std::array<TacOffsetTable, kEditionCount> kTacOffsetTables;

// The edition whose executable has this size, or -1.
int EditionOfUfoSize(int64_t size);
int EditionOfTacSize(int64_t size);

}  // namespace quord
