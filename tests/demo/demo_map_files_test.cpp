// The eight map files of the demo game on every edition, opened as their menus open them: every
// value shown through a list or the building types' names has a name there, and the numbers make
// sense for a city of 100 x 100 tiles (each building inside the map, its corners in order, a few
// aliens at most; each tile turning into a tile of its own file).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <sstream>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "platform/headless_backend.h"
#include "sections/mapfiles/map_file_table.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

constexpr int kMapSize = 100;
constexpr int kMaxAliensOfAKind = 6;
// Field numbers count from 0, as FieldValues takes them. This one belongs to the building records,
// the two tile fields below to the tile records.
constexpr int kOwnerField = 100;
constexpr int kAlienOwner = 1;
constexpr int kDestroyedTileField = 41;
constexpr int kSupportTileField = 42;

class DemoMapFiles : public ::testing::TestWithParam<int> {
 protected:
  // The order matters: the game must be on disk before the folder is opened, and the console and
  // the editor are each built on the objects made before them.
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quord_demo_maps_" + std::to_string(std::random_device{}()));
    ASSERT_EQ(MakeDemoGame(root_, GetParam()), "");
    folder_ = std::make_unique<GameFolder>(root_);
    // The script is empty because the tests load the layouts directly and press no keys.
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, sink_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
    // The offsets must belong to the edition just made, since the companion executable is read at
    // these places.
    editor_->UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam())];
    editor_->TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam())];
  }
  void TearDown() override {
    // The editor goes first because its state holds the open files, and some platforms refuse to
    // delete a file that is open. The error code keeps a failed removal from throwing.
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The file with UFO2P.EXE beside it (and as every backup: the values are not compared here).
  const SectionState& Open(const MapFileSection& file) {
    SectionState& state = editor_->state;
    // One editor serves all files of a test, so the files of the previous call are closed first.
    // The returned state is the editor's own and changes with the next call.
    state.CloseAllFiles();
    EXPECT_TRUE(state.SectionFile.Open(*folder_->Resolve(file.path)));
    EXPECT_TRUE(state.CompanionFile.Open(*folder_->Resolve("ufoexe\\UFO2P.EXE")));
    EXPECT_TRUE(state.BackupFile.Open(*folder_->Resolve("ufoexe\\UFO2P.EXE")));
    state.PartCode = file.part_code;
    LoadLayout(*editor_, *file.layout);
    // The backup is exchanged between loading and describing, so that DescribeLayout finds a
    // backup with the same content as the section's file.
    state.BackupFile.Close();
    EXPECT_TRUE(state.BackupFile.Open(*folder_->Resolve(file.path)));
    DescribeLayout(*editor_, *file.layout);
    return state;
  }

  // Members are destroyed in reverse order, so the editor, the console and the backend go before
  // the folder and the sink they were built on.
  fs::path root_;
  std::ostringstream sink_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_P(DemoMapFiles, EveryListedValueHasAName) {
  for (const MapFileSection& file : MapFileTable) {
    const SectionState& s = Open(file);
    // A remainder would mean a cut-off record at the end of the file.
    EXPECT_EQ(s.SectionFile.Length() % file.layout->runs[0].record_size, 0) << file.name;
    for (int r = 0; r <= s.LastRecord; ++r) {
      if (IsBuildingFile(file)) {
        EXPECT_NE(s.RecordName(r), "") << file.name << " building " << r;
      }
      for (int f = 0; f <= s.LastFieldOf(r); ++f) {
        // The list belongs to the field of a record type, so the type of this record has to be
        // looked up first.
        const int code = s.FieldListCode[s.TypeOf(r)][f];
        const int64_t value = s.FieldValues(r, f);
        if (code == kListRecordName) {
          // An ASSERT, because the value is used as a row of TextGrid on the next line.
          ASSERT_TRUE(value >= 0 && value <= s.LastNameRow()) << file.name << " " << r;
          EXPECT_NE(s.TextGrid[static_cast<size_t>(value)][0], "") << file.name << " building " << r;
        } else if (code >= 1 && code <= kValueListRows) {
          EXPECT_NE(s.ValueLists.Get(code, static_cast<int>(value)), "")
              << file.name << " record " << r << " field " << f << " holds " << value;
        }
      }
    }
  }
}

TEST_P(DemoMapFiles, BuildingsStandInsideTheMapWithAFewAliens) {
  for (const MapFileSection& file : MapFileTable) {
    if (!IsBuildingFile(file)) continue;
    const SectionState& s = Open(file);
    const bool alien_dimension = file.part_code == 28;
    for (int r = 0; r <= s.LastRecord; ++r) {
      SCOPED_TRACE(std::string(file.name) + " building " + std::to_string(r));
      // Fields 1 and 2 are the low and high end of one axis, 3 and 4 of the other. Equal ends are
      // allowed, and only the high ends need checking against the map's size.
      EXPECT_LE(s.FieldValues(r, 1), s.FieldValues(r, 2));
      EXPECT_LE(s.FieldValues(r, 3), s.FieldValues(r, 4));
      EXPECT_LT(s.FieldValues(r, 2), kMapSize);
      EXPECT_LT(s.FieldValues(r, 4), kMapSize);
      // Fourteen fields, each limited on its own; their sum is not checked.
      for (int f = 106; f <= 119; ++f) EXPECT_LE(s.FieldValues(r, f), kMaxAliensOfAKind);
      if (alien_dimension) {
        EXPECT_EQ(s.FieldValues(r, kOwnerField), kAlienOwner);
        EXPECT_EQ(s.RecordColour[static_cast<size_t>(r)], 4) << "every alien building is infested";
      } else {
        EXPECT_NE(s.FieldValues(r, kOwnerField), kAlienOwner);
      }
    }
  }
}

TEST_P(DemoMapFiles, TilesTurnIntoTilesOfTheirOwnFile) {
  for (const MapFileSection& file : MapFileTable) {
    if (IsBuildingFile(file)) continue;
    const SectionState& s = Open(file);
    EXPECT_EQ(s.LastRecord + 1, file.layout->runs[0].count) << file.name << " holds every tile";
    for (int t = 0; t <= s.LastRecord; ++t) {
      // Tiles are numbered from 0, so LastRecord is the highest number that still names a tile of
      // this file.
      EXPECT_LE(s.FieldValues(t, kDestroyedTileField), s.LastRecord) << file.name << " tile " << t;
      EXPECT_LE(s.FieldValues(t, kSupportTileField), s.LastRecord) << file.name << " tile " << t;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoMapFiles, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace quord
