// Market: 185 records of 22 bytes in three runs from UfoOffsets[42]: records 0..82 from the entry,
// 83..97 two bytes after the end of record 82 (1828 bytes after the entry), 98..184 from 3128
// bytes after it. The names come from the blocks of the things sold, each its own name group:
// vehicles (UfoOffsets[7]), the 34th vehicle type (UfoOffsets[15]), vehicle equipment
// (UfoOffsets[4]), vehicle ammunition (UfoOffsets[12]) and agent equipment (UfoOffsets[3]).
// Every value shows and is typed as a number.
//
// The saved-game form: records 0..97 back to back from byte 430536 of the saved game (no gap before
// record 83), records 98..184 from byte 433345. Its names are read from UFO2P.EXE and only shown.
#include "sections/rules/market.h"

#include <iterator>
#include <span>
#include <string>

#include "data/game_lists.h"
#include "engine/readers.h"
#include "sections/savegames/city_save_tables.h"

namespace quord {

namespace {

constexpr const char* kSavedGameComment = "See [Market] (Savedgames).";

constexpr int kBasePriceField = 1;

// clang-format off
constexpr FieldDef kMarketFields[] = {
    // offset width kind                  code             name                      comment
    {0,       2,    EditKind::TypeNumber, ListCode::Plain, "Available From Week",    "0 = never available."},
    {2,       4,    EditKind::TypeNumber, ListCode::Plain, "Base Price",             kNoComment},
    {6,       2,    EditKind::TypeNumber, ListCode::Plain, "Minimum Stock Increase", kNoComment},
    {8,       2,    EditKind::TypeNumber, ListCode::Plain, "Maximum Stock Increase", kNoComment},
    {10,      4,    EditKind::TypeNumber, ListCode::Plain, "Current Price",          kSavedGameComment},
    {14,      4,    EditKind::TypeNumber, ListCode::Plain, "Current Stock",          kSavedGameComment},
    {18,      4,    EditKind::TypeNumber, ListCode::Plain, "Last Week Stock (?)",    kSavedGameComment},
};
// clang-format on

constexpr RecordTypeDef kMarketType[] = {{kMarketFields}};

constexpr int kRecordSize = 22;
constexpr int kVehicles = 33;
constexpr int kVehicleEquipment = 49;
constexpr int kVehicleAmmo = 15;
constexpr int kAgentEquipment = 87;
// Records 0..82: the vehicles, the 34th vehicle type and the vehicle equipment.
constexpr int kFirstRunRecords = kVehicles + 1 + kVehicleEquipment;

// clang-format off
constexpr RecordRun kMarketRuns[] = {
    // start                                    count             record size
    {{.ufo_index = 42},                         kFirstRunRecords, kRecordSize},
    {{.ufo_index = 42, .after_entry = 1828},    kVehicleAmmo,     kRecordSize},
    {{.ufo_index = 42, .after_entry = 3128},    kAgentEquipment,  kRecordSize},
};

constexpr NameBlockDef kMarketNames[] = {
    // start                 first record  count               group
    {{.ufo_index = 7},       0,            kVehicles,          0},
    {{.ufo_index = 15},      33,           1,                  1},  // the 34th vehicle type
    {{.ufo_index = 4},       34,           kVehicleEquipment,  2},
    {{.ufo_index = 12},      83,           kVehicleAmmo,       3},
    {{.ufo_index = 3},       98,           kAgentEquipment,    4},
};

constexpr RecordRun kSavedMarketRuns[] = {
    // start                                                count                            record size
    {{.fixed_offset = kSavedMarketOffset},                  kFirstRunRecords + kVehicleAmmo, kRecordSize},
    {{.fixed_offset = kSavedMarketAgentEquipmentOffset},    kAgentEquipment,                 kRecordSize},
};

constexpr NameBlockDef kSavedMarketNames[] = {
    // start                 first record  count               group  slot
    {{.ufo_index = 7},       0,            kVehicles,          0,     FileSlot::CityExecutable},
    {{.ufo_index = 15},      33,           1,                  1,     FileSlot::CityExecutable},
    {{.ufo_index = 4},       34,           kVehicleEquipment,  2,     FileSlot::CityExecutable},
    {{.ufo_index = 12},      83,           kVehicleAmmo,       3,     FileSlot::CityExecutable},
    {{.ufo_index = 3},       98,           kAgentEquipment,    4,     FileSlot::CityExecutable},
};
// clang-format on

constexpr int RunRecords(std::span<const RecordRun> runs) {
  int records = 0;
  for (const RecordRun& run : runs) records += run.count;
  return records;
}
static_assert(RunRecords(kMarketRuns) == kMarketRecords, "the market's runs hold every thing sold");
static_assert(RunRecords(kSavedMarketRuns) == kMarketRecords, "the saved market holds every thing sold");
static_assert(kSavedMarketOffset + int64_t{kFirstRunRecords + kVehicleAmmo} * kRecordSize <=
                  kSavedMarketAgentEquipmentOffset,
              "the saved market's runs do not overlap");

// The names stand in the list without the blanks the executable pads them with, as the rules form
// shows them.
void TrimShownNames(Editor& editor) {
  TrimRecordNames(editor.state);
}

}  // namespace

constexpr SectionLayout kMarketLayout{
    .name = "Market",
    .types = kMarketType,
    .runs = kMarketRuns,
    .names = kMarketNames,
    .lists = {},
    .value_list_max = kMarketRecords - 1,
    .browse = BrowseKind::PlainNumbers,
};

constexpr SectionLayout kSavedMarketLayout{
    .name = "Market",
    .types = kMarketType,
    .runs = kSavedMarketRuns,
    .names = kSavedMarketNames,
    .lists = {},
    .value_list_max = kMarketRecords - 1,
    .name_mode = NameMode::Fixed,
    .browse = BrowseKind::PlainNumbers,
    .finish = TrimShownNames,
};

std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor) {
  const GameFile& file = editor.state.SectionFile;
  const FieldDef& price = kMarketFields[kBasePriceField];
  file.CurrentLength();
  std::vector<std::vector<int64_t>> prices;
  prices.reserve(kMarketRecords);
  for (const RecordRun& run : kMarketRuns) {
    const int64_t start = ResolveTable(editor, run.start);
    for (int i = 0; i < run.count; ++i) {
      prices.push_back({ReadValueAt(file, start + int64_t{i} * run.record_size + price.offset, price.width)});
    }
  }
  return prices;
}

}  // namespace quord
