// The agent equipment tables of the demo executables, set by the three sections' field names. The
// 87 items point into the class tables of Agent Equipment 2 (armour,
// weapons, ammunition and other items); weapons and clips point at the ammunition effects of Agent
// Equipment 3, and a weapon's clips share its ammo type and round count; each effect names a
// damage type and the firing and impact sounds of the weapon that uses it.
#include <array>
#include <iterator>
#include <string_view>

#include "demo/demo_sections.h"
#include "sections/rules/agent_equipment.h"

namespace quord::demo {

namespace {

constexpr int kNo = 255;          // an ammo effect or round count meaning "None"
constexpr int64_t kNone = 65535;  // an ammo type, grenade effect or sound meaning "None"
constexpr int kOrganisationAlien = 1;

// ---- Agent Equipment 2: armour, weapons, ammunition and other items ------------------------------

// Three suits of five parts (legs, body, left arm, right arm, head), each suit better than the
// one before and with its own damage modifier type: Megapol, Marsec and X-COM armour.
constexpr int kSuitBase[] = {10, 20, 35};
constexpr int kPartBonus[] = {2, 10, 0, 0, 5};
constexpr int kFirstSuitModifier = 17;  // "Megapol Armor"

int ArmourRating(int armour) {
  return kSuitBase[armour / 5] + kPartBonus[armour % 5];
}

void SetArmour(SectionContent& content, int r, int armour) {
  content.Set(r, "Unknown 2", armour % 5 * 3);
  content.Set(r, "Armor Position", armour % 5);
  content.Set(r, "Armor Rating", ArmourRating(armour));
  content.Set(r, "Damage Modifier Type", kFirstSuitModifier + armour / 5);
}

struct Weapon {
  std::array<int, 3> effects;  // primary, secondary, tertiary ammo effect (Agent Equipment 3)
  std::array<int, 3> rounds;   // kNo: "None" (no rounds), 0: "N/A" (no such ammunition)
  int recharge;                // rounds recharging, for the weapons without clips
  int64_t ammo_type;           // the ammo type of its clips
  int64_t grenade;             // the effect of a thrown weapon
};

// In the order of the weapon records, which is the order of the weapons among the items.
// clang-format off
constexpr Weapon kWeapons[] = {
    // effects          rounds            recharge  ammo type  grenade
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     0},      // Megapol AP Grenade
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     1},      // Megapol Stun Grenade
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     2},      // Megapol Smoke Grenade
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     3},      // Marsec Proximity Mine
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     4},      // Marsec High Explosive
    {{5, kNo, kNo},     {18, 0, 0},       0,        1,         kNone},  // Megapol Lawpistol
    {{6, kNo, kNo},     {30, 0, 0},       0,        2,         kNone},  // Marsec M4000 Machine Gun
    {{7, kNo, kNo},     {20, 0, 0},       0,        3,         kNone},  // Megapol Laser Sniper Gun
    {{8, 9, 10},        {25, 25, 25},     0,        4,         kNone},  // Megapol Auto Cannon
    {{11, kNo, kNo},    {24, 0, 0},       0,        5,         kNone},  // Megapol Plasma Gun
    {{12, 13, 14},      {6, 6, 6},        0,        6,         kNone},  // MarSec Heavy Launcher
    {{15, 16, 17},      {8, 8, 8},        0,        7,         kNone},  // MarSec MiniLauncher
    {{32, kNo, kNo},    {kNo, 0, 0},      0,        kNone,     kNone},  // Megapol Stun Grapple
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     31},     // Alien Gas Grenade
    {{30, kNo, kNo},    {10, 0, 0},       0,        8,         kNone},  // Tracker Gun
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     18},     // Psi Grenade
    {{33, kNo, kNo},    {6, 0, 0},        1,        kNone,     kNone},  // Forceweb
    {{19, 20, 21},      {20, 20, 20},     0,        9,         kNone},  // Toxigun
    {{34, kNo, kNo},    {4, 0, 0},        1,        kNone,     kNone},  // Dimension Destabiliser
    {{22, kNo, kNo},    {30, 0, 0},       0,        10,        kNone},  // Disruptor Gun
    {{23, kNo, kNo},    {8, 0, 0},        1,        kNone,     kNone},  // Devastator Cannon
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     24},     // Boomeroid
    {{25, kNo, kNo},    {kNo, 0, 0},      0,        kNone,     kNone},  // Power Sword
    {{26, kNo, kNo},    {1, 0, 0},        0,        11,        kNone},  // Brainsucker Launcher
    {{27, kNo, kNo},    {4, 0, 0},        0,        12,        kNone},  // Entropy Launcher
    {{28, kNo, kNo},    {1, 0, 0},        0,        13,        kNone},  // Dimension Missile Launcher
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     29},     // Vortex Mine
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     35},     // Incendiary Grenade
    {{36, kNo, kNo},    {20, 0, 0},       3,        kNone,     kNone},  // Megaspawn's Disruptor
    {{37, kNo, kNo},    {6, 0, 0},        1,        kNone,     kNone},  // Megaspawn's Launcher
    {{38, kNo, kNo},    {10, 0, 0},       2,        kNone,     kNone},  // Spitter's Vomit Funnel
    {{39, kNo, kNo},    {10, 0, 0},       2,        kNone,     kNone},  // Multiworm's Spit
    {{40, kNo, kNo},    {10, 0, 0},       2,        kNone,     kNone},  // Alien Egg's Vomit Funnel
    {{41, kNo, kNo},    {kNo, 0, 0},      0,        kNone,     kNone},  // Hyperworm's Bite
    {{42, kNo, kNo},    {kNo, 0, 0},      0,        kNone,     kNone},  // Queenspawn's Tentacles
    {{kNo, kNo, kNo},   {kNo, 0, 0},      0,        kNone,     43},     // Popper's Bomb
};
// clang-format on
static_assert(std::size(kWeapons) == kWeaponRecords);

void SetWeapon(SectionContent& content, int r, const Weapon& weapon) {
  constexpr const char* kEffects[] = {"Primary Ammo Effect", "Secondary Ammo Effect", "Tertiary Ammo Effect"};
  constexpr const char* kRounds[] = {"Max. Primary Rounds", "Max. Secondary Rounds", "Max. Tertiary Rounds"};
  for (size_t i = 0; i < 3; ++i) {
    content.Set(r, kEffects[i], weapon.effects[i]);
    content.Set(r, kRounds[i], weapon.rounds[i]);
  }
  content.Set(r, "Primary Recharge Speed", weapon.recharge);
  content.Set(r, "Ammo Types Used", weapon.ammo_type);
  content.Set(r, "Grenade effect", weapon.grenade);
}

// Clips carry a weapon's effect, its round count and its ammo type; the other items carry their
// item type (an entry of the list at UfoOffsets[26]).
struct OtherItem {
  int effect;
  int rounds;
  int recharge;
  int64_t ammo_type;
  int item_type;
};

// clang-format off
constexpr OtherItem kOtherItems[] = {
    // effect  rounds  recharge  ammo type  item type
    {kNo,      0,      0,        kNone,     0},   // EMPTY
    {5,        18,     0,        1,         0},   // Megapol Lawpistol Clip
    {6,        30,     0,        2,         0},   // Marsec M4000 Gun Clip
    {7,        20,     0,        3,         0},   // Megapol Laser Pod
    {8,        25,     0,        4,         0},   // Auto Cannon AP Clip
    {9,        25,     0,        4,         0},   // Auto Cannon HE Clip
    {10,       25,     0,        4,         0},   // Auto Cannon IN Clip
    {11,       24,     0,        5,         0},   // Megapol Plasma Pod
    {12,       6,      0,        6,         0},   // Heavy Launcher AG Missile
    {13,       6,      0,        6,         0},   // Heavy Launcher HE Missile
    {14,       6,      0,        6,         0},   // Heavy Launcher IN Missile
    {15,       8,      0,        7,         0},   // MiniLauncher AG Missile
    {16,       8,      0,        7,         0},   // MiniLauncher HE Missile
    {17,       8,      0,        7,         0},   // MiniLauncher IN Missile
    {kNo,      0,      0,        kNone,     3},   // Structure Probe
    {kNo,      0,      0,        kNone,     4},   // Vortex Analyser
    {kNo,      0,      0,        kNone,     5},   // Multi-Tracker
    {19,       20,     0,        9,         0},   // Toxigun A-Clip
    {20,       20,     0,        9,         0},   // Toxigun B-Clip
    {21,       20,     0,        9,         0},   // Toxigun C-Clip
    {kNo,      0,      0,        kNone,     6},   // Mind Shield
    {kNo,      0,      0,        kNone,     7},   // Mind Bender
    {kNo,      0,      0,        kNone,     8},   // Alien Detector
    {28,       1,      0,        13,        0},   // Dimension Missile
    {kNo,      0,      0,        kNone,     9},   // Personal Disruptor Shield
    {kNo,      0,      0,        kNone,     10},  // Personal Teleporter
    {kNo,      0,      0,        kNone,     11},  // Personal Cloaking Field
    {kNo,      0,      0,        kNone,     12},  // Dimension Force Field
    {22,       30,     2,        10,        0},   // Energy Pod
    {kNo,      0,      0,        kNone,     2},   // Medi-Kit
    {kNo,      0,      0,        kNone,     1},   // Motion Scanner
    {26,       1,      0,        11,        0},   // Brainsucker Pod
    {27,       4,      0,        12,        0},   // Entropy Pod
    {30,       10,     0,        8,         0},   // Tracker Gun Clip
    {kNo,      0,      0,        kNone,     7},   // Psimorph's Mindbender
    {kNo,      0,      0,        kNone,     0},   // Psiclone
    {kNo,      0,      0,        kNone,     0},   // Elerium
    {kNo,      0,      0,        kNone,     0},   // Unknown 1
    {kNo,      0,      0,        kNone,     0},   // Unknown 2
    {kNo,      0,      0,        kNone,     0},   // Unknown 3
    {kNo,      0,      0,        kNone,     0},   // Alien Artifact
};
// clang-format on
static_assert(std::size(kOtherItems) == kOtherItemRecords);

void SetOtherItem(SectionContent& content, int r, const OtherItem& item) {
  content.Set(r, "Ammo Effect", item.effect);
  content.Set(r, "Rounds", item.rounds);
  content.Set(r, "Recharge Speed", item.recharge);
  content.Set(r, "Unknown 6", item.ammo_type);  // "Set to [Ammo Type] value to be safe."
  content.Set(r, "Ammo Type", item.ammo_type);
  content.Set(r, "Item Type", item.item_type);
}

// ---- Agent Equipment 3: the ammunition effects ------------------------------------------------

enum class Flight { Grenade, Mine, Bullet, Beam, Missile, Melee, Spit };

// What each way of reaching the target makes plausible.
struct FlightValues {
  int64_t speed_lo, speed_hi;
  int64_t power_lo, power_hi;
  int64_t range_lo, range_hi;  // 16 to a cell
  bool explodes;
  bool aimed;  // shot at the target, so with a projectile and an accuracy
};

// clang-format off
constexpr FlightValues kFlights[] = {
    // speed    power      range        explodes  aimed
    {12, 12,    60, 120,   160, 320,    true,     false},  // grenade
    {0, 0,      100, 150,  160, 320,    true,     false},  // mine
    {40, 60,    15, 45,    640, 1600,   false,    true},   // bullet
    {60, 80,    40, 90,    640, 1600,   false,    true},   // beam
    {15, 25,    60, 160,   800, 1600,   true,     true},   // missile
    {5, 5,      30, 80,    16, 32,      false,    false},  // melee
    {15, 20,    20, 40,    160, 480,    false,    true},   // spit
};
// clang-format on

struct Effect {
  int damage_type;  // an entry of the damage type names at UfoOffsets[28]
  Flight flight;
  bool guided;
  int64_t trigger;  // proximity trigger: 1 standard, 2 follow
};

// clang-format off
constexpr Effect kEffects[] = {
    // damage  flight             guided  trigger
    {2,        Flight::Grenade,   false,  kNone},  // Megapol AP Grenade: explosive
    {1,        Flight::Grenade,   false,  kNone},  // Megapol Stun Grenade: stun gas
    {0,        Flight::Grenade,   false,  kNone},  // Megapol Smoke Grenade: smoke
    {2,        Flight::Mine,      false,  1},      // Marsec Proximity Mine
    {3,        Flight::Grenade,   false,  kNone},  // Marsec High Explosive
    {6,        Flight::Bullet,    false,  kNone},  // Megapol Lawpistol: bullet
    {6,        Flight::Bullet,    false,  kNone},  // Marsec M4000 Machine Gun
    {4,        Flight::Beam,      false,  kNone},  // Megapol Laser Sniper Gun: laser
    {6,        Flight::Bullet,    false,  kNone},  // Auto Cannon (AP)
    {2,        Flight::Bullet,    false,  kNone},  // Auto Cannon (HE)
    {7,        Flight::Bullet,    false,  kNone},  // Auto Cannon (IN): incendiary
    {5,        Flight::Beam,      false,  kNone},  // Megapol Plasma Gun: plasma
    {2,        Flight::Missile,   true,   kNone},  // Heavy Launcher (AG)
    {2,        Flight::Missile,   false,  kNone},  // Heavy Launcher (HE)
    {7,        Flight::Missile,   false,  kNone},  // Heavy Launcher (IN)
    {2,        Flight::Missile,   true,   kNone},  // MiniLauncher (AG)
    {2,        Flight::Missile,   false,  kNone},  // MiniLauncher (HE)
    {7,        Flight::Missile,   false,  kNone},  // MiniLauncher (IN)
    {14,       Flight::Grenade,   false,  kNone},  // Psi-Grenade: psionic
    {9,        Flight::Spit,      false,  kNone},  // Toxigun (A): toxin A
    {10,       Flight::Spit,      false,  kNone},  // Toxigun (B)
    {11,       Flight::Spit,      false,  kNone},  // Toxigun (C)
    {12,       Flight::Beam,      false,  kNone},  // Disruptor Gun: disruptor
    {12,       Flight::Beam,      false,  kNone},  // Devastator Cannon
    {12,       Flight::Grenade,   false,  2},      // Boomeroid
    {17,       Flight::Melee,     false,  kNone},  // Power Sword: impact
    {15,       Flight::Missile,   false,  kNone},  // Brainsucker Launcher: brainsucker
    {13,       Flight::Missile,   false,  kNone},  // Entropy launcher: entropy
    {18,       Flight::Missile,   true,   kNone},  // Dimension Missile Launcher: dimension
    {3,        Flight::Mine,      false,  1},      // Vortex Mine
    {12,       Flight::Bullet,    true,   kNone},  // Tracker Gun
    {1,        Flight::Grenade,   false,  kNone},  // Alien Gas Grenade
    {8,        Flight::Melee,     false,  kNone},  // Megapol Stun Grapple: stun
    {8,        Flight::Beam,      false,  kNone},  // Forceweb
    {18,       Flight::Beam,      false,  kNone},  // Dimension Destabiliser
    {7,        Flight::Grenade,   false,  kNone},  // Incendiary Grenade
    {12,       Flight::Beam,      false,  kNone},  // Megaspawn's Disruptor
    {2,        Flight::Missile,   false,  kNone},  // Megaspawn's Launcher
    {16,       Flight::Spit,      false,  kNone},  // Spitter's Vomit Funnel: acid
    {16,       Flight::Spit,      false,  kNone},  // Multiworm's Spit
    {16,       Flight::Spit,      false,  kNone},  // Alien Egg's Vomit Funnel
    {17,       Flight::Melee,     false,  kNone},  // Hyperworm's Bite
    {17,       Flight::Melee,     false,  kNone},  // Queenspawn's Tentacles
    {2,        Flight::Grenade,   false,  kNone},  // Popper's Bomb
};
// clang-format on
constexpr int kEffectCount = 44;
static_assert(std::size(kEffects) == kEffectCount);

// The weapon that fires (or is) an effect; its sounds are the effect's. The sound list starts
// with a firing and an impact sound for each weapon, in the order of the weapon records.
int64_t WeaponSound(int effect, bool impact) {
  for (size_t w = 0; w < std::size(kWeapons); ++w) {
    const Weapon& weapon = kWeapons[w];
    bool fires = weapon.grenade == effect;
    for (int e : weapon.effects) fires = fires || e == effect;
    if (fires) return static_cast<int64_t>(2 * w) + (impact ? 1 : 0);
  }
  return kNone;
}

void SetEffect(SectionContent& content, int e, Random& random) {
  const Effect& effect = kEffects[e];
  const FlightValues& flight = kFlights[static_cast<size_t>(effect.flight)];
  const int64_t range = random.Between(flight.range_lo / 16, flight.range_hi / 16) * 16;
  content.Set(e, "Speed", random.Between(flight.speed_lo, flight.speed_hi));
  content.Set(e, "Projectile Image", flight.aimed ? random.Between(1, 40) : 0);
  content.Set(e, "Power", random.Between(flight.power_lo, flight.power_hi));
  content.Set(e, "Accuracy", flight.aimed ? random.Between(0, 40) : 0);
  content.Set(e, "Fire Delay", random.Between(2, 12) * 5);
  content.Set(e, "Unknown 6", random.Between(0, 10));
  content.Set(e, "Guided", effect.guided ? 1 : 0);
  content.Set(e, "Turn Rate", effect.guided ? random.Between(10, 30) : 0);
  content.Set(e, "Range", range);
  content.Set(e, "Projectile Lifetime", range * (effect.guided ? 10 : 3));
  content.Set(e, "Unknown 11", random.Between(0, 5));
  content.Set(e, "Unknown 12", random.Between(0, 5));
  content.Set(e, "Explosion Graphic", flight.explodes ? random.Between(1, 10) : 0);
  content.Set(e, "Firing Sound", WeaponSound(e, false));
  content.Set(e, "Impact Sound", WeaponSound(e, true));
  content.Set(e, "Damage Type", effect.damage_type);
  content.Set(e, "Proximity Trigger Type", effect.trigger);
  content.Set(e, "Depletion Rate", flight.explodes ? random.Between(4, 20) : random.Between(1, 10));
}

// ---- Agent Equipment 1: the items --------------------------------------------------------------

constexpr int kMegapol = 3;
constexpr int kMarsec = 5;
constexpr int kNanotech = 12;

bool Contains(std::string_view name, std::string_view part) {
  return name.find(part) != std::string_view::npos;
}

// Alien items are of alien make; the human ones carry their maker's name, or are Megapol's Auto
// Cannon clips or Marsec's launcher missiles; the rest is Nanotech's.
int64_t Manufacturer(int item, std::string_view name) {
  if (IsAlienItem(item)) return kOrganisationAlien;
  if (Contains(name, "X-COM")) return 0;
  if (Contains(name, "Megapol") || Contains(name, "Auto Cannon")) return kMegapol;
  if (Contains(name, "Marsec") || Contains(name, "MarSec") || Contains(name, "Launcher")) return kMarsec;
  return kNanotech;
}

void SetItem(SectionContent& content, int r, Random& random) {
  const AgentItem& item = AgentItems()[static_cast<size_t>(r)];
  const bool armour = item.item_class == ItemClass::Armour;
  const bool weapon = item.item_class == ItemClass::Weapon;
  const bool body = armour && item.effect % 5 == 1;
  content.Set(r, "Score", random.Between(1, 40) * 5);
  content.Set(r, "Item Type", static_cast<int>(item.item_class));
  content.Set(r, "Item Effect", item.effect);
  content.Set(r, "Weight",
              body     ? random.Between(8, 12)
              : armour ? random.Between(3, 6)
              : weapon ? random.Between(2, 18)
                       : random.Between(1, 4));
  content.Set(r, "Picture", r);
  const int64_t size_x = armour ? 2 : weapon ? random.Between(1, 2) : 1;
  const int64_t size_y = body ? 3 : armour ? 2 : weapon ? random.Between(1, 3) : 1;
  content.Set(r, "Size X", size_x);
  content.Set(r, "Size Y", size_y);
  content.Set(r, "Manufacturer", Manufacturer(r, item.name));
  content.Set(r, "Storage Space Needed", size_x * size_y);
  content.Set(r, "Armor Rating", armour ? ArmourRating(item.effect) : random.Between(4, 12) * 5);
  content.Set(r, "Unknown 11", random.Between(0, 2));
  content.Set(r, "Unknown 12", std::string_view(item.name) == "Popper's Bomb" ? 1 : 0);
  content.Set(r, "Alien Artifact", IsAlienItem(r) ? 1 : 0);
}

}  // namespace

std::string AgentEquipment1Values(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, AgentItems().size(), "items"); !mismatch.empty())
    return mismatch;
  Random random(0x41455131);
  for (int r = 0; r < content.Records(); ++r) SetItem(content, r, random);
  return "";
}

// The armour, the weapons and the other items, one table each, in the order of the records.
std::string AgentEquipment2Values(SectionContent& content) {
  if (std::string mismatch =
          CountMismatch(content, kArmourRecords + std::size(kWeapons) + std::size(kOtherItems),
                        "armour parts, weapons and other items");
      !mismatch.empty()) {
    return mismatch;
  }
  for (int r = 0; r < content.Records(); ++r) {
    const int armour = r;
    const int weapon = r - kArmourRecords;
    const int other = weapon - static_cast<int>(std::size(kWeapons));
    if (armour < kArmourRecords) {
      SetArmour(content, r, armour);
    } else if (other < 0) {
      SetWeapon(content, r, kWeapons[static_cast<size_t>(weapon)]);
    } else {
      SetOtherItem(content, r, kOtherItems[static_cast<size_t>(other)]);
    }
  }
  return "";
}

std::string AgentEquipment3Values(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kEffectCount, "ammunition effects"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x41455135);
  for (int e = 0; e < content.Records(); ++e) SetEffect(content, e, random);
  return "";
}

}  // namespace quord::demo
