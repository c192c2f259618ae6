// Mod list files come from other players: reading one must never crash, and what it yields must
// format and read back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "mods/mod_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  quord::ModDefinition mod = quord::ParseModListFile(text);
  quord::ModDefinition again = quord::ParseModListFile(quord::FormatModListFile(mod));
  if (again.IncludeCityscape != mod.IncludeCityscape || again.IncludeBattlescape != mod.IncludeBattlescape ||
      again.IncludeStrings != mod.IncludeStrings) {
    __builtin_trap();
  }
  return 0;
}
