// Vehicle Equipment Layouts on a small synthetic city executable of the English pentium edition: the
// 361 fields built from field 0 and slot 1's eight, their names with each slot's number, where every
// slot's fields are read from, and the value column of the slot types and centerings.
#include "sections/rules/vehicle_equipment_layouts.h"

#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kLastField = kEquipmentLayoutSlots * kEquipmentSlotFields;

int64_t FieldValue(int layout, int field, bool backup) {
  return Synthetic(layout, field, field == 0 ? 2 : 1, false, backup);
}

// Every field of every layout written at the place the layout gives it.
void WriteExecutable(const fs::path& path, bool backup) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  const RecordRun& run = kVehicleEquipmentLayoutsLayout.runs[0];
  const std::span<const FieldDef> fields = kVehicleEquipmentLayoutsLayout.types[0].fields;
  for (int r = 0; r < run.count; ++r) {
    for (size_t f = 0; f < fields.size(); ++f) {
      image.Value(UfoAt(run.start.ufo_index) + int64_t{r} * run.record_size + fields[f].offset,
                  FieldValue(r, static_cast<int>(f), backup), fields[f].width);
    }
  }
}

class EquipmentLayoutsTest : public SectionFixture {
 protected:
  EquipmentLayoutsTest() : SectionFixture("equipment-layouts") {
    WriteExecutable(ufo(), false);
    WriteExecutable(dir_ / "UFO2P.BAK", true);
    OpenCityAlone();
    LoadSection(editor_, kVehicleEquipmentLayoutsLayout);
    DescribeLayout(editor_, kVehicleEquipmentLayoutsLayout);
  }
  const CatalogueEntry& Catalogue(int field) { return state().FieldCatalogue[0][static_cast<size_t>(field)]; }
};

TEST_F(EquipmentLayoutsTest, LayoutsAreTheCraftOfTheProgramsList) {
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, kEquipmentLayouts - 1);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{kLastField}));
  EXPECT_EQ(s.NameMode, 0);
  EXPECT_EQ(s.ValueListMax, 360);
  EXPECT_EQ(s.ViewKind, static_cast<int>(ViewKind::EquipmentLayout));
  EXPECT_EQ(s.TextGrid[0][0], "UFO");
  EXPECT_EQ(s.TextGrid[9][0], "Valkyrie Interceptor");
  EXPECT_EQ(s.TextGrid[23][0], "Griffon AFV");
  for (int r = 0; r <= s.LastRecord; ++r) EXPECT_EQ(s.RecordColour[r], 7);
  EXPECT_EQ(SectionOf(SectionId::VehicleEquipmentLayouts).city, &kVehicleEquipmentLayoutsLayout);
  EXPECT_EQ(SectionOf(SectionId::VehicleEquipmentLayouts).battle, nullptr);
}

// Slot 1's names with the slot's number for its "1"; the comments are slot 1's as they stand, their
// own "1"s included.
TEST_F(EquipmentLayoutsTest, EverySlotIsNamedAfterSlotOneWithItsNumber) {
  struct Case {
    int field;
    const char* name;
  } cases[] = {
      {0, "Amount Of Slots"},
      {SlotField(0, SlotPart::X), "\x10Slot 1 X Position"},
      {SlotField(0, SlotPart::YCentering), " Slot 1 Y Centering"},
      {SlotField(1, SlotPart::Y), " Slot 2 Y Position"},
      {SlotField(9, SlotPart::X), "\x10Slot 10 X Position"},
      {SlotField(10, SlotPart::Type), " Slot 11 Type"},
      {SlotField(10, SlotPart::X), "\x10Slot 11 X Position"},
      {SlotField(20, SlotPart::Unknown), " Slot 21 Unknown"},
      {SlotField(44, SlotPart::YCentering), " Slot 45 Y Centering"},
  };
  for (const Case& c : cases) EXPECT_EQ(Catalogue(c.field).name, c.name) << "field " << c.field;
  EXPECT_EQ(Catalogue(0).comment, "Note that each cargo tile is a seperate 1x1 slot. Maximum is 45.");
  for (int slot = 0; slot < kEquipmentLayoutSlots; ++slot) {
    for (int part = 0; part < kEquipmentSlotFields; ++part) {
      const int field = SlotField(slot, static_cast<SlotPart>(part));
      EXPECT_EQ(Catalogue(field).comment, Catalogue(SlotField(0, static_cast<SlotPart>(part))).comment)
          << "field " << field;
      EXPECT_EQ(EquipmentLayoutFieldName(field), Catalogue(field).name);
    }
  }
  EXPECT_EQ(Catalogue(SlotField(10, SlotPart::Unknown)).comment,
            "Set to 1 for engine and weapon slots to be safe.");
}

// Slot s's field j lies at byte 8s + j + 2 of its record; the type and the two centerings of every
// slot step through their lists, the other fields take a typed number.
TEST_F(EquipmentLayoutsTest, EverySlotIsReadAndDecodedAsSlotOne) {
  const SectionState& s = state();
  struct Part {
    SlotPart part;
    int list;
  } parts[] = {
      {SlotPart::X, 0},    {SlotPart::Y, 0},       {SlotPart::Width, 0},      {SlotPart::Height, 0},
      {SlotPart::Type, 1}, {SlotPart::Unknown, 0}, {SlotPart::XCentering, 2}, {SlotPart::YCentering, 3},
  };
  const RecordRun& run = kVehicleEquipmentLayoutsLayout.runs[0];
  for (int r : {0, 11, 23}) {
    const int64_t record = UfoAt(run.start.ufo_index) + int64_t{r} * run.record_size;
    EXPECT_EQ(s.FieldPositions(r, 0), record);
    EXPECT_EQ(s.FieldValues(r, 0), FieldValue(r, 0, false));
    for (int slot = 0; slot < kEquipmentLayoutSlots; ++slot) {
      for (const Part& p : parts) {
        const int field = SlotField(slot, p.part);
        SCOPED_TRACE("record " + std::to_string(r) + " field " + std::to_string(field));
        EXPECT_EQ(s.FieldPositions(r, field), record + field + 1);
        EXPECT_EQ(s.FieldValues(r, field), FieldValue(r, field, false));
        EXPECT_EQ(s.BackupValues(r, field), FieldValue(r, field, true));
        EXPECT_EQ(s.FieldSpec[0][static_cast<size_t>(field)].width, 1);
        EXPECT_EQ(s.FieldListCode[0][static_cast<size_t>(field)], p.list);
        EXPECT_EQ(s.FieldSpec[0][static_cast<size_t>(field)].edit_kind,
                  static_cast<int>(p.list == 0 ? EditKind::TypeNumber : EditKind::NextEntry));
      }
    }
  }
  EXPECT_EQ(s.FieldSpec[0][0].width, 2);
}

// A value outside its list shows as its number; the slot count is never compared with the 45 slots.
TEST_F(EquipmentLayoutsTest, ValuesOutsideTheirListsShowAsNumbers) {
  struct Case {
    SlotPart part;
    int64_t value;
    const char* text;
  } cases[] = {
      {SlotPart::Type, 0, "Engine"},      {SlotPart::Type, 1, "Weapon"},   {SlotPart::Type, 2, "Cargo"},
      {SlotPart::Type, 3, "3"},           {SlotPart::Type, 255, "255"},    {SlotPart::XCentering, 0, "Left"},
      {SlotPart::XCentering, 2, "Right"}, {SlotPart::YCentering, 0, "Up"}, {SlotPart::YCentering, 2, "Down"},
      {SlotPart::YCentering, 3, "3"},     {SlotPart::Unknown, 1, "1"},
  };
  for (const Case& c : cases) {
    const int field = SlotField(30, c.part);
    state().FieldValues(4, field) = c.value;
    EXPECT_EQ(ValueText(4, field), c.text) << "field " << field << " value " << c.value;
  }
  state().FieldValues(4, 0) = 200;
  EXPECT_EQ(ValueText(4, 0), "200");
}

}  // namespace
}  // namespace quord
