// The organisations of the demo city: X-COM is record 0 and the aliens record 1, who have neither
// funds nor vehicles and are hostile to everyone. Every table is written through its section's
// layout: at the offset index of the layout's run, the values at the layout's field offsets and
// widths.
#include "demo/demo_organizations.h"

#include <functional>
#include <string>

#include "sections/rules/default_relations.h"
#include "sections/rules/miscellaneous.h"
#include "sections/rules/organizations.h"
#include "sections/rules/raid_loot_table.h"

namespace quord::demo {

namespace {

constexpr int kAliens = 1;
constexpr int kAgentItems = 87;

// The value of field f of the i-th record of a run.
using FieldValueFn = std::function<int64_t(int record, int field)>;

// The records of one run of a layout, the fields stored apart left out; bytes no field covers are
// zero.
std::string RunRecords(const SectionLayout& layout, const RecordRun& run, const FieldValueFn& value_of) {
  std::string bytes(static_cast<size_t>(run.count) * static_cast<size_t>(run.record_size), '\0');
  const std::span<const FieldDef> fields = layout.types[static_cast<size_t>(run.record_type)].fields;
  for (int r = 0; r < run.count; ++r) {
    for (size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].table.ufo_index >= 0) continue;
      PutValue(bytes, static_cast<int64_t>(r) * run.record_size + fields[f].offset, fields[f].width,
               value_of(r, static_cast<int>(f)));
    }
  }
  return bytes;
}

// Starting security level, guards, funds and funding; the unknown fields small numbers.
int64_t OrganisationValue(int organisation, int field, Random& random) {
  const bool aliens = organisation == kAliens;
  switch (field) {
    case 0:
    case 6:
      return random.Between(0, 3);
    case 1:
      return random.Between(0, 9);
    case 2:
      return random.Between(0, 11);
    case 3:
      return random.Between(2, 20);
    case 4:
      return aliens ? 0 : random.Between(4, 180) * 5000;
    case 5:
      return aliens ? 0 : random.Between(0, 60) * 1000;
    default:
      return 0;
  }
}

// The vehicle counts: one 4-byte value per organisation in the table of the layout's last field.
void AddVehicleCounts(ExeBlocks& ufo, const SectionLayout& layout) {
  const FieldDef& counts = layout.types[0].fields.back();
  const int organisations = layout.runs[0].count;
  Random random(0x4F564843);
  std::string bytes(static_cast<size_t>(organisations) * static_cast<size_t>(counts.stride), '\0');
  for (int r = 0; r < organisations; ++r) {
    PutValue(bytes, int64_t{r} * counts.stride + counts.offset, counts.width,
             r == kAliens ? 0 : random.Between(0, 8));
  }
  ufo.Add(counts.table.ufo_index, "Organizations vehicle counts", bytes);
}

// Everyone allied with itself and hostile to the aliens; the rest between -50 and 75.
void AddDefaultRelations(ExeBlocks& ufo) {
  const RecordRun& run = kDefaultRelationsLayout.runs[0];
  Random random(0x52454C41);
  auto attitude = [&](int r, int f) -> int64_t {
    if (r == f) return 100;
    if (r == kAliens || f == kAliens) return -100;
    return random.Between(-10, 15) * 5;
  };
  ufo.Add(run.start.ufo_index, "Default Relations records",
          RunRecords(kDefaultRelationsLayout, run, attitude));
}

void AddRaidLoot(ExeBlocks& ufo) {
  const RecordRun& run = kRaidLootLayout.runs[0];
  Random random(0x5241494C);
  auto item = [&](int, int) { return random.Between(0, kAgentItems - 1); };
  ufo.Add(run.start.ufo_index, "Raid Loot Table records", RunRecords(kRaidLootLayout, run, item));
  for (const ValueListDef& list : kRaidLootLayout.lists) {
    ufo.RequireList(list.start.ufo_index, list.count, "Raid Loot Table list row " + std::to_string(list.row));
  }
}

// The raid actions (mostly nothing, attacks and raids) and the two cut-offs in one table, then the
// vehicle buy table of standard military craft.
void AddMiscellaneous(ExeBlocks& ufo) {
  const SectionLayout& layout = kMiscellaneousLayout;
  constexpr int64_t kActions[] = {0, 0, 1, 1, 2, 3, 6};
  constexpr int64_t kCutoffs[] = {-25, 25};
  constexpr int64_t kMilitary[] = {10, 17, 18, 19, 23, 24, 27, 29, 30, 31, 32};
  Random random(0x4D495343);
  auto action = [&](int, int) { return random.Pick(std::span<const int64_t>(kActions)); };
  auto cutoff = [&](int, int f) { return kCutoffs[f]; };
  auto vehicle = [&](int, int) { return random.Pick(std::span<const int64_t>(kMilitary)); };

  // The cut-offs' record covers the raid actions too: the actions are laid over it.
  std::string table = RunRecords(layout, layout.runs[1], cutoff);
  const std::string actions = RunRecords(layout, layout.runs[0], action);
  table.replace(0, actions.size(), actions);
  ufo.Add(layout.runs[0].start.ufo_index, "Miscellaneous raids and cut-offs", table);
  ufo.Add(layout.runs[2].start.ufo_index, "Miscellaneous vehicle buy table",
          RunRecords(layout, layout.runs[2], vehicle));
  ufo.RequireList(7, 33, "Miscellaneous vehicle types");
  ufo.RequireList(15, 1, "Miscellaneous's 34th vehicle type");
}

}  // namespace

void AddOrganizationsBlocks(ExeBlocks& ufo) {
  const SectionLayout& layout = kOrganizationsLayout;
  const RecordRun& run = layout.runs[0];
  Random random(0x4F524753);
  auto value = [&](int r, int f) { return OrganisationValue(r, f, random); };
  ufo.Add(run.start.ufo_index, "Organizations records", RunRecords(layout, run, value));
  AddVehicleCounts(ufo, layout);
  ufo.RequireList(layout.names[0].start.ufo_index, layout.names[0].count, "Organizations names");
}

void AddRelationsRaidsBlocks(ExeBlocks& ufo) {
  AddDefaultRelations(ufo);
  AddRaidLoot(ufo);
  AddMiscellaneous(ufo);
}

}  // namespace quord::demo
