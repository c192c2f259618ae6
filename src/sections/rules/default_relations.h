#pragma once
// Default Relations: the 28 x 28 table of the organisations' starting attitudes towards each other.
#include "engine/editor.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kDefaultRelationsLayout;

// V: every organisation allied with itself and hostile to all others, in memory until saved.
void ResetDefaultRelations(Editor& editor);

}  // namespace quord
