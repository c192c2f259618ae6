#pragma once
// What the tests of the map-file sections share: a temporary game folder with a UFO2P.EXE of the
// English Pentium edition that holds only what the building files read from it (and a backup copy
// whose first building type is named otherwise), map files written through their layouts by the
// layout encoder, and an editor that opens them as the building and tile menus do and runs key
// scripts on them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/browse.h"
#include "engine/layout.h"
#include "engine/layout_encoder.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"
#include "sections/section_fixture.h"

namespace quord::testing {

constexpr int kTypeNamesSpare = 4;  // blanks after the last building type name
constexpr int kAlienNamesSpare = 3;

// A headless backend that each Feed replaces, so one console serves many scripts.
class FedBackend : public Backend {
 public:
  void Feed(std::string_view script) {
    inner_ = std::make_unique<HeadlessBackend>(ParseKeyScript(script), out_);
  }
  void SetTitle(std::string_view title) override { inner_->SetTitle(title); }
  void Present(Screen& screen) override { inner_->Present(screen); }
  int ReadKey(Screen& screen) override { return inner_->ReadKey(screen); }
  void Pause(Screen& screen, int ms) override { inner_->Pause(screen, ms); }
  void DiscardWaitingKeys() override {}

 private:
  std::ostringstream out_;
  std::unique_ptr<HeadlessBackend> inner_ =
      std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, out_);
};

class MapFileFixture : public ::testing::Test {
 protected:
  MapFileFixture() : dir_(MakeDir()), console_(backend_), folder_(dir_), editor_(console_, folder_) {
    editor_.UfoOffsets = kUfoOffsetTables[kEdition];
    editor_.TacOffsets = kTacOffsetTables[kEdition];
    for (const char* sub : {"ufoexe", "ufodata", "QUOR'BAK/ufoexe", "QUOR'BAK/ufodata"})
      fs::create_directories(dir_ / sub);
  }
  ~MapFileFixture() override {
    editor_.state.CloseAllFiles();
    fs::remove_all(dir_);
  }

  static fs::path MakeDir() {
    std::string pattern = (fs::temp_directory_path() / "quord-mapfiles-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }

  // UFO2P.EXE and its backup: "Type 0" .. "Type 135", "Function 0" .. "Function 58", "Org 0" ..
  // "Org 27", "Alien 0" .. "Alien 9", the city maps "Map 1" .. "Map 5". The backup names type 0
  // "Old 0".
  void WriteCityExecutable() {
    for (bool backup : {false, true}) {
      ImageWriter image(backup ? dir_ / "QUOR'BAK/ufoexe/UFO2P.EXE" : dir_ / "ufoexe/UFO2P.EXE",
                        kEditions[kEdition].ufo_size);
      std::vector<std::string> types = Numbered("Type", 136, kTypeNamesSpare);
      if (backup) types[0] = "Old 0";
      image.Strings(UfoAt(47), types);
      image.Strings(UfoAt(48), Numbered("Function", 59));
      image.Strings(UfoAt(9), Numbered("Org", 28));
      image.Strings(UfoAt(50), Numbered("Alien", 10, kAlienNamesSpare));
      image.Strings(UfoAt(35), {"Map 1", "Map 2", "Map 3", "Map 4", "Map 5"});
    }
  }

  // A map file of `records` records of the layout, holding what `fill` sets, at a path of the game
  // folder; extra bytes after the records.
  template <typename Fill>
  std::string WriteMapFile(const std::string& path, const SectionLayout& layout, int records, Fill fill,
                           const std::string& extra = "") {
    SectionContent content(layout);
    for (int r = 0; r < records; ++r) fill(content, r);
    std::string bytes(static_cast<size_t>(records * layout.runs[0].record_size), '\0');
    const EncodedSection encoded = EncodeSection(content, {Executable::City, {}, bytes, BlockRoom::Fresh});
    EXPECT_EQ(encoded.error, "");
    ApplyWrites(encoded.writes, bytes);
    bytes += extra;
    std::ofstream(dir_ / path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
  }

  // The building menu's files, then the building file's loader and describer as Enter on its entry
  // runs them: BackupFile passes from UFO2P.EXE's backup to the building file's once the backup
  // names are read.
  void OpenBuildings(const SectionLayout& layout, const std::string& path, int part_code) {
    SectionState& s = editor_.state;
    s.CloseAllFiles();
    ASSERT_TRUE(s.CompanionFile.Open(dir_ / "ufoexe/UFO2P.EXE"));
    ASSERT_TRUE(s.BackupFile.Open(dir_ / "QUOR'BAK/ufoexe/UFO2P.EXE"));
    ASSERT_TRUE(s.SectionFile.Open(dir_ / path));
    s.PartCode = part_code;
    LoadSection(editor_, layout);
    s.BackupFile.Close();
    ASSERT_TRUE(s.BackupFile.Open(dir_ / "QUOR'BAK" / path));
    DescribeLayout(editor_, layout);
  }

  // A tile file and its backup, then its loader and describer.
  void OpenTiles(const SectionLayout& layout, const std::string& path, int part_code) {
    SectionState& s = editor_.state;
    s.CloseAllFiles();
    ASSERT_TRUE(s.SectionFile.Open(dir_ / path));
    ASSERT_TRUE(s.BackupFile.Open(dir_ / "QUOR'BAK" / path));
    s.PartCode = part_code;
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }

  // Runs a command with a key script; the script may be used up before the command ends.
  template <typename Command>
  void Run(std::string_view script, Command command) {
    backend_.Feed(script);
    try {
      command();
    } catch (const ScriptExhausted&) {
    }
  }

  std::string ValueText(int record, int field) {
    editor_.state.CurrentRecord = record;
    return SectionValueText(editor_, field);
  }
  SectionState& state() { return editor_.state; }
  std::string Read(const std::string& path) const { return ReadAll(dir_ / path); }

  fs::path dir_;
  FedBackend backend_;
  Console console_;
  GameFolder folder_;
  Editor editor_;
};

}  // namespace quord::testing
