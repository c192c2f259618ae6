#pragma once
// The export of the current game files as a mod.
#include "engine/editor.h"
#include "engine/place.h"
#include "mods/mod_definition.h"

namespace quord {

enum class ExportOutcome {
  Written,       // the list file and every copy were written (lines naming no file are reported)
  Incomplete,    // the list file was written, but some copy failed (reported on its line)
  BackToDialog,  // an existing mod was not overwritten, or the list file could not be written
  Cancelled,     // BeforeImport and not overwritten: nothing written
};

// Packs the files into T.ORD and T\ (T = the trimmed title, which replaces the stored title),
// printing one progress line per file from the cursor on. From the dialogue, a title that names the
// first-run backup or one of the game's own folders is refused before anything is written.
ExportOutcome ExportMod(Editor& editor, ModDefinition& mod, ExportCaller& caller);

}  // namespace quord
