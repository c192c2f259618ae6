/*
 * Plays a list of steps through one cursor that moves forward. Reading a key first takes the
 * screen's dirty state, then carries out output steps until a key step gives the return value. The
 * end of the list and a failed shot surface as the same exception; the stored failure text tells
 * them apart.
 */
#include "platform/headless_backend.h"

#include <utility>

#include "platform/png.h"
#include "platform/program_end.h"

namespace quord {

HeadlessBackend::HeadlessBackend(std::vector<ScriptStep> steps, std::ostream& out)
    : steps_(std::move(steps)), out_(&out) {}

void HeadlessBackend::SetTitle(std::string_view title) {
  title_ = std::string(title);
}

// Renders what changed, as the window would, so that a shot and a window show the same pixels.
void HeadlessBackend::Present(Screen& screen) {
  screen.TakeDirty();
}

int HeadlessBackend::ReadKey(Screen& screen) {
  Present(screen);
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        ++keys_read_;
        return step.key;
      case ScriptStep::Kind::Dump:
        DumpScreen(screen, *out_);
        break;
      case ScriptStep::Kind::Colors:
        DumpColors(screen, *out_);
        break;
      case ScriptStep::Kind::Shot:
        if (!WritePng(screen, step.file)) StopScript("cannot write the screen shot " + step.file);
        break;
    }
  }
  throw ScriptExhausted{};
}

void HeadlessBackend::StopScript(std::string failure) {
  failure_ = std::move(failure);
  // With the cursor at the end, a later ReadKey throws again instead of resuming after the failed
  // step.
  next_ = steps_.size();
  throw ScriptExhausted{};
}

void HeadlessBackend::Pause(Screen& screen, int /*milliseconds*/) {
  Present(screen);
}

}  // namespace quord
