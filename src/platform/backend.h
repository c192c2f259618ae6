#pragma once
// What a screen needs of the outside world: showing the screen, one blocking key read, the window
// title and pauses. The SDL2 window and the headless key-script runner implement it; nothing above
// the platform layer knows which one runs.
#include <string_view>

#include "platform/screen.h"

namespace quord {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void SetTitle(std::string_view title) = 0;
  // Shows what changed on the screen since the last present.
  virtual void Present(Screen& screen) = 0;
  // Presents, then blocks until a key arrives; returns its code (keys.h).
  virtual int ReadKey(Screen& screen) = 0;
  // Presents, then waits; the headless runner never sleeps.
  virtual void Pause(Screen& screen, int milliseconds) = 0;
  // Forgets keys typed ahead (after a long operation); a key script keeps its keys.
  virtual void DiscardWaitingKeys() = 0;
};

// The screen together with the backend that shows it: what every screen routine is handed.
class Console {
 public:
  explicit Console(Backend& backend) : backend_(&backend) {}
  Screen& screen() { return screen_; }
  Backend& backend() { return *backend_; }
  int ReadKey() { return backend_->ReadKey(screen_); }
  void WaitKey() { ReadKey(); }
  void Pause(int milliseconds) { backend_->Pause(screen_, milliseconds); }
  void SetTitle(std::string_view title) { backend_->SetTitle(title); }
  void DiscardWaitingKeys() { backend_->DiscardWaitingKeys(); }

 private:
  Backend* backend_;
  Screen screen_;
};

}  // namespace quord
