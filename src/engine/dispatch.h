#pragma once
// The command dispatcher of the browse screen: reads one key and carries out its command on the
// section model.
#include <optional>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

struct DispatchResult {
  int key = 0;                 // the key read (a reserved key is handed back untouched)
  std::optional<Place> leave;  // set when the user left the section (Esc answered "leave")
};

DispatchResult DispatchKey(Editor& editor, int reserved1 = 0, int reserved2 = 0, int reserved3 = 0);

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
