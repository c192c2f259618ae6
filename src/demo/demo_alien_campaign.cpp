// The alien campaign tables of the demo city executable. The aliens begin by dropping troops from
// transporters, send bigger ships and more of them to attack buildings as the weeks go by, and
// grow their fleet of small UFOs first; probes and scouts fly without crew.
#include "demo/demo_alien_campaign.h"

#include <algorithm>
#include <string>

#include "data/editions.h"
#include "sections/rules/alien_campaign.h"

namespace quord::demo {

namespace {

constexpr int64_t kNone = 65535;
constexpr int kUfoTypes = 10;
constexpr int kAlienKinds = 14;
constexpr int64_t kMaxAliens = 36;  // on the battlefield

// Vehicle types of the UFOs.
constexpr int64_t kScout = 1;
constexpr int64_t kTransporter = 2;
constexpr int64_t kFastAttackShip = 3;
constexpr int64_t kDestroyer = 4;
constexpr int64_t kAssaultShip = 5;
constexpr int64_t kEscort = 7;
constexpr int64_t kBattleship = 8;
constexpr int64_t kMothership = 9;

// Mission types of a UFO (UFO Missions) and of a week's draw (UFO Mission Patterns).
constexpr int64_t kAttackBuilding = 5;
constexpr int64_t kAlienDrop = 7;
constexpr int64_t kMicronoidRain = 8;
constexpr int64_t kOverspawnDrop = 10;
constexpr int64_t kPassive = 11;
constexpr int64_t kApocalypseMissions = 1;
constexpr int64_t kMicronoidRainMissions = 2;
constexpr int64_t kInfiltrationMissions = 3;
constexpr int64_t kOverspawnDropMissions = 5;

// The four kinds of mission, in record order: how many of each, what the leading UFO does, and
// the smallest and largest UFO type that leads it.
struct MissionGroup {
  int count;
  int64_t mission;
  int64_t first_ufo;
  int64_t last_ufo;
};
constexpr MissionGroup kMissionGroups[] = {
    {20, kAlienDrop, kTransporter, kAssaultShip},        // infiltration
    {10, kAttackBuilding, kDestroyer, kBattleship},      // apocalypse
    {10, kMicronoidRain, kFastAttackShip, kBattleship},  // micronoid rain
    {5, kOverspawnDrop, kBattleship, kMothership},       // overspawn
};
constexpr int64_t kEscortUfos[] = {kScout, kFastAttackShip, kEscort};

// UFO Type n, its amount, its mission and whom it escorts: fields n, 3 + n, 6 + n and 9 + n.
void SetUfo(SectionContent& content, int record, int n, int64_t type, int64_t amount, int64_t mission,
            int64_t escorts) {
  content.Set(record, n, type);
  content.Set(record, 3 + n, amount);
  content.Set(record, 6 + n, mission);
  content.Set(record, 9 + n, escorts);
}

// Alien kinds: the Megaspawn rides only in the big ships, the Queenspawn never flies.
constexpr int kMegaspawn = 9;
constexpr int kQueenspawn = 11;

int64_t AliensOfKind(int kind, int size, Random& random) {
  if (kind == kQueenspawn) return 0;
  if (kind == kMegaspawn && size < 6) return 0;
  return random.Chance(40) ? random.Between(1, 1 + size / 3) : 0;
}

}  // namespace

SectionContent UfoMissionsContent() {
  SectionContent content(kUfoMissionsLayout);
  Random random(0x55464F4D);
  int record = 0;
  for (const MissionGroup& group : kMissionGroups) {
    for (int i = 0; i < group.count; ++i, ++record) {
      const int64_t leader = group.first_ufo + (group.last_ufo - group.first_ufo) * i / group.count;
      const int ufos = static_cast<int>(random.Between(1, i * 3 / group.count + 1));
      SetUfo(content, record, 0, leader, random.Between(1, 2), group.mission, kNone);
      for (int n = 1; n < 3; ++n) {
        if (n < ufos) {
          const int64_t escort = random.Pick(std::span<const int64_t>(kEscortUfos));
          SetUfo(content, record, n, escort, random.Between(1, 4), kPassive, 0);
        } else {
          SetUfo(content, record, n, kNone, 0, kPassive, kNone);
        }
      }
      for (int f = 12; f < 15; ++f) content.Set(record, f, random.Between(0, 3));
      for (int f = 15; f < 18; ++f) content.Set(record, f, random.Between(0, 5));
      for (int f = 18; f < 24; ++f) content.Set(record, f, random.Between(0, 10));
    }
  }
  return content;
}

// The first weeks bring infiltration only; apocalypse and micronoid rain grow likelier later, and
// the overspawn comes last.
SectionContent MissionPatternsContent() {
  SectionContent content(kMissionPatternsLayout);
  Random random(0x50415454);
  for (int week = 0; week < content.Records(); ++week) {
    for (int f = 0; f < 10; ++f) {
      int64_t mission = kInfiltrationMissions;
      if (week >= 3 && random.Chance(week * 4)) mission = kApocalypseMissions;
      if (week >= 5 && random.Chance(15)) mission = kMicronoidRainMissions;
      if (week >= 12 && random.Chance(10)) mission = kOverspawnDropMissions;
      content.Set(week, f, mission);
    }
  }
  return content;
}

// Crews and drop troops of the ten UFO types (records 0..9 and 10..19), then the defenders of the
// ten alien buildings: how many aliens of each kind.
SectionContent LoadoutsContent() {
  SectionContent content(kLoadoutsLayout);
  Random random(0x4C4F4144);
  for (int record = 0; record < content.Records(); ++record) {
    const bool ufo = record < 2 * kUfoTypes;
    const int size = ufo ? record % kUfoTypes : 6;
    const bool unmanned = ufo && size <= kScout;
    int64_t aliens = 0;
    for (int kind = 0; kind < kAlienKinds; ++kind) {
      const int64_t count = unmanned ? 0 : std::min(AliensOfKind(kind, size, random), kMaxAliens - aliens);
      content.Set(record, kind, count);
      aliens += count;
    }
  }
  // The queen keeps to the sleeping chamber.
  content.Set(2 * kUfoTypes + 4, kQueenspawn, 1);
  return content;
}

// Record 0 holds the limit of each UFO type, records 1..16 what each week adds: the bigger the
// ship, the later it comes and the fewer the aliens keep.
SectionContent GrowthRatesContent() {
  constexpr int64_t kLimits[kUfoTypes] = {40, 36, 30, 24, 20, 18, 14, 12, 8, 4};
  SectionContent content(kGrowthRatesLayout);
  Random random(0x47524F57);
  for (int ufo = 0; ufo < kUfoTypes; ++ufo) content.Set(0, ufo, kLimits[ufo]);
  for (int week = 1; week < content.Records(); ++week) {
    for (int ufo = 0; ufo < kUfoTypes; ++ufo) {
      const bool arrived = week >= 1 + ufo * 3 / 2;
      content.Set(week, ufo, arrived ? random.Between(0, ufo < 5 ? 3 : 1) : 0);
    }
  }
  return content;
}

std::string UfoMissionsValues(SectionContent& content) {
  content = UfoMissionsContent();
  return content.Error();
}
std::string MissionPatternsValues(SectionContent& content) {
  content = MissionPatternsContent();
  return content.Error();
}
std::string LoadoutsValues(SectionContent& content) {
  content = LoadoutsContent();
  return content.Error();
}
std::string GrowthRatesValues(SectionContent& content) {
  content = GrowthRatesContent();
  return content.Error();
}

}  // namespace quord::demo
