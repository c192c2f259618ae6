// Saving through the real program when the game files change underfoot or refuse a write, and
// saves that must leave bytes alone. What another program does to a file between two steps of a
// key script is done by a hook of the test: the script's screen shot goes into a named pipe, and
// the program waits to write it until the hook has run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/editions.h"
#include "support/immutable_file.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kItemSize = 18;
constexpr int kWeightField = 3;
constexpr int kWeightOffset = 4;

std::string Repeat(const std::string& key, int times) {
  std::string keys;
  for (int i = 0; i < times; ++i) keys += " " + key;
  return keys;
}

const std::string kOpenCityscape = "Enter";
const std::string kOpenResearch = kOpenCityscape + " Enter";
const std::string kOpenAgentEquipment = kOpenCityscape + Repeat("Down", 8) + " Enter";
// In Agent Equipment 1: the second item's weight set to 77, and the first item renamed.
const std::string kEditWeight = " Down Right" + Repeat("Down", kWeightField) + " Enter \"77\" Enter Left";
const std::string kRenameFirst = " Home Enter \"Leggings\" Enter";

fs::path UfoPath(const DemoFolder& game) {
  return game / "UFOEXE" / "UFO2P.EXE";
}
fs::path TacPath(const DemoFolder& game) {
  return game / "TACEXE" / "TACP.EXE";
}

// Reads a named pipe to its end once a writer has opened it; false when nothing came.
bool Drain(const fs::path& pipe) {
  const int fd = ::open(pipe.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t total = 0;
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) total += got;
  ::close(fd);
  return total > 0;
}

// Runs `before`, then the hook, then `after`. Between them the script takes two screen shots into
// two named pipes: once the first one has been read, the program cannot pass the second (opening
// a pipe waits for its reader) until the hook has run. `hooked` is false when the program never
// came to the hook.
RunResult KeysAroundHook(const DemoFolder& game, const std::string& before, const std::function<void()>& hook,
                         const std::string& after, bool& hooked) {
  const fs::path first = game.path().parent_path() / "hook1.pipe";
  const fs::path second = game.path().parent_path() / "hook2.pipe";
  if (::mkfifo(first.c_str(), 0600) != 0 || ::mkfifo(second.c_str(), 0600) != 0) {
    throw std::runtime_error("mkfifo failed");
  }
  hooked = false;
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    if (Drain(first)) {
      hook();
      hooked = true;
      Drain(second);
    }
    done = true;
  });
  RunResult run = game.Keys(before + " shot " + first.string() + " shot " + second.string() + " " + after);
  // A program that ended before its shots left the waiter waiting to open a pipe.
  while (!done) {
    for (const fs::path& pipe : {first, second}) {
      const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  waiter.join();
  return run;
}

int64_t Offset(int index, bool tactical) {
  return (tactical ? kTacOffsetTables[0][index] : kUfoOffsetTables[0][index]) - 1;
}

// A file shortened by another program while it is open: neither opening a section nor saving
// reads past its new end (which ended the program) or writes past it (which made the file long
// again, filled up with zeros). The save says which file changed; nothing is written anywhere.
TEST(SaveReliability, AFileShortenedUnderfootIsNeitherReadNorWrittenPastItsEnd) {
  struct Case {
    const char* what;
    std::string before;
    bool shorten_tac;
    std::string after;
    std::string message;
  };
  const Case cases[] = {
      {"the section's own file, then S", kOpenAgentEquipment + kEditWeight, false, "S dump Enter",
       " ufoexe\\UFO2P.EXE has changed on disk since it was opened "},
      {"the other executable, whose name block the save checks",
       kOpenAgentEquipment + kRenameFirst + kEditWeight, true, "S dump Enter",
       " tacexe\\TACP.EXE has changed on disk since it was opened "},
      {"the section's file before the section is opened", kOpenCityscape, false, "Enter dump",
       "Couldn't read ufoexe\\UFO2P.EXE: the section's data lies past the end of the file!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoFolder game;
    const fs::path shortened = c.shorten_tac ? TacPath(game) : UfoPath(game);
    const fs::path other = c.shorten_tac ? UfoPath(game) : TacPath(game);
    const std::string other_before = ReadFileBytes(other);
    const std::string kept = ReadFileBytes(shortened).substr(0, 4096);
    bool hooked = false;
    const RunResult run = KeysAroundHook(
        game, c.before, [&] { fs::resize_file(shortened, kept.size()); }, c.after, hooked);
    ASSERT_TRUE(hooked);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<ScreenText> screens = Screens(run.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(ScreenHas(screens.front(), c.message));
    EXPECT_TRUE(ChangedOnlyWithin(kept, ReadFileBytes(shortened), {}));
    EXPECT_TRUE(ChangedOnlyWithin(other_before, ReadFileBytes(other), {}));
  }
}

// The second executable refuses the write after the first has taken its part of the save: the
// first gets its previous bytes back, and the message says what each file holds. The edit stays,
// so Esc still asks.
TEST(SaveReliability, AWriteRefusedByTheSecondExecutablePutsTheFirstBack) {
  DemoFolder game;
  if (!CanSetImmutableIn(game.path().parent_path()))
    GTEST_SKIP() << "the immutable flag (chattr +i) needs root and ext2/3/4 or alike";
  const std::string ufo_before = ReadFileBytes(UfoPath(game));
  const std::string tac_before = ReadFileBytes(TacPath(game));
  ImmutableWhileAlive tac(TacPath(game));
  bool hooked = false;
  const RunResult run = KeysAroundHook(
      game, kOpenAgentEquipment + kEditWeight, [&] { ASSERT_TRUE(tac.Set()); }, "S dump Enter Esc dump",
      hooked);
  ASSERT_TRUE(hooked);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(ScreenHas(screens[0], " Couldn't save changes "));
  EXPECT_TRUE(ScreenHas(screens[0], " Writing tacexe\\TACP.EXE failed. "));
  EXPECT_TRUE(ScreenHas(screens[0], " ufoexe\\UFO2P.EXE was put back as it was. "));
  EXPECT_TRUE(ScreenHas(screens[0], " tacexe\\TACP.EXE is unchanged. "));
  EXPECT_TRUE(ScreenHas(screens[1], " Save changes before leaving?  "));
  EXPECT_TRUE(ChangedOnlyWithin(ufo_before, ReadFileBytes(UfoPath(game)), {}));
  EXPECT_TRUE(ChangedOnlyWithin(tac_before, ReadFileBytes(TacPath(game)), {}));
}

// Names with a leading blank, or a trailing blank before the block's last name, are shown
// trimmed; a save without any change leaves them, and every byte, where they are.
TEST(SaveReliability, SavingWithoutAChangeKeepsPaddedNamesInPlace) {
  struct Case {
    const char* what;
    std::string open;
    int ufo_names;
    int tac_names;  // -1: the names are in UFO2P.EXE only
  };
  const Case cases[] = {
      {"Research", kOpenResearch, 0, -1},
      {"Agent Equipment 1, names in both executables", kOpenAgentEquipment, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DemoFolder game;
    // The first name starts with a blank, the second ends with one; the block keeps its length.
    const auto pad = [](const fs::path& path, int64_t at) {
      std::string bytes = ReadFileBytes(path);
      const size_t second = bytes.find('\0', static_cast<size_t>(at)) + 1;
      const size_t third = bytes.find('\0', second) + 1;
      bytes[static_cast<size_t>(at)] = ' ';
      bytes[third - 2] = ' ';
      WriteFileBytes(path, bytes);
      return bytes;
    };
    const std::string ufo = pad(UfoPath(game), Offset(c.ufo_names, false));
    const std::string tac =
        c.tac_names >= 0 ? pad(TacPath(game), Offset(c.tac_names, true)) : ReadFileBytes(TacPath(game));
    const RunResult run = game.Keys(c.open + " S Ctrl+S Esc");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "Esc found nothing to save";
    EXPECT_TRUE(ChangedOnlyWithin(ufo, ReadFileBytes(UfoPath(game)), {}));
    EXPECT_TRUE(ChangedOnlyWithin(tac, ReadFileBytes(TacPath(game)), {}));
  }
}

// Ctrl+S saves into the section's executable only: a rename reaches UFO2P.EXE's name block and
// TACP.EXE keeps every byte.
TEST(SaveReliability, CtrlSWritesNoNameIntoTheOtherExecutable) {
  DemoFolder game;
  const std::string tac_before = ReadFileBytes(TacPath(game));
  const RunResult run = game.Keys(kOpenAgentEquipment + kRenameFirst + kEditWeight + " Ctrl+S Esc");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ScreenHas(FinalScreen(run), " Edit Cityscape (UFO2P.EXE) ")) << "Esc found nothing to save";
  const std::string ufo = ReadFileBytes(UfoPath(game));
  EXPECT_EQ(ufo.substr(static_cast<size_t>(Offset(3, false)), 9), std::string("Leggings\0", 9));
  EXPECT_EQ(ReadLittleEndian(ufo, Offset(21, false) + kItemSize + kWeightOffset, 2), 77u);
  EXPECT_TRUE(ChangedOnlyWithin(tac_before, ReadFileBytes(TacPath(game)), {}));
}

// Since Ctrl+S writes nothing into the other executable, that file need not be writable.
TEST(SaveReliability, CtrlSGoesThroughWhenTheOtherExecutableCannotBeWritten) {
  DemoFolder game;
  if (!CanSetImmutableIn(game.path().parent_path()))
    GTEST_SKIP() << "the immutable flag (chattr +i) needs root and ext2/3/4 or alike";
  ASSERT_EQ(game.Keys("").status, 0);  // the first run makes its backup while TACP.EXE can be read
  ImmutableWhileAlive tac(TacPath(game));
  ASSERT_TRUE(tac.Set());
  const RunResult run = game.Keys(kOpenAgentEquipment + kRenameFirst + " Ctrl+S dump S dump");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<ScreenText> screens = Screens(run.out);
  ASSERT_GE(screens.size(), 2u);
  EXPECT_FALSE(ScreenHas(screens[0], " Couldn't save changes "));
  EXPECT_EQ(ReadFileBytes(UfoPath(game)).substr(static_cast<size_t>(Offset(3, false)), 9),
            std::string("Leggings\0", 9));
  // S, which would write into both, says which file it cannot write.
  EXPECT_TRUE(ScreenHas(screens[1], " tacexe\\TACP.EXE is read-only "));
}

}  // namespace
}  // namespace quord::testing
