// The invariants every rules section keeps, checked for each section that the section table can
// load, from each part menu whose executable holds its table, on a demo game:
//   - opening and saving without a change leaves every byte of both executables as it was;
//   - changing one field changes exactly its bytes (and its mirrored bytes in the other
//     executable), nothing else in any file;
//   - a shorter name keeps the name block's length (in both executables where the names are written
//     into both), the spare bytes going to the group's last name.
// A section gets these checks, on every edition, as soon as its layout is in the section table.
// The map files keep the same invariants, each opened from its menu: the building or tile file and
// UFO2P.EXE, whose name list of the building types keeps its length.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/dispatch.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/save.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/mapfiles/map_file_table.h"
#include "sections/rules/section_table.h"
#include "shell/map_file_menus.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using testing::ByteRange;
using testing::ChangedOnlyWithin;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct SectionInPart {
  SectionId section;
  int part_code;  // 1 cityscape, 2 battlescape
  int edition;
};

std::string Describe(const ::testing::TestParamInfo<SectionInPart>& info) {
  std::string name = SectionOf(info.param.section).name;
  std::string clean;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) clean.push_back(c);
  return clean + (info.param.part_code == 1 ? "_City" : "_Battle") + "_Edition" +
         std::to_string(info.param.edition);
}

std::vector<SectionInPart> LoadableSections() {
  std::vector<SectionInPart> sections;
  for (int edition = 0; edition < kEditionCount; ++edition) {
    for (const SectionDescriptor& d : SectionTable) {
      for (int part : {1, 2}) {
        if (LayoutIn(d, part) != nullptr) sections.push_back({d.id, part, edition});
      }
    }
  }
  return sections;
}

// A demo game with the part menu's three files open and the section loaded and described, as
// opening it from its menu leaves it (the browse loop is stopped at its first key read).
class SectionInvariants : public ::testing::TestWithParam<SectionInPart> {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quord-invariants-" + std::to_string(getpid()) + "-" + Describe({GetParam(), 0}));
    std::filesystem::remove_all(root_);
    ASSERT_EQ(MakeDemoGame(root_, GetParam().edition), "");
    ufo_ = root_ / "UFOEXE" / "UFO2P.EXE";
    tac_ = root_ / "TACEXE" / "TACP.EXE";
    std::filesystem::create_directories(root_ / "QUOR'BAK");
    const bool city = GetParam().part_code == 1;
    backup_ = root_ / "QUOR'BAK" / (city ? "UFO2P.EXE" : "TACP.EXE");
    std::filesystem::copy_file(city ? ufo_ : tac_, backup_);

    folder_ = std::make_unique<GameFolder>(root_);
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, sink_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
    editor_->UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam().edition)];
    editor_->TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam().edition)];
    SectionState& state = editor_->state;
    state.PartCode = GetParam().part_code;
    ASSERT_TRUE(state.SectionFile.Open(city ? ufo_ : tac_));
    ASSERT_TRUE(state.CompanionFile.Open(city ? tac_ : ufo_));
    ASSERT_TRUE(state.BackupFile.Open(backup_));
    Open();
  }

  void TearDown() override {
    editor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const SectionLayout& layout() const {
    return *LayoutIn(SectionOf(GetParam().section), GetParam().part_code);
  }

  void Open() {
    LoadSection(*editor_, layout());
    try {
      DescribeSection(*editor_, layout());
    } catch (const ScriptExhausted&) {
    }
  }

  void Save() { ASSERT_EQ(SaveChanges(*editor_, 1), 1); }
  SectionState& state() { return editor_->state; }
  const std::filesystem::path& section_path() const { return GetParam().part_code == 1 ? ufo_ : tac_; }
  const std::filesystem::path& companion_path() const { return GetParam().part_code == 1 ? tac_ : ufo_; }

  std::filesystem::path root_, ufo_, tac_, backup_;
  std::ostringstream sink_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_P(SectionInvariants, OpeningAndSavingWithoutAChangeKeepsEveryByte) {
  const std::string section = ReadAll(section_path()), companion = ReadAll(companion_path());
  Save();
  EXPECT_EQ(ReadAll(section_path()), section);
  EXPECT_EQ(ReadAll(companion_path()), companion);
}

// Each change is checked against the files as the change before left them; at the end every field
// is put back and both files are whole again.
TEST_P(SectionInvariants, ChangingOneFieldChangesExactlyItsBytes) {
  const std::string section_at_start = ReadAll(section_path()),
                    companion_at_start = ReadAll(companion_path());
  std::string section = section_at_start, companion = companion_at_start;
  struct Changed {
    int record, field;
    int64_t old_value;
  };
  std::vector<Changed> changed;
  const int records[] = {0, state().LastRecord / 2, state().LastRecord};
  for (int r : records) {
    for (int f = 0; f <= state().LastFieldOf(r); ++f) {
      const int width = state().SpecOf(r, f).width;
      if (!IsNumericWidth(width)) continue;
      if (std::any_of(changed.begin(), changed.end(),
                      [&](const Changed& c) { return c.record == r && c.field == f; }))
        continue;  // a record met twice (a section of one or two records)
      const int bytes = width < 0 ? -width : width;
      changed.push_back({r, f, state().FieldValues(r, f)});
      state().FieldValues(r, f) ^= 0x5A;  // a different low byte, whatever the width
      Save();
      const int64_t at = state().FieldPositions(r, f);
      std::string after = ReadAll(section_path());
      EXPECT_TRUE(ChangedOnlyWithin(section, after, {{at, bytes}})) << "record " << r << " field " << f;
      section = std::move(after);
      if (state().MirrorPass == 1) {
        const bool skipped = state().TypeOf(r) == 0 && f > state().LastFieldOf(r) - state().MirrorSkipFields;
        std::vector<ByteRange> mirrored;
        if (!skipped) mirrored.push_back({at + state().MirrorDelta, bytes});
        std::string companion_after = ReadAll(companion_path());
        EXPECT_TRUE(ChangedOnlyWithin(companion, companion_after, mirrored))
            << "record " << r << " field " << f << " in the other executable";
        companion = std::move(companion_after);
      }
    }
  }
  for (const Changed& c : changed) state().FieldValues(c.record, c.field) = c.old_value;
  Save();
  EXPECT_TRUE(ReadAll(section_path()) == section_at_start) << "every field written back";
  EXPECT_TRUE(ReadAll(companion_path()) == companion_at_start) << "the other executable is as it was";
}

// With NameMode 2 the names are written into both executables, and both blocks keep their length.
TEST_P(SectionInvariants, AShorterNameKeepsTheBlocksLength) {
  if (state().NameMode == 0 || state().NameMode == 127) GTEST_SKIP() << "the names are not the records'";
  int record = -1;
  for (int r = 0; r <= state().LastRecord && record < 0; ++r)
    if (state().NameGroup[r] != kFixedNameGroup && state().TextGrid[r][0].size() > 1) record = r;
  if (record < 0) GTEST_SKIP() << "no editable name";
  const int group = state().NameGroup[record];
  const bool city = GetParam().part_code == 1;
  struct Block {
    std::filesystem::path file;
    int64_t start;
    std::string before;
  };
  // NameBudget column 1 indexes the part's own executable, column 2 the other one.
  auto block_in = [&](const std::filesystem::path& file, int column, bool in_city_executable) {
    const int index = state().NameBudget[group][column];
    return Block{file, in_city_executable ? editor_->UfoOffset(index) : editor_->TacOffset(index),
                 ReadAll(file)};
  };
  std::vector<Block> blocks = {block_in(section_path(), 1, city)};
  if (state().NameMode == 2) blocks.push_back(block_in(companion_path(), 2, !city));
  int names = 0;
  for (int r = 0; r <= state().LastRecord; ++r) names += state().NameGroup[r] == group;
  auto block_end = [&](const std::string& bytes, int64_t block) {
    int64_t pos = block;
    for (int i = 0; i < names; ++i)
      pos = static_cast<int64_t>(bytes.find('\0', static_cast<size_t>(pos))) + 1;
    return pos;
  };
  const int budget = state().NameBudget[group][0];
  std::string& name = state().TextGrid[record][0];
  name.pop_back();
  state().NameBudget[group][0] = budget + 1;
  Save();
  for (const Block& block : blocks) {
    SCOPED_TRACE(block.file.filename().string());
    const std::string after = ReadAll(block.file);
    const int64_t end = block_end(block.before, block.start);
    EXPECT_EQ(block_end(after, block.start), end);
    EXPECT_TRUE(ChangedOnlyWithin(block.before, after, {{block.start, end - block.start}}));
    // The spare byte stands as one more blank before the last name's zero byte.
    EXPECT_EQ(after[static_cast<size_t>(end - 2)], ' ');
  }
}

// Whatever a command does to the names (swap, insert, restore from the backup), a save keeps every
// name block exactly as long as it was: names plus spare bytes fill the block's room.
TEST_P(SectionInvariants, NameCommandsKeepEveryBlocksLength) {
  if (state().NameMode != 1 && state().NameMode != 2) GTEST_SKIP() << "the names are not written";
  if (state().LastRecord < 2) GTEST_SKIP() << "too few records to move";
  const std::string section = ReadAll(section_path()), companion = ReadAll(companion_path());
  auto room = [&](int group) {
    int64_t bytes = state().NameBudget[group][0];
    for (int r = 0; r <= state().LastRecord; ++r) {
      if (state().NameGroup[r] == group) bytes += static_cast<int64_t>(state().TextGrid[r][0].size());
    }
    return bytes;
  };
  std::vector<int64_t> rooms;
  for (size_t g = 0; g < state().NameBudget.size(); ++g) rooms.push_back(room(static_cast<int>(g)));
  const int last = state().LastRecord;
  SwapRecords(*editor_, 0, last);
  InsertRecord(*editor_, last, 1);
  // A rename, as the rename command does it: the group's spare bytes take up the difference.
  std::string& renamed = state().TextGrid[1][0];
  if (state().NameGroup[1] != kFixedNameGroup) {
    state().NameBudget[state().NameGroup[1]][0] += static_cast<int32_t>(renamed.size()) - 1;
    renamed = "X";
  }
  RestoreRecord(*editor_, 0, true);
  // A swap between two name blocks may hand a block a longer name than its room takes: the save
  // refuses and writes nothing, and the user shortens the name first.
  const std::vector<std::array<int32_t, 3>>& budgets = state().NameBudget;
  if (std::any_of(budgets.begin(), budgets.end(), [](const auto& budget) { return budget[0] < 0; })) {
    EXPECT_EQ(SaveChanges(*editor_, 1), 0) << "names that do not fit their block are saved";
    EXPECT_EQ(ReadAll(section_path()), section);
    for (int r = 0; r <= last; ++r) {
      const int group = state().NameGroup[r];
      if (group == kFixedNameGroup) continue;
      std::string& name = state().TextGrid[r][0];
      for (; state().NameBudget[group][0] < 0 && !name.empty(); ++state().NameBudget[group][0])
        name.pop_back();
    }
  }
  ASSERT_EQ(SaveChanges(*editor_, 1), 1);
  for (size_t g = 0; g < rooms.size(); ++g) EXPECT_EQ(room(static_cast<int>(g)), rooms[g]) << "group " << g;
  EXPECT_EQ(ReadAll(section_path()).size(), section.size());
  EXPECT_EQ(ReadAll(companion_path()).size(), companion.size());
  // Everything restored from the backup (the files as they were): every byte is back.
  RestoreEverything(*editor_);
  Save();
  EXPECT_EQ(ReadAll(section_path()), section);
}

INSTANTIATE_TEST_SUITE_P(LoadableRulesSections, SectionInvariants, ::testing::ValuesIn(LoadableSections()),
                         Describe);

// ---- The map files ---------------------------------------------------------------------------

struct MapFileInEdition {
  int row;  // of MapFileTable
  int edition;
};

std::string DescribeMapFile(const ::testing::TestParamInfo<MapFileInEdition>& info) {
  std::string clean;
  for (char c : std::string(MapFileTable[static_cast<size_t>(info.param.row)].name))
    if (std::isalnum(static_cast<unsigned char>(c))) clean.push_back(c);
  return clean + "_Edition" + std::to_string(info.param.edition);
}

std::vector<MapFileInEdition> EveryMapFile() {
  std::vector<MapFileInEdition> files;
  for (int edition = 0; edition < kEditionCount; ++edition) {
    for (int row = 0; row < kMapFileCount; ++row) files.push_back({row, edition});
  }
  return files;
}

// A demo game with its first-run copies of UFO2P.EXE and the map file, the map file opened as
// Enter on its menu entry opens it (the browse loop is stopped at its first key read).
class MapFileInvariants : public ::testing::TestWithParam<MapFileInEdition> {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quord-map-invariants-" + std::to_string(getpid()) + "-" + DescribeMapFile({GetParam(), 0}));
    std::filesystem::remove_all(root_);
    ASSERT_EQ(MakeDemoGame(root_, GetParam().edition), "");
    folder_ = std::make_unique<GameFolder>(root_);
    map_ = *folder_->Resolve(file().path);
    ufo_ = *folder_->Resolve("ufoexe\\UFO2P.EXE");
    std::filesystem::create_directories(root_ / "QUOR'BAK" / "ufoexe");
    std::filesystem::create_directories(root_ / "QUOR'BAK" / "ufodata");
    std::filesystem::copy_file(ufo_, root_ / "QUOR'BAK" / "ufoexe" / "UFO2P.EXE");
    std::filesystem::copy_file(map_, root_ / "QUOR'BAK" / "ufodata" / map_.filename());

    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, sink_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
    editor_->UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam().edition)];
    editor_->TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam().edition)];
    SectionState& state = editor_->state;
    if (IsBuildingFile(file())) {  // what the building menu opens
      ASSERT_TRUE(state.CompanionFile.Open(ufo_));
      ASSERT_TRUE(state.BackupFile.Open(root_ / "QUOR'BAK" / "ufoexe" / "UFO2P.EXE"));
    }
    try {
      OpenMapFile(*editor_, file());
    } catch (const ScriptExhausted&) {
    }
    ASSERT_EQ(editor_->layout, file().layout) << "opened";
    ASSERT_EQ(state.PartCode, file().part_code);
  }

  void TearDown() override {
    editor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  const MapFileSection& file() const { return MapFileTable[static_cast<size_t>(GetParam().row)]; }
  void Save() { ASSERT_EQ(SaveChanges(*editor_, 1), 1); }
  SectionState& state() { return editor_->state; }

  std::filesystem::path root_, map_, ufo_;
  std::ostringstream sink_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_P(MapFileInvariants, OpeningAndSavingWithoutAChangeKeepsEveryByte) {
  const std::string map = ReadAll(map_), ufo = ReadAll(ufo_);
  Save();
  EXPECT_EQ(ReadAll(map_), map);
  EXPECT_EQ(ReadAll(ufo_), ufo);
}

TEST_P(MapFileInvariants, ChangingOneFieldChangesExactlyItsBytes) {
  const std::string ufo = ReadAll(ufo_);
  for (int r : {0, state().LastRecord / 2, state().LastRecord}) {
    for (int f = 0; f <= state().LastFieldOf(r); ++f) {
      const int bytes = state().SpecOf(r, f).width;
      const std::string map = ReadAll(map_);
      const int64_t old_value = state().FieldValues(r, f);
      state().FieldValues(r, f) = old_value ^ 0x5A;
      Save();
      EXPECT_TRUE(ChangedOnlyWithin(map, ReadAll(map_), {{state().FieldPositions(r, f), bytes}}))
          << "record " << r << " field " << f;
      state().FieldValues(r, f) = old_value;
      Save();
      EXPECT_EQ(ReadAll(map_), map) << "record " << r << " field " << f << " written back";
    }
  }
  EXPECT_EQ(ReadAll(ufo_), ufo) << "no name changed";
}

// The building types' name list in UFO2P.EXE keeps its length; the spare byte stands as one more
// blank before the last name's zero byte.
TEST_P(MapFileInvariants, AShorterNameKeepsTheNameListsLength) {
  if (state().NameMode != kSeparateNameList) GTEST_SKIP() << "no names to write";
  const std::string map = ReadAll(map_), before = ReadAll(ufo_);
  const int row = state().NameRowOf(0);
  ASSERT_GE(row, 0);
  std::string& name = state().TextGrid[static_cast<size_t>(row)][0];
  ASSERT_GT(name.size(), 1u);
  name.pop_back();
  state().NameBudget[0][0] += 1;
  Save();
  const std::string after = ReadAll(ufo_);
  const int64_t start = editor_->UfoOffset(state().NameBudget[0][1]);
  auto list_end = [&](const std::string& bytes) {
    int64_t pos = start;
    for (size_t i = 0; i < state().TextGrid.size(); ++i)
      pos = static_cast<int64_t>(bytes.find('\0', static_cast<size_t>(pos))) + 1;
    return pos;
  };
  const int64_t end = list_end(before);
  EXPECT_EQ(list_end(after), end);
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{start, end - start}}));
  EXPECT_EQ(after[static_cast<size_t>(end - 2)], ' ');
  EXPECT_EQ(ReadAll(map_), map);
}

INSTANTIATE_TEST_SUITE_P(EveryMapFile, MapFileInvariants, ::testing::ValuesIn(EveryMapFile()),
                         DescribeMapFile);

}  // namespace
}  // namespace quord
