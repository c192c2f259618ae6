// The equipment layouts of the demo game, read back through the section's layout on every edition:
// the same layouts everywhere, each slot where the equipment screen shows it, and slot types that
// suit what the demo's vehicles carry in them (an engine first, two weapons, then cargo).
#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"
#include "sections/rules/vehicle_equipment_layouts.h"

namespace quord::demo {
namespace {

// The equipment screen in layout units: what the equipment layout view shows inside its frame.
constexpr int kScreenUnitsWide = 27;
constexpr int kScreenUnitsHigh = 25;

// Composes the executable in memory, without a game folder. The error is checked after each of the
// two steps, so a failure shows which one caused it.
std::string DemoCityExecutable(int edition) {
  std::string error;
  ExecutableBlocks blocks = MakeExecutableBlocks(edition, error);
  EXPECT_EQ(error, "");
  std::string bytes =
      ComposeFile(kEditions[static_cast<size_t>(edition)].ufo_size, 1, blocks.ufo, "UFO2P.EXE", error);
  EXPECT_EQ(error, "");
  return bytes;
}

// A value that can't be read becomes -1, which matches none of the sizes, types or zeros expected
// below, so it fails there and doesn't pass as an empty slot.
int64_t Part(const SectionContent& content, int layout, int slot, SlotPart part) {
  return content.Value(layout, SlotField(slot, part)).value_or(-1);
}

class DemoEquipmentLayouts : public ::testing::TestWithParam<int> {};

TEST_P(DemoEquipmentLayouts, SlotsLieOnTheEquipmentScreenApartAndSuitTheVehicles) {
  const std::string ufo = DemoCityExecutable(GetParam());
  DecodedSection decoded =
      DecodeSection(kVehicleEquipmentLayoutsLayout, EditionImage(Executable::City, GetParam(), ufo));
  ASSERT_EQ(decoded.error, "");
  const SectionContent& layouts = decoded.content;
  ASSERT_EQ(layouts.Records(), kEquipmentLayouts);
  for (int layout = 0; layout < kEquipmentLayouts; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    // Field 0 holds the number of slots in use; the fields of the slots follow it.
    const int64_t slots = layouts.Value(layout, 0).value_or(-1);
    EXPECT_EQ(slots, LayoutSlotCount(layout)) << "the vehicles fill as many slots";
    // An ASSERT, because more slots than a layout has room for would make the checks below
    // meaningless.
    ASSERT_LE(slots, kEquipmentLayoutSlots);
    for (int slot = 0; slot < kEquipmentLayoutSlots; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot));
      // Slots in use come first and without gaps; with 5 in use, slots 0 to 4 are checked as real
      // ones and every field of the rest must be zero.
      if (slot >= slots) {
        for (int part = 0; part < kEquipmentSlotFields; ++part)
          EXPECT_EQ(Part(layouts, layout, slot, static_cast<SlotPart>(part)), 0) << "an unused slot is empty";
        continue;
      }
      const int64_t x = Part(layouts, layout, slot, SlotPart::X),
                    y = Part(layouts, layout, slot, SlotPart::Y);
      const int64_t w = Part(layouts, layout, slot, SlotPart::Width);
      const int64_t h = Part(layouts, layout, slot, SlotPart::Height);
      EXPECT_GE(w, 1);
      EXPECT_GE(h, 1);
      // x + w is the first column behind the slot, so reaching 27 exactly is allowed: a slot 2
      // wide may start at 25.
      EXPECT_LE(x + w, kScreenUnitsWide);
      EXPECT_LE(y + h, kScreenUnitsHigh);
      // By position: slot 0 has type 0, slots 1 and 2 have type 1, and the slots from 3 on have
      // type 2.
      EXPECT_EQ(Part(layouts, layout, slot, SlotPart::Type), slot == 0 ? 0 : slot <= 2 ? 1 : 2);
      EXPECT_EQ(Part(layouts, layout, slot, SlotPart::Unknown), slot <= 2 ? 1 : 0);
      EXPECT_LE(Part(layouts, layout, slot, SlotPart::XCentering), 2);
      EXPECT_LE(Part(layouts, layout, slot, SlotPart::YCentering), 2);
      // Comparing with earlier slots only tests each pair once.
      for (int other = 0; other < slot; ++other) {
        const int64_t ox = Part(layouts, layout, other, SlotPart::X),
                      oy = Part(layouts, layout, other, SlotPart::Y);
        // Two slots are apart if they are separated on at least one axis. Touching edges count as
        // apart: a slot at x = 4 clears one that starts at 2 and is 2 wide.
        const bool apart = x >= ox + Part(layouts, layout, other, SlotPart::Width) || ox >= x + w ||
                           y >= oy + Part(layouts, layout, other, SlotPart::Height) || oy >= y + h;
        EXPECT_TRUE(apart) << "slot " << other << " overlaps it";
      }
    }
  }
}

// Edition 0 is the reference, so the loop starts at 1. Decoding through each edition's own offsets
// compares the contents wherever each executable keeps them.
TEST(DemoEquipmentLayouts, EveryEditionHoldsTheSameLayouts) {
  const std::string first = DemoCityExecutable(0);
  const DecodedSection reference =
      DecodeSection(kVehicleEquipmentLayoutsLayout, EditionImage(Executable::City, 0, first));
  for (int edition = 1; edition < kEditionCount; ++edition) {
    const std::string ufo = DemoCityExecutable(edition);
    const DecodedSection decoded =
        DecodeSection(kVehicleEquipmentLayoutsLayout, EditionImage(Executable::City, edition, ufo));
    for (int layout = 0; layout < kEquipmentLayouts; ++layout) {
      // The <= is needed because field 0, the number of slots, comes in addition to the fields of
      // all slots.
      for (int field = 0; field <= kEquipmentLayoutSlots * kEquipmentSlotFields; ++field)
        ASSERT_EQ(decoded.content.Value(layout, field), reference.content.Value(layout, field))
            << "edition " << edition << " layout " << layout << " field " << field;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoEquipmentLayouts, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace quord::demo
