// Starting Equipment and Infiltration on a small synthetic city executable of the English pentium
// edition: where their records lie, the field names they take from the game's name lists, and the
// value lists of the facility types and the infiltration potentials.
#include "sections/rules/starting_equipment.h"

#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "sections/rules/infiltration.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

// Values first, first + 1, ... from `offset` on, so that each value tells which bytes it came from.
void Counting(ImageWriter& image, int64_t offset, int count, int width, int first) {
  for (int i = 0; i < count; ++i) image.Value(offset + int64_t{i} * width, first + i, width);
}

void WriteExecutable(const fs::path& path) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(8), Numbered("Facility type", 20));
  image.Strings(UfoAt(9), Numbered("Org", 28));
  image.Strings(UfoAt(12), Numbered("Ammo", 15));
  image.Strings(UfoAt(19), Numbered("Alien", 14));
  image.Strings(UfoAt(48), Numbered("Function", 59));
  image.Strings(UfoAt(63), {"Ignored", "Very Low", "Low", "Medium", "High", "Very High"});
  Counting(image, UfoAt(56), 13, 2, 100);
  Counting(image, UfoAt(58), 15, 2, 200);
  Counting(image, UfoAt(61), 49 + 28, 4, 300);
  Counting(image, UfoAt(62), 14, 4, 400);
}

class CityStockTest : public SectionFixture {
 protected:
  CityStockTest() : SectionFixture("city-stock") {
    WriteExecutable(dir_ / "UFO2P.EXE");
    WriteExecutable(dir_ / "UFO2P.BAK");
  }

  // What the section's loader and describer do before the browse loop.
  void Load(const SectionLayout& layout) {
    OpenCityAlone();
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  std::string ValueText(int record, int field, int64_t value) {
    state().CurrentRecord = record;
    state().FieldValues(record, field) = value;
    return StandardValueText(editor_, field);
  }
};

// ---- Starting Equipment ----------------------------------------------------------------------------

TEST_F(CityStockTest, StartingEquipmentHasTwoRecordsOfTheirOwnType) {
  Load(kStartingEquipmentLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 1);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{12, 14}));
  EXPECT_EQ(s.RecordType, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(s.ValueListMax, 59);
  EXPECT_EQ(s.NameMode, 0);
  EXPECT_EQ(s.MirrorPass, 0);
  EXPECT_EQ(s.TextGrid[0][0], "Starting Facilities");
  EXPECT_EQ(s.TextGrid[1][0], "Starting Craft Ammo");
  EXPECT_EQ(s.FieldPositions(0, 12), UfoAt(56) + 24);
  EXPECT_EQ(s.FieldValues(0, 12), 112);
  EXPECT_EQ(s.FieldPositions(1, 14), UfoAt(58) + 28);
  EXPECT_EQ(s.FieldValues(1, 14), 214);
  EXPECT_EQ(s.BackupValues(1, 14), 214);
  EXPECT_EQ(s.FieldCatalogue[0][12].name, "Facility 13");
  EXPECT_EQ(s.FieldCatalogue[0][12].comment, "No Comment.");
  EXPECT_EQ(s.FieldListCode[0][12], 1);
  EXPECT_EQ(s.FieldCatalogue[1][0].name, "Ammo 0");
  EXPECT_EQ(s.FieldCatalogue[1][14].name, "Ammo 14");
  EXPECT_EQ(s.FieldCatalogue[1][14].comment, "No comment.");
  EXPECT_EQ(s.FieldListCode[1][14], 0);
}

// Facility types 2..15 have no names of their own and show the name of type 1.
TEST_F(CityStockTest, StartingFacilitiesReadTheGappedFacilityList) {
  Load(kStartingEquipmentLayout);
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {
      {0, "Facility type 0"},
      {1, "Facility type 1"},
      {2, "Facility type 1"},
      {15, "Facility type 1"},
      {16, "Facility type 2"},
      {33, "Facility type 19"},
      {34, "34"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueText(0, 3, c.value), c.text) << c.value;
}

// ---- Infiltration ----------------------------------------------------------------------------------

TEST_F(CityStockTest, InfiltrationRecordsAndTheirListedFieldNames) {
  Load(kInfiltrationLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 2);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{48, 27, 13}));
  EXPECT_EQ(s.RecordType, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(s.ValueListMax, 58);
  struct Case {
    int record;
    int field;
    int64_t position;
    int64_t value;
    const char* name;
    const char* comment;
  } cases[] = {
      {0, 0, UfoAt(61), 300, "Function 0", "Affects speed of infiltration."},
      {0, 48, UfoAt(61) + 192, 348, "Function 48", "Affects speed of infiltration."},
      {1, 0, UfoAt(61) + 196, 349, "Org 0", "Infiltration speed multiplier. 0 = No infiltration."},
      {1, 27, UfoAt(61) + 304, 376, "Org 27", "Infiltration speed multiplier. 0 = No infiltration."},
      {2, 13, UfoAt(62) + 52, 413, "Alien 13", "Affects speed of infiltration and possibility of detection."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.FieldPositions(c.record, c.field), c.position);
    EXPECT_EQ(s.FieldValues(c.record, c.field), c.value);
    EXPECT_EQ(s.SpecOf(c.record, c.field).width, 4);
    const CatalogueEntry& entry = s.FieldCatalogue[s.TypeOf(c.record)][c.field];
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.comment, c.comment);
  }
  EXPECT_EQ(s.FieldListCode[0][48], 1);
  EXPECT_EQ(s.SpecOf(0, 48).edit_kind, 1);
  EXPECT_EQ(s.FieldListCode[1][0], 0);
}

TEST_F(CityStockTest, APotentialOfZeroReadsNotApplicable) {
  Load(kInfiltrationLayout);
  EXPECT_EQ(ValueText(0, 5, 0), "N/A");
  EXPECT_EQ(ValueText(0, 5, 1), "Very Low");
  EXPECT_EQ(ValueText(0, 5, 5), "Very High");
  EXPECT_EQ(ValueText(0, 5, 6), "6");
}

// A name list that runs off the end of the executable stops the describer before it changes
// anything the loader kept.
TEST_F(CityStockTest, ANameListOutsideTheFileKeepsTheSectionAsLoaded) {
  OpenCityAlone();
  LoadSection(editor_, kInfiltrationLayout);
  const int64_t end = static_cast<int64_t>(fs::file_size(dir_ / "UFO2P.EXE"));
  {
    ImageWriter image(dir_ / "UFO2P.EXE", end);
    image.Bytes(end - 4, "ABCD");  // no zero byte before the end
  }
  ASSERT_TRUE(state().SectionFile.Open(dir_ / "UFO2P.EXE"));
  editor_.UfoOffsets[19] = static_cast<int>(end - 4 + 1);
  EXPECT_THROW(DescribeLayout(editor_, kInfiltrationLayout), DataOutsideFile);
  EXPECT_EQ(state().FieldCatalogue[0][0].name, "");
  EXPECT_TRUE(state().ValueLists.Row(1).Empty());
}

}  // namespace
}  // namespace quord
