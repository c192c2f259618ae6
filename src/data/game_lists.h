#pragma once
// Lists of the game that several tables use, and the program's own texts that several sections
// share.
#include <iterator>

namespace quord {

// The help comment of a field nothing more is known of.
inline constexpr const char* kNoComment = "No Comment.";

inline constexpr const char* kNoYes[] = {"No", "Yes"};

// The 23 damage modifier groups, "Human" .. "Gun Emplacement": the records of Damage Modifiers and
// the values of a unit's or an armour's damage modifier group.
inline constexpr const char* kDamageModifierGroups[] = {
    "Human",
    "Mutant",
    "Android",
    "Alien Egg",
    "Multiworm",
    "Hyperworm",
    "Chrysalis",
    "Brainsucker",
    "Queenspawn",
    "Anthropod",
    "Psimorph",
    "Spitter",
    "Megaspawn",
    "Popper",
    "Skeletoid",
    "Micronoid Aggregate",
    "Disruptor Shield",
    "Megapol Armor",
    "Marsec Armor",
    "X-COM Disruptor Armor",
    "Terrain (?)",
    "Terrain (?)",
    "Gun Emplacement",
};
static_assert(std::size(kDamageModifierGroups) == 23);

// The 24 equipment layouts of the craft, "UFO" .. "Griffon AFV": the records of Vehicle Equipment
// Layouts and the values of the layout a vehicle type or a city vehicle uses.
inline constexpr const char* kEquipmentLayoutNames[] = {
    "UFO",
    "Police Hovercar",
    "Airtaxi",
    "Rescue Transport",
    "Construction Vehicle",
    "Airtrans",
    "Space Liner",
    "Phoenix Hovercar",
    "Hoverbike",
    "Valkyrie Interceptor",
    "Hawk Air Warrior",
    "Dimension Probe",
    "Biotrans",
    "Explorer",
    "Retaliator",
    "Annihilator",
    "Autotaxi",
    "Autotrans",
    "Police Car",
    "Civilian Car",
    "Stormdog",
    "Wolfhound APC",
    "Blazer Turbo Bike",
    "Griffon AFV",
};
static_assert(std::size(kEquipmentLayoutNames) == 24);

// The single name of the 34th vehicle type (the Overspawn's), kept apart from the 33 at
// UfoOffsets[7]: lists of vehicle types take it as their entry 33.
constexpr int kExtraVehicleTypeIndex = 15;
constexpr int kExtraVehicleTypeEntry = 33;

}  // namespace quord
