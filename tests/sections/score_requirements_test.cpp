// Score Requirements on small synthetic executables: the devices' thresholds that only the city
// executable keeps, field by field in a table of their own; the names that both parts read from
// the city executable, editable only there; and a port between editions, in which each field
// moves with the table it lies in.
#include "sections/rules/score_requirements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/layout_encoder.h"
#include "sections/section_fixture.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kRecords = 5;
constexpr int kLevels = 7;   // fields 0..6, in the records
constexpr int kDevices = 5;  // fields 7..11, apart
constexpr int kRecordSize = 28;
constexpr int kSpareBlanks = 3;

// The values of the synthetic tables: each tells its record, its field and its executable.
int64_t LevelValue(int record, int field, bool tactical) {
  return (tactical ? 7000 : 1000) + 100 * record + field;
}
int64_t DeviceValue(int record, int device) {
  return 5000 + 100 * record + device;
}

std::vector<std::string> Names(const std::string& prefix) {
  std::vector<std::string> names;
  for (const char* name : {"Novice", "Easy", "Normal", "Hard", "Superhuman"}) names.push_back(prefix + name);
  names.back() += std::string(kSpareBlanks, ' ');
  return names;
}

void WriteExecutable(const fs::path& path, bool tactical, const std::string& name_prefix) {
  const Edition& edition = kEditions[kEdition];
  ImageWriter image(path, tactical ? edition.tac_size : edition.ufo_size);
  const int64_t levels = tactical ? TacAt(10) : UfoAt(33);
  for (int r = 0; r < kRecords; ++r) {
    for (int f = 0; f < kLevels; ++f)
      image.Value(levels + r * kRecordSize + 4 * f, LevelValue(r, f, tactical), 4);
  }
  if (tactical) return;
  image.Strings(UfoAt(35), Names(name_prefix));
  for (int d = 0; d < kDevices; ++d) {
    for (int r = 0; r < kRecords; ++r) image.Value(UfoAt(34) + 4 * (kRecords * d + r), DeviceValue(r, d), 4);
  }
}

class ScoreRequirementsTest : public SectionFixture {
 protected:
  ScoreRequirementsTest() : SectionFixture("score-requirements") {
    WriteExecutable(ufo(), false, "");
    WriteExecutable(tac(), true, "");
    WriteExecutable(dir_ / "UFO2P.BAK", false, "Old ");
    WriteExecutable(dir_ / "TACP.BAK", true, "Old ");
  }
};

// The cityscape: twelve fields, the last five read field by field from UfoOffsets[34] and left out
// of the save into TACP.EXE; the names trimmed into one group whose room is UfoOffsets[35]'s.
TEST_F(ScoreRequirementsTest, TheCityscapeReadsTheDevicesFieldByFieldFromTheirOwnTable) {
  Load(kCity, kScoreRequirementsLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 4);
  EXPECT_EQ(s.LastFieldOf(0), 11);
  EXPECT_EQ(s.ValueListMax, 11);
  EXPECT_EQ(s.NameMode, 1);
  EXPECT_EQ(s.MirrorPass, 1);
  EXPECT_EQ(s.MirrorSkipFields, 5);
  EXPECT_EQ(s.MirrorDelta, TacAt(10) - UfoAt(33));
  for (int r = 0; r < kRecords; ++r) {
    for (int f = 0; f < kLevels; ++f) {
      EXPECT_EQ(s.FieldPositions(r, f), UfoAt(33) + r * kRecordSize + 4 * f);
      EXPECT_EQ(s.FieldValues(r, f), LevelValue(r, f, false));
    }
    for (int d = 0; d < kDevices; ++d) {
      EXPECT_EQ(s.FieldPositions(r, kLevels + d), UfoAt(34) + 4 * (kRecords * d + r)) << r << "/" << d;
      EXPECT_EQ(s.FieldValues(r, kLevels + d), DeviceValue(r, d));
    }
  }
  EXPECT_EQ(s.FieldCatalogue[0][0].name, "Level 2");
  EXPECT_EQ(s.FieldCatalogue[0][11].name, "Dimension Shifter");
  EXPECT_EQ(s.FieldCatalogue[0][11].comment, "Checked against your total UFOs Shot Down score at midnight?");
  EXPECT_EQ(s.TextGrid[4][0], "Superhuman");
  EXPECT_EQ(s.TextGrid[4][2], "Old Superhuman" + std::string(kSpareBlanks, ' ')) << "backup names, as stored";
  EXPECT_EQ(s.NameGroup[4], 0);
  EXPECT_EQ(s.NameBudget, (std::vector<std::array<int32_t, 3>>{{kSpareBlanks, 35, 0}}));
}

// The battlescape: seven fields of TACP.EXE, all saved into UFO2P.EXE too; the names as UFO2P.EXE
// stores them, blanks and all, and fixed.
TEST_F(ScoreRequirementsTest, TheBattlescapeShowsTheLevelsAndTheCityNamesAsStored) {
  Load(kBattle, kScoreRequirementsBattlescapeLayout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastFieldOf(0), 6);
  EXPECT_EQ(s.ValueListMax, 6);
  EXPECT_EQ(s.NameMode, 0);
  EXPECT_EQ(s.MirrorSkipFields, 0);
  EXPECT_EQ(s.MirrorDelta, UfoAt(33) - TacAt(10));
  EXPECT_EQ(s.FieldPositions(3, 6), TacAt(10) + 3 * kRecordSize + 24);
  EXPECT_EQ(s.FieldValues(3, 6), LevelValue(3, 6, true));
  EXPECT_EQ(ValueText(3, 6), std::to_string(LevelValue(3, 6, true)));
  EXPECT_EQ(s.TextGrid[0][0], "Novice");
  EXPECT_EQ(s.TextGrid[4][0], "Superhuman" + std::string(kSpareBlanks, ' '));
  EXPECT_EQ(s.NameGroup[4], kFixedNameGroup);
}

// An edition-3 game's Score Requirements put into an edition-0 game: the level thresholds move
// with UfoOffsets[33] and the devices' with UfoOffsets[34], whose shifts between the editions
// differ (moved by the first, the devices would land in Manufacturing).
TEST(ScoreRequirementsPort, EachFieldMovesWithTheTableItLiesIn) {
  constexpr int kFrom = 3;
  constexpr int kTo = 0;
  auto at = [](int edition, int index) { return int64_t{kUfoOffsetTables[edition][index]} - 1; };
  auto put = [](std::string& bytes, int64_t offset, int64_t value) {
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(offset + i)] = static_cast<char>(value >> (8 * i));
  };
  auto get = [](const std::string& bytes, int64_t offset) {
    int64_t value = 0;
    for (int i = 3; i >= 0; --i)
      value = value << 8 | static_cast<uint8_t>(bytes[static_cast<size_t>(offset + i)]);
    return value;
  };
  auto names = [&](std::string& bytes, int edition) {
    std::string block;
    for (const std::string& name : Names("")) block += name + '\0';
    bytes.replace(static_cast<size_t>(at(edition, 35)), block.size(), block);
  };
  std::string from(static_cast<size_t>(kEditions[kFrom].ufo_size), '\0');
  names(from, kFrom);
  for (int r = 0; r < kRecords; ++r) {
    for (int f = 0; f < kLevels; ++f)
      put(from, at(kFrom, 33) + r * kRecordSize + 4 * f, LevelValue(r, f, false));
    for (int d = 0; d < kDevices; ++d) put(from, at(kFrom, 34) + 4 * (kRecords * d + r), DeviceValue(r, d));
  }
  std::string to(static_cast<size_t>(kEditions[kTo].ufo_size), '\x55');
  names(to, kTo);
  const std::string before = to;

  DecodedSection decoded =
      DecodeSection(kScoreRequirementsLayout, EditionImage(Executable::City, kFrom, from));
  ASSERT_EQ(decoded.error, "");
  EncodedSection encoded = EncodeSection(decoded.content, EditionImage(Executable::City, kTo, to));
  ASSERT_EQ(encoded.error, "");
  ApplyWrites(encoded.writes, to);

  for (int r = 0; r < kRecords; ++r) {
    for (int f = 0; f < kLevels; ++f) {
      EXPECT_EQ(get(to, at(kTo, 33) + r * kRecordSize + 4 * f), LevelValue(r, f, false));
    }
    for (int d = 0; d < kDevices; ++d) {
      EXPECT_EQ(get(to, at(kTo, 34) + 4 * (kRecords * d + r)), DeviceValue(r, d));
    }
  }
  EXPECT_TRUE(ChangedOnlyWithin(
      before, to, {{at(kTo, 33), kRecords * kRecordSize}, {at(kTo, 34), kRecords * kDevices * 4}}));
}

}  // namespace
}  // namespace quord
