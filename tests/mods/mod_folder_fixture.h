#pragma once
// A small game folder for the export and the first-run backup, spelled in upper case as a CD
// install has it, inside a parent folder that neither may touch; the program runs on it through a
// key script.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/editor.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"

namespace quord {

namespace fs = std::filesystem;

inline const char* const kMapFiles[] = {"CITYMAP1.BLD", "CITYMAP2.BLD", "CITYMAP3.BLD", "CITYMAP4.BLD",
                                        "CITYMAP5.BLD", "ALBUILD.BLD",  "CITYMAP.DAT",  "ALIENMAP.DAT"};

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Two texts as the export prints them: the second at the next 14-column print zone.
inline std::string Zoned(const std::string& first, const std::string& second) {
  size_t zone = (first.size() / Screen::kZoneWidth + 1) * Screen::kZoneWidth;
  return first + std::string(zone - first.size(), ' ') + second;
}

class ModFolderTest : public ::testing::Test {
 protected:
  ModFolderTest() : parent_(MakeTempDir()) { MakeGameIn(parent_); }
  ~ModFolderTest() override { fs::remove_all(parent_); }

  static fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quord-export-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }

  // The small game in `parent`/game, with a file beside it that must stay untouched.
  void MakeGameIn(const fs::path& parent) {
    editor_.reset();
    game_ = parent / "game";
    folder_ = GameFolder(game_);
    fs::create_directories(game_ / "UFOEXE");
    fs::create_directories(game_ / "TACEXE");
    fs::create_directories(game_ / "UFODATA");
    WriteBytes(game_ / "UFOEXE" / "UFO2P.EXE", "city executable");
    WriteBytes(game_ / "TACEXE" / "TACP.EXE", "tactical executable");
    for (const char* name : kMapFiles) WriteBytes(game_ / "UFODATA" / name, std::string("map ") + name);
    WriteBytes(parent / "SECRET.TXT", "outside the game folder");
  }

  // A fresh screen and editor reading the keys of a script.
  Editor& Start(const std::string& keys) {
    editor_.reset();
    console_.reset();
    out_.str("");
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, folder_);
    return *editor_;
  }

  std::string Row(int row) const {
    std::string text;
    for (int col = 1; col <= Screen::kCols; ++col) {
      uint8_t glyph = console_->screen().CellAt(row, col).glyph;
      text += glyph == 0 ? ' ' : static_cast<char>(glyph);  // character 0 shows as a blank
    }
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
  }
  bool ScreenHas(const std::string& text) const {
    for (int row = 1; row <= Screen::kRows; ++row) {
      if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::set<std::string> ParentEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(parent_)) names.insert(entry.path().filename().string());
    return names;
  }
  // Every file and folder under the game folder, by its relative path.
  std::set<std::string> GameEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(game_))
      names.insert(entry.path().lexically_relative(game_).string());
    return names;
  }

  fs::path parent_;
  fs::path game_;
  GameFolder folder_{""};
  std::ostringstream out_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace quord
