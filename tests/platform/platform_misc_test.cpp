/*
 * Checks the pieces between the program and the outside world: SDL key presses, PNG files, code
 * page 437 text, the routine names in runtime faults, and the SDL backend as a whole. A character
 * reaches the program through SDL text input and other keys through key presses, so
 * TranslateSdlKey gives 0 for a press that types a character; otherwise it would arrive twice. The
 * last test pushes events into SDL's own queue and reads them back through a Console, so its
 * result depends on the order of the pushes.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/png.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/sdl_backend.h"

namespace quord {
namespace {

TEST(SdlKeyTest, TranslatesKeyPresses) {
  struct Case {
    int keycode, modifiers, key;
  };
  // Ctrl with a letter gives its place in the alphabet, from 1 for A to 26 for Z. Shift does not
  // change Tab or the arrows.
  const Case cases[] = {
      {SDLK_RETURN, KMOD_NONE, 13},
      {SDLK_KP_ENTER, KMOD_NUM, 13},
      {SDLK_ESCAPE, KMOD_NONE, 27},
      {SDLK_BACKSPACE, KMOD_NONE, 8},
      {SDLK_TAB, KMOD_SHIFT, 9},
      {SDLK_r, KMOD_LCTRL, 18},
      {SDLK_s, KMOD_RCTRL, 19},
      {SDLK_u, KMOD_LCTRL | KMOD_SHIFT, 21},
      {SDLK_a, KMOD_LCTRL, 1},
      {SDLK_z, KMOD_LCTRL, 26},
      {SDLK_r, KMOD_NONE, 0},  // plain letters arrive as text input
      {SDLK_r, KMOD_SHIFT, 0},
      {SDLK_q, KMOD_LCTRL | KMOD_RALT, 0},  // AltGr types a character
      {SDLK_SPACE, KMOD_NONE, 0},
      {SDLK_5, KMOD_NONE, 0},
      {SDLK_HOME, KMOD_NONE, kKeyHome},
      {SDLK_UP, KMOD_NONE, kKeyUp},
      {SDLK_PAGEUP, KMOD_NONE, kKeyPgUp},
      {SDLK_LEFT, KMOD_SHIFT, kKeyLeft},
      {SDLK_RIGHT, KMOD_NONE, kKeyRight},
      {SDLK_END, KMOD_NONE, kKeyEnd},
      {SDLK_DOWN, KMOD_NONE, kKeyDown},
      {SDLK_PAGEDOWN, KMOD_NONE, kKeyPgDn},
      {SDLK_DELETE, KMOD_NONE, kKeyDel},
      {SDLK_F12, KMOD_NONE, kKeyF12},
      {SDLK_F1, KMOD_NONE, 0},
      {SDLK_KP_8, KMOD_NONE, kKeyUp},  // the keypad moves while Num Lock is off
      {SDLK_KP_3, KMOD_NONE, kKeyPgDn},
      {SDLK_KP_PERIOD, KMOD_NONE, kKeyDel},
      {SDLK_KP_8, KMOD_NUM, 0},  // and types digits while it is on
      {SDLK_LSHIFT, KMOD_SHIFT, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateSdlKey(c.keycode, c.modifiers), c.key) << c.keycode;
  // These codes hold 255 in the low byte and a number above it, here 18687 and 27647, so they
  // cannot be mistaken for a character code of 0..255.
  EXPECT_EQ(kKeyUp, 255 + 256 * 72);
  EXPECT_EQ(kKeyClose, 255 + 256 * 107);
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  // The cast matters where char is signed: a byte of 128 or more would be extended with one bits
  // and spoil the higher bytes. The bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST(PngTest, WritesTheIndexedPixelLayer) {
  Screen screen;
  screen.SetColor(14, 1);
  screen.Print("Quor'd");
  screen.PixelDisc(400, 300, 50, 12);
  const auto path =
      std::filesystem::temp_directory_path() / ("quord_png_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(WritePng(screen, path.string()));
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);

  // The signature takes 8 bytes and the IHDR chunk 25: length, type, 13 bytes of data and CRC. The
  // fixed offsets below rely on this.
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(BigEndian32(png, 16), 800u);
  EXPECT_EQ(BigEndian32(png, 20), 600u);
  EXPECT_EQ(png[24], 8) << "bit depth";
  EXPECT_EQ(png[25], 3) << "indexed colour";

  // Walk the chunks, check their CRCs, and unpack the image data.
  std::string palette, compressed;
  // A chunk takes 12 bytes besides its data: length, type and CRC, four each. The header chunk at
  // 8 with 13 bytes of data thus leads to the next one at 33.
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = BigEndian32(png, at);
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    // The CRC covers the type and the data but not the length field, hence the start at + 4 and
    // the count length + 4.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + at + 4), length + 4);
    EXPECT_EQ(BigEndian32(png, at + 8 + length), crc) << type;
    if (type == "PLTE") palette = data;
    // Image data may be split over several IDAT chunks, which form one zlib stream only when
    // joined in order.
    if (type == "IDAT") compressed += data;
    at += 12 + length;
  }
  // Sixteen colours of three bytes each; the blue of colour 14 is at 3 * 14 + 2 = 44.
  ASSERT_EQ(palette.size(), 48u);
  EXPECT_EQ(static_cast<uint8_t>(palette[3 * 14 + 2]), 0x55) << "yellow's blue";
  // Each row is one filter byte followed by 800 pixels.
  std::vector<uint8_t> raw(801 * 600);
  // Holds the room in the buffer going in and the unpacked size coming out, so the check after the
  // call catches data that is too short.
  uLongf raw_size = raw.size();
  ASSERT_EQ(
      uncompress(raw.data(), &raw_size, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()),
      Z_OK);
  ASSERT_EQ(raw_size, raw.size());
  const uint8_t* pixels = screen.Pixels();
  for (int y = 0; y < 600; ++y) {
    // Filter 0 stores a row's bytes as they are, which is what lets the next line compare them
    // directly with the screen.
    ASSERT_EQ(raw[801 * y], 0) << "row " << y << " is not filtered";
    ASSERT_EQ(std::memcmp(&raw[801 * y + 1], pixels + 800 * y, 800), 0) << "row " << y;
  }
}

TEST(Cp437Test, ConvertsBothWays) {
  // Starts at 1 because code 0 becomes a blank, which converts back to 32 and not to 0.
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
  EXPECT_EQ(Cp437ToUnicode(1), U'\u263A');
  EXPECT_EQ(Cp437ToUnicode(127), U'\u2302');
  EXPECT_EQ(Cp437ToUnicode(196), U'\u2500');
  EXPECT_EQ(UnicodeToCp437(U'\u20AC'), -1);
  // Codes 1 to 31 stand for symbols here, so a control character has no place in the code page.
  EXPECT_EQ(UnicodeToCp437(U'\n'), -1);
  EXPECT_EQ(Cp437ToUtf8("\x8E\xC0\x1A"), "\xC3\x84\xE2\x94\x94\xE2\x86\x92");
  // Only the characters 32..255 of the code page are kept from typed text.
  EXPECT_EQ(Utf8ToCp437("\xC3\x84 \xE2\x82\xAC\n\xE2\x98\xBA"
                        "b\xC3"),
            "\x8E b");
  EXPECT_FALSE(DecodeUtf8("\xC0\x80"));      // an overlong zero
  EXPECT_FALSE(DecodeUtf8("\xED\xA0\x80"));  // a surrogate
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), std::u32string(1, U'\U0001F600'));
}

TEST(RuntimeFaultTest, NamesTheRoutineShortly) {
  struct Case {
    const char* signature;
    const char* name;
  };
  // The return type, namespaces, parameters and template arguments are dropped, and a lambda is
  // named after the function around it. A bare name stays as it is.
  const Case cases[] = {
      {"quord::Place quord::ShowMainMenu(quord::Editor&)", "ShowMainMenu"},
      {"int main()", "main"},
      {"void quord::engine::Browse::Redraw() const", "Redraw"},
      {"T quord::ReadValue(int) [with T = long int]", "ReadValue"},
      {"int quord::Read<long int>(const quord::GameFile&, int64_t)", "Read"},
      {"quord::ShowMainMenu(quord::Editor&)::<lambda(int)>", "ShowMainMenu"},
      {"SaveChanges", "SaveChanges"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShortFunctionName(c.signature), c.name) << c.signature;
  const RuntimeFault fault(53, "File not found");
  // The fault is given no place, yet it knows where it was made: TestBody is the method that the
  // TEST macro puts this code in.
  EXPECT_EQ(fault.Function(), "TestBody");
  EXPECT_EQ(fault.ErrorNumber(), 53);
  EXPECT_GT(fault.Line(), 0);
}

}  // namespace
}  // namespace quord

namespace quord {
namespace {

// Queues one text input event. The event starts zeroed and at most size - 1 bytes are copied, so
// the text stays terminated and a longer one is cut.
void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode keycode, Uint16 modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = keycode;
  event.key.keysym.mod = modifiers;
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

// The window with SDL's off-screen video driver: events in, key codes out.
TEST(SdlBackendTest, TurnsEventsIntoKeysInOrder) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string error;
  auto backend = SdlBackend::Open(&error);
  // Where no window can be opened the test is skipped, not failed.
  if (!backend) GTEST_SKIP() << error;
  Console console(*backend);
  console.SetTitle("Quor'd \x8E");
  console.screen().Print("drawn");
  // Drops what opening and drawing may have queued, so the reads below see only the events pushed
  // here.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // One event with two characters must give two keys, in two separate reads. The literal is split
  // because the a would otherwise count as a hex digit of the escape.
  PushText(
      "\xC3\xA9"
      "a");
  PushKey(SDLK_r, KMOD_LCTRL);
  PushKey(SDLK_r, KMOD_NONE);  // its character comes as text input
  PushKey(SDLK_DOWN, KMOD_NONE);
  EXPECT_EQ(console.ReadKey(), 130);
  console.Pause(5);  // keys typed before or during a pause stay queued
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(console.ReadKey(), kKeyCtrlR);
  // The plain R press before this gave no key, so Down follows Ctrl+R directly.
  EXPECT_EQ(console.ReadKey(), kKeyDown);

  PushText("x");
  PushQuit();
  PushKey(SDLK_RETURN, KMOD_NONE);
  console.DiscardWaitingKeys();
  EXPECT_EQ(console.ReadKey(), kKeyClose) << "typed keys are dropped, a close request is not";
  PushText("y");
  // Getting y next shows that the Return pushed after the close request was dropped too, and that
  // the request is delivered once.
  EXPECT_EQ(console.ReadKey(), 'y');
}

}  // namespace
}  // namespace quord
