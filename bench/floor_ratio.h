#pragma once
// Budgets are ratios to a floor measured in the same run: the floor is sampled before the first
// iteration and after every 20 ms of the measured work, so that both meet the same state of a
// machine that others share. The ratio is reported as the counter "x_floor", the floor's time as
// "floor_us".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace quord::bench {

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

inline double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// The time of one call of `floor`, over `repeat` calls.
template <typename Floor>
double FloorSample(Floor floor, int repeat) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < repeat; ++i) floor();
  return SecondsSince(start) / repeat;
}

// `timed` runs one iteration and returns the seconds it measured and how many items (keys, draws)
// they cover; the ratio is the time of one item over the median sample of the floor.
template <typename Floor, typename Timed>
void MeasureAgainstFloor(benchmark::State& state, Floor floor, int floor_repeat, Timed timed) {
  std::vector<double> floor_samples;
  for (int i = 0; i < 5; ++i) floor_samples.push_back(FloorSample(floor, floor_repeat));
  double seconds = 0, next_sample = 0.02;
  int64_t items = 0;
  for (auto _ : state) {
    const auto [iteration_seconds, iteration_items] = timed();
    state.SetIterationTime(iteration_seconds);
    seconds += iteration_seconds;
    items += iteration_items;
    if (seconds >= next_sample) {  // not in the time reported: that is the iterations' own
      floor_samples.push_back(FloorSample(floor, floor_repeat));
      next_sample = seconds + 0.02;
    }
  }
  for (int i = 0; i < 5; ++i) floor_samples.push_back(FloorSample(floor, floor_repeat));
  const double floor_seconds = Median(floor_samples);
  state.SetItemsProcessed(items);
  state.counters["floor_us"] = floor_seconds * 1e6;
  state.counters["x_floor"] = items > 0 ? seconds / static_cast<double>(items) / floor_seconds : 0;
}

// The floor of a key: one copy of the 800 x 600 pixel layer.
inline void CopyPixelLayer() {
  static std::vector<uint8_t> from(Screen::kWidth * Screen::kHeight, 7), to(from.size());
  std::memcpy(to.data(), from.data(), from.size());
  benchmark::DoNotOptimize(to.data());
  benchmark::ClobberMemory();
}

// The floor of opening a section: one read of the whole file it reads.
inline void ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::filesystem::file_size(path), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  benchmark::DoNotOptimize(bytes.data());
}

}  // namespace quord::bench
