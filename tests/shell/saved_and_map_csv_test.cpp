// The spreadsheet commands on the saved games and the map files, run in-process on demo games of
// every edition: an unchanged export imported back changes no byte of any file, for every
// saved-game section of every kind of slot and every map file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "shell/batch_commands.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

// Every file of a game folder by its path inside it.
std::map<std::string, std::string> FilesOf(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), root).string()] = bytes.str();
  }
  return files;
}

struct Target {
  const char* section;
  std::optional<int> slot;
};

// The demo's slot 0 holds a city saved game, slot 4 a battle with the city saved game it started
// from (STRTGAME.04).
constexpr int kCitySlot = 0;
constexpr int kTacticalSlot = 4;

std::vector<Target> EveryTarget() {
  const char* city_sections[] = {"Vehicles",
                                 "Market",
                                 "Buildings",
                                 "Facilities",
                                 "Organizations",
                                 "Relations",
                                 "Agents",
                                 "Agent Inventories",
                                 "UFO's in Alien Dimension",
                                 "Vehicle Parks",
                                 "Organized Crime",
                                 "Manufacturing"};
  std::vector<Target> targets;
  for (int slot : {kCitySlot, kTacticalSlot}) {
    for (const char* section : city_sections) targets.push_back({section, slot});
  }
  targets.push_back({"Units", kTacticalSlot});
  for (const char* map_file : {"CITYMAP1.BLD", "CITYMAP2.BLD", "CITYMAP3.BLD", "CITYMAP4.BLD", "CITYMAP5.BLD",
                               "Albuild.BLD", "CITYMAP.DAT", "Alienmap.DAT"}) {
    targets.push_back({map_file, std::nullopt});
  }
  return targets;
}

class SavedAndMapCsv : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("quord-saved-csv-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
    fs::remove_all(root_);
    ASSERT_EQ(MakeDemoGame(root_, GetParam()), "");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  fs::path root_;
};

TEST_P(SavedAndMapCsv, ExportThenImportChangesNoByte) {
  GameFolder folder(root_);
  std::ostringstream backup_out, backup_err;
  // The first import makes the first-run backup; the files are compared from then on.
  ASSERT_EQ(ImportSectionCsv(folder, {"CITYMAP.DAT", false, std::nullopt}, "Record,Field,Value\n", "none.csv",
                             backup_out, backup_err),
            0)
      << backup_err.str();
  const std::map<std::string, std::string> before = FilesOf(root_);
  for (const Target& target : EveryTarget()) {
    SCOPED_TRACE(std::string(target.section) +
                 (target.slot ? " of slot " + std::to_string(*target.slot) : ""));
    const CsvTarget where{target.section, false, target.slot};
    std::ostringstream csv, export_err;
    ASSERT_EQ(ExportSectionCsv(folder, where, csv, export_err), 0) << export_err.str();
    EXPECT_GT(csv.str().size(), 200u);
    std::ostringstream out, err;
    ASSERT_EQ(ImportSectionCsv(folder, where, csv.str(), "section.csv", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "0 values and 0 names changed\n");
  }
  const std::map<std::string, std::string> after = FilesOf(root_);
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [path, bytes] : before) EXPECT_TRUE(after.at(path) == bytes) << path;
}

INSTANTIATE_TEST_SUITE_P(AllEditions, SavedAndMapCsv, ::testing::Range(0, kEditionCount));

}  // namespace
}  // namespace quord
