#pragma once
// What the tests of the rules sections share: small synthetic executables of the English pentium
// edition written into a temporary game folder (the sections' records through the layout
// encoder), and an editor that opens them as a part menu does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/layout_encoder.h"
#include "platform/headless_backend.h"

namespace quord::testing {

namespace fs = std::filesystem;

constexpr int kEdition = 0;
constexpr int kCity = 1;    // the cityscape part menu: UFO2P.EXE
constexpr int kBattle = 2;  // the battlescape part menu: TACP.EXE

// Byte offset of an offset-table entry of the edition.
inline int64_t UfoAt(int index) {
  return kUfoOffsetTables[kEdition][index] - 1;
}
inline int64_t TacAt(int index) {
  return kTacOffsetTables[kEdition][index] - 1;
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The value a synthetic table holds in field f of record r: different in every field, record and
// executable (tactical for TACP.EXE), and different again in a backup copy.
inline int64_t Synthetic(int r, int f, int width, bool tactical, bool backup) {
  int64_t value = r * 7 + f * 3 + 1 + (tactical ? 50 : 0) + (backup ? 100 : 0);
  return width == 1 ? value % 256 : value;
}

// An executable of a given size (sparse, zero bytes) holding only what a test writes into it. It
// keeps a copy of what it wrote, which the layout encoder writes sections into.
class ImageWriter {
 public:
  ImageWriter(const fs::path& path, int64_t size) : image_(static_cast<size_t>(size), '\0') {
    { std::ofstream create(path, std::ios::binary | std::ios::trunc); }
    fs::resize_file(path, static_cast<uintmax_t>(size));
    out_.open(path, std::ios::binary | std::ios::in | std::ios::out);
  }
  void Bytes(int64_t offset, const std::string& bytes) {
    out_.seekp(offset);
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const size_t end = static_cast<size_t>(offset) + bytes.size();
    if (image_.size() < end) image_.resize(end, '\0');
    image_.replace(static_cast<size_t>(offset), bytes.size(), bytes);
  }
  // A little-endian value of `width` bytes.
  void Value(int64_t offset, int64_t value, int width) {
    std::string bytes;
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    Bytes(offset, bytes);
  }
  // Zero-terminated strings one after the other.
  void Strings(int64_t offset, const std::vector<std::string>& strings) {
    for (const std::string& s : strings) {
      Bytes(offset, s + std::string(1, '\0'));
      offset += static_cast<int64_t>(s.size()) + 1;
    }
  }
  // A section's content through its layout, at the edition's offsets of this executable; names
  // and lists take the room their strings need.
  void Section(const SectionContent& content, Executable executable) {
    const EncodedSection encoded =
        EncodeSection(content, EditionImage(executable, kEdition, image_, BlockRoom::Fresh));
    EXPECT_EQ(encoded.error, "");
    for (const EncodedWrite& write : encoded.writes) Bytes(write.offset, write.bytes);
  }

 private:
  std::fstream out_;
  std::string image_;
};

// Every stored number of every record of a layout that the executable holds, fields stored apart
// included, with the value value_of(record, field, width) gives.
template <typename ValueOf>
void WriteRecords(ImageWriter& image, const SectionLayout& layout, Executable executable, ValueOf value_of) {
  SectionContent content(layout);
  for (int r = 0; r < content.Records(); ++r) {
    const std::span<const FieldDef> fields =
        layout.types[static_cast<size_t>(content.RecordTypeOf(r))].fields;
    for (int f = 0; f < content.Fields(r); ++f) {
      const int width = fields[static_cast<size_t>(f)].width;
      if (IsNumericWidth(width)) content.Set(r, f, value_of(r, f, width));
    }
  }
  image.Section(content, executable);
}

// The Synthetic values of every record of a layout.
inline void WriteSynthetic(ImageWriter& image, const SectionLayout& layout, Executable executable,
                           bool backup) {
  const bool tactical = executable == Executable::Battlescape;
  WriteRecords(image, layout, executable,
               [&](int r, int f, int width) { return Synthetic(r, f, width, tactical, backup); });
}

// "stem 0", "stem 1", ...; the last one ends with `spare` blanks, a name block's spare room.
inline std::vector<std::string> Numbered(const std::string& stem, int count, int spare = 0) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(stem + " " + std::to_string(i));
  names.back() += std::string(static_cast<size_t>(spare), ' ');
  return names;
}

// The 215 sound records of UFO2P.EXE: a name padded to 38 blanks, then 26 bytes of other data.
inline void WriteSoundNames(ImageWriter& image) {
  for (int i = 0; i < 215; ++i) {
    std::string sound = "Sound " + std::to_string(i);
    sound.resize(38, ' ');
    image.Bytes(UfoAt(64) + i * 64, sound + std::string(26, 'J'));
  }
}

// A temporary game folder and an editor on it with the edition's offset tables; the test writes
// the executables and opens them.
class SectionFixture : public ::testing::Test {
 protected:
  // `name` tells the temporary folders of the test suites apart.
  explicit SectionFixture(const std::string& name)
      : dir_(MakeTempDir(name)),
        backend_({}, out_),
        console_(backend_),
        folder_(dir_),
        editor_(console_, folder_) {
    editor_.UfoOffsets = kUfoOffsetTables[kEdition];
    editor_.TacOffsets = kTacOffsetTables[kEdition];
  }
  ~SectionFixture() override {
    editor_.state.CloseAllFiles();
    fs::remove_all(dir_);
  }

  static fs::path MakeTempDir(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("quord-" + name + "-XXXXXX")).string();
    return fs::path(mkdtemp(pattern.data()));
  }

  // The three files of a rules part menu, as the cityscape (1) or battlescape (2) menu opens them:
  // the part's executable, the other one as companion, and the part's backup.
  void OpenPart(int part_code) {
    SectionState& s = editor_.state;
    s.CloseAllFiles();
    const bool city = part_code == kCity;
    ASSERT_TRUE(s.SectionFile.Open(city ? ufo() : tac()));
    ASSERT_TRUE(s.CompanionFile.Open(city ? tac() : ufo()));
    ASSERT_TRUE(s.BackupFile.Open(dir_ / (city ? "UFO2P.BAK" : "TACP.BAK")));
    s.PartCode = part_code;
  }
  // The cityscape menu's files in a folder without TACP.EXE: UFO2P.EXE and its backup.
  void OpenCityAlone() {
    SectionState& s = editor_.state;
    s.CloseAllFiles();
    ASSERT_TRUE(s.SectionFile.Open(ufo()));
    ASSERT_TRUE(s.BackupFile.Open(dir_ / "UFO2P.BAK"));
    s.PartCode = kCity;
  }
  // The section's loader and the describer's steps before its browse loop.
  void Load(int part_code, const SectionLayout& layout) {
    OpenPart(part_code);
    LoadSection(editor_, layout);
    DescribeLayout(editor_, layout);
  }
  // The value column's text of a field of a record.
  std::string ValueText(int record, int field) {
    state().CurrentRecord = record;
    return StandardValueText(editor_, field);
  }

  fs::path ufo() const { return dir_ / "UFO2P.EXE"; }
  fs::path tac() const { return dir_ / "TACP.EXE"; }
  SectionState& state() { return editor_.state; }

  fs::path dir_;
  std::ostringstream out_;
  HeadlessBackend backend_;
  Console console_;
  GameFolder folder_;
  Editor editor_;
};

}  // namespace quord::testing
