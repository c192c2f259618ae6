// The organisations of the demo city: X-COM is record 0 and the aliens record 1, who have neither
// funds nor vehicles and are hostile to everyone. Organizations, Default Relations, Raid Loot
// Table and Miscellaneous, set by their sections' field names (the numbered fields by number).
#include <string>

#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

constexpr int kAliens = 1;
constexpr int kAgentItems = 87;
constexpr int kOrganisations = 28;

// Starting security level, guards, funds and funding; the unknown fields small numbers.
void SetOrganisation(SectionContent& content, int r, Random& random) {
  const bool aliens = r == kAliens;
  content.Set(r, "Unknown 1", random.Between(0, 3));
  content.Set(r, "Unknown 2", random.Between(0, 9));
  content.Set(r, "Starting Security Level", random.Between(0, 11));
  content.Set(r, "Average Guards", random.Between(2, 20));
  content.Set(r, "Starting Funds", aliens ? 0 : random.Between(4, 180) * 5000);
  content.Set(r, "Starting Funding", aliens ? 0 : random.Between(0, 60) * 1000);
  content.Set(r, "Unknown 7", random.Between(0, 3));
}

}  // namespace

std::string OrganizationsValues(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kOrganisations, "organisations"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x4F524753);
  for (int r = 0; r < content.Records(); ++r) SetOrganisation(content, r, random);
  Random vehicles(0x4F564843);
  for (int r = 0; r < content.Records(); ++r) {
    content.Set(r, "Number Of Vehicles (?)", r == kAliens ? 0 : vehicles.Between(0, 8));
  }
  return "";
}

// Everyone allied with itself and hostile to the aliens; the rest between -50 and 75. Field f is
// the attitude towards organisation f.
std::string DefaultRelationsValues(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, kOrganisations, "organisations"); !mismatch.empty()) {
    return mismatch;
  }
  Random random(0x52454C41);
  for (int r = 0; r < content.Records(); ++r) {
    for (int f = 0; f < kOrganisations; ++f) {
      content.Set(r, f, r == f ? 100 : r == kAliens || f == kAliens ? -100 : random.Between(-10, 15) * 5);
    }
  }
  return "";
}

// Any agent item may lie on a raided building's floor.
std::string RaidLootValues(SectionContent& content) {
  constexpr int kLootItems = 15;
  Random random(0x5241494C);
  for (int r = 0; r < content.Records(); ++r) {
    for (int f = 0; f < kLootItems; ++f) content.Set(r, f, random.Between(0, kAgentItems - 1));
  }
  return "";
}

// The raid actions of both records (mostly nothing, attacks and raids), the two cut-offs, and the
// vehicle buy table of standard military craft.
std::string MiscellaneousValues(SectionContent& content) {
  constexpr int64_t kActions[] = {0, 0, 1, 1, 2, 3, 6};
  constexpr int64_t kMilitary[] = {10, 17, 18, 19, 23, 24, 27, 29, 30, 31, 32};
  constexpr int kRaidActions = 30;
  constexpr int kBoughtVehicles = 40;
  enum Record { kGangRaids, kNeutralRaids, kCutoffs, kBuyTable };
  if (std::string mismatch = CountMismatch(content, 4, "tables"); !mismatch.empty()) return mismatch;
  Random random(0x4D495343);
  for (int r : {kGangRaids, kNeutralRaids}) {
    for (int f = 0; f < kRaidActions; ++f) content.Set(r, f, random.Pick(std::span<const int64_t>(kActions)));
  }
  content.Set(kCutoffs, "Hostile Cutoff", -25);
  content.Set(kCutoffs, "Allied Cutoff", 25);
  for (int f = 0; f < kBoughtVehicles; ++f)
    content.Set(kBuyTable, f, random.Pick(std::span<const int64_t>(kMilitary)));
  return "";
}

}  // namespace quord::demo
