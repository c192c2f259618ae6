#pragma once
// A field whose list another field of the record selects: one declaration in the layout serves the
// value column and the picker, so both always name a value alike.
#include <string>

#include "engine/layout.h"

namespace quord {

// The case the selector field of the current record chooses, or null when none matches.
const DependentCase* SelectedCase(const SectionState& state, const DependentListDef& list);

// What the value column shows for the field of the current record.
std::string DependentValueText(const SectionState& state, const DependentListDef& list);

// Fills PickList with the values the selected case names, moved to their values (a slice of a
// row starts at 0), and the extra entries; false when the case asks for a typed number.
bool FillDependentPick(SectionState& state, const DependentListDef& list);

}  // namespace quord
