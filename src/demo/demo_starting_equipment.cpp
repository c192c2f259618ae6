// The Starting Equipment and Infiltration tables of the demo executable. The first base starts
// with an access lift, living quarters, stores, laboratories and workshops; X-COM and the aliens
// themselves cannot be infiltrated. The fields are named by the game's lists, so they are set by
// number.
#include <iterator>
#include <string>

#include "demo/demo_sections.h"

namespace quord::demo {

namespace {

enum StartingRecord { kStartingFacilities, kStartingCraftAmmo };
enum InfiltrationRecord { kBuildingPotential, kOrganisationSpeed, kAlienWeight };

// Each numbered field of a record a value lo..hi; in about other_percent of them `other`.
void SetNumbered(SectionContent& content, int record, const FieldRange& range, Random& random) {
  for (int f = 0; f < content.Fields(record); ++f) {
    content.Set(record, f,
                random.Chance(range.other_percent) ? range.other : random.Between(range.lo, range.hi));
  }
}

}  // namespace

std::string StartingEquipmentValues(SectionContent& content) {
  constexpr int64_t kFacilities[] = {16, 17, 17, 18, 19, 20, 23, 24, 25, 26, 27, 28, 29};
  if (std::string mismatch = CountMismatch(content, 2, "tables"); !mismatch.empty()) return mismatch;
  for (size_t f = 0; f < std::size(kFacilities); ++f) {
    content.Set(kStartingFacilities, "Facility " + std::to_string(f + 1), kFacilities[f]);
  }
  Random random(0x414D4D4F);
  SetNumbered(content, kStartingCraftAmmo, {nullptr, 0, 40, 0, 50}, random);  // half the types none
  return "";
}

// The building potentials (0..5), the organisation speeds and the weights of the alien kinds.
std::string InfiltrationValues(SectionContent& content) {
  if (std::string mismatch = CountMismatch(content, 3, "tables"); !mismatch.empty()) return mismatch;
  Random random(0x494E4649);
  SetNumbered(content, kBuildingPotential, {nullptr, 0, 5}, random);
  SetNumbered(content, kOrganisationSpeed, {nullptr, 0, 4}, random);
  content.Set(kOrganisationSpeed, 0, 0);  // X-COM cannot be infiltrated
  content.Set(kOrganisationSpeed, 1, 0);  // nor the aliens themselves
  Random weights(0x494E4657);
  SetNumbered(content, kAlienWeight, {nullptr, 1, 10}, weights);
  return "";
}

}  // namespace quord::demo
