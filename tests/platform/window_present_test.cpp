// The window presents only what changed, and what it shows is the pixel layer through the palette,
// at the window's own size and scaled and letterboxed in a larger window. Runs on SDL's dummy video
// driver, which needs no display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/screen.h"
#include "platform/sdl_backend.h"

namespace quord {
namespace {

class WindowPresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    backend_ = SdlBackend::Open(&error);
    if (!backend_) GTEST_SKIP() << "no dummy video driver: " << error;
    for (Uint32 id = 1; id < 1000 && !window_; ++id) window_ = SDL_GetWindowFromID(id);
    ASSERT_NE(window_, nullptr);
  }
  void TearDown() override {
    backend_.reset();
    unsetenv("SDL_VIDEODRIVER");
  }

  SDL_Surface& Surface() { return *SDL_GetWindowSurface(window_); }

  static Uint32 PixelOf(const SDL_Surface& surface, int x, int y) {
    Uint32 pixel = 0;
    const auto* at = static_cast<const uint8_t*>(surface.pixels) + static_cast<size_t>(y) * surface.pitch +
                     static_cast<size_t>(x) * surface.format->BytesPerPixel;
    std::memcpy(&pixel, at, surface.format->BytesPerPixel);
    return pixel;
  }

  // Every window pixel: the layer's pixel through the palette, each one a scale x scale square placed
  // in the middle; black around it. Reports the first pixel that differs.
  ::testing::AssertionResult ShowsLayer(const Screen& screen, int scale) {
    SDL_Surface& surface = Surface();
    const int left = (surface.w - Screen::kWidth * scale) / 2,
              top = (surface.h - Screen::kHeight * scale) / 2;
    const uint8_t* layer = screen.Pixels();
    for (int y = 0; y < surface.h; ++y) {
      for (int x = 0; x < surface.w; ++x) {
        const int lx = (x - left) / scale, ly = (y - top) / scale;
        const bool inside = x >= left && y >= top && lx < Screen::kWidth && ly < Screen::kHeight;
        const Rgb rgb =
            inside ? kConsolePalette[layer[static_cast<size_t>(ly) * Screen::kWidth + lx]] : Rgb{0, 0, 0};
        if (PixelOf(surface, x, y) != SDL_MapRGB(surface.format, rgb.r, rgb.g, rgb.b))
          return ::testing::AssertionFailure() << "window pixel " << x << "," << y;
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<SdlBackend> backend_;
  SDL_Window* window_ = nullptr;
};

void DrawSomething(Screen& screen, int round) {
  screen.SetColor(14 - round, 1 + round);
  for (int row = 2; row <= 30; row += 7) {
    screen.Locate(row, 3 + round * 5);
    screen.Print("Brainsucker Pod Autopsy " + std::to_string(row * round));
  }
  screen.PixelLine(10, 300 + round, 400, 310 + round, 12);
}

TEST_F(WindowPresentTest, ShowsThePixelLayerAfterPresentingOnlyTheChanges) {
  Screen screen;
  DrawSomething(screen, 0);
  backend_->Present(screen);  // the first present draws the whole window
  ASSERT_TRUE(ShowsLayer(screen, 1));

  // Spoil a part of the window that the next changes leave alone: only the changes are presented,
  // so it stays spoilt.
  SDL_Rect untouched{600, 500, 100, 40};
  SDL_FillRect(&Surface(), &untouched, SDL_MapRGB(Surface().format, 1, 2, 3));
  DrawSomething(screen, 1);
  backend_->Present(screen);
  EXPECT_EQ(PixelOf(Surface(), 650, 520), SDL_MapRGB(Surface().format, 1, 2, 3));
  SDL_FillRect(&Surface(), &untouched, SDL_MapRGB(Surface().format, 0, 0, 0));
  EXPECT_TRUE(ShowsLayer(screen, 1));
}

TEST_F(WindowPresentTest, ALargerWindowShowsTheLayerScaledInItsMiddle) {
  Screen screen;
  DrawSomething(screen, 0);
  backend_->Present(screen);
  // Presented before the window's resize event is handled: the new surface is drawn whole all the
  // same, even where it takes the old one's place in memory.
  SDL_SetWindowSize(window_, 2 * Screen::kWidth + 100, 2 * Screen::kHeight + 100);
  backend_->Present(screen);
  ASSERT_TRUE(ShowsLayer(screen, 2));
  DrawSomething(screen, 2);
  backend_->Present(screen);
  EXPECT_TRUE(ShowsLayer(screen, 2));
}

}  // namespace
}  // namespace quord
