#pragma once
// The command dispatcher of the browse screen: reads one key and carries out its command on the
// section model.
#include <initializer_list>
#include <optional>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

struct DispatchResult {
  int key = 0;                 // the key read (a reserved key is handed back untouched)
  std::optional<Place> leave;  // set when the user left the section (Esc answered "leave")
};

// Reads one key and runs its command; a key the browse loop keeps for itself (Enter where every
// value is typed in) is handed back untouched.
DispatchResult DispatchKey(Editor& editor, std::initializer_list<int> reserved_keys = {});

// The commands, also used by sections with their own loops and by tests.
void RenameCurrentRecord(Editor& editor);
void RestoreField(Editor& editor, int record, int field, bool from_backup);
void RestoreRecord(Editor& editor, int record, bool from_backup);
void RestoreEverything(Editor& editor);  // Ctrl+R
void SwapRecords(Editor& editor, int a, int b);
void PasteRecord(Editor& editor, int from, int to);
void InsertRecord(Editor& editor, int from, int to);
void ColourByValue(Editor& editor);

}  // namespace quord
