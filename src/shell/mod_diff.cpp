#include "shell/mod_diff.h"

#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "data/editions.h"
#include "engine/browse.h"
#include "engine/layout_encoder.h"
#include "engine/readers.h"
#include "mods/csv.h"
#include "mods/mod_definition.h"
#include "mods/mod_import.h"
#include "platform/cp437.h"
#include "shell/batch_session.h"

namespace quord {

namespace {

constexpr int kStatusSame = 0;
constexpr int kStatusDiffers = 1;
constexpr int kStatusTrouble = 2;

constexpr const char* kCityExe = "Ufoexe\\UFO2P.EXE";
constexpr const char* kTacticalExe = "Tacexe\\TACP.EXE";

// The bytes of one executable and the edition its size tells.
struct ExeFile {
  std::string path;
  std::string bytes;
  int edition = -1;
};

// A map file the mod carries: a file line of the mod that the import copies over it.
struct CarriedMapFile {
  const MapFileSection* file;
  std::string bytes;
};

// The mod as its list file in the game folder describes it, with the executables and map files it
// carries.
struct Mod {
  std::string title;
  ModDefinition definition;
  std::optional<ExeFile> city, tactical;
  std::vector<CarriedMapFile> map_files;  // in MapFileTable order
};

// The map files the import would copy from the mod folder: those a file line names (the last such
// line wins, as the last copy does) whose copy the mod folder holds.
std::string FindMapFiles(const GameFolder& folder, Mod& mod) {
  const std::vector<ImportLine> lines = ImportLines(folder, mod.definition, mod.title);
  for (const MapFileSection& file : MapFileTable) {
    const std::optional<std::filesystem::path> target = folder.Resolve(file.path);
    const ImportLine* carried = nullptr;
    for (const ImportLine& line : lines) {
      std::error_code error;
      if (line.refusal.empty() && target && line.target == *target &&
          std::filesystem::is_regular_file(line.source, error)) {
        carried = &line;
      }
    }
    if (carried == nullptr) continue;
    const std::optional<std::string> bytes = folder.ReadWhole(mod.title + "\\" + carried->line);
    if (!bytes) return "Couldn't read " + mod.title + "\\" + carried->line;
    mod.map_files.push_back({&file, *bytes});
  }
  return "";
}

std::string ReadExe(const GameFolder& folder, const std::string& path, bool city, ExeFile& exe) {
  const std::optional<std::string> bytes = folder.ReadWhole(path);
  if (!bytes || bytes->empty()) return "Couldn't find " + path;
  exe = {path, *bytes,
         city ? EditionOfUfoSize(static_cast<int64_t>(bytes->size()))
              : EditionOfTacSize(static_cast<int64_t>(bytes->size()))};
  if (exe.edition < 0) return path + " is of no edition this program knows (by its size)";
  return "";
}

std::string FindMod(const GameFolder& folder, std::string_view name, Mod& mod) {
  for (const std::string& file : folder.List("", "*.ORD")) {
    const std::string title = file.substr(0, file.size() - 4);
    if (!EqualsIgnoringCase(title, name)) continue;
    if (!IsSafeModTitle(title))
      return "the mod's title \"" + title + "\" names a place outside the game folder";
    const std::optional<std::string> text = folder.ReadWhole(file);
    if (!text) return "Couldn't read " + file;
    mod.title = title;
    mod.definition = ParseModListFile(*text);
    if (mod.definition.IncludeCityscape == 1) {
      mod.city.emplace();
      if (std::string failure = ReadExe(folder, title + "\\" + kCityExe, true, *mod.city); !failure.empty()) {
        return failure;
      }
    }
    if (mod.definition.IncludeBattlescape == 1) {
      mod.tactical.emplace();
      if (std::string failure = ReadExe(folder, title + "\\" + kTacticalExe, false, *mod.tactical);
          !failure.empty()) {
        return failure;
      }
    }
    return FindMapFiles(folder, mod);
  }
  return "no mod is called \"" + std::string(name) + "\" (no " + std::string(name) +
         ".ORD in the game folder)";
}

Executable ExecutableOf(int part_code) {
  return part_code == 1 ? Executable::City : Executable::Battlescape;
}

// One part of a section as the import writes it: the mod's values (read from the mod's
// executable of `source_part`) into the game's executable of `target_part`.
struct PortedPart {
  const SectionDescriptor* section;
  int source_part;
  int target_part;
  bool names;
};

// The passes of the import, in its order: the city pass over every section of UFO2P.EXE, then the
// tactical pass over TACP.EXE; a mod that carries one executable only also writes the sections kept
// in both into the game's other executable.
std::vector<PortedPart> PortedParts(const Mod& mod) {
  const bool both = mod.city && mod.tactical;
  const bool strings = mod.definition.IncludeStrings == 1;
  std::vector<PortedPart> parts;
  for (int source : {1, 2}) {
    if ((source == 1 && !mod.city) || (source == 2 && !mod.tactical)) continue;
    for (const SectionDescriptor& section : SectionTable) {
      const SectionLayout* own = LayoutIn(section, source);
      if (own == nullptr) continue;
      // Names travel in the city pass, and in the tactical pass for a section of TACP.EXE alone.
      const bool names = strings && (source == 1 || section.city == nullptr);
      parts.push_back({&section, source, source, names});
      const int other = 3 - source;
      if (!both && LayoutIn(section, other) != nullptr) parts.push_back({&section, source, other, names});
    }
  }
  return parts;
}

// One field or name that the import would change.
struct Difference {
  const char* section = "";
  int part = 1;  // the executable written: 1 UFO2P.EXE, 2 TACP.EXE; 0 a map file
  int record = 0;
  int field = -1;  // -1 for the record's name
  std::string field_name;
  bool text_field = false;
  std::string game_value, mod_value;  // as a CSV value: the number or the text
  std::string game_shown, mod_shown;  // as the browse screen shows it
  std::string game_name, mod_name;    // the record's name now and after the import
};

class Comparison {
 public:
  explicit Comparison(GameFolder& folder) : session_(folder) {}

  std::string Start() {
    if (std::string failure = session_.DetectEditions(); !failure.empty()) return failure;
    for (int part : {1, 2}) {
      ExeFile& game = part == 1 ? game_city_ : game_tactical_;
      if (std::string failure =
              ReadExe(session_.editor().folder, part == 1 ? kCityExe : kTacticalExe, part == 1, game);
          !failure.empty()) {
        return failure;
      }
    }
    return "";
  }

  std::string Compare(const Mod& mod, const PortedPart& part) {
    const ExeFile& source = part.source_part == 1 ? *mod.city : *mod.tactical;
    const ExeFile& target = part.target_part == 1 ? game_city_ : game_tactical_;
    const SectionLayout& source_layout = *LayoutIn(*part.section, part.source_part);
    const SectionLayout& target_layout = *LayoutIn(*part.section, part.target_part);
    const DecodedSection theirs = DecodeSection(
        source_layout, EditionImage(ExecutableOf(part.source_part), source.edition, source.bytes));
    if (!theirs.error.empty()) return "in " + source.path + ": " + theirs.error;
    const ExecutableImage game_image =
        EditionImage(ExecutableOf(part.target_part), target.edition, target.bytes);
    const DecodedSection ours = DecodeSection(target_layout, game_image);
    if (!ours.error.empty()) return "in " + target.path + ": " + ours.error;
    if (std::string failure = session_.OpenSection(target_layout, part.target_part, false);
        !failure.empty()) {
      return failure;
    }
    section_ = part.section->name;
    part_ = part.target_part;
    CompareValues(theirs.content, ours.content);
    if (part.names && part.source_part == part.target_part && NamesFit(theirs.content, game_image)) {
      CompareNames(theirs.content, ours.content, target_layout, part.target_part);
      if (std::string failure = CompareNamesInTactical(part, theirs.content); !failure.empty())
        return failure;
    }
    return "";
  }

  // A map file the mod carries, which the import copies over the game's: its values compared
  // through its layout, its records named as the game names them (from UFO2P.EXE, which the copy
  // leaves alone).
  std::string CompareMapFile(const CarriedMapFile& carried) {
    const MapFileSection& file = *carried.file;
    if (std::string failure = session_.OpenMapFile(file, false); !failure.empty()) return failure;
    const std::optional<std::string> game_bytes = session_.editor().folder.ReadWhole(file.path);
    if (!game_bytes) return std::string("Couldn't read ") + file.path;
    const DecodedSection theirs = DecodeSection(*file.layout, MapFileImage(carried.bytes));
    if (!theirs.error.empty()) return "in " + mod_title_ + "\\" + file.path + ": " + theirs.error;
    const DecodedSection ours = DecodeSection(*file.layout, MapFileImage(*game_bytes));
    if (!ours.error.empty()) return std::string("in ") + file.path + ": " + ours.error;
    section_ = file.name;
    part_ = 0;
    CompareValues(theirs.content, ours.content);
    return "";
  }

  void SetModTitle(const std::string& title) { mod_title_ = title; }

  // Every difference, each carrying its record's name now and after the import.
  const std::vector<Difference>& Differences() {
    NameTheRecords();
    return differences_;
  }

 private:
  Editor& editor() { return session_.editor(); }

  // The import writes no name of a section whose names do not fit the game's blocks.
  bool NamesFit(const SectionContent& theirs, const ExecutableImage& game_image) {
    SectionContent names_only(theirs.Layout());
    for (int r = 0; r < theirs.Records(); ++r) {
      if (std::optional<std::string> name = theirs.Name(r)) names_only.SetName(r, *name);
    }
    return EncodeSection(names_only, game_image).error.empty();
  }

  static ExecutableImage MapFileImage(std::string_view bytes) { return {Executable::City, {}, bytes}; }

  // A record that the import renames carries its new name on every line.
  void NameTheRecords() {
    std::map<std::tuple<std::string_view, int, int>, const std::string*> renamed;
    for (const Difference& name : differences_) {
      if (name.field < 0) renamed[{name.section, name.part, name.record}] = &name.mod_name;
    }
    if (renamed.empty()) return;
    for (Difference& difference : differences_) {
      if (difference.field < 0) continue;
      const auto found = renamed.find({difference.section, difference.part, difference.record});
      if (found != renamed.end()) difference.mod_name = *found->second;
    }
  }

  std::string NameOf(int record) { return Cp437ToUtf8(editor().state.RecordName(record)); }

  // The name a record has after the import: its own, or with a name list of its own the row its
  // values after the import select.
  std::string NameAfter(int record, const std::vector<int64_t>& values) {
    const SectionState& state = editor().state;
    if (state.NameMode != kSeparateNameList) return NameOf(record);
    const int64_t row =
        state.NameField < static_cast<int>(values.size()) ? values[static_cast<size_t>(state.NameField)] : -1;
    if (row < 0 || row >= static_cast<int64_t>(state.TextGrid.size()) ||
        state.TextGrid[static_cast<size_t>(row)].empty())
      return "";
    return Cp437ToUtf8(state.TextGrid[static_cast<size_t>(row)][0]);
  }

  // What the browse screen shows for a field with the record's values as given.
  std::string Shown(int record, int field, const std::vector<int64_t>& values, const std::string* text) {
    SectionState& state = editor().state;
    std::vector<int64_t> kept(values.size());
    for (size_t f = 0; f < values.size(); ++f) {
      kept[f] = state.FieldValues(record, static_cast<int>(f));
      state.FieldValues(record, static_cast<int>(f)) = values[f];
    }
    std::string* grid_text = nullptr;
    std::string kept_text;
    const FieldSpecEntry& field_spec = state.SpecOf(record, field);
    if (text && IsTextWidth(field_spec.width)) {
      grid_text = &state.TextGrid[static_cast<size_t>(record)][static_cast<size_t>(field_spec.edit_kind)];
      kept_text = *grid_text;
      *grid_text = *text;
    }
    state.CurrentRecord = record;
    const std::string shown = TrimZeros(SectionValueText(editor(), field));
    for (size_t f = 0; f < values.size(); ++f) state.FieldValues(record, static_cast<int>(f)) = kept[f];
    if (grid_text) *grid_text = kept_text;
    return Cp437ToUtf8(shown);
  }

  std::vector<int64_t> RecordValues(const SectionContent& content, int record, int fields) {
    std::vector<int64_t> values(static_cast<size_t>(fields));
    for (int f = 0; f < fields; ++f) values[static_cast<size_t>(f)] = content.Value(record, f).value_or(0);
    return values;
  }

  static std::string TextValue(const std::optional<std::string>& text) {
    const std::string& bytes = text.value_or("");
    return Cp437ToUtf8(std::string_view(bytes).substr(0, bytes.find('\0')));
  }

  void CompareValues(const SectionContent& theirs, const SectionContent& ours) {
    const SectionState& state = editor().state;
    for (int r = 0; r <= state.LastRecord && r < theirs.Records(); ++r) {
      const int fields = state.LastFieldOf(r) + 1;
      const std::vector<int64_t> their_values = RecordValues(theirs, r, fields);
      const std::vector<int64_t> our_values = RecordValues(ours, r, fields);
      for (int f = 0; f < fields; ++f) {
        const std::optional<std::string> their_text = theirs.Text(r, f);
        const std::optional<std::string> our_text = ours.Text(r, f);
        const bool text = their_text.has_value() || our_text.has_value();
        const bool given = text ? their_text.has_value() : theirs.Value(r, f).has_value();
        if (!given) continue;  // the mod's executable lacks the field's table
        const int64_t mine = our_values[static_cast<size_t>(f)], other = their_values[static_cast<size_t>(f)];
        if (text ? their_text == our_text : mine == other) continue;
        Difference difference;
        difference.section = section_;
        difference.part = part_;
        difference.record = r;
        difference.field = f;
        difference.field_name = Cp437ToUtf8(
            state.FieldCatalogue[static_cast<size_t>(state.TypeOf(r))][static_cast<size_t>(f)].name);
        difference.text_field = text;
        difference.game_value = text ? TextValue(our_text) : std::to_string(mine);
        difference.mod_value = text ? TextValue(their_text) : std::to_string(other);
        difference.game_shown = Shown(r, f, our_values, our_text ? &*our_text : nullptr);
        difference.mod_shown = Shown(r, f, their_values, their_text ? &*their_text : nullptr);
        difference.game_name = NameOf(r);
        difference.mod_name = NameAfter(r, their_values);
        differences_.push_back(std::move(difference));
      }
    }
  }

  // The city pass writes the names of a section kept in both executables into both name blocks.
  std::string CompareNamesInTactical(const PortedPart& part, const SectionContent& theirs) {
    // The city layout names the blocks' places in both executables.
    const SectionLayout* tactical = part.section->city;
    if (part.source_part != 1 || tactical->name_mode != NameMode::BothExecutables) return "";
    const ExecutableImage image =
        EditionImage(Executable::Battlescape, game_tactical_.edition, game_tactical_.bytes);
    const DecodedSection ours = DecodeSection(*tactical, image);
    if (!ours.error.empty()) return "in " + game_tactical_.path + ": " + ours.error;
    if (!NamesFit(theirs, image)) return "";
    CompareNames(theirs, ours.content, *tactical, 2);
    return "";
  }

  // A name block that several sections read is compared once, under the first of them.
  void CompareNames(const SectionContent& theirs, const SectionContent& ours, const SectionLayout& layout,
                    int part_code) {
    for (const NameBlockDef& block : layout.names) {
      if (block.slot != FileSlot::Section) continue;
      const int entry = part_code == 1 ? block.start.ufo_index : block.start.tac_index;
      if (!compared_blocks_.insert({part_code, entry}).second) continue;
      for (int name = 0; name < block.count; ++name) {
        const int r = NameRecord(block, name);
        const std::string mine = ours.Name(r).value_or(""), other = theirs.Name(r).value_or("");
        if (mine == other) continue;
        Difference difference;
        difference.section = section_;
        difference.part = part_code;
        difference.record = r;
        difference.game_name = Cp437ToUtf8(mine);
        difference.mod_name = Cp437ToUtf8(other);
        differences_.push_back(std::move(difference));
      }
    }
  }

  BatchSession session_;
  std::string mod_title_;
  ExeFile game_city_, game_tactical_;
  const char* section_ = "";
  int part_ = 1;
  std::vector<Difference> differences_;
  std::set<std::pair<int, int>> compared_blocks_;
};

std::string ShownValue(const Difference& difference, bool after) {
  const std::string& shown = after ? difference.mod_shown : difference.game_shown;
  const std::string& value = after ? difference.mod_value : difference.game_value;
  if (difference.text_field) return "\"" + shown + "\"";
  if (shown == value) return value;
  return shown + " (" + value + ")";
}

std::string SectionLabel(const Difference& difference) {
  return std::string(difference.section) + (difference.part == 2 ? " (TACP.EXE)" : "");
}

// The Executable column: the part a line belongs to; empty for a map file, which lies in none.
std::string ExecutableColumn(const Difference& difference) {
  switch (difference.part) {
    case 1:
      return "UFO2P.EXE";
    case 2:
      return "TACP.EXE";
    default:
      return "";
  }
}

void PrintLines(const std::vector<Difference>& differences, std::ostream& out) {
  std::set<std::string> sections;
  for (const Difference& d : differences) {
    sections.insert(d.section);
    if (d.field < 0) {
      out << SectionLabel(d) << " | " << d.record << " | Name: \"" << d.game_name << "\" -> \"" << d.mod_name
          << "\"\n";
    } else {
      const std::string record = d.game_name.empty() ? std::to_string(d.record) : d.game_name;
      out << SectionLabel(d) << " | " << record << " | " << d.field_name << ": " << ShownValue(d, false)
          << " -> " << ShownValue(d, true) << "\n";
    }
  }
  if (differences.empty()) {
    out << "no differences\n";
  } else {
    out << differences.size() << " differences in " << sections.size() << " sections\n";
  }
}

// The comparison as a text mod: each line holds the value after the import (the game's own with
// reverse), a name line its name and nothing of a field.
void PrintCsv(const std::vector<Difference>& differences, bool reverse, std::ostream& out) {
  out << kTextModHeader << "\n";
  for (const Difference& d : differences) {
    const std::string executable = ExecutableColumn(d);
    const std::string& name = reverse ? d.game_name : d.mod_name;
    if (d.field < 0) {
      out << CsvLine({d.section, executable, std::to_string(d.record), name, "", "", "", ""});
    } else {
      out << CsvLine({d.section, executable, std::to_string(d.record), name, std::to_string(d.field),
                      d.field_name, reverse ? d.game_value : d.mod_value,
                      reverse ? d.game_shown : d.mod_shown});
    }
  }
}

int Trouble(std::ostream& err, const std::string& what) {
  err << "quord: " << what << "\n";
  return kStatusTrouble;
}

}  // namespace

int DiffMod(GameFolder& folder, std::string_view name, const DiffForm& form, std::ostream& out,
            std::ostream& err) {
  Mod mod;
  if (std::string failure = FindMod(folder, name, mod); !failure.empty()) return Trouble(err, failure);
  Comparison comparison(folder);
  if (std::string failure = comparison.Start(); !failure.empty()) return Trouble(err, failure);
  for (const PortedPart& part : PortedParts(mod)) {
    if (std::string failure = comparison.Compare(mod, part); !failure.empty()) return Trouble(err, failure);
  }
  comparison.SetModTitle(mod.title);
  for (const CarriedMapFile& map_file : mod.map_files) {
    if (std::string failure = comparison.CompareMapFile(map_file); !failure.empty())
      return Trouble(err, failure);
  }
  const std::vector<Difference>& differences = comparison.Differences();
  if (form.csv) {
    PrintCsv(differences, form.reverse, out);
  } else {
    PrintLines(differences, out);
  }
  return differences.empty() ? kStatusSame : kStatusDiffers;
}

}  // namespace quord
