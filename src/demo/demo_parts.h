#pragma once
// The pieces the demo game generator is built from: a deterministic random source, blocks of bytes
// placed at a position of a file with the room check that keeps them apart, the name lists of the
// demo game, and the builders of each file.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/layout_encoder.h"
#include "sections/mapfiles/buildings.h"  // kBuildingRecordSize
#include "sections/mapfiles/tiles.h"      // kTileRecordSize, kCityTileCount, kAlienTileCount

namespace quord::demo {

// splitmix64: small, fast and the same on every platform, so one seed always gives the same bytes.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  int64_t Between(int64_t lo, int64_t hi);  // lo..hi, both included
  bool Chance(int percent);                 // true in about percent of the calls
  int64_t OneOf(std::initializer_list<int64_t> values);
  template <typename T>
  const T& Pick(std::span<const T> items) {
    return items[static_cast<size_t>(Between(0, static_cast<int64_t>(items.size()) - 1))];
  }

 private:
  uint64_t state_;
};

// Bytes placed at one byte offset of a file.
struct Block {
  std::string name;  // says what the block is, for the room check's messages
  int64_t start = 0;
  std::string bytes;
  int64_t End() const { return start + static_cast<int64_t>(bytes.size()); }
};

// "" when every block lies inside a file of file_size bytes and no block runs into the one that
// starts after it; otherwise a message naming the block and the one it runs into (or the end of
// the file). Blocks are compared in the order of their starts, whatever order they come in.
std::string CheckBlockRoom(std::span<const Block> blocks, int64_t file_size, std::string_view file_name);

// The whole file: filler bytes from the seed, the blocks written over them. Runs the room check
// first; on a failure returns "" and sets error.
std::string ComposeFile(int64_t size, uint64_t seed, std::span<const Block> blocks,
                        std::string_view file_name, std::string& error);
// Deterministic bytes that are not all zero, so that a stray write shows.
void FillRandom(std::string& bytes, int64_t from, int64_t to, uint64_t seed);

// Little-endian value of 1, 2 or 4 bytes (the sign of a negative width is ignored) at offset.
void PutValue(std::string& bytes, int64_t offset, int width, int64_t value);
// Text padded with zero bytes (or cut) to exactly width bytes, at offset.
void PutText(std::string& bytes, int64_t offset, int width, std::string_view text);

// Consecutive zero-terminated names; the room the block keeps for longer names follows the last
// name as blanks, as the game stores it.
std::string NameBlockBytes(std::span<const std::string> names, int spare_blanks = 0);

// ---- The demo game's names ------------------------------------------------------------------

// Item classes of the 87 agent equipment items, as "Item Type" of Agent Equipment 1 names them.
enum class ItemClass { Armour = 0, Weapon = 1, Other = 2 };

struct AgentItem {
  const char* name;
  ItemClass item_class;
  int effect;  // the record within its class's table of Agent Equipment 2
};

std::span<const AgentItem> AgentItems();            // 87, names at UfoOffsets[3] / TacOffsets[1]
std::vector<std::string> AgentItemNames();          // the names of AgentItems()
std::vector<std::string> VehicleEquipmentNames();   // 49, UfoOffsets[4]: 11 engines, 25 weapons, 13 modules
std::vector<std::string> VehicleTypeNames();        // 33, UfoOffsets[7]: 10 UFOs, then human craft
std::string ExtraVehicleTypeName();                 // the 34th vehicle type, UfoOffsets[15]
std::vector<std::string> FacilityNames();           // 20, UfoOffsets[8]: facility types 0, 1, 16..33
std::vector<std::string> OrganisationNames();       // 28, UfoOffsets[9] / TacOffsets[0]
std::vector<std::string> VehicleAmmoNames();        // 15, UfoOffsets[12]
std::vector<std::string> AlienKindNames();          // 14, UfoOffsets[19]
std::vector<std::string> DamageTypeNames();         // 19, UfoOffsets[28]; the first 17 at TacOffsets[17]
std::vector<std::string> AgentItemTypeNames();      // 13, UfoOffsets[26]
std::vector<std::string> UnitTypeNames();           // 47, UfoOffsets[31]: the four agent roles first
std::vector<std::string> DifficultyNames();         // 5, UfoOffsets[35]
std::vector<std::string> BuildingTypeNames();       // 136, UfoOffsets[47]
std::vector<std::string> BuildingFunctionNames();   // 59, UfoOffsets[48]
std::vector<std::string> RankNames();               // 7, UfoOffsets[49]
std::vector<std::string> AlienBuildingNames();      // 10, UfoOffsets[50]
std::vector<std::string> AltitudeNames();           // 4, UfoOffsets[45]
std::vector<std::string> EngagementNames();         // 4, UfoOffsets[46]
std::vector<std::string> LabSizeNames();            // 2, UfoOffsets[2]
std::vector<std::string> ResearchGroupNames();      // 2, UfoOffsets[5]
std::vector<std::string> UfopaediaGroupNames();     // 10, UfoOffsets[6]
std::vector<std::string> InfiltrationLevelNames();  // 6, UfoOffsets[63]
std::vector<std::string> SoundNames();              // 215, UfoOffsets[64] (38-byte names)
std::vector<std::string> AggressionNames();         // 3, TacOffsets[11]
std::vector<std::string> MovementNames();           // 3, TacOffsets[12]
std::vector<std::string> FiringModeNames();         // 3, TacOffsets[13]
std::vector<std::string> StanceNames();             // 2, TacOffsets[14]
std::vector<std::string> AgentFirstNames();
std::vector<std::string> AgentLastNames();

// What one manufacturing rule produces: Manufacturing's "Item Group" and "Item".
struct ProducedItem {
  int group;  // 0 vehicle equipment, 1 agent equipment, 2 vehicle ammunition, 3 vehicles
  int item;
};
std::span<const ProducedItem> ProducedItems();  // 43, in record order
std::vector<std::string> ManufacturingNames();  // 43, UfoOffsets[10]: the produced items' names

// ---- The files --------------------------------------------------------------------------------

// The byte offset of an offset-table entry of an edition.
int64_t UfoOffset(int edition, int index);
int64_t TacOffset(int edition, int index);

// The blocks of one executable of one edition, as they are put together.
class ExeBlocks {
 public:
  ExeBlocks(int edition, Executable executable);
  int Edition() const { return edition_; }
  // The executable as the sections' tables are encoded into it: zero bytes at the edition's size,
  // seen through the edition's offset table, every block taking the room its strings need.
  ExecutableImage Image() const;
  // At the offset-table entry index of this executable (UfoOffsets or TacOffsets).
  void Add(int index, std::string_view what, std::string bytes);
  void AddAt(int64_t start, std::string name, std::string bytes);
  // The writes of a section encoded into Image().
  void AddWrites(const std::vector<EncodedWrite>& writes);
  void Fail(std::string message);
  // The blocks, or an empty list with error set when a section asked for what the demo lacks.
  std::vector<Block> Finish(std::string& error);

 private:
  std::string EntryName(int index) const;
  int edition_;
  Executable executable_;
  std::string zeros_;
  std::vector<Block> blocks_;
  std::string error_;
};

// A list of names the demo keeps in an executable, for the sections that read it and those still
// to come; the spare room follows its last name as blanks.
struct NameList {
  Executable executable;
  int index;  // of the executable's offset table
  std::string what;
  std::vector<std::string> names;
  int spare_blanks = 0;
  // The first count names as the block stores them: the last of the whole list with the blanks.
  std::vector<std::string> Stored(int count) const;
};
// Every name list of both executables.
std::vector<NameList> DemoNameLists();
std::vector<std::string> ResearchTopicNames();  // 99, UfoOffsets[0]

// The rule tables of the city executable that no section's layout describes yet, and the sound
// names.
void AddRuleTables(ExeBlocks& ufo);
// The base price of each of the 185 market records of the city executable.
std::vector<int64_t> CityMarketBasePrices();

// Every block of both executables of one edition; on a failure (a layout that asks for a list the
// demo does not have) sets error and leaves them empty.
struct ExecutableBlocks {
  std::vector<Block> ufo;
  std::vector<Block> tac;
};
ExecutableBlocks MakeExecutableBlocks(int edition, std::string& error);

// The equipment layout a vehicle type uses and the slots of each of the 24 layouts.
int LayoutOfVehicle(int vehicle_type);
int LayoutSlotCount(int layout);
// Agent items of alien make (they are alien artifacts and never on sale at first).
bool IsAlienItem(int item);

// Tables that the saved games and the building files share with the executables' tables.
std::string FacilityRecords(Random& random);                              // 34 x 16 bytes
std::string MarketRecord(int record, Random& random, bool running_game);  // 22 bytes
// Building records of 226 bytes through the building layouts; error is set when the values do not
// fit them.
std::string BuildingRecords(int count, int map, bool alien_dimension, Random& random, std::string& error);

constexpr int64_t kCitySaveSize = 444928;
constexpr int64_t kTacticalSaveSize = 222208;

// A city saved game (SAVEGAME.0n or STRTGAME.0n) and a tactical one (TACTGAME.0n); error is set
// when their tables do not fit the file.
std::string CitySaveBytes(std::string_view save_name, uint64_t seed, std::string& error);
std::string TacticalSaveBytes(std::string_view save_name, uint64_t seed, std::string& error);

// The building files CITYMAP1..5.BLD (map 1..5) and ALBUILD.BLD (map 0), and the tile files,
// written through their layouts; error is set when the values do not fit them.
std::string BuildingFileBytes(int map, uint64_t seed, std::string& error);
std::string TileFileBytes(int tile_count, bool alien_dimension, uint64_t seed, std::string& error);

}  // namespace quord::demo
