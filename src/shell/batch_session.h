#pragma once
// A headless editor on a game folder for the commands that run without a screen: the editions told
// by the executables' sizes, the first-run backup, and a rules section opened as its menu opens it,
// short of the browse screen.
#include <sstream>
#include <string>
#include <string_view>

#include "engine/editor.h"
#include "platform/game_folder.h"
#include "platform/headless_backend.h"
#include "sections/rules/section_table.h"

namespace quord {

class BatchSession {
 public:
  explicit BatchSession(GameFolder& folder);

  Editor& editor() { return editor_; }

  // "" when both executables are there and of a known edition; their offset tables are set.
  std::string DetectEditions();
  // The first-run backup, as every start makes it; it may not ask the user anything here.
  std::string MakeFirstRunBackup();
  // The three files of a rules part (PartCode 1 or 2), as its menu opens them; the section's own
  // file stands in for a missing backup (its values then show as the backup's).
  std::string OpenPart(int part_code, bool writable);
  // A section of a rules part loaded and described; "" or what went wrong.
  std::string OpenSection(const SectionLayout& layout, int part_code, bool writable);

 private:
  bool Open(GameFile& file, const char* path, bool writable);

  std::ostringstream sink_;
  HeadlessBackend backend_;
  Console console_;
  Editor editor_;
};

// The section of the rules menus with this name, letter case ignored, or null.
const SectionDescriptor* SectionNamed(std::string_view name);

}  // namespace quord
