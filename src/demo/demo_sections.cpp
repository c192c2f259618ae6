// Every rules section with a layout, written into the demo executables by the layout encoder:
// the values once from the section's rule, then for each executable the names and lists that
// executable holds, from the demo's name lists.
#include "demo/demo_sections.h"

#include <algorithm>
#include <optional>

#include "demo/demo_alien_campaign.h"
#include "demo/demo_equipment_sets.h"
#include "demo/demo_vehicle_equipment_layouts.h"
#include "demo/demo_vehicles.h"
#include "sections/rules/agent_equipment.h"
#include "sections/rules/alien_campaign.h"
#include "sections/rules/damage.h"
#include "sections/rules/default_relations.h"
#include "sections/rules/equipment_sets.h"
#include "sections/rules/facilities.h"
#include "sections/rules/infiltration.h"
#include "sections/rules/manufacturing.h"
#include "sections/rules/market.h"
#include "sections/rules/miscellaneous.h"
#include "sections/rules/organizations.h"
#include "sections/rules/raid_loot_table.h"
#include "sections/rules/research.h"
#include "sections/rules/score_requirements.h"
#include "sections/rules/starting_equipment.h"
#include "sections/rules/unit_stats.h"
#include "sections/rules/vehicle_equipment.h"
#include "sections/rules/vehicle_equipment_layouts.h"
#include "sections/rules/vehicles.h"

namespace quord::demo {

namespace {

// Writes the rules tables of both demo executables from a list that pairs each section's layout
// with the rule that sets its values. AddSectionTables walks the list. For each entry AddSection
// runs the rule once, then per executable copies the values, lets GiveStrings add the names that
// executable reads, encodes the result and hands the writes to its ExeBlocks. Failures travel as
// text, with "" for success, until they reach Fail. The last two functions are helpers for the
// value rules.
struct DemoSection {
  const SectionLayout* layout;
  ValueRule values;
};

// In the order of the rules menus.
const DemoSection kDemoSections[] = {
    {&kResearchLayout, ResearchValues},
    {&kManufacturingLayout, ManufacturingValues},
    {&kOrganizationsLayout, OrganizationsValues},
    {&kVehiclesLayout, VehiclesValues},
    {&kUfoMissionsLayout, UfoMissionsValues},
    {&kMissionPatternsLayout, MissionPatternsValues},
    {&kLoadoutsLayout, LoadoutsValues},
    {&kGrowthRatesLayout, GrowthRatesValues},
    {&kAgentEquipment1Layout, AgentEquipment1Values},
    {&kAgentEquipment2Layout, AgentEquipment2Values},
    {&kAgentEquipment3Layout, AgentEquipment3Values},
    {&kDamageModifiersLayout, DamageModifiersValues},
    {&kUnitStatsLayout, UnitStatsValues},
    {&kEquipmentSetsBuiltinLayout, BuiltinSetsValues},
    {&kEquipmentSetsScoreLayout, ScoreSetsValues},
    {&kScoreRequirementsLayout, ScoreRequirementsValues},
    {&kVehicleEquipment1Layout, VehicleEquipment1Values},
    {&kVehicleEquipment2Layout, VehicleEquipment2Values},
    {&kVehicleEquipment3Layout, VehicleEquipment3Values},
    {&kVehicleEquipmentLayoutsLayout, VehicleEquipmentLayoutsValues},
    {&kMarketLayout, MarketValues},
    {&kFacilitiesLayout, FacilitiesValues},
    {&kBaseLayoutsLayout, BaseLayoutsValues},
    {&kDefaultRelationsLayout, DefaultRelationsValues},
    {&kStartingEquipmentLayout, StartingEquipmentValues},
    {&kMiscellaneousLayout, MiscellaneousValues},
    {&kDamageTypesLayout, DamageTypesValues},
    {&kRaidLootLayout, RaidLootValues},
    {&kInfiltrationLayout, InfiltrationValues},
};

// Returns a pointer into the caller's lists, so it is valid only as long as they are, or null if
// no list matches both executable and index. With duplicates the first one wins.
const NameList* FindList(std::span<const NameList> lists, Executable executable, int index) {
  auto it = std::find_if(lists.begin(), lists.end(), [&](const NameList& list) {
    return list.executable == executable && list.index == index;
  });
  return it == lists.end() ? nullptr : &*it;
}

// The names, lists and field names the section reads from the executable, from the demo's name
// lists; a block that reads all of a list takes its spare room as well.
std::string GiveStrings(SectionContent& content, const ExecutableImage& image,
                        std::span<const NameList> lists) {
  const SectionLayout& layout = content.Layout();
  for (const StringBlockRef& ref : StringBlocksIn(layout, image)) {
    const NameList* list = FindList(lists, image.executable, ref.entry);
    // A missing list counts as zero names, so one check catches both a missing and a short list. A
    // block reading 12 names from a list of 10 fails, while a longer list is fine and its first
    // names are used.
    const int have = list ? static_cast<int>(list->names.size()) : 0;
    if (have < ref.count) {
      return ref.what + " reads " + std::to_string(ref.count) + " names; the demo has " +
             std::to_string(have) + " there";
    }
    switch (ref.kind) {
      case StringBlockKind::Names: {
        const NameBlockDef& block = layout.names[static_cast<size_t>(ref.key)];
        for (int i = 0; i < block.count; ++i)
          content.SetName(NameRecord(block, i), list->names[static_cast<size_t>(i)]);
        // The spare room follows the last name of the list, so a block that reads just part of it,
        // say 10 of 30, gets none.
        content.SetSpareBlanks(block.group, ref.count == have ? list->spare_blanks : 0);
        break;
      }
      case StringBlockKind::List:
        content.SetList(ref.key, list->Stored(ref.count));
        break;
      case StringBlockKind::FieldNames:
        content.SetFieldNames(ref.key, list->Stored(ref.count));
        break;
    }
  }
  return "";
}

void AddSection(const DemoSection& section, ExeBlocks& ufo, ExeBlocks& tac, std::span<const NameList> lists) {
  // The rule runs once, outside the loop, so both executables hold the same values.
  SectionContent values(*section.layout);
  if (std::string error = section.values(values); !error.empty()) {
    // The values are shared, but the failure is recorded on ufo alone, and neither executable gets
    // this section's tables.
    return ufo.Fail(std::string(section.layout->name) + ": " + error);
  }
  for (ExeBlocks* exe : {&ufo, &tac}) {
    // Works on a fresh copy, because GiveStrings fills in strings for one executable and they must
    // not carry over to the next.
    SectionContent content = values;
    const ExecutableImage image = exe->Image();
    // Names have to be in place before encoding. A failure here ends the section; if it happens
    // for tac, the writes already added to ufo stay.
    if (std::string error = GiveStrings(content, image, lists); !error.empty()) return exe->Fail(error);
    EncodedSection encoded = EncodeSection(content, image);
    if (!encoded.error.empty()) return exe->Fail(encoded.error);
    exe->AddWrites(encoded.writes);
  }
}

}  // namespace

std::vector<const SectionLayout*> SectionLayouts() {
  std::vector<const SectionLayout*> layouts;
  for (const DemoSection& section : kDemoSections) layouts.push_back(section.layout);
  return layouts;
}

void AddSectionTables(ExeBlocks& ufo, ExeBlocks& tac, std::span<const NameList> lists) {
  // A failed section does not stop the loop. The caller learns of it from the ExeBlocks, as
  // nothing is returned.
  for (const DemoSection& section : kDemoSections) AddSection(section, ufo, tac, lists);
}

void SetFromRanges(SectionContent& content, int record, std::span<const FieldRange> ranges, Random& random) {
  // Each range draws its chance first, even at 0 percent, and a value from lo to hi only if the
  // chance misses. Changing a percentage or the order of ranges therefore shifts the later draws
  // of the same rule.
  for (const FieldRange& range : ranges) {
    content.Set(record, range.field,
                random.Chance(range.other_percent) ? range.other : random.Between(range.lo, range.hi));
  }
}

// Meant as a rule's own return value: it gives "" on a match, else a message with both counts, the
// demo's followed by the given noun. Checking first keeps a rule from indexing demo data by a
// record it has no entry for.
std::string CountMismatch(const SectionContent& content, size_t demo_count, std::string_view what) {
  if (static_cast<size_t>(content.Records()) == demo_count) return "";
  return "the layout has " + std::to_string(content.Records()) + " records; the demo has " +
         std::to_string(demo_count) + " " + std::string(what);
}

}  // namespace quord::demo
