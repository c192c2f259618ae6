#pragma once
// The Manufacturing blocks of the demo city executable, priced against the demo market.
#include <cstdint>
#include <span>

#include "demo/demo_parts.h"

namespace quord::demo {

// The 43 production rules at the place the Manufacturing section's layout gives, with costs and
// hours set around the base price of the market record each rule's item sells as (one price per
// market record, 185), so that some rules make a profit and some a loss. Also checks that every
// list the section reads is one of the demo's name lists.
void AddManufacturingBlocks(ExeBlocks& exe, std::span<const int64_t> market_prices);

}  // namespace quord::demo
