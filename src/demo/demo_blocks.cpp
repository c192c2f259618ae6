// Blocks of bytes at fixed positions of a file, the room check that keeps them apart, and the
// deterministic filler around them.
#include <algorithm>
#include <cstring>

#include "demo/demo_parts.h"

namespace quord::demo {

// The sequence depends on the seed alone, so the same seed gives the same bytes on every run.
// Adding or dropping a draw shifts all later ones.
uint64_t Random::Next() {
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Both ends are inclusive: 2 and 5 give a span of 4, so the remainder 0..3 lands on 2..5. An empty
// or single-value range returns lo without using up a draw.
int64_t Random::Between(int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int64_t>(Next() % span);
}

bool Random::Chance(int percent) {
  return Between(0, 99) < percent;
}

// The list must hold at least one value, since an element is read in any case.
int64_t Random::OneOf(std::initializer_list<int64_t> values) {
  return *(values.begin() + Between(0, static_cast<int64_t>(values.size()) - 1));
}

namespace {

std::string Describe(const Block& block) {
  return block.name + " (bytes " + std::to_string(block.start) + ".." + std::to_string(block.End() - 1) + ")";
}

}  // namespace

std::string CheckBlockRoom(std::span<const Block> blocks, int64_t file_size, std::string_view file_name) {
  std::vector<const Block*> sorted;
  for (const Block& block : blocks) sorted.push_back(&block);
  // Once sorted by start, comparing each block with its next neighbour is enough to find an
  // overlap. Blocks with equal starts keep the caller's order in the message.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Block* a, const Block* b) { return a->start < b->start; });
  std::string where = std::string(file_name) + ": ";
  for (size_t i = 0; i < sorted.size(); ++i) {
    const Block& block = *sorted[i];
    if (block.start < 0) return where + Describe(block) + " starts before the file";
    if (block.End() > file_size) {
      return where + Describe(block) + " runs past the end of the file (" + std::to_string(file_size) +
             " bytes)";
    }
    // Blocks may touch: one ending at 100 and the next starting at 100 pass.
    if (i + 1 < sorted.size() && block.End() > sorted[i + 1]->start) {
      return where + Describe(block) + " runs into " + Describe(*sorted[i + 1]);
    }
  }
  return "";
}

void FillRandom(std::string& bytes, int64_t from, int64_t to, uint64_t seed) {
  Random random(seed);
  int64_t pos = from;
  while (pos < to) {
    uint64_t word = random.Next();
    // The last word is cut to fit: 20 bytes take 8, 8 and 4.
    int64_t count = std::min<int64_t>(8, to - pos);
    std::memcpy(bytes.data() + pos, &word, static_cast<size_t>(count));
    pos += count;
  }
}

std::string ComposeFile(int64_t size, uint64_t seed, std::span<const Block> blocks,
                        std::string_view file_name, std::string& error) {
  // The copies below check no bounds, so this must come first. Blocks are laid over the filler
  // afterwards.
  error = CheckBlockRoom(blocks, size, file_name);
  if (!error.empty()) return "";
  std::string bytes(static_cast<size_t>(size), '\0');
  FillRandom(bytes, 0, size, seed);
  for (const Block& block : blocks) {
    std::memcpy(bytes.data() + block.start, block.bytes.data(), block.bytes.size());
  }
  return bytes;
}

// Writes the low byte first; a negative width counts by its size. With width 2, 0x1234 becomes 34
// 12, and higher bits are dropped.
void PutValue(std::string& bytes, int64_t offset, int width, int64_t value) {
  int count = width < 0 ? -width : width;
  auto bits = static_cast<uint64_t>(value);
  for (int i = 0; i < count; ++i) {
    bytes[static_cast<size_t>(offset + i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
}

// Text that fills the width gets no closing zero.
void PutText(std::string& bytes, int64_t offset, int width, std::string_view text) {
  for (int i = 0; i < width; ++i) {
    bytes[static_cast<size_t>(offset + i)] =
        i < static_cast<int>(text.size()) ? text[static_cast<size_t>(i)] : '\0';
  }
}

std::string NameBlockBytes(std::span<const std::string> names, int spare_blanks) {
  std::string bytes;
  for (size_t i = 0; i < names.size(); ++i) {
    bytes += names[i];
    // The blanks go before the closing zero, so they belong to the last name.
    if (i + 1 == names.size()) bytes.append(static_cast<size_t>(spare_blanks), ' ');
    bytes += '\0';
  }
  return bytes;
}

}  // namespace quord::demo
