// The alien campaign tables on a small synthetic city executable of the English pentium edition:
// the loadouts' three record types in two tables, the lists that name UFO types, missions and
// escorts, field names that follow the executable's vehicle and alien names, and a port of the
// loadouts between editions whose tables lie at different distances.
#include "sections/rules/alien_campaign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/layout_encoder.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kLoadoutSize = 56;  // 14 alien kinds of 4 bytes
constexpr int kAlienKinds = 14;
// Values of the loadout tables tell where they were read: 1000 + the value's place in the crews'
// table, 5000 + its place in the building defences' table.
constexpr int64_t kCrewTableValues = 1000;
constexpr int64_t kDefenceTableValues = 5000;

// Values first, first + 1, ... from `offset` on.
void Counting(ImageWriter& image, int64_t offset, int count, int width, int64_t first) {
  for (int i = 0; i < count; ++i) image.Value(offset + int64_t{i} * width, first + i, width);
}

void WriteExecutable(const fs::path& path, const std::vector<std::string>& vehicle_types) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  image.Strings(UfoAt(7), vehicle_types);
  image.Strings(UfoAt(15), {"Overspawn"});
  image.Strings(UfoAt(19), Numbered("Alien", kAlienKinds));
  Counting(image, UfoAt(16), 45 * 21, 2, 0);
  Counting(image, UfoAt(52), 20 * 10, 2, 0);
  Counting(image, UfoAt(17), 20 * kAlienKinds, 4, kCrewTableValues);
  Counting(image, UfoAt(18), 10 * kAlienKinds, 4, kDefenceTableValues);
  Counting(image, UfoAt(20), 17 * 10, 2, 0);
}

class AlienCampaignTest : public SectionFixture {
 protected:
  AlienCampaignTest() : SectionFixture("alien-campaign") {
    WriteExecutable(ufo(), Numbered("Vehicle", 33));
    WriteExecutable(dir_ / "UFO2P.BAK", Numbered("Vehicle", 33));
  }
  void Load(const SectionLayout& layout) {
    OpenCityAlone();
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  std::string ValueText(int record, int field, int64_t value) {
    state().CurrentRecord = record;
    state().FieldValues(record, field) = value;
    return SectionValueText(editor_, field);
  }
};

// Crews and drop troops share the table at UfoOffsets[17], the drop troops after the ten crews;
// the building defences lie at UfoOffsets[18].
TEST_F(AlienCampaignTest, LoadoutsReadThreeRecordTypesFromTwoTables) {
  Load(kLoadoutsLayout);
  const SectionState& s = state();
  ASSERT_EQ(s.LastRecord, 29);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{13, 13, 13}));
  EXPECT_EQ(s.ValueListMax, 29);
  EXPECT_EQ(s.NameMode, 0);
  EXPECT_EQ(s.MirrorPass, 0);
  struct Case {
    int record;
    int type;
    int colour;
    const char* name;
    int64_t table;
    int64_t first_value;  // of field 0
  };
  const Case cases[] = {
      {0, 0, 7, "Alien Probe (C)", UfoAt(17), kCrewTableValues},
      {9, 0, 7, "Alien Mothership (C)", UfoAt(17) + 9 * kLoadoutSize, kCrewTableValues + 9 * kAlienKinds},
      {10, 1, 8, "Alien Probe (D)", UfoAt(17) + 10 * kLoadoutSize, kCrewTableValues + 10 * kAlienKinds},
      {19, 1, 8, "Alien Mothership (D)", UfoAt(17) + 19 * kLoadoutSize, kCrewTableValues + 19 * kAlienKinds},
      {20, 2, 7, "Incubator Chamber", UfoAt(18), kDefenceTableValues},
      {29, 2, 7, "Dimension Gate Generator", UfoAt(18) + 9 * kLoadoutSize,
       kDefenceTableValues + 9 * kAlienKinds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(s.RecordType[c.record], c.type);
    EXPECT_EQ(s.RecordColour[c.record], c.colour);
    EXPECT_EQ(s.TextGrid[c.record][0], c.name);
    for (int f : {0, 13}) {
      EXPECT_EQ(s.FieldPositions(c.record, f), c.table + 4 * f);
      EXPECT_EQ(s.FieldValues(c.record, f), c.first_value + f);
      EXPECT_EQ(s.BackupValues(c.record, f), c.first_value + f);
    }
  }
  // Every type names its fields after the alien kinds; each type has one comment for all of them.
  std::vector<std::string> comments;
  for (int t = 0; t < 3; ++t) {
    for (int f = 0; f < kAlienKinds; ++f) {
      EXPECT_EQ(s.FieldCatalogue[t][f].name, "Alien " + std::to_string(f));
      EXPECT_EQ(s.FieldCatalogue[t][f].comment, s.FieldCatalogue[t][0].comment);
    }
    comments.push_back(s.FieldCatalogue[t][0].comment);
  }
  EXPECT_NE(comments[0], comments[1]);
  EXPECT_EQ(comments[2], "Alien Building Defenses.");
  EXPECT_TRUE(comments[1].starts_with("UFO Drop Troops."));
}

TEST_F(AlienCampaignTest, ListsNameUfoTypesMissionsAndEscorts) {
  Load(kUfoMissionsLayout);
  EXPECT_EQ(state().LastRecord, 44);
  EXPECT_EQ(state().TextGrid[44][0], "Overspawn Mission 5");
  struct Case {
    int field;
    int64_t value;
    const char* text;
  };
  const Case missions[] = {
      {0, 0, "Vehicle 0"}, {2, 32, "Vehicle 32"},     {1, 33, "Overspawn"},  // the 34th vehicle type
      {0, 34, "34"},       {0, 65534, "65534"},       {0, 65535, "None"},
      {6, 4, "4"},         {6, 5, "Attack Building"}, {7, 10, "Overspawn Drop"},
      {8, 11, "Passive"},  {6, 65535, "65535"},       {9, 2, "UFO Type 3"},
      {10, 3, "3"},        {11, 65535, "None"},       {3, 65535, "65535"},
  };
  for (const Case& c : missions)
    EXPECT_EQ(ValueText(1, c.field, c.value), c.text) << c.field << " " << c.value;

  Load(kMissionPatternsLayout);
  EXPECT_EQ(state().TextGrid[19][0], "Week 20+");
  EXPECT_EQ(state().FieldCatalogue[0][9].name, "Mission Type 10");
  const Case patterns[] = {
      {0, 0, "0"},   {0, 3, "Infiltration Mission"}, {9, 4, "4"}, {9, 5, "Overspawn Drop Mission"},
      {9, 20, "20"},  // past the last entry of the list
  };
  for (const Case& c : patterns) EXPECT_EQ(ValueText(2, c.field, c.value), c.text) << c.value;
}

// Nothing is kept between two openings: a vehicle type renamed in the executable shows the next
// time either section opens.
TEST_F(AlienCampaignTest, RenamedVehicleTypesShowInTheMissionsAndTheGrowthRates) {
  Load(kGrowthRatesLayout);
  EXPECT_EQ(state().FieldCatalogue[0][1].name, "Vehicle 1");
  EXPECT_EQ(state().TextGrid[16][0], "Week 16+");
  EXPECT_EQ(state().FieldValues(16, 9), 16 * 10 + 9);
  state().CloseAllFiles();

  std::vector<std::string> renamed = Numbered("Vehicle", 33);
  renamed[1] = "Saucer";
  WriteExecutable(ufo(), renamed);
  Load(kGrowthRatesLayout);
  EXPECT_EQ(state().FieldCatalogue[0][1].name, "Saucer");
  EXPECT_EQ(state().FieldCatalogue[0][9].name, "Vehicle 9");
  Load(kUfoMissionsLayout);
  EXPECT_EQ(ValueText(0, 0, 1), "Saucer");
  EXPECT_EQ(ValueText(0, 0, 33), "Overspawn");
}

// Between editions the building defences' table moves by another distance than the crews' table
// (UfoOffsets[18] - UfoOffsets[17] differs), so a port must move each run with its own table.
TEST(LoadoutsPort, EachRunMovesWithItsOwnTable) {
  constexpr int kFrom = 3;
  constexpr int kTo = 0;
  auto at = [](int edition, int index) { return int64_t{kUfoOffsetTables[edition][index]} - 1; };
  ASSERT_NE(at(kFrom, 18) - at(kFrom, 17), at(kTo, 18) - at(kTo, 17));

  std::string from(static_cast<size_t>(kEditions[kFrom].ufo_size), '\0');
  auto put = [&](int64_t offset, int64_t value) {
    for (int i = 0; i < 4; ++i)
      from[static_cast<size_t>(offset + i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  for (int i = 0; i < 20 * kAlienKinds; ++i) put(at(kFrom, 17) + 4 * i, kCrewTableValues + i);
  for (int i = 0; i < 10 * kAlienKinds; ++i) put(at(kFrom, 18) + 4 * i, kDefenceTableValues + i);

  DecodedSection decoded = DecodeSection(kLoadoutsLayout, EditionImage(Executable::City, kFrom, from));
  ASSERT_EQ(decoded.error, "");
  std::string to(static_cast<size_t>(kEditions[kTo].ufo_size), '\0');
  EncodedSection encoded = EncodeSection(decoded.content, EditionImage(Executable::City, kTo, to));
  ASSERT_EQ(encoded.error, "");
  ApplyWrites(encoded.writes, to);

  auto value = [&](int64_t offset) {
    int64_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(to[static_cast<size_t>(offset + i)]);
    return v;
  };
  EXPECT_EQ(value(at(kTo, 17)), kCrewTableValues);
  EXPECT_EQ(value(at(kTo, 17) + 19 * kLoadoutSize + 52), kCrewTableValues + 20 * kAlienKinds - 1);
  EXPECT_EQ(value(at(kTo, 18)), kDefenceTableValues);
  EXPECT_EQ(value(at(kTo, 18) + 9 * kLoadoutSize + 52), kDefenceTableValues + 10 * kAlienKinds - 1);
  int64_t written = 0;
  for (const EncodedWrite& write : encoded.writes) written += static_cast<int64_t>(write.bytes.size());
  EXPECT_EQ(written, 30 * kLoadoutSize) << "the two tables and nothing else";
}

}  // namespace
}  // namespace quord
