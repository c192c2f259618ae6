#pragma once
// Write-back of a section into its game file, and the check before a section is left.
#include "engine/editor.h"

namespace quord {

// Where a save goes: every file the section is kept in (S), or SectionFile alone (Ctrl+S), which
// leaves CompanionFile untouched, names included; or every file but only the fields whose values
// changed (a spreadsheet import, which must not overwrite a copy in the other executable that a
// Ctrl+S left different), in every file or in SectionFile alone.
enum class SaveInto { EveryFile, SectionFileOnly, ChangedFieldsOnly, ChangedFieldsInSectionFileOnly };

// 1 when the section was written, 0 when it was refused (a name block over its room, a file that
// cannot be written or has changed on disk since it was opened). Either every byte of the save is
// written or none: when a write fails, what was written already is put back. silent = 1 shows
// nothing (the mod import).
int SaveChanges(Editor& editor, int silent, SaveInto into = SaveInto::EveryFile);
// 1 when the caller may leave the section, 0 when it must stay.
int LeaveCheck(Editor& editor);
// Writes the name blocks into the file of slot (0 SectionFile, 1 CompanionFile); table 0 through
// UfoOffsets, 1 through TacOffsets, 255 the single name list of NameMode 127; column selects the
// NameBudget column with the offset-table index. False when a write failed.
bool WriteNames(Editor& editor, int slot, int table, int column);
// True when anything differs from the state at load or last save.
bool SectionChanged(const Editor& editor);

}  // namespace quord
