#pragma once
// Game folders made by hand for the shell's tests, and one headless session of the program on them.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/editions.h"
#include "engine/editor.h"
#include "platform/backend.h"
#include "platform/game_folder.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/screen.h"

namespace quord::testing {

// A temporary folder, removed with everything in it at the end of the test.
class TempGame {
 public:
  TempGame() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quord-shell-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
  }
  ~TempGame() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TempGame(const TempGame&) = delete;
  TempGame& operator=(const TempGame&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path operator/(const std::string& relative) const { return root_ / relative; }

  // A file of `size` zero bytes (sparse, so executables cost nothing), its folders made as needed.
  void SetSize(const std::string& relative, int64_t size) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    { std::ofstream(path, std::ios::binary | std::ios::app); }
    std::filesystem::resize_file(path, static_cast<uintmax_t>(size));
  }
  void Remove(const std::string& relative) const { std::filesystem::remove(root_ / relative); }

 private:
  std::filesystem::path root_;
};

// Both executables of the given editions in upper case as an old CD install spells them, the
// backup list file and the backup copies, so that start-up makes no backup. The executables only
// have the right sizes; their bytes are zeros.
inline void MakeMinimalGame(const TempGame& game, int ufo_edition = 0, int tac_edition = 0) {
  game.SetSize("UFOEXE/UFO2P.EXE", kEditions[ufo_edition].ufo_size);
  game.SetSize("TACEXE/TACP.EXE", kEditions[tac_edition].tac_size);
  game.SetSize("QUOR'BAK.ORD", 9);
  game.SetSize("QUOR'BAK/UFOEXE/UFO2P.EXE", kEditions[ufo_edition].ufo_size);
  game.SetSize("QUOR'BAK/TACEXE/TACP.EXE", kEditions[tac_edition].tac_size);
}

// One run of the program's screens on a game folder, driven by a key script.
class Session {
 public:
  Session(const std::filesystem::path& root, const std::string& keys)
      : backend_(ParseKeyScript(keys), out_), console_(backend_), folder_(root), editor_(console_, folder_) {}
  Editor& editor() { return editor_; }
  Console& console() { return console_; }
  GameFolder& folder() { return folder_; }
  Screen& screen() { return console_.screen(); }
  HeadlessBackend& backend() { return backend_; }
  std::string out() const { return out_.str(); }

 private:
  std::ostringstream out_;
  HeadlessBackend backend_;
  Console console_;
  GameFolder folder_;
  Editor editor_;
};

// The glyphs of `length` cells of a row from a 1-based column; character 0 reads as a blank.
inline std::string Cells(const Screen& screen, int row, int col, int length) {
  std::string text;
  for (int c = col; c < col + length; ++c) {
    const uint8_t glyph = screen.CellAt(row, c).glyph;
    text += glyph == 0 ? ' ' : static_cast<char>(glyph);
  }
  return text;
}

inline std::string Row(const Screen& screen, int row) {
  return Cells(screen, row, 1, Screen::kCols);
}

inline bool ScreenHas(const Screen& screen, const std::string& text) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (Row(screen, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// "fb": the colours of a cell as two hexadecimal digits, foreground first ("70" is grey on black).
inline std::string Colours(const Screen& screen, int row, int col) {
  const Cell cell = screen.CellAt(row, col);
  const char* hex = "0123456789abcdef";
  return {hex[cell.fg & 15], hex[cell.bg & 15]};
}

// A row's text as written from column 1 with the rest blank, for comparing whole rows.
inline std::string Padded(const std::string& text) {
  std::string row = text;
  row.resize(Screen::kCols, ' ');
  return row;
}

}  // namespace quord::testing
