#pragma once
// The damage and unit stats blocks of both demo executables, written through the sections' own
// layouts.
#include <functional>
#include <string>

#include "demo/demo_parts.h"
#include "engine/layout.h"

namespace quord::demo {

// The value of a field of a record of a section's only run.
using RecordValue = std::function<int64_t(int record, int field)>;

// The bytes of a layout's first run, every field of record type 0 at its offset and width.
std::string LayoutRunBytes(const SectionLayout& layout, const RecordValue& value);
// The first run's bytes at its index in each executable that holds the table.
void AddLayoutRun(ExeBlocks& ufo, ExeBlocks& tac, const SectionLayout& layout, const std::string& bytes);

// Damage Modifiers (both executables) and the battlescape's Damage Types flags. The damage type
// names themselves are the demo's name lists.
void AddDamageBlocks(ExeBlocks& ufo, ExeBlocks& tac);
// Unit Stats (both executables); each unit type's damage modifier group matches its name.
void AddUnitStatsBlocks(ExeBlocks& ufo, ExeBlocks& tac);

}  // namespace quord::demo
