// A section as a spreadsheet through the real program: every section of every edition exported and
// imported back without a byte changing, a file of one line changing exactly that field (and its
// copy in the other executable), and every kind of wrong line reported with its line number and
// nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "support/run_quord.h"

namespace quord::testing {
namespace {

// The sections of the rules menus, with the flag that takes the battlescape's copy where there is one.
struct SectionPart {
  // Given to the program as the section argument, so it must match one of the program's section
  // names; upper and lower case are not told apart.
  const char* name;
  // Adds --battlescape, which takes the copy in TACP.EXE. It stays false for Damage Types, which
  // is in TACP.EXE alone and needs no flag.
  bool battlescape;
};
// A section held by both executables is listed twice, once for each copy. A new section is covered
// by the round trip only when it is added here.
constexpr SectionPart kSections[] = {
    {"Research", false},
    {"Manufacturing", false},
    {"Organizations", false},
    {"Vehicles", false},
    {"UFO Missions", false},
    {"UFO Mission Patterns", false},
    {"UFO & Alien Building Loadouts", false},
    {"UFO Weekly Growth Rates", false},
    {"Agent Equipment 1", false},
    {"Agent Equipment 1", true},
    {"Agent Equipment 2", false},
    {"Agent Equipment 2", true},
    {"Agent Equipment 3", false},
    {"Agent Equipment 3", true},
    {"Damage Modifiers", false},
    {"Damage Modifiers", true},
    {"Unit Stats", false},
    {"Unit Stats", true},
    {"Equipment Sets (Builtin)", false},
    {"Equipment Sets (Builtin)", true},
    {"Equipment Sets (Score)", false},
    {"Equipment Sets (Score)", true},
    {"Score Requirements", false},
    {"Score Requirements", true},
    {"Vehicle Equipment 1", false},
    {"Vehicle Equipment 2", false},
    {"Vehicle Equipment 3", false},
    {"Vehicle Equipment Layouts", false},
    {"Market", false},
    {"Facilities", false},
    {"Base Layouts", false},
    {"Default Relations", false},
    {"Starting Equipment", false},
    {"Miscellaneous", false},
    {"Damage Types", false},
    {"Raid Loot Table", false},
    {"Infiltration", false},
};

// Puts the optional flag after the command's own arguments and the game folder last, as in
// --export-csv, Unit Stats, --battlescape, folder.
std::vector<std::string> Args(std::vector<std::string> args, const SectionPart& section,
                              const DemoFolder& game) {
  if (section.battlescape) args.push_back("--battlescape");
  args.push_back(game.path().string());
  return args;
}

// Both executables as they are at the moment of construction. One taken before a run and one after
// it can be compared, since neither follows later changes on disk.
struct GameBytes {
  explicit GameBytes(const DemoFolder& game)
      : ufo(ReadFileBytes(game / "UFOEXE/UFO2P.EXE")), tac(ReadFileBytes(game / "TACEXE/TACP.EXE")) {}
  std::string ufo, tac;
};

class SectionCsvOnEdition : public ::testing::TestWithParam<int> {};

TEST_P(SectionCsvOnEdition, ExportThenImportChangesNoByte) {
  DemoFolder game(GetParam());
  const GameBytes before(game);
  for (const SectionPart& section : kSections) {
    // One test goes through all the sections, so a failure needs the section's name and copy to be
    // traced.
    SCOPED_TRACE(std::string(section.name) + (section.battlescape ? " (TACP.EXE)" : ""));
    const RunResult exported = RunQuord(Args({"--export-csv", section.name}, section, game));
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out.substr(0, exported.out.find('\n')), "Record,Name,Field,Field Name,Value,Shown");
    // The same file is overwritten for each section. It lies in the game folder, which the byte
    // comparison does not touch, as that reads the two executables only.
    const std::filesystem::path csv = game.path() / "section.csv";
    WriteFileBytes(csv, exported.out);
    const RunResult imported = RunQuord(Args({"--import-csv", section.name, csv.string()}, section, game));
    ASSERT_EQ(imported.status, 0) << imported.err;
    // The count is checked for each section, while the bytes are compared once after the last. An
    // import that wrote something is therefore reported under its own section.
    EXPECT_EQ(imported.out, "0 values and 0 names changed\n");
  }
  const GameBytes after(game);
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole executables, as EXPECT_EQ
  // would.
  EXPECT_TRUE(after.ufo == before.ufo);
  EXPECT_TRUE(after.tac == before.tac);
}

// Range leaves out its end, so the editions run from 0 to kEditionCount - 1.
INSTANTIATE_TEST_SUITE_P(AllEditions, SectionCsvOnEdition, ::testing::Range(0, kEditionCount));

constexpr int kItemSize = 18;  // Agent Equipment 1
// The place of field 0, the score, within an item.
constexpr int kScoreOffset = 0;

// The offset tables count bytes from 1, hence the - 1. Item 5 begins 5 * 18 = 90 bytes after the
// first. The result is where the item's two-byte score lies in the file.
int64_t ItemAt(const int32_t* offsets, int index, int item) {
  return int64_t{offsets[index]} - 1 + int64_t{item} * kItemSize + kScoreOffset;
}

TEST(SectionCsv, OneLineChangesThatFieldInBothExecutables) {
  const int edition = 3;
  DemoFolder game(edition);
  const GameBytes before(game);
  const std::filesystem::path csv = game.path() / "one.csv";
  // 4660 is 0x1234, whose two bytes differ, so a swapped byte order or a write of one byte only
  // would be noticed. There is no Name column, so no name may change.
  WriteFileBytes(csv, "Record,Field,Value\r\n5,0,4660\r\n");  // CRLF, columns in another order
  const RunResult run = RunQuord({"--import-csv", "agent equipment 1", csv.string(), game.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // The value is counted once although it is written into two files.
  EXPECT_EQ(run.out, "1 values and 0 names changed\n");
  const GameBytes after(game);
  // The same item table has entry 21 in the offsets of UFO2P.EXE and entry 2 in those of TACP.EXE.
  const int64_t in_ufo = ItemAt(kUfoOffsetTables[edition].data(), 21, 5);
  const int64_t in_tac = ItemAt(kTacOffsetTables[edition].data(), 2, 5);
  EXPECT_TRUE(ChangedOnlyWithin(before.ufo, after.ufo, {{in_ufo, 2}}));
  EXPECT_TRUE(ChangedOnlyWithin(before.tac, after.tac, {{in_tac, 2}}));
  EXPECT_EQ(ReadLittleEndian(after.ufo, in_ufo, 2), 4660u);
  EXPECT_EQ(ReadLittleEndian(after.tac, in_tac, 2), 4660u);
}

// A copy in the other executable that differs (left so by a save into one executable only) keeps
// what it holds where the file changes nothing.
TEST(SectionCsv, AnUnchangedFieldIsNotWrittenIntoTheOtherExecutable) {
  const int edition = 0;
  DemoFolder game(edition);
  std::string tac = ReadFileBytes(game / "TACEXE/TACP.EXE");
  const int64_t other_item = ItemAt(kTacOffsetTables[edition].data(), 2, 7);
  // An exclusive or with a value other than zero is sure to change the byte, whatever it held, so
  // the two copies no longer agree on item 7.
  tac[static_cast<size_t>(other_item)] ^= 0x11;
  WriteFileBytes(game / "TACEXE/TACP.EXE", tac);
  // Without the flag the export shows the copy in UFO2P.EXE. Importing it again changes nothing
  // there, so the differing byte in TACP.EXE must not be brought into line.
  const RunResult exported = RunQuord({"--export-csv", "Agent Equipment 1", game.path().string()});
  ASSERT_EQ(exported.status, 0);
  const std::filesystem::path csv = game.path() / "all.csv";
  WriteFileBytes(csv, exported.out);
  ASSERT_EQ(RunQuord({"--import-csv", "Agent Equipment 1", csv.string(), game.path().string()}).status, 0);
  EXPECT_TRUE(ReadFileBytes(game / "TACEXE/TACP.EXE") == tac);
}

TEST(SectionCsv, ARenameReachesTheNameBlocksOfBothExecutables) {
  DemoFolder game(1);
  const std::filesystem::path csv = game.path() / "name.csv";
  // The three bytes are the UTF-8 form of the line glyph, which is a single byte in CP437. The
  // name must therefore be converted on the way in and back again on the way out.
  WriteFileBytes(csv, "Record,Name,Field,Value\n4,Plasma Thing \xE2\x94\x80,0,35\n");  // a CP437 line glyph
  const RunResult run = RunQuord({"--import-csv", "Agent Equipment 1", csv.string(), game.path().string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // How many values change depends on whether item 4 already scored 35, so only the text after
  // that number is compared.
  EXPECT_EQ(run.out.substr(run.out.find("values and")), "values and 1 names changed\n");
  for (bool battlescape : {false, true}) {
    std::vector<std::string> args = {"--export-csv", "Agent Equipment 1"};
    if (battlescape) args.push_back("--battlescape");
    args.push_back(game.path().string());
    const RunResult exported = RunQuord(args);
    // The line break in front ties the match to the start of a line, so that record 14 cannot pass
    // for record 4.
    EXPECT_NE(exported.out.find("\n4,Plasma Thing \xE2\x94\x80,0,Score,"), std::string::npos) << battlescape;
  }
}

TEST(SectionCsv, EveryWrongLineIsReportedAndNothingIsWritten) {
  DemoFolder game(0);
  const GameBytes before(game);
  const std::filesystem::path csv = game.path() / "bad.csv";
  struct Case {
    const char* section;
    std::string text;
    std::vector<std::string> errors;
  } cases[] = {
      {"Agent Equipment 1",
       "Record,Field,Value,Name\n"
       "3,0,12,\n"      // good
       "87,0,1,\n"      // no such record
       "3,14,1,\n"      // no such field
       "3,1,one,\n"     // not a number
       "3,0,65536,\n"   // too big for 2 bytes
       "3,0,-1,\n"      // an unsigned field
       "3,1,1,Gun\n"    // a rename ...
       "3,2,1,Rifle\n"  // ... and another name for the same record
       "5,0,1,\"" +
           std::string(300, 'x') + "\"\n",  // no room
       {"bad.csv:3: no record \"87\"", "bad.csv:4: record 3 has no field \"14\"",
        "bad.csv:5: \"one\" is not a whole number", "bad.csv:6: 65536 does not fit the field (0 to 65535)",
        "bad.csv:7: -1 does not fit the field (0 to 65535)", "bad.csv:9: record 3 is given two names",
        "bad.csv:10: the new names are"}},
      {"Agent Equipment 2",
       "Record,Field,Value,Name\n0,0,1,Other Armour\n",
       {"bad.csv:2: the names of this section cannot be changed"}},
      {"Research", "Record,Field,Value,Colour\n", {"bad.csv:1: unknown column \"Colour\""}},
      {"Research", "Record,Name,Value\n", {"bad.csv:1: no Field column"}},
      {"Research", "Record,Field,Value\n1,2,\"3\n", {"bad.csv:2: a quoted value is never closed"}},
  };
  // The first case also holds a good line, 3,0,12. It must not be written either: one wrong line
  // refuses the whole file.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    WriteFileBytes(csv, c.text);
    const RunResult run = RunQuord({"--import-csv", c.section, csv.string(), game.path().string()});
    EXPECT_EQ(run.status, 2);
    // The summary of changed values is missing when an import is refused.
    EXPECT_EQ(run.out, "");
    // Each message is looked for on its own, which shows that reading goes on after the first
    // wrong line.
    for (const std::string& error : c.errors)
      EXPECT_NE(run.err.find(error), std::string::npos) << error << "\n" << run.err;
  }
  const GameBytes after(game);
  EXPECT_TRUE(after.ufo == before.ufo);
  EXPECT_TRUE(after.tac == before.tac);
  EXPECT_TRUE(std::filesystem::exists(game / "QUOR'BAK.ORD")) << "the first-run backup is made all the same";
}

TEST(SectionCsv, UnknownSectionsAndPartsAreRefused) {
  DemoFolder game(0);
  EXPECT_EQ(RunQuord({"--export-csv", "Nothing Such", game.path().string()}).status, 2);
  // Research has no copy in TACP.EXE, so asking for one is an error and does not fall back to the
  // city's copy.
  EXPECT_EQ(RunQuord({"--export-csv", "Research", "--battlescape", game.path().string()}).status, 2);
  const RunResult types = RunQuord({"--export-csv", "damage types", game.path().string()});
  EXPECT_EQ(types.status, 0) << "a section of TACP.EXE alone needs no flag";
  EXPECT_FALSE(std::filesystem::exists(game / "QUOR'BAK.ORD")) << "an export writes nothing at all";
}

}  // namespace
}  // namespace quord::testing
