#pragma once
// Drives the real program from end-to-end tests: runs the quord binary with arguments, collects
// its output and exit status, and splits the screens that its key scripts print.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/byte_checks.h"

namespace quord::testing {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

RunResult RunQuord(const std::vector<std::string>& args);

// A fresh demo game of an edition in its own temporary folder (removed by the destructor).
class DemoFolder {
 public:
  explicit DemoFolder(int edition = 0);
  ~DemoFolder();
  DemoFolder(const DemoFolder&) = delete;
  DemoFolder& operator=(const DemoFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }
  // Runs a key script on this game folder.
  RunResult Keys(const std::string& script) const;

 private:
  std::filesystem::path path_;
};

// The screens a run printed (dump steps and the final screen), each 37 lines of UTF-8 text.
using ScreenText = std::vector<std::string>;
std::vector<ScreenText> Screens(const std::string& out);
// The final screen of a run.
ScreenText FinalScreen(const RunResult& run);
// Row (1-based) of a screen, as UTF-8.
std::string Row(const ScreenText& screen, int row);
// The text of `length` cells of a row from a 1-based column, as UTF-8.
std::string Cells(const ScreenText& screen, int row, int col, int length);
// True when some row of the screen contains the text.
bool ScreenHas(const ScreenText& screen, const std::string& text);

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
uint64_t ReadLittleEndian(const std::string& bytes, int64_t offset, int width);

}  // namespace quord::testing
