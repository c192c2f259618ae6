// Mod list files: three flag lines and one game-relative path per line, every line ended by
// carriage return and line feed.
#include "mods/mod_definition.h"

#include <cstdint>

namespace quord {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}
bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}
bool IsPathSeparator(char c) {
  return c == '\\' || c == '/';
}

char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string FormatFlag(int flag) {
  return (flag >= 0 ? " " : "") + std::to_string(flag);
}

// Reads the list file's items one after the other, as the game's own packaging tool wrote them.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // An integer item: white space and blank lines before it are skipped; the item ends at a blank,
  // a tab, a comma or the end of its line, and its value is its leading sign and digits.
  int ReadFlag() {
    SkipWhiteSpaceAndLineEnds();
    int64_t value = 0;
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    bool digits = true;
    for (; pos_ < text_.size() && !EndsNumber(text_[pos_]); ++pos_) {
      char c = text_[pos_];
      digits = digits && c >= '0' && c <= '9';
      if (digits && value < 1000000000) value = value * 10 + (c - '0');
    }
    SkipBlanksAndTabs();
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return static_cast<int>(negative ? -value : value);
  }

  // The next text item, or false at the end of the file. Blank lines before an item are skipped;
  // the item ends at the end of its line or at a comma outside double quotes, and enclosing
  // double quotes are dropped.
  bool ReadText(std::string& item) {
    SkipWhiteSpaceAndLineEnds();
    if (pos_ >= text_.size()) return false;
    size_t start = pos_;
    bool quoted = false;
    for (; pos_ < text_.size() && !IsLineEnd(text_[pos_]); ++pos_) {
      if (text_[pos_] == '"') quoted = !quoted;
      if (text_[pos_] == ',' && !quoted) break;
    }
    item = std::string(text_.substr(start, pos_ - start));
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    if (item.size() >= 2 && item.front() == '"' && item.back() == '"') item = item.substr(1, item.size() - 2);
    return true;
  }

 private:
  static bool EndsNumber(char c) { return IsBlankOrTab(c) || IsLineEnd(c) || c == ','; }
  void SkipBlanksAndTabs() {
    while (pos_ < text_.size() && IsBlankOrTab(text_[pos_])) ++pos_;
  }
  void SkipWhiteSpaceAndLineEnds() {
    while (pos_ < text_.size() && (IsBlankOrTab(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::string TrimModText(std::string_view text) {
  const auto is_padding = [](char c) { return c == ' ' || c == '\0'; };
  size_t first = 0, last = text.size();
  while (first < last && is_padding(text[first])) ++first;
  while (last > first && is_padding(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

ModDefinition BackupModDefinition() {
  ModDefinition mod;
  mod.ModTitle = "QUOR'BAK";
  mod.IncludeCityscape = 1;
  mod.IncludeBattlescape = 1;
  mod.IncludeStrings = 1;
  mod.AdditionalFiles = {"Ufodata\\Citymap1.bld", "Ufodata\\Citymap2.bld", "Ufodata\\Citymap3.bld",
                         "Ufodata\\Citymap4.bld", "Ufodata\\Citymap5.bld", "Ufodata\\Albuild.bld",
                         "Ufodata\\Citymap.dat",  "Ufodata\\Alienmap.dat"};
  return mod;
}

std::string FormatModListFile(const ModDefinition& mod) {
  std::string text;
  for (int flag : {mod.IncludeCityscape, mod.IncludeBattlescape, mod.IncludeStrings}) {
    text += FormatFlag(flag);
    text += kLineEnd;
  }
  for (const std::string& line : mod.AdditionalFiles) {
    std::string path = TrimModText(line);
    if (path.empty()) continue;
    if (path.find(',') != std::string::npos) path = '"' + path + '"';
    text += path;
    text += kLineEnd;
  }
  return text;
}

ModDefinition ParseModListFile(std::string_view text) {
  ModDefinition mod;
  ItemReader reader(text);
  mod.IncludeCityscape = reader.ReadFlag();
  mod.IncludeBattlescape = reader.ReadFlag();
  mod.IncludeStrings = reader.ReadFlag();
  mod.AdditionalFiles.clear();
  for (std::string item; reader.ReadText(item);) mod.AdditionalFiles.push_back(item);
  mod.AdditionalFiles.emplace_back();  // the dialogue's empty input line
  return mod;
}

bool IsSafeModTitle(std::string_view trimmed_title) {
  if (trimmed_title.empty() || trimmed_title == "." || trimmed_title == "..") return false;
  if (trimmed_title.front() == ' ' || trimmed_title.back() == ' ') return false;
  for (char c : trimmed_title) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127 || c == ':' || IsPathSeparator(c)) return false;
  }
  return true;
}

bool IsReservedExportTitle(std::string_view trimmed_title) {
  for (std::string_view reserved : {kBackupTitle, std::string_view("Ufoexe"), std::string_view("Tacexe"),
                                    std::string_view("Ufodata"), std::string_view("Savegame")}) {
    if (EqualsIgnoringCase(trimmed_title, reserved)) return true;
  }
  return false;
}

bool SurvivesListFile(std::string_view trimmed_line) {
  ModDefinition mod;
  mod.AdditionalFiles = {std::string(trimmed_line)};
  const ModDefinition read = ParseModListFile(FormatModListFile(mod));
  return read.AdditionalFiles.size() == 2 && read.AdditionalFiles[0] == trimmed_line;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool CreateFolderPath(const GameFolder& folder, std::string_view root, std::string_view relative,
                      std::vector<std::string>* made) {
  if (!GameFolder::IsSafeRelative(std::string(root) + std::string(relative))) return false;
  std::string level(root);
  size_t start = 0;
  for (size_t i = 0; i < relative.size(); ++i) {
    if (!IsPathSeparator(relative[i])) continue;
    std::string_view component = relative.substr(start, i - start);
    start = i + 1;
    if (component.empty()) continue;
    level += component;
    if (!folder.IsFolder(level)) {  // an existing level is fine
      if (folder.CreateFolder(level) && made) made->push_back(level);
      if (!folder.IsFolder(level)) return false;
    }
    level += '\\';
  }
  return true;
}

}  // namespace quord
