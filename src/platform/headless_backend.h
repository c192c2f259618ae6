#pragma once
// Runs a parsed key script instead of a window: each key read takes the next key of the script,
// carrying out dump, colors and shot steps on the way; when no key is left it throws
// ScriptExhausted. A step that cannot be carried out (a shot that cannot be written) ends the script
// there in the same way, and Failure() says what went wrong. Pauses are skipped. It never touches
// the window library.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/key_script.h"

namespace quord {

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(std::vector<ScriptStep> steps, std::ostream& out);
  void SetTitle(std::string_view title) override;
  void Present(Screen& screen) override;
  int ReadKey(Screen& screen) override;
  void Pause(Screen& screen, int milliseconds) override;
  void DiscardWaitingKeys() override {}
  const std::string& Title() const { return title_; }
  int KeysRead() const { return keys_read_; }
  // What stopped the script before its end, if anything did.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  [[noreturn]] void StopScript(std::string failure);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::ostream* out_;
  std::string title_;
  int keys_read_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace quord
