// The names of the demo game: items, craft, organisations, buildings and the small lists the
// executables hold. Where the editor's own lists name the game's things, these lists use the same
// names; the rest are invented in the game's style. Every list fits the smallest room its block
// has in any of the five editions (the room check says so when one does not).
#include <array>

#include "demo/demo_parts.h"

namespace quord::demo {

namespace {

// Turns a braced list of literals into owned strings. The braces in the return pick vector's
// iterator-range constructor, since the initializer_list's iterators are pointers to const char*
// and can't themselves become strings.
std::vector<std::string> Strings(std::initializer_list<const char*> names) {
  return {names.begin(), names.end()};
}

// The position in this table is the item number used throughout the demo: 0 to 14 are armour, 15
// to 50 weapons and 51 to 86 the rest. The last column is a separate index within the item's
// class, and it isn't always the position less the start of the class: the third group starts at 1
// and skips 34 and 37 to 39. Medi-Kit, for example, is item 79 but number 29 in its class.
// Inserting or moving a row therefore shifts the item numbers in kProducedItems and the armour
// limit of 15 used for the production rules.
constexpr AgentItem kAgentItems[] = {
    {"Megapol Leg Armor", ItemClass::Armour, 0},
    {"Megapol Body Armor", ItemClass::Armour, 1},
    {"Megapol Left Arm Armor", ItemClass::Armour, 2},
    {"Megapol Right Arm Armor", ItemClass::Armour, 3},
    {"Megapol Helmet", ItemClass::Armour, 4},
    {"Marsec Leg Units", ItemClass::Armour, 5},
    {"Marsec Body Unit", ItemClass::Armour, 6},
    {"Marsec Left Arm Unit", ItemClass::Armour, 7},
    {"Marsec Right Arm Unit", ItemClass::Armour, 8},
    {"Marsec Head Unit", ItemClass::Armour, 9},
    {"X-COM Leg Shields", ItemClass::Armour, 10},
    {"X-COM Body Shield", ItemClass::Armour, 11},
    {"X-COM Left Arm Shield", ItemClass::Armour, 12},
    {"X-COM Right Arm Shield", ItemClass::Armour, 13},
    {"X-COM Head Shield", ItemClass::Armour, 14},
    {"Megapol AP Grenade", ItemClass::Weapon, 0},
    {"Megapol Stun Grenade", ItemClass::Weapon, 1},
    {"Megapol Smoke Grenade", ItemClass::Weapon, 2},
    {"Marsec Proximity Mine", ItemClass::Weapon, 3},
    {"Marsec High Explosive", ItemClass::Weapon, 4},
    {"Megapol Lawpistol", ItemClass::Weapon, 5},
    {"Marsec M4000 Machine Gun", ItemClass::Weapon, 6},
    {"Megapol Laser Sniper Gun", ItemClass::Weapon, 7},
    {"Megapol Auto Cannon", ItemClass::Weapon, 8},
    {"Megapol Plasma Gun", ItemClass::Weapon, 9},
    {"MarSec Heavy Launcher", ItemClass::Weapon, 10},
    {"MarSec MiniLauncher", ItemClass::Weapon, 11},
    {"Megapol Stun Grapple", ItemClass::Weapon, 12},
    {"Alien Gas Grenade", ItemClass::Weapon, 13},
    {"Tracker Gun", ItemClass::Weapon, 14},
    {"Psi Grenade", ItemClass::Weapon, 15},
    {"Forceweb", ItemClass::Weapon, 16},
    {"Toxigun", ItemClass::Weapon, 17},
    {"Dimension Destabiliser", ItemClass::Weapon, 18},
    {"Disruptor Gun", ItemClass::Weapon, 19},
    {"Devastator Cannon", ItemClass::Weapon, 20},
    {"Boomeroid", ItemClass::Weapon, 21},
    {"Power Sword", ItemClass::Weapon, 22},
    {"Brainsucker Launcher", ItemClass::Weapon, 23},
    {"Entropy Launcher", ItemClass::Weapon, 24},
    {"Dimension Missile Launcher", ItemClass::Weapon, 25},
    {"Vortex Mine", ItemClass::Weapon, 26},
    {"Incendiary Grenade", ItemClass::Weapon, 27},
    {"Megaspawn's Disruptor", ItemClass::Weapon, 28},
    {"Megaspawn's Launcher", ItemClass::Weapon, 29},
    {"Spitter's Vomit Funnel", ItemClass::Weapon, 30},
    {"Multiworm's Spit", ItemClass::Weapon, 31},
    {"Alien Egg's Vomit Funnel", ItemClass::Weapon, 32},
    {"Hyperworm's Bite", ItemClass::Weapon, 33},
    {"Queenspawn's Tentacles", ItemClass::Weapon, 34},
    {"Popper's Bomb", ItemClass::Weapon, 35},
    {"Megapol Lawpistol Clip", ItemClass::Other, 1},
    {"Marsec M4000 Gun Clip", ItemClass::Other, 2},
    {"Megapol Laser Pod", ItemClass::Other, 3},
    {"Auto Cannon AP Clip", ItemClass::Other, 4},
    {"Auto Cannon HE Clip", ItemClass::Other, 5},
    {"Auto Cannon IN Clip", ItemClass::Other, 6},
    {"Megapol Plasma Pod", ItemClass::Other, 7},
    {"Heavy Launcher AG Missile", ItemClass::Other, 8},
    {"Heavy Launcher HE Missile", ItemClass::Other, 9},
    {"Heavy Launcher IN Missile", ItemClass::Other, 10},
    {"MiniLauncher AG Missile", ItemClass::Other, 11},
    {"MiniLauncher HE Missile", ItemClass::Other, 12},
    {"MiniLauncher IN Missile", ItemClass::Other, 13},
    {"Structure Probe", ItemClass::Other, 14},
    {"Vortex Analyser", ItemClass::Other, 15},
    {"Multi-Tracker", ItemClass::Other, 16},
    {"Toxigun A-Clip", ItemClass::Other, 17},
    {"Toxigun B-Clip", ItemClass::Other, 18},
    {"Toxigun C-Clip", ItemClass::Other, 19},
    {"Mind Shield", ItemClass::Other, 20},
    {"Mind Bender", ItemClass::Other, 21},
    {"Alien Detector", ItemClass::Other, 22},
    {"Dimension Missile", ItemClass::Other, 23},
    {"Personal Disruptor Shield", ItemClass::Other, 24},
    {"Personal Teleporter", ItemClass::Other, 25},
    {"Personal Cloaking Field", ItemClass::Other, 26},
    {"Dimension Force Field", ItemClass::Other, 27},
    {"Energy Pod", ItemClass::Other, 28},
    {"Medi-Kit", ItemClass::Other, 29},
    {"Motion Scanner", ItemClass::Other, 30},
    {"Brainsucker Pod", ItemClass::Other, 31},
    {"Entropy Pod", ItemClass::Other, 32},
    {"Tracker Gun Clip", ItemClass::Other, 33},
    {"Psiclone", ItemClass::Other, 35},
    {"Elerium", ItemClass::Other, 36},
    {"Alien Artifact", ItemClass::Other, 40},
};
// The agent items fill the tail of the 185 market records, from record 98 on, and 98 + 87 = 185.
// One row more or less would put this table out of step with the market.
static_assert(std::size(kAgentItems) == 87);

// Manufacturing: what the 43 production rules make (group, index in that group's list).
constexpr ProducedItem kProducedItems[] = {
    {1, 20}, {1, 51}, {1, 21}, {1, 52}, {1, 22}, {1, 53}, {1, 23}, {1, 54}, {1, 55}, {1, 56}, {1, 24},
    {1, 57}, {1, 25}, {1, 58}, {1, 59}, {1, 60}, {1, 26}, {1, 61}, {1, 62}, {1, 63}, {1, 15}, {1, 16},
    {1, 17}, {1, 18}, {1, 19}, {1, 79}, {1, 80}, {1, 1},  {1, 6},  {1, 11}, {0, 11}, {0, 12}, {0, 13},
    {0, 14}, {0, 15}, {2, 0},  {2, 1},  {2, 2},  {2, 5},  {3, 17}, {3, 18}, {3, 29}, {3, 30},
};
// ManufacturingValues compares this count with the number of records in its section and gives up
// with a message when they differ.
static_assert(std::size(kProducedItems) == 43);

}  // namespace

// The span points at a constant with static storage, so callers may keep it for the life of the
// program.
std::span<const AgentItem> AgentItems() {
  return kAgentItems;
}

// Keeps the table's order, so an item number indexes this list and kAgentItems alike.
std::vector<std::string> AgentItemNames() {
  std::vector<std::string> names;
  for (const AgentItem& item : kAgentItems) names.emplace_back(item.name);
  return names;
}

// The order carries meaning by range: 0 to 10 are engines, 11 to 35 weapons and 36 to 48 other
// modules. SoundNames cuts the list at 11 and 36, and kProducedItems refers to entries 11 to 15,
// so a name added in the middle needs both changed. The 49 entries match market records 34 to 82.
// Some names, such as "Dimension Missile", also appear among the ammunition, so a name alone
// doesn't identify a thing; its group and position do.
std::vector<std::string> VehicleEquipmentNames() {
  return Strings({
      "SD Standard",
      "SD Turbo",
      "SD Hyper",
      "SD Multipower",
      "Metro Standard",
      "Metro Turbo",
      "Metro Hyper",
      "Metro Multipower",
      "Bio-Drive",
      "Advanced Bio-Drive",
      "Metro Multipower Plus",
      // weapons
      "Bolter 4000 Laser Gun",
      "Lancer Laser Cannon",
      "Airguard Cannon",
      "Janitor Missile Launcher",
      "Justice Missile Launcher",
      "Prophet Missile Launcher",
      "Retribution Launcher",
      "Glaive Missile Launcher",
      "Valkyrie Laser",
      "Plasma Cannon",
      "Rail Gun",
      "Stasis Field",
      "Tractor Beam",
      "Disruptor Beam",
      "Disruptor Cannon",
      "Disruptor Bomb Launcher",
      "Multi-Bomb Launcher",
      "Dimension Missile",
      "Alien Blaster Bomb",
      "Lancer Missile",
      "Dimension Destroyer",
      "Heavy Disruptor",
      "Light Disruptor",
      "Entropy Beam",
      "Disruptor Multi-Bomb Fragment",
      // other modules
      "Light Weapons Control",
      "Medium Weapons Control",
      "Heavy Weapons Control",
      "Cargo Module",
      "Bio-Transport Module",
      "Passenger Module",
      "Missile Jammer",
      "Disruptor Shield",
      "Large Disruptor Shield",
      "Cloaking Field",
      "Teleporter",
      "Alien Detector Array",
      "Dimension Shifter",
  });
}

// The first ten are the alien craft, which the market treats as never on sale by testing for a
// record below 10. The positions of the others matter too: production rules 17, 18, 29 and 30 of
// group 3 are Hoverbike, Valkyrie Interceptor, Stormdog and Wolfhound APC. The list holds 33 names
// and leaves out the Overspawn, which has its own function below.
std::vector<std::string> VehicleTypeNames() {
  return Strings({
      "Alien Probe",
      "Alien Scout",
      "Alien Transporter",
      "Alien Fast Attack Ship",
      "Alien Destroyer",
      "Alien Assault Ship",
      "Alien Bomber",
      "Alien Escort",
      "Alien Battleship",
      "Alien Mothership",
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
  });
}

// Kept apart from the 33 names above, and appended by ManufacturingNames where the full set of 34
// is wanted. It then has index 33, the same number the market gives its Overspawn record.
std::string ExtraVehicleTypeName() {
  return "Overspawn";
}

std::vector<std::string> FacilityNames() {
  return Strings({
      "Earth",
      "Corridor",
      "Access Lift",
      "Living Quarters",
      "Stores",
      "Alien Containment",
      "Medical Bay",
      "Training Room",
      "Psionics Lab",
      "Biochem Lab",
      "Physics Lab",
      "Workshop",
      "Repair Bay",
      "Vehicle Bay",
      "Large Vehicle Bay",
      "Security Station",
      "Defense Grid",
      "Hangar",
      "Sensor Array",
      "Generator",
  });
}

// The position is the organisation's number, and the building code relies on it twice. Its alias
// table has fixed numbers, such as 3 for "Police" and 22 for "SELF", and its search compares a
// building type's beginning with entries 2 to 26. "Marsec Lab" begins with "Marsec" and so belongs
// to organisation 5. X-COM at 0 and Alien at 1 are assigned by separate rules, and Civilian at 27
// lies outside both the search and the random choice of 5 to 26.
std::vector<std::string> OrganisationNames() {
  return Strings({
      "X-COM",           "Alien",
      "Government",      "Megapol",
      "Cult of Sirius",  "Marsec",
      "Cyberweb",        "Transtellar",
      "Nutrivend",       "Sensovision",
      "Solmine",         "Lifetree",
      "Nanotech",        "Evonet",
      "Energen",         "Synthemesc",
      "Gravball League", "Mutant Alliance",
      "General Metro",   "Technocrats",
      "Psyke",           "Diablo",
      "S.E.L.F.",        "Superdynamics",
      "Osiron",          "Sanctuary Clinic",
      "Extropians",      "Civilian",
  });
}

// Fifteen entries, matching market records 83 to 97. The first five follow the order of their
// launchers in VehicleEquipmentNames, where Janitor to Glaive are entries 14 to 18, so ammunition
// 2 is the Prophet Missile for launcher 16.
std::vector<std::string> VehicleAmmoNames() {
  return Strings({
      "Janitor Missile",
      "Justice Missile",
      "Prophet Missile",
      "Retribution Missile",
      "Glaive Missile",
      "Airguard Shells",
      "Lancer Missile",
      "Rail Gun Slugs",
      "Valkyrie Power Cell",
      "Multi-Bomb",
      "Disruptor Bomb",
      "Dimension Missile",
      "Plasma Fuel",
      "Elerium Fuel",
      "Alien Blaster Bomb",
  });
}

// The same fourteen kinds in the same order as the alien count fields of a building record.
// SoundNames makes two samples from each entry, so a change in length also changes how many
// explosions fill up that list.
std::vector<std::string> AlienKindNames() {
  return Strings({
      "Alien Egg",
      "Brainsucker",
      "Multiworm",
      "Hyperworm",
      "Chrysalis",
      "Anthropod",
      "Skeletoid",
      "Spitter",
      "Popper",
      "Megaspawn",
      "Psimorph",
      "Queenspawn",
      "Micronoid",
      "Brainsucker Pod",
  });
}

// "Explosive" stands at both 2 and 3 on purpose of position: removing one as a duplicate would
// move every later type down by one, so that Laser would drop from 4 to 3.
std::vector<std::string> DamageTypeNames() {
  return Strings({
      "Smoke",      "Stun Gas",    "Explosive", "Explosive", "Laser",     "Plasma",    "Bullet",
      "Incendiary", "Stun",        "Toxin A",   "Toxin B",   "Toxin C",   "Disruptor", "Entropy",
      "Psionic",    "Brainsucker", "Acid",      "Impact",    "Dimension",
  });
}

std::vector<std::string> AgentItemTypeNames() {
  return Strings({
      "Ammo Clip",
      "Motion Scanner",
      "Medi-Kit",
      "Structure Probe",
      "Vortex Analyser",
      "Multi-Tracker",
      "Mind Shield",
      "Mind Bender",
      "Alien Detector",
      "Disruptor Shield",
      "Teleporter",
      "Cloaking Field",
      "Dimension Force Field",
  });
}

// The aliens start at 24 in the order of AlienKindNames, so kind 5, Anthropod, is unit type 29.
// The fixed distance of 24 holds up to the Micronoid at 36. It fails for the Brainsucker Pod, kind
// 13, which is unit type 38 because Multiworm Egg stands between them.
std::vector<std::string> UnitTypeNames() {
  return Strings({
      "Agent",
      "Biochemist",
      "Physicist",
      "Engineer",
      "Gang Leader",
      "Cult Leader",
      "Politician",
      "Chief of Police",
      "Corporate Hood",
      "Corporate Boss",
      "Gangster",
      "Cultist",
      "Megapol Officer",
      "Marsec Trooper",
      "Security Guard",
      "Civilian",
      "Android Civilian",
      "Mutant Civilian",
      "Hybrid Civilian",
      "Corporate Worker",
      "Upper Class Civilian",
      "Lower Class Civilian",
      "Punk",
      "Robot Drone",
      "Alien Egg",
      "Brainsucker",
      "Multiworm",
      "Hyperworm",
      "Chrysalis",
      "Anthropod",
      "Skeletoid",
      "Spitter",
      "Popper",
      "Megaspawn",
      "Psimorph",
      "Queenspawn",
      "Micronoid Aggregate",
      "Multiworm Egg",
      "Brainsucker Pod",
      "Overspawn",
      "Gun Emplacement",
      "Megapol Gun Turret",
      "Alien Turret",
      "Cyborg",
      "Hybrid Agent",
      "Android Agent",
      "Mutant Agent",
  });
}

std::vector<std::string> DifficultyNames() {
  return Strings({"Novice", "Easy", "Normal", "Hard", "Superhuman"});
}

// Both position and wording steer the city maps. The position decides the function of the first
// thirteen types: 0 to 3 are slums, 4 and 5 warehouses, 6 to 8 apartments, 9 and 10 luxury
// apartments, 11 and 12 offices. The wording decides the owner: a name starting with an
// organisation's name or alias goes to that organisation, and one containing "Slum" or "Warehouse"
// otherwise goes to the government. Renaming or reordering entries thus changes who owns the
// buildings. SetBuilding indexes this list with a type below kBuildingTypeCount and no further
// check, so it must be at least that long.
std::vector<std::string> BuildingTypeNames() {
  return Strings({
      "Slums",
      "Slum Block",
      "Slum Tower",
      "Tenements",
      "Warehouse",
      "Large Warehouse",
      "Apartments",
      "Apartment Block",
      "Apartment Tower",
      "Luxury Apartments",
      "Penthouse Tower",
      "Office Block",
      "Office Tower",
      "Senate",
      "City Hall",
      "Government HQ",
      "Space Port",
      "Tube Station",
      "Hover Port",
      "Car Park",
      "Power Station",
      "Water Plant",
      "Recycling Plant",
      "Sewage Plant",
      "Megapol HQ",
      "Police Station",
      "Megapol Barracks",
      "Megapol Prison",
      "Megapol Factory",
      "Cult Temple",
      "Cult Church",
      "Cult Retreat",
      "Marsec HQ",
      "Marsec Factory",
      "Marsec Lab",
      "Cyberweb HQ",
      "Cyberweb Factory",
      "Transtellar HQ",
      "Transtellar Port",
      "Nutrivend HQ",
      "Nutrivend Farm",
      "Food Factory",
      "Sensovision HQ",
      "Sensovision Studio",
      "Solmine HQ",
      "Solmine Mine",
      "Solmine Refinery",
      "Lifetree HQ",
      "Lifetree Park",
      "Nanotech HQ",
      "Nanotech Lab",
      "Evonet HQ",
      "Evonet Clinic",
      "Energen HQ",
      "Energen Plant",
      "Synthemesc HQ",
      "Synthemesc Lab",
      "Gravball Arena",
      "Gravball Stadium",
      "Mutant Alliance HQ",
      "Mutant Slums",
      "General Metro HQ",
      "Metro Factory",
      "Metro Garage",
      "Technocrat HQ",
      "Technocrat Lab",
      "Psyke HQ",
      "Psyke Den",
      "Diablo HQ",
      "Diablo Den",
      "SELF HQ",
      "SELF Den",
      "Superdynamics HQ",
      "Robot Factory",
      "Osiron HQ",
      "Osiron Lab",
      "Sanctuary Clinic",
      "Extropian HQ",
      "Hospital",
      "Medical Centre",
      "School",
      "University",
      "Library",
      "Museum",
      "Art Gallery",
      "Shopping Mall",
      "Market Hall",
      "Restaurant",
      "Nightclub",
      "Hotel",
      "Casino",
      "Astrodome",
      "Park",
      "Garden Dome",
      "Monument",
      "Cathedral",
      "Bank",
      "Stock Exchange",
      "Research Centre",
      "Training Camp",
      "Arms Factory",
      "Vehicle Factory",
      "Hydroponics Farm",
      "Sky Tower",
      "Twin Towers",
      "Pyramid Tower",
      "Dome Block",
      "Construction Site",
      "Shield Generator",
      "Water Tower",
      "Comms Tower",
      "Ruins",
      "Rubble",
      "Road Depot",
      "Tube Junction",
      "Maintenance Yard",
      "Fire Station",
      "Ambulance Depot",
      "Customs House",
      "Courthouse",
      "Embassy",
      "Barracks",
      "Bunker",
      "Dance Hall",
      "Cinema",
      "Sports Centre",
      "Swimming Dome",
      "Zoo",
      "Aquarium",
      "Observatory",
      "Orbital Elevator",
      "Landing Pad",
      "Hover Garage",
      "Scrap Yard",
      "Chemical Works",
      "Clone Vats",
  });
}

// There are 59 entries, and entries 0 to 4 are the fixed functions of the first thirteen building
// types. Other city buildings draw a number from 5 to 55, which ends at Shield Generator. Alien
// Building, Ruins and Rubble, the last three, are therefore not drawn for a city map.
std::vector<std::string> BuildingFunctionNames() {
  return Strings({
      "Slums",           "Warehouse",
      "Apartments",      "Luxury Apartments",
      "Offices",         "Factory",
      "Laboratory",      "Hospital",
      "Police Station",  "Prison",
      "Barracks",        "Temple",
      "Church",          "Shopping Mall",
      "Market",          "Restaurant",
      "Nightclub",       "Hotel",
      "Casino",          "Stadium",
      "Gravball Arena",  "Park",
      "Tube Station",    "Space Port",
      "Car Park",        "Power Station",
      "Water Plant",     "Farm",
      "Hydroponics",     "Recycling Plant",
      "Sewage Plant",    "Mine",
      "Refinery",        "School",
      "University",      "Library",
      "Museum",          "Senate",
      "City Hall",       "Bank",
      "Headquarters",    "Research Centre",
      "Training Camp",   "Arms Factory",
      "Vehicle Factory", "Robot Factory",
      "Food Factory",    "Drug Lab",
      "Clinic",          "Hover Port",
      "Tower Block",     "Construction Site",
      "Monument",        "Cathedral",
      "Astrodome",       "Shield Generator",
      "Alien Building",  "Ruins",
      "Rubble",
  });
}

std::vector<std::string> RankNames() {
  return Strings({"Rookie", "Squaddie", "Squad Leader", "Sergeant", "Captain", "Colonel", "Commander"});
}

// Ten names, as many as the alien dimension has buildings. Its records take their own number, 0 to
// 9, as building type.
std::vector<std::string> AlienBuildingNames() {
  return Strings({
      "Incubator Chamber",
      "Spawning Chamber",
      "Food Chamber",
      "Megapod Chamber",
      "Sleeping Chamber",
      "Organic Factory",
      "Alien Farm",
      "Control Chamber",
      "Maintenance Factory",
      "Dimension Gate Generator",
  });
}

std::vector<std::string> AltitudeNames() {
  return Strings({"Highest", "High", "Standard", "Low"});
}
std::vector<std::string> EngagementNames() {
  return Strings({"Aggressive", "Standard", "Cautious", "Evasive"});
}
std::vector<std::string> LabSizeNames() {
  return Strings({"Small", "Large"});
}
std::vector<std::string> ResearchGroupNames() {
  return Strings({"Biochemistry", "Quantum Physics"});
}

std::vector<std::string> UfopaediaGroupNames() {
  return Strings({
      "Vehicles",
      "Base Facilities",
      "Vehicle Equipment",
      "Agent Equipment",
      "Organizations",
      "People",
      "Alien Life Forms",
      "Buildings",
      "Alien Buildings",
      "Alien Craft",
  });
}

std::vector<std::string> InfiltrationLevelNames() {
  return Strings({"None", "Very Low", "Low", "Medium", "High", "Very High"});
}

std::vector<std::string> AggressionNames() {
  return Strings({"Aggressive", "Normal", "Cautious"});
}
std::vector<std::string> MovementNames() {
  return Strings({"Walk", "Run", "Crawl"});
}
std::vector<std::string> FiringModeNames() {
  return Strings({"Aimed", "Snap", "Auto"});
}
std::vector<std::string> StanceNames() {
  return Strings({"Standing", "Kneeling"});
}

// 215 sample names: the firing and impact sounds of the agent weapons, the craft weapons, the
// engines, the aliens, then the sounds of the city and the battlefield.
std::vector<std::string> SoundNames() {
  // The parts add up in fixed steps: 36 weapons give 72 names, 11 engines bring 83, 25 craft
  // weapons 108, 14 aliens 136 and the city sounds 150. Numbered explosions then fill the
  // remaining 65 places. The filling only adds names, so lists that grew past 215 together would
  // make the result too long rather than be cut.
  std::vector<std::string> names;
  for (const AgentItem& item : kAgentItems) {
    // Grenades and mines count as weapons here and get both sounds; armour, clips and tools get
    // none.
    if (item.item_class != ItemClass::Weapon) continue;
    names.push_back(std::string(item.name) + " Fire");
    names.push_back(std::string(item.name) + " Impact");
  }
  std::vector<std::string> equipment = VehicleEquipmentNames();
  // The bounds 11 and 36 repeat the group borders of VehicleEquipmentNames, and the modules from
  // 36 on make no sound.
  for (int i = 0; i < 11; ++i) names.push_back(equipment[static_cast<size_t>(i)] + " Engine");
  for (int i = 11; i < 36; ++i) names.push_back(equipment[static_cast<size_t>(i)] + " Fire");
  for (const std::string& alien : AlienKindNames()) {
    names.push_back(alien + " Cry");
    names.push_back(alien + " Death");
  }
  const char* city[] = {"Door Open",     "Door Close", "Lift",         "Tube Car",    "Siren",
                        "Alarm",         "Klaxon",     "Button Click", "Menu Select", "Message",
                        "Cash Register", "Crowd",      "Rain",         "Thunder"};
  for (const char* name : city) names.emplace_back(name);
  // Numbering starts at 1, so with the present lists the last name is "Explosion 65".
  int number = 1;
  while (names.size() < 215) names.push_back("Explosion " + std::to_string(number++));
  return names;
}

std::vector<std::string> AgentFirstNames() {
  return Strings({"Mikhail", "Ana",   "Jonas", "Keiko",  "Rafael", "Ingrid", "Tomas",  "Leila", "Pavel",
                  "Mira",    "Oskar", "Yuki",  "Dmitri", "Selma",  "Victor", "Nadia",  "Arjun", "Freya",
                  "Marco",   "Elena", "Kofi",  "Hana",   "Lars",   "Rosa",   "Sergei", "Ayla",  "Nils"});
}

// As long as the list of first names, 27 entries, so one index range suits both.
std::vector<std::string> AgentLastNames() {
  return Strings({"Petrov",    "Silva",   "Berg",    "Tanaka",   "Moreau",   "Novak",  "Okafor",
                  "Lindqvist", "Haddad",  "Ivanova", "Kowalski", "Sato",     "Brandt", "Duarte",
                  "Castillo",  "Eriksen", "Mensah",  "Weber",    "Rossi",    "Horvat", "Yilmaz",
                  "Kim",       "Fischer", "Reyes",   "Volkov",   "Nakamura", "Holm"});
}

// Rule r of this table and entry r of ManufacturingNames describe the same product; the production
// rules read the two side by side.
std::span<const ProducedItem> ProducedItems() {
  return kProducedItems;
}

// Looks each rule's product up in the list of its group. The rule {1, 51} takes list 1, the agent
// items, and entry 51, "Megapol Lawpistol Clip". The exact spelling counts, because the production
// rules search the research topics for the same name to find an item's prerequisite.
std::vector<std::string> ManufacturingNames() {
  std::vector<std::string> vehicle_equipment = VehicleEquipmentNames();
  std::vector<std::string> items = AgentItemNames();
  std::vector<std::string> ammo = VehicleAmmoNames();
  std::vector<std::string> vehicles = VehicleTypeNames();
  // Completes the vehicles to 34, so that index 33 would be valid in group 3 as well.
  vehicles.push_back(ExtraVehicleTypeName());
  // The order here is the meaning of the group number: 0 vehicle equipment, 1 agent items, 2
  // ammunition, 3 vehicles. The array holds pointers to the local lists, which saves copying them
  // and is fine because the names are copied out before the function returns.
  const std::array<const std::vector<std::string>*, 4> lists = {&vehicle_equipment, &items, &ammo, &vehicles};
  std::vector<std::string> names;
  for (const ProducedItem& produced : kProducedItems) {
    // Neither index is checked, so a group above 3 or an item past the end of its list in
    // kProducedItems would read out of bounds.
    names.push_back((*lists[static_cast<size_t>(produced.group)])[static_cast<size_t>(produced.item)]);
  }
  return names;
}

}  // namespace quord::demo
