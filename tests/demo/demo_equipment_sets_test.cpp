// The equipment set and score requirement tables of the demo game, read back through the sections'
// layouts on every edition: the same values in both executables, items the item list names, and
// chances and thresholds as the game would hold them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/layout_encoder.h"
#include "sections/rules/equipment_sets.h"
#include "sections/rules/score_requirements.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

constexpr int kItems = 87;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DemoEquipmentSets : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const fs::path folder =
        fs::temp_directory_path() / ("quord_demo_equipment_sets_" + std::to_string(std::random_device{}()));
    ASSERT_EQ(MakeDemoGame(folder, GetParam()), "");
    ufo_ = ReadFile(folder / "UFOEXE" / "UFO2P.EXE");
    tac_ = ReadFile(folder / "TACEXE" / "TACP.EXE");
    fs::remove_all(folder);
  }
  SectionContent Decode(const SectionLayout& layout, Executable executable) {
    DecodedSection decoded = DecodeSection(
        layout, EditionImage(executable, GetParam(), executable == Executable::City ? ufo_ : tac_));
    EXPECT_EQ(decoded.error, "");
    return std::move(decoded.content);
  }

  std::string ufo_, tac_;
};

// Both executables hold the same values, and every item field names one of the 87 items.
TEST_P(DemoEquipmentSets, BothExecutablesHoldTheSameNamedItems) {
  for (const SectionLayout* layout : {&kEquipmentSetsBuiltinLayout, &kEquipmentSetsScoreLayout}) {
    const SectionContent city = Decode(*layout, Executable::City);
    const SectionContent battle = Decode(*layout, Executable::Battlescape);
    for (int r = 0; r < city.Records(); ++r) {
      const std::span<const FieldDef> fields =
          layout->types[static_cast<size_t>(city.RecordTypeOf(r))].fields;
      for (size_t f = 0; f < fields.size(); ++f) {
        SCOPED_TRACE(std::string(layout->name) + " " + std::to_string(r) + "/" + std::to_string(f));
        const int64_t value = city.Value(r, static_cast<int>(f)).value_or(-1);
        EXPECT_EQ(battle.Value(r, static_cast<int>(f)), value);
        if (fields[f].list_code == ListRow(1)) {
          EXPECT_TRUE(value >= 0 && value < kItems) << value;
        }
      }
    }
  }
}

bool StoredApart(const FieldDef& field) {
  return field.table.ufo_index >= 0;
}

// A builtin set's two weapons share out the whole chance; every chance is a percentage.
TEST_P(DemoEquipmentSets, BuiltinWeaponChancesMakeAHundredPercent) {
  const SectionContent sets = Decode(kEquipmentSetsBuiltinLayout, Executable::City);
  const std::span<const FieldDef> fields = kEquipmentSetsBuiltinLayout.types[0].fields;
  const int first_weapon = sets.FieldNamed(0, "Weapon Type 1");
  const int second_weapon = sets.FieldNamed(0, "Weapon Type 2");
  for (int r = 0; r < sets.Records(); ++r) {
    EXPECT_EQ(*sets.Value(r, first_weapon + 1) + *sets.Value(r, second_weapon + 1), 100) << r;
    for (size_t f = 0; f < fields.size(); ++f) {
      if (std::string_view(fields[f].name).ends_with("Appearance Chance")) {
        const int64_t chance = *sets.Value(r, static_cast<int>(f));
        EXPECT_TRUE(chance >= 0 && chance <= 100) << r << "/" << f << ": " << chance;
      }
    }
  }
}

// Each difficulty's thresholds rise from level to level, and the devices' (kept apart, in the city
// executable only) from device to device; the levels stand in both executables alike.
TEST_P(DemoEquipmentSets, ScoreRequirementsRiseLevelByLevel) {
  const SectionContent city = Decode(kScoreRequirementsLayout, Executable::City);
  const SectionContent battle = Decode(kScoreRequirementsLayout, Executable::Battlescape);
  const std::span<const FieldDef> fields = kScoreRequirementsLayout.types[0].fields;
  for (int r = 0; r < city.Records(); ++r) {
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
      const bool apart = StoredApart(fields[static_cast<size_t>(f)]);
      if (f > 0 && apart == StoredApart(fields[static_cast<size_t>(f - 1)])) {
        EXPECT_GT(*city.Value(r, f), *city.Value(r, f - 1)) << r << "/" << f;
      }
      EXPECT_EQ(battle.Value(r, f), apart ? std::nullopt : city.Value(r, f)) << r << "/" << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEditions, DemoEquipmentSets, ::testing::Values(0, 1, 2, 3, 4));

}  // namespace
}  // namespace quord
