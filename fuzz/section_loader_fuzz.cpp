// A damaged or foreign executable under one rules section: its loader and describer run, from each
// part whose executable holds the section, over demo executables held in memory, one of them
// overwritten with the fuzzer's bytes from one of its tables on, or cut short. They may refuse the
// file (DataOutsideFile), never read outside it, and nothing else may escape them.
//
// One source, one target per section: QUORD_FUZZ_SECTION names the section as its name in the
// section table written in lower case with underscores ("agent_equipment_1"), and
// QUORD_FUZZ_SECTION_TARGETS says how many sections have a target, so that a section that gains a
// loader without one is noticed.
//
// An input is a header of six bytes, then the bytes written over the damaged file:
//   byte 0     bits 0-2: the edition (modulo 5)
//              bit 3:    the battlescape part (TACP.EXE) where the section lives in both executables
//              bits 4-5: the file damaged: 1 CompanionFile, 2 BackupFile, else SectionFile
//   byte 1     where the bytes go: below 128 the section's own table in the damaged executable
//              when it has one; otherwise offset-table entry (byte 1 modulo the entry count)
//   bytes 2-5  little-endian n: 0 keeps the file's length; otherwise the file ends (n - 1) bytes
//              after that position, modulo the room left there
// Every file lies in an allocation of exactly its length, and the bytes cut off are poisoned for
// the run, so that AddressSanitizer reports any read past a file's end.
#include <sanitizer/asan_interface.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "engine/editor.h"
#include "platform/backend.h"
#include "platform/program_end.h"
#include "sections/rules/section_table.h"

#ifndef QUORD_FUZZ_SECTION
#error "QUORD_FUZZ_SECTION names the section this target fuzzes"
#endif

namespace {

namespace fs = std::filesystem;

constexpr size_t kHeaderSize = 6;
constexpr int kCityPart = 1;
constexpr int kBattlePart = 2;

// "Agent Equipment 1" -> "agent_equipment_1".
std::string TargetName(std::string_view section_name) {
  std::string name;
  for (char c : section_name) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (c >= 'A' && c <= 'Z') {
      name.push_back(static_cast<char>(c - 'A' + 'a'));
    } else if (word) {
      name.push_back(c);
    } else if (!name.empty() && name.back() != '_') {
      name.push_back('_');
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// All the driver asks of the section table, in one place: where the section's main table lies in
// either executable (-1: none there), whether a part can open it, and opening it.
int MainTable(const quord::SectionDescriptor& section, bool tactical) {
  return quord::MainTableIndex(section, tactical);
}
bool OpensIn(const quord::SectionDescriptor& section, int part_code) {
  return quord::LayoutIn(section, part_code) != nullptr && MainTable(section, part_code == kBattlePart) >= 0;
}
void OpenSection(const quord::SectionDescriptor& section, quord::Editor& editor) {
  const quord::SectionLayout& layout = *quord::LayoutIn(section, editor.state.PartCode);
  quord::LoadSection(editor, layout);
  quord::DescribeSection(editor, layout);
}

[[noreturn]] void Refuse(const std::string& why) {
  std::fprintf(stderr, "%s_loader_fuzz: %s\n", QUORD_FUZZ_SECTION, why.c_str());
  std::abort();
}

// The section this target fuzzes, checked against the section table once.
const quord::SectionDescriptor& FuzzedSection() {
  static const quord::SectionDescriptor& section = []() -> const quord::SectionDescriptor& {
    int loadable = 0;
    const quord::SectionDescriptor* found = nullptr;
    for (const quord::SectionDescriptor& row : quord::SectionTable) {
      if (OpensIn(row, kCityPart) || OpensIn(row, kBattlePart)) ++loadable;
      if (TargetName(row.name) == QUORD_FUZZ_SECTION) found = &row;
    }
    if (found == nullptr) Refuse("no section of that name in the section table");
    if (!OpensIn(*found, kCityPart) && !OpensIn(*found, kBattlePart)) Refuse("the section has no loader yet");
    if (loadable != QUORD_FUZZ_SECTION_TARGETS) {
      Refuse("the section table can load " + std::to_string(loadable) + " sections but " +
             std::to_string(QUORD_FUZZ_SECTION_TARGETS) +
             " have a fuzz target: list every loadable section in QUORD_FUZZ_SECTIONS (CMakeLists.txt)");
    }
    return *found;
  }();
  return section;
}

// Bytes in an allocation of exactly their length: no terminator or spare room behind the last.
class ExactBytes {
 public:
  ExactBytes() = default;
  explicit ExactBytes(std::string_view bytes) : data_(new char[bytes.size()]), size_(bytes.size()) {
    std::memcpy(data_.get(), bytes.data(), size_);
  }
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
};

ExactBytes ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return ExactBytes(all.str());
}

// One executable of one edition: its demo bytes, and a copy the inputs are written into (and
// put back after each input, so that no input pays for a fresh copy of the whole file).
struct Executable {
  ExactBytes pristine;
  ExactBytes damaged;
};

struct DemoEdition {
  Executable ufo, tac;
};

// The demo executables of the five editions, made once.
std::array<DemoEdition, quord::kEditionCount>& Demo() {
  static std::array<DemoEdition, quord::kEditionCount> demo = [] {
    std::array<DemoEdition, quord::kEditionCount> made;
    const fs::path folder = fs::temp_directory_path() / ("quord-fuzz-" + std::to_string(::getpid()));
    for (int edition = 0; edition < quord::kEditionCount; ++edition) {
      const std::string problem = quord::MakeDemoGame(folder, edition);
      if (!problem.empty()) Refuse("cannot make the demo game: " + problem);
      made[edition].ufo.pristine = ReadAll(folder / "UFOEXE" / "UFO2P.EXE");
      made[edition].tac.pristine = ReadAll(folder / "TACEXE" / "TACP.EXE");
      made[edition].ufo.damaged = ExactBytes(made[edition].ufo.pristine.view());
      made[edition].tac.damaged = ExactBytes(made[edition].tac.pristine.view());
    }
    fs::remove_all(folder);
    return made;
  }();
  return demo;
}

// A console that shows nothing: the describer draws its browse screen into the cells, and its first
// key read ends the run as a used-up key script does.
class SilentBackend : public quord::Backend {
 public:
  void SetTitle(std::string_view) override {}
  void Present(quord::Screen&) override {}
  int ReadKey(quord::Screen&) override { throw quord::ScriptExhausted{}; }
  void Pause(quord::Screen&, int) override {}
  void DiscardWaitingKeys() override {}
};

enum class Slot { Section, Companion, Backup };

struct Input {
  int edition;
  int part_code;
  Slot damaged;
  uint8_t where;
  uint32_t cut;
  std::string_view bytes;
};

Input ReadInput(const uint8_t* data, size_t size, const quord::SectionDescriptor& section) {
  Input input{};
  input.edition = (data[0] & 7) % quord::kEditionCount;
  const bool in_city = OpensIn(section, kCityPart), in_battle = OpensIn(section, kBattlePart);
  input.part_code = in_city && (!in_battle || (data[0] & 8) == 0) ? kCityPart : kBattlePart;
  const int slot = (data[0] >> 4) & 3;
  input.damaged = slot == 1 ? Slot::Companion : slot == 2 ? Slot::Backup : Slot::Section;
  input.where = data[1];
  input.cut = data[2] | data[3] << 8 | data[4] << 16 | static_cast<uint32_t>(data[5]) << 24;
  input.bytes = std::string_view(reinterpret_cast<const char*>(data) + kHeaderSize, size - kHeaderSize);
  return input;
}

// Where the input's bytes go in an executable whose offset table is `table`: the section's own
// table there (own_index, -1 when it has none), or an offset-table entry.
template <typename OffsetTable>
size_t DamagePosition(const OffsetTable& table, int own_index, uint8_t where) {
  const int index = where < 128 && own_index >= 0 ? own_index : where % static_cast<int>(table.size());
  return static_cast<size_t>(table[static_cast<size_t>(index)] - 1);
}

// The input written into the damaged copy, and put back when the run is over.
class Damage {
 public:
  Damage(Executable& exe, size_t at, std::string_view bytes)
      : exe_(exe), at_(std::min(at, exe.damaged.size())) {
    count_ = std::min(bytes.size(), exe.damaged.size() - at_);
    std::memcpy(exe_.damaged.data() + at_, bytes.data(), count_);
  }
  ~Damage() { std::memcpy(exe_.damaged.data() + at_, exe_.pristine.data() + at_, count_); }
  Damage(const Damage&) = delete;
  Damage& operator=(const Damage&) = delete;

 private:
  Executable& exe_;
  size_t at_;
  size_t count_;
};

// The damaged copy cut short: the bytes past the cut are poisoned while the run lasts.
class CutShort {
 public:
  CutShort(ExactBytes& exe, size_t length) : exe_(exe), length_(length) {
    ASAN_POISON_MEMORY_REGION(exe_.data() + length_, exe_.size() - length_);
  }
  ~CutShort() { ASAN_UNPOISON_MEMORY_REGION(exe_.data() + length_, exe_.size() - length_); }
  CutShort(const CutShort&) = delete;
  CutShort& operator=(const CutShort&) = delete;
  std::string_view file() const { return exe_.view().substr(0, length_); }

 private:
  ExactBytes& exe_;
  size_t length_;
};

void RunSection(const quord::SectionDescriptor& section, int edition, int part_code,
                std::string_view section_file, std::string_view companion_file,
                std::string_view backup_file) {
  static SilentBackend backend;
  static quord::Console console(backend);
  static quord::GameFolder folder(fs::temp_directory_path());  // never touched: every file is in memory
  quord::Screen& screen = console.screen();
  screen.SetColor(7, 0);
  screen.Locate(1, 1);
  screen.Cls();

  quord::Editor editor(console, folder);
  editor.UfoVersion = editor.TacVersion = edition;
  editor.UfoOffsets = quord::kUfoOffsetTables[static_cast<size_t>(edition)];
  editor.TacOffsets = quord::kTacOffsetTables[static_cast<size_t>(edition)];
  quord::SectionState& state = editor.state;
  state.PartCode = part_code;
  const bool city = part_code == kCityPart;
  state.SectionFile.OpenInMemory(section_file, city ? "ufoexe\\UFO2P.EXE" : "tacexe\\TACP.EXE");
  state.CompanionFile.OpenInMemory(companion_file, city ? "tacexe\\TACP.EXE" : "ufoexe\\UFO2P.EXE");
  state.BackupFile.OpenInMemory(backup_file,
                                city ? "QUOR'BAK\\ufoexe\\UFO2P.EXE" : "QUOR'BAK\\tacexe\\TACP.EXE");
  try {
    OpenSection(section, editor);
  } catch (const quord::DataOutsideFile&) {
    // Refused, as the rules menu refuses it: the section stays closed.
  } catch (const quord::ScriptExhausted&) {
    // The browse screen is drawn and waits for its first key.
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzedSection();
  Demo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderSize) return 0;
  const quord::SectionDescriptor& section = FuzzedSection();
  const Input input = ReadInput(data, size, section);
  DemoEdition& demo = Demo()[static_cast<size_t>(input.edition)];
  const bool city = input.part_code == kCityPart;
  Executable& own = city ? demo.ufo : demo.tac;
  Executable& other = city ? demo.tac : demo.ufo;
  Executable& damaged = input.damaged == Slot::Companion ? other : own;

  const auto edition = static_cast<size_t>(input.edition);
  const size_t at =
      &damaged == &demo.ufo
          ? DamagePosition(quord::kUfoOffsetTables[edition], MainTable(section, false), input.where)
          : DamagePosition(quord::kTacOffsetTables[edition], MainTable(section, true), input.where);
  const Damage damage(damaged, at, input.bytes);
  const size_t whole = damaged.damaged.size();
  const size_t length = input.cut == 0 || at >= whole ? whole : at + (input.cut - 1) % (whole - at + 1);
  const CutShort cut(damaged.damaged, length);  // after the damage, so that it ends first
  const auto file_of = [&](Slot slot, const Executable& exe) {
    return slot == input.damaged ? cut.file() : exe.pristine.view();
  };
  RunSection(section, input.edition, input.part_code, file_of(Slot::Section, own),
             file_of(Slot::Companion, other), file_of(Slot::Backup, own));
  return 0;
}
