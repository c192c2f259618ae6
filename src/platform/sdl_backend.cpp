#include "platform/sdl_backend.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace quord {

namespace {

// Keys that give the same code whatever the modifiers.
struct KeyCode {
  SDL_Keycode sdl;
  int key;
};

constexpr KeyCode kFixedKeys[] = {
    {SDLK_RETURN, kKeyEnter},  {SDLK_KP_ENTER, kKeyEnter},
    {SDLK_ESCAPE, kKeyEsc},    {SDLK_BACKSPACE, kKeyBackspace},
    {SDLK_TAB, kKeyTab},       {SDLK_HOME, kKeyHome},
    {SDLK_UP, kKeyUp},         {SDLK_PAGEUP, kKeyPgUp},
    {SDLK_LEFT, kKeyLeft},     {SDLK_RIGHT, kKeyRight},
    {SDLK_END, kKeyEnd},       {SDLK_DOWN, kKeyDown},
    {SDLK_PAGEDOWN, kKeyPgDn}, {SDLK_DELETE, kKeyDel},
    {SDLK_F12, kKeyF12},
};

// The keypad's movement keys while Num Lock is off (with Num Lock on they type digits).
constexpr KeyCode kKeypadKeys[] = {
    {SDLK_KP_7, kKeyHome}, {SDLK_KP_8, kKeyUp},    {SDLK_KP_9, kKeyPgUp},
    {SDLK_KP_4, kKeyLeft}, {SDLK_KP_6, kKeyRight}, {SDLK_KP_1, kKeyEnd},
    {SDLK_KP_2, kKeyDown}, {SDLK_KP_3, kKeyPgDn},  {SDLK_KP_PERIOD, kKeyDel},
};

std::array<uint32_t, 16> MakeArgbPalette() {
  std::array<uint32_t, 16> argb{};
  for (size_t i = 0; i < argb.size(); ++i) {
    argb[i] = 0xFF000000u | (uint32_t{kConsolePalette[i].r} << 16) | (uint32_t{kConsolePalette[i].g} << 8) |
              kConsolePalette[i].b;
  }
  return argb;
}

// SDL falls back to a video driver that draws nowhere when there is no display; a window there
// would wait for keys nobody can type. Those drivers count only when asked for by name.
bool HasRealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return true;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  return requested && std::string(requested).find(name) != std::string::npos;
}

}  // namespace

int TranslateSdlKey(int sdl_keycode, int sdl_modifiers) {
  for (const KeyCode& code : kFixedKeys) {
    if (code.sdl == sdl_keycode) return code.key;
  }
  if ((sdl_modifiers & KMOD_NUM) == 0) {
    for (const KeyCode& code : kKeypadKeys) {
      if (code.sdl == sdl_keycode) return code.key;
    }
  }
  // Ctrl with a letter gives its control code (Ctrl+R 18, Ctrl+S 19, Ctrl+U 21); AltGr combinations,
  // which some systems report as Ctrl+Alt, type characters instead.
  const bool ctrl = (sdl_modifiers & KMOD_CTRL) != 0;
  const bool alt = (sdl_modifiers & (KMOD_ALT | KMOD_MODE)) != 0;
  if (ctrl && !alt && sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return sdl_keycode - SDLK_a + 1;
  return 0;
}

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool texture_stale = true;  // the whole pixel layer must be uploaded again
  std::deque<int> keys;       // codes waiting to be read, in the order they were typed

  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool CreateTexture() {
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                Screen::kWidth, Screen::kHeight);
    texture_stale = true;
    return texture != nullptr;
  }

  void Upload(const uint8_t* pixels, const DirtyRect& dirty) {
    static const std::array<uint32_t, 16> kArgb = MakeArgbPalette();
    const SDL_Rect rect{dirty.x0, dirty.y0, dirty.x1 - dirty.x0, dirty.y1 - dirty.y0};
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rect, &target, &pitch) != 0) return;
    for (int y = 0; y < rect.h; ++y) {
      const uint8_t* from = pixels + static_cast<size_t>(rect.y + y) * Screen::kWidth + rect.x;
      auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + static_cast<size_t>(y) * pitch);
      for (int x = 0; x < rect.w; ++x) to[x] = kArgb[from[x] & 15];
    }
    SDL_UnlockTexture(texture);
  }

  void Show() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }

  void Present(Screen& screen) {
    DirtyRect dirty = screen.TakeDirty();
    if (texture_stale) {
      dirty = {0, 0, Screen::kWidth, Screen::kHeight};
      texture_stale = false;
    }
    if (!dirty.Empty()) Upload(screen.Pixels(), dirty);
    Show();
  }

  // Queues the keys an event carries and keeps the window drawn.
  void Handle(const SDL_Event& event, Screen& screen) {
    switch (event.type) {
      case SDL_QUIT:
        keys.push_back(kKeyClose);
        break;
      case SDL_KEYDOWN:
        if (const int key = TranslateSdlKey(event.key.keysym.sym, event.key.keysym.mod)) keys.push_back(key);
        break;
      case SDL_TEXTINPUT:
        for (char c : Utf8ToCp437(event.text.text)) keys.push_back(static_cast<uint8_t>(c));
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_RESIZED ||
            event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED ||
            event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          Present(screen);
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        texture_stale = true;
        Present(screen);
        break;
      case SDL_RENDER_DEVICE_RESET:
        if (CreateTexture()) Present(screen);
        break;
      default:
        break;
    }
  }
};

std::unique_ptr<SdlBackend> SdlBackend::Open(std::string* error) {
  auto fail = [error](const char* what) {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return std::unique_ptr<SdlBackend>();
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail("No display for the editor's window");
  if (!HasRealDisplay()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "No display for the editor's window";
    return nullptr;
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->impl_ = std::make_unique<Impl>();
  Impl& impl = *backend->impl_;
  impl.window = SDL_CreateWindow("Quor'd", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::kWidth,
                                 Screen::kHeight, SDL_WINDOW_RESIZABLE);
  if (!impl.window) return fail("Cannot open the editor's window");
  SDL_SetWindowMinimumSize(impl.window, Screen::kWidth, Screen::kHeight);
  impl.renderer = SDL_CreateRenderer(impl.window, -1, 0);
  if (!impl.renderer) impl.renderer = SDL_CreateRenderer(impl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!impl.renderer) return fail("Cannot draw in the editor's window");
  // Whole-number scaling keeps every glyph pixel square; the rest of the window stays black.
  SDL_RenderSetLogicalSize(impl.renderer, Screen::kWidth, Screen::kHeight);
  SDL_RenderSetIntegerScale(impl.renderer, SDL_TRUE);
  if (!impl.CreateTexture()) return fail("Cannot draw in the editor's window");
  SDL_StartTextInput();
  return backend;
}

SdlBackend::~SdlBackend() = default;

void SdlBackend::SetTitle(std::string_view title) {
  SDL_SetWindowTitle(impl_->window, Cp437ToUtf8(title).c_str());
}

void SdlBackend::Present(Screen& screen) {
  impl_->Present(screen);
}

int SdlBackend::ReadKey(Screen& screen) {
  impl_->Present(screen);
  while (impl_->keys.empty()) {
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) return kKeyClose;  // the event queue is gone: end as a close request
    impl_->Handle(event, screen);
  }
  const int key = impl_->keys.front();
  impl_->keys.pop_front();
  return key;
}

void SdlBackend::Pause(Screen& screen, int milliseconds) {
  impl_->Present(screen);
  const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(milliseconds > 0 ? milliseconds : 0);
  // Events are still handled, so the window stays drawn; keys typed meanwhile stay queued.
  for (Uint64 now = SDL_GetTicks64(); now < deadline; now = SDL_GetTicks64()) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(deadline - now))) impl_->Handle(event, screen);
  }
}

void SdlBackend::DiscardWaitingKeys() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  // A close request is not a typed key: it survives.
  std::deque<int> kept;
  for (int key : impl_->keys) {
    if (key == kKeyClose) kept.push_back(key);
  }
  impl_->keys.swap(kept);
}

}  // namespace quord
