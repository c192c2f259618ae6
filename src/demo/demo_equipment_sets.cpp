// The Equipment Sets (Builtin), Equipment Sets (Score) and Score Requirements tables of the demo
// executables, set field by field and written through the sections' own layouts. Every item is an
// agent equipment item of the demo (the names at UfoOffsets[3] / TacOffsets[1]); a weapon's clip
// is one that fits it.
#include "demo/demo_equipment_sets.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "data/editions.h"
#include "sections/rules/equipment_sets.h"
#include "sections/rules/score_requirements.h"

namespace quord::demo {

namespace {

// Agent items of each kind the sets hand out; a weapon's clip stands at the same place.
constexpr int kHumanWeapons[] = {20, 21, 22, 23, 24, 25, 26};
constexpr int kHumanClips[] = {51, 52, 53, 54, 57, 58, 61};
constexpr int kAlienWeapons[] = {32, 34, 35, 36, 39};
constexpr int kAlienClips[] = {67, 78, 78, 78, 82};
constexpr int kHumanGrenades[] = {15, 16, 17, 18, 19};
constexpr int kAlienGrenades[] = {28, 42};
constexpr int kOtherEquipment[] = {0, 1, 4, 5, 6, 9, 10, 11, 14, 79, 80};

template <size_t n>
int64_t PickFrom(Random& random, const int (&items)[n]) {
  return items[static_cast<size_t>(random.Between(0, static_cast<int64_t>(n) - 1))];
}

// ---- Equipment Sets (Builtin) -------------------------------------------------------------------

constexpr int kBuiltinSets = 20;
constexpr int kNaturalSets = 8;  // Psimorph .. Popper, who carry their weapons in their bodies
constexpr int kFirstHumanSet = 13;
constexpr int kEquipmentSlots = 5;
// The bodily weapon of each of the first eight sets: the Psimorph's Mindbender, the Megaspawn's
// Disruptor, ... the Popper's Bomb.
constexpr int kNaturalWeapons[] = {71, 43, 45, 46, 47, 48, 49, 50};
static_assert(std::size(kNaturalWeapons) == kNaturalSets);

struct ArmedWeapon {
  int64_t weapon;
  int64_t clip;
};

ArmedWeapon WeaponOfSet(int set, Random& random) {
  if (set < kNaturalSets) return {kNaturalWeapons[set], kNaturalWeapons[set]};
  const bool human = set >= kFirstHumanSet;
  const size_t choice = static_cast<size_t>(random.Between(0, human ? 6 : 4));
  return human ? ArmedWeapon{kHumanWeapons[choice], kHumanClips[choice]}
               : ArmedWeapon{kAlienWeapons[choice], kAlienClips[choice]};
}

// Weapon 1 with its chance and clips; weapon 2 takes the rest of the chance (nothing when weapon 1
// always appears, in which case it repeats weapon 1 with no chance and no clips). A bodily weapon
// takes no clips. An equipment slot that is not used holds an item with no chance and no amount.
void SetBuiltinSet(SectionContent& content, int set, Random& random) {
  const ArmedWeapon first = WeaponOfSet(set, random);
  const bool natural = set < kNaturalSets;
  const int64_t chance = natural ? 100 : random.Between(5, 10) * 10;
  content.Set(set, 0, first.weapon);
  content.Set(set, 1, chance);
  content.Set(set, 2, first.clip);
  content.Set(set, 3, natural ? 0 : random.Between(1, 3));
  const bool second = chance < 100;
  const ArmedWeapon other = second ? WeaponOfSet(set, random) : first;
  content.Set(set, 4, other.weapon);
  content.Set(set, 5, 100 - chance);
  content.Set(set, 6, other.clip);
  content.Set(set, 7, second ? random.Between(1, 2) : 0);
  const bool human = set >= kFirstHumanSet;
  for (int e = 0; e < kEquipmentSlots; ++e) {
    const bool used = !natural && random.Chance(50 - 8 * e);
    const int field = 8 + 3 * e;
    content.Set(set, field, human ? PickFrom(random, kOtherEquipment) : PickFrom(random, kAlienGrenades));
    content.Set(set, field + 1, used ? random.Between(2, 10) * 10 : 0);
    content.Set(set, field + 2, used ? random.Between(1, 2) : 0);
  }
}

// ---- Equipment Sets (Score) ---------------------------------------------------------------------

constexpr int kSecurityLevels = 20;
constexpr int kAlienLevels = 8;
constexpr int kGroups = 10;

void SetScoreSet(SectionContent& content, int level, Random& random) {
  const bool alien = level < kAlienLevels;
  for (int g = 0; g < kGroups; ++g) {
    const size_t choice = static_cast<size_t>(random.Between(0, alien ? 4 : 6));
    content.Set(level, 3 * g, alien ? kAlienWeapons[choice] : kHumanWeapons[choice]);
    content.Set(level, 3 * g + 1, alien ? kAlienClips[choice] : kHumanClips[choice]);
    content.Set(level, 3 * g + 2, random.Between(0, 3));
    content.Set(level, 30 + 2 * g,
                alien ? PickFrom(random, kAlienGrenades) : PickFrom(random, kHumanGrenades));
    content.Set(level, 31 + 2 * g, random.Between(0, 3));
    content.Set(level, 50 + 2 * g, PickFrom(random, kOtherEquipment));
    content.Set(level, 51 + 2 * g, PickFrom(random, kOtherEquipment));
  }
}

// ---- Score Requirements -------------------------------------------------------------------------

constexpr int kDifficulties = 5;
constexpr int kLevelThresholds = 7;  // levels 2..8
constexpr int kDevices = 5;

// ---- Writing ------------------------------------------------------------------------------------

}  // namespace

SectionContent BuiltinSetsContent() {
  SectionContent content(kEquipmentSetsBuiltinLayout);
  Random random(0x42534554);
  for (int set = 0; set < kBuiltinSets; ++set) SetBuiltinSet(content, set, random);
  return content;
}

SectionContent ScoreSetsContent() {
  SectionContent content(kEquipmentSetsScoreLayout);
  Random random(0x53534554);
  for (int level = 0; level < kSecurityLevels; ++level) SetScoreSet(content, level, random);
  return content;
}

SectionContent ScoreRequirementsContent() {
  SectionContent content(kScoreRequirementsLayout);
  for (int r = 0; r < kDifficulties; ++r) {
    for (int level = 0; level < kLevelThresholds; ++level) {
      content.Set(r, level, (level + 1) * (2000 - 300 * r));
    }
    for (int device = 0; device < kDevices; ++device) {
      content.Set(r, kLevelThresholds + device, (device + 2) * (60 - 8 * r));
    }
  }
  return content;
}

std::string BuiltinSetsValues(SectionContent& content) {
  content = BuiltinSetsContent();
  return content.Error();
}
std::string ScoreSetsValues(SectionContent& content) {
  content = ScoreSetsContent();
  return content.Error();
}
std::string ScoreRequirementsValues(SectionContent& content) {
  content = ScoreRequirementsContent();
  return content.Error();
}

}  // namespace quord::demo
