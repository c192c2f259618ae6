/*
 * Turns script text into a flat list of steps, and prints the screen's characters or colours as
 * text. The tokenizer hands over one token at a time and marks the quoted ones, because the parser
 * types those literally but looks up unquoted ones as words. Typed text goes from UTF-8 to code
 * page 437 before it becomes key steps. A bad token throws, so the caller gets the whole list or
 * nothing.
 */
#include "platform/key_script.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace quord {

namespace {

struct NamedKey {
  std::string_view name;  // lower case
  int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", kKeyEnter},  {"esc", kKeyEsc},      {"backspace", kKeyBackspace},
    {"tab", kKeyTab},      {"del", kKeyDel},      {"up", kKeyUp},
    {"down", kKeyDown},    {"left", kKeyLeft},    {"right", kKeyRight},
    {"home", kKeyHome},    {"end", kKeyEnd},      {"pgup", kKeyPgUp},
    {"pgdn", kKeyPgDn},    {"f12", kKeyF12},      {"close", kKeyClose},
    {"ctrl+r", kKeyCtrlR}, {"ctrl+s", kKeyCtrlS}, {"ctrl+u", kKeyCtrlU},
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Changes ASCII letters alone, so the bytes of a multi-byte UTF-8 character pass through intact.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

struct Token {
  std::string text;  // unescaped contents for a quoted token
  bool quoted = false;
};

// Splits a script into tokens; a quoted token may hold blanks and the escapes \" and \\ (any other
// backslash is kept, so that game paths can be typed as they are).
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view script) : script_(script) {}

  std::optional<Token> Next() {
    while (pos_ < script_.size() && IsBlank(script_[pos_])) ++pos_;
    if (pos_ >= script_.size()) return std::nullopt;
    // A quote opens quoted text only at the start of a token; inside a word, as in ab"c, it is an
    // ordinary character.
    if (script_[pos_] == '"') return Quoted();
    const size_t start = pos_;
    while (pos_ < script_.size() && !IsBlank(script_[pos_])) ++pos_;
    return Token{std::string(script_.substr(start, pos_ - start)), false};
  }

 private:
  Token Quoted() {
    const size_t start = pos_++;
    Token token{"", true};
    while (pos_ < script_.size() && script_[pos_] != '"') {
      const char c = script_[pos_++];
      // Both characters of an escape are consumed together, so an escaped quote does not end the
      // loop. In "a\\" the second backslash is used up by the first, and the quote after it closes
      // the token.
      if (c == '\\' && pos_ < script_.size() && (script_[pos_] == '"' || script_[pos_] == '\\')) {
        token.text.push_back(script_[pos_++]);
      } else {
        token.text.push_back(c);
      }
    }
    if (pos_ >= script_.size()) {
      throw KeyScriptError("key script: unterminated quote in " + std::string(script_.substr(start)));
    }
    ++pos_;  // the closing quote
    // A closing quote must be followed by a blank or the end, so "a"b is an error and not two
    // tokens.
    if (pos_ < script_.size() && !IsBlank(script_[pos_])) {
      throw KeyScriptError("key script: text after the closing quote of " +
                           std::string(script_.substr(start, pos_ - start)));
    }
    return token;
  }

  std::string_view script_;
  size_t pos_ = 0;
};

// The code page 437 characters of a typed text, or nullopt when one cannot be typed.
std::optional<std::string> TypedCharacters(std::string_view utf8) {
  const auto code_points = DecodeUtf8(utf8);
  if (!code_points) return std::nullopt;
  std::string out;
  for (char32_t cp : *code_points) {
    const int code = UnicodeToCp437(cp);
    if (code < 32) return std::nullopt;  // not in the code page, or a control code
    out.push_back(static_cast<char>(code));
  }
  return out;
}

void AddTyped(const std::string& cp437, std::vector<ScriptStep>* steps) {
  // Through uint8_t, because char may be signed: code 130 would otherwise become the key -126.
  for (char c : cp437) steps->push_back({ScriptStep::Kind::Key, static_cast<uint8_t>(c), ""});
}

std::string Quote(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

}  // namespace

std::vector<ScriptStep> ParseKeyScript(std::string_view script) {
  std::vector<ScriptStep> steps;
  Tokenizer tokens(script);
  while (auto token = tokens.Next()) {
    // Quoted text skips the word lookup, so "dump" in quotes types four letters instead of
    // printing the screen.
    if (token->quoted) {
      const auto typed = TypedCharacters(token->text);
      if (!typed) throw KeyScriptError("key script: text that cannot be typed: " + Quote(token->text));
      AddTyped(*typed, &steps);
      continue;
    }
    const std::string word = Lower(token->text);
    if (word == "dump") {
      steps.push_back({ScriptStep::Kind::Dump, 0, ""});
      continue;
    }
    if (word == "colors") {
      steps.push_back({ScriptStep::Kind::Colors, 0, ""});
      continue;
    }
    if (word == "shot") {
      // The next token is the file name whatever it says, even a word such as dump. Quotes allow
      // blanks in it, and its letter case is kept.
      const auto file = tokens.Next();
      if (!file || file->text.empty()) throw KeyScriptError("key script: shot needs a file name");
      steps.push_back({ScriptStep::Kind::Shot, 0, file->text});
      continue;
    }
    bool named = false;
    for (const NamedKey& key : kNamedKeys) {
      if (word == key.name) {
        steps.push_back({ScriptStep::Kind::Key, key.key, ""});
        named = true;
        break;
      }
    }
    if (named) continue;
    // Uses the token as written, not the lower-case word, so that A types a capital. The size is
    // checked after conversion: é is two bytes of UTF-8 but one character here, and passes.
    const auto typed = TypedCharacters(token->text);
    if (!typed || typed->size() != 1) throw KeyScriptError("key script: unknown token " + Quote(token->text));
    AddTyped(*typed, &steps);
  }
  return steps;
}

void DumpScreen(const Screen& screen, std::ostream& out) {
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col)
      AppendUtf8(Cp437ToUnicode(screen.CellAt(row, col).glyph), &text);
    text.push_back('\n');
  }
  text += "----\n";
  out << text;
}

void DumpColors(const Screen& screen, std::ostream& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell cell = screen.CellAt(row, col);
      // The mask keeps the index within the sixteen digits; foreground 14 on background 1 prints
      // as e1.
      text.push_back(kHex[cell.fg & 15]);
      text.push_back(kHex[cell.bg & 15]);
    }
    text.push_back('\n');
  }
  text += "----\n";
  out << text;
}

}  // namespace quord
