#pragma once
// Synthetic executables for the port tests: every table of every section of the SectionTable at
// an edition's offsets, written through the layouts. The values and names depend on a seed, so a
// mod and a game made with two seeds differ in every field and every name; the bytes no section
// reads hold a pattern of their own, so that a byte the port should not touch shows when it does.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "data/editions.h"
#include "engine/layout_encoder.h"
#include "mods/section_port.h"
#include "sections/rules/section_table.h"

namespace quord::testing {

// The layouts of a section in each executable.
inline const SectionLayout* LayoutOf(const SectionDescriptor& section, Executable executable) {
  return executable == Executable::City ? section.city : section.battle;
}

inline std::string FileName(Executable executable) {
  return executable == Executable::City ? "UFO2P.EXE" : "TACP.EXE";
}

// Where a name block lies, the same for every section that reads it: its UFO2P.EXE entry where it
// has one (a block both executables hold carries the same names in both).
inline int BlockKey(const NameBlockDef& block) {
  return block.start.ufo_index >= 0 ? block.start.ufo_index : 100 + block.start.tac_index;
}

struct SyntheticStyle {
  int seed = 1;
  int name_length = 4;  // every name is this long
};

inline std::string SyntheticName(const SyntheticStyle& style, int key, int index) {
  std::string name = std::string(1, static_cast<char>('A' + style.seed % 26)) + std::to_string(key) + "-" +
                     std::to_string(index);
  name.resize(static_cast<size_t>(style.name_length), static_cast<char>('a' + style.seed % 26));
  return name;
}

inline int64_t SyntheticValue(int seed, int section, int record, int field, int width) {
  const uint64_t mixed = static_cast<uint64_t>(seed) * 1000003u + static_cast<uint64_t>(section) * 7919u +
                         static_cast<uint64_t>(record) * 131u + static_cast<uint64_t>(field) * 17u;
  const int bytes = width < 0 ? -width : width;
  return static_cast<int64_t>(bytes >= 8 ? mixed : mixed % (uint64_t{1} << (8 * bytes)));
}

// The layouts whose names an executable holds: those of its own sections, and those of the other
// executable's sections that keep their names in both.
inline std::vector<const SectionLayout*> NamingLayouts(const SectionDescriptor& section,
                                                       Executable executable) {
  std::vector<const SectionLayout*> layouts;
  for (const SectionLayout* layout : {section.city, section.battle}) {
    if (!layout) continue;
    if (layout == LayoutOf(section, executable) || layout->name_mode == NameMode::BothExecutables)
      layouts.push_back(layout);
  }
  return layouts;
}

// The longest name block at each place: a block that only some of the names of a longer one read
// is written with it.
inline std::map<std::pair<int, int>, int> LongestBlocks(Executable executable) {
  std::map<std::pair<int, int>, int> longest;
  for (const SectionDescriptor& section : SectionTable) {
    for (const SectionLayout* layout : NamingLayouts(section, executable)) {
      for (const NameBlockDef& block : layout->names) {
        int& count = longest[{BlockKey(block), static_cast<int>(block.slot)}];
        count = std::max(count, block.count);
      }
    }
  }
  return longest;
}

inline void SetSyntheticValues(SectionContent& content, const SectionLayout& layout, int section, int seed) {
  for (int r = 0; r < content.Records(); ++r) {
    const auto fields = layout.types[static_cast<size_t>(content.RecordTypeOf(r))].fields;
    for (int f = 0; f < content.Fields(r); ++f) {
      const int width = fields[static_cast<size_t>(f)].width;
      if (IsNumericWidth(width)) content.Set(r, f, SyntheticValue(seed, section, r, f, width));
      if (IsTextWidth(width)) content.SetText(r, f, "T" + std::to_string(seed * 100 + r));
    }
  }
}

// An executable of an edition holding every section's tables and names.
inline std::string SyntheticExecutable(Executable executable, int edition, const SyntheticStyle& style) {
  const Edition& sizes = kEditions[static_cast<size_t>(edition)];
  std::string bytes(static_cast<size_t>(executable == Executable::City ? sizes.ufo_size : sizes.tac_size),
                    '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + (i * 7 + style.seed * 3) % 250);
  const auto longest = LongestBlocks(executable);
  for (const SectionDescriptor& section : SectionTable) {
    for (const SectionLayout* layout : NamingLayouts(section, executable)) {
      SectionContent content(*layout);
      if (layout == LayoutOf(section, executable))
        SetSyntheticValues(content, *layout, static_cast<int>(section.id), style.seed);
      for (const NameBlockDef& block : layout->names) {
        if (longest.at({BlockKey(block), static_cast<int>(block.slot)}) != block.count) continue;
        for (int i = 0; i < block.count; ++i)
          content.SetName(NameRecord(block, i), SyntheticName(style, BlockKey(block), i));
        content.SetSpareBlanks(block.group, 3 + edition);  // the rooms differ between editions
      }
      const EncodedSection encoded =
          EncodeSection(content, EditionImage(executable, edition, bytes, BlockRoom::Fresh));
      EXPECT_EQ(encoded.error, "") << section.name;
      ApplyWrites(encoded.writes, bytes);
    }
  }
  return bytes;
}

// Both executables of an edition, made once per edition and style.
struct SyntheticGame {
  std::string city;
  std::string tactical;
  const std::string& Of(Executable executable) const {
    return executable == Executable::City ? city : tactical;
  }
};

inline const SyntheticGame& Synthetic(int edition, const SyntheticStyle& style) {
  static std::map<std::array<int, 3>, SyntheticGame> made;
  const std::array<int, 3> key{edition, style.seed, style.name_length};
  auto found = made.find(key);
  if (found == made.end()) {
    found = made.emplace(key, SyntheticGame{SyntheticExecutable(Executable::City, edition, style),
                                            SyntheticExecutable(Executable::Battlescape, edition, style)})
                .first;
  }
  return found->second;
}

// The first difference between two sections' values (numbers, texts and, when asked, names), by
// record and field; "" when they agree. Fields only one of them holds are left out.
// Names compare without trailing blanks: a block read untrimmed (the 34th vehicle type's) holds its
// room as blanks after its name, and the rooms differ between editions.
inline std::string WithoutTrailingBlanks(const std::optional<std::string>& name) {
  if (!name) return "-";
  return name->substr(0, name->find_last_not_of(' ') + 1);
}

inline std::string FirstDifference(const SectionContent& a, const SectionContent& b, bool names) {
  if (a.Records() != b.Records()) return "record counts differ";
  for (int r = 0; r < a.Records(); ++r) {
    if (names && WithoutTrailingBlanks(a.Name(r)) != WithoutTrailingBlanks(b.Name(r)))
      return "name of record " + std::to_string(r) + ": " + a.Name(r).value_or("-") + " / " +
             b.Name(r).value_or("-");
    for (int f = 0; f < std::min(a.Fields(r), b.Fields(r)); ++f) {
      if (a.Value(r, f) && b.Value(r, f) && *a.Value(r, f) != *b.Value(r, f))
        return "record " + std::to_string(r) + " field " + std::to_string(f);
      if (a.Text(r, f) != b.Text(r, f))
        return "text of record " + std::to_string(r) + " field " + std::to_string(f);
    }
  }
  return "";
}

inline SectionContent Decoded(const SectionLayout& layout, Executable executable, int edition,
                              std::string_view bytes) {
  DecodedSection decoded = DecodeSection(layout, EditionImage(executable, edition, bytes));
  EXPECT_EQ(decoded.error, "") << layout.name;
  return std::move(decoded.content);
}

// Marks every byte a section's tables and name blocks take in an executable (as the game holds
// them), for the check that the port changed nothing else.
inline void MarkSection(const SectionLayout& layout, Executable executable, int edition,
                        const std::string& bytes, bool names, std::vector<bool>& taken) {
  SectionLayout marked = layout;
  if (!names) marked.names = {};
  const ExecutableImage image = EditionImage(executable, edition, bytes);
  DecodedSection decoded = DecodeSection(marked, image);
  ASSERT_EQ(decoded.error, "");
  const EncodedSection encoded = EncodeSection(decoded.content, image);
  ASSERT_EQ(encoded.error, "");
  for (const EncodedWrite& write : encoded.writes) {
    for (size_t i = 0; i < write.bytes.size(); ++i) taken[static_cast<size_t>(write.offset) + i] = true;
  }
}

// The first byte outside the taken ones where two files differ, or -1.
inline int64_t FirstChangeOutside(const std::string& before, const std::string& after,
                                  const std::vector<bool>& taken) {
  for (size_t i = 0; i < before.size(); ++i) {
    if (!taken[i] && before[i] != after[i]) return static_cast<int64_t>(i);
  }
  return -1;
}

}  // namespace quord::testing
