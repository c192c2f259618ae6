/*
 * Writes the differences between the old and new bytes of several open files, and puts the old
 * bytes back when a write fails. WriteChanges first plans every stretch for every file through
 * ChangedStretches, then has Unwritable compare the files with what was read, and only then
 * writes. The first failed write hands over to PutBack, which restores and reports. An empty
 * result means success, including when there was nothing to change; otherwise the lines are
 * messages for the user.
 */
#include "mods/game_writes.h"

#include <algorithm>
#include <cstring>

namespace quord {

namespace {

constexpr size_t kBlock = 4096;  // compared whole first: most of an executable is unchanged
constexpr size_t kJoinGap = 16;  // equal bytes between two differences that one stretch takes in

// The first position from `at` where the strings differ, or their end.
size_t NextDifference(std::string_view before, std::string_view after, size_t at) {
  // Single bytes are compared up to a block boundary, then whole blocks, then single bytes again
  // to find the exact place. From 4090, six bytes are stepped over before the first block at 4096.
  // A difference met before the boundary stops the later loops at once. Both strings must be
  // equally long, since only the size of the first is looked at.
  const size_t size = before.size();
  while (at < size && at % kBlock != 0 && before[at] == after[at]) ++at;
  while (at + kBlock <= size && std::memcmp(before.data() + at, after.data() + at, kBlock) == 0) at += kBlock;
  while (at < size && before[at] == after[at]) ++at;
  return at;
}

struct PlannedWrite {
  // Points into the caller's vector and is compared by address to match writes to files, so that
  // vector must stay in place while the plan is used.
  const FileChange* change;
  Stretch stretch;
  std::string previous;  // the bytes it replaces
};

// A failed read counts as not holding the bytes.
bool Holds(const GameFile& file, const Stretch& stretch, std::string_view bytes) {
  std::string now(bytes.size(), '\0');
  return file.Read(stretch.offset, now.data(), static_cast<int64_t>(now.size())) && now == bytes;
}

// Why the writes cannot be made, or "".
std::string Unwritable(const std::vector<FileChange>& changes, const std::vector<PlannedWrite>& writes) {
  for (const FileChange& change : changes) {
    const bool written = std::any_of(writes.begin(), writes.end(),
                                     [&](const PlannedWrite& write) { return write.change == &change; });
    // A file without differences is not checked, so it may be closed or read-only without stopping
    // the others.
    if (!written) continue;
    const GameFile& file = *change.file;
    if (!file.IsOpen()) return change.name + " is not open.";
    if (file.IsReadOnly()) return change.name + " is read-only.";
    if (file.CurrentLength() != static_cast<int64_t>(change.before.size()))
      return change.name + " has changed on disk since it was read.";
  }
  for (const PlannedWrite& write : writes) {
    if (!Holds(*write.change->file, write.stretch, write.previous))
      return write.change->name + " has changed on disk since it was read.";
  }
  return "";
}

// Writes 0..failed were tried, the last one failed: each file's state after the bytes they
// replaced have gone back, latest first.
std::vector<std::string> PutBack(const std::vector<FileChange>& changes,
                                 const std::vector<PlannedWrite>& writes, size_t failed) {
  // Runs from failed down to 0; the failed write is included because it may have changed some
  // bytes before it stopped.
  for (size_t i = failed + 1; i-- > 0;) {
    const PlannedWrite& write = writes[i];
    // The result of this write is not looked at, because the reading below decides what is
    // reported.
    if (!Holds(*write.change->file, write.stretch, write.previous))
      write.change->file->Write(write.stretch.offset, write.previous.data(),
                                static_cast<int64_t>(write.previous.size()));
  }
  std::vector<std::string> lines{"Writing " + writes[failed].change->name + " failed."};
  for (const FileChange& change : changes) {
    bool tried = false, as_before = true;
    for (size_t i = 0; i <= failed; ++i) {
      if (writes[i].change != &change) continue;
      tried = true;
      as_before = as_before && Holds(*change.file, writes[i].stretch, writes[i].previous);
    }
    if (!tried) continue;
    lines.push_back(as_before ? change.name + " was put back as it was."
                              : change.name + " could not be put back as it was!");
  }
  return lines;
}

}  // namespace

std::vector<Stretch> ChangedStretches(std::string_view before, std::string_view after,
                                      const std::optional<std::vector<ByteSpan>>& within) {
  std::vector<Stretch> stretches;
  if (before.size() != after.size()) return stretches;
  // No value for within means the whole text, while an empty list of spans means nothing is
  // searched.
  std::vector<ByteSpan> spans =
      within.value_or(std::vector<ByteSpan>{{0, static_cast<int64_t>(before.size())}});
  std::sort(spans.begin(), spans.end(),
            [](const ByteSpan& a, const ByteSpan& b) { return a.offset < b.offset; });
  size_t searched = 0;  // everything before it has been looked at
  for (const ByteSpan& span : spans) {
    const size_t end = static_cast<size_t>(std::clamp<int64_t>(span.offset + span.size, 0, before.size()));
    // Starting no earlier than searched keeps overlapping spans from giving the same difference
    // twice.
    size_t at = std::max(searched, static_cast<size_t>(std::clamp<int64_t>(span.offset, 0, before.size())));
    if (at >= end) continue;
    at = NextDifference(before.substr(0, end), after.substr(0, end), at);
    while (at < end) {
      size_t stop = at + 1;
      for (;;) {
        while (stop < end && before[stop] != after[stop]) ++stop;
        // With differences at 10 and 27, stop is 11 and the gap 16, so one stretch covers both;
        // with 10 and 28 the gap is 17 and two stretches result.
        const size_t next = NextDifference(before.substr(0, end), after.substr(0, end), stop);
        if (next >= end || next - stop > kJoinGap) break;
        stop = next;
      }
      if (!stretches.empty() && stretches.back().offset +
                                        static_cast<int64_t>(stretches.back().bytes.size()) +
                                        static_cast<int64_t>(kJoinGap) >=
                                    static_cast<int64_t>(at)) {
        const size_t from = static_cast<size_t>(stretches.back().offset);
        stretches.back().bytes = after.substr(from, stop - from);
      } else {
        stretches.push_back({static_cast<int64_t>(at), after.substr(at, stop - at)});
      }
      at = NextDifference(before.substr(0, end), after.substr(0, end), stop);
    }
    searched = end;
  }
  return stretches;
}

std::vector<std::string> WriteChanges(const std::vector<FileChange>& changes) {
  std::vector<PlannedWrite> writes;
  for (const FileChange& change : changes) {
    // Tested here because ChangedStretches answers unequal lengths with an empty list, which would
    // look like no change. Nothing has been written yet, as all planning comes before the first
    // write.
    if (change.before.size() != change.after.size())
      return {change.name + ": the new bytes are not as long."};
    for (const Stretch& stretch : ChangedStretches(change.before, change.after, change.written)) {
      const std::string_view previous =
          change.before.substr(static_cast<size_t>(stretch.offset), stretch.bytes.size());
      writes.push_back({&change, stretch, std::string(previous)});
    }
  }
  if (const std::string problem = Unwritable(changes, writes); !problem.empty()) {
    return {problem, "Nothing was written; every file is as it was."};
  }
  for (size_t i = 0; i < writes.size(); ++i) {
    const Stretch& stretch = writes[i].stretch;
    if (!writes[i].change->file->Write(stretch.offset, stretch.bytes.data(),
                                       static_cast<int64_t>(stretch.bytes.size())))
      return PutBack(changes, writes, i);
  }
  return {};
}

}  // namespace quord
