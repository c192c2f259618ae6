// The facility types and base layouts of the demo game. Earth and the corridor shapes cost little
// and need no upkeep; the access lift is the one facility every base starts with; the rooms after
// it can be built, in one or two sizes. Every base layout is earth crossed by a corridor in each
// direction, with the access lift where they meet. The fields of the tiles are named by their
// place, so they are set by number.
#include <span>
#include <string>
#include <string_view>

#include "demo/demo_sections.h"
#include "sections/rules/facilities.h"

namespace quord::demo {

namespace {

constexpr int kFacilities = 34;
constexpr int kAccessLift = 16;  // the first facility after earth and the 15 corridor shapes

// The values of facility type r by field name, drawn in a fixed order.
template <typename SetField>
void DrawFacility(int r, Random& random, SetField set) {
  const bool ground = r < kAccessLift;  // earth and corridors
  set("Price", r == 0 ? 0 : ground || r == kAccessLift ? 5000 : random.Between(6, 60) * 5000);
  set("Picture", r);
  set("Size", ground || r == kAccessLift ? 1 : random.Between(1, 2));
  set("Days To Build", r == 0 ? 0 : random.Between(2, 20));
  set("Maintenance", ground ? 0 : random.Between(1, 50) * 100);
  set("Capacity", ground ? 0 : random.Between(1, 10) * 5);
  set("Unknown 8", random.Between(0, 3));
  set("Buildable", r > kAccessLift ? 1 : 0);
  set("Unknown 10", random.Between(0, 2));
}

const FieldDef* FacilityField(std::string_view name) {
  for (const FieldDef& field : kFacilitiesLayout.types[0].fields) {
    if (name == field.name) return &field;
  }
  return nullptr;
}

constexpr int kBaseLayouts = 16;
constexpr int kPlanColumns = 8;
enum Tile { kEarth = 0, kCorridor = 1, kLift = 2 };

}  // namespace

// The records as a city saved game holds them, laid out as the Facilities section reads them.
std::string FacilityRecords(Random& random) {
  const int size = kFacilitiesLayout.runs[0].record_size;
  std::string bytes(static_cast<size_t>(kFacilities * size), '\0');
  for (int r = 0; r < kFacilities; ++r) {
    DrawFacility(r, random, [&](std::string_view name, int64_t value) {
      const FieldDef* field = FacilityField(name);
      if (field) PutValue(bytes, int64_t{r} * size + field->offset, field->width, value);
    });
  }
  return bytes;
}

std::string FacilitiesValues(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kFacilities, "facility types"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x46414349);
  for (int r = 0; r < kFacilities; ++r) {
    DrawFacility(r, random, [&](std::string_view name, int64_t value) { content.Set(r, name, value); });
  }
  return "";
}

std::string BaseLayoutsValues(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kBaseLayouts, "base layouts"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x42415345);
  for (int l = 0; l < kBaseLayouts; ++l) {
    const int lift_row = static_cast<int>(random.Between(2, 5));
    const int lift_column = static_cast<int>(random.Between(2, 5));
    for (int i = 0; i < content.Fields(l); ++i) {
      const int row = i / kPlanColumns;
      const int column = i % kPlanColumns;
      const bool corridor =
          (row == lift_row && column >= 1 && column <= 6) || (column == lift_column && row >= 1 && row <= 6);
      content.Set(l, i, row == lift_row && column == lift_column ? kLift : corridor ? kCorridor : kEarth);
    }
  }
  return "";
}

}  // namespace quord::demo
