#pragma once
// Research: the 99 research topics of the city executable, their prerequisites, cost and the
// encyclopaedia entry they unlock.
#include "engine/layout.h"
#include "engine/place.h"

namespace quord {

extern const SectionLayout kResearchLayout;

void ResearchLoader(Editor& editor);
Place ResearchDescriber(Editor& editor);
Place ResearchBrowse(Editor& editor);
// The value column's decoding, with the four fields that depend on the field above them.
std::string ResearchValueText(const Editor& editor, int field);

}  // namespace quord
