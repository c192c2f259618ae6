#include "platform/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

using Palette = std::array<uint32_t, 16>;

// One line of colour indices as 4-byte surface pixels.
void ConvertLine(const uint8_t* from, int count, uint8_t* to, const Palette& colours) {
  for (int x = 0; x < count; ++x, to += 4) std::memcpy(to, &colours[from[x] & 15], 4);
}

#if defined(__x86_64__)
// The same sixteen pixels at a time: each byte of the sixteen colours is a table that one byte
// shuffle looks up for sixteen indices; interleaving the four results gives the pixels.
__attribute__((target("ssse3"))) void ConvertLineSsse3(const uint8_t* from, int count, uint8_t* to,
                                                       const Palette& colours) {
  alignas(16) std::array<std::array<uint8_t, 16>, 4> planes;
  for (int i = 0; i < 16; ++i) {
    for (int byte = 0; byte < 4; ++byte) planes[byte][i] = static_cast<uint8_t>(colours[i] >> (8 * byte));
  }
  const __m128i plane0 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[0].data()));
  const __m128i plane1 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[1].data()));
  const __m128i plane2 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[2].data()));
  const __m128i plane3 = _mm_load_si128(reinterpret_cast<const __m128i*>(planes[3].data()));
  const __m128i low_nibbles = _mm_set1_epi8(15);
  int x = 0;
  for (; x + 16 <= count; x += 16) {
    const __m128i indices =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), low_nibbles);
    const __m128i bytes0 = _mm_shuffle_epi8(plane0, indices), bytes1 = _mm_shuffle_epi8(plane1, indices);
    const __m128i bytes2 = _mm_shuffle_epi8(plane2, indices), bytes3 = _mm_shuffle_epi8(plane3, indices);
    const __m128i low01 = _mm_unpacklo_epi8(bytes0, bytes1), high01 = _mm_unpackhi_epi8(bytes0, bytes1);
    const __m128i low23 = _mm_unpacklo_epi8(bytes2, bytes3), high23 = _mm_unpackhi_epi8(bytes2, bytes3);
    auto* out = reinterpret_cast<__m128i*>(to + 4 * x);
    _mm_storeu_si128(out, _mm_unpacklo_epi16(low01, low23));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(low01, low23));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(high01, high23));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(high01, high23));
  }
  ConvertLine(from + x, count - x, to + 4 * x, colours);
}

bool CanShuffleBytes() {
  __builtin_cpu_init();  // this runs before the constructors that would do it
  return __builtin_cpu_supports("ssse3");
}

const auto kConvertLine = CanShuffleBytes() ? ConvertLineSsse3 : ConvertLine;
#else
const auto kConvertLine = ConvertLine;
#endif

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

// The window is drawn through its own framebuffer, without a renderer: an accelerated renderer
// would load a graphics driver that alone needs several times the editor's memory budget. Each
// logical pixel becomes a square of whole-number size, and the rest of the window stays black.
struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  // The window surface last drawn into and its size: a resized window gets a new surface, which may
  // lie where the old one was.
  SDL_Surface* shown_surface = nullptr;
  int shown_width = 0, shown_height = 0;
  bool surface_stale = true;           // the whole window must be drawn again
  std::vector<SDL_Rect> window_rects;  // the window's part of each changed rectangle
  std::deque<int> keys;                // codes waiting to be read, in the order they were typed

  ~Impl() {
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  struct Placement {
    int scale, left, top;
  };
  static Placement PlacementIn(const SDL_Surface& surface) {
    const int scale = std::max(1, std::min(surface.w / Screen::kWidth, surface.h / Screen::kHeight));
    return {scale, std::max(0, (surface.w - Screen::kWidth * scale) / 2),
            std::max(0, (surface.h - Screen::kHeight * scale) / 2)};
  }

  // Copies a rectangle of the pixel layer into the window surface through the palette in the
  // surface's own format, each pixel as a scale x scale square: the first surface row of each pixel
  // row is converted, the others copy it.
  template <int kBytes>
  static void Draw(SDL_Surface& surface, const uint8_t* pixels, const Palette& colours, DirtyRect rect,
                   const Placement& at) {
    rect.x1 = std::min(rect.x1, (surface.w - at.left) / at.scale);
    rect.y1 = std::min(rect.y1, (surface.h - at.top) / at.scale);
    if (rect.Empty()) return;
    const size_t line_bytes = static_cast<size_t>(rect.x1 - rect.x0) * at.scale * kBytes;
    auto* base =
        static_cast<uint8_t*>(surface.pixels) + static_cast<size_t>(at.left + rect.x0 * at.scale) * kBytes;
    for (int y = rect.y0; y < rect.y1; ++y) {
      const uint8_t* from = pixels + static_cast<size_t>(y) * Screen::kWidth;
      uint8_t* first_row = base + static_cast<size_t>(at.top + y * at.scale) * surface.pitch;
      uint8_t* to = first_row;
      if (at.scale == 1 && kBytes == 4) {  // the usual window: one 4-byte surface pixel for each pixel
        kConvertLine(from + rect.x0, rect.x1 - rect.x0, to, colours);
      } else {
        for (int x = rect.x0; x < rect.x1; ++x) {
          const uint32_t colour = colours[from[x] & 15];
          for (int sx = 0; sx < at.scale; ++sx, to += kBytes) std::memcpy(to, &colour, kBytes);
        }
      }
      for (int sy = 1; sy < at.scale; ++sy)
        std::memcpy(first_row + static_cast<size_t>(sy) * surface.pitch, first_row, line_bytes);
    }
  }

  static void DrawRects(SDL_Surface& surface, const uint8_t* pixels, const std::vector<DirtyRect>& rects,
                        const Placement& at) {
    Palette colours{};
    for (size_t i = 0; i < colours.size(); ++i)
      colours[i] =
          SDL_MapRGB(surface.format, kConsolePalette[i].r, kConsolePalette[i].g, kConsolePalette[i].b);
    // A mapped colour holds the pixel's bytes in the machine's byte order (for 3-byte formats, the
    // low three bytes on a little-endian machine).
    for (const DirtyRect& rect : rects) {
      switch (surface.format->BytesPerPixel) {
        case 4:
          Draw<4>(surface, pixels, colours, rect, at);
          break;
        case 3:
          Draw<3>(surface, pixels, colours, rect, at);
          break;
        case 2:
          Draw<2>(surface, pixels, colours, rect, at);
          break;
        default:
          Draw<1>(surface, pixels, colours, rect, at);
          break;
      }
    }
  }

  // Shows what changed: only the changed rectangles are converted and handed to the window system,
  // the whole window only when its surface is new or was spoilt.
  void Present(Screen& screen) {
    const std::vector<DirtyRect>& dirty = screen.TakeDirty();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return;
    const bool whole_window =
        surface != shown_surface || surface->w != shown_width || surface->h != shown_height || surface_stale;
    if (!whole_window && dirty.empty()) return;
    const Placement at = PlacementIn(*surface);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    if (whole_window) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      DrawRects(*surface, screen.Pixels(), {DirtyRect{0, 0, Screen::kWidth, Screen::kHeight}}, at);
    } else {
      DrawRects(*surface, screen.Pixels(), dirty, at);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole_window) {
      shown_surface = surface;
      shown_width = surface->w;
      shown_height = surface->h;
      surface_stale = false;
      SDL_UpdateWindowSurface(window);
      return;
    }
    window_rects.clear();
    for (const DirtyRect& rect : dirty)
      window_rects.push_back({at.left + rect.x0 * at.scale, at.top + rect.y0 * at.scale,
                              (rect.x1 - rect.x0) * at.scale, (rect.y1 - rect.y0) * at.scale});
    SDL_UpdateWindowSurfaceRects(window, window_rects.data(), static_cast<int>(window_rects.size()));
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
          surface_stale = true;
          Present(screen);
        }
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
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __linux__
  // Without a display, the window libraries would each print their own complaint first.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    if (error) *error = "No display for the editor's window (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
#endif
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
  if (!SDL_GetWindowSurface(impl.window)) return fail("Cannot draw in the editor's window");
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
