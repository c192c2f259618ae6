#pragma once
// What the benchmarks drive the program with: a demo game of their own under the temporary folder,
// and key scripts that repeat a key.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "demo/demo_game.h"

namespace quord::bench {

// A fresh demo game of edition 0 in the temporary folder `name`, made again at every run.
inline std::filesystem::path FreshDemoGame(const char* name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(path);
  if (!MakeDemoGame(path, 0).empty()) std::abort();
  return path;
}

// `keys` `times` over, as a key script.
inline std::string RepeatKeys(const std::string& keys, int times) {
  std::string script;
  for (int i = 0; i < times; ++i) script += keys + " ";
  return script;
}

}  // namespace quord::bench
