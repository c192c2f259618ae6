// The vehicle equipment sections on a small synthetic city executable of the English pentium
// edition: the layout tables, where the records and names are read, the value lists, the decoding
// of the Equipment Effect and the record types of Vehicle Equipment 3.
#include "sections/rules/vehicle_equipment.h"

#include <gtest/gtest.h>

#include <string>

#include "data/editions.h"
#include "engine/browse.h"
#include "sections/rules/section_table.h"
#include "sections/section_fixture.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kEquipment = 49;
constexpr int kAmmoTypes = 15;
constexpr int kSpareBlanks = 3;  // trailing blanks of the last name of each name block

// The value a synthetic table of the city executable holds in field f of record r.
int64_t Synthetic(int r, int f, int width, bool backup) {
  // The explicit namespace picks the shared five-parameter function, with the tactical flag fixed
  // to false because all tables here belong to the city executable. Record 48, field 12 gives 48 *
  // 7 + 12 * 3 + 1 = 373, and 473 in the backup.
  return testing::Synthetic(r, f, width, false, backup);
}

// The image is a local, so its stream is closed when the function returns and the bytes are in the
// file before a test opens it.
void WriteExecutable(const fs::path& path, bool backup) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  // The prefix makes a name show which of the two files it was read from; the organisation names
  // below are the same in both.
  const std::string old = backup ? "Old " : "";
  image.Strings(UfoAt(4), Numbered(old + "Equipment", kEquipment, kSpareBlanks));
  image.Strings(UfoAt(12), Numbered(old + "Ammo", kAmmoTypes, kSpareBlanks));
  image.Strings(UfoAt(9), Numbered("Org", 28));
  for (const SectionLayout* layout :
       {&kVehicleEquipment1Layout, &kVehicleEquipment2Layout, &kVehicleEquipment3Layout})
    WriteSynthetic(image, *layout, Executable::City, backup);
  WriteSoundNames(image);
}

// Both files must exist before a test calls Load, so the constructor writes them; each test gets
// its own fixture object and temporary folder.
class VehicleEquipmentTest : public SectionFixture {
 protected:
  VehicleEquipmentTest() : SectionFixture("vehicle-equipment") {
    WriteExecutable(dir_ / "UFO2P.EXE", false);
    WriteExecutable(dir_ / "UFO2P.BAK", true);
  }

  // This hides the fixture's two-argument Load, which would also open TACP.EXE, a file not written
  // here. The order matters: the loader reads the opened files, and the describer works on what
  // the loader kept.
  void Load(const SectionLayout& layout) {
    OpenCityAlone();
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
};

// ---- The layout tables ---------------------------------------------------------------------------

TEST(VehicleEquipmentLayouts, FieldsFillTheirRecords) {
  struct Case {
    const SectionLayout* layout;
    size_t run;
    size_t fields;
  } cases[] = {
      {&kVehicleEquipment1Layout, 0, 14}, {&kVehicleEquipment2Layout, 0, 1},
      {&kVehicleEquipment3Layout, 0, 2},  {&kVehicleEquipment3Layout, 1, 17},
      {&kVehicleEquipment3Layout, 2, 9},
  };
  for (const Case& c : cases) {
    const RecordRun& run = c.layout->runs[c.run];
    const std::span<const FieldDef> fields = c.layout->types[static_cast<size_t>(run.record_type)].fields;
    SCOPED_TRACE(std::string(c.layout->name) + " run " + std::to_string(c.run));
    ASSERT_EQ(fields.size(), c.fields);
    // The sum of the widths so far is where the next field must start, so a gap or an overlap
    // fails at the first field after it. In run 0 of Vehicle Equipment 3, field 1 starts at 4 and
    // the sum ends at 6, the record size.
    int next = 0;
    for (const FieldDef& field : fields) {
      EXPECT_EQ(field.offset, next) << field.name;
      next += field.width;
    }
    EXPECT_EQ(next, run.record_size);
  }
}

// ---- Vehicle Equipment 1 -------------------------------------------------------------------------

TEST_F(VehicleEquipmentTest, EquipmentIsNamedFromItsNameBlock) {
  Load(kVehicleEquipment1Layout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 48);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{13}));
  EXPECT_EQ(s.NameMode, 1);
  EXPECT_EQ(s.ValueListMax, 65535);
  // The lines below index entry 0, so the test has to stop here if there is none.
  ASSERT_EQ(s.NameBudget.size(), 1u);
  EXPECT_EQ(s.NameBudget[0][0], kSpareBlanks);
  // This is the offset-table index the names were written at, UfoAt(4); for the ammunition names
  // it is 12.
  EXPECT_EQ(s.NameBudget[0][1], 4);
  // The current name comes without the block's three spare blanks, while the backup name below
  // keeps them.
  EXPECT_EQ(s.TextGrid[48][0], "Equipment 48");
  EXPECT_EQ(s.TextGrid[48][2], "Old Equipment 48" + std::string(kSpareBlanks, ' ')) << "backup names";
  for (int r : {0, 20, 48}) {
    EXPECT_EQ(s.FieldPositions(r, 13), UfoAt(36) + r * 24 + 22);
    EXPECT_EQ(s.FieldValues(r, 12), Synthetic(r, 12, 2, false));
    EXPECT_EQ(s.BackupValues(r, 12), Synthetic(r, 12, 2, true));
    EXPECT_EQ(s.RecordColour[r], 7);
  }
  // The literal is split because a hex escape takes in every hex digit that follows, and the E of
  // Equipment is one.
  EXPECT_EQ(s.FieldCatalogue[0][1].name,
            "\xC0\x1A"
            "Equipment Effect");
  EXPECT_EQ(s.FieldSpec[0][1].edit_kind, static_cast<int>(EditKind::PickDependent));
}

TEST_F(VehicleEquipmentTest, EquipmentListsNameTypesGroupsAmmunitionAndMakers) {
  Load(kVehicleEquipment1Layout);
  const ValueListTable& lists = state().ValueLists;
  EXPECT_EQ(lists.Get(1, 2), "Cargo");
  EXPECT_EQ(lists.Get(1, 3), "") << "type 3 has no name";
  EXPECT_EQ(lists.Get(1, 4), "None");
  EXPECT_EQ(lists.Get(2, 0), "SD Standard (0)");
  // This list runs through the effects of all three equipment types: entry 35 is weapon 24 after
  // the 11 entries of type 0.
  EXPECT_EQ(lists.Get(2, 35), "Disruptor Multi-Bomb Fragment(1)");
  EXPECT_EQ(lists.Get(2, 48), "Dimension Shifter (2)");
  EXPECT_EQ(lists.Get(3, 4), "None");
  EXPECT_EQ(lists.Get(4, 13), "Ammo 13");
  // The 15 ammunition names fill entries 0 to 14, and the next named entry is the None at 65535.
  EXPECT_EQ(lists.Get(4, 15), "");
  EXPECT_EQ(lists.Get(4, 65535), "None");
  EXPECT_EQ(lists.Get(5, 27), "Org 27");
}

// The Equipment Effect is a position within the slice of Vehicle Equipment 3 records that the
// Equipment Type selects.
TEST_F(VehicleEquipmentTest, TheEquipmentEffectIsDecodedByTheEquipmentType) {
  Load(kVehicleEquipment1Layout);
  // Type 0 selects effects 0 to 10, type 1 effects 11 to 35 and type 2 effects 36 to 48, so type 2
  // with effect 12 is 36 + 12 = 48. A position past the slice shows as its number, as does type 3,
  // while type 4 reads N/A whatever the effect.
  struct Case {
    int64_t type;
    int64_t effect;
    const char* text;
  } cases[] = {
      {0, 0, "SD Standard (0)"},
      {0, 10, "Metro Multipower Plus (0)"},
      {0, 11, "11"},
      {1, 0, "Bolter 4000 Laser Gun (1)"},
      {1, 24, "Disruptor Multi-Bomb Fragment(1)"},
      {1, 25, "25"},
      {2, 0, "Light Weapons Control (2)"},
      {2, 12, "Dimension Shifter (2)"},
      {2, 13, "13"},
      {4, 3, "N/A"},
      {4, 200, "N/A"},
      {3, 0, "0"},
  };
  // SectionValueText is given only a field and takes the record from here, so this must be the
  // record changed below.
  state().CurrentRecord = 5;
  for (const Case& c : cases) {
    state().FieldValues(5, 0) = c.type;
    state().FieldValues(5, 1) = c.effect;
    EXPECT_EQ(SectionValueText(editor_, 1), c.text) << c.type << "/" << c.effect;
  }
  state().FieldValues(5, 0) = 1;
  EXPECT_EQ(SectionValueText(editor_, 0), "Weapon");
}

// ---- Vehicle Equipment 2 -------------------------------------------------------------------------

TEST_F(VehicleEquipmentTest, AmmunitionIsNamedFromTheAmmunitionNames) {
  Load(kVehicleEquipment2Layout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 14);
  EXPECT_EQ(s.ValueListMax, 27);
  EXPECT_EQ(s.NameBudget[0][1], 12);
  EXPECT_EQ(s.TextGrid[14][0], "Ammo 14");
  EXPECT_EQ(s.FieldPositions(14, 0), UfoAt(37) + 28);
  EXPECT_EQ(s.ValueLists.Get(1, 27), "Org 27");
}

// ---- Vehicle Equipment 3 -------------------------------------------------------------------------

TEST_F(VehicleEquipmentTest, EffectsHaveThreeRecordTypes) {
  Load(kVehicleEquipment3Layout);
  const SectionState& s = state();
  EXPECT_EQ(s.LastRecord, 48);
  EXPECT_EQ(s.LastField, (std::vector<int32_t>{1, 16, 8}));
  EXPECT_EQ(s.NameMode, 0);
  // Positions count from the start of each run, not from record 0: record 35 is number 24 of the
  // second run, so its field 1 lies at 24 * 34 + 2.
  struct Case {
    int record;
    int type;
    int colour;
    int64_t position;  // of field 1
    const char* name;
  } cases[] = {
      {0, 0, 7, UfoAt(38) + 4, "SD Standard (0)"},
      {10, 0, 7, UfoAt(38) + 60 + 4, "Metro Multipower Plus (0)"},
      {11, 1, 8, UfoAt(39) + 2, "Bolter 4000 Laser Gun (1)"},
      {35, 1, 8, UfoAt(39) + 24 * 34 + 2, "Disruptor Multi-Bomb Fragment(1)"},
      {36, 2, 7, UfoAt(40) + 2, "Light Weapons Control (2)"},
      {48, 2, 7, UfoAt(40) + 12 * 18 + 2, "Dimension Shifter (2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(s.RecordType[c.record], c.type);
    EXPECT_EQ(s.RecordColour[c.record], c.colour);
    EXPECT_EQ(s.FieldPositions(c.record, 1), c.position);
    EXPECT_EQ(s.TextGrid[c.record][0], c.name);
  }
  EXPECT_EQ(s.FieldValues(0, 0), Synthetic(0, 0, 4, false)) << "Engine Power is 4 bytes";
}

TEST_F(VehicleEquipmentTest, WeaponFieldsNameWeaponsAndSounds) {
  Load(kVehicleEquipment3Layout);
  const SectionState& s = state();
  // The catalogue and the list codes are indexed by record type, not by record; type 1 covers
  // records 11 to 35.
  EXPECT_EQ(s.FieldCatalogue[1][13].name, "Splits In Projectile");
  EXPECT_EQ(s.FieldListCode[1][13], 2);
  EXPECT_EQ(s.ValueLists.Get(2, 0), "Bolter 4000 Laser Gun (1)");
  // Here list 2 holds the 25 weapons alone, counted from 0, so entry 24 names record 35.
  EXPECT_EQ(s.ValueLists.Get(2, 24), "Disruptor Multi-Bomb Fragment(1)");
  EXPECT_EQ(s.ValueLists.Get(2, 25), "");
  EXPECT_EQ(s.ValueLists.Get(2, 65535), "None");
  EXPECT_EQ(s.FieldListCode[1][14], 3);
  // The last of the 215 sounds, without the blanks that pad its name to 38 bytes or the filler
  // after them.
  EXPECT_EQ(s.ValueLists.Get(3, 214), "Sound 214");
  EXPECT_EQ(s.ValueLists.Get(3, 65535), "None");
  EXPECT_EQ(s.ValueLists.Get(1, 1), "Yes");
  EXPECT_EQ(s.FieldCatalogue[2][8].comment, "Not used.");
}

}  // namespace
}  // namespace quord
