// The rules sections of the demo executables, written through their layouts: every section the
// rules menus open is written, each reads back as written and ports from one edition to any other
// unchanged, a layout that reads a name list the demo lacks stops the demo, and a name list that
// several sections write is kept once.
#include "demo/demo_sections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "data/editions.h"
#include "sections/rules/section_table.h"

namespace quord::demo {
namespace {

struct Executables {
  std::string ufo;
  std::string tac;
  const std::string& Of(Executable executable) const { return executable == Executable::City ? ufo : tac; }
};

// Both executables of an edition as the demo composes them, made once.
const Executables& DemoOf(int edition) {
  static std::array<std::optional<Executables>, kEditionCount> made;
  std::optional<Executables>& demo = made[static_cast<size_t>(edition)];
  if (!demo) {
    std::string error;
    const ExecutableBlocks blocks = MakeExecutableBlocks(edition, error);
    EXPECT_EQ(error, "");
    const Edition& sizes = kEditions[static_cast<size_t>(edition)];
    demo = Executables{ComposeFile(sizes.ufo_size, 1, blocks.ufo, "UFO2P.EXE", error),
                       ComposeFile(sizes.tac_size, 2, blocks.tac, "TACP.EXE", error)};
    EXPECT_EQ(error, "");
  }
  return *demo;
}

TEST(DemoSections, EverySectionTheRulesMenusOpenIsWritten) {
  std::set<std::string> written;
  for (const SectionLayout* layout : SectionLayouts()) written.insert(layout->name);
  std::set<std::string> built;
  for (const SectionDescriptor& section : SectionTable) {
    if (section.city != nullptr || section.battle != nullptr) built.insert(section.name);
  }
  EXPECT_EQ(written, built);
}

class DemoSectionsPort : public ::testing::TestWithParam<int> {};

// What edition 0's demo holds, read through each layout and written at another edition's offsets
// into that edition's demo, is what that edition holds already: the same rules stand in every
// edition, each table where the edition keeps it. Into edition 0 itself it is the round trip.
TEST_P(DemoSectionsPort, EverySectionReadFromOneEditionWritesNoChangeIntoAnother) {
  const int target = GetParam();
  for (Executable executable : {Executable::City, Executable::Battlescape}) {
    const std::string& from = DemoOf(0).Of(executable);
    const std::string& into = DemoOf(target).Of(executable);
    size_t writes = 0;
    for (const SectionLayout* layout : SectionLayouts()) {
      SCOPED_TRACE(std::string(layout->name) +
                   (executable == Executable::City ? " in UFO2P.EXE" : " in TACP.EXE"));
      const DecodedSection decoded = DecodeSection(*layout, EditionImage(executable, 0, from));
      ASSERT_EQ(decoded.error, "");
      const EncodedSection encoded = EncodeSection(decoded.content, EditionImage(executable, target, into));
      ASSERT_EQ(encoded.error, "");
      std::string after = into;
      ApplyWrites(encoded.writes, after);
      EXPECT_TRUE(after == into);
      writes += encoded.writes.size();
    }
    EXPECT_GT(writes, 10u);
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoSectionsPort, ::testing::Values(0, 1, 2, 3, 4));

// The first error of either executable's blocks.
std::string DemoError(const std::vector<NameList>& lists) {
  ExeBlocks ufo(0, Executable::City);
  ExeBlocks tac(0, Executable::Battlescape);
  AddSectionTables(ufo, tac, lists);
  std::string ufo_error, tac_error;
  ufo.Finish(ufo_error);
  tac.Finish(tac_error);
  return ufo_error.empty() ? tac_error : ufo_error;
}

TEST(DemoSections, ALayoutThatReadsMoreNamesThanTheDemoHoldsStopsIt) {
  struct Case {
    Executable executable;
    int index;
    int keep;  // names left in the list; -1 leaves out the whole list
    const char* error;
  } cases[] = {
      {Executable::City, 0, -1, "Research names (UfoOffsets[0]) reads 99 names; the demo has 0 there"},
      {Executable::City, 9, 27, "Research list row 12 (UfoOffsets[9]) reads 28 names; the demo has 27 there"},
      {Executable::City, 19, 13, "field names of record type 0 (UfoOffsets[19]) reads 14 names"},
      {Executable::Battlescape, 17, 16,
       "Damage Types names (TacOffsets[17]) reads 17 names; the demo has 16"},
  };
  ASSERT_EQ(DemoError(DemoNameLists()), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<NameList> lists = DemoNameLists();
    auto list = std::find_if(lists.begin(), lists.end(), [&](const NameList& l) {
      return l.executable == c.executable && l.index == c.index;
    });
    ASSERT_NE(list, lists.end());
    if (c.keep < 0) {
      lists.erase(list);
    } else {
      list->names.resize(static_cast<size_t>(c.keep));
    }
    EXPECT_NE(DemoError(lists).find(c.error), std::string::npos) << DemoError(lists);
  }
}

// A name list some sections read only the start of: the longer block is kept, and blocks at the
// same place that differ stop the demo.
TEST(ExeBlocks, BlocksAtTheSamePlaceMustAgreeAndTheLongerIsKept) {
  using namespace std::string_literals;
  ExeBlocks ufo(0, Executable::City);
  ufo.AddAt(100, "first names", "Ab\0"s);
  ufo.AddAt(100, "all names", "Ab\0Cd\0"s);
  ufo.AddAt(100, "first names again", "Ab\0"s);
  std::string error;
  std::vector<Block> blocks = ufo.Finish(error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].name, "all names");
  EXPECT_EQ(blocks[0].bytes, "Ab\0Cd\0"s);

  ExeBlocks clash(0, Executable::City);
  clash.AddAt(100, "names", "Ab\0"s);
  clash.AddAt(100, "records", "\x01\x02"s);
  clash.Finish(error);
  EXPECT_EQ(error, "records and names start at byte 100 but differ");
}

}  // namespace
}  // namespace quord::demo
