// Manufacturing: 43 production rules of 50 bytes at UfoOffsets[11], their names in one block at
// UfoOffsets[10]. The produced item depends on the item group above it: vehicle equipment, agent
// equipment, vehicle ammunition or vehicles, the last completed by the 34th vehicle type whose name
// lies on its own at UfoOffsets[15].
#include "sections/rules/manufacturing.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/browse.h"
#include "engine/readers.h"

namespace quord {

namespace {

constexpr const char* kNoComment = "No Comment.";
constexpr const char* kTechModifierComment =
    "See [Tech Prerequisite 1,2&3]. Defines whether each tech needs to have been researched, or just one of "
    "them.";
constexpr const char* kPartsComment =
    "Not working. If not set to 255 a window briefly appears when selected for manufacture. Can't really "
    "make out what it says though.";

// Edit kinds of the fields: 0 type a number, 1 next list entry, 3 list picker, 8 entry of the list
// the item group above selects.
// clang-format off
constexpr FieldDef kRuleFields[] = {
    // offset width kind code name                               comment
    {  0,     2,    1,   1,   "Manufacturable",                  kNoComment},
    {  2,     4,    0,   0,   "Skill Hours",                     kNoComment},
    {  6,     2,    0,   0,   "Unused 3 (?)",                    kNoComment},
    {  8,     2,    0,   0,   "Unused 4 (?)",                    kNoComment},
    { 10,     2,    1,   9,   "Tech Prerequisite Modifier",      kTechModifierComment},
    { 12,     2,    3,   2,   "Tech Prerequisite 1",             kNoComment},
    { 14,     2,    3,   2,   "Tech Prerequisite 2",             kNoComment},
    { 16,     2,    3,   2,   "Tech Prerequisite 3",             kNoComment},
    { 18,     1,    0,   0,   "Parts Needed to Build Item (?)",  kPartsComment},
    { 19,     1,    0,   0,   "Unused 10 (?)",                   kNoComment},
    { 20,     4,    0,   0,   "Unused 11 (?)",                   kNoComment},
    { 24,     4,    0,   0,   "Unused 12 (?)",                   kNoComment},
    { 28,     4,    0,   0,   "Unused 13 (?)",                   kNoComment},
    { 32,     4,    0,   0,   "Unused 14 (?)",                   kNoComment},
    { 36,     4,    0,   0,   "Unused 15 (?)",                   kNoComment},
    { 40,     4,    0,   0,   "Manufacturing Cost",              kNoComment},
    { 44,     2,    1,   7,   "Item Group",                      kNoComment},
    { 46,     2,    8,   0,   "\xC0\x1A" "Item",                 kNoComment},
    { 48,     2,    1,   8,   "Lab Size Needed",                 kNoComment},
};
// clang-format on

constexpr RecordTypeDef kRuleType[] = {{kRuleFields}};

constexpr int kRuleCount = 43;
constexpr int kRuleSize = 50;

// clang-format off
constexpr RecordRun kRuleRuns[] = {
    // start                 count       record size
    {{.ufo_index = 11},      kRuleCount, kRuleSize},
};

constexpr NameBlockDef kRuleNames[] = {
    // start                 first record  count       group
    {{.ufo_index = 10},      0,            kRuleCount, 0},
};
// clang-format on

constexpr const char* kNoYes[] = {"No", "Yes"};
constexpr ListEntry kNoTopic[] = {{65535, "None"}};
constexpr const char* kItemGroups[] = {"Vehicle Equipment", "Agent Equipment", "Vehicle Equipment Ammo",
                                       "Vehicles"};
constexpr const char* kAllAny[] = {"All", "Any"};

// Row 6 (vehicles) gets its entry 33 from the single name at UfoOffsets[15], read beside the layout.
// clang-format off
constexpr ValueListDef kManufacturingLists[] = {
    // row  source                 start                count  literal texts / extra entries
    {1,     ListSource::Literal,   {},                  0,     kNoYes},
    {2,     ListSource::Strings,   {.ufo_index = 0},    99},   // research topics
    {2,     ListSource::Literal,   {},                  0,     {},              kNoTopic},
    {3,     ListSource::Strings,   {.ufo_index = 4},    49},   // vehicle equipment
    {4,     ListSource::Strings,   {.ufo_index = 3},    87},   // agent equipment
    {5,     ListSource::Strings,   {.ufo_index = 12},   15},   // vehicle equipment ammunition
    {6,     ListSource::Strings,   {.ufo_index = 7},    33},   // vehicle types 0..32
    {7,     ListSource::Literal,   {},                  0,     kItemGroups},
    {8,     ListSource::Strings,   {.ufo_index = 2},    2},    // laboratory sizes
    {9,     ListSource::Literal,   {},                  0,     kAllAny},
};
// clang-format on

// The produced item and the group that selects its list.
constexpr int kItemGroupField = 16;
constexpr int kItemField = 17;

constexpr int kVehicleRow = 6;
constexpr int kExtraVehicleEntry = 33;
constexpr TableRef kExtraVehicleName{.ufo_index = 15};

// The list that names the produced item of each item group, for items 0 <= v < limit.
struct ItemList {
  int64_t group;
  int row;
  int64_t limit;
};

// clang-format off
constexpr ItemList kItemLists[] = {
    // group  row  limit
    {0,       3,   49},  // vehicle equipment
    {1,       4,   87},  // agent equipment
    {2,       5,   15},  // vehicle equipment ammunition
    {3,       6,   34},  // vehicles, the 34th from UfoOffsets[15]
};
// clang-format on

// The 34th vehicle type's name, which completes the vehicle list.
std::string ReadExtraVehicleName(const Editor& editor) {
  FileCursor cursor{&editor.state.SectionFile, ResolveTable(editor, kExtraVehicleName)};
  return ReadZeroTerminated(cursor);
}

// The produced item as the list of its group names it, even an empty name; the number when the
// group has no list or the item lies beyond it.
std::string ItemText(const Editor& editor) {
  const SectionState& state = editor.state;
  int64_t group = state.FieldValues(state.CurrentRecord, kItemGroupField);
  int64_t item = state.FieldValues(state.CurrentRecord, kItemField);
  for (const ItemList& list : kItemLists) {
    if (list.group == group && item >= 0 && item < list.limit) {
      return state.ValueLists.Get(list.row, static_cast<int>(item));
    }
  }
  return std::to_string(item);
}

}  // namespace

constexpr SectionLayout kManufacturingLayout{
    .name = "Manufacturing",
    .types = kRuleType,
    .runs = kRuleRuns,
    .names = kRuleNames,
    .lists = kManufacturingLists,
    .text_columns = 3,
    .value_list_max = 65535,
    .view_kind = 1,
    .name_mode = 1,
    .mirror_pass = 0,
};

std::vector<std::vector<int64_t>> ReadMarketBasePrices(const Editor& editor) {
  const GameFile& file = editor.state.SectionFile;
  const int64_t table = ResolveTable(editor, TableRef{.ufo_index = kMarketIndex});
  std::vector<std::vector<int64_t>> prices;
  prices.reserve(kMarketRecords);
  for (size_t run = 0; run < std::size(kMarketRuns); ++run) {
    const int end = run + 1 < std::size(kMarketRuns) ? kMarketRuns[run + 1].first_record : kMarketRecords;
    const int64_t start = table + kMarketRuns[run].table_offset + kMarketPriceOffset;
    for (int r = kMarketRuns[run].first_record; r < end; ++r) {
      const int64_t at = start + int64_t{r - kMarketRuns[run].first_record} * kMarketRecordSize;
      prices.push_back({ReadValueAt(file, at, 4)});
    }
  }
  return prices;
}

void ManufacturingLoader(Editor& editor) {
  LoadLayout(editor, kManufacturingLayout);
}

// Everything is read before anything is kept, so a market or name that lies outside the file
// leaves the section as the loader made it.
Place ManufacturingDescriber(Editor& editor) {
  std::string extra_vehicle = ReadExtraVehicleName(editor);
  std::vector<std::vector<int64_t>> prices = ReadMarketBasePrices(editor);
  DescribeLayout(editor, kManufacturingLayout);
  editor.state.ValueLists.Set(kVehicleRow, kExtraVehicleEntry, std::move(extra_vehicle));
  editor.state.AuxTable = std::move(prices);
  DrawBrowseScreen(editor);
  return ManufacturingBrowse(editor);
}

Place ManufacturingBrowse(Editor& editor) {
  return DecodedBrowse(editor, ManufacturingValueText);
}

std::string ManufacturingValueText(const Editor& editor, int field) {
  if (field == kItemField) return ItemText(editor);
  return StandardValueText(editor, field);
}

}  // namespace quord
