// Key scripts come from the command line and from files: parsing one must never crash, and a script
// it accepts holds only steps the headless run can carry out: keys the program knows (a character
// of code page 437 that can be typed, or one of the named keys) and shots that name a file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_script.h"
#include "platform/keys.h"

namespace {

constexpr int kNamedKeys[] = {
    quord::kKeyEnter, quord::kKeyEsc,   quord::kKeyBackspace, quord::kKeyTab,   quord::kKeyDel,
    quord::kKeyUp,    quord::kKeyDown,  quord::kKeyLeft,      quord::kKeyRight, quord::kKeyHome,
    quord::kKeyEnd,   quord::kKeyPgUp,  quord::kKeyPgDn,      quord::kKeyF12,   quord::kKeyClose,
    quord::kKeyCtrlR, quord::kKeyCtrlS, quord::kKeyCtrlU,
};

bool IsKnownKey(int key) {
  if (key >= 32 && key <= 255) return true;
  return std::find(std::begin(kNamedKeys), std::end(kNamedKeys), key) != std::end(kNamedKeys);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    for (const quord::ScriptStep& step : quord::ParseKeyScript(script)) {
      if (step.kind == quord::ScriptStep::Kind::Key && !IsKnownKey(step.key)) __builtin_trap();
      if (step.kind == quord::ScriptStep::Kind::Shot && step.file.empty()) __builtin_trap();
    }
  } catch (const quord::KeyScriptError&) {
    // A malformed script: the run stops before any key, with the message.
  }
  return 0;
}
