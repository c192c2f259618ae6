// The demo's equipment layouts. The picture of a craft's equipment screen holds its engine on the
// left, its weapons beside it and its cargo bay as a block of tiles on the right; the layouts
// differ a little in where each part sits and how big the engine and weapon slots are.
#include "demo/demo_vehicle_equipment_layouts.h"

#include <utility>

#include "data/editions.h"
#include "sections/rules/vehicle_equipment_layouts.h"

namespace quord::demo {

namespace {

constexpr int kWeaponSlots = 2;
constexpr int kCargoColumns = 5;
constexpr int kCargoLeft = 13;
constexpr int kEngineType = 0;
constexpr int kWeaponType = 1;
constexpr int kCargoType = 2;
constexpr int kCenter = 1;

struct Slot {
  int x, y, width, height, type, unknown, x_centering, y_centering;
};

Slot SlotOf(int slot, int top, Random& random) {
  if (slot == 0) {
    return {2,
            top + static_cast<int>(random.Between(0, 3)),
            static_cast<int>(random.Between(3, 4)),
            3,
            kEngineType,
            1,
            kCenter,
            kCenter};
  }
  if (slot <= kWeaponSlots) {
    const int height = static_cast<int>(random.Between(2, 3));
    return {
        7,      top + (slot - 1) * 5, static_cast<int>(random.Between(2, 3)), height, kWeaponType, 1, kCenter,
        kCenter};
  }
  const int tile = slot - 1 - kWeaponSlots;
  return {kCargoLeft + tile % kCargoColumns,
          top + tile / kCargoColumns,
          1,
          1,
          kCargoType,
          0,
          static_cast<int>(random.Between(0, 2)),
          static_cast<int>(random.Between(0, 2))};
}

void SetSlot(SectionContent& content, int layout, int slot, const Slot& values) {
  const int parts[] = {values.x,    values.y,       values.width,       values.height,
                       values.type, values.unknown, values.x_centering, values.y_centering};
  for (int part = 0; part < kEquipmentSlotFields; ++part)
    content.Set(layout, SlotField(slot, static_cast<SlotPart>(part)), parts[part]);
}

}  // namespace

std::string VehicleEquipmentLayoutsValues(SectionContent& content) {
  if (content.Records() != kEquipmentLayouts) return "the demo has 24 equipment layouts";
  Random random(0x4C41594F);
  for (int layout = 0; layout < kEquipmentLayouts; ++layout) {
    const int slots = LayoutSlotCount(layout);
    if (slots > kEquipmentLayoutSlots) return "an equipment layout of the demo has more slots than a record";
    content.Set(layout, 0, slots);
    const int top = static_cast<int>(random.Between(2, 8));
    for (int slot = 0; slot < kEquipmentLayoutSlots; ++slot)
      SetSlot(content, layout, slot, slot < slots ? SlotOf(slot, top, random) : Slot{});
  }
  return "";
}


}  // namespace quord::demo
