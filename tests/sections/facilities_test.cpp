// Facilities and Base Layouts on a small synthetic city executable of the English pentium
// edition: the facility names with the corridor shapes that show record 1's name, the leave
// check right after loading and after a rename, the lists, and the base layouts' tile names,
// record names, tile values and Enter's steps.
#include "sections/rules/facilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/dispatch.h"
#include "engine/layout_encoder.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kFacilities = 34;
constexpr int kSpare = 4;

// The 20 stored names: "Facility 0", "Facility 1", then "Facility 16" .. "Facility 33", the last
// with the block's spare room; the backup's begin with "Old".
std::vector<std::string> FacilityNames(bool backup) {
  std::vector<std::string> names;
  for (int r = 0; r < kFacilities; ++r) {
    if (r >= 2 && r <= 15) continue;
    names.push_back((backup ? "Old Facility " : "Facility ") + std::to_string(r));
  }
  names.back() += std::string(kSpare, ' ');
  return names;
}

void WriteExecutable(const fs::path& path, bool backup) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(8), FacilityNames(backup));
  image.Strings(UfoAt(2), {"Small", "Large"});
  WriteSynthetic(image, kFacilitiesLayout, Executable::City, backup);
  WriteRecords(image, kBaseLayoutsLayout, Executable::City, [](int r, int f, int) { return (r + f) % 4; });
}

class FacilitiesTest : public SectionFixture {
 protected:
  FacilitiesTest() : SectionFixture("facilities") {
    WriteExecutable(ufo(), false);
    WriteExecutable(dir_ / "UFO2P.BAK", true);
  }
  void Load(const SectionLayout& layout) {
    OpenCityAlone();
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  // The stored name block: the 20 names as the file (or the bytes of one) holds them.
  std::vector<std::string> StoredNames() { return StoredNames(ReadAll(ufo())); }
  static std::vector<std::string> StoredNames(const std::string& bytes) {
    std::vector<std::string> names;
    size_t pos = static_cast<size_t>(UfoAt(8));
    for (int i = 0; i < 20; ++i) {
      const size_t end = bytes.find('\0', pos);
      names.push_back(bytes.substr(pos, end - pos));
      pos = end + 1;
    }
    return names;
  }
};

// ---- Facilities ---------------------------------------------------------------------------------

TEST_F(FacilitiesTest, TheCorridorShapesShowRecord1sNameAndCannotBeRenamed) {
  Load(kFacilitiesLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 33);
  EXPECT_EQ(s.LastField[0], 10);
  EXPECT_EQ(s.ValueListMax, 33);
  EXPECT_EQ(s.NameMode, 1);
  ASSERT_EQ(s.NameBudget.size(), 1u);
  EXPECT_EQ(s.NameBudget[0][0], kSpare);
  EXPECT_EQ(s.NameBudget[0][1], 8);
  for (int r : {0, 1, 16, 33}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s.TextGrid[r][0], "Facility " + std::to_string(r));
    EXPECT_EQ(s.TextGrid[r][1], "Facility " + std::to_string(r));
    EXPECT_EQ(s.TextGrid[r][2], "Old Facility " + std::to_string(r) + (r == 33 ? "    " : ""));
    EXPECT_EQ(s.NameGroup[r], 0);
  }
  for (int r = 2; r <= 15; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(s.TextGrid[r][0], "Facility 1");
    EXPECT_EQ(s.TextGrid[r][1], "Facility 1") << "as loaded, so nothing seems changed";
    EXPECT_EQ(s.TextGrid[r][2], "Facility 1");
    EXPECT_EQ(s.NameGroup[r], kFixedNameGroup);
    EXPECT_EQ(s.RecordColour[r], 7);
  }
  // Records keep their fields: the names pass over 2..15, the records do not.
  EXPECT_EQ(s.FieldPositions(16, 0), UfoAt(43) + 16 * 16);
  EXPECT_EQ(s.FieldValues(16, 0), Synthetic(16, 0, 4, false, false));
}

// Right after loading, and again right after a save, the leave check finds nothing to save.
TEST_F(FacilitiesTest, TheLeaveCheckFindsNothingChangedAfterLoadingAndAfterASave) {
  Load(kFacilitiesLayout);
  EXPECT_FALSE(SectionChanged(editor_));
  state().TextGrid[1][0] = "Hall";
  state().NameBudget[0][0] += static_cast<int32_t>(std::string("Facility 1").size() - 4);
  EXPECT_TRUE(SectionChanged(editor_));
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_FALSE(SectionChanged(editor_));
  EXPECT_EQ(state().TextGrid[5][0], "Facility 1") << "the shapes take the new name when loaded again";

  std::vector<std::string> expected = FacilityNames(false);
  expected[1] = "Hall";
  expected.back() += std::string(6, ' ');  // the six bytes the new name gave up
  EXPECT_EQ(StoredNames(), expected);
  Load(kFacilitiesLayout);
  for (int r = 1; r <= 15; ++r) EXPECT_EQ(state().TextGrid[r][0], "Hall") << r;
  EXPECT_EQ(state().TextGrid[16][0], "Facility 16");
  EXPECT_FALSE(SectionChanged(editor_));
}

TEST_F(FacilitiesTest, RenamingACorridorShapeDoesNothing) {
  Load(kFacilitiesLayout);
  state().CurrentRecord = 7;
  RenameCurrentRecord(editor_);  // no line input: the script has no keys to give it
  EXPECT_EQ(state().TextGrid[7][0], "Facility 1");
  EXPECT_EQ(state().NameBudget[0][0], kSpare);
}

TEST_F(FacilitiesTest, SizeBuildableAndTheSteppedNumber) {
  Load(kFacilitiesLayout);
  struct Case {
    int field;
    int64_t value;
    const char* text;
  } cases[] = {
      {2, 0, "0"},   {2, 1, "Small"}, {2, 2, "Large"}, {2, 3, "3"},       {8, 0, "No"},
      {8, 1, "Yes"}, {8, 2, "2"},     {7, 1, "1"},     {0, 5000, "5000"},
  };
  for (const Case& c : cases) {
    state().FieldValues(20, c.field) = c.value;
    EXPECT_EQ(ValueText(20, c.field), c.text) << c.field << "=" << c.value;
  }
  EXPECT_EQ(state().FieldCatalogue[0][8].comment,
            "Note that Acces Lifts, Corridors&Earth can never be built.");
  // Size steps through its named values only; Unknown 8 steps its number, wrapping at its width.
  state().CurrentField = 2;
  state().FieldValues(20, 2) = 2;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(20, 2), 1);
  state().CurrentField = 7;
  state().FieldValues(20, 7) = 41;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(20, 7), 42);
  state().FieldValues(20, 7) = 255;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(20, 7), 0);
}

// The layout encoder writes and reads the names of records 0, 1 and 16..33 only, in that order.
TEST_F(FacilitiesTest, TheEncoderPassesOverTheCorridorShapesToo) {
  const std::string bytes = ReadAll(ufo());
  const DecodedSection decoded =
      DecodeSection(kFacilitiesLayout, EditionImage(Executable::City, kEdition, bytes));
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(decoded.content.Name(1), "Facility 1");
  EXPECT_EQ(decoded.content.Name(5), std::nullopt);
  EXPECT_EQ(decoded.content.Name(16), "Facility 16");
  EXPECT_EQ(decoded.content.SpareBlanks(0), kSpare);

  SectionContent renamed = decoded.content;
  renamed.SetName(16, "Lift");
  const EncodedSection encoded = EncodeSection(renamed, EditionImage(Executable::City, kEdition, bytes));
  ASSERT_EQ(encoded.error, "");
  std::string after = bytes;
  ApplyWrites(encoded.writes, after);
  std::vector<std::string> expected = FacilityNames(false);
  expected[2] = "Lift";
  expected.back() += std::string(7, ' ');
  EXPECT_EQ(StoredNames(after), expected);
}

// ---- Base Layouts -------------------------------------------------------------------------------

TEST_F(FacilitiesTest, BaseLayoutsNameTheirTilesByRowAndColumn) {
  Load(kBaseLayoutsLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 15);
  EXPECT_EQ(s.LastField[0], 63);
  EXPECT_EQ(s.ValueListMax, 63);
  EXPECT_EQ(s.NameMode, 0);
  EXPECT_EQ(s.ViewKind, static_cast<int>(ViewKind::BaseLayout));
  struct Case {
    int field;
    const char* name;
  } cases[] = {{0, "Row 1 Tile 1"},
               {9, "Row 2 Tile 2"},
               {10, "Row 2 Tile 3"},
               {17, "Row 3 Tile 2"},
               {63, "Row 8 Tile 8"}};
  for (const Case& c : cases) EXPECT_EQ(s.FieldCatalogue[0][c.field].name, c.name);
  EXPECT_EQ(s.FieldCatalogue[0][40].comment,
            "Multiple Access Lifts work, but only one seems to be used as entrance point for raiders.");
  EXPECT_EQ(s.TextGrid[0][0], "Base Layout 1");
  EXPECT_EQ(s.TextGrid[15][0], "Base Layout 16");
  EXPECT_EQ(s.NameGroup[15], kFixedNameGroup);
  EXPECT_EQ(s.FieldPositions(15, 63), UfoAt(44) + 1023);
  EXPECT_EQ(s.FieldValues(15, 63), (15 + 63) % 4);
  EXPECT_EQ(s.BackupValues(15, 63), (15 + 63) % 4);
}

TEST_F(FacilitiesTest, ATileShowsTheFirstThreeFacilityNamesOrItsNumber) {
  Load(kBaseLayoutsLayout);
  struct Case {
    int64_t value;
    const char* text;
    int64_t after_enter;
  } cases[] = {
      {0, "Facility 0", 1}, {1, "Facility 1", 2}, {2, "Facility 16", 0}, {3, "3", 0}, {200, "200", 0},
  };
  state().CurrentField = 9;
  for (const Case& c : cases) {
    state().FieldValues(4, 9) = c.value;
    EXPECT_EQ(ValueText(4, 9), c.text) << c.value;
    ValueEntry(editor_, 1);
    EXPECT_EQ(state().FieldValues(4, 9), c.after_enter) << "Enter on " << c.value;
  }
}

TEST(FacilitiesLayouts, AreTheCityRulesSections) {
  EXPECT_EQ(SectionOf(SectionId::Facilities).city, &kFacilitiesLayout);
  EXPECT_EQ(SectionOf(SectionId::BaseLayouts).city, &kBaseLayoutsLayout);
  EXPECT_EQ(MainTableIndex(SectionOf(SectionId::Facilities), false), 43);
  EXPECT_EQ(MainTableIndex(SectionOf(SectionId::BaseLayouts), false), 44);
}

}  // namespace
}  // namespace quord
