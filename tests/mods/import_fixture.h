#pragma once
// A game folder of one edition with synthetic executables and map files, and a mod folder of
// another edition beside its list file, for the import run through a key script.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "mods/mod_folder_fixture.h"
#include "mods/port_fixture.h"

namespace quord::testing {

constexpr SyntheticStyle kModValues{1, 4};
constexpr SyntheticStyle kGameValues{2, 4};

class ImportTest : public ModFolderTest {
 protected:
  // The game of an edition: its executables and its eight map files.
  void MakeGame(int edition) {
    game_edition_ = edition;
    const SyntheticGame& files = Synthetic(edition, kGameValues);
    WriteBytes(game_ / "UFOEXE" / "UFO2P.EXE", files.city);
    WriteBytes(game_ / "TACEXE" / "TACP.EXE", files.tactical);
  }

  // A mod titled `title` of an edition: its list file and the executables its flags include;
  // `files` are further files of its folder (relative paths with backslashes, and contents).
  void MakeMod(const std::string& title, int edition, const std::string& list_file,
               const std::map<std::string, std::string>& files = {}) {
    const ModDefinition mod = ParseModListFile(list_file);
    WriteBytes(game_ / (title + ".ORD"), list_file);
    const fs::path folder = game_ / title;
    fs::create_directories(folder);
    const SyntheticGame& executables = Synthetic(edition, kModValues);
    if (mod.IncludeCityscape == 1) {
      fs::create_directories(folder / "Ufoexe");
      WriteBytes(folder / "Ufoexe" / "UFO2P.EXE", executables.city);
    }
    if (mod.IncludeBattlescape == 1) {
      fs::create_directories(folder / "Tacexe");
      WriteBytes(folder / "Tacexe" / "TACP.EXE", executables.tactical);
    }
    for (const auto& [path, bytes] : files) {
      const fs::path file = folder / Native(path);
      fs::create_directories(file.parent_path());
      WriteBytes(file, bytes);
    }
  }

  static fs::path Native(std::string path) {
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return path;
  }

  // An editor on the game with its edition's offset tables, reading the keys of a script.
  Editor& StartOnGame(const std::string& keys) {
    Editor& editor = Start(keys);
    editor.UfoVersion = game_edition_;
    editor.TacVersion = game_edition_;
    editor.UfoOffsets = kUfoOffsetTables[static_cast<size_t>(game_edition_)];
    editor.TacOffsets = kTacOffsetTables[static_cast<size_t>(game_edition_)];
    return editor;
  }

  // Every file of the game's own folders with its bytes.
  std::map<std::string, std::string> GameFiles() const {
    std::map<std::string, std::string> files;
    for (const char* folder : {"UFOEXE", "TACEXE", "UFODATA"}) {
      for (const auto& entry : fs::recursive_directory_iterator(game_ / folder)) {
        if (entry.is_regular_file())
          files[entry.path().lexically_relative(game_).string()] = ReadBytes(entry.path());
      }
    }
    return files;
  }

  std::string City() const { return ReadBytes(game_ / "UFOEXE" / "UFO2P.EXE"); }
  std::string Tactical() const { return ReadBytes(game_ / "TACEXE" / "TACP.EXE"); }

  int game_edition_ = 0;
};

}  // namespace quord::testing
