// The irregular parts of the saved-game sections, on small hand-made saved games: the agents'
// links to their inventories (field 56 and its storage, swap, insert and paste), the inventories
// that never move, the vehicles' targets and the references renumbered when vehicles move, the
// relations' signed matrices and their names, the weekly comments of the organisations, the
// projects' signed counts, and a saved game too short for its table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/browse.h"
#include "engine/dispatch.h"
#include "engine/save.h"
#include "engine/value_entry.h"
#include "sections/savegames/agents.h"
#include "sections/savegames/city_blocks.h"
#include "sections/savegames/city_save_tables.h"
#include "sections/savegames/city_vehicles.h"
#include "sections/savegames/saved_organizations.h"
#include "sections/section_fixture.h"

namespace quord::testing {
namespace {

constexpr int64_t kCitySaveSize = 444928;
constexpr int64_t kUfoSize = 2861464;  // edition 0

int64_t AgentAt(int a, int offset) {
  return kSavedAgentsOffset + int64_t{a} * kSavedAgentSize + offset;
}
int64_t InventoryAt(int i) {
  return kSavedInventoriesOffset + int64_t{i} * kSavedInventorySize;
}
int64_t VehicleAt(int v, int offset) {
  return kSavedVehiclesOffset + int64_t{v} * kSavedVehicleSize + offset;
}

// A city saved game of zero bytes but what a test puts there, UFO2P.EXE with the building names,
// the editor on them as the city saved-game part menu opens them.
class SavedGameTest : public SectionFixture {
 protected:
  SavedGameTest() : SectionFixture("savegames") {
    ImageWriter exe(ufo(), kUfoSize);
    exe.Strings(UfoAt(kBuildingNamesIndex), Numbered("Tower", kBuildingTypeNameCount));
    exe.Strings(UfoAt(9), Numbered(" Org", 28, 3));
    // Every agent without an inventory, every inventory without an owner.
    for (int a = 0; a < kSavedAgents; ++a) save_.Value(AgentAt(a, 84), 65535, 2);
    for (int i = 0; i < kSavedInventories; ++i) save_.Value(InventoryAt(i), 65535, 2);
  }
  // The saved game as the test has made it so far, written out and opened.
  void Open(const SectionLayout& layout) {
    SectionState& s = state();
    s.CloseAllFiles();
    std::ofstream(dir_ / "SAVEGAME.00", std::ios::binary | std::ios::trunc) << save_.bytes;
    ASSERT_TRUE(s.SectionFile.Open(dir_ / "SAVEGAME.00"));
    ASSERT_TRUE(s.CompanionFile.Open(ufo()));
    ASSERT_TRUE(s.BackupFile.Open(ufo()));
    s.PartCode = 3;
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  std::string Saved() { return ReadAll(dir_ / "SAVEGAME.00"); }
  uint64_t SavedValue(int64_t offset, int width) { return ReadLittleEndian(Saved(), offset, width); }
  // The agent gets inventory i, and the inventory names owner.
  void GiveInventory(int agent, int inventory, int owner) {
    save_.Value(AgentAt(agent, 84), inventory, 2);
    save_.Value(InventoryAt(inventory), owner, 2);
  }
  std::string Shown(int record, int field) {
    state().CurrentRecord = record;
    return SectionValueText(editor_, field);
  }
  static uint64_t ReadLittleEndian(const std::string& bytes, int64_t offset, int width) {
    uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
    return value;
  }
  struct SaveBytes {
    std::string bytes = std::string(kCitySaveSize, '\0');
    void Value(int64_t offset, int64_t value, int width) {
      for (int i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void Bytes(int64_t offset, const std::string& text) { bytes.replace(offset, text.size(), text); }
  };
  SaveBytes save_;
};

// ---- agents and inventories ---------------------------------------------------------------------

TEST_F(SavedGameTest, AnAgentsOwnerFieldIsItsInventorysFirstFieldAndWithoutAnInventoryIsStoredNowhere) {
  GiveInventory(3, 7, 3);
  save_.Bytes(AgentAt(3, 0), "Ada Vance");
  Open(kAgentsLayout);
  SectionState& s = state();
  EXPECT_EQ(s.FieldValues(3, agent_field::kInventoryOwner), 3);
  EXPECT_EQ(s.FieldPositions(3, agent_field::kInventoryOwner), InventoryAt(7));
  EXPECT_EQ(Shown(3, agent_field::kInventoryOwner), "Ada Vance");
  EXPECT_EQ(Shown(4, agent_field::kInventoryOwner), "None");
  EXPECT_EQ(s.TypeOf(4), kAgentWithoutInventory);
  EXPECT_FALSE(SectionChanged(editor_)) << "the links read with the section are no change";
  // A save writes nothing for the owner of an agent without an inventory, whatever it holds.
  const std::string before = Saved();
  s.FieldValues(4, agent_field::kInventoryOwner) = 1234;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_EQ(Saved(), before);
}

TEST_F(SavedGameTest, ANewInventoryIdShowsThatInventorysOwnerAndAnEditedOwnerIsWrittenIntoTheInventory) {
  GiveInventory(0, 0, 0);
  save_.Value(InventoryAt(9), 42, 2);
  Open(kAgentsLayout);
  SectionState& s = state();
  s.FieldValues(0, agent_field::kInventoryId) = 9;
  kAgentsLayout.after_key(editor_);
  EXPECT_EQ(s.FieldValues(0, agent_field::kInventoryOwner), 42);
  s.FieldValues(0, agent_field::kInventoryOwner) = 0;  // the user points inventory 9 at agent 0
  kAgentsLayout.after_key(editor_);
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_EQ(SavedValue(AgentAt(0, 84), 2), 9u);
  EXPECT_EQ(SavedValue(InventoryAt(9), 2), 0u);
  EXPECT_EQ(SavedValue(InventoryAt(0), 2), 0u) << "the inventory given up keeps its bytes";
}

// Swap, insert and paste from the marked agent (from) to the current one (to).
struct LinkCase {
  RecordCommand command;
  int from;
  int to;
  std::vector<std::pair<int, int>> inventory_of;  // agent -> inventory afterwards
};

class AgentMoves : public SavedGameTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AgentMoves, EveryInventoryNamesTheAgentThatHoldsIt) {
  for (int a = 0; a < 4; ++a) GiveInventory(a, 10 + a, a);
  Open(kAgentsLayout);
  SectionState& s = state();
  ASSERT_TRUE(kAgentsLayout.record_command(editor_, GetParam().command, GetParam().from, GetParam().to));
  kAgentsLayout.after_key(editor_);
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  std::set<int64_t> inventories;
  for (const auto& [agent, inventory] : GetParam().inventory_of) {
    EXPECT_EQ(s.FieldValues(agent, agent_field::kInventoryId), inventory) << "agent " << agent;
    EXPECT_EQ(SavedValue(InventoryAt(inventory), 2), static_cast<uint64_t>(agent))
        << "inventory " << inventory;
    EXPECT_EQ(s.FieldValues(agent, agent_field::kInventoryOwner), agent);
  }
  for (int a = 0; a < 5; ++a) {
    const int64_t inventory = s.FieldValues(a, agent_field::kInventoryId);
    if (inventory < kSavedInventories) {
      EXPECT_TRUE(inventories.insert(inventory).second) << "shared " << inventory;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SwapInsertPaste, AgentMoves,
                         ::testing::Values(LinkCase{RecordCommand::Swap, 0, 3, {{0, 13}, {3, 10}, {1, 11}}},
                                           LinkCase{RecordCommand::Insert, 0, 2, {{2, 10}, {0, 11}, {1, 12}}},
                                           LinkCase{RecordCommand::Insert, 3, 1, {{1, 13}, {2, 11}, {3, 12}}},
                                           // The copy keeps its own inventory: agents never share one.
                                           LinkCase{RecordCommand::Paste, 0, 2, {{2, 12}, {0, 10}}},
                                           LinkCase{RecordCommand::Paste, 1, 4, {{1, 11}}}));

TEST_F(SavedGameTest, InventoriesNeverMoveAndAPasteKeepsItsOwner) {
  GiveInventory(0, 0, 0);
  GiveInventory(1, 1, 1);
  save_.Value(InventoryAt(0) + 2, 20, 1);  // a weapon in the right hand
  Open(kAgentInventoriesLayout);
  SectionState& s = state();
  EXPECT_EQ(s.TextGrid[0][0], "Iventory 1");
  for (RecordCommand command : {RecordCommand::Swap, RecordCommand::Insert}) {
    ASSERT_TRUE(kAgentInventoriesLayout.record_command(editor_, command, 0, 1));
    EXPECT_EQ(s.FieldValues(0, 0), 0);
    EXPECT_EQ(s.FieldValues(0, 1), 20);
  }
  ASSERT_TRUE(kAgentInventoriesLayout.record_command(editor_, RecordCommand::Paste, 0, 1));
  EXPECT_EQ(s.FieldValues(1, 0), 1) << "inventory 2 still belongs to agent 1";
  EXPECT_EQ(s.FieldValues(1, 1), 20);
}

// ---- vehicles --------------------------------------------------------------------------------

TEST_F(SavedGameTest, AVehiclesTargetIsABuildingAVehicleOrANumberByItsType) {
  save_.Value(kSavedBuildingsOffset + 5 * kSavedBuildingSize, 12, 2);   // building 5 is a "Tower 12"
  save_.Value(kSavedBuildingsOffset + 6 * kSavedBuildingSize, 140, 2);  // building 6 has no name
  save_.Bytes(VehicleAt(2, kCraftNameOffset), "Hawk 7");
  struct Case {
    int64_t type, target;
    std::string shown;
  } cases[] = {{0, 5, "Tower 12"}, {255, 5, "Tower 12"}, {0, 6, "140"}, {0, 120, "120"},
               {1, 2, "Hawk 7"},   {1, 80, "80"},        {2, 33, "33"}};
  for (int v = 0; v < static_cast<int>(std::size(cases)); ++v) {
    save_.Value(VehicleAt(v, 207), cases[v].type, 1);
    save_.Value(VehicleAt(v, 208), cases[v].target, 2);
  }
  Open(kCityVehiclesLayout);
  for (int v = 0; v < static_cast<int>(std::size(cases)); ++v) {
    EXPECT_EQ(Shown(v, vehicle_field::kTargetX), cases[v].shown) << "vehicle " << v;
  }
  state().FieldValues(0, vehicle_field::kTargetBuilding) = 6;
  EXPECT_EQ(Shown(0, vehicle_field::kTargetBuilding), "140");
}

TEST_F(SavedGameTest, MovingVehiclesRenumbersTheirTargetsUnlessAnAgentSitsInOne) {
  // Vehicle 0 targets vehicle 3, vehicle 5 targets vehicle 0.
  save_.Value(VehicleAt(0, 207), 1, 1);
  save_.Value(VehicleAt(0, 208), 3, 2);
  save_.Value(VehicleAt(5, 207), 1, 1);
  save_.Value(VehicleAt(5, 208), 0, 2);
  Open(kCityVehiclesLayout);
  SectionState& s = state();
  ASSERT_TRUE(kCityVehiclesLayout.record_command(editor_, RecordCommand::Swap, 0, 3));
  EXPECT_EQ(s.FieldValues(3, vehicle_field::kTargetX), 0) << "the moved vehicle still targets the one it did";
  EXPECT_EQ(s.FieldValues(5, vehicle_field::kTargetX), 3);
  ASSERT_TRUE(kCityVehiclesLayout.record_command(editor_, RecordCommand::Insert, 3, 1));
  EXPECT_EQ(s.FieldValues(1, vehicle_field::kTargetX), 0);
  EXPECT_EQ(s.FieldValues(5, vehicle_field::kTargetX), 1);

  // With an agent in vehicle 2 the vehicles stay where they are.
  save_.Value(AgentAt(0, 125), 3, 1);
  save_.Value(AgentAt(0, 126), 2, 2);
  Open(kCityVehiclesLayout);
  const int64_t before = s.FieldValues(0, vehicle_field::kTargetX);
  ASSERT_TRUE(kCityVehiclesLayout.record_command(editor_, RecordCommand::Insert, 0, 4));
  EXPECT_EQ(s.FieldValues(0, vehicle_field::kTargetX), before);
  EXPECT_FALSE(SectionChanged(editor_));
}

// ---- organisations, relations, projects ----------------------------------------------------

TEST_F(SavedGameTest, RelationsAreSignedBytesOfTwoMatricesNamedAfterEachOrganisationTwice) {
  save_.Value(kRelationsOffset + 28 * 2 + 5, 0x9C, 1);
  save_.Value(kRaidRelationsOffset + 28 * 2 + 5, 7, 1);
  Open(kRelationsLayout);
  SectionState& s = state();
  EXPECT_EQ(s.FieldValues(2, 10), -100);
  EXPECT_EQ(s.FieldValues(2, 11), 7);
  EXPECT_EQ(s.TextGrid[27][0], "Org 27") << "without the blanks around it";
  EXPECT_EQ(s.FieldCatalogue[0][10].name, "Org 5");
  EXPECT_EQ(s.FieldCatalogue[0][11].name, "Org 5");
  s.FieldValues(2, 10) = -128;
  ASSERT_EQ(SaveChanges(editor_, 1), 1);
  EXPECT_EQ(SavedValue(kRelationsOffset + 28 * 2 + 5, 1), 0x80u);
}

TEST_F(SavedGameTest, TheHistoriesCountTheWeeksDownToLastWeek) {
  Open(kSavedOrganizationsLayout);
  const std::vector<CatalogueEntry>& catalogue = state().FieldCatalogue[0];
  EXPECT_EQ(catalogue[11].comment, "51 weeks ago.");
  EXPECT_EQ(catalogue[60].comment, "2 weeks ago.");
  EXPECT_EQ(catalogue[61].comment, "Last week.");
  EXPECT_EQ(catalogue[112].comment, "Last week.");
  EXPECT_EQ(state().LastRecord, 26);
}

TEST_F(SavedGameTest, AProjectsCountsAreSignedAndAnUnusedProjectIsGrey) {
  save_.Bytes(kManufacturingProjectsOffset, std::string(16, '\xFF'));
  Open(kManufacturingProjectsLayout);
  EXPECT_EQ(state().FieldValues(0, 4), -1);
  EXPECT_EQ(Shown(0, 2), "None");
  EXPECT_EQ(state().RecordColour[0], 8);
  EXPECT_EQ(state().RecordColour[1], 7);
  EXPECT_EQ(state().TextGrid[99][0], "Project 100");
}

TEST_F(SavedGameTest, ASavedGameTooShortForItsTableIsRefusedNamingTheFile) {
  save_.bytes.resize(kOrganizedCrimeOffset + 40);
  Open(kCityVehiclesLayout);  // the vehicles lie well inside
  state().SectionFile.SetDisplayName("Savegame\\SAVEGAME.00");
  try {
    LoadSection(editor_, kOrganizedCrimeLayout);
    DescribeLayout(editor_, kOrganizedCrimeLayout);
    FAIL() << "the crime actions run past the end of the file";
  } catch (const DataOutsideFile& outside) {
    EXPECT_EQ(outside.file, "Savegame\\SAVEGAME.00");
  }
}

}  // namespace
}  // namespace quord::testing

namespace quord::testing {
namespace {

// + and - step numbers: on a text (the craft name) they do nothing, on a building reference they
// step the number.
TEST_F(SavedGameTest, StepsLeaveTextsAloneAndStepBuildingReferences) {
  Open(kCityVehiclesLayout);
  state().CurrentRecord = 0;
  state().CurrentField = vehicle_field::kCraftName;
  const std::string name = state().TextGrid[0][0];
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().TextGrid[0][0], name);
  Open(kOrganizedCrimeLayout);
  state().CurrentField = 2;
  ValueEntry(editor_, 1);
  EXPECT_EQ(state().FieldValues(0, 2), 1);
}

}  // namespace
}  // namespace quord::testing
