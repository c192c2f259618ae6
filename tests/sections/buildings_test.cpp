// The building files as sections: records named through the building types' name list of
// UFO2P.EXE (or, in Albuild.BLD, through their function), the count taken from the file, the
// colour of a building with aliens in it, renames within the list's room and only of types the
// list has, the type field bounded by the list, and the backup names and values.
#include "sections/mapfiles/buildings.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/dispatch.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "sections/map_file_fixture.h"
#include "sections/mapfiles/map_file_table.h"
#include "support/byte_checks.h"

namespace quord::testing {
namespace {

constexpr int kTypeField = 0;
constexpr int kFunctionField = 85;
constexpr int kOwnerField = 100;
constexpr int kEggsField = 106;
constexpr int kPodsField = 119;
constexpr int kUnknown6 = 5;
constexpr const char* kCityMap = "ufodata/CITYMAP1.BLD";
constexpr const char* kAlienMap = "ufodata/Albuild.BLD";

// Building r is of type r, function r % 59, owned by organisation r % 28, standing at (r, 2r) to
// (r + 2, 2r + 1); building 1 holds only Brainsucker Pods, building 2 Alien Eggs. The backup's
// buildings differ in field 5.
void FillBuilding(SectionContent& content, int r, bool backup) {
  content.Set(r, kTypeField, r);
  content.Set(r, 1, r);
  content.Set(r, 2, r + 2);
  content.Set(r, 3, 2 * r);
  content.Set(r, 4, 2 * r + 1);
  content.Set(r, kUnknown6, backup ? 99 : r);
  content.Set(r, kFunctionField, r % 59);
  content.Set(r, kOwnerField, r % 28);
  content.Set(r, kPodsField, r == 1 ? 3 : 0);
  content.Set(r, kEggsField, r == 2 ? 1 : 0);
}

class Buildings : public MapFileFixture {
 protected:
  void MakeCityMap(int records, const std::string& extra = "") {
    WriteCityExecutable();
    for (bool backup : {false, true}) {
      WriteMapFile(
          backup ? std::string("QUOR'BAK/") + kCityMap : kCityMap, kCityBuildingsLayout, records,
          [&](SectionContent& c, int r) { FillBuilding(c, r, backup); }, extra);
    }
  }
  void OpenCityMap(int records, const std::string& extra = "") {
    MakeCityMap(records, extra);
    OpenBuildings(kCityBuildingsLayout, kCityMap, 23);
  }
};

TEST_F(Buildings, RecordsAreListedUnderTheirTypesNameAndShowTheirLists) {
  OpenCityMap(40);
  state().FieldValues(7, kTypeField) = 136;  // past the name list
  EXPECT_EQ(state().RecordName(5), "Type 5");
  EXPECT_EQ(state().RecordName(7), "") << "no name past the list";
  EXPECT_EQ(ValueText(5, kTypeField), "Type 5");
  EXPECT_EQ(ValueText(7, kTypeField), "136");
  EXPECT_EQ(ValueText(5, kFunctionField), "Function 5");
  EXPECT_EQ(ValueText(5, kOwnerField), "Org 5");
  EXPECT_EQ(ValueText(5, 91), "No");
  EXPECT_EQ(state().FieldCatalogue[0][kUnknown6].name, "Unknown 6");
  EXPECT_EQ(state().FieldCatalogue[0][84].name, "Unknown 85");
  EXPECT_EQ(state().FieldCatalogue[0][kPodsField].name, "Brainsucker Pods");
  EXPECT_EQ(state().FieldPositions(3, kOwnerField), 3u * 226 + 200);
  EXPECT_EQ(state().FieldPositions(3, kPodsField), 3u * 226 + 225);

  // The record list draws the names in the records' colours: pods alone make a building red.
  DrawBrowse(editor_, true, false, false);
  const Screen& screen = console_.screen();
  EXPECT_EQ(screen.CellAt(2 + 5, 3).glyph, 'T');
  EXPECT_EQ(screen.CellAt(2 + 7, 3).glyph, ' ');
  EXPECT_EQ(state().RecordColour[0], 7);
  EXPECT_EQ(state().RecordColour[1], 4) << "Brainsucker Pods";
  EXPECT_EQ(state().RecordColour[2], 4) << "Alien Eggs";
  EXPECT_EQ(screen.CellAt(2 + 1, 3).fg, 4);
}

TEST_F(Buildings, AsManyRecordsAsTheFileHoldsUpTo109) {
  struct Case {
    int records;
    std::string extra;
    int shown;
    std::string notice;
  };
  const Case cases[] = {
      {40, "", 40, ""},
      {109, std::string(500, 'x'), 109, ""},  // a longer file shows its first 109 records
      {12, "xyz", 12, "ufodata\\CITYMAP1.BLD ends in a partial record of 3 bytes: it is kept as it is."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.records);
    OpenCityMap(c.records, c.extra);
    EXPECT_EQ(state().LastRecord, c.shown - 1);
    EXPECT_EQ(ShortFileNotice(editor_, MapFileTable[0]), c.notice);
  }
}

// A rename gives the type a new name for every building of that type; the name list keeps its
// length in UFO2P.EXE, the spare bytes going to the blanks after its last name.
TEST_F(Buildings, RenamingATypeRenamesItsBuildingsWithinTheListsRoom) {
  OpenCityMap(40);
  state().FieldValues(9, kTypeField) = 3;
  const std::string exe = Read("ufoexe/UFO2P.EXE");
  const std::string map = Read(kCityMap);
  state().CurrentRecord = 3;
  Run("\"Hut\" Enter", [&] { RenameCurrentRecord(editor_); });
  EXPECT_EQ(state().RecordName(3), "Hut");
  EXPECT_EQ(state().RecordName(9), "Hut");
  EXPECT_EQ(state().NameBudget[0][0], kTypeNamesSpare + 3);
  EXPECT_EQ(state().NameBudget[0][1], 47);
  ASSERT_EQ(SaveChanges(editor_, 1), 1);

  const std::string after = Read("ufoexe/UFO2P.EXE");
  std::vector<std::string> names = Numbered("Type", 136, kTypeNamesSpare + 3);
  names[3] = "Hut";
  std::string list;
  for (const std::string& name : names) list += name + std::string(1, '\0');
  EXPECT_EQ(after.substr(static_cast<size_t>(UfoAt(47)), list.size()), list);
  EXPECT_TRUE(ChangedOnlyWithin(exe, after, {{UfoAt(47), static_cast<int64_t>(list.size())}}));
  EXPECT_TRUE(ChangedOnlyWithin(map, Read(kCityMap), {{9 * kBuildingRecordSize, 2}}))
      << "the building file holds no names";

  // The input is as wide as the name and the spare bytes: nothing longer can be typed.
  Run("\"" + std::string(40, 'L') + "\" Enter", [&] { RenameCurrentRecord(editor_); });
  EXPECT_EQ(state().RecordName(3), std::string(3 + kTypeNamesSpare + 3, 'L'));
  EXPECT_EQ(state().NameBudget[0][0], 0);
}

// A building whose type lies past the name list has no name to rename, whatever its number.
TEST_F(Buildings, ATypeOutsideTheNameListIsNotRenamed) {
  OpenCityMap(40);
  for (int64_t type : {136, 200, 65535}) {
    state().FieldValues(4, kTypeField) = type;
    state().CurrentRecord = 4;
    Run("\"Hut\" Enter", [&] { RenameCurrentRecord(editor_); });
    EXPECT_EQ(state().NameBudget[0][0], kTypeNamesSpare) << type;
    for (size_t row = 0; row < state().TextGrid.size(); ++row) {
      EXPECT_EQ(state().TextGrid[row][0], "Type " + std::to_string(row)) << type;
    }
  }
  EXPECT_EQ(state().TextGrid.size(), 136u) << "the name list has rows of its own, not the records'";
}

// + and - step the type field through all 136 types, however few buildings the file has, and the
// picker offers every type.
TEST_F(Buildings, TheTypeFieldSpansTheNameListNotTheRecords) {
  OpenCityMap(40);
  state().CurrentRecord = 39;
  state().CurrentField = kTypeField;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(39, kTypeField), 40);
  state().FieldValues(39, kTypeField) = 135;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(39, kTypeField), 0) << "wraps after the last type";
  ValueEntry(editor_, 2);
  EXPECT_EQ(state().FieldValues(39, kTypeField), 135);

  Run("dump \"120\" Enter", [&] { ValueEntry(editor_, 3); });
  EXPECT_EQ(state().FieldValues(39, kTypeField), 120);
  EXPECT_EQ(state().RecordName(39), "Type 120");
}

TEST_F(Buildings, BackupNamesComeFromTheExecutablesBackupAndValuesFromTheFilesBackup) {
  OpenCityMap(10);
  EXPECT_EQ(state().TextGrid[0][2], "Old 0");
  EXPECT_EQ(state().TextGrid[1][2], "Type 1");
  EXPECT_EQ(state().BackupValues(4, kUnknown6), 99);
  EXPECT_EQ(state().BackupValues(4, kOwnerField), 4);

  state().CurrentRecord = 0;
  state().Focus = 0;
  RestoreRecord(editor_, 0, true);
  EXPECT_EQ(state().RecordName(0), "Old 0");
  EXPECT_EQ(state().FieldValues(0, kUnknown6), 99);
  EXPECT_EQ(state().NameBudget[0][0], kTypeNamesSpare + 1);
  EXPECT_TRUE(SectionChanged(editor_));
}

// In the alien dimension the records are named after their function, from the ten alien building
// names, and the type field is a plain number.
TEST_F(Buildings, AlbuildNamesItsRecordsAfterTheirFunction) {
  WriteCityExecutable();
  auto fill = [](SectionContent& c, int r) {
    c.Set(r, kTypeField, 50 + r);
    c.Set(r, kFunctionField, 9 - r);
  };
  WriteMapFile(kAlienMap, kAlienBuildingsLayout, 10, fill);
  WriteMapFile(std::string("QUOR'BAK/") + kAlienMap, kAlienBuildingsLayout, 10, fill);
  OpenBuildings(kAlienBuildingsLayout, kAlienMap, 28);
  EXPECT_EQ(state().LastRecord, 9);
  EXPECT_EQ(state().TextGrid.size(), 10u);
  EXPECT_EQ(state().RecordName(0), "Alien 9");
  EXPECT_EQ(ValueText(0, kTypeField), "50");
  EXPECT_EQ(ValueText(1, kFunctionField), "Alien 8");
  EXPECT_EQ(state().NameBudget[0][0], kAlienNamesSpare);

  const std::string exe = Read("ufoexe/UFO2P.EXE");
  state().CurrentRecord = 2;
  Run("\"Pit\" Enter", [&] { RenameCurrentRecord(editor_); });
  EXPECT_EQ(state().TextGrid[7][0], "Pit");
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  const std::string after = Read("ufoexe/UFO2P.EXE");
  const size_t at = static_cast<size_t>(UfoAt(50));
  EXPECT_EQ(after.substr(at + 8 * 7, 4), std::string("Pit\0", 4));
  int64_t room = 0;
  for (const std::string& name : Numbered("Alien", 10, kAlienNamesSpare)) room += name.size() + 1;
  EXPECT_TRUE(ChangedOnlyWithin(exe, after, {{UfoAt(50), room}}));
  const std::string last = "Alien 9" + std::string(kAlienNamesSpare + 4, ' ') + std::string(1, '\0');
  EXPECT_EQ(after.substr(at + static_cast<size_t>(room) - last.size(), last.size()), last)
      << "the four bytes \"Pit\" saves follow the last name as blanks";
}

}  // namespace
}  // namespace quord::testing
