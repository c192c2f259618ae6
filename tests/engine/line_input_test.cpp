// The one-line input: what a key sequence leaves in the text, what is drawn, and the close request.
#include <string>

#include "engine/engine_fixture.h"
#include "engine/value_entry.h"

namespace quord::testing {
namespace {

using namespace std::string_literals;

class LineInputTest : public EngineFixture {
 protected:
  // Runs one input at column 10 of row 5 in 14 on 1 and returns its text. LineInput takes the
  // column before the row, while Text and Colours take the row first.
  std::string Input(std::string_view script, int length, InputMode mode = InputMode::Text,
                    const std::string& old_text = "old") {
    // The keys have to be queued before the call, because LineInput reads them until Enter, Esc or
    // Close ends it.
    backend_.Feed(script);
    return LineInput(editor(), old_text, 10, 5, length, mode, 14, 1);
  }
};

struct EditCase {
  const char* what;
  const char* script;
  int length;
  InputMode mode;
  // Holds zero bytes, so the literals need the s suffix; a plain literal would end at the first
  // zero and the padding would go unchecked.
  std::string expected;
};

TEST_F(LineInputTest, KeySequencesLeaveTheseBytes) {
  // Typing overwrites the cell under the cursor and puts a zero behind the cursor's new place. In
  // "ABCDE" with length 5 the cursor rests on index 4, three Lefts bring it to 1, and X gives A X
  // 0 D E. Del then removes that zero and pulls D and E up, giving A X D E 0.
  const EditCase cases[] = {
      {"typed text, zero padded", R"("abc" Enter)", 5, InputMode::Text, "abc\0\0"s},
      {"nothing typed", "Enter", 3, InputMode::Text, "\0\0\0"s},
      {"Backspace deletes left of the cursor", R"("abc" Backspace Enter)", 5, InputMode::Text, "ab\0\0\0"s},
      {"Backspace at 0 deletes the first character", R"("abc" Left Left Left Backspace Enter)", 5,
       InputMode::Text, "bc\0\0\0"s},
      {"Del deletes under the cursor", R"("abcd" Left Left Left Del Enter)", 5, InputMode::Text, "acd\0\0"s},
      {"typing in the middle ends the text", R"("ABCDE" Left Left Left "X" Enter)", 5, InputMode::Text,
       "AX\0DE"s},
      {"Del on the end moves what lies behind it up", R"("ABCDE" Left Left Left "X" Del Enter)", 5,
       InputMode::Text, "AXDE\0"s},
      {"the last position is overwritten", R"("abcde" Enter)", 3, InputMode::Text, "abe"s},
      {"Left stops at 0", R"("a" Left Left Left "b" Enter)", 4, InputMode::Text, "b\0\0\0"s},
      {"Right stops at the end of the text", R"("ab" Left Left Right Right Right "X" Enter)", 5,
       InputMode::Text, "abX\0\0"s},
      {"Right stops at the last position", R"("abc" Left Right Right "X" Enter)", 3, InputMode::Text, "abX"s},
      {"number mode", R"("1a%*+,-./ 9" Enter)", 12, InputMode::Number, "1%*+,-./9\0\0\0"s},
      {"hexadecimal mode turns a to f upper case", R"("0aFgz9" Enter)", 5, InputMode::Hex, "0AF9\0"s},
      {"text mode takes 32..255, not Tab", "\"a\" Tab \"\xC3\xA9 \" Enter", 4, InputMode::Text, "a\x82 \0"s},
      {"extended keys type nothing", R"("a" Up Down Home End PgUp F12 Enter)", 2, InputMode::Text, "a\0"s},
      {"Esc returns the old text", R"("12" Esc)", 4, InputMode::Number, "old"s},
      {"a negative length counts as its size", R"("ab" Enter)", -3, InputMode::Text, "ab\0"s},
  };
  for (const EditCase& c : cases) {
    // Both sides are compared at full length: Enter returns as many bytes as the length, while Esc
    // returns "old" as it is, without padding to the 4 cells.
    EXPECT_EQ(Input(c.script, c.length, c.mode), c.expected) << c.what;
  }
}

TEST_F(LineInputTest, DrawsZeroBytesAsBlanksAndTheCursorReversed) {
  Input(R"("ab" Enter)", 4);
  // The screen as it was while Enter was read: "ab", the cursor on the third cell.
  EXPECT_EQ(Text(5, 10, 4), "ab  ");
  EXPECT_EQ(Colours(5, 10), std::make_pair(14, 1));
  EXPECT_EQ(Colours(5, 11), std::make_pair(14, 1));
  // The cursor cell has its two colours swapped, 1 on 14 in place of 14 on 1.
  EXPECT_EQ(Colours(5, 12), std::make_pair(1, 14));
  EXPECT_EQ(Colours(5, 13), std::make_pair(14, 1));
  EXPECT_EQ(screen().CellAt(5, 12).glyph, ' ');
  EXPECT_EQ(Colours(5, 14), std::make_pair(7, 0)) << "nothing drawn past the input";
}

TEST_F(LineInputTest, StaysOnTheScreenAtItsEdge) {
  backend_.Feed(R"("abcdef" Enter)");
  // Six cells from column 97 would end at column 102, past the 100 columns. The characters without
  // a cell still belong to the answer.
  EXPECT_EQ(LineInput(editor(), "", 97, 37, 6, InputMode::Text, 14, 1), "abcdef");
  EXPECT_EQ(Text(37, 97, 4), "abcd");
}

TEST_F(LineInputTest, CloseWithoutASectionEndsTheProgram) {
  state().PartCode = 0;
  backend_.Feed(R"("1" Close)");
  EXPECT_THROW(LineInput(editor(), "", 10, 5, 4, InputMode::Text, 14, 1), ProgramExit);
}

TEST_F(LineInputTest, CloseInAnUnchangedSectionEndsTheProgram) {
  LoadGadgets(3);
  // The script holds no answer key, so the program has to end without a question being asked.
  backend_.Feed("Close");
  EXPECT_THROW(LineInput(editor(), "", 10, 5, 4, InputMode::Text, 14, 1), ProgramExit);
}

TEST_F(LineInputTest, CloseAnsweredAbortContinuesTheInput) {
  LoadGadgets(3);
  state().FieldValues(0, 2) = 99;  // a change, so the leave check asks
  // The box opens on the first line, so two Downs reach Abort. The input then goes on with its
  // text kept: the 1 typed before Close and the 2 after it give "12" and one zero.
  backend_.Feed(R"("1" Close Down Down Enter "2" Enter)");
  EXPECT_EQ(LineInput(editor(), "", 10, 5, 3, InputMode::Text, 14, 1), "12\0"s);
  EXPECT_EQ(ReadFile(kExe), game_bytes_) << "nothing saved";
}

TEST_F(LineInputTest, CloseAnsweredNayEndsTheProgramWithoutSaving) {
  LoadGadgets(3);
  state().FieldValues(0, 2) = 99;
  // One Down moves from Yea to Nay, which leaves without writing the changed field.
  backend_.Feed("Close Down Enter");
  EXPECT_THROW(LineInput(editor(), "", 10, 5, 3, InputMode::Text, 14, 1), ProgramExit);
  EXPECT_EQ(ReadFile(kExe), game_bytes_);
}

}  // namespace
}  // namespace quord::testing
