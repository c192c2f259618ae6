#pragma once
// The editor's window: 800 x 600 logical pixels, scaled by whole numbers and letterboxed when the
// window is resized or maximised. Translates key events into the codes of keys.h and text input
// into code page 437 characters.
#include <memory>
#include <string>

#include "platform/backend.h"

namespace quord {

class SdlBackend : public Backend {
 public:
  // Opens the window; returns null and sets *error when there is no display.
  static std::unique_ptr<SdlBackend> Open(std::string* error);
  ~SdlBackend() override;
  void SetTitle(std::string_view title) override;
  void Present(Screen& screen) override;
  int ReadKey(Screen& screen) override;
  void Pause(Screen& screen, int milliseconds) override;
  void DiscardWaitingKeys() override;

 private:
  SdlBackend() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The key code of an SDL key press (SDL_Keycode and SDL_Keymod values), or 0 when the key
// produces no code by itself (printable characters arrive as text input).
int TranslateSdlKey(int sdl_keycode, int sdl_modifiers);

}  // namespace quord
