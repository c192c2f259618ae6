// The exit status of the real program: 0 when it ended normally, 1 after a start-up failure, 2 for
// usage errors, a screen shot that cannot be written included.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

namespace fs = std::filesystem;

// Each case damages its own demo game, runs one key script and checks exit status, last screen and
// stderr. Start-up failures also leave stderr empty: their message is looked for on the screen,
// and only the status 1 tells a calling script about them.
TEST(ExitStatus, EveryWayOfEndingAKeyScriptRun) {
  struct Case {
    const char* what;
    std::function<void(const DemoFolder&)> damage;  // done to a fresh demo game first
    std::string keys;
    int status;
    const char* on_screen;
  };
  // The returned function runs later, inside the case loop, so it holds its own copy of the
  // pointer; the string literals passed in live as long as the program.
  const auto remove = [](const char* relative) {
    return [relative](const DemoFolder& game) { fs::remove(game / relative); };
  };
  // Size 0 leaves a file that exists but is reported like a missing one, while 1000000 bytes
  // brings up the edition prompt.
  const auto resize = [](const char* relative, uintmax_t size) {
    return [relative, size](const DemoFolder& game) { fs::resize_file(game / relative, size); };
  };
  const auto nothing = [](const DemoFolder&) {};
  const Case cases[] = {
      {"script used up", nothing, "Down", 0, "Edit Cityscape"},
      {"Esc in the main menu", nothing, "Esc", 0, "Edit Cityscape"},
      {"Exit", nothing, "End Enter", 0, "Edit Cityscape"},
      {"a close request", nothing, "Close", 0, "Edit Cityscape"},
      {"the edition prompt's exit choice", resize("UFOEXE/UFO2P.EXE", 1000000), "\"5\" Enter", 0,
       "Select version:"},
      {"no UFO2P.EXE, a key read", remove("UFOEXE/UFO2P.EXE"), "x", 1, "Couldn't find Ufoexe\\UFO2P.EXE!"},
      {"no UFO2P.EXE, script used up", remove("UFOEXE/UFO2P.EXE"), "", 1, "Couldn't find Ufoexe\\UFO2P.EXE!"},
      {"empty UFO2P.EXE", resize("UFOEXE/UFO2P.EXE", 0), "x", 1, "Couldn't find Ufoexe\\UFO2P.EXE!"},
      {"no TACP.EXE", remove("TACEXE/TACP.EXE"), "x Enter", 1, "Couldn't find Tacexe\\TACP.EXE!"},
      {"no TACP.EXE after a chosen edition",
       [](const DemoFolder& game) {
         // The resize is needed to get the prompt, so that the missing TACP.EXE is met only after
         // "0" Enter has picked an edition.
         fs::resize_file(game / "UFOEXE/UFO2P.EXE", 1000000);
         fs::remove(game / "TACEXE/TACP.EXE");
       },
       "\"0\" Enter", 1, "Couldn't find Tacexe\\TACP.EXE!"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, because the damage stays on disk and would carry over into the next
    // run.
    DemoFolder game;
    c.damage(game);
    const RunResult run = game.Keys(c.keys);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_TRUE(ScreenHas(FinalScreen(run), c.on_screen)) << c.what << ": the final screen is printed";
    EXPECT_TRUE(run.err.empty()) << c.what << ": " << run.err;
  }
}

TEST(ExitStatus, AShotThatCannotBeWrittenIsAUsageErrorAndStopsTheScript) {
  DemoFolder game;
  const fs::path unwritable = game / "no-such-folder" / "menu.png";
  // The shot fails because its parent folder does not exist. Down moves to Edit Battlescape first,
  // so the last screen shows how far the script came; had it gone on, dump would add a second
  // screen to the final one.
  const RunResult run = game.Keys("Down shot " + unwritable.string() + " Enter dump");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(unwritable.string()), std::string::npos) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_EQ(screens.size(), 1u) << "no key after the shot runs: the next dump is never reached";
  EXPECT_TRUE(ScreenHas(screens.back(), "Edit Battlescape")) << "still the main menu";
  EXPECT_FALSE(fs::exists(game / "no-such-folder"));

  const fs::path writable = game / "menu.png";
  // The same command with a folder that exists must succeed, which ties the failure above to the
  // path and not to the shot key itself.
  EXPECT_EQ(game.Keys("shot " + writable.string() + " Down").status, 0);
  EXPECT_TRUE(fs::exists(writable));
}

TEST(ExitStatus, CommandLineMistakesAreUsageErrorsAndADemoThatCannotBeWrittenAFailure) {
  DemoFolder game;
  const std::string folder = game.path().string();
  // Given as the game folder it is a usage error, 2; as the parent of a new demo it makes the
  // writing fail, 1.
  const std::string blocker = (game / "UFOEXE" / "UFO2P.EXE").string();  // a file, not a folder
  struct Case {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--keys", "Enter NoSuchKey", folder}, 2},
      {{"--keys", "\"open quote", folder}, 2},
      {{"--keys-file", (game / "no-such-script").string(), folder}, 2},
      {{"--keys", "", (game / "no-such-folder").string()}, 2},
      {{"--keys", "", blocker}, 2},
      {{"--keys"}, 2},
      {{"--no-such-option"}, 2},
      {{"--version", "extra"}, 2},
      {{"--make-demo", (game / "x").string(), "--edition", "7"}, 2},
      {{"--make-demo", blocker + "/demo"}, 1},
      {{"--version"}, 0},
      {{"--help"}, 0},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    const RunResult run = RunQuord(c.args);
    EXPECT_EQ(run.status, c.status) << line << ": " << run.err;
    // Unlike the start-up failures in the first test, these are told on stderr and print no
    // screen. For status 0 neither stream is checked.
    if (c.status != 0) {
      EXPECT_FALSE(run.err.empty()) << line << ": one line on stderr says why";
      EXPECT_TRUE(run.out.empty()) << line << ": no key runs";
    }
  }
}

}  // namespace
}  // namespace quord::testing
