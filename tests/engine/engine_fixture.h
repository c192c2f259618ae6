#pragma once
// A temporary game folder holding a tiny made-up section, an Editor on it and a headless console
// fed by key scripts. The test section "Gadgets" has one name block and one run of records:
//
//   field  offset  width  edit  list   name
//   0      0        1     1     1      "Kind"        value i % 4
//   1      1       -2     0     0      "Signed"      value -(i + 1)
//   2      3        4     0     0      "Big"         value 1000 * i
//   3      7        5     3     4095   "Label"       text "L" + i, zero padded
//   4      12       0     0     0      "Shown only"  not stored
//   5      12       2     5     4096   "Link"        value (i + 1) % records
//
// Records are 14 bytes. Value list row 1 is literal, row 2 three strings from the file, row 3 the
// gapped list. The file is written through the layout encoder. The backup copy differs from the game file in
// the first byte of every record (Kind + 10), in the first character of every label ("B" for "L") and in the
// first character of the name block.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/layout_encoder.h"
#include "platform/backend.h"
#include "platform/cp437.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord::testing {

inline constexpr FieldDef kGadgetFields[] = {
    {0, 1, EditKind::NextEntry, ListRow(1), "Kind", "What kind of gadget it is."},
    {1, -2, EditKind::TypeNumber, ListCode::Plain, "Signed", "A signed number."},
    {3, 4, EditKind::TypeNumber, ListCode::Plain, "Big", "A big number."},
    {7, 5, TextColumn(3), ListCode::Text, "Label", "A fixed-width label."},
    {12, 0, EditKind::TypeNumber, ListCode::Plain, "Shown only", "Computed, never stored."},
    {12, 2, EditKind::PickRecord, ListCode::RecordName, "Link", "Another gadget."},
};
inline constexpr FieldDef kShortFields[] = {
    {0, 1, EditKind::TypeNumber, ListCode::Plain, "A", "First."},
    {1, 2, EditKind::TypeNumber, ListCode::Plain, "B", "Second."},
};
inline constexpr RecordTypeDef kGadgetTypes[] = {{kGadgetFields}, {kShortFields}};
inline constexpr int kGadgetRecordSize = 14;

inline constexpr const char* kKindTexts[] = {"Zero", "One", "", "Three"};
inline constexpr ListEntry kKindExtra[] = {{255, "None"}};
inline const std::vector<std::string> kStringListTexts = {"Red", "", "Blue"};
inline std::vector<std::string> GappedTexts() {
  std::vector<std::string> texts;
  for (int i = 0; i < 20; ++i) texts.push_back("G" + std::to_string(i));
  return texts;
}

// Assembles the bytes of a file at given offsets.
class FileBytes {
 public:
  void Put(int64_t offset, std::string_view bytes) {
    if (data_.size() < offset + bytes.size()) data_.resize(offset + bytes.size(), '\0');
    data_.replace(offset, bytes.size(), bytes);
  }
  void PutValue(int64_t offset, int64_t value, int bytes) {
    std::string le;
    for (int i = 0; i < bytes; ++i)
      le.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 255));
    Put(offset, le);
  }
  void PutStrings(int64_t offset, const std::vector<std::string>& strings) {
    for (const std::string& s : strings) {
      Put(offset, s);
      Put(offset + s.size(), std::string(1, '\0'));
      offset += s.size() + 1;
    }
  }
  std::string& Data() { return data_; }

 private:
  std::string data_;
};

inline int64_t BlockSize(const std::vector<std::string>& strings) {
  int64_t size = 0;
  for (const std::string& s : strings) size += s.size() + 1;
  return size;
}

// Forwards to a headless backend that each Feed replaces, so one Console serves many scripts.
class ScriptedBackend : public Backend {
 public:
  void Feed(std::string_view script) {
    inner_ = std::make_unique<HeadlessBackend>(ParseKeyScript(script), out_);
  }
  void SetTitle(std::string_view title) override { inner_->SetTitle(title); }
  void Present(Screen& screen) override { inner_->Present(screen); }
  int ReadKey(Screen& screen) override { return inner_->ReadKey(screen); }
  void Pause(Screen& screen, int ms) override {
    pauses_.push_back(ms);
    inner_->Pause(screen, ms);
  }
  void DiscardWaitingKeys() override {}
  const std::vector<int>& Pauses() const { return pauses_; }
  std::ostringstream& Output() { return out_; }

 private:
  std::ostringstream out_;
  std::unique_ptr<HeadlessBackend> inner_ =
      std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, out_);
  std::vector<int> pauses_;
};

// The screens printed by a script's dump and colors steps, each as 37 rows: code page 437 bytes
// for a dump, two hexadecimal digits per cell (foreground, background) for colors.
inline std::vector<std::vector<std::string>> PrintedScreens(const std::string& output) {
  std::vector<std::vector<std::string>> screens(1);
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line == "----") {
      screens.emplace_back();
      continue;
    }
    std::string row;
    for (char32_t c : DecodeUtf8(line).value_or(U"")) row.push_back(static_cast<char>(UnicodeToCp437(c)));
    screens.back().push_back(row);
  }
  screens.pop_back();
  return screens;
}

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr const char* kExe = "ufoexe\\TEST.EXE";
  static constexpr const char* kBackupExe = "QUOR'BAK\\ufoexe\\TEST.EXE";
  static constexpr const char* kCompanionExe = "tacexe\\TEST2.EXE";
  static constexpr int64_t kNamesOffset = 16;

  void SetUp() override {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("quord_engine_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root_ / "ufoexe");
    std::filesystem::create_directories(root_ / "tacexe");
    std::filesystem::create_directories(root_ / "QUOR'BAK" / "ufoexe");
    folder_ = std::make_unique<GameFolder>(root_);
    console_ = std::make_unique<Console>(backend_);
    editor_ = std::make_unique<Editor>(*console_, *folder_);
  }

  void TearDown() override {
    editor_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  Editor& editor() { return *editor_; }
  SectionState& state() { return editor_->state; }
  Screen& screen() { return console_->screen(); }

  // Names as they stand in the file, blanks included; "Gadget<i>" for the rest.
  void MakeGadgets(int records, std::vector<std::string> names = {}) {
    for (int i = static_cast<int>(names.size()); i < records; ++i)
      names.push_back("Gadget" + std::to_string(i));
    names_ = names;
    records_offset_ = (kNamesOffset + BlockSize(names) + 15) / 16 * 16;
    strings_offset_ = records_offset_ + int64_t{records} * kGadgetRecordSize + 16;
    gapped_offset_ = strings_offset_ + BlockSize(kStringListTexts) + 16;
    int64_t end = gapped_offset_ + BlockSize(GappedTexts()) + 16;

    editor_->UfoOffsets.fill(0);
    editor_->TacOffsets.fill(0);
    editor_->UfoOffsets[0] = static_cast<int32_t>(kNamesOffset + 1);
    editor_->UfoOffsets[1] = static_cast<int32_t>(records_offset_ + 1);
    editor_->UfoOffsets[2] = static_cast<int32_t>(strings_offset_ + 1);
    editor_->UfoOffsets[8] = static_cast<int32_t>(gapped_offset_ + 1);

    runs_ = {RecordRun{TableRef{1, -1, -1}, records, kGadgetRecordSize, 0}};
    name_blocks_ = {NameBlockDef{TableRef{0, -1, -1}, 0, records, 0}};
    lists_ = {
        ValueListDef{1, ListSource::Literal, {}, 0, kKindTexts, kKindExtra},
        ValueListDef{2, ListSource::Strings, TableRef{2, -1, -1}, 3},
        ValueListDef{3, ListSource::Gapped},
    };
    layout_ = SectionLayout{.name = "Gadgets",
                            .types = kGadgetTypes,
                            .runs = runs_,
                            .names = name_blocks_,
                            .lists = lists_,
                            .text_columns = 6};

    // The game file through the layout encoder; the backup differs in each Kind and Label and in
    // the name block's first byte.
    SectionContent content = GadgetContent(records, 0, "L");
    content.SetList(1, kStringListTexts);
    content.SetList(2, GappedTexts());
    game_bytes_ = Encoded(content, std::string(static_cast<size_t>(end), '\0'));
    backup_bytes_ = Encoded(GadgetContent(records, 10, "B"), game_bytes_);
    backup_bytes_[kNamesOffset] = 'X';

    WriteFile(kExe, game_bytes_);
    WriteFile(kBackupExe, backup_bytes_);
    WriteFile(kCompanionExe, std::string(64, '\0'));
  }

  // The values of the gadgets and their names; Kind is shifted by kind_shift and each label starts
  // with label_start.
  SectionContent GadgetContent(int records, int kind_shift, const std::string& label_start) const {
    SectionContent content(layout_);
    for (int i = 0; i < records; ++i) {
      content.Set(i, "Kind", i % 4 + kind_shift);
      content.Set(i, "Signed", -(i + 1));
      content.Set(i, "Big", 1000 * i);
      content.SetText(i, "Label", label_start + std::to_string(i));
      content.Set(i, "Link", (i + 1) % records);
      content.SetName(i, names_[static_cast<size_t>(i)]);
    }
    return content;
  }

  // The bytes of a file with the content written into it at the fixture's offsets.
  std::string Encoded(const SectionContent& content, std::string bytes) const {
    const EncodedSection encoded =
        EncodeSection(content, {Executable::City, editor_->UfoOffsets, bytes, BlockRoom::Fresh});
    EXPECT_EQ(encoded.error, "");
    ApplyWrites(encoded.writes, bytes);
    return bytes;
  }

  // Opens the three file slots as the cityscape part menu does.
  void OpenFiles(int part_code = 1) {
    state().CloseAllFiles();
    OpenSlot(state().SectionFile, kExe);
    OpenSlot(state().CompanionFile, kCompanionExe);
    OpenSlot(state().BackupFile, kBackupExe);
    state().PartCode = part_code;
  }

  // MakeGadgets, OpenFiles, then the loader and the describer steps of the layout.
  void LoadGadgets(int records, std::vector<std::string> names = {}) {
    MakeGadgets(records, std::move(names));
    OpenFiles();
    LoadLayout(editor(), layout_);
    DescribeLayout(editor(), layout_);
  }

  void OpenSlot(GameFile& slot, const std::string& relative) {
    std::optional<std::filesystem::path> path = folder_->Resolve(relative);
    ASSERT_TRUE(path.has_value()) << relative;
    ASSERT_TRUE(slot.Open(*path)) << relative;
    slot.SetDisplayName(relative);
  }

  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::optional<std::filesystem::path> path = folder_->Resolve(relative);
    ASSERT_TRUE(path.has_value()) << relative;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string ReadFile(const std::string& relative) {
    std::optional<std::filesystem::path> path = folder_->Resolve(relative);
    std::ifstream in(*path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Runs one call of `step` per pass until the script is used up; returns how many passes ended.
  template <typename Step>
  int RunScript(std::string_view script, Step step) {
    backend_.Feed(script);
    int passes = 0;
    try {
      for (;;) {
        step();
        ++passes;
      }
    } catch (const ScriptExhausted&) {
    }
    return passes;
  }

  // The 100 glyphs of a screen row (1-based) as bytes, and one cell's colours.
  std::string Row(int row) {
    std::string text;
    for (int col = 1; col <= Screen::kCols; ++col)
      text.push_back(static_cast<char>(screen().CellAt(row, col).glyph));
    return text;
  }
  std::string Text(int row, int col, int length) { return Row(row).substr(col - 1, length); }
  std::pair<int, int> Colours(int row, int col) {
    Cell cell = screen().CellAt(row, col);
    return {cell.fg, cell.bg};
  }

  // Sum of the name lengths of a group plus its budget: constant while names change.
  int NameRoomUsed(int group) {
    int used = state().NameBudget[group][0];
    for (int r = 0; r <= state().LastRecord; ++r) {
      if (state().NameGroup[r] == group) used += static_cast<int>(state().TextGrid[r][0].size());
    }
    return used;
  }

  std::filesystem::path root_;
  ScriptedBackend backend_;
  std::unique_ptr<GameFolder> folder_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;

  std::vector<std::string> names_;
  std::string game_bytes_, backup_bytes_;
  int64_t records_offset_ = 0, strings_offset_ = 0, gapped_offset_ = 0;
  std::array<RecordRun, 1> runs_{};
  std::array<NameBlockDef, 1> name_blocks_{};
  std::array<ValueListDef, 3> lists_{};
  SectionLayout layout_{};
};

}  // namespace quord::testing
