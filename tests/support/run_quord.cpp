/*
 * Runs the quord binary as a child process and takes apart what it prints. RunQuord connects the
 * child's output and error streams to pipes, DrainPipes empties both, and only then is the exit
 * status collected. DemoFolder builds on this: the binary itself creates the game folder, and key
 * scripts then run on it. The printed text is cut into screens of 37 lines, which the row and cell
 * helpers query by 1-based positions, while the byte helpers work directly on files.
 */
#include "support/run_quord.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child
// inherits the environment.
extern char** environ;

namespace quord::testing {
namespace {

// mkdtemp writes the unique name over the X's in place, so the pattern must be a writable string
// and holds the real path afterwards.
std::filesystem::path MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quord-e2e-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

// Waits on both pipes at once, since a child blocked on a full error pipe would never finish the
// output pipe, and the reverse. Closes each descriptor at its end of file.
void DrainPipes(int out_fd, int err_fd, std::string& out, std::string& err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  int open_count = 2;
  char buffer[65536];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A closed pipe with nothing left may report POLLHUP without POLLIN; it still has to be
      // read, so that the result 0 closes it below.
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n <= 0) {
        close(fds[i].fd);
        // poll ignores entries with a negative descriptor.
        fds[i].fd = -1;
        --open_count;
      } else {
        (i == 0 ? out : err).append(buffer, static_cast<size_t>(n));
      }
    }
  }
}

}  // namespace

// Throws only when the pipes or the child cannot be set up; a failing program is reported through
// the status.
RunResult RunQuord(const std::vector<std::string>& args) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Reading standard input gives the child an immediate end of file instead of the test runner's
  // terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);
  posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
  std::vector<std::string> argv_storage{QUORD_BINARY};
  argv_storage.insert(argv_storage.end(), args.begin(), args.end());
  // These pointers lead into argv_storage, which must not change until the spawn; the list ends
  // with a null pointer.
  std::vector<char*> argv;
  for (auto& a : argv_storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, QUORD_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write ends must be closed before draining, or the pipes would never reach end of
  // file.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (rc != 0) throw std::runtime_error("cannot start " QUORD_BINARY);
  RunResult result;
  DrainPipes(out_pipe[0], err_pipe[0], result.out, result.err);
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal is given as 128 plus its number, so signal 11 reads as 139.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

// The game sits in a subfolder of the unique temporary folder, which is why the destructor removes
// the parent path.
DemoFolder::DemoFolder(int edition) : path_(MakeTempFolder() / "game") {
  RunResult made = RunQuord({"--make-demo", path_.string(), "--edition", std::to_string(edition)});
  if (made.status != 0) throw std::runtime_error("--make-demo failed: " + made.err);
}

DemoFolder::~DemoFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_.parent_path(), ignored);
}

RunResult DemoFolder::Keys(const std::string& script) const {
  return RunQuord({"--keys", script, path_.string()});
}

// A line of four dashes closes a screen. Only the latest 37 lines are kept, so 40 lines after the
// last closing line yield a final screen without the first three.
std::vector<ScreenText> Screens(const std::string& out) {
  std::vector<ScreenText> screens;
  ScreenText current;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line == "----") {
      screens.push_back(current);
      current.clear();
    } else {
      current.push_back(line);
      // The final screen is printed without a closing line.
      if (current.size() > 37) current.erase(current.begin());
    }
  }
  if (current.size() == 37) screens.push_back(current);
  return screens;
}

// Without any screen the result is 37 empty rows, so row lookups still work.
ScreenText FinalScreen(const RunResult& run) {
  auto screens = Screens(run.out);
  if (screens.empty()) return ScreenText(37, std::string());
  return screens.back();
}

std::string Row(const ScreenText& screen, int row) {
  if (row < 1 || row > static_cast<int>(screen.size())) return {};
  return screen[static_cast<size_t>(row) - 1];
}

namespace {
// Byte positions of the code points of a UTF-8 line.
std::vector<size_t> CodePointStarts(const std::string& line) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < line.size(); ++i)
    if ((static_cast<uint8_t>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
  // The closing entry is the line's length, so cell i spans starts[i] to starts[i + 1] and the
  // list is never empty.
  starts.push_back(line.size());
  return starts;
}
}  // namespace

std::string Cells(const ScreenText& screen, int row, int col, int length) {
  std::string line = Row(screen, row);
  auto starts = CodePointStarts(line);
  int cells = static_cast<int>(starts.size()) - 1;
  // Ranges beyond the line are cut short, not padded: column 9 with length 5 on a line of 10 cells
  // gives two cells.
  int first = std::clamp(col - 1, 0, cells), last = std::clamp(col - 1 + length, 0, cells);
  return line.substr(starts[first], starts[last] - starts[first]);
}

bool ScreenHas(const ScreenText& screen, const std::string& text) {
  for (const auto& line : screen)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

uint64_t ReadLittleEndian(const std::string& bytes, int64_t offset, int width) {
  uint64_t value = 0;
  // Goes from the highest byte down: bytes 34 12 (hexadecimal) with width 2 give 0x12, then
  // 0x1234. An offset past the end throws through at().
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(offset + i));
  return value;
}

}  // namespace quord::testing
