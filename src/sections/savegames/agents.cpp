// Agents: 180 records of 206 bytes at byte 134506 of the city saved game, the name (26 bytes) the
// record name. Agent Inventories: 150 records of 158 bytes at 176368.
//
// Field 56 of an agent is no byte of the agent: it shows, and edits, the owner recorded in the
// agent's inventory (the inventory's first field), so that the user can make the two agree. The
// link table (every inventory's owner and where it is stored) is read with the section; every
// key keeps the agents' field 56 and the link table in step, and swap, insert and paste move the
// links with the agents, so no inventory is left naming an agent that moved and no two agents
// come to share one inventory.
#include "sections/savegames/agents.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "data/game_lists.h"
#include "engine/dispatch.h"
#include "engine/readers.h"
#include "sections/rules/agent_equipment.h"
#include "sections/savegames/city_save_tables.h"
#include "sections/savegames/field_runs.h"

namespace quord {

namespace {

using enum EditKind;

// The code for fields that are shown as bare numbers, or whose list is chosen elsewhere, as the
// dependent fields do it.
constexpr ListCode kNoList = ListCode::Plain;
// The value of a two-byte field with all bits set. It stands for "no inventory" in an agent's
// inventory number and for "no owner" in an inventory's first field.
constexpr int64_t kNone = 65535;
constexpr int kLastVehicleNamed = 70;  // agents sit in vehicles 0..70 only

// clang-format off
constexpr FieldRun kAgentRuns[] = {
    // count offset width kind           code                  name                              comment                   first number
    {1,     0,     26,   TextColumn(0), ListCode::Text,       "Name",                           kNoComment},
    {1,     26,    1,    TypeNumber,    kNoList,              "Count",                          kNoComment},
    {1,     27,    1,    TypeNumber,    kNoList,              "Unknown 3",                      kNoComment},
    {1,     28,    1,    TypeNumber,    kNoList,              "Unknown 4",                      kNoComment},
    {1,     29,    1,    TypeNumber,    kNoList,              "Unknown 5",                      kNoComment},
    {1,     30,    1,    TypeNumber,    kNoList,              "Unknown 4",                      kNoComment},
    {1,     31,    1,    TypeNumber,    kNoList,              "Unknown 7",                      kNoComment},
    {1,     32,    1,    TypeNumber,    kNoList,              "Unknown 8",                      kNoComment},
    {1,     33,    1,    TypeNumber,    ListRow(7),           "Status",                         kNoComment},
    {1,     34,    1,    NextEntry,     ListRow(4),           "Rank",                           kNoComment},
    {1,     35,    1,    NextEntry,     ListRow(2),           "Role",                           kNoComment},
    {1,     36,    2,    TypeNumber,    kNoList,              "Base",                           kNoComment},
    {1,     38,    2,    TypeNumber,    kNoList,              "Days In Service",                kNoComment},
    {1,     40,    2,    TypeNumber,    kNoList,              "Kills",                          kNoComment},
    {1,     42,    2,    TypeNumber,    kNoList,              "Missions",                       kNoComment},
    {1,     44,    1,    TypeNumber,    kNoList,              "Unknown 20",                     kNoComment},
    {1,     45,    1,    TypeNumber,    kNoList,              "Medals",                         kNoComment},
    {1,     46,    1,    TypeNumber,    kNoList,              "Starting Max Speed",             kNoComment},
    {1,     47,    1,    TypeNumber,    kNoList,              "Starting Max Health",            kNoComment},
    {1,     48,    1,    TypeNumber,    kNoList,              "Starting Stamina",               kNoComment},
    {1,     49,    1,    TypeNumber,    kNoList,              "Starting Reactions",             kNoComment},
    {1,     50,    1,    TypeNumber,    kNoList,              "Starting Strength",              kNoComment},
    {1,     51,    1,    TypeNumber,    kNoList,              "Starting Bravery (/10)",         kNoComment},
    {1,     52,    1,    TypeNumber,    kNoList,              "Starting Accuracy",              "Ingame: 100 - [value]."},
    {1,     53,    1,    TypeNumber,    kNoList,              "Starting Psi Energy",            kNoComment},
    {1,     54,    1,    TypeNumber,    kNoList,              "Starting Psi Attack",            kNoComment},
    {1,     55,    1,    TypeNumber,    kNoList,              "Starting Psi Defense",           kNoComment},
    {1,     56,    1,    TypeNumber,    kNoList,              "Score (?)",                      "Not tested."},
    {1,     57,    1,    NextEntry,     ListRow(2),           "Role",                           "This role is passed to the tactical game: a scientist can be made to fight."},
    {1,     58,    1,    TypeNumber,    kNoList,              "Current Max Speed",              kNoComment},
    {1,     59,    1,    TypeNumber,    kNoList,              "Current Max Health",             kNoComment},
    {1,     60,    1,    TypeNumber,    kNoList,              "Current Health",                 kNoComment},
    {1,     61,    1,    TypeNumber,    kNoList,              "Unknown 37",                     kNoComment},
    {1,     62,    1,    TypeNumber,    kNoList,              "Current Stamina",                kNoComment},
    {1,     63,    1,    TypeNumber,    kNoList,              "Current Reactions",              kNoComment},
    {1,     64,    1,    TypeNumber,    kNoList,              "Current Strength",               kNoComment},
    {1,     65,    1,    TypeNumber,    kNoList,              "Current Bravery (/10)",          kNoComment},
    {1,     66,    1,    TypeNumber,    kNoList,              "Current Psi Energy",             kNoComment},
    {1,     67,    1,    TypeNumber,    kNoList,              "Current Psi Attack",             kNoComment},
    {1,     68,    1,    TypeNumber,    kNoList,              "Current Psi Defense",            kNoComment},
    {1,     69,    1,    TypeNumber,    kNoList,              "Unknown 45",                     kNoComment},
    {1,     70,    1,    TypeNumber,    kNoList,              "Current Accuracy",               "Ingame: 100 - [value]."},
    {1,     71,    1,    TypeNumber,    kNoList,              "Unknown 47",                     kNoComment},
    {1,     72,    1,    TypeNumber,    kNoList,              "Unknown 48",                     kNoComment},
    {1,     73,    1,    TypeNumber,    kNoList,              "Biochemistry Skill",             kNoComment},
    {1,     74,    1,    TypeNumber,    kNoList,              "Quantum Physics Skill",          kNoComment},
    {1,     75,    1,    TypeNumber,    kNoList,              "Engineering Skill",              kNoComment},
    {1,     76,    1,    TypeNumber,    kNoList,              "Unknown 52",                     kNoComment},
    {1,     77,    1,    TypeNumber,    kNoList,              "Unknown 53",                     kNoComment},
    {1,     78,    1,    PickFromList,  ListRow(3),           "Armor (Legs)",                   kNoComment},
    {1,     79,    1,    PickFromList,  ListRow(3),           "Armor (Body)",                   kNoComment},
    {1,     80,    1,    PickFromList,  ListRow(3),           "Armor (Left Arm)",               kNoComment},
    {1,     81,    1,    PickFromList,  ListRow(3),           "Armor (Right Arm)",              kNoComment},
    {1,     82,    1,    PickFromList,  ListRow(3),           "Armor (Head)",                   kNoComment},
    {1,     83,    1,    PickFromList,  ListRow(3),           "Armor (Unknown)",                "Agent will not be able to equip items when this is active. Unknown if the armor actually protects him."},
    {1,     84,    2,    PickFromList,  ListRow(8),           "Inventory ID",                   "See [Agent Inventories]."},
    // Stored in the inventory table (see SyncInventoryLinks): no bytes of the agent.
    {1,     86,    0,    PickRecord,    ListCode::RecordName, "\xC0\x1A" "Inventory ID agent reference", "Just make sure it points to the name of the current agent."},
    {39,    86,    1,    TypeNumber,    kNoList,              "Unknown ",                       kNoComment,               62},
    {1,     125,   1,    NextEntry,     ListRow(5),           "Assignment Type",                "Invalid numbers can crash the game!"},
    {1,     126,   2,    PickDependent, kNoList,              "\xC0\x1A" "Assignment",          kNoComment},
    {1,     128,   2,    PickDependent, kNoList,              "Target Building",                "Also building of origin if unit in hire list."},
    {49,    130,   1,    TypeNumber,    kNoList,              "Unknown ",                       kNoComment,               106},
    {1,     179,   1,    NextEntry,     ListRow(6),           "Gender",                         "Brainsuckers do not attack androids, and the computer player uses no psi on them."},
    {1,     180,   1,    TypeNumber,    kNoList,              "Unknown 156",                    kNoComment},
    {1,     181,   1,    TypeNumber,    kNoList,              "Facial Image",                   "0-29 female human, 30-34 female hybrid, 35-64 male human, 65-69 male hybrid, 70-74 android."},
    {16,    182,   1,    TypeNumber,    kNoList,              "Unknown ",                       kNoComment,               158},
    {1,     198,   1,    TypeNumber,    kNoList,              "Assigned Project",               kNoComment},
    {1,     199,   1,    TypeNumber,    kNoList,              "Unknown 175",                    kNoComment},
    {1,     200,   1,    TypeNumber,    kNoList,              "Training (?)",                   kNoComment},
    {5,     201,   1,    TypeNumber,    kNoList,              "Unknown ",                       kNoComment,               177},
};
// clang-format on

constexpr int kAgentFields = 175;
// The owner row counts as a field although it has no bytes, so it takes number 56 and pushes the
// following fields up by one. A run added or removed above it shifts those numbers, and the
// agent_field constants and the bare 98 further down must follow.
static_assert(FieldCount(kAgentRuns) == kAgentFields);
// The runs lie end to end and the last one ends at 201 + 5 = 206, the record size. The owner row,
// with width 0 at offset 86, leaves this sum alone.
static_assert(RunsFill(kAgentRuns, kSavedAgentSize));

// The name keeps a zero byte after at most 25 characters.
constexpr int kNameEntry = kAgentNameBytes - 1;

// With an inventory, field 56 is two bytes (wherever the inventory's owner lies); without one it
// has no storage.
constexpr std::array<FieldDef, kAgentFields> AgentFields(bool with_inventory) {
  // Both variants start from the same runs and differ in one width, so a field keeps its number
  // when an agent changes from one type to the other.
  std::array<FieldDef, kAgentFields> fields = FieldsOfRuns<kAgentFields>(kAgentRuns);
  // Limits typing to 25 of the 26 bytes, which leaves room for the closing zero.
  fields[agent_field::kName].input_length = kNameEntry;
  // Two bytes, the width with which ReadAgentTables reads the owner. The bytes lie in the
  // inventory table, at the position SyncInventoryLinks gives the field.
  if (with_inventory) fields[agent_field::kInventoryOwner].width = 2;
  return fields;
}
constexpr auto kAgentFieldsWithInventory = AgentFields(true);
constexpr auto kAgentFieldsWithoutInventory = AgentFields(false);
// An agent's RecordType picks one of these two, and SyncInventoryLinks sets it again whenever the
// inventory number may have changed.
constexpr RecordTypeDef kAgentTypes[] = {{kAgentFieldsWithInventory}, {kAgentFieldsWithoutInventory}};

// The agents are declared with an inventory at first. FinishAgents then calls SyncInventoryLinks,
// which gives those without one the other type.
constexpr RecordRun kAgentTable[] = {
    {{.fixed_offset = kSavedAgentsOffset}, kSavedAgents, kSavedAgentSize, kAgentWithInventory},
};

// Serves both record types, since their fields have the same numbers and names.
std::string AgentFieldName(int field) {
  return NameOfRunField(kAgentRuns, field);
}
constexpr FieldNamesDef kAgentFieldNames[] = {
    {.source = FieldNameSource::Function, .record_type = kAgentWithInventory, .name_of = AgentFieldName},
    {.source = FieldNameSource::Function, .record_type = kAgentWithoutInventory, .name_of = AgentFieldName},
};

// These row numbers must agree with the ListRow(...) codes in the run table: ListRow(8) of
// "Inventory ID" is the row FinishAgents fills.
constexpr int kBuildingNamesRow = 1;
constexpr int kInventoryRow = 8;
// The codes have gaps, so the entries carry their numbers, unlike the plain text arrays below. The
// codes 1 and 3 are also the selectors in kAssignmentOfType.
constexpr ListEntry kAssignmentTypes[] = {{1, "Building"}, {3, "Vehicle"}, {255, "Inactive"}};
constexpr const char* kGenders[] = {"Male", "Female", "Android"};
constexpr const char* kStatuses[] = {"Active", "Inactive"};

// clang-format off
constexpr ValueListDef kAgentLists[] = {
    // row  source               start              count  texts       entries            slot
    BuildingNamesList(kBuildingNamesRow),
    {2,     ListSource::Strings, {.ufo_index = 31}, 4,     {},         {},                FileSlot::CityExecutable},
    {3,     ListSource::Strings, {.ufo_index = 3},  87,    {},         {},                FileSlot::CityExecutable},
    {4,     ListSource::Strings, {.ufo_index = 49}, 7,     {},         {},                FileSlot::CityExecutable},
    {5,     ListSource::Literal, {},                0,     {},         kAssignmentTypes},
    {6,     ListSource::Literal, {},                0,     kGenders},
    {7,     ListSource::Literal, {},                0,     kStatuses},
    // Row 8, "Inventory 1" ... "Inventory 150", is built with the section.
};

constexpr int kVehicleNamesColumn = 2;  // TextGrid column 2 of rows 0..70: the craft names

// The assignment names a building (type 1) or a vehicle (type 3) by number.
constexpr DependentCase kAssignmentOfType[] = {
    BuildingCase(1, kBuildingNamesRow),
    {3,            DependentSource::TextColumn, kVehicleNamesColumn, 0, kLastVehicleNamed + 1},
    {kAnySelector, DependentSource::TypedNumber},
};
// The target is looked up among the buildings whatever the assignment type is, even when the
// assignment itself names a vehicle.
constexpr DependentCase kAnyBuilding[] = {BuildingCase(kAnySelector, kBuildingNamesRow)};

// Rules are tied to a record type, so both fields are entered twice; with one entry missing, the
// list would be lost as soon as an agent gained or lost its inventory. Field 98 is "Target
// Building", at byte 128.
constexpr DependentListDef kAgentDependentLists[] = {
    // field                    selector                     cases              extra  record type
    {agent_field::kAssignment,  agent_field::kAssignmentType, kAssignmentOfType, {},    kAgentWithInventory},
    {agent_field::kAssignment,  agent_field::kAssignmentType, kAssignmentOfType, {},    kAgentWithoutInventory},
    {98,                        agent_field::kAssignmentType, kAnyBuilding,      {},    kAgentWithInventory},
    {98,                        agent_field::kAssignmentType, kAnyBuilding,      {},    kAgentWithoutInventory},
};
// clang-format on

constexpr int kBuildingColumns = 6;

// ---- the link table ---------------------------------------------------------------------------

struct InventoryLink {
  // Refers to the cell in AuxTable itself, so assigning to it changes the link table. It must not
  // be kept across anything that resizes the table.
  int64_t& owner;
  // Where the owner's two bytes lie in the saved game. It is a copy, since inventories do not
  // move.
  int64_t position;
};

// Valid numbers are 0 to 149. The value 65535 for "None" fails the test like any other number out
// of range, so callers need no separate check for it.
bool HasInventory(int64_t inventory) {
  return inventory >= 0 && inventory < kSavedInventories;
}

// AuxTable holds the buildings first and the links from kInventoryLinkRow on. LinkOf indexes
// without a check, so this test has to come before any use of the links.
bool HasLinkTable(const SectionState& state) {
  return static_cast<int>(state.AuxTable.size()) >= kInventoryLinkRow + kSavedInventories;
}

// Needs a number that passes HasInventory and a table that passes HasLinkTable. Cell 0 of the row
// is the owner, cell 1 its file position, in the order ReadAgentTables stores them.
InventoryLink LinkOf(SectionState& state, int64_t inventory) {
  std::vector<int64_t>& row = state.AuxTable[static_cast<size_t>(kInventoryLinkRow + inventory)];
  return {row[0], row[1]};
}

// The inventory whose owner an agent's field 56 was last set from, by the position it was given.
std::optional<int64_t> SyncedInventory(const SectionState& state, int agent) {
  // Without an inventory, field 56 borrows the position of the inventory number, which says
  // nothing about a link.
  if (state.TypeOf(agent) != kAgentWithInventory) return std::nullopt;
  // The position is used and not the inventory number, because the user may just have changed that
  // number while field 56 still shows the old inventory's owner. If it went from 3 to 7, the
  // position is still 176368 + 3 * 158 = 176842, and 474 / 158 gives 3, so inventory 7 does not
  // receive the owner of inventory 3.
  const int64_t position = state.FieldPositions(agent, agent_field::kInventoryOwner);
  const int64_t into_table = position - kSavedInventoriesOffset;
  // A position before the table, or one that is not the start of an inventory, cannot be an owner
  // field.
  if (into_table < 0 || into_table % kSavedInventorySize != 0) return std::nullopt;
  const int64_t inventory = into_table / kSavedInventorySize;
  return HasInventory(inventory) ? std::optional<int64_t>(inventory) : std::nullopt;
}

// An owner changed in an agent's field 56 (by Enter, a paste of a value, a mass edit, a restore)
// becomes the owner recorded for that inventory.
void TakeOwnerEdits(SectionState& state) {
  // Carries changes from the agents to the link table, the opposite direction of
  // SyncInventoryLinks. It has to run before that function, which overwrites field 56 from the
  // table.
  for (int a = 0; a <= state.LastRecord; ++a) {
    const std::optional<int64_t> inventory = SyncedInventory(state, a);
    // Agents without an inventory have no owner to hand over; their field 56 is just the filler
    // 65535.
    if (!inventory) continue;
    InventoryLink link = LinkOf(state, *inventory);
    const int64_t shown = state.FieldValues(a, agent_field::kInventoryOwner);
    if (shown != link.owner) link.owner = shown;
  }
}

// After two agents have exchanged places, whatever named the one names the other.
void RenumberOwners(SectionState& state, int a, int b) {
  // Goes through the inventories and not the two agents, because an inventory may name an agent
  // that does not itself use that inventory. Owners other than a and b are left as they are.
  for (int i = 0; i < kSavedInventories; ++i) {
    int64_t& owner = LinkOf(state, i).owner;
    if (owner == a) {
      // When agents 4 and 9 change places, owner 4 becomes 9 and owner 9 becomes 4. The else
      // matters: with two separate tests, a 4 just turned into 9 would be turned back.
      owner = b;
    } else if (owner == b) {
      owner = a;
    }
  }
}

// The records change places first, then the owners in the link table, and last field 56 is filled
// again from the table. Edits of field 56 must already be in the table, or the last step discards
// them; AgentRecordCommand sees to that.
void SwapAgents(Editor& editor, int a, int b) {
  SwapRecords(editor, a, b);
  RenumberOwners(editor.state, a, b);
  SyncInventoryLinks(editor);
}

// Swap and insert move the links with the agents; a paste copies everything but the inventory,
// which stays the target's own, so that no two agents share one.
bool AgentRecordCommand(Editor& editor, RecordCommand command, int from, int to) {
  SectionState& state = editor.state;
  // Returns false before anything has been changed when the link table is absent or a record
  // number is out of range.
  if (!HasLinkTable(state) || from < 0 || to < 0 || from > state.LastRecord || to > state.LastRecord)
    return false;
  // An owner typed but not yet in the link table would be lost in the SyncInventoryLinks call that
  // ends each of these commands.
  TakeOwnerEdits(state);
  switch (command) {
    case RecordCommand::Swap:
      if (from != to) SwapAgents(editor, to, from);
      break;
    case RecordCommand::Insert: {
      // Moves the agent by swaps of neighbours, so the owners are renumbered at each step. From 2
      // to 5 it swaps 2-3, 3-4 and 4-5: agent 2 arrives at 5, and the former 3, 4 and 5 become 2,
      // 3 and 4. With from equal to to, the loop does not run.
      const int step = to > from ? 1 : -1;
      for (int k = from; k != to; k += step) SwapAgents(editor, k, k + step);
      break;
    }
    case RecordCommand::Paste: {
      // Has to be read before PasteRecord, which overwrites the target with the source's inventory
      // number.
      const int64_t inventory = state.FieldValues(to, agent_field::kInventoryId);
      PasteRecord(editor, from, to);
      // Put back before the sync, because SyncInventoryLinks derives the target's type, owner and
      // owner position from this number.
      state.FieldValues(to, agent_field::kInventoryId) = inventory;
      SyncInventoryLinks(editor);
      break;
    }
  }
  return true;
}

// The order matters. An owner just typed goes into the link table first, under the inventory it
// was shown for; then field 56 is filled again from the current inventory number. So after a
// change from inventory 3 to 7, the agent shows the owner of 7. In reverse order, a typed owner
// would be overwritten before it was stored.
void AfterAgentKey(Editor& editor) {
  if (!HasLinkTable(editor.state)) return;
  TakeOwnerEdits(editor.state);
  SyncInventoryLinks(editor);
}

// ---- loading ----------------------------------------------------------------------------------

std::vector<std::vector<int64_t>> ReadAgentTables(const Editor& editor) {
  // The building rows must come first and the links directly after them, since LinkOf finds
  // inventory i at row kInventoryLinkRow + i.
  std::vector<std::vector<int64_t>> aux = ReadSavedBuildings(editor, kBuildingColumns);
  const GameFile& file = editor.state.SectionFile;
  // Checks the whole table, 150 * 158 = 23700 bytes, before the loop reads from it.
  RequireInside(file, kSavedInventoriesOffset, int64_t{kSavedInventories} * kSavedInventorySize);
  for (int i = 0; i < kSavedInventories; ++i) {
    const int64_t position = kSavedInventoriesOffset + int64_t{i} * kSavedInventorySize;
    // The cell order, owner and then position, is the one LinkOf relies on. The position is kept
    // so that field 56 can be pointed at these two bytes.
    aux.push_back({ReadValueAt(file, position, 2), position});
  }
  // The craft names agents' assignments name: read here, before the section is kept, so that a
  // file too short for them refuses the section.
  RequireInside(file, kSavedVehiclesOffset, int64_t{kLastVehicleNamed + 1} * kSavedVehicleSize);
  return aux;
}

// Grey (8) takes precedence over the role: an agent with 255 in either of the two fields is grey
// whatever its role.
int AgentColour(const SectionState& state, int agent) {
  constexpr int64_t kGreyed = 255;
  if (state.FieldValues(agent, agent_field::kBase) == kGreyed ||
      state.FieldValues(agent, agent_field::kGreyingUnknown) == kGreyed) {
    return 8;
  }
  // Indexed by role, 0 to 3. The range test below keeps other values out of the array and gives
  // them colour 7.
  constexpr int kRoleColours[] = {9, 10, 14, 12};
  const int64_t role = state.FieldValues(agent, agent_field::kRole);
  return role >= 0 && role < static_cast<int64_t>(std::size(kRoleColours)) ? kRoleColours[role] : 7;
}

// Completes the section once its records are read. The sync comes after the lists and names, and
// the loaded values are copied last, because field 56 has its proper value only after the sync.
void FinishAgents(Editor& editor) {
  SectionState& state = editor.state;
  // Numbers count from 0 and labels from 1, so the stored value 0 shows as "Inventory 1" and 149
  // as "Inventory 150".
  for (int i = 0; i < kSavedInventories; ++i)
    state.ValueLists.Set(kInventoryRow, i, "Inventory " + std::to_string(i + 1));
  // Entry 65535 lies far beyond the 150 inventories; the layout's value_list_max is 65535 to make
  // room for it.
  state.ValueLists.Set(kInventoryRow, static_cast<int>(kNone), "None");
  // Row v of the grid belongs to agent v, but column 2 holds the name of vehicle v. The two merely
  // share a row number, and the second condition keeps v within the rows that exist.
  for (int v = 0; v <= kLastVehicleNamed && v <= state.LastRecord; ++v) {
    state.TextGrid[v][kVehicleNamesColumn] = ReadSavedText(
        editor, kSavedVehiclesOffset + int64_t{v} * kSavedVehicleSize + kCraftNameOffset, kCraftNameBytes);
  }
  for (int a = 0; a <= state.LastRecord; ++a) state.RecordColour[a] = AgentColour(state, a);
  // Gives each agent its type and fills field 56, which has no bytes of its own in the agent's
  // record.
  SyncInventoryLinks(editor);
  for (int a = 0; a <= state.LastRecord; ++a) {
    // Makes the owner just filled in the loaded value too, so that field 56 does not differ from
    // it before the user has edited anything.
    state.LoadedValues(a, agent_field::kInventoryOwner) = state.FieldValues(a, agent_field::kInventoryOwner);
  }
}

// Field 56 names an agent of this section; the names are shown without their zero bytes.
std::optional<std::string> AgentValueText(const Editor& editor, int field) {
  // Other fields get no text from here.
  if (field != agent_field::kInventoryOwner) return std::nullopt;
  const SectionState& state = editor.state;
  const int64_t owner = state.FieldValues(state.CurrentRecord, field);
  // 65535 is tested first, as it would otherwise be printed as a number. A number within the
  // section gives that agent's name from grid column 0; any other, such as 200 with 180 agents, is
  // shown as it is.
  if (owner == kNone) return "None";
  if (owner >= 0 && owner <= state.LastRecord)
    return TrimZeros(state.TextGrid[static_cast<size_t>(owner)][0]);
  return std::to_string(owner);
}

// ---- Agent Inventories ------------------------------------------------------------------------

constexpr const char* kSlotNames[] = {
    "Right Hand",     "Left Hand",     "Right Leg",    "Left Leg",     "Right Belt 1", "Right Belt 2",
    "Right Belt 3",   "Right Belt 4",  "Left Belt 1",  "Left Belt 2",  "Left Belt 3",  "Left Belt 4",
    "Right Shoulder", "Left Shoulder", "Back Pack 1A", "Back Pack 1B", "Back Pack 1C", "Back Pack 1D",
    "Back Pack 2A",   "Back Pack 2B",  "Back Pack 2C", "Back Pack 2D", "Back Pack 3A", "Back Pack 3B",
    "Back Pack 3C",   "Back Pack 3D",  "Back Pack 4A", "Back Pack 4B", "Back Pack 4C", "Back Pack 4D",
    "Back Pack 5A",   "Back Pack 5B",  "Back Pack 5C", "Back Pack 5D",
};
constexpr int kSlots = 34;
// The slot count also sets the length of three runs below, and InventoryFieldName indexes the
// names with it, so the names and the count must change together.
static_assert(std::size(kSlotNames) == kSlots);

constexpr const char* kNoLowerComment = "No comment.";

// clang-format off
constexpr FieldRun kInventoryRuns[] = {
    // count  offset width kind          code        name                 comment          first number
    {1,       0,     2,    PickFromList, ListRow(2), "Agent",             kNoLowerComment},
    {kSlots,  2,     1,    PickFromList, ListRow(1), nullptr,             kNoLowerComment},  // the slots
    {1,       36,    1,    PickFromList, ListRow(1), "Armor (Left Arm)",  kNoLowerComment},
    {1,       37,    1,    PickFromList, ListRow(1), "Armor (Right Arm)", kNoLowerComment},
    {1,       38,    1,    PickFromList, ListRow(1), "Armor (Body)",      kNoLowerComment},
    {1,       39,    1,    PickFromList, ListRow(1), "Armor (Legs)",      kNoLowerComment},
    {1,       40,    1,    PickFromList, ListRow(1), "Armor (Head)",      kNoLowerComment},
    {1,       41,    1,    PickFromList, ListRow(1), "Armor (Unknown)",   kNoLowerComment},
    {12,      42,    1,    TypeNumber,   kNoList,    "Unknown ",          kNoLowerComment, 42},
    {kSlots,  54,    1,    TypeNumber,   kNoList,    nullptr,             kNoLowerComment},  // their ammunition
    {18,      88,    1,    TypeNumber,   kNoList,    "Unknown ",          kNoLowerComment, 92},
    {kSlots,  106,   1,    PickFromList, ListRow(3), nullptr,             kNoLowerComment},  // their weapon types
    {18,      140,   1,    TypeNumber,   kNoList,    "Unknown ",          kNoLowerComment, 140},
};
// clang-format on

constexpr int kInventoryFields = 157;
// Field numbers, not byte offsets: the agent field takes two bytes, so every later field f lies at
// byte f + 1.
constexpr int kFirstSlot = 1;
// One agent field, 34 slots, 6 armor fields and 12 unknown ones come before: 1 + 34 + 6 + 12 = 53,
// at byte 54.
constexpr int kFirstAmmo = 53;
// 53 + 34 ammunition fields + 18 unknown ones = 105, at byte 106. The assertions below check the
// total count and the bytes, not these three starts, so a changed run means working them out
// again.
constexpr int kFirstWeaponType = 105;
static_assert(FieldCount(kInventoryRuns) == kInventoryFields);
static_assert(RunsFill(kInventoryRuns, kSavedInventorySize));

constexpr auto kInventoryFieldDefs = FieldsOfRuns<kInventoryFields>(kInventoryRuns);
constexpr RecordTypeDef kInventoryType[] = {{kInventoryFieldDefs}};

constexpr RecordRun kInventoryTable[] = {
    {{.fixed_offset = kSavedInventoriesOffset}, kSavedInventories, kSavedInventorySize},
};

// A slot, its ammunition and its weapon type are named after the slot.
std::string InventoryFieldName(int field) {
  // Names a field if it lies in the block of 34 that starts at first, and gives nothing otherwise.
  // Field 55 is 2 past the first ammunition field, so it becomes "Right Leg Ammo".
  auto slot_name = [](int first, int f, const char* suffix) -> std::optional<std::string> {
    if (f < first || f >= first + kSlots) return std::nullopt;
    return std::string(kSlotNames[f - first]) + suffix;
  };
  if (auto name = slot_name(kFirstSlot, field, "")) return *name;
  if (auto name = slot_name(kFirstAmmo, field, " Ammo")) return *name;
  if (auto name = slot_name(kFirstWeaponType, field, " Weapon Type")) return *name;
  // Reached by the agent, armor and unknown fields. The three slot blocks have nullptr as their
  // name in the run table and must be answered above.
  return NameOfRunField(kInventoryRuns, field);
}
constexpr FieldNamesDef kInventoryFieldNames[] = {
    {.source = FieldNameSource::Function, .name_of = InventoryFieldName},
};

constexpr ListEntry kFiller[] = {{255, "Filler"}};
// Set after the weapon names in FinishInventories, so these texts are the ones that hold for 0 and
// 255.
constexpr ListEntry kWeaponTypeEntries[] = {{0, "None"}, {255, "N/A"}};
// Both numbers must match the ListRow(2) and ListRow(3) codes in kInventoryRuns.
constexpr int kAgentNamesRow = 2;
constexpr int kWeaponTypeRow = 3;

constexpr ValueListDef kInventoryLists[] = {
    {1, ListSource::Strings, {.ufo_index = 3}, 87, {}, kFiller, FileSlot::CityExecutable},
    // Row 2, the agents' names, and row 3, the weapon types, are built with the section.
};

// This section needs no extra table and uses the step for its check alone: a file too short for
// the 180 * 206 = 37080 bytes of agents is refused before FinishInventories reads the names.
std::vector<std::vector<int64_t>> CheckAgentNames(const Editor& editor) {
  RequireInside(editor.state.SectionFile, kSavedAgentsOffset, int64_t{kSavedAgents} * kSavedAgentSize);
  return {};
}

void FinishInventories(Editor& editor) {
  SectionState& state = editor.state;
  NameRecordsByNumber(state, "Iventory ");  // the game's own spelling
  for (int a = 0; a < kSavedAgents; ++a) {
    const std::string name =
        ReadSavedText(editor, kSavedAgentsOffset + int64_t{a} * kSavedAgentSize, kAgentNameBytes);
    // The list index is the agent's number, the same number an inventory stores as its owner.
    state.ValueLists.Set(kAgentNamesRow, a, TrimZeros(name));
  }
  const std::span<const char* const> weapons = kAgentEquipment3Layout.fixed_names;
  // A weapon type is the position of the name in the Agent Equipment layout's fixed names, so
  // reordering those names changes what is shown here.
  for (size_t i = 0; i < weapons.size(); ++i)
    state.ValueLists.Set(kWeaponTypeRow, static_cast<int>(i), weapons[i]);
  for (const ListEntry& entry : kWeaponTypeEntries)
    state.ValueLists.Set(kWeaponTypeRow, entry.index, entry.text);
  // An inventory without an owner is grey, the same colour 8 that marks greyed agents.
  for (int r = 0; r <= state.LastRecord; ++r)
    state.RecordColour[r] = state.FieldValues(r, 0) == kNone ? 8 : 7;
}

// The agents name their inventories by number: inventories never move (swap the agents instead),
// and a paste keeps the target's owner.
bool InventoryRecordCommand(Editor& editor, RecordCommand command, int from, int to) {
  SectionState& state = editor.state;
  // Swap and insert both end here. Moving an inventory would leave the agents' inventory numbers
  // pointing at other contents.
  if (command != RecordCommand::Paste) {
    ShowSectionMessage(editor, " Inventories not moved ",
                       " Agents name their inventories: swap the agents instead ");
    // Returns true although nothing has moved, because the message is the answer to the command.
    return true;
  }
  if (from < 0 || to < 0 || from > state.LastRecord || to > state.LastRecord) return true;
  // Field 0 is the owner. It is saved before the paste overwrites it and written back afterwards,
  // so the target receives the source's equipment but still belongs to the same agent.
  const int64_t owner = state.FieldValues(to, 0);
  PasteRecord(editor, from, to);
  state.FieldValues(to, 0) = owner;
  return true;
}

}  // namespace

// Derives three things for each agent from its inventory number and the link table: the record
// type, the owner shown in field 56 and that field's file position. It works from the table to the
// agents only, so owner edits must have gone through TakeOwnerEdits before. Calling it again
// without a change in between gives the same result.
void SyncInventoryLinks(Editor& editor) {
  SectionState& state = editor.state;
  if (!HasLinkTable(state)) return;
  for (int a = 0; a <= state.LastRecord; ++a) {
    const int64_t inventory = state.FieldValues(a, agent_field::kInventoryId);
    // References into the section state: the assignments below change the agent itself.
    int64_t& owner = state.FieldValues(a, agent_field::kInventoryOwner);
    uint32_t& position = state.FieldPositions(a, agent_field::kInventoryOwner);
    // Any number outside 0 to 149 counts as no inventory, not just 65535. The number itself is
    // left as it was found.
    if (!HasInventory(inventory)) {
      state.RecordType[a] = kAgentWithoutInventory;
      owner = kNone;
      // The field has width 0 in this type, so nothing is stored at this position. It just has to
      // lie outside the inventory table.
      position = state.FieldPositions(a, agent_field::kInventoryId);
      continue;
    }
    const InventoryLink link = LinkOf(state, inventory);
    state.RecordType[a] = kAgentWithInventory;
    owner = link.owner;
    // Pointing the field at the inventory's own bytes is what makes an edit of field 56 land in
    // the inventory, and what lets SyncedInventory recognise that inventory later.
    position = static_cast<uint32_t>(link.position);
  }
}

// The hooks depend on each other: aux_table reads the link table, finish uses it to fill field 56,
// and after_key and record_command keep the two in step from then on. Without the link table, the
// last two do nothing.
constexpr SectionLayout kAgentsLayout{
    .name = "Agents",
    .types = kAgentTypes,
    .runs = kAgentTable,
    .names = {},
    .lists = kAgentLists,
    .value_list_max = 65535,
    .name_mode = NameMode::Fixed,
    .field_names = kAgentFieldNames,
    .dependent_lists = kAgentDependentLists,
    .value_text = AgentValueText,
    .aux_table = ReadAgentTables,
    .finish = FinishAgents,
    .after_key = AfterAgentKey,
    .record_command = AgentRecordCommand,
};

// A value_list_max of 255 is enough here, since the highest entries set are "Filler" and "N/A" at
// 255 and the agents end at 179. There is no after_key, because the owner is an ordinary field of
// this record.
constexpr SectionLayout kAgentInventoriesLayout{
    .name = "Agent Inventories",
    .types = kInventoryType,
    .runs = kInventoryTable,
    .names = {},
    .lists = kInventoryLists,
    .value_list_max = 255,
    .name_mode = NameMode::Fixed,
    .field_names = kInventoryFieldNames,
    .aux_table = CheckAgentNames,
    .finish = FinishInventories,
    .record_command = InventoryRecordCommand,
};

}  // namespace quord
