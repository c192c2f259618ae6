// The fatal-error screen and how the program's ends turn into its exit status.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "platform/program_end.h"
#include "shell/program.h"
#include "shell_fixture.h"

namespace quord::testing {
namespace {

// Runs callbacks that throw under RunUntilEnd and checks the returned status, the screen text and
// the number of keys read. Failures give 1 and a report from row 1; the program's own ends and a
// plain return give 0 and leave the screen alone. ReadPastTheEnd stores its throwing line in
// fault_line, so expected text that uses it must be built after the run.
int fault_line = 0;

void ReadPastTheEnd() {
  // The throw must stay on the very next line, or the expected line number no longer matches the
  // reported one.
  fault_line = __LINE__ + 1;
  throw RuntimeFault(62, "read past the end");
}

// "Error", "Function" and "Line" in 14-column print zones.
std::string FatalLine(const std::string& number, const std::string& function, const std::string& line) {
  std::string row = "Error " + number;
  row.resize(14, ' ');
  row += "Function " + function;
  // Pads to the next zone start: with ShowMainMenu the row is 14 + 9 + 12 = 35 long, so 35 / 14 +
  // 1 = 3 zones put Line at offset 42.
  row.resize((row.size() / 14 + 1) * 14, ' ');
  return Padded(row + "Line " + line);
}

TEST(FatalError, ShowsNumberRoutineAndLineThenWaitsForAKey) {
  TempGame game;
  Session session(game.root(), "x Down");
  session.screen().Print("something under it");
  const int status = RunUntilEnd(session.console(), [](std::string&) { ReadPastTheEnd(); });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(Row(session.screen(), 1), FatalLine(" 62", "ReadPastTheEnd", " " + std::to_string(fault_line)));
  EXPECT_EQ(Row(session.screen(), 2), Padded("Program execution halted."));
  EXPECT_EQ(Row(session.screen(), 3), Padded(""));
  EXPECT_EQ(session.backend().KeysRead(), 1);
}

TEST(FatalError, AUsedUpScriptOrACloseRequestEndsTheWaitWithStatusOne) {
  for (const char* keys : {"", "Close"}) {
    TempGame game;
    Session session(game.root(), keys);
    EXPECT_EQ(RunUntilEnd(session.console(), [](std::string&) { ReadPastTheEnd(); }), 1) << keys;
    EXPECT_EQ(Row(session.screen(), 2), Padded("Program execution halted.")) << keys;
  }
}

TEST(FatalError, OtherFailuresNameTheRunningScreenRoutine) {
  // std::out_of_range derives from std::logic_error but expects 9 instead of 5, so it has to be
  // told apart before its base.
  struct Case {
    void (*raise)();
    int number;
  } cases[] = {
      {[] { throw std::bad_alloc(); }, 7},
      {[] { throw std::logic_error("bad"); }, 5},
      {[] { throw std::runtime_error("bad"); }, 5},
      {[] { throw std::out_of_range("index"); }, 9},
      {[] { throw DataOutsideFile{"ufoexe\\UFO2P.EXE"}; }, 62},
      {[] { throw 42; }, 5},
  };
  for (const Case& c : cases) {
    TempGame game;
    Session session(game.root(), "x");
    const int status = RunUntilEnd(session.console(), [&c](std::string& routine) {
      routine = "ShowMainMenu";
      c.raise();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(Row(session.screen(), 1), FatalLine(" " + std::to_string(c.number), "ShowMainMenu", " 0"));
  }
}

TEST(FatalError, TheProgramsOwnEndsAreNoFailure) {
  TempGame game;
  Session session(game.root(), "x");
  session.screen().Print("kept");
  EXPECT_EQ(RunUntilEnd(session.console(), [](std::string&) { throw ProgramExit{}; }), 0);
  EXPECT_EQ(RunUntilEnd(session.console(), [](std::string&) { throw ScriptExhausted{}; }), 0);
  EXPECT_EQ(RunUntilEnd(session.console(), [](std::string&) {}), 0);
  EXPECT_EQ(Cells(session.screen(), 1, 1, 4), "kept");
  // The three runs share one session, so an unread x shows that none of them waited.
  EXPECT_EQ(session.backend().KeysRead(), 0);
}

}  // namespace
}  // namespace quord::testing
