#pragma once
// The three agent equipment sections, kept in both executables with the same layout: the general
// data of the 87 items (Agent Equipment 1), the data of each item class in three record layouts
// (Agent Equipment 2: armour, weapons, ammunition and other items) and the 44 ammunition effects
// (Agent Equipment 3). Each edits the copy in the part menu's executable and saves into the other
// executable as well.
#include <span>
#include <string>

#include "engine/layout.h"

namespace quord {

// Records of the three tables of Agent Equipment 2, in this order.
constexpr int kArmourRecords = 15;
constexpr int kWeaponRecords = 36;
constexpr int kOtherItemRecords = 41;

extern const SectionLayout kAgentEquipment1Layout;
extern const SectionLayout kAgentEquipment2Layout;
extern const SectionLayout kAgentEquipment3Layout;

}  // namespace quord
