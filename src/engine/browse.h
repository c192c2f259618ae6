#pragma once
// The browse screen: the record list on the left, the fields of the current record on the right,
// the info panel (hex bytes, file offset, help comment) below them and the command bar.
#include <string>

#include "engine/editor.h"
#include "engine/place.h"

namespace quord {

// Colour 15 on 0, clear the screen, the three frames and the command bar for the copy mode state.
void DrawBrowseScreen(Editor& editor);
void DrawBrowseFrames(Editor& editor);      // the three frames only, in 15 on 0
void CommandBar(Editor& editor, int mode);  // 0 normal, 1 copy mode
void CommentLines(Editor& editor, const std::string& text);

// The value text of field f of the current record, by its FieldListCode.
std::string StandardValueText(const Editor& editor, int field);
// The value text of the open section: its own hook, its dependent lists, then the standard
// decoding; every value as a number where the section shows plain numbers.
std::string SectionValueText(const Editor& editor, int field);
// Every value as a decimal number, whatever its FieldListCode (PlainBrowse).
std::string PlainValueText(const Editor& editor, int field);
// What the info panel shows after "Hex: " and "Offset: " for field f of the current record.
std::string HexText(const Editor& editor, int field);
std::string OffsetText(const Editor& editor, int field);
// Decodes one field of the current record for the value column; sections with their own decoding
// pass their own.
using ValueTextFn = std::string (*)(const Editor& editor, int field);

void DrawBrowse(Editor& editor, bool records, bool names, bool values);
// The value column with a section's own decoding, in the layout and colours of DrawBrowse.
void DrawValueColumn(Editor& editor, ValueTextFn value_text);

// The browse loop of the open section, as its layout asks; runs until the user leaves and returns
// where to go.
Place BrowseSection(Editor& editor);
// The two generic browse loops: values by their list codes, or every value as a number with Enter
// reserved (it types the value or the name).
Place StandardBrowse(Editor& editor);
Place PlainBrowse(Editor& editor);

}  // namespace quord
