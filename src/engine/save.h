#pragma once
// Write-back of a section into its game file, and the check before a section is left.
#include "engine/editor.h"

namespace quord {

// 1 when the section was written, 0 when it was refused (a name block over its room, or a file
// that cannot be written). silent = 1 shows nothing (the mod import).
int SaveChanges(Editor& editor, int silent);
// 1 when the caller may leave the section, 0 when it must stay.
int LeaveCheck(Editor& editor);
// Writes the name blocks into the file of slot (0 SectionFile, 1 CompanionFile); table 0 through
// UfoOffsets, 1 through TacOffsets, 255 the single name list of NameMode 127; column selects the
// NameBudget column with the offset-table index. False when a write failed.
bool WriteNames(Editor& editor, int slot, int table, int column);
// True when anything differs from the state at load or last save.
bool SectionChanged(const Editor& editor);

}  // namespace quord
