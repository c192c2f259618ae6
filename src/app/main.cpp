// The command line: the editor window on a game folder, a headless run of a key script, or a
// synthetic demo game.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "demo/demo_game.h"
#include "platform/backend.h"
#include "platform/game_folder.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/sdl_backend.h"
#include "shell/program.h"

namespace fs = std::filesystem;

namespace {

// The exit status tells a script what happened.
constexpr int kStatusFailure = 1;  // a start-up failure, a fatal error, a demo that cannot be written
constexpr int kStatusUsage = 2;    // a bad command line, a malformed key script, a shot not written

constexpr const char* kUsage =
    "usage:\n"
    "  quord [GAME_DIR]                       open the editor window on the game folder\n"
    "  quord --keys SCRIPT [GAME_DIR]         headless: run the key script, print the final screen, exit\n"
    "  quord --keys-file FILE [GAME_DIR]      the same, script read from FILE\n"
    "  quord --make-demo DIR [--edition N]    write a synthetic game folder of edition N (0..4, default 0)\n"
    "  quord --help | --version\n"
    "exit status: 0 when the program ended normally, 1 after a start-up failure or a fatal error,\n"
    "  2 for a usage error (a bad argument, a malformed key script, a screen shot not written)\n";

int UsageError(const std::string& message) {
  std::cerr << "quord: " << message << "\n" << kUsage;
  return kStatusUsage;
}

int Complain(const std::string& message, int status) {
  std::cerr << "quord: " << message << "\n";
  return status;
}

int BadArgument(const std::string& message) {
  return Complain(message, kStatusUsage);
}

bool HoldsTheGame(const fs::path& folder) {
  const std::optional<fs::path> exe = quord::GameFolder(folder).Resolve("Ufoexe\\UFO2P.EXE");
  std::error_code error;
  return exe && fs::is_regular_file(*exe, error);
}

// The program's own folder when the game lies there, else the current folder.
fs::path DefaultGameFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error && HoldsTheGame(exe.parent_path())) return exe.parent_path();
  return fs::current_path(error);
}

// Empty when the folder can be used as the game folder, else what is wrong with it.
std::string CheckGameFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::exists(folder, error)) return "the game folder " + folder.string() + " does not exist";
  if (!fs::is_directory(folder, error)) return "the game folder " + folder.string() + " is not a folder";
  fs::directory_iterator listing(folder, error);
  if (error || access(folder.c_str(), R_OK | X_OK) != 0) {
    return "the game folder " + folder.string() + " cannot be read";
  }
  return "";
}

std::optional<std::string> ReadScriptFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

int RunHeadless(const std::string& script, const std::vector<std::string>& rest) {
  std::vector<quord::ScriptStep> steps;
  try {
    steps = quord::ParseKeyScript(script);
  } catch (const quord::KeyScriptError& error) {
    return BadArgument(error.what());
  }
  const fs::path folder = rest.empty() ? DefaultGameFolder() : fs::path(rest[0]);
  if (const std::string problem = CheckGameFolder(folder); !problem.empty()) return BadArgument(problem);

  quord::HeadlessBackend backend(std::move(steps), std::cout);
  quord::Console console(backend);
  quord::GameFolder game(fs::absolute(folder));
  const int status = quord::RunProgram(console, game);
  quord::DumpScreen(console.screen(), std::cout);
  std::cout.flush();
  if (const std::optional<std::string>& failure = backend.Failure()) return BadArgument(*failure);
  return status;
}

int RunWindow(const std::vector<std::string>& rest) {
  const fs::path folder = rest.empty() ? DefaultGameFolder() : fs::path(rest[0]);
  if (const std::string problem = CheckGameFolder(folder); !problem.empty()) return BadArgument(problem);
  std::string error;
  std::unique_ptr<quord::SdlBackend> backend = quord::SdlBackend::Open(&error);
  if (!backend) return BadArgument("cannot open a window (no display?): " + error);
  quord::Console console(*backend);
  quord::GameFolder game(fs::absolute(folder));
  return quord::RunProgram(console, game);
}

std::optional<int> ParseEdition(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') return std::nullopt;
  return text[0] - '0';
}

// --make-demo DIR [--edition N]
int MakeDemo(const std::vector<std::string>& args) {
  if (args.size() != 2 && args.size() != 4)
    return UsageError("--make-demo takes a folder and an optional --edition N");
  int edition = 0;
  if (args.size() == 4) {
    if (args[2] != "--edition") return UsageError("unknown option " + args[2]);
    const std::optional<int> parsed = ParseEdition(args[3]);
    if (!parsed) return UsageError("the edition must be 0, 1, 2, 3 or 4, not " + args[3]);
    edition = *parsed;
  }
  try {
    const std::string problem = quord::MakeDemoGame(args[1], edition);
    if (!problem.empty()) return Complain(problem, kStatusFailure);
  } catch (const std::exception& error) {
    return Complain(std::string("cannot write the demo game: ") + error.what(), kStatusFailure);
  }
  return 0;
}

bool IsOption(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-';
}

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return RunWindow({});
  const std::string& first = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (first == "--help" || first == "--version") {
    if (!rest.empty()) return UsageError(first + " takes no arguments");
    std::cout << (first == "--help" ? kUsage : std::string(quord::kProgramTitle) + "\n");
    return 0;
  }
  if (first == "--make-demo") return MakeDemo(args);
  if (first == "--keys" || first == "--keys-file") {
    if (rest.empty() || rest.size() > 2)
      return UsageError(first + " takes a script and an optional game folder");
    if (rest.size() == 2 && IsOption(rest[1])) return UsageError("unknown option " + rest[1]);
    if (first == "--keys") return RunHeadless(rest[0], {rest.begin() + 1, rest.end()});
    const std::optional<std::string> script = ReadScriptFile(rest[0]);
    if (!script) return BadArgument("cannot read the key script file " + rest[0]);
    return RunHeadless(*script, {rest.begin() + 1, rest.end()});
  }
  if (IsOption(first)) return UsageError("unknown option " + first);
  if (!rest.empty()) return UsageError("more than one game folder");
  return RunWindow(args);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The screens end every failure on the fatal-error screen; this only catches what fails around
  // them (the command line, the folders), so that no failure ends the program by an abort.
  try {
    return Run(args);
  } catch (const std::exception& error) {
    return Complain(error.what(), kStatusFailure);
  } catch (...) {
    return Complain("an unknown failure", kStatusFailure);
  }
}
