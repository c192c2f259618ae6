#pragma once
// Manufacturing: the 43 production rules of the city executable: whether an item can be built, the
// skill hours and cost, the research it needs, which item it produces and the laboratory size.
// V opens the profit calculator, which prices each rule against the market's base prices that the
// describer loads into AuxTable.
#include "engine/layout.h"
#include "sections/rules/market.h"

namespace quord {

extern const SectionLayout kManufacturingLayout;

}  // namespace quord
