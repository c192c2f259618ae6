#pragma once
// Runs a parsed key script instead of a window: each key read takes the next key of the script,
// carrying out dump, colors and shot steps on the way; when no key is left it throws
// ScriptExhausted. Pauses are skipped. It never touches the window library.
#include <ostream>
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

 private:
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::ostream* out_;
  std::string title_;
  int keys_read_ = 0;
};

}  // namespace quord
