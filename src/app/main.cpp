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
#include "shell/batch_commands.h"
#include "shell/mod_diff.h"
#include "shell/program.h"

namespace fs = std::filesystem;

namespace {

// The exit status tells a script what happened.
constexpr int kStatusFailure = 1;  // a start-up failure, a fatal error, a demo that cannot be written
// UsageError and BadArgument both end with this status, so it also covers a game folder or a CSV
// file that cannot be read.
constexpr int kStatusUsage = 2;    // a bad command line, a malformed key script, a shot not written

// Printed on stderr by UsageError and on stdout by --help. Run and the functions it calls parse
// the options separately from this text, so a new option has to be added in both places.
constexpr const char* kUsage =
    "usage:\n"
    "  quord [GAME_DIR]                       open the editor window on the game folder\n"
    "  quord --keys SCRIPT [GAME_DIR]         headless: run the key script, print the final screen, exit\n"
    "  quord --keys-file FILE [GAME_DIR]      the same, script read from FILE\n"
    "  quord --make-demo DIR [--edition N]    write a synthetic game folder of edition N (0..4, default 0)\n"
    "  quord --diff MOD [GAME_DIR]            what importing the mod would change, field by field\n"
    "  quord --diff MOD --csv [--reverse] [GAME_DIR]   the same comparison as a text mod (CSV)\n"
    "  quord --export-csv SECTION [--battlescape] [GAME_DIR]        a section's values as CSV on stdout\n"
    "  quord --import-csv SECTION FILE [--battlescape] [GAME_DIR]   set values from a CSV, all or nothing\n"
    "  quord --export-csv SECTION --savegame N [GAME_DIR]           the same for a section of saved-game "
    "slot N\n"
    "  quord --import-csv SECTION FILE --savegame N [GAME_DIR]      (0..9; Units: the tactical saved game)\n"
    "  quord --export-csv MAPFILE [GAME_DIR]  the same for a city map file: CITYMAP1.BLD .. Alienmap.DAT\n"
    "  quord --import-csv MAPFILE FILE [GAME_DIR]\n"
    "  quord --import-csv FILE [GAME_DIR]     apply a text mod: lines of many sections, all or nothing\n"
    "  quord --help | --version\n"
    "exit status: 0 when the program ended normally, 1 after a start-up failure or a fatal error,\n"
    "  2 for a usage error (a bad argument, a malformed key script, a screen shot not written)\n";

// For a command line whose form is wrong: the message is followed by the whole usage text.
// BadArgument gives the same status without that text, for a well-formed command whose folder,
// file or script cannot be used.
int UsageError(const std::string& message) {
  std::cerr << "quord: " << message << "\n" << kUsage;
  return kStatusUsage;
}

// Returns the status it was given, so that a caller can report and leave in one return statement.
int Complain(const std::string& message, int status) {
  std::cerr << "quord: " << message << "\n";
  return status;
}

int BadArgument(const std::string& message) {
  return Complain(message, kStatusUsage);
}

// The error_code overload makes a file that cannot be examined count as absent instead of
// throwing, so the search for a default folder simply goes on to its next choice.
bool HoldsTheGame(const fs::path& folder) {
  const std::optional<fs::path> exe = quord::GameFolder(folder).Resolve("Ufoexe\\UFO2P.EXE");
  std::error_code error;
  return exe && fs::is_regular_file(*exe, error);
}

// The program's own folder when the game lies there, else the current folder.
fs::path DefaultGameFolder() {
  // /proc/self/exe is the Linux link to the running program. Where it cannot be read, error is set
  // and the current folder is used. If that fails too, current_path returns an empty path, which
  // CheckGameFolder then refuses as not existing.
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
  // Opening the listing shows whether the folder can be read at all; access also asks for search
  // permission (X_OK), without which the names could be listed but the files under them not
  // opened.
  fs::directory_iterator listing(folder, error);
  if (error || access(folder.c_str(), R_OK | X_OK) != 0) {
    return "the game folder " + folder.string() + " cannot be read";
  }
  return "";
}

// The whole of a file named on the command line (a key script, a CSV file).
std::optional<std::string> ReadScriptFile(const std::string& file) {
  // Binary mode keeps the bytes as they are, line ends included. An empty file gives an empty
  // string, not nullopt: copying nothing sets the fail bit of text, which is not tested, and
  // leaves in.bad() false.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The script is parsed before the folder is looked at, so a malformed script is reported first and
// nothing has been run or printed by then. rest holds the game folder or is empty.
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
  // The status is held back while the final screen is printed, so the screen appears even after a
  // failed run. The flush puts it out before any message on stderr. A failure recorded by the
  // backend then replaces the program's own status with 2.
  const int status = quord::RunProgram(console, game);
  quord::DumpScreen(console.screen(), std::cout);
  std::cout.flush();
  if (const std::optional<std::string>& failure = backend.Failure()) return BadArgument(*failure);
  return status;
}

int RunWindow(const std::vector<std::string>& rest) {
  const fs::path folder = rest.empty() ? DefaultGameFolder() : fs::path(rest[0]);
  // Checked before the window is opened, so a bad folder is reported on the terminal without a
  // window appearing.
  if (const std::string problem = CheckGameFolder(folder); !problem.empty()) return BadArgument(problem);
  std::string error;
  std::unique_ptr<quord::SdlBackend> backend = quord::SdlBackend::Open(&error);
  if (!backend) return BadArgument("cannot open a window (no display?): " + error);
  quord::Console console(*backend);
  quord::GameFolder game(fs::absolute(folder));
  return quord::RunProgram(console, game);
}

// Exactly one digit is accepted: "3" gives 3, while "5", "03" and an empty string give nullopt.
std::optional<int> ParseEdition(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') return std::nullopt;
  return text[0] - '0';
}

// --make-demo DIR [--edition N]
int MakeDemo(const std::vector<std::string>& args) {
  // Unlike the other commands, this one receives its own name as args[0]. Two arguments are the
  // name and the folder, four add --edition and its number; three would be an --edition without a
  // number, or a stray word.
  if (args.size() != 2 && args.size() != 4)
    return UsageError("--make-demo takes a folder and an optional --edition N");
  int edition = 0;
  if (args.size() == 4) {
    if (args[2] != "--edition") return UsageError("unknown option " + args[2]);
    const std::optional<int> parsed = ParseEdition(args[3]);
    if (!parsed) return UsageError("the edition must be 0, 1, 2, 3 or 4, not " + args[3]);
    edition = *parsed;
  }
  // MakeDemoGame can fail in two ways, by returning a problem or by throwing, for example from a
  // file operation. Both end with status 1, since the command line itself was correct.
  try {
    const std::string problem = quord::MakeDemoGame(args[1], edition);
    if (!problem.empty()) return Complain(problem, kStatusFailure);
  } catch (const std::exception& error) {
    return Complain(std::string("cannot write the demo game: ") + error.what(), kStatusFailure);
  }
  return 0;
}

// A lone "-" is not an option but an ordinary argument. A folder whose name begins with a dash has
// to be given as "./-name".
bool IsOption(const std::string& arg) {
  return arg.size() > 1 && arg[0] == '-';
}

// The arguments of a command after its name: the --battlescape flag and --savegame N wherever they
// stand, the rest in order.
struct CommandArgs {
  std::vector<std::string> positional;
  bool battlescape = false;
  // Slot 0 is valid, so test whether a value is present, not whether it is nonzero.
  std::optional<int> savegame;
  std::string problem;  // an unknown option, or a --savegame without its slot
};

std::optional<int> ParseSlot(const std::string& text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
  return text[0] - '0';
}

// Only the first problem found is kept. After that, further unknown options fall through into
// positional, so callers must check problem before they use the other fields, as Diff, ExportCsv
// and ImportCsv do.
CommandArgs SplitArgs(const std::vector<std::string>& rest) {
  CommandArgs split;
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    if (arg == "--battlescape") {
      split.battlescape = true;
    } else if (arg == "--savegame") {
      split.savegame = i + 1 < rest.size() ? ParseSlot(rest[i + 1]) : std::nullopt;
      if (!split.savegame && split.problem.empty()) split.problem = "--savegame takes a slot, 0 to 9";
      // Skips the slot even when it was malformed, so that it is not taken for a section or a
      // folder as well.
      ++i;
    } else if (IsOption(arg) && split.problem.empty()) {
      split.problem = "unknown option " + arg;
    } else {
      split.positional.push_back(arg);
    }
  }
  // Tested after the loop because the two flags may come in either order.
  if (split.savegame && split.battlescape && split.problem.empty()) {
    split.problem = "--battlescape does not go with --savegame (Units is the tactical saved game's section)";
  }
  return split;
}

// The game folder a command works on: the one given after its own arguments, or the default.
std::optional<fs::path> CommandFolder(const std::vector<std::string>& positional, size_t own,
                                      std::string& problem) {
  // own is the number of arguments the command itself needs. With own = 2 (SECTION FILE), three
  // arguments make positional[2] the folder, two select the default folder, and four are refused.
  // Callers check for too few themselves.
  if (positional.size() > own + 1) {
    problem = "more than one game folder";
    return std::nullopt;
  }
  fs::path folder = positional.size() == own + 1 ? fs::path(positional[own]) : DefaultGameFolder();
  problem = CheckGameFolder(folder);
  if (!problem.empty()) return std::nullopt;
  return fs::absolute(folder);
}

// --diff MOD [--csv [--reverse]] [GAME_DIR]
int Diff(const std::vector<std::string>& rest) {
  quord::DiffForm form;
  std::vector<std::string> others;
  // --csv and --reverse are taken out first because SplitArgs would report them as unknown
  // options.
  for (const std::string& arg : rest) {
    if (arg == "--csv") {
      form.csv = true;
    } else if (arg == "--reverse") {
      form.reverse = true;
    } else {
      others.push_back(arg);
    }
  }
  if (form.reverse && !form.csv) return UsageError("--reverse goes with --csv");
  const CommandArgs args = SplitArgs(others);
  if (!args.problem.empty()) return UsageError(args.problem);
  // SplitArgs accepts these two flags for the CSV commands; a comparison has no use for them, so
  // they are refused here instead of being silently ignored.
  if (args.battlescape || args.savegame) {
    return UsageError(std::string("unknown option ") + (args.battlescape ? "--battlescape" : "--savegame"));
  }
  if (args.positional.empty()) return UsageError("--diff takes a mod's title");
  std::string problem;
  const std::optional<fs::path> folder = CommandFolder(args.positional, 1, problem);
  if (!folder) return BadArgument(problem);
  quord::GameFolder game(*folder);
  return quord::DiffMod(game, args.positional[0], form, std::cout, std::cerr);
}

// --export-csv SECTION [--battlescape | --savegame N] [GAME_DIR]
int ExportCsv(const std::vector<std::string>& rest) {
  const CommandArgs args = SplitArgs(rest);
  if (!args.problem.empty()) return UsageError(args.problem);
  if (args.positional.empty()) return UsageError("--export-csv takes a section's name");
  std::string problem;
  const std::optional<fs::path> folder = CommandFolder(args.positional, 1, problem);
  if (!folder) return BadArgument(problem);
  quord::GameFolder game(*folder);
  // At most one of the last two fields is set, as SplitArgs has already refused the pair.
  const quord::CsvTarget target{args.positional[0], args.battlescape, args.savegame};
  return quord::ExportSectionCsv(game, target, std::cout, std::cerr);
}

// --import-csv SECTION FILE [--battlescape | --savegame N] [GAME_DIR], or --import-csv FILE
// [GAME_DIR] for a text mod of many sections: the first argument tells them apart by naming a
// section (or a map file) or not; with --savegame it always names a section.
int ImportCsv(const std::vector<std::string>& rest) {
  const CommandArgs args = SplitArgs(rest);
  if (!args.problem.empty()) return UsageError(args.problem);
  if (args.positional.empty())
    return UsageError("--import-csv takes a CSV file (and a section's name before it)");
  // With --savegame the name is not looked up here, so a mistyped section is not taken for a file
  // name; it goes on to ImportSectionCsv as the target.
  const bool one_section = args.savegame || quord::IsSectionName(args.positional[0]);
  if (one_section && args.positional.size() < 2) return UsageError("--import-csv SECTION takes a CSV file");
  if (!one_section && args.battlescape) return UsageError("--battlescape goes with a section's name");
  const size_t own = one_section ? 2 : 1;
  std::string problem;
  const std::optional<fs::path> folder = CommandFolder(args.positional, own, problem);
  if (!folder) return BadArgument(problem);
  // The CSV file is the last of the command's own arguments: positional[1] after a section's name,
  // positional[0] for a text mod.
  const std::string& file = args.positional[own - 1];
  const std::optional<std::string> csv = ReadScriptFile(file);
  if (!csv) return BadArgument("cannot read the CSV file " + file);
  quord::GameFolder game(*folder);
  if (!one_section) return quord::ImportTextMod(game, *csv, file, std::cout, std::cerr);
  const quord::CsvTarget target{args.positional[0], args.battlescape, args.savegame};
  return quord::ImportSectionCsv(game, target, *csv, file, std::cout, std::cerr);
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
  if (first == "--diff") return Diff(rest);
  if (first == "--export-csv") return ExportCsv(rest);
  if (first == "--import-csv") return ImportCsv(rest);
  if (first == "--keys" || first == "--keys-file") {
    if (rest.empty() || rest.size() > 2)
      return UsageError(first + " takes a script and an optional game folder");
    // Only the second argument is checked; the first is taken as the script or its file name even
    // when it begins with a dash.
    if (rest.size() == 2 && IsOption(rest[1])) return UsageError("unknown option " + rest[1]);
    if (first == "--keys") return RunHeadless(rest[0], {rest.begin() + 1, rest.end()});
    const std::optional<std::string> script = ReadScriptFile(rest[0]);
    if (!script) return BadArgument("cannot read the key script file " + rest[0]);
    return RunHeadless(*script, {rest.begin() + 1, rest.end()});
  }
  // Comes after all the known commands and before the count of folders, so "--foo DIR" is reported
  // as an unknown option and not as a second folder.
  if (IsOption(first)) return UsageError("unknown option " + first);
  if (!rest.empty()) return UsageError("more than one game folder");
  return RunWindow(args);
}

}  // namespace

// Turns the result of Run into the exit status; an exception that gets this far gives status 1 and
// a message without the usage text.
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
