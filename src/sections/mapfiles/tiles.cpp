// The tile record: 48 fields in 52 bytes, all of one byte but strength, the tiles it turns into
// and its scanner image.
#include "sections/mapfiles/tiles.h"

#include <iterator>

#include "data/game_lists.h"

namespace quord {

namespace {

// Shown with the Walk field. The two words it quotes are entries of the lists below: 'General' is
// the first of kTileKinds and 'Onto' the last of kWalkModeNames, so renaming an entry means
// changing this text too.
constexpr const char* kWalkComment = "'General' tiles set to 'Onto' can have crash landings on them.";
// Stands on the first of the four Target Pnt bytes, at offset 46. Read as one integer they would
// cover offsets 46 to 49, right up to Scanview at 50.
constexpr const char* kTargetComment = "Possibly a single integer instead of 4 bytes.";

// The number is the one in the first column of kTileLists, not a position counted from zero. These
// four constants and that column have to be changed together, or a field would offer the choices
// of another list.
constexpr ListCode kKinds = ListRow(1);
// Sixteen fields share this row: the four road connections, the four hill sides, the pad, the
// basement and the six people tube connections. A change to row 2 reaches them all.
constexpr ListCode kYesNo = ListRow(2);
// Belongs to the Road Type field at offset 1; the separate Type field at offset 0 is what tells a
// road from other tiles.
constexpr ListCode kRoadShapes = ListRow(3);
// Used by the Walk field alone, which has three choices and so cannot share the yes/no row.
constexpr ListCode kWalkModes = ListRow(4);

// clang-format off
constexpr FieldDef kTileFields[] = {
    // offset width kind                  code             name                     comment
    {0,       1,    EditKind::NextEntry,  kKinds,          "Type",                  kNoComment},
    {1,       1,    EditKind::NextEntry,  kRoadShapes,     "Road Type",             kNoComment},
    {2,       1,    EditKind::NextEntry,  kYesNo,          "Connection N",          kNoComment},
    {3,       1,    EditKind::NextEntry,  kYesNo,          "Connection E",          kNoComment},
    {4,       1,    EditKind::NextEntry,  kYesNo,          "Connection S",          kNoComment},
    {5,       1,    EditKind::NextEntry,  kYesNo,          "Connection W",          kNoComment},
    {6,       1,    EditKind::NextEntry,  kYesNo,          "Hill N",                kNoComment},
    {7,       1,    EditKind::NextEntry,  kYesNo,          "Hill E",                kNoComment},
    {8,       1,    EditKind::NextEntry,  kYesNo,          "Hill S",                kNoComment},
    {9,       1,    EditKind::NextEntry,  kYesNo,          "Hill W",                kNoComment},
    {10,      1,    EditKind::TypeNumber, ListCode::Plain, "Height",                kNoComment},
    {11,      1,    EditKind::TypeNumber, ListCode::Plain, "Constitution",          kNoComment},
    {12,      1,    EditKind::TypeNumber, ListCode::Plain, "Score",                 kNoComment},
    {13,      1,    EditKind::TypeNumber, ListCode::Plain, "Overlay Tile",          kNoComment},
    {14,      1,    EditKind::NextEntry,  kYesNo,          "Pad",                   "Landing pad."},
    {15,      1,    EditKind::NextEntry,  kWalkModes,      "Walk",                  kWalkComment},
    {16,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #1",             kNoComment},
    {17,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #2",             kNoComment},
    {18,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #3",             kNoComment},
    {19,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #4",             kNoComment},
    {20,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #5",             kNoComment},
    {21,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #6",             kNoComment},
    {22,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #7",             kNoComment},
    {23,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #8",             kNoComment},
    {24,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #9",             kNoComment},
    {25,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #10",            kNoComment},
    {26,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #11",            kNoComment},
    {27,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #12",            kNoComment},
    {28,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #13",            kNoComment},
    {29,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #14",            kNoComment},
    {30,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #15",            kNoComment},
    {31,      1,    EditKind::TypeNumber, ListCode::Plain, "L.O.F. #16",            kNoComment},
    {32,      1,    EditKind::NextEntry,  kYesNo,          "Has Basement",          kNoComment},
    {33,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection N", "North."},
    {34,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection E", "East."},
    {35,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection S", "South."},
    {36,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection W", "West."},
    {37,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection U", "Up."},
    {38,      1,    EditKind::NextEntry,  kYesNo,          "PPL Tube Connection D", "Down."},
    {39,      1,    EditKind::TypeNumber, ListCode::Plain, "Mass",                  kNoComment},
    {40,      2,    EditKind::TypeNumber, ListCode::Plain, "Strength",              "Physics engine-related I think."},
    {42,      2,    EditKind::TypeNumber, ListCode::Plain, "Destroyed Tile",        kNoComment},
    {44,      2,    EditKind::TypeNumber, ListCode::Plain, "Support Tile",          kNoComment},
    {46,      1,    EditKind::TypeNumber, ListCode::Plain, "Target Pnt (?)",        kTargetComment},
    {47,      1,    EditKind::TypeNumber, ListCode::Plain, "Target Pnt (?)",        kNoComment},
    {48,      1,    EditKind::TypeNumber, ListCode::Plain, "Target Pnt (?)",        kNoComment},
    {49,      1,    EditKind::TypeNumber, ListCode::Plain, "Target Pnt (?)",        kNoComment},
    {50,      2,    EditKind::TypeNumber, ListCode::Plain, "Scanview",              "Top-down map image."},
};
// clang-format on
static_assert(std::size(kTileFields) == 48);

// The single record type, number 0, which both runs below name in their record type column. Its
// fields leave no gap: 44 of one byte and 4 of two bytes make 44 + 8 = 52, the record size. A
// field that changes width moves the offsets of those after it.
constexpr RecordTypeDef kTileType[] = {{kTileFields}};

// clang-format off
constexpr RecordRun kCityTileRuns[] = {
    // start                 count            record size      record type  up to the file's end
    {{.fixed_offset = 0},    kCityTileCount,  kTileRecordSize, 0,           true},
};
// Same shape as the city run, with its own count: 632 * 52 = 32864 bytes for a full file, against
// 954 * 52 = 49608 for the city. The count is an upper limit because the last column lets the run
// stop at the file's end; a file of 5230 bytes gives 100 tiles, and ShortFileNotice reports the
// rest.
constexpr RecordRun kAlienTileRuns[] = {
    {{.fixed_offset = 0},    kAlienTileCount, kTileRecordSize, 0,           true},
};
// clang-format on

constexpr const char* kTileKinds[] = {"General", "Road", "People Tube Junction", "People Tube", "City Wall"};
// The order carries meaning, since the entries have no numbers of their own: a shape is known by
// its position, 0 to 2. Add new names at the end, or the existing tiles are labelled wrongly.
constexpr const char* kRoadShapeNames[] = {"Straight/Bend", "TJunction/Crossroads", "Terminal Junction"};
// Positions 0 to 2 again stand for the stored values, so the order has to stay as it is.
constexpr const char* kWalkModeNames[] = {"None", "Into", "Onto"};

// clang-format off
constexpr ValueListDef kTileLists[] = {
    // row  source                 start  count  texts
    {1,     ListSource::Literal,   {},    0,     kTileKinds},
    {2,     ListSource::Literal,   {},    0,     kNoYes},
    {3,     ListSource::Literal,   {},    0,     kRoadShapeNames},
    {4,     ListSource::Literal,   {},    0,     kWalkModeNames},
};
// clang-format on

}  // namespace

// The names come from the prefix and the record's number, which is why the name blocks are empty.
// The largest list value is 953, the number of the last tile, because tiles are counted from 0; it
// is derived from the count so that the two cannot drift apart.
constexpr SectionLayout kCityTilesLayout{
    .name = "City Tiles",
    .types = kTileType,
    .runs = kCityTileRuns,
    .names = {},
    .lists = kTileLists,
    .value_list_max = kCityTileCount - 1,
    .name_mode = NameMode::Fixed,
    .numbered_names = "Tile ",
};

// Shares the field table and the value lists with the city layout, so an edit to either changes
// both sections. The run, the title and the largest value, here 631, are its own.
constexpr SectionLayout kAlienTilesLayout{
    .name = "Alien Tiles",
    .types = kTileType,
    .runs = kAlienTileRuns,
    .names = {},
    .lists = kTileLists,
    .value_list_max = kAlienTileCount - 1,
    .name_mode = NameMode::Fixed,
    .numbered_names = "Tile ",
};

}  // namespace quord
