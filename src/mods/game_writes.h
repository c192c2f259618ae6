#pragma once
// Writing what the import changed into the game's executables: every changed byte of every file,
// or none of them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_folder.h"

namespace quord {

// A stretch of a file and the bytes it is to hold.
struct Stretch {
  int64_t offset;
  std::string_view bytes;
};

// A part of a file: `size` bytes from `offset`.
struct ByteSpan {
  int64_t offset;
  int64_t size;
};

// The stretches where `after` differs from `before` (two strings of one length), looked for inside
// the spans given (which may overlap), or everywhere; differences a few bytes apart make one
// stretch.
std::vector<Stretch> ChangedStretches(std::string_view before, std::string_view after,
                                      const std::optional<std::vector<ByteSpan>>& within = std::nullopt);

// One open game file, the bytes it held when it was read, and those it is to hold. `before` may be
// the file's own map: the bytes each write replaces are kept before anything is written.
struct FileChange {
  GameFile* file;
  std::string name;  // as messages show it: "Ufoexe\UFO2P.EXE"
  std::string_view before;
  std::string_view after;
  std::optional<std::vector<ByteSpan>> written = std::nullopt;  // where they may differ, when known
};

// Writes every changed stretch of every file, or nothing: each file must be open for writing and
// still hold what it held when it was read (another program may have written it meanwhile). When
// a write fails, what was written already is put back. Returns nothing on success, else the lines
// that say why and what state each file is in.
std::vector<std::string> WriteChanges(const std::vector<FileChange>& changes);

}  // namespace quord
