// MakeDemoGame: writes the demo game folder of one edition, spelled in upper case as an old CD
// install has it. The first-run backup (QUOR'BAK) is left to the editor's first run.
#include "demo/demo_game.h"

#include <fstream>
#include <system_error>

#include "data/editions.h"
#include "demo/demo_parts.h"

namespace quord {

namespace {

namespace fs = std::filesystem;

// One row per used slot. Slot numbers must stay in 0 to 9, because WriteSaveSlots appends the
// number as a single digit to names such as "SAVEGAME.0".
struct SaveSlot {
  int slot;
  const char* name;
  bool city;      // SAVEGAME.0n
  bool tactical;  // TACTGAME.0n, with STRTGAME.0n (the city game the battle started from) when it
                  // is the slot's only saved game
};

// Four city games (slot 1 keeps the TACTGAME file of a battle fought since, which the city game
// hides), one battle saved in the middle of a mission, five empty slots.
constexpr SaveSlot kSlots[] = {
    {0, "Mega-Primus Week 3", true, false},   {1, "Cult of Sirius Purge", true, true},
    {2, "Before the Raid", true, false},      {3, "Alien Dimension Assault", true, false},
    {4, "Battle at Megapol HQ", false, true},
};

// The edition fills the upper 32 bits and the scaled file number the lower ones, so each file
// written here draws from its own repeatable stream. Edition 0, file 1 gives 0x100009E37. File
// numbers in use run from 1 to 301, whose products stay far below 32 bits and never reach the
// edition's half.
uint64_t Seed(int edition, uint64_t file) {
  return (static_cast<uint64_t>(edition + 1) << 32) ^ (file * 0x9E37u);
}

// A failed open also ends up in the check at the end, since writing to an unopened stream does
// nothing but keep it failed.
std::string WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffer, so a full disk that only shows up at the flush is
  // still reported.
  out.close();
  if (!out) return "Couldn't write " + path.string();
  return "";
}

std::string MakeFolders(const fs::path& folder) {
  for (const char* name : {"UFOEXE", "TACEXE", "SAVEGAME", "UFODATA"}) {
    std::error_code error;
    // Folders that already exist are no error, so the demo can be written over an earlier one. The
    // error_code form reports a failure instead of throwing it.
    fs::create_directories(folder / name, error);
    if (error) return "Couldn't create " + (folder / name).string() + ": " + error.message();
  }
  return "";
}

// The city executable is on disk before the tactical one is composed, so a failure in the second
// leaves the first behind.
std::string WriteExecutables(const fs::path& folder, int edition) {
  std::string error;
  demo::ExecutableBlocks blocks = demo::MakeExecutableBlocks(edition, error);
  if (!error.empty()) return error;
  const Edition& sizes = kEditions[static_cast<size_t>(edition)];
  std::string ufo = demo::ComposeFile(sizes.ufo_size, Seed(edition, 1), blocks.ufo, "UFO2P.EXE", error);
  if (!error.empty()) return error;
  if (std::string failed = WriteFile(folder / "UFOEXE" / "UFO2P.EXE", ufo); !failed.empty()) return failed;
  std::string tac = demo::ComposeFile(sizes.tac_size, Seed(edition, 2), blocks.tac, "TACP.EXE", error);
  if (!error.empty()) return error;
  return WriteFile(folder / "TACEXE" / "TACP.EXE", tac);
}

// Every slot gets a city file, and only its name depends on the flags: slot 0 gives SAVEGAME.00,
// while slot 4 gives STRTGAME.04 beside TACTGAME.04. The battle uses the slot's seed plus one,
// which no other file has.
std::string WriteSaveSlots(const fs::path& folder, int edition) {
  fs::path saves = folder / "SAVEGAME";
  for (const SaveSlot& slot : kSlots) {
    std::string digit = std::to_string(slot.slot);
    uint64_t seed = Seed(edition, 100 + static_cast<uint64_t>(slot.slot));
    std::string error;
    std::string city = demo::CitySaveBytes(slot.name, seed, error);
    if (!error.empty()) return error;
    const char* file = slot.city ? "SAVEGAME.0" : "STRTGAME.0";
    if (std::string failed = WriteFile(saves / (file + digit), city); !failed.empty()) return failed;
    if (slot.tactical) {
      std::string battle = demo::TacticalSaveBytes(slot.name, seed + 1, error);
      if (!error.empty()) return error;
      if (std::string failed = WriteFile(saves / ("TACTGAME.0" + digit), battle); !failed.empty())
        return failed;
    }
  }
  return "";
}

std::string WriteMapFiles(const fs::path& folder, int edition) {
  fs::path data = folder / "UFODATA";
  std::string error;
  // Arguments are evaluated before the body runs, so an error set while the bytes are being made
  // is seen here and nothing is written.
  auto write = [&](const std::string& name, const std::string& bytes) {
    if (!error.empty()) return error;
    return WriteFile(data / name, bytes);
  };
  for (int map = 1; map <= 5; ++map) {
    std::string bytes = demo::BuildingFileBytes(map, Seed(edition, 200 + static_cast<uint64_t>(map)), error);
    if (std::string failed = write("CITYMAP" + std::to_string(map) + ".BLD", bytes); !failed.empty())
      return failed;
  }
  if (std::string failed = write("ALBUILD.BLD", demo::BuildingFileBytes(0, Seed(edition, 200), error));
      !failed.empty()) {
    return failed;
  }
  std::string city = demo::TileFileBytes(kCityTileCount, false, Seed(edition, 300), error);
  if (std::string failed = write("CITYMAP.DAT", city); !failed.empty()) return failed;
  return write("ALIENMAP.DAT", demo::TileFileBytes(kAlienTileCount, true, Seed(edition, 301), error));
}

}  // namespace

std::string MakeDemoGame(const std::filesystem::path& folder, int edition) {
  // This must come first, as WriteExecutables indexes kEditions without a check of its own.
  if (edition < 0 || edition >= kEditionCount) return "Unknown edition " + std::to_string(edition);
  if (std::string error = MakeFolders(folder); !error.empty()) return error;
  // The three steps share one signature so they can sit in one list. The folders must exist by
  // now, because opening a stream creates none. The first failure stops the run and leaves the
  // files already written.
  for (auto step : {WriteExecutables, WriteSaveSlots, WriteMapFiles}) {
    if (std::string error = step(folder, edition); !error.empty()) return error;
  }
  return "";
}

}  // namespace quord
