#pragma once
// The cityscape and battlescape rules part menus: they open the three files every rules section
// works on and list the sections of their executable.
#include <array>
#include <optional>
#include <string_view>

#include "engine/editor.h"
#include "engine/place.h"
#include "sections/rules/section_table.h"

namespace quord {

// One entry of a rules part menu: its text, the blanks before it, and the section it opens
// (none for "Return").
struct RulesMenuEntry {
  std::string_view text;
  int leading_blanks;
  std::optional<SectionId> section;
};

constexpr int kCityRulesWidth = 29;
constexpr int kBattleRulesWidth = 24;
extern const std::array<RulesMenuEntry, 29> kCityRulesEntries;
extern const std::array<RulesMenuEntry, 10> kBattleRulesEntries;

Place ShowCityRulesMenu(Editor& editor);
Place ShowBattleRulesMenu(Editor& editor);

// Opens a section from a part menu: loader, then describer (which runs the browse loop). A section
// whose data lies outside its file is not opened: a message names the file, a key is awaited and
// the part menu is entered again.
Place RunSection(Editor& editor, SectionId section);

}  // namespace quord
