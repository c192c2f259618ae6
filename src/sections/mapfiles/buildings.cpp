// The building record: 120 fields in 226 bytes. Fields 0..105 are 2 bytes each at 2·f, the
// fourteen alien counts 106..119 one byte each from byte 212; most of the first ones are unknown
// and named after their number ("Unknown 6" is field 5).
#include "sections/mapfiles/buildings.h"

#include <array>
#include <string>

#include "data/game_lists.h"

namespace quord {

namespace {

// Fields from here to kLastAlienCount take one byte each and the lower ones two, so this number is
// both the switch of width in UnnamedField and the start of the range that BuildingColour scans.
constexpr int kFirstAlienCount = 106;
constexpr int kLastAlienCount = 119;
// The 106 two-byte fields fill bytes 0..211, so this has to equal 2 * kFirstAlienCount; moving one
// without the other would leave a gap or an overlap in the record.
constexpr int kAlienCountsOffset = 212;
// Has to stay the number of the "Building Function" row in kNamedFields; the alien layout passes
// it on as its name_field.
constexpr int kAlienTypeField = 85;  // Albuild.BLD names its records after the building function

constexpr const char* kRectangleComment =
    "All tiles within this rectangle are considered property of the building owner.";
constexpr const char* kFunctionComment =
    "Needs to be set to 'Slums' or 'Warehouse' to purchase. Determines tactical map.";
constexpr const char* kPurchaseableComment =
    "Savegames Only. Negates [Building Function] & [Building Owner] requirements.";
constexpr const char* kTimeoutComment =
    "Minutes remaining before building can be checked for infilatration alerts again (also time "
    "remaining until red circle on map display disappears).";
constexpr const char* kOwnerComment = "Needs to be set to 'Government' to purchase.";
constexpr const char* kPodsComment = "Won't trigger combat on their own when investigated.";

// A sparse table entry: the field number travels with the definition because most fields have no
// row of their own. BuildingFields uses it as an array index. If two rows carried the same number,
// the later one would silently win, since the compile-time checks look only at offset and width.
struct NamedField {
  int field;
  // Replaces the generic definition as a whole, so offset and width are repeated here and have to
  // agree with what UnnamedField computes.
  FieldDef def;
};

// clang-format off
constexpr NamedField kNamedFields[] = {
    // field   offset width kind                     code                  name                       comment
    {0,        {0,    2,    EditKind::PickFromList,  ListCode::RecordName, "Building Name",           kNoComment}},
    {1,        {2,    2,    EditKind::TypeNumber,    ListCode::Plain,      "Map X Position 1",        kRectangleComment}},
    {2,        {4,    2,    EditKind::TypeNumber,    ListCode::Plain,      "Map X Position 2",        kRectangleComment}},
    {3,        {6,    2,    EditKind::TypeNumber,    ListCode::Plain,      "Map Y Position 1",        kRectangleComment}},
    {4,        {8,    2,    EditKind::TypeNumber,    ListCode::Plain,      "Map Y Position 2",        kRectangleComment}},
    {85,       {170,  2,    EditKind::PickFromList,  ListRow(2),           "Building Function",       kFunctionComment}},
    {91,       {182,  2,    EditKind::NextEntry,     ListRow(3),           "Purchaseable",            kPurchaseableComment}},
    {93,       {186,  2,    EditKind::TypeNumber,    ListCode::Plain,      "Price (/2000)",           "Savegames only."}},
    {94,       {188,  2,    EditKind::TypeNumber,    ListCode::Plain,      "Alien Detection Timeout", kTimeoutComment}},
    {100,      {200,  2,    EditKind::PickFromList,  ListRow(4),           "Owner",                   kOwnerComment}},
    {106,      {212,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Alien Eggs",              kNoComment}},
    {107,      {213,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Brainsuckers",            kNoComment}},
    {108,      {214,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Multiworms",              kNoComment}},
    {109,      {215,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Hyperworms",              kNoComment}},
    {110,      {216,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Chrysali",                kNoComment}},
    {111,      {217,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Anthropods",              kNoComment}},
    {112,      {218,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Skeletoids",              kNoComment}},
    {113,      {219,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Spitters",                kNoComment}},
    {114,      {220,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Poppers",                 kNoComment}},
    {115,      {221,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Megaspawn",               kNoComment}},
    {116,      {222,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Psimorphs",               kNoComment}},
    {117,      {223,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Queenspawn",              kNoComment}},
    {118,      {224,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Micronoid Aggregate",     kNoComment}},
    {119,      {225,  1,    EditKind::TypeNumber,    ListCode::Plain,      "Brainsucker Pods",        kPodsComment}},
};
// clang-format on

// Every field not named above: a number of 2 bytes at 2·f, or an alien count of one byte.
constexpr FieldDef UnnamedField(int field) {
  // Field 107, for example, lies at 212 + 107 - 106 = 213.
  if (field >= kFirstAlienCount) {
    return {kAlienCountsOffset + field - kFirstAlienCount,
            1,
            EditKind::TypeNumber,
            ListCode::Plain,
            nullptr,
            kNoComment};
  }
  // The null name is what makes BuildingFieldName fall back to a numbered one.
  return {2 * field, 2, EditKind::TypeNumber, ListCode::Plain, nullptr, kNoComment};
}

// Builds the complete table at compile time in two passes: first a generic definition for every
// number, then the named rows over it. The order matters, as the first pass writes every slot and
// would wipe out the names if it ran last.
constexpr std::array<FieldDef, kBuildingFieldCount> BuildingFields() {
  std::array<FieldDef, kBuildingFieldCount> fields{};
  for (int f = 0; f < kBuildingFieldCount; ++f) fields[static_cast<size_t>(f)] = UnnamedField(f);
  // A row whose number is outside the array stops the compilation, because the table is evaluated
  // as a constant.
  for (const NamedField& named : kNamedFields) fields[static_cast<size_t>(named.field)] = named.def;
  return fields;
}

// Guards the hand-typed offsets and widths of kNamedFields against the rule in UnnamedField. The
// row for field 93 passes with offset 186 and width 2; with 188 typed there the build would fail.
// Names, kinds and list codes are not compared.
constexpr bool NamedFieldsLieWhereTheirNumbersSay() {
  for (const NamedField& named : kNamedFields) {
    const FieldDef plain = UnnamedField(named.field);
    if (named.def.offset != plain.offset || named.def.width != plain.width) return false;
  }
  return true;
}
static_assert(NamedFieldsLieWhereTheirNumbersSay());
// The last field is one byte at 212 + 119 - 106 = 225, so the table ends exactly at the record
// size of 226.
static_assert(BuildingFields()[kBuildingFieldCount - 1].offset + 1 == kBuildingRecordSize);

// Also the source of the names BuildingFieldName gives for the alien layout, which works because
// the alien table differs only in the list code of field 0.
constexpr std::array<FieldDef, kBuildingFieldCount> kCityBuildingFields = BuildingFields();

// In the alien dimension the building type is a plain number; the records are named after their
// function.
constexpr std::array<FieldDef, kBuildingFieldCount> kAlienBuildingFields = [] {
  std::array<FieldDef, kBuildingFieldCount> fields = BuildingFields();
  fields[0].list_code = ListCode::Plain;
  return fields;
}();

// Its single entry is type 0, the record type named in kBuildingFileRuns, which both layouts can
// therefore share.
constexpr RecordTypeDef kAlienBuildingType[] = {{kAlienBuildingFields}};

// clang-format off
constexpr RecordRun kBuildingFileRuns[] = {
    // start                 count          record size           record type  up to the file's end
    {{.fixed_offset = 0},    kMaxBuildings, kBuildingRecordSize,  0,           true},
};

// Start and count match row 2 of kAlienBuildingLists, so record names and the choices for
// "Building Function" come from the same strings; change both together.
constexpr NameBlockDef kAlienBuildingTypeNames[] = {
    // start                 first row  count                    group  slot
    {{.ufo_index = 50},      0,         kAlienBuildingTypeCount, 0,     FileSlot::CityExecutable},
};

// The row numbers are the ones kNamedFields passes to ListRow. The literal row takes its texts
// from kNoYes, hence the empty start and zero count.
constexpr ValueListDef kAlienBuildingLists[] = {
    // row  source                 start                count                    texts   extra  slot
    {2,     ListSource::Strings,   {.ufo_index = 50},   kAlienBuildingTypeCount, {},     {},    FileSlot::CityExecutable},
    {3,     ListSource::Literal,   {},                  0,                       kNoYes},
    {4,     ListSource::Strings,   {.ufo_index = 9},    28,                      {},     {},    FileSlot::CityExecutable},
};
// clang-format on

std::string BuildingFieldName(int field) {
  // There is no range check: the caller must pass 0..kBuildingFieldCount - 1.
  const char* name = kCityBuildingFields[static_cast<size_t>(field)].name;
  return name != nullptr ? name : "Unknown " + std::to_string(field + 1);
}

}  // namespace

// Keeps the RecordName code on field 0, which kAlienBuildingType replaces with a plain number.
constexpr RecordTypeDef kCityBuildingType[1] = {{kCityBuildingFields}};

// clang-format off
constexpr NameBlockDef kBuildingTypeNames[1] = {
    // start                 first row  count               group  slot
    {{.ufo_index = 47},      0,         kBuildingTypeCount, 0,     FileSlot::CityExecutable},
};

// Needs the same rows 2, 3 and 4 as kAlienBuildingLists, because both field tables refer to them;
// only the function strings of row 2 differ in start and count.
constexpr ValueListDef kCityBuildingLists[3] = {
    // row  source                 start                count  texts   extra  slot
    {2,     ListSource::Strings,   {.ufo_index = 48},   59,    {},     {},    FileSlot::CityExecutable},  // functions
    {3,     ListSource::Literal,   {},                  0,     kNoYes},
    {4,     ListSource::Strings,   {.ufo_index = 9},    28,    {},     {},    FileSlot::CityExecutable},  // organisations
};
// clang-format on

constexpr FieldNamesDef kBuildingFieldNames[1] = {
    {.source = FieldNameSource::Function, .name_of = BuildingFieldName},
};

// Gives 4 to a building with at least one nonzero alien count, eggs and pods included, and 7 to
// the others.
int BuildingColour(const SectionState& state, int record) {
  // Column 119 has to exist before the loop reads it, so a table with fewer than 120 columns, such
  // as an empty one, gets the plain colour, as does a record out of range.
  if (record < 0 || record >= state.FieldValues.Rows() || state.FieldValues.Cols() <= kLastAlienCount)
    return 7;
  for (int f = kFirstAlienCount; f <= kLastAlienCount; ++f) {
    // One nonzero count settles the colour, so the scan stops there.
    if (state.FieldValues(record, f) != 0) return 4;
  }
  return 7;
}

constexpr SectionLayout kCityBuildingsLayout = CityBuildingTable("City Buildings", kBuildingFileRuns);

// Shares the file runs, field names and colour rule with the city side but brings its own types,
// names and lists. Records take their names through field 85, since field 0 is just a number here.
// The value list limit of 65535 is the largest number an unsigned two-byte field can hold.
constexpr SectionLayout kAlienBuildingsLayout{
    .name = "Alien Buildings",
    .types = kAlienBuildingType,
    .runs = kBuildingFileRuns,
    .names = kAlienBuildingTypeNames,
    .lists = kAlienBuildingLists,
    .value_list_max = 65535,
    .view_kind = ViewKind::BuildingMap,
    .name_mode = NameMode::SeparateList,
    .name_field = kAlienTypeField,
    .field_names = kBuildingFieldNames,
    .record_colour = BuildingColour,
};

}  // namespace quord
