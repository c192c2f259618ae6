/*
 * Names fields from string lists in the section's file in two passes: the first reads each list,
 * the second moves its strings into the catalogue once the layout is described.
 */
#include "sections/rules/listed_field_names.h"

#include <string>
#include <vector>

#include "engine/readers.h"

namespace quord {

void DescribeLayoutWithListedNames(Editor& editor, const SectionLayout& layout,
                                   std::span<const ListedFieldNames> listed) {
  std::vector<std::vector<std::string>> names;
  for (const ListedFieldNames& list : listed) {
    FileCursor cursor{&editor.state.SectionFile, ResolveTable(editor, list.names)};
    names.push_back(ReadStrings(cursor, list.count));
  }
  DescribeLayout(editor, layout);
  SectionState& state = editor.state;
  for (size_t i = 0; i < listed.size(); ++i) {
    std::vector<CatalogueEntry>& catalogue = state.FieldCatalogue[listed[i].record_type];
    // The record type's catalogue must already hold at least count entries; those from count on
    // keep their names.
    for (int f = 0; f < listed[i].count; ++f) catalogue[f].name = std::move(names[i][f]);
  }
}

}  // namespace quord
