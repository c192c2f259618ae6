#pragma once
// Checks on the bytes of game files before and after an edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace quord::testing {

// Offsets at which two byte strings differ (past the shorter one's end, every offset).
inline std::vector<int64_t> DifferingOffsets(const std::string& a, const std::string& b) {
  std::vector<int64_t> offsets;
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) offsets.push_back(static_cast<int64_t>(i));
  for (size_t i = n; i < std::max(a.size(), b.size()); ++i) offsets.push_back(static_cast<int64_t>(i));
  return offsets;
}

// A byte range [first, first + count) that an edit may change.
struct ByteRange {
  int64_t first;
  int64_t count;
};

// The invariant of every section: an edit changes exactly the bytes it was asked to change. Succeeds
// when the two files have the same length and differ only inside the allowed ranges; otherwise says
// where the first stray change lies.
inline ::testing::AssertionResult ChangedOnlyWithin(const std::string& before, const std::string& after,
                                                    const std::vector<ByteRange>& allowed) {
  if (before.size() != after.size())
    return ::testing::AssertionFailure()
           << "the file's length changed from " << before.size() << " to " << after.size();
  for (int64_t offset : DifferingOffsets(before, after)) {
    const bool inside = std::any_of(allowed.begin(), allowed.end(), [offset](const ByteRange& range) {
      return offset >= range.first && offset < range.first + range.count;
    });
    if (!inside) return ::testing::AssertionFailure() << "stray change at byte " << offset;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace quord::testing
