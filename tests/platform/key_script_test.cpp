/*
 * Checks how a key script becomes steps, how the screen is dumped as text or colours, and how the
 * headless backend plays the steps. ParseKeyScript turns text into key and output steps or throws
 * KeyScriptError. HeadlessBackend takes those steps, and a ReadKey runs the output steps it meets
 * until it reaches a key, or throws ScriptExhausted when none is left. An output step therefore
 * shows the screen as it stands at that read, so the tests draw first and read afterwards.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "platform/program_end.h"
#include "platform/screen.h"

namespace quord {
namespace {

using Kind = ScriptStep::Kind;

// An output step becomes -1 instead of being left out, so one that turns up among expected keys
// breaks the comparison.
std::vector<int> KeysOf(const std::vector<ScriptStep>& steps) {
  std::vector<int> keys;
  for (const ScriptStep& step : steps) keys.push_back(step.kind == Kind::Key ? step.key : -1);
  return keys;
}

TEST(KeyScriptTest, TokensGiveKeys) {
  struct Case {
    std::string script;
    std::vector<int> keys;
  };
  // Key names ignore case, but a lone character keeps it: r and R are different keys. Ctrl with a
  // letter gives its place in the alphabet, so Ctrl+R is 18. Inside quotes a backslash escapes a
  // quote or another backslash and otherwise stands for itself, as the file path shows.
  const Case cases[] = {
      {"Enter Esc Backspace Tab", {13, 27, 8, 9}},
      {"enter ESC eNtEr", {13, 27, 13}},
      {"Del Up Down Left Right", {kKeyDel, kKeyUp, kKeyDown, kKeyLeft, kKeyRight}},
      {"Home End PgUp PgDn F12 Close", {kKeyHome, kKeyEnd, kKeyPgUp, kKeyPgDn, kKeyF12, kKeyClose}},
      {"Ctrl+R ctrl+s CTRL+U", {18, 19, 21}},
      {"r R + - 5 \\", {'r', 'R', '+', '-', '5', '\\'}},
      {"\"200\" Enter", {'2', '0', '0', 13}},
      {"\"a b\"", {'a', ' ', 'b'}},
      {"\"say \\\"hi\\\"\"", {'s', 'a', 'y', ' ', '"', 'h', 'i', '"'}},
      {"\"a\\\\b\"", {'a', '\\', 'b'}},
      {"\"ufoexe\\UFO2P.EXE\"",
       {'u', 'f', 'o', 'e', 'x', 'e', '\\', 'U', 'F', 'O', '2', 'P', '.', 'E', 'X', 'E'}},
      {"\"\xC3\xA9t\xC3\xA9\"", {130, 't', 130}},  // UTF-8 in the script, code page 437 keys
      {"\xE2\x94\x80 \xC3\x9C", {196, 154}},
      {"\"\"", {}},
      {"  \n\t Enter\r\n", {13}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysOf(ParseKeyScript(c.script)), c.keys) << c.script;
}

TEST(KeyScriptTest, OutputSteps) {
  // Seven tokens make five steps, because each shot takes the token after it as its file name.
  const auto steps = ParseKeyScript("dump a COLORS shot out.png Shot \"my shot.png\"");
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_EQ(steps[0].kind, Kind::Dump);
  EXPECT_EQ(steps[1].kind, Kind::Key);
  EXPECT_EQ(steps[1].key, 'a');
  EXPECT_EQ(steps[2].kind, Kind::Colors);
  EXPECT_EQ(steps[3].kind, Kind::Shot);
  EXPECT_EQ(steps[3].file, "out.png");
  EXPECT_EQ(steps[4].file, "my shot.png");
}

TEST(KeyScriptTest, MalformedScriptsNameTheBadToken) {
  struct Case {
    std::string script;
    std::string named;
  };
  // An unquoted word must be a known name or a single character, so ab fails. In the fourth case
  // the last quote is escaped and does not close the text.
  const Case cases[] = {
      {"Enter Bogus", "Bogus"},
      {"ab", "ab"},
      {"\"unterminated", "unterminated"},
      {"Enter \"abc\\\"", "abc"},
      {"shot", "shot"},
      {"\"ab\"cd", "ab"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},  // the euro sign is not in the code page
      {"\"a\tb\"", "a\tb"},              // a control code cannot be typed as text
      {"\xC3", "\xC3"},                  // broken UTF-8
      {"Ctrl+X", "Ctrl+X"},
  };
  for (const Case& c : cases) {
    try {
      ParseKeyScript(c.script);
      // Reached only when the parser throws nothing; the loop then goes on to the other scripts.
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const KeyScriptError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

TEST(DumpTest, ThirtySevenLinesOfAHundredCharacters) {
  Screen screen;
  screen.Locate(1, 1);
  // The explicit length 5 keeps the zero byte, which would otherwise end the string after A.
  screen.Print(std::string("A\0B\xC4\x01", 5));
  screen.Locate(37, 100);
  screen.Print("Z");
  std::ostringstream out;
  DumpScreen(screen, out);
  std::istringstream lines(out.str());
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  // 37 screen rows and the closing ---- line.
  ASSERT_EQ(rows.size(), 38u);
  EXPECT_EQ(rows[37], "----");
  EXPECT_EQ(rows[0].substr(0, 10), "A B\xE2\x94\x80\xE2\x98\xBA ") << "character 0 is a blank";
  // Counts characters, not bytes: the first row has 100 characters but 104 bytes, as two of them
  // take three bytes each in UTF-8.
  for (int row = 0; row < 37; ++row) {
    const auto code_points = DecodeUtf8(rows[row]);
    ASSERT_TRUE(code_points);
    EXPECT_EQ(code_points->size(), 100u) << "row " << row + 1;
  }
  // Trailing blanks are kept, and printing in the last cell must not scroll the screen, which
  // would move the Z up.
  EXPECT_EQ(rows[36], std::string(99, ' ') + "Z");
  EXPECT_EQ(out.str().back(), '\n');
}

TEST(DumpTest, ColoursAsTwoHexDigitsPerCell) {
  Screen screen;
  screen.SetColor(0, 7);
  screen.Print("x");
  screen.SetColor(14, 1);
  screen.Print("y");
  screen.PutCell(37, 100, 'q', 15, 12);
  std::ostringstream out;
  DumpColors(screen, out);
  const std::string text = out.str();
  const std::string first = text.substr(0, text.find('\n'));
  EXPECT_EQ(first.size(), 200u);
  // Foreground digit first, then background: 0 on 7, 14 on 1, then 70 for a cell nobody has drawn.
  EXPECT_EQ(first.substr(0, 6), "07e170");
  EXPECT_EQ(text.substr(text.size() - 8), "fc\n----\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 38);
}

TEST(HeadlessBackendTest, RunsOutputStepsInOrderAndEndsWhenTheKeysRunOut) {
  std::ostringstream out;
  HeadlessBackend backend(ParseKeyScript("dump a colors b dump"), out);
  Console console(backend);
  console.screen().Print("one");
  EXPECT_EQ(console.ReadKey(), 'a');
  EXPECT_EQ(out.str().find("one"), 0u) << "the dump before a shows the screen as it was then";
  // Marks the end of the output so far, so the next check sees only what the next read adds.
  const size_t after_first = out.str().size();
  console.screen().Locate(1, 1);
  console.screen().SetColor(15, 4);
  console.screen().Print("two");
  EXPECT_EQ(console.ReadKey(), 'b');
  EXPECT_EQ(out.str().substr(after_first, 6), "f4f4f4");
  const size_t after_colors = out.str().size();
  console.Pause(2000);
  console.screen().Locate(1, 1);
  console.screen().Print("six");
  // Output after the mark starts with six, not two, so the pause before it ran no step.
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
  EXPECT_EQ(out.str().substr(after_colors, 3), "six") << "the last dump still runs";
  // Output steps and the read that threw are not counted.
  EXPECT_EQ(backend.KeysRead(), 2);
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
  console.SetTitle("Quor'd");
  EXPECT_EQ(backend.Title(), "Quor'd");
}

TEST(HeadlessBackendTest, ShotWritesAPng) {
  const auto file =
      std::filesystem::temp_directory_path() / ("quord_shot_" + std::to_string(::getpid()) + ".png");
  std::ostringstream out;
  HeadlessBackend backend(ParseKeyScript("shot \"" + file.string() + "\""), out);
  Screen screen;
  // The shot is the only step, so the file is written before the read finds no key and throws.
  EXPECT_THROW(backend.ReadKey(screen), ScriptExhausted);
  std::ifstream in(file, std::ios::binary);
  std::string signature(8, '\0');
  in.read(signature.data(), 8);
  EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quord
