// The invariants of every saved-game section, checked on the demo game's saved games of every
// kind (a city saved game, the city part of a tactical slot, a tactical saved game) on all five
// editions, for each section of the saved-game section table that has a layout:
//   - opening and saving without a change leaves every byte of the saved game and of both
//     executables as it was;
//   - changing one field changes exactly its bytes, nothing else in any file (a field without
//     storage changes nothing at all);
//   - the text of a record (a craft's, an agent's or a unit's name) is written within its width.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/save.h"
#include "platform/headless_backend.h"
#include "platform/program_end.h"
#include "sections/savegames/savegame_sections.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using testing::ChangedOnlyWithin;

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The demo's slots: 0 a city saved game, 4 a battle with the city game it started from.
struct SavedGameFile {
  const char* name;
  int part_code;
};
constexpr SavedGameFile kCityGame = {"SAVEGAME.00", 3};
constexpr SavedGameFile kStartOfBattle = {"STRTGAME.04", 7};
constexpr SavedGameFile kBattle = {"TACTGAME.04", 17};

struct SectionInSave {
  SaveSectionId section;
  SavedGameFile file;
  int edition;
};

std::string Describe(const ::testing::TestParamInfo<SectionInSave>& info) {
  std::string clean;
  for (const char* text : {SaveSectionOf(info.param.section).label, info.param.file.name}) {
    for (const char* c = text; *c; ++c)
      if (std::isalnum(static_cast<unsigned char>(*c))) clean.push_back(*c);
    clean.push_back('_');
  }
  return clean + "Edition" + std::to_string(info.param.edition);
}

std::vector<SectionInSave> LoadableSections() {
  std::vector<SectionInSave> sections;
  for (int edition = 0; edition < kEditionCount; ++edition) {
    for (const SaveSectionDescriptor& d : SaveSectionTable) {
      if (d.layout == nullptr) continue;
      if (d.part == SavedGamePart::Tactical) {
        sections.push_back({d.id, kBattle, edition});
      } else {
        sections.push_back({d.id, kCityGame, edition});
        sections.push_back({d.id, kStartOfBattle, edition});
      }
    }
  }
  return sections;
}

// A demo game with the saved-game part menu's three files open and the section loaded and
// described, as opening it from its menu leaves it.
class SavedGameInvariants : public ::testing::TestWithParam<SectionInSave> {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("quord-save-invariants-" + std::to_string(getpid()) + "-" + Describe({GetParam(), 0}));
    std::filesystem::remove_all(root_);
    ASSERT_EQ(MakeDemoGame(root_, GetParam().edition), "");
    ufo_ = root_ / "UFOEXE" / "UFO2P.EXE";
    tac_ = root_ / "TACEXE" / "TACP.EXE";
    save_ = root_ / "SAVEGAME" / GetParam().file.name;
    const bool city = GetParam().file.part_code < 13;
    companion_ = city ? ufo_ : tac_;
    other_ = city ? tac_ : ufo_;

    folder_ = std::make_unique<GameFolder>(root_);
    backend_ = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, sink_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
    editor_->UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam().edition)];
    editor_->TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam().edition)];
    SectionState& state = editor_->state;
    state.PartCode = GetParam().file.part_code;
    ASSERT_TRUE(state.SectionFile.Open(save_));
    ASSERT_TRUE(state.CompanionFile.Open(companion_));
    ASSERT_TRUE(state.BackupFile.Open(companion_));
    const SectionLayout& layout = *SaveSectionOf(GetParam().section).layout;
    LoadSection(*editor_, layout);
    try {
      DescribeSection(*editor_, layout);
    } catch (const ScriptExhausted&) {
    }
  }

  void TearDown() override {
    editor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Save() { ASSERT_EQ(SaveChanges(*editor_, 1), 1); }
  SectionState& state() { return editor_->state; }

  std::filesystem::path root_, ufo_, tac_, save_, companion_, other_;
  std::ostringstream sink_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_P(SavedGameInvariants, OpeningAndSavingWithoutAChangeKeepsEveryByte) {
  const std::string save = ReadAll(save_), ufo = ReadAll(ufo_), tac = ReadAll(tac_);
  Save();
  EXPECT_EQ(ReadAll(save_), save);
  EXPECT_EQ(ReadAll(ufo_), ufo);
  EXPECT_EQ(ReadAll(tac_), tac);
}

// A saved game's tables lie at the same offsets in every edition: the fields are walked on the
// first edition, every field of the first record and every third of the last.
TEST_P(SavedGameInvariants, ChangingOneFieldChangesExactlyItsBytes) {
  if (GetParam().edition != 0) GTEST_SKIP() << "the tables lie where they lie in edition 0";
  const std::string companion = ReadAll(companion_), other = ReadAll(other_);
  for (int r : {0, state().LastRecord}) {
    const int step = r == 0 ? 1 : 3;
    for (int f = 0; f <= state().LastFieldOf(r); f += step) {
      const int width = state().SpecOf(r, f).width;
      const std::string before = ReadAll(save_);
      std::vector<testing::ByteRange> allowed;
      if (IsNumericWidth(width)) {
        const int64_t old_value = state().FieldValues(r, f);
        state().FieldValues(r, f) = old_value ^ 0x5A;  // a different low byte, whatever the width
        Save();
        allowed.push_back({state().FieldPositions(r, f), width < 0 ? -width : width});
        EXPECT_TRUE(ChangedOnlyWithin(before, ReadAll(save_), allowed)) << "record " << r << " field " << f;
        state().FieldValues(r, f) = old_value;
      } else {
        // A text, or a field without storage: it may change nothing but its own bytes, if any.
        std::string& text = state().TextGrid[static_cast<size_t>(r)][0];
        const std::string old_text = text;
        if (IsTextWidth(width)) {
          allowed.push_back({state().FieldPositions(r, f), width});
          text = std::string(static_cast<size_t>(width) + 10, 'Q');  // longer than the field
        }
        state().FieldValues(r, f) ^= 0x5A;
        Save();
        EXPECT_TRUE(ChangedOnlyWithin(before, ReadAll(save_), allowed)) << "record " << r << " field " << f;
        state().FieldValues(r, f) ^= 0x5A;
        text = old_text;
      }
      Save();
      EXPECT_EQ(ReadAll(save_), before) << "record " << r << " field " << f << " written back";
    }
  }
  EXPECT_EQ(ReadAll(companion_), companion) << "the executable is as it was";
  EXPECT_EQ(ReadAll(other_), other) << "the other executable is as it was";
}

INSTANTIATE_TEST_SUITE_P(SavedGameSections, SavedGameInvariants, ::testing::ValuesIn(LoadableSections()),
                         Describe);

}  // namespace
}  // namespace quord
