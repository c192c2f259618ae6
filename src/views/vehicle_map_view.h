#pragma once
// The city vehicle map that V opens in the vehicles of a city saved game: the saved game's 109
// buildings as outlines, every vehicle at its position with a line to its target, and a panel of
// twelve fields of the selected vehicle that can be edited in place. It works on the values in
// memory (the vehicles, and the building table in the AuxTable) and moves CurrentRecord.
#include <cstdint>
#include <string>

#include "engine/editor.h"

namespace quord {

// The scale of the plan: the extents of the buildings and the pixels per map unit.
struct VehicleMapGeometry {
  int64_t extent_x = 0;  // one more than the largest X2 of the buildings, taken in order
  int64_t extent_y = 0;
  int scale_x = 0;  // pixels per map unit; 0 when the extent is 0 (no plan is drawn)
  int scale_y = 0;
  bool Drawable() const { return scale_x > 0 && scale_y > 0; }
};
VehicleMapGeometry GeometryOfBuildings(const SectionState& state);

// The text of panel row 0..11 for the current record, 29 characters.
std::string VehiclePanelText(const Editor& editor, int row);

void CityVehicleMap(Editor& editor);

}  // namespace quord
