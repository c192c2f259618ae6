#pragma once
// The export of the current game files as a mod.
#include "engine/editor.h"
#include "engine/place.h"
#include "mods/mod_definition.h"

namespace quord {

enum class ExportOutcome {
  Written,       // the list file was written (copies may still have failed, reported per line)
  BackToDialog,  // an existing mod was not overwritten, or the list file could not be written
  Cancelled,     // BeforeImport and not overwritten: nothing written
};

// Packs the files into T.ORD and T\ (T = the trimmed title, which replaces the stored title),
// printing one progress line per file from the cursor on.
ExportOutcome ExportMod(Editor& editor, ModDefinition& mod, ExportCaller& caller);

}  // namespace quord
