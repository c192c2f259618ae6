#pragma once
// The ways the program ends other than by a screen returning: thrown from deep inside a screen
// (a key read, a message box) and caught once by the program's outer loop.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quord {

// "Exit", Esc in the main menu, the window's close request, the edition prompt's exit choice.
struct ProgramExit {};

// A key script has no keys left: the headless run ends at once with status 0.
struct ScriptExhausted {};

// The routine's own name out of a compiler's full signature: "quord::Place
// quord::ShowMainMenu(quord::Editor&)" gives "ShowMainMenu". The name is the identifier right before
// the parameter list, after the return type and the namespaces and classes; template arguments are
// skipped. A signature of another shape is kept whole.
inline std::string ShortFunctionName(std::string_view signature) {
  const auto is_name_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  size_t end = signature.find('(');
  if (end == std::string_view::npos) end = signature.size();
  while (end > 0 && signature[end - 1] == ' ') --end;
  if (end > 0 && signature[end - 1] == '>') {  // "Read<int>(...)": step over the template arguments
    int depth = 0;
    while (end > 0) {
      const char c = signature[--end];
      if (c == '>') ++depth;
      if (c == '<' && --depth == 0) break;
    }
  }
  size_t start = end;
  while (start > 0 && is_name_char(signature[start - 1])) --start;
  if (start == end) return std::string(signature);
  return std::string(signature.substr(start, end - start));
}

// A run-time failure that no screen handles; the fatal-error screen shows its number, the routine
// and the line where it was raised. The numbers follow the classic BASIC run-time errors
// (5 illegal function call, 6 overflow, 7 out of memory, 9 subscript out of range, 52 bad file,
// 53 file not found, 62 input past end of file, 75 path/file access error).
class RuntimeFault : public std::runtime_error {
 public:
  // The routine and line are those of the throw, filled in by the compiler where the fault is made
  // (both GCC and Clang know these built-ins; std::source_location needs a newer Clang).
  RuntimeFault(int error_number, std::string what, const char* function = __builtin_FUNCTION(),
               int line = __builtin_LINE())
      : std::runtime_error(std::move(what)),
        error_number_(error_number),
        function_(ShortFunctionName(function)),
        line_(line) {}
  int ErrorNumber() const { return error_number_; }
  const std::string& Function() const { return function_; }
  int Line() const { return line_; }

 private:
  int error_number_;
  std::string function_;
  int line_;
};

}  // namespace quord
