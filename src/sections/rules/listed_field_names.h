#pragma once
// Field names that the game keeps itself: a record type whose fields are named, in order, by a
// list of zero-terminated names in the section's executable (the organisations, the building
// functions, the vehicle ammunition, ...).
#include <span>

#include "engine/layout.h"

namespace quord {

struct ListedFieldNames {
  int record_type;
  TableRef names;  // the first name of the list
  int count;       // the first `count` fields of the type take the names
};

// DescribeLayout, then the catalogue names of the listed record types from their name lists. Every
// list is read before anything is kept: a list outside SectionFile throws DataOutsideFile.
void DescribeLayoutWithListedNames(Editor& editor, const SectionLayout& layout,
                                   std::span<const ListedFieldNames> listed);

}  // namespace quord
