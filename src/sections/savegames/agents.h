#pragma once
// Agents and their inventories in a city saved game: the 180 agent slots (name, rank, role,
// stats, skills, armour, assignment) and the 150 inventories. The two tables are linked: an agent
// names its inventory by number ("Inventory ID") and the first field of each inventory names the
// agent it belongs to. The agents section keeps both sides consistent while the user edits.
#include "engine/editor.h"
#include "engine/layout.h"

namespace quord {

extern const SectionLayout kAgentsLayout;
extern const SectionLayout kAgentInventoriesLayout;

namespace agent_field {
constexpr int kName = 0;
constexpr int kRole = 10;
constexpr int kBase = 11;
constexpr int kInventoryId = 55;
constexpr int kInventoryOwner = 56;  // the owner recorded in the agent's inventory
constexpr int kAssignmentType = 96;
constexpr int kAssignment = 97;
constexpr int kGreyingUnknown = 101;
}  // namespace agent_field

// The record types of the agents: one whose inventory's owner is stored in the inventory table,
// and one without an inventory, whose owner field has no storage and is never written.
constexpr int kAgentWithInventory = 0;
constexpr int kAgentWithoutInventory = 1;

// The link table, kept in the AuxTable after the 109 buildings: per inventory its owner (the
// inventory's first field as the section holds it) and the position of that field.
constexpr int kInventoryLinkRow = 109;

// For every agent: field 56 and its storage from its "Inventory ID" (field 55): the owner recorded
// for that inventory, stored in the inventory's first two bytes; with no inventory (above 149)
// 65535, stored nowhere.
void SyncInventoryLinks(Editor& editor);

}  // namespace quord
