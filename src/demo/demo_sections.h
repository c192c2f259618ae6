#pragma once
// The rules sections of the demo executables, written through the sections' own layouts by the
// layout encoder: each section's values come from a rule that sets them by field name, its record
// names, lists and field names from the demo's name lists, and the encoder puts them where each
// edition keeps them.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "demo/demo_parts.h"
#include "engine/layout_encoder.h"

namespace quord::demo {

// Sets the demo's values of a section's records; "" or what in the demo's data does not fit the
// layout (a field name it lacks shows in the content's error instead). Each rule draws from its
// own seed in a fixed order: setting the fields in another order changes the demo game.
using ValueRule = std::string (*)(SectionContent& content);

std::string ResearchValues(SectionContent& content);
std::string ManufacturingValues(SectionContent& content);
std::string OrganizationsValues(SectionContent& content);
std::string DefaultRelationsValues(SectionContent& content);
std::string RaidLootValues(SectionContent& content);
std::string MiscellaneousValues(SectionContent& content);
std::string AgentEquipment1Values(SectionContent& content);
std::string AgentEquipment2Values(SectionContent& content);
std::string AgentEquipment3Values(SectionContent& content);
std::string DamageModifiersValues(SectionContent& content);
std::string DamageTypesValues(SectionContent& content);
std::string UnitStatsValues(SectionContent& content);
std::string VehicleEquipment1Values(SectionContent& content);
std::string VehicleEquipment2Values(SectionContent& content);
std::string VehicleEquipment3Values(SectionContent& content);
std::string MarketValues(SectionContent& content);
std::string FacilitiesValues(SectionContent& content);
std::string BaseLayoutsValues(SectionContent& content);
std::string StartingEquipmentValues(SectionContent& content);
std::string InfiltrationValues(SectionContent& content);

// The layouts of the sections the demo writes, in the order of the rules menus.
std::vector<const SectionLayout*> SectionLayouts();

// Every section with a layout, in both executables that hold its tables. A layout that reads a
// name list the demo lacks, or more names than it holds, fails the demo.
void AddSectionTables(ExeBlocks& ufo, ExeBlocks& tac, std::span<const NameList> lists);

// ---- Helpers of the value rules -----------------------------------------------------------------

// A field's plausible values lo..hi; in about other_percent of the records the value other
// instead, such as 65535 for "None".
struct FieldRange {
  const char* field;
  int64_t lo;
  int64_t hi;
  int64_t other = 0;
  int other_percent = 0;
};
// Each field of the ranges a value from its range, in the order of the ranges.
void SetFromRanges(SectionContent& content, int record, std::span<const FieldRange> ranges, Random& random);

// "" when the section has as many records as the demo has things for them; else what differs.
std::string CountMismatch(const SectionContent& content, size_t demo_count, std::string_view what);

}  // namespace quord::demo
