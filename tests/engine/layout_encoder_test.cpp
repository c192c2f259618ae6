// The layout encoder on a small made-up section: exact bytes at the places the offset tables give
// in each executable, the file's own bytes kept wherever nothing is given, the room of name blocks,
// and the errors that stop a write before anything is written.
#include "engine/layout_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"

namespace quord {
namespace {

// Gadgets: records 0 and 1 of 7 bytes, the last byte unnamed, and a flag per gadget stored apart
// (in UFO2P.EXE only); record 2 a pair of numbered fields. Two names, one value list, and field
// names of the pair that only UFO2P.EXE holds.
// clang-format off
constexpr FieldDef kGadgetFields[] = {
    // offset width kind code  name                    comment  stored apart
    {  0,     1,    EditKind::TypeNumber,   ListCode::Plain,    "Kind",                 ""},
    {  1,     -2,   EditKind::TypeNumber,   ListCode::Plain,    "Signed",               ""},
    {  3,     3,    TextColumn(3), ListCode::Text, "\xC0\x1A" "Code", ""},
    {  6,     0,    EditKind::TypeNumber,   ListCode::Plain,    "Shown only",           ""},
    {  0,     1,    EditKind::TypeNumber,   ListCode::Plain,    "Flag",                 "",      {.ufo_index = 4}, 1},
};
constexpr FieldDef kPairFields[] = {
    {  0,     2,    EditKind::TypeNumber,   ListCode::Plain,    nullptr,                ""},
    {  2,     2,    EditKind::TypeNumber,   ListCode::Plain,    nullptr,                ""},
};
constexpr RecordTypeDef kTypes[] = {{kGadgetFields}, {kPairFields}};
constexpr RecordRun kRuns[] = {
    // start                                count  size  type
    {{.ufo_index = 1, .tac_index = 1},      2,     7,    0},
    {{.ufo_index = 2, .tac_index = 2},      1,     4,    1},
};
constexpr NameBlockDef kNames[] = {
    // start                                first  count  group
    {{.ufo_index = 0, .tac_index = 0},      0,     2,     0},
};
constexpr ValueListDef kLists[] = {
    {1, ListSource::Strings, {.ufo_index = 3, .tac_index = 3}, 2},
};
constexpr FieldNamesDef kPairNames[] = {
    {.record_type = 1, .start = {.ufo_index = 5}, .slot = FileSlot::CityExecutable},
};
// clang-format on

constexpr SectionLayout kGadgets{
    .name = "Gadgets",
    .types = kTypes,
    .runs = kRuns,
    .names = kNames,
    .lists = kLists,
    .field_names = kPairNames,
};

constexpr char kCanary = '\xEE';
constexpr size_t kFileSize = 64;

// Entries are 1-based file positions; unused entries stay 0 (no table).
UfoOffsetTable CityOffsets() {
  UfoOffsetTable offsets{};
  const int positions[] = {0, 16, 32, 40, 36, 50};
  for (int i = 0; i < 6; ++i) offsets[static_cast<size_t>(i)] = positions[i] + 1;
  return offsets;
}
// The battlescape executable holds the same tables elsewhere, and neither the flags nor the pair's
// field names.
TacOffsetTable BattleOffsets() {
  TacOffsetTable offsets{};
  const int positions[] = {8, 20, 40, 50};
  for (int i = 0; i < 4; ++i) offsets[static_cast<size_t>(i)] = positions[i] + 1;
  return offsets;
}

const UfoOffsetTable kCity = CityOffsets();
const TacOffsetTable kBattle = BattleOffsets();

SectionContent FullContent() {
  SectionContent content(kGadgets);
  content.Set(0, "Kind", 1);
  content.Set(0, "Signed", -2);
  content.SetText(0, "Code", "XY");
  content.Set(0, "Flag", 1);
  content.Set(1, "Kind", 255);
  content.Set(1, 1, 300);
  content.SetText(1,
                  "\xC0\x1A"
                  "Code",
                  "ABC");
  content.Set(1, "Flag", 0);
  content.Set(2, 0, 0x1234);
  content.Set(2, 1, 7);
  content.SetName(0, "Ab");
  content.SetName(1, "Cde");
  content.SetSpareBlanks(0, 2);
  content.SetList(0, {"Red", "Blue"});
  content.SetFieldNames(1, {"F0", "F1"});
  return content;
}

std::string Encoded(const SectionContent& content, const ExecutableImage& image) {
  EncodedSection encoded = EncodeSection(content, image);
  EXPECT_EQ(encoded.error, "");
  std::string bytes(image.bytes);
  ApplyWrites(encoded.writes, bytes);
  return bytes;
}

void Put(std::string& bytes, size_t at, std::string_view what) {
  bytes.replace(at, what.size(), what);
}

using namespace std::string_literals;

TEST(LayoutEncoder, WritesEveryFieldNameAndListAtTheCityExecutablesOffsets) {
  const std::string file(kFileSize, kCanary);
  const std::string bytes = Encoded(FullContent(), {Executable::City, kCity, file, BlockRoom::Fresh});
  std::string expected = file;
  Put(expected, 0, "Ab\0Cde  \0"s);        // the spare room after the last name
  Put(expected, 16, "\x01\xFE\xFFXY\0"s);  // record 0; byte 22 is the file's
  Put(expected, 23,
      "\xFF\x2C\x01"
      "ABC"s);                             // record 1; byte 29 is the file's
  Put(expected, 32, "\x34\x12\x07\x00"s);  // the pair
  Put(expected, 36, "\x01\x00"s);          // the flags, one byte per gadget
  Put(expected, 40, "Red\0Blue\0"s);       // list row 1
  Put(expected, 50, "F0\0F1\0"s);          // the pair's field names
  EXPECT_EQ(bytes, expected);
}

TEST(LayoutEncoder, TheBattlescapeExecutableTakesTheSameValuesWhereItsTablesLie) {
  const std::string file(kFileSize, kCanary);
  const std::string bytes =
      Encoded(FullContent(), {Executable::Battlescape, kBattle, file, BlockRoom::Fresh});
  std::string expected = file;
  Put(expected, 8, "Ab\0Cde  \0"s);
  Put(expected, 20, "\x01\xFE\xFFXY\0"s);
  Put(expected, 27,
      "\xFF\x2C\x01"
      "ABC"s);
  Put(expected, 40, "\x34\x12\x07\x00"s);
  Put(expected, 50, "Red\0Blue\0"s);
  EXPECT_EQ(bytes, expected) << "no flags and no field names: TACP.EXE holds neither";
}

TEST(LayoutEncoder, WhatIsNotGivenKeepsTheFilesBytes) {
  std::string file(kFileSize, kCanary);
  Put(file, 0, "Ab\0Cde  \0"s);
  SectionContent content(kGadgets);
  ASSERT_TRUE(content.Set(1, "Signed", -1));
  EncodedSection encoded = EncodeSection(content, {Executable::City, kCity, file});
  ASSERT_EQ(encoded.error, "");
  std::string bytes = file;
  ApplyWrites(encoded.writes, bytes);
  std::string expected = file;
  Put(expected, 24, "\xFF\xFF"s);
  EXPECT_EQ(bytes, expected);
  ASSERT_EQ(encoded.writes.size(), 1u) << "only the table of the given field";
  EXPECT_EQ(encoded.writes[0].what, "Gadgets records 0..1 (UfoOffsets[1])");
}

// A game file's name block keeps its length: the names' spare room goes after the last name, and
// names that need more room are refused with nothing written.
TEST(LayoutEncoder, NamesKeepTheRoomTheirBlockHasInTheFile) {
  std::string file(kFileSize, kCanary);
  Put(file, 0, "Ab\0Cde  \0"s);
  struct Case {
    const char* name;
    std::string block;  // "" when refused
  } cases[] = {
      {"Abcd", "Abcd\0Cde\0"s},
      {"A", "A\0Cde   \0"s},
      {"", "\0Cde    \0"s},
      {"Abcde", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionContent content(kGadgets);
    content.SetName(0, c.name);
    EncodedSection encoded = EncodeSection(content, {Executable::City, kCity, file});
    if (c.block.empty()) {
      EXPECT_NE(encoded.error.find("the block holds 9"), std::string::npos) << encoded.error;
      EXPECT_TRUE(encoded.writes.empty());
      continue;
    }
    ASSERT_EQ(encoded.error, "");
    ASSERT_EQ(encoded.writes.size(), 1u);
    EXPECT_EQ(encoded.writes[0].offset, 0);
    EXPECT_EQ(encoded.writes[0].bytes, c.block) << "the unnamed record keeps its name, without blanks";
  }
}

// A block that keeps its names as stored is read with their blanks and counts no spare room; a name
// not given stays as the block holds it.
TEST(LayoutEncoder, AnUntrimmedBlockKeepsItsNamesAsStored) {
  constexpr NameBlockDef kUntrimmed[] = {
      {{.ufo_index = 0, .tac_index = 0}, 0, 2, 0, FileSlot::Section, false}};
  SectionLayout layout = kGadgets;
  layout.names = kUntrimmed;
  std::string file(kFileSize, kCanary);
  Put(file, 0, " Ab\0Cde  \0"s);
  DecodedSection decoded = DecodeSection(layout, {Executable::City, kCity, file});
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.content.Name(0), " Ab");
  EXPECT_EQ(decoded.content.Name(1), "Cde  ");
  EXPECT_EQ(decoded.content.SpareBlanks(0), 0);
  SectionContent content(layout);
  content.SetName(1, "C");
  EncodedSection encoded = EncodeSection(content, {Executable::City, kCity, file});
  ASSERT_EQ(encoded.error, "");
  ASSERT_EQ(encoded.writes.size(), 1u);
  EXPECT_EQ(encoded.writes[0].bytes, " Ab\0C    \0"s);
}

// Every error leaves nothing to write.
TEST(LayoutEncoder, BlocksThatDoNotFitTheirPlaceAreRefused) {
  struct Case {
    const char* what;
    void (*change)(SectionContent&);
    const char* error;
  } cases[] = {
      {"a name past the records", [](SectionContent& c) { c.SetName(1, std::string(20, 'x')); },
       "Gadgets names (UfoOffsets[0]) (bytes 0..25) runs into Gadgets records 0..1"},
      {"a text wider than its field", [](SectionContent& c) { c.SetText(1, "Code", "ABCD"); },
       "the text of \"Code\" of record 1 is 4 bytes; the field holds 3"},
      {"a list of the wrong length", [](SectionContent& c) { c.SetList(0, {"Red"}); },
       "Gadgets list row 1 (UfoOffsets[3]) holds 2 strings; 1 given"},
  };
  const std::string file(kFileSize, kCanary);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionContent content = FullContent();
    c.change(content);
    EncodedSection encoded = EncodeSection(content, {Executable::City, kCity, file, BlockRoom::Fresh});
    EXPECT_NE(encoded.error.find(c.error), std::string::npos) << encoded.error;
    EXPECT_TRUE(encoded.writes.empty());
  }
  const std::string short_file(45, kCanary);
  EncodedSection encoded =
      EncodeSection(FullContent(), {Executable::City, kCity, short_file, BlockRoom::Fresh});
  EXPECT_NE(encoded.error.find("does not lie inside UFO2P.EXE (45 bytes)"), std::string::npos)
      << encoded.error;
  EXPECT_TRUE(encoded.writes.empty());
}

TEST(SectionContent, RefusesValuesTheLayoutHasNoPlaceFor) {
  struct Case {
    const char* what;
    bool (*set)(SectionContent&);
    const char* error;
  } cases[] = {
      {"an unknown field", [](SectionContent& c) { return c.Set(0, "Kinds", 1); },
       "no one field named \"Kinds\""},
      {"a record past the last", [](SectionContent& c) { return c.Set(3, 0, 1); }, "no record 3"},
      {"a field past the last", [](SectionContent& c) { return c.Set(2, 2, 1); }, "record 2 has no field 2"},
      {"a number for a text", [](SectionContent& c) { return c.Set(0, "Code", 1); }, "holds a text"},
      {"a text for a number", [](SectionContent& c) { return c.SetText(0, "Kind", "A"); }, "holds a number"},
      {"a field never stored", [](SectionContent& c) { return c.Set(0, "Shown only", 1); }, "is not stored"},
      {"a list not read from the file", [](SectionContent& c) { return c.SetList(2, {}); }, "no list 2"},
      {"a name with a zero byte", [](SectionContent& c) { return c.SetName(0, "A\0B"s); },
       "holds a zero byte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SectionContent content(kGadgets);
    EXPECT_FALSE(c.set(content));
    EXPECT_NE(content.Error().find(c.error), std::string::npos) << content.Error();
    EXPECT_EQ(content.Error().rfind("Gadgets: ", 0), 0u) << content.Error();
    const std::string file(kFileSize, kCanary);
    EXPECT_EQ(EncodeSection(content, {Executable::City, kCity, file}).error, content.Error());
  }
}

// Porting: what one executable holds, read at its offsets and written at another's, gives the
// bytes the values would have there, the names' spare room included.
TEST(LayoutEncoder, DecodedValuesPortToOtherOffsets) {
  const std::string file(kFileSize, kCanary);
  const std::string city = Encoded(FullContent(), {Executable::City, kCity, file, BlockRoom::Fresh});
  DecodedSection decoded = DecodeSection(kGadgets, {Executable::City, kCity, city});
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.content.Value(0, 1), -2) << "signed widths are sign-extended";
  EXPECT_EQ(decoded.content.Text(0, 2), "XY\0"s);
  EXPECT_EQ(decoded.content.Name(1), "Cde");
  EXPECT_EQ(decoded.content.SpareBlanks(0), 2);
  EXPECT_EQ(decoded.content.Value(0, 4), 1);

  UfoOffsetTable moved = kCity;
  for (int entry : {0, 1, 2, 4}) moved[static_cast<size_t>(entry)] += 1;
  SectionContent expected_content = FullContent();
  const std::string expected = Encoded(expected_content, {Executable::City, moved, file, BlockRoom::Fresh});
  EXPECT_EQ(Encoded(decoded.content, {Executable::City, moved, file, BlockRoom::Fresh}).substr(0, 40),
            expected.substr(0, 40));
}

// A record laid over the records before it in the same table is written with them in one piece;
// two fields on the same byte are a fault of the layout.
constexpr FieldDef kActionFields[] = {{0, 1, EditKind::TypeNumber, ListCode::Plain, "Action", ""}};
constexpr FieldDef kCutoffFields[] = {{2, -1, EditKind::TypeNumber, ListCode::Plain, "Cutoff", ""}};
constexpr FieldDef kClashFields[] = {{1, 1, EditKind::TypeNumber, ListCode::Plain, "Clash", ""}};
constexpr RecordTypeDef kOverlaidTypes[] = {{kActionFields}, {kCutoffFields}, {kClashFields}};
constexpr RecordRun kOverlaidRuns[] = {{{.ufo_index = 1}, 2, 1, 0}, {{.ufo_index = 1}, 1, 3, 1}};
constexpr RecordRun kClashingRuns[] = {{{.ufo_index = 1}, 2, 1, 0}, {{.ufo_index = 1}, 1, 3, 2}};

TEST(LayoutEncoder, RecordsOverOtherRecordsOfTheirTableAreOneWrite) {
  const SectionLayout overlaid{
      .name = "Raids", .types = kOverlaidTypes, .runs = kOverlaidRuns, .names = {}, .lists = {}};
  SectionContent content(overlaid);
  content.Set(0, "Action", 5);
  content.Set(1, "Action", 6);
  content.Set(2, "Cutoff", -3);
  const std::string file(kFileSize, kCanary);
  EncodedSection encoded = EncodeSection(content, {Executable::City, kCity, file, BlockRoom::Fresh});
  ASSERT_EQ(encoded.error, "");
  ASSERT_EQ(encoded.writes.size(), 1u);
  EXPECT_EQ(encoded.writes[0].offset, 16);
  EXPECT_EQ(encoded.writes[0].bytes, "\x05\x06\xFD");

  const SectionLayout clashing{
      .name = "Raids", .types = kOverlaidTypes, .runs = kClashingRuns, .names = {}, .lists = {}};
  SectionContent clash(clashing);
  clash.Set(1, "Action", 6);
  clash.Set(2, "Clash", 7);
  EXPECT_NE(EncodeSection(clash, {Executable::City, kCity, file}).error.find("share byte 17"),
            std::string::npos);
}

// A map file: no offset table, a run of pairs up to the file's end. The records are those the
// image holds whole (the partial one after them keeps its bytes); a value for a record past them
// has no place and is refused.
TEST(LayoutEncoder, AMapFileHoldsAsManyRecordsAsItsLength) {
  constexpr RecordTypeDef kPairType[] = {{kPairFields}};
  constexpr RecordRun kPairRuns[] = {{{.fixed_offset = 0}, 4, 4, 0, true}};
  const SectionLayout pairs{.name = "Pairs", .types = kPairType, .runs = kPairRuns, .names = {}, .lists = {}};
  const std::string file(10, kCanary);  // two pairs and two bytes
  const ExecutableImage image{Executable::City, {}, file, BlockRoom::Kept};

  SectionContent content(pairs);
  EXPECT_EQ(content.Records(), 4);
  content.Set(0, 0, 0x0201);
  content.Set(1, 1, 0x0403);
  EXPECT_EQ(Encoded(content, image), "\x01\x02\xEE\xEE\xEE\xEE\x03\x04\xEE\xEE"s);

  content.Set(2, 0, 5);
  EXPECT_NE(EncodeSection(content, image).error.find("record 2 lies past the end of the file"),
            std::string::npos);

  const DecodedSection decoded =
      DecodeSection(pairs, {Executable::City, {}, "\x01\x02\x03\x04\x05\x06\x07"s});
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.content.Value(0, 1), 0x0403);
  EXPECT_FALSE(decoded.content.Value(1, 0)) << "the partial pair is not read";
}

TEST(LayoutEncoder, ListsTheStringBlocksEachExecutableHolds) {
  const std::string file(kFileSize, kCanary);
  std::vector<std::string> city, battle;
  for (const StringBlockRef& ref : StringBlocksIn(kGadgets, {Executable::City, kCity, file}))
    city.push_back(ref.what);
  for (const StringBlockRef& ref : StringBlocksIn(kGadgets, {Executable::Battlescape, kBattle, file}))
    battle.push_back(ref.what);
  EXPECT_EQ(city,
            (std::vector<std::string>{"Gadgets names (UfoOffsets[0])", "Gadgets list row 1 (UfoOffsets[3])",
                                      "Gadgets field names of record type 1 (UfoOffsets[5])"}));
  EXPECT_EQ(battle, (std::vector<std::string>{"Gadgets names (TacOffsets[0])",
                                              "Gadgets list row 1 (TacOffsets[3])"}));
}

}  // namespace
}  // namespace quord
