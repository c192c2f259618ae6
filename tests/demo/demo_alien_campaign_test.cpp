// The alien campaign tables of the demo game on every edition, opened as the cityscape rules menu
// opens them: every value shown through a list has a name there, and the plain numbers make sense
// for the game (probes and scouts fly unmanned, no week adds more UFOs than their limit).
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
#include "sections/rules/alien_campaign.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAliensOnTheBattlefield = 36;

class DemoAlienCampaign : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("quord_demo_alien_" + std::to_string(std::random_device{}()));
    ASSERT_EQ(MakeDemoGame(root_, GetParam()), "");
    folder_ = std::make_unique<GameFolder>(root_);
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, sink_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
    editor_->UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam())];
    editor_->TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam())];
    SectionState& state = editor_->state;
    state.PartCode = 1;
    ASSERT_TRUE(state.SectionFile.Open(root_ / "UFOEXE" / "UFO2P.EXE"));
    ASSERT_TRUE(state.CompanionFile.Open(root_ / "TACEXE" / "TACP.EXE"));
    ASSERT_TRUE(state.BackupFile.Open(root_ / "UFOEXE" / "UFO2P.EXE"));
  }
  void TearDown() override {
    editor_.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  const SectionState& Open(const SectionLayout& layout) {
    LoadLayout(*editor_, layout);
    DescribeLayout(*editor_, layout);
    return editor_->state;
  }
  // Every field decoded through a value list holds a value the list names.
  void ExpectListedValuesNamed(const SectionLayout& layout) {
    const SectionState& s = Open(layout);
    for (int r = 0; r <= s.LastRecord; ++r) {
      for (int f = 0; f <= s.LastFieldOf(r); ++f) {
        const int row = s.FieldListCode[s.TypeOf(r)][f];
        if (row < 1 || row > kValueListRows) continue;
        const int64_t value = s.FieldValues(r, f);
        ASSERT_TRUE(value >= 0 && value <= s.ValueListMax) << layout.name << " " << r << " " << f;
        EXPECT_NE(s.ValueLists.Get(row, static_cast<int>(value)), "")
            << layout.name << " record " << r << " field " << f << " holds " << value;
      }
    }
  }

  fs::path root_;
  std::ostringstream sink_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_P(DemoAlienCampaign, MissionsAndPatternsHoldNamedValues) {
  ExpectListedValuesNamed(kUfoMissionsLayout);
  ExpectListedValuesNamed(kMissionPatternsLayout);
  // A UFO of type "None" comes in no number; the leading UFO always flies.
  const SectionState& s = Open(kUfoMissionsLayout);
  for (int r = 0; r <= s.LastRecord; ++r) {
    EXPECT_NE(s.FieldValues(r, 0), 65535) << r;
    for (int ufo = 0; ufo < 3; ++ufo) {
      EXPECT_EQ(s.FieldValues(r, ufo) == 65535, s.FieldValues(r, 3 + ufo) == 0) << r << " " << ufo;
    }
  }
}

TEST_P(DemoAlienCampaign, LoadoutsAndGrowthRatesArePlausible) {
  const SectionState& loadouts = Open(kLoadoutsLayout);
  for (int r = 0; r <= loadouts.LastRecord; ++r) {
    int64_t aliens = 0;
    for (int f = 0; f <= loadouts.LastFieldOf(r); ++f) aliens += loadouts.FieldValues(r, f);
    EXPECT_LE(aliens, kMaxAliensOnTheBattlefield) << loadouts.TextGrid[r][0];
    const bool probe_or_scout = loadouts.TextGrid[r][0].starts_with("Alien Probe") ||
                                loadouts.TextGrid[r][0].starts_with("Alien Scout");
    if (probe_or_scout) {
      EXPECT_EQ(aliens, 0) << loadouts.TextGrid[r][0];
    } else {
      EXPECT_GT(aliens, 0) << loadouts.TextGrid[r][0];
    }
  }
  const SectionState& growth = Open(kGrowthRatesLayout);
  for (int ufo = 0; ufo <= growth.LastFieldOf(0); ++ufo) {
    EXPECT_GT(growth.FieldValues(0, ufo), 0) << "limit of " << growth.FieldCatalogue[0][ufo].name;
    for (int week = 1; week <= growth.LastRecord; ++week) {
      EXPECT_LE(growth.FieldValues(week, ufo), growth.FieldValues(0, ufo)) << week << " " << ufo;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoAlienCampaign, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace quord
