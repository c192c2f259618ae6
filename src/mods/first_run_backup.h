#pragma once
// The first-run backup "QUOR'BAK": copies of both executables and of the eight map files as they
// were when the program first ran, listed by QUOR'BAK.ORD. Every section reads its untouched
// values from these copies, so the backup is whole or absent: the list file is written last, and
// only once every copy is in place with its original's length.
#include "engine/editor.h"
#include "mods/mod_definition.h"

namespace quord {

// Start-up's backup when "QUOR'BAK.ORD" is missing. Copies that an earlier run left in the
// folder QUOR'BAK are kept when they have their game file's length; copies that are missing or of
// another length are made only when the user agrees, since their earlier state would be lost. On
// a failure all it made is removed again, the user is told and a key awaited, and the next
// start-up tries again. Returns false when the backup failed (start-up then opens the mod
// dialogue), true when it was made or, at the user's answer, left as it was.
bool FirstRunBackup(Editor& editor, ModDefinition& mod, ExportCaller& caller);

}  // namespace quord
