// The Vehicles section on a small synthetic city executable of the English pentium edition: its two
// name blocks, the eight-character layout image, the top-down icons kept apart from the records,
// the names and decoding of the equipment slots and the equipment layouts it loads for its view.
#include "sections/rules/vehicles.h"

#include <gtest/gtest.h>

#include <string>

#include "data/equipment_layouts.h"
#include "engine/browse.h"
#include "engine/dispatch.h"
#include "engine/save.h"
#include "sections/section_fixture.h"
#include "support/byte_checks.h"

namespace quord {
namespace {

using namespace testing;

constexpr int kVehicles = 34;
constexpr int kTextField = 36;
constexpr int kIconField = 38;
constexpr int kSpareBlanks = 3;
// The 34th vehicle type's name as its block stores it, blanks included.
const std::string kExtraName = "Bike  ";
// Texts of the layout image with zero bytes inside, as the game's files may hold them.
std::string LayoutImage(int record, bool backup) {
  const std::string zero(1, '\0');
  return (backup ? "OLD" : "PAN") + zero + std::to_string(10 + record) + zero + "Z";
}

int64_t Synthetic(int r, int f, int width, bool backup) {
  return testing::Synthetic(r, f, width, false, backup);
}

// Layout l, slot s: position, size and type from the numbers, then three bytes the view never reads.
std::string LayoutBytes(int layout) {
  std::string bytes(362, '\0');
  bytes[0] = static_cast<char>((300 + layout) & 0xFF);
  bytes[1] = static_cast<char>((300 + layout) >> 8);
  for (int s = 0; s < kLayoutSlots; ++s) {
    for (int b = 0; b < 8; ++b)
      bytes[static_cast<size_t>(2 + 8 * s + b)] = static_cast<char>(b < 5 ? s + b : 0xEE);
  }
  return bytes;
}

void WriteExecutable(const fs::path& path, bool backup) {
  ImageWriter image(path, kEditions[kEdition].ufo_size);
  const std::string old = backup ? "Old " : "";
  image.Strings(UfoAt(7), Numbered(old + "Craft", 33, kSpareBlanks));
  image.Strings(UfoAt(15), {kExtraName});
  image.Strings(UfoAt(9), Numbered("Org", 28));
  image.Strings(UfoAt(4), Numbered("Equipment", 49));
  const std::span<const FieldDef> fields = kVehiclesLayout.types[0].fields;
  for (int r = 0; r < kVehicles; ++r) {
    for (size_t f = 0; f < fields.size(); ++f) {
      const FieldDef& field = fields[f];
      const int64_t at = field.table.ufo_index >= 0 ? UfoAt(field.table.ufo_index) + r * field.stride
                                                    : UfoAt(14) + r * 126 + field.offset;
      if (IsTextWidth(field.width)) {
        image.Bytes(at, LayoutImage(r, backup));
      } else {
        image.Value(at, Synthetic(r, static_cast<int>(f), field.width, backup), field.width);
      }
    }
  }
  for (int l = 0; l < kEquipmentLayouts; ++l) image.Bytes(UfoAt(41) + l * 362, LayoutBytes(l));
}

class VehiclesTest : public SectionFixture {
 protected:
  VehiclesTest() : SectionFixture("vehicles") {
    WriteExecutable(ufo(), false);
    WriteExecutable(dir_ / "UFO2P.BAK", true);
  }
  void Load() {
    OpenCityAlone();
    LoadSection(editor_, kVehiclesLayout);
    DescribeLayout(editor_, kVehiclesLayout);
  }
};

// Types 0..32 are named from one block, trimmed, their blanks the block's room; the 34th from its
// own block, as stored, with no room to grow.
TEST_F(VehiclesTest, TheNamesComeFromTwoBlocks) {
  Load();
  const SectionState& s = state();
  ASSERT_EQ(s.NameBudget.size(), 2u);
  EXPECT_EQ(s.NameBudget[0][0], kSpareBlanks);
  EXPECT_EQ(s.NameBudget[0][1], 7);
  EXPECT_EQ(s.NameBudget[1][0], 0);
  EXPECT_EQ(s.NameBudget[1][1], 15);
  EXPECT_EQ(s.TextGrid[32][0], "Craft 32");
  EXPECT_EQ(s.TextGrid[33][0], kExtraName);
  EXPECT_EQ(s.TextGrid[33][1], kExtraName);
  EXPECT_EQ(s.TextGrid[33][2], kExtraName) << "the backup's copy";
  EXPECT_EQ(s.TextGrid[0][2], "Old Craft 0");
  for (int r = 0; r < kVehicles; ++r) EXPECT_EQ(s.NameGroup[r], r == 33 ? 1 : 0) << r;
}

// A shorter 34th name leaves its blanks in its own block; the first block keeps every byte.
TEST_F(VehiclesTest, TheLastNameIsWrittenIntoItsOwnBlock) {
  Load();
  const std::string before = ReadAll(ufo());
  state().TextGrid[33][0] = "Bik";
  state().NameBudget[1][0] += 3;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const std::string after = ReadAll(ufo());
  EXPECT_EQ(after.substr(static_cast<size_t>(UfoAt(15)), 7), "Bik   " + std::string(1, '\0'));
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{UfoAt(15), 7}}));
}

TEST_F(VehiclesTest, TheLayoutImageIsAnEightCharacterText) {
  Load();
  const SectionState& s = state();
  EXPECT_EQ(s.FieldSpec[0][kTextField].width, 8);
  EXPECT_EQ(s.FieldSpec[0][kTextField].edit_kind, 3);
  EXPECT_EQ(s.FieldListCode[0][kTextField], kListText);
  for (int r : {0, 33}) {
    EXPECT_EQ(s.FieldPositions(r, kTextField), UfoAt(14) + r * 126 + 71);
    EXPECT_EQ(s.TextGrid[r][3], LayoutImage(r, false)) << "all eight bytes, zero bytes included";
    EXPECT_EQ(s.TextGrid[r][4], LayoutImage(r, false));
    EXPECT_EQ(s.TextGrid[r][5], LayoutImage(r, true));
  }
}

// R puts back the backup's eight bytes exactly, and the save writes them at the field's place.
TEST_F(VehiclesTest, RestoringTheLayoutImagePutsBackTheBackupsBytes) {
  Load();
  const std::string before = ReadAll(ufo());
  state().TextGrid[5][3] = "CHANGED!";
  RestoreField(editor_, 5, kTextField, true);
  EXPECT_EQ(state().TextGrid[5][3], LayoutImage(5, true));
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const int64_t at = UfoAt(14) + 5 * 126 + 71;
  const std::string after = ReadAll(ufo());
  EXPECT_EQ(after.substr(static_cast<size_t>(at), 8), LayoutImage(5, true));
  EXPECT_TRUE(ChangedOnlyWithin(before, after, {{at, 8}}));
}

TEST_F(VehiclesTest, TheTopDownIconLiesInATableOfItsOwn) {
  Load();
  EXPECT_EQ(state().FieldCatalogue[0][kIconField].name, "Top-Down Icon");
  for (int r : {0, 17, 33}) {
    EXPECT_EQ(state().FieldPositions(r, kIconField), UfoAt(57) + 2 * r);
    EXPECT_EQ(state().FieldValues(r, kIconField), Synthetic(r, kIconField, 2, false));
    EXPECT_EQ(state().BackupValues(r, kIconField), Synthetic(r, kIconField, 2, true));
  }
  EXPECT_EQ(state().FieldPositions(0, kIconField + 1), UfoAt(14) + 80)
      << "the field after it is back in the record";
}

// Slot i is field 40 + i; the names count 1 to 39, then 41 to 46.
TEST_F(VehiclesTest, EquipmentSlotsAreNamedAndDecoded) {
  Load();
  const std::vector<CatalogueEntry>& catalogue = state().FieldCatalogue[0];
  EXPECT_EQ(catalogue[40].name, "Equipment Slot 1");
  EXPECT_EQ(catalogue[78].name, "Equipment Slot 39");
  EXPECT_EQ(catalogue[79].name, "Equipment Slot 41");
  EXPECT_EQ(catalogue[84].name, "Equipment Slot 46");
  EXPECT_EQ(state().LastField[0], 84);
  struct Case {
    int64_t value;
    const char* text;
  } cases[] = {{0, "Equipment 0"}, {48, "Equipment 48"}, {49, "49"},
               {254, "254"},       {255, "Filler"},      {256, "256"}};
  for (const Case& c : cases) {
    state().FieldValues(2, 50) = c.value;
    EXPECT_EQ(ValueText(2, 50), c.text) << c.value;
  }
}

// Each layout's slot count, then per slot the five bytes of position, size and type; the three
// bytes after them in each slot are not read.
TEST_F(VehiclesTest, TheEquipmentLayoutsAreLoadedForTheView) {
  Load();
  const std::vector<std::vector<int64_t>>& layouts = state().AuxTable;
  ASSERT_EQ(layouts.size(), 24u);
  for (int l : {0, 23}) {
    ASSERT_EQ(layouts[l].size(), 226u);
    EXPECT_EQ(layouts[l][0], 300 + l);
    for (int s : {0, 44}) {
      EXPECT_EQ(layouts[l][AuxColumnOf(s, SlotColumn::X)], s);
      EXPECT_EQ(layouts[l][AuxColumnOf(s, SlotColumn::Type)], s + 4);
    }
  }
  EXPECT_EQ(state().ViewKind, static_cast<int>(ViewKind::VehicleLayout));
}

TEST_F(VehiclesTest, AFileTooShortForTheLayoutsIsRefused) {
  fs::resize_file(ufo(), static_cast<uintmax_t>(UfoAt(41) + 100));
  OpenCityAlone();
  LoadSection(editor_, kVehiclesLayout);
  EXPECT_THROW(DescribeLayout(editor_, kVehiclesLayout), DataOutsideFile);
}

}  // namespace
}  // namespace quord
