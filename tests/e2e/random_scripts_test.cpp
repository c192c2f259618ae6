// Random key scripts on the demo games of all five editions, drawn from a fixed seed so that a
// failure repeats: the program ends with status 0, 1 or 2 and no sanitizer report, changes nothing
// outside the game folder, and a script that cannot save leaves the game folder as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "support/run_quord.h"

namespace quord::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kScriptsPerEdition = 50;
constexpr unsigned kSeed = 20240611;

// The keys the program reads, as a script names them, and how often each is drawn: mostly moving
// and entering, so that the scripts get deep into the menus and sections, then every command key
// of the browse screen, digits and a few other characters for the inputs.
struct WeightedKey {
  const char* token;
  int weight;
};
constexpr WeightedKey kKeys[] = {
    {"Enter", 12}, {"Down", 10}, {"Up", 5},    {"Right", 5},  {"Esc", 5},    {"Left", 3},   {"PgDn", 2},
    {"PgUp", 2},   {"+", 2},     {"-", 2},     {"Home", 1},   {"End", 1},    {"Tab", 1},    {"Backspace", 1},
    {"Del", 1},    {"F12", 1},   {"Close", 1}, {"Ctrl+R", 1}, {"Ctrl+S", 1}, {"Ctrl+U", 1}, {"r", 1},
    {"R", 1},      {"c", 1},     {"s", 1},     {"S", 1},      {"p", 1},      {"i", 1},      {"d", 1},
    {"e", 1},      {"l", 1},     {"h", 1},     {"m", 1},      {"?", 1},      {",", 1},      {"u", 1},
    {"v", 1},      {"0", 1},     {"5", 1},     {"9", 1},      {"x", 1},      {"\"12\"", 1}, {"\" \"", 1},
};

// The keys that can make the program write: the saving keys, and the keys that ask to leave, since
// Enter then answers "Yea" in the leave box.
bool CanLeadToASave(const std::string& token) {
  return token == "s" || token == "S" || token == "Ctrl+S" || token == "Esc" || token == "Close";
}

// A short script; half of them first walk into a random section of one of the rules menus. A
// script that must not save draws no key that can lead to a save: its edits stay in memory, and
// the end of the script ends the program without a question.
std::vector<std::string> RandomScript(std::mt19937& random, bool may_save) {
  std::vector<std::string> tokens;
  if (random() % 2 == 0) {
    const bool battlescape = random() % 3 == 0;
    if (battlescape) tokens.push_back("Down");
    tokens.push_back("Enter");
    const unsigned downs = random() % (battlescape ? 10 : 29);
    for (unsigned i = 0; i < downs; ++i) tokens.push_back("Down");
    tokens.push_back("Enter");
  }
  std::vector<int> weights;
  for (const WeightedKey& key : kKeys)
    weights.push_back(may_save || !CanLeadToASave(key.token) ? key.weight : 0);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const unsigned length = 3 + random() % 25;
  for (unsigned i = 0; i < length; ++i) tokens.push_back(kKeys[pick(random)].token);
  return tokens;
}

std::string Joined(const std::vector<std::string>& tokens) {
  std::string script;
  for (const std::string& token : tokens) script += (script.empty() ? "" : " ") + token;
  return script;
}

// A script may write the game's files when it holds a saving key, or asks to leave (Esc, the
// close request) and later presses Enter, which answers "Yea" in the leave box.
bool MayWrite(const std::vector<std::string>& tokens) {
  bool asked_to_leave = false;
  for (const std::string& token : tokens) {
    if (token == "Esc" || token == "Close") {
      asked_to_leave = true;
    } else if (CanLeadToASave(token) || (token == "Enter" && asked_to_leave)) {
      return true;
    }
  }
  return false;
}

// Every file and folder under a folder with its size and time of last change; `skip` (a name in
// the folder itself) is left out.
using Stamps = std::map<std::string, std::pair<uintmax_t, fs::file_time_type>>;
Stamps StampsOf(const fs::path& root, const std::string& skip = "") {
  Stamps stamps;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = it->path().lexically_relative(root);
    if (!skip.empty() && *relative.begin() == skip) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    stamps[relative.string()] = {it->is_regular_file() ? it->file_size() : 0, it->last_write_time()};
  }
  return stamps;
}

// What differs between two sets of stamps, for the failure message.
std::string Differences(const Stamps& before, const Stamps& after) {
  std::string differences;
  for (const auto& [path, stamp] : before) {
    const auto now = after.find(path);
    if (now == after.end()) {
      differences += " removed " + path + ";";
    } else if (now->second != stamp) {
      differences += " changed " + path + ";";
    }
  }
  for (const auto& [path, stamp] : after) {
    if (!before.count(path)) differences += " added " + path + ";";
  }
  return differences;
}

// Runs the program with another current folder, so that a file written "here" shows up there.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
  ~InFolder() { fs::current_path(previous_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

void CopyFresh(const fs::path& master, const fs::path& game) {
  fs::remove_all(game);
  fs::copy(master, game, fs::copy_options::recursive);
}

class RandomScripts : public ::testing::TestWithParam<int> {};

TEST_P(RandomScripts, EndWellAndWriteOnlyTheGameFolderAndOnlyWhenSaving) {
  const int edition = GetParam();
  // The demo game after its first run, which makes the first-run backup: the master copy. The
  // scripts run on a copy beside it, in a sandbox that also holds their current folder.
  DemoFolder master(edition);
  ASSERT_EQ(master.Keys("").status, 0);
  const fs::path sandbox = master.path().parent_path();
  const fs::path game = sandbox / "work";
  fs::create_directory(sandbox / "here");
  WriteFileBytes(sandbox / "here" / "beside.txt", "a file beside the game folder");
  CopyFresh(master.path(), game);
  const InFolder here(sandbox / "here");

  std::mt19937 random(kSeed + static_cast<unsigned>(edition));
  int read_only_scripts = 0, saving_scripts = 0;
  for (int i = 0; i < kScriptsPerEdition; ++i) {
    const std::vector<std::string> tokens = RandomScript(random, i % 2 == 1);
    const std::string script = Joined(tokens);
    const Stamps outside = StampsOf(sandbox, "work");
    const Stamps inside = StampsOf(game);

    const RunResult run = RunQuord({"--keys", script, game.string()});
    const std::string context =
        "edition " + std::to_string(edition) + ", script " + std::to_string(i) + ": " + script;
    EXPECT_TRUE(run.status == 0 || run.status == 1 || run.status == 2)
        << context << "\nstatus " << run.status;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << context << "\n" << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << context << "\n" << run.err;
    EXPECT_EQ(Differences(outside, StampsOf(sandbox, "work")), "") << context;
    const std::string written = Differences(inside, StampsOf(game));
    if (MayWrite(tokens)) {
      if (!written.empty()) {
        ++saving_scripts;
        CopyFresh(master.path(), game);
      }
    } else {
      ++read_only_scripts;
      EXPECT_EQ(written, "") << context;
    }
    if (::testing::Test::HasFailure()) break;  // one script's report is enough to go on
  }
  EXPECT_GE(read_only_scripts, kScriptsPerEdition / 2);
  EXPECT_GT(saving_scripts, 0) << "some scripts save, and the next ones start from a fresh copy";
}

INSTANTIATE_TEST_SUITE_P(AllEditions, RandomScripts, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace quord::testing
