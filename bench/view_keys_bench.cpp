// One key in a pixel view (and, beside them, in a browse screen) with its redraw, against one copy of
// the 800 x 600 pixel layer measured in the same run: at most 0.5 x (counter "x_floor").
//
// Each case runs the whole program on the demo game: a key script opens the view, then one key (or
// a group of keys) is pressed many times. Only those keys are timed, from the moment the screen the
// script opened is presented to the moment the last key's redraw is: each key is read, handled,
// drawn into the pixel layer and presented.
//   Headless/...  presented as the key-script runner presents (the changed rectangles taken): the
//                 figure the budget is about
//   Window/...    the same keys as SDL key and text events through the window, whose present
//                 converts the changed rectangles into the window surface. SDL's dummy video driver
//                 is used unless SDL_VIDEODRIVER names another; the figure is reported beside the
//                 budget, since the window system's part is not the editor's.
// Run: quord_bench --benchmark_filter=BM_ViewKey
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench_game.h"
#include "demo/demo_game.h"
#include "floor_ratio.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "platform/sdl_backend.h"
#include "shell/program.h"

namespace quord {
namespace {

using bench::Clock;

// From the main menu of the demo game.
const std::string kBaseLayouts = "Enter " + bench::RepeatKeys("Down", 22) + "Enter V";
const std::string kSpaceLiner =
    "Enter Down Down Down Enter " + bench::RepeatKeys("Down", 15) + "V";  // 16 slots
const std::string kEquipmentLayouts =
    "Enter " + bench::RepeatKeys("Down", 19) + "Enter V";           // the UFO, 12 slots
const std::string kCityVehicles = "Down Down Enter Enter Enter V";  // saved game 0
const std::string kBuildings = "Down Down Down Enter Enter V";      // the city map

struct ViewKeyCase {
  const char* name;
  std::string open;  // the script up to the view (and into the state the key is pressed in)
  std::string keys;  // pressed `repeats` times
  int keys_each;     // how many keys `keys` holds
  int repeats;
};

// clang-format off
const std::vector<ViewKeyCase> kCases = {
    {"BaseLayout/Right",          kBaseLayouts,                        "Right",                       1, 20000},
    {"BaseLayout/Enter",          kBaseLayouts,                        "Enter",                       1, 20000},
    {"BaseLayout/PgDn",           kBaseLayouts,                        "PgDn",                        1, 20000},
    {"VehicleLayout/Right",       kSpaceLiner,                         "Right",                       1, 20000},
    {"EquipmentLayout/Right",     kEquipmentLayouts,                   "Right",                       1, 20000},
    {"EquipmentLayout/Down",      kEquipmentLayouts,                   "Down",                        1, 20000},
    {"EquipmentLayout/TypeEnter", kEquipmentLayouts + " Down Down Down Down", "Enter",                1, 20000},
    {"EquipmentLayout/Typed",     kEquipmentLayouts,                   "Enter 3 Enter Enter 2 Enter", 6,  4000},
    {"VehicleMap/Right",          kCityVehicles,                       "Right",                       1,  5000},
    {"VehicleMap/Down",           kCityVehicles,                       "Down",                        1,  5000},
    {"VehicleMap/T",              kCityVehicles,                       "T",                           1,  5000},
    {"BuildingMap/Right",         kBuildings,                          "Right",                       1,  5000},
    {"BuildingMap/Down",          kBuildings,                          "Down",                        1,  5000},
    {"Browse/Down",               "Enter Enter",                       "Down",                        1, 20000},
};
// clang-format on

const std::filesystem::path& DemoGame() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path path = bench::FreshDemoGame("quord-bench-view-keys");
    // Every run of the program makes the first-run backup unless it exists: one run makes it.
    GameFolder game(path);
    std::ostringstream sink;
    HeadlessBackend backend({}, sink);
    Console console(backend);
    RunProgram(console, game);
    return path;
  }();
  return folder;
}

// Passes keys through from the backend it wraps, times the keys after the first `untimed`, and ends
// the run once `untimed + timed` keys are handled. Pauses only present: the window would sleep.
class TimedKeys : public Backend {
 public:
  TimedKeys(Backend& inner, int untimed, int timed)
      : inner_(inner), untimed_(untimed), total_(untimed + timed) {}
  void SetTitle(std::string_view title) override { inner_.SetTitle(title); }
  void Present(Screen& screen) override { inner_.Present(screen); }
  int ReadKey(Screen& screen) override {
    if (read_ == untimed_) {
      inner_.Present(screen);
      start_ = Clock::now();
    }
    if (read_ == total_) {
      inner_.Present(screen);
      end_ = Clock::now();
      throw ScriptExhausted{};
    }
    ++read_;
    return inner_.ReadKey(screen);
  }
  void Pause(Screen& screen, int) override { inner_.Present(screen); }
  void DiscardWaitingKeys() override {}  // the keys of the script stay
  // The seconds the timed keys took; none when the run ended before them.
  std::optional<double> Seconds() const {
    if (read_ < total_) return std::nullopt;
    return std::chrono::duration<double>(end_ - start_).count();
  }

 private:
  Backend& inner_;
  int untimed_, total_;
  int read_ = 0;
  Clock::time_point start_, end_;
};

std::vector<int> KeysOf(const std::string& script) {
  std::vector<int> keys;
  for (const ScriptStep& step : ParseKeyScript(script)) {
    if (step.kind == ScriptStep::Kind::Key) keys.push_back(step.key);
  }
  return keys;
}

// ---- the window ------------------------------------------------------------------------------

SdlBackend* Window() {
  static std::unique_ptr<SdlBackend> window = [] {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    return SdlBackend::Open(&error);
  }();
  return window.get();
}

// The SDL key that gives an extended key or a control character, as the window translates keys.
// clang-format off
constexpr struct { int key; SDL_Keycode sdl; } kSdlKeys[] = {
    {kKeyEnter, SDLK_RETURN}, {kKeyEsc, SDLK_ESCAPE}, {kKeyBackspace, SDLK_BACKSPACE}, {kKeyTab, SDLK_TAB},
    {kKeyHome,  SDLK_HOME},   {kKeyUp,  SDLK_UP},     {kKeyPgUp,      SDLK_PAGEUP},    {kKeyLeft, SDLK_LEFT},
    {kKeyRight, SDLK_RIGHT},  {kKeyEnd, SDLK_END},    {kKeyDown,      SDLK_DOWN},      {kKeyPgDn, SDLK_PAGEDOWN},
    {kKeyDel,   SDLK_DELETE},
};
// clang-format on

// A key as the event the window gets for it: a key press, or text input for a character.
SDL_Event EventOf(int key) {
  SDL_Event event{};
  for (const auto& [code, sdl] : kSdlKeys) {
    if (code != key) continue;
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sdl;
    if (TranslateSdlKey(sdl, 0) != key) std::abort();  // the window must read back the same key
    return event;
  }
  if (IsExtendedKey(key) || key < 32 || key > 126) std::abort();  // no case presses such a key
  event.type = SDL_TEXTINPUT;
  event.text.text[0] = static_cast<char>(key);
  return event;
}

// ---- the cases -------------------------------------------------------------------------------

void BM_ViewKey(benchmark::State& state, const ViewKeyCase& key_case, bool window) {
  SdlBackend* sdl = window ? Window() : nullptr;
  if (window && !sdl) {
    state.SkipWithError("no window: SDL cannot open its video driver");
    return;
  }
  const std::string script = key_case.open + " " + bench::RepeatKeys(key_case.keys, key_case.repeats);
  const std::vector<ScriptStep> steps = ParseKeyScript(script);
  std::vector<SDL_Event> events;
  for (int key : KeysOf(script)) events.push_back(EventOf(key));
  const int untimed = static_cast<int>(KeysOf(key_case.open).size());
  const int timed = key_case.keys_each * key_case.repeats;
  GameFolder folder(DemoGame());
  std::ostringstream sink;
  bench::MeasureAgainstFloor(state, bench::CopyPixelLayer, 200, [&] {
    std::optional<HeadlessBackend> headless;
    if (sdl) {
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      if (SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_ADDEVENT, 0, 0) !=
          static_cast<int>(events.size()))
        std::abort();
    } else {
      headless.emplace(steps, sink);
    }
    TimedKeys timer(sdl ? static_cast<Backend&>(*sdl) : *headless, untimed, timed);
    Console console(timer);
    RunProgram(console, folder);
    sink.str("");
    const std::optional<double> seconds = timer.Seconds();
    if (!seconds) {
      state.SkipWithError("the run ended before its keys");
      return std::pair{0.0, int64_t{0}};
    }
    return std::pair{*seconds, int64_t{timed}};
  });
}

const bool kRegistered = [] {
  for (const bool window : {false, true}) {
    for (const ViewKeyCase& key_case : kCases) {
      const std::string name =
          std::string("BM_ViewKey/") + (window ? "Window/" : "Headless/") + key_case.name;
      benchmark::RegisterBenchmark(name.c_str(), BM_ViewKey, key_case, window)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace quord
