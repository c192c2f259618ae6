// The edit kinds: number reading, typing, stepping through plain, record and list values, and the
// pickers, with the lists that another field of the record selects.
#include "engine/value_entry.h"

#include <climits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/browse.h"
#include "engine/engine_fixture.h"
#include "platform/cp437.h"

namespace quord::testing {
namespace {

using namespace std::string_literals;

// These index FieldSpec and the columns of FieldValues. On screen, field f is drawn on row f + 2,
// so the checks below look for kSigned on row 3 and kBig on row 4.
constexpr int kKind = 0, kSigned = 1, kBig = 2, kLink = 5;  // Gadget fields

TEST(ParseNumber, ReadsSignDigitsOrHexAndStopsAtTheFirstOtherCharacter) {
  // The s suffix makes a std::string of known length, so the text after the NUL stays in the
  // input; a plain literal would be cut there and the case would test nothing. Numbers beyond 64
  // bits stop at the nearest limit instead of wrapping.
  const std::pair<std::string, int64_t> cases[] = {
      {"", 0},
      {"123", 123},
      {"-45", -45},
      {"+7", 7},
      {"12abc", 12},
      {"50%", 50},
      {"1\0"
       "9"s,
       1},
      {"\0"
       "9"s,
       0},
      {"&HFF", 255},
      {"&hff", 255},
      {"&H", 0},
      {"abc", 0},
      {"-", 0},
      {"--5", 0},
      {"%50", 0},
      {"3-10", 3},
      {"9223372036854775807", INT64_MAX},
      {"99999999999999999999", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"-99999999999999999999", INT64_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseNumber(text), expected) << "\"" << text << "\"";
}

TEST(ParseHex, ReadsHexDigitsAsAnUnsignedNumber) {
  // The literal with the NUL has to stay split in two: written as one, \034 would be read as a
  // single octal escape and the NUL would be gone.
  const std::pair<std::string, int64_t> cases[] = {
      {"", 0},
      {"FF", 255},
      {"ffff", 65535},
      {"FFFFFFFF", 4294967295},
      {"1G", 1},
      {"12\0"
       "34"s,
       0x12},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseHex(text), expected) << "\"" << text << "\"";
}

TEST(ValueDigits, CountsTheDigitsOfTheWidthsPowerOf256AndTheSign) {
  // The digits are those of 256 to the power of the width: 256 has 3, 65536 has 5 and 4294967296
  // has 10. Width 0 gives 256^0 = 1, one digit, and a negative width adds one place for the sign.
  const std::pair<int, int> cases[] = {{1, 3}, {2, 5}, {4, 10}, {-1, 4}, {-2, 6}, {-4, 11}, {0, 1}};
  for (const auto& [width, digits] : cases) EXPECT_EQ(ValueDigits(width), digits) << width;
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  // Only exact halves look at the neighbour's parity: 35.5 and 36.5 both give 36, while 2.51 goes
  // up to 3. A value too large for the result type gives its maximum.
  const std::pair<double, int64_t> cases[] = {{0.5, 0},   {1.5, 2},         {2.5, 2},   {-0.5, 0},
                                              {-1.5, -2}, {35.5, 36},       {36.5, 36}, {2.51, 3},
                                              {-2.6, -3}, {1e30, INT64_MAX}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
}

TEST(PercentOf, KeepsTheProductInSinglePrecisionBeforeRounding) {
  // 109 / 100 x 50 is 54.50000000000001 in double precision but 54.5 as a float, so it goes to the
  // even 54; 115 gives 57.49999999999999, as a float 57.5, so 58.
  const std::array<int64_t, 3> cases[] = {
      {3, 50, 2},     {5, 50, 2},   {7, 50, 4},      {109, 50, 54},     {115, 50, 58},
      {200, 50, 100}, {-3, 50, -2}, {-109, 50, -54}, {1000, 110, 1100}, {65535, 200, 131070}};
  // Halves show the rounding rule at 50 percent: 3 gives 1.5 and 5 gives 2.5, and both become 2.
  // Percentages above 100 are not capped, and 65535 at 200 percent gives 131070, past the range of
  // a 2-byte field.
  for (const auto& [value, percent, result] : cases) EXPECT_EQ(PercentOf(value, percent), result) << value;
}

class ValueEntryTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Four records are numbered 0 to 3, which is why the record steps below wrap between 3 and 0.
    LoadGadgets(4);
    state().Focus = 1;
  }

  // Overwrites the field with the start value before the call, so a result equal to start means
  // the edit was given up or changed nothing. Other fields of the record keep their values, which
  // lets a test set a selecting field first.
  int64_t Edit(int record, int field, int64_t start, int kind, std::string_view script = "") {
    state().CurrentRecord = record;
    state().CurrentField = field;
    state().FieldValues(record, field) = start;
    backend_.Feed(script);
    ValueEntry(editor(), kind);
    return state().FieldValues(record, field);
  }

  // Reads the whole output collected so far, so at(0) is the first dump since the output was last
  // cleared. A test that dumps more than once has to clear it in between.
  std::vector<std::vector<std::string>> Screens() { return PrintedScreens(backend_.Output().str()); }

  // Entry 0 of every value-list row names its row, so a picker shows which row it lists.
  void NameEveryRow() {
    for (int row = 1; row <= kValueListRows; ++row)
      state().ValueLists.Set(row, 0, "Row" + std::to_string(row));
  }

  // A section of one record with 17 plain 2-byte fields, for the kinds that look at other fields.
  void MakeWideRecord() {
    constexpr int kFields = 17;
    // LastField holds the highest index, not the count: 16 for 17 fields.
    state().LastField = {kFields - 1};
    state().FieldSpec.assign(1, std::vector<FieldSpecEntry>(kFields, {2, 0}));
    state().FieldCatalogue.assign(1, std::vector<CatalogueEntry>(kFields));
    for (int f = 0; f < kFields; ++f) state().FieldCatalogue[0][f].name = "F" + std::to_string(f);
    state().FieldListCode.assign(1, std::vector<int32_t>(kFields, kListPlain));
    // The three grids must have the same shape as the new field list. LastRecord is left alone, so
    // the record numbers set up by LoadGadgets stay valid.
    state().FieldValues.Reset(state().LastRecord + 1, kFields);
    state().LoadedValues.Reset(state().LastRecord + 1, kFields);
    state().FieldPositions.Reset(state().LastRecord + 1, kFields);
  }
};

TEST_F(ValueEntryTest, NumberInputSetsTheParsedValue) {
  EXPECT_EQ(Edit(1, kBig, 4000, 0, R"("123" Enter)"), 123);
  // The input starts out blank rather than holding the old 4000, so Enter alone replaces the
  // value.
  EXPECT_EQ(Edit(1, kBig, 4000, 0, "Enter"), 0) << "an empty input gives 0";
  EXPECT_EQ(Edit(1, kBig, 4000, 0, R"("77" Esc)"), 4000) << "Esc keeps the value";
  EXPECT_EQ(Edit(1, kBig, 4000, 0, R"("-5x3" Enter)"), -53) << "x is not typed";
  EXPECT_EQ(Edit(1, kSigned, 0, 0, R"("-32768" Enter)"), -32768);
}

TEST_F(ValueEntryTest, NumberInputCoversTheValueColumnOfTheField) {
  Edit(1, kBig, 4000, 0, R"("1" Enter)");
  // A 4-byte field: 11 cells from column 88 to 98 on the field's row.
  EXPECT_EQ(Text(4, 88, 11), "1          ");
  // The input has one cell more than ValueDigits and ends at column 98: 10 + 1 cells start at 88
  // for the 4-byte field, 6 + 1 cells start at 92 for the signed 2-byte one.
  EXPECT_EQ(Colours(4, 88), std::make_pair(14, 1));
  // The cursor stands behind the one typed character and shows the input's colours swapped.
  EXPECT_EQ(Colours(4, 89), std::make_pair(1, 14));
  EXPECT_EQ(Colours(4, 98), std::make_pair(14, 1));
  EXPECT_NE(Colours(4, 87), std::make_pair(14, 1));
  EXPECT_NE(Colours(4, 99), std::make_pair(14, 1));
  // A signed 2-byte field: "-32768" and one more cell, from column 92.
  Edit(1, kSigned, 0, 0, R"("2" Enter)");
  EXPECT_EQ(Colours(3, 92), std::make_pair(14, 1));
  EXPECT_EQ(Colours(3, 98), std::make_pair(14, 1));
  EXPECT_NE(Colours(3, 91), std::make_pair(14, 1));
}

TEST_F(ValueEntryTest, PlainStepsWrapAtTheEndsOfTheWidth) {
  struct Case {
    int width;
    int64_t start;
    int kind;
    int64_t expected;
  };
  // Kind 1 steps up and kind 2 steps down. Each direction checks only its own end: from -5 in an
  // unsigned byte, up gives -4, but down gives the maximum, 255.
  const Case cases[] = {
      {1, 255, 1, 0},        {1, 0, 2, 255},         {1, 5, 1, 6},
      {1, 5, 2, 4},          {2, 65535, 1, 0},       {4, 4294967295, 1, 0},
      {4, 0, 2, 4294967295}, {1, 300, 1, 0},  // a value beyond its width wraps like the largest
      {1, -5, 1, -4},        {1, -5, 2, 255},        {0, 0, 1, 0},  // a field that is not stored holds only 0
      {-1, 127, 1, -128},    {-1, -128, 2, 127},     {-1, -1, 1, 0},
      {-1, 0, 2, -1},        {-2, 32767, 1, -32768}, {-4, INT32_MIN, 2, INT32_MAX},
  };
  for (const Case& c : cases) {
    // Only the width in the spec changes between cases, so the limits must be taken from FieldSpec
    // at the time of each step.
    state().FieldSpec[0][kBig].width = c.width;
    EXPECT_EQ(Edit(0, kBig, c.start, c.kind), c.expected) << "width " << c.width << " from " << c.start;
  }
}

TEST_F(ValueEntryTest, RecordStepsWrapAtLastRecord) {
  EXPECT_EQ(Edit(0, kLink, 3, 1), 0);
  EXPECT_EQ(Edit(0, kLink, 0, 2), 3);
  EXPECT_EQ(Edit(0, kLink, 1, 1), 2);
  // A link beyond the last record is not pulled back into range when stepping down; it just loses
  // one.
  EXPECT_EQ(Edit(0, kLink, 9, 2), 8);
}

// A start outside the list still lands on a name: 70000 is past the end and wraps to 0, and -7
// climbs through the unnamed negatives to 0.
TEST_F(ValueEntryTest, ListStepsSkipUnnamedValuesAndWrapAtValueListMax) {
  // Row 1 names 0, 1, 3 and 255.
  const std::array<int64_t, 3> cases[] = {{1, 1, 3}, {3, 1, 255}, {255, 1, 0},   {0, 2, 255},
                                          {3, 2, 1}, {2, 1, 3},   {70000, 1, 0}, {-7, 1, 0}};
  for (const auto& [start, kind, expected] : cases) {
    EXPECT_EQ(Edit(0, kKind, start, static_cast<int>(kind)), expected) << start << " kind " << kind;
  }
  // With the limit at 27, going up from 3 finds no name in 4 to 27 and wraps to 0; going down from
  // 0 restarts at 27 and stops at 3.
  state().ValueListMax = 27;  // 255 now lies beyond the list
  EXPECT_EQ(Edit(0, kKind, 3, 1), 0);
  EXPECT_EQ(Edit(0, kKind, 0, 2), 3);
}

TEST_F(ValueEntryTest, ListStepsOnAListWithoutNamesComeBackToTheValue) {
  state().FieldListCode[0][kBig] = 9;  // an empty row
  // The list then has 256 values, so a full lap of 256 steps from 40 ends on 40 again.
  state().ValueListMax = 255;
  EXPECT_EQ(Edit(0, kBig, 40, 1), 40);
  EXPECT_EQ(Edit(0, kBig, 40, 2), 40);
}

// One value at a time, as the steps are described.
int64_t StepByStep(const SparseList& list, int64_t v, int last, int direction) {
  // Takes at most last + 1 steps, one full lap, so a list without names cannot loop forever. From
  // inside the range the lap ends where it began; from outside it need not: with last 29, going up
  // from 60 gives 0 first and ends at 29.
  for (int step = 0; step <= last; ++step) {
    v = direction > 0 ? (v + 1 > last ? 0 : v + 1) : (v - 1 < 0 ? last : v - 1);
    if (!list.Get(static_cast<int>(v)).empty()) break;
  }
  return v;
}

TEST(NamedValueSteps, MatchStepping1ValueAtATime) {
  // The fixed seed gives the same lists on every run, so a reported trial number can be repeated.
  std::mt19937 random(7);
  for (int trial = 0; trial < 300; ++trial) {
    const int last = static_cast<int>(random() % 30);
    SparseList list;
    const int named = static_cast<int>(random() % 4);
    // Names fall on -5 to 39 while last is at most 29, so some lie outside the range being stepped
    // through. The cast comes before the subtraction because the random number is unsigned and
    // would wrap below 0.
    for (int i = 0; i < named; ++i) list.Set(static_cast<int>(random() % 45) - 5, "n");
    for (int64_t v = -40; v <= 60; ++v) {
      ASSERT_EQ(NextNamedValue(list, v, last), StepByStep(list, v, last, +1))
          << "trial " << trial << " v " << v;
      ASSERT_EQ(PreviousNamedValue(list, v, last), StepByStep(list, v, last, -1))
          << "trial " << trial << " v " << v;
    }
  }
}

TEST_F(ValueEntryTest, ListPickerShowsTheFieldsListAndTakesTheTypedChoice) {
  // The dump comes before the typing, so the captured screen still shows the start value 1 as the
  // choice.
  EXPECT_EQ(Edit(2, kKind, 1, 3, R"(dump "3" Enter)"), 3);
  const std::vector<std::string> picker = Screens().at(0);
  std::string title = "Editing Kind";
  title.resize(100, ' ');
  EXPECT_EQ(picker[0], title);
  EXPECT_EQ(picker[1].substr(0, 10), " 0. Zero  ");
  EXPECT_EQ(picker[2].substr(0, 10), " 1. One   ");
  EXPECT_EQ(picker[3].substr(0, 10), " 3. Three ");
  EXPECT_EQ(picker[4].substr(0, 10), " 255. None");
  EXPECT_EQ(picker[36].substr(0, 14), " Choice: [1]  ");
  // Afterwards the list is emptied and the browse screen's frames and command bar are back.
  EXPECT_TRUE(state().PickList.Empty());
  EXPECT_EQ(screen().CellAt(1, 2).glyph, 218);
  EXPECT_EQ(Text(37, 8, 4), "Save");
}

TEST_F(ValueEntryTest, ListPickerEscKeepsTheValueAndAPlainFieldListsNothing) {
  EXPECT_EQ(Edit(2, kKind, 1, 3, R"("0" Esc)"), 1);
  // A field without a list still accepts a number; only the entry lines stay blank.
  EXPECT_EQ(Edit(2, kBig, 2000, 3, R"(dump Enter)"), 0) << "an empty choice parses as 0";
  EXPECT_EQ(Screens().at(0)[1], std::string(100, ' '));
}

TEST_F(ValueEntryTest, RecordPickerListsTheRecordsAndNone) {
  EXPECT_EQ(Edit(0, kLink, 1, 5, R"(dump "65535" Enter)"), 65535);
  const std::vector<std::string> picker = Screens().at(0);
  EXPECT_EQ(picker[1].substr(0, 12), " 0. Gadget0 ");
  EXPECT_EQ(picker[4].substr(0, 12), " 3. Gadget3 ");
  EXPECT_EQ(picker[5].substr(0, 13), " 65535. None ");
  EXPECT_EQ(picker[36].substr(0, 13), " Choice: [1] ");
}

// Field 3's list depends on field 2: the cases of the dependent lists below.
constexpr ListEntry kNotApplicable[] = {{65535, "N/A"}};
// The first number is the value of field 2 that selects the case; 9, used below, matches none. In
// the slice, value v names entry v + 11 of the row, and it is v that the field stores.
constexpr DependentCase kRowsByGroup[] = {
    {0, DependentSource::ListRow, 6, 0, 49},
    {1, DependentSource::ListRow, 7, 0, 87},
    {2, DependentSource::ListRow, 2, 0, 25, 11},  // a slice of row 2 from entry 11 on
    {3, DependentSource::RecordNames, 0, 0, 100},
    {4, DependentSource::TextColumn, 2, 0, 100},
    {5, DependentSource::Buildings, 1, 0, 109, 0, "", 136},
    {6, DependentSource::Fixed, 0, 0, 0, 0, "N/A"},
    {7, DependentSource::TypedNumber},
};
constexpr DependentListDef kFieldThreeByTwo[] = {{3, 2, kRowsByGroup, kNotApplicable}};

class DependentListTest : public ValueEntryTest {
 protected:
  // The order matters: the wide record is sized by the LastRecord that the base set-up leaves, and
  // it replaces the gadget fields. The layout is a copy, so the dependent list is added without
  // touching layout_; the editor keeps a pointer to it, so it has to be a member.
  void SetUp() override {
    ValueEntryTest::SetUp();
    MakeWideRecord();
    NameEveryRow();
    dependent_ = layout_;
    dependent_.dependent_lists = kFieldThreeByTwo;
    editor().layout = &dependent_;
  }
  // What the value column shows for field 3 with these values of fields 2 and 3.
  std::string Shown(int64_t group, int64_t value) {
    state().CurrentRecord = 0;
    state().FieldValues(0, 2) = group;
    state().FieldValues(0, 3) = value;
    return SectionValueText(editor(), 3);
  }
  SectionLayout dependent_;
};

TEST_F(DependentListTest, ThePickerListsWhatTheValueColumnNames) {
  // The names run on past the end of the slice. Value 25 would be entry 36, which has a name, so
  // showing it as a number proves the range is what stops it.
  for (int i = 0; i <= 48; ++i) state().ValueLists.Set(2, i, "V" + std::to_string(i));
  struct Case {
    int64_t group;
    const char* first_line;  // the picker's first entry
    const char* shown_as_0;  // the value column for value 0
  };
  const Case cases[] = {
      {0, " 0. Row6 ", "Row6"},
      {1, " 0. Row7 ", "Row7"},
      {2, " 0. V11 ", "V11"},  // value 0 is the slice's first entry
      {3, " 0. Gadget0 ", "Gadget0"},
  };
  for (const Case& c : cases) {
    backend_.Output().str("");
    // Shown also leaves field 2 at this group, and the Edit call on the next line relies on that
    // to open the matching picker.
    EXPECT_EQ(Shown(c.group, 0), c.shown_as_0) << c.group;
    EXPECT_EQ(Edit(0, 3, 42, static_cast<int>(EditKind::PickDependent), "dump Esc"), 42);
    EXPECT_EQ(Screens().at(0)[1].substr(0, std::string(c.first_line).size()), c.first_line) << c.group;
  }
  // The slice ends with the case's range: value 24 is entry 35, value 25 a number.
  EXPECT_EQ(Shown(2, 24), "V35");
  EXPECT_EQ(Shown(2, 25), "25");
  backend_.Output().str("");
  Edit(0, 3, 0, static_cast<int>(EditKind::PickDependent), "dump Esc");
  EXPECT_EQ(Screens().at(0)[25].substr(0, 9), " 24. V35 ");
  EXPECT_EQ(Screens().at(0)[26].substr(0, 13), " 65535. N/A  ") << "the extra entries join every picker";
}

TEST_F(DependentListTest, ExtraEntriesFixedTextsAndNumbers) {
  EXPECT_EQ(Shown(0, 65535), "N/A");
  EXPECT_EQ(Shown(0, 60), "60") << "beyond the case's range";
  EXPECT_EQ(Shown(6, 3), "N/A") << "a fixed text whatever the value";
  EXPECT_EQ(Shown(7, 3), "3");
  EXPECT_EQ(Shown(9, 3), "3") << "no case for this selector";
  // The extra entries are looked up even when no case matches the selector.
  EXPECT_EQ(Shown(9, 65535), "N/A");
}

TEST_F(DependentListTest, BuildingsAreNamedByTheirType) {
  // The value is an index into this table, and the first column gives the type that is looked up
  // in list row 1. Value 0 has type 5 and shows Tower; types 200 and -1 lie outside the names and
  // show as numbers.
  state().AuxTable = {{5}, {200}, {7}, {-1}};
  state().ValueLists.Set(1, 5, "Tower");
  EXPECT_EQ(Shown(5, 0), "Tower");
  EXPECT_EQ(Shown(5, 1), "200") << "a type beyond the names shows as a number";
  EXPECT_EQ(Edit(0, 3, 0, static_cast<int>(EditKind::PickDependent), R"(dump "1" Enter)"), 1);
  const std::vector<std::string> picker = Screens().at(0);
  EXPECT_EQ(picker[1].substr(0, 10), " 0. Tower ");
  EXPECT_EQ(picker[2].substr(0, 8), " 1. 200 ");
  EXPECT_EQ(picker[3].substr(0, 7), " 3. -1 ") << "building 2's type has no name, so it is not listed";
}

TEST_F(DependentListTest, TextColumnsAndTypedNumbers) {
  // The value picks the record and the case picks the column: value 1 reads column 2 of record 1.
  state().TextGrid[1][2] = "Backup1";
  state().FieldValues(0, 2) = 4;
  EXPECT_EQ(Edit(0, 3, 0, static_cast<int>(EditKind::PickDependent), R"(dump "1" Enter)"), 1);
  EXPECT_EQ(Screens().at(0)[2].substr(0, 12), " 1. Backup1 ");
  // A case without a list: a typed number in 5 cells ending at column 98.
  for (int64_t group : {6, 7, 9}) {
    state().FieldValues(0, 2) = group;
    EXPECT_EQ(Edit(0, 3, 4, static_cast<int>(EditKind::PickDependent), R"("77" Enter)"), 77) << group;
    EXPECT_EQ(Edit(0, 3, 4, static_cast<int>(EditKind::PickDependent), R"("78" Esc)"), 4) << group;
    EXPECT_TRUE(state().PickList.Empty());
  }
  backend_.Output().str("");
  Edit(0, 3, 4, static_cast<int>(EditKind::PickDependent), "colors Enter");
  std::istringstream colours(backend_.Output().str());
  std::string row;
  // Keeps the fifth line, the screen row of field 3.
  for (int i = 0; i < 5; ++i) std::getline(colours, row);
  // Each cell takes two characters and columns count from 1, so column 94 starts at offset 186.
  const auto cell = [&row](int col) { return row.substr(2 * (col - 1), 2); };
  EXPECT_EQ(cell(94), "1e") << "the cursor cell, reversed";
  for (int col = 95; col <= 98; ++col) EXPECT_EQ(cell(col), "e1") << col;
  EXPECT_NE(cell(93), "e1");
  EXPECT_NE(cell(99), "e1");
}

TEST_F(ValueEntryTest, FieldsBeyondTheRecordsTypeAreNotEdited) {
  state().CurrentRecord = 0;
  state().CurrentField = 9;
  // With an empty script there is no key to read, so the test passes only if all three kinds
  // return without asking for one.
  backend_.Feed("");
  ValueEntry(editor(), 0);
  ValueEntry(editor(), 1);
  ValueEntry(editor(), 3);
  SUCCEED();
}

}  // namespace
}  // namespace quord::testing
