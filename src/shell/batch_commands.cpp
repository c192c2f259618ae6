/*
 * Exports and imports game data as CSV text without the menus, for a single section or for a text
 * mod that spans many. Each command works through a BatchSession, which has to detect the editions
 * before a section is opened; the two imports also make the first-run backup before they touch
 * anything. Helpers that open a section return an empty string on success and otherwise the
 * message, which Trouble prints and turns into the exit status. A text mod is planned into a list
 * of writes, checked in full, and only then saved, with a snapshot to return to if a save fails.
 */
#include "shell/batch_commands.h"

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include "data/editions.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/save.h"
#include "mods/csv.h"
#include "mods/mod_definition.h"
#include "mods/section_csv.h"
#include "shell/batch_session.h"

namespace quord {

namespace {

constexpr int kStatusDone = 0;
constexpr int kStatusTrouble = 2;

// The part a command opens the section from: the battlescape when asked or when only TACP.EXE
// holds it.
int PartOf(const SectionDescriptor& section, bool battlescape) {
  // Part 1 is UFO2P.EXE and part 2 is TACP.EXE, here and in the rest of the file.
  return battlescape || section.city == nullptr ? 2 : 1;
}

std::string OpenRulesSection(BatchSession& session, std::string_view name, bool battlescape, bool writable) {
  const SectionDescriptor* section = SectionNamed(name);
  if (section == nullptr) {
    // The saved-game names are looked up only to word the message better: the section exists, but
    // it needs a saved-game number.
    const bool saved = SavedGameSectionNamed(name) != nullptr;
    return "no section is called \"" + std::string(name) + "\"" +
           (saved ? " in the rules menus (a saved game's section takes --savegame N)" : "");
  }
  const int part = PartOf(*section, battlescape);
  const SectionLayout* layout = LayoutIn(*section, part);
  if (layout == nullptr) {
    return std::string(section->name) + (part == 2 ? " is not kept in TACP.EXE" : " is not built yet");
  }
  return session.OpenSection(*layout, part, writable);
}

std::string OpenTarget(BatchSession& session, const CsvTarget& target, bool writable) {
  // The order of the tests decides what a name means: with a saved-game number only saved-game
  // sections count, otherwise map files are tried before the sections of the executables.
  if (target.savegame) {
    const SaveSectionDescriptor* section = SavedGameSectionNamed(target.section);
    if (section == nullptr) return "no saved-game section is called \"" + std::string(target.section) + "\"";
    return session.OpenSavedGameSection(*section, *target.savegame, writable);
  }
  if (const MapFileSection* map_file = MapFileNamed(target.section)) {
    if (target.battlescape) return std::string(map_file->name) + " is a map file, kept in no executable";
    return session.OpenMapFile(*map_file, writable);
  }
  return OpenRulesSection(session, target.section, target.battlescape, writable);
}

int Trouble(std::ostream& err, const std::string& what) {
  err << "quord: " << what << "\n";
  return kStatusTrouble;
}

// The lines of one section in one executable (or of one map file), and how they are saved.
struct SectionWrite {
  // Null for a map file, in which case part is 0 and map_file is set instead.
  const SectionDescriptor* section;
  int part;
  SaveInto into;
  // Pointers into the parsed CsvTable, which must outlive the write and must not gain or lose rows
  // meanwhile.
  std::vector<const CsvRow*> rows;
  const MapFileSection* map_file = nullptr;  // in place of section and part

  const char* Name() const { return map_file != nullptr ? map_file->name : section->name; }
};

std::string OpenWrite(BatchSession& session, const SectionWrite& write) {
  if (write.map_file != nullptr) return session.OpenMapFile(*write.map_file, true);
  // The layout is dereferenced without a test because PlanWrites refuses lines whose section has
  // no layout in the named executable.
  return session.OpenSection(*LayoutIn(*write.section, write.part), write.part, true);
}

// Returns 0 for any other text, the empty one included; PlanWrites reports that as an error for a
// section but requires an empty cell for a map file.
int PartOfExecutable(std::string_view name) {
  if (EqualsIgnoringCase(name, "UFO2P.EXE")) return 1;
  if (EqualsIgnoringCase(name, "TACP.EXE")) return 2;
  return 0;
}

// What a line gives: a field of a record, or (field empty) its name only.
std::pair<std::string, std::string> GivenCell(const CsvRow& row, const SectionCsvColumns& columns) {
  // A negative column, or a row too short to reach the column, reads as an empty cell. An empty
  // field cell is what marks a line that gives only a name.
  const auto cell = [&](int column) {
    return column >= 0 && column < static_cast<int>(row.fields.size())
               ? row.fields[static_cast<size_t>(column)]
               : std::string();
  };
  return {cell(columns.record), cell(columns.field)};
}

// A name that TACP.EXE holds for a section of UFO2P.EXE whose names the city part writes into both
// executables.
bool NameInCityWrite(const SectionDescriptor& section, const CsvRow& row, const SectionCsvColumns& columns) {
  // The section must have no layout of its own in TACP.EXE; if it had one, the line would belong
  // to that part's write.
  if (section.battle != nullptr || section.city == nullptr) return false;
  if (section.city->name_mode != NameMode::BothExecutables) return false;
  const auto [record, field] = GivenCell(row, columns);
  return field.empty();
}

// The lines of a text mod grouped by section and executable, in SectionTable order, the city part
// first. A section kept in both executables takes the fields the file gives for one of them only
// into its city write (which saves them into both); the TACP.EXE write keeps the fields the file
// gives for both, saved into TACP.EXE alone.
std::vector<SectionWrite> PlanWrites(const CsvTable& table, const SectionCsvColumns& columns,
                                     std::string_view file, std::vector<std::string>& errors) {
  // The keys are addresses, so the order of these maps means nothing; the loops over SectionTable
  // and MapFileTable below set the order of the writes. The lookups there use the address of the
  // table entry, so SectionNamed and MapFileNamed have to return pointers into those same tables.
  std::map<std::pair<const SectionDescriptor*, int>, std::vector<const CsvRow*>> groups;
  std::map<const MapFileSection*, std::vector<const CsvRow*>> map_files;
  const auto cell = [&](const CsvRow& row, int column) {
    return column < static_cast<int>(row.fields.size()) ? row.fields[static_cast<size_t>(column)]
                                                        : std::string();
  };
  // Row 0 is the header, which the caller has already read into columns.
  for (size_t i = 1; i < table.rows.size(); ++i) {
    const CsvRow& row = table.rows[i];
    const std::string where = std::string(file) + ":" + std::to_string(row.line) + ": ";
    const SectionDescriptor* section = SectionNamed(cell(row, columns.section));
    const int part = PartOfExecutable(cell(row, columns.executable));
    // A map file is looked up only if no section has the name, so a section wins when both do.
    if (const MapFileSection* map_file =
            section == nullptr ? MapFileNamed(cell(row, columns.section)) : nullptr) {
      if (cell(row, columns.executable).empty()) {
        map_files[map_file].push_back(&row);
      } else {
        errors.push_back(where + "a line of a map file leaves the executable empty, not \"" +
                         cell(row, columns.executable) + "\"");
      }
    } else if (section == nullptr) {
      errors.push_back(where + "no section is called \"" + cell(row, columns.section) + "\"");
    } else if (part == 0) {
      errors.push_back(where + "the executable is UFO2P.EXE or TACP.EXE, not \"" +
                       cell(row, columns.executable) + "\"");
    } else if (part == 2 && NameInCityWrite(*section, row, columns)) {
      // The line names TACP.EXE but joins the UFO2P.EXE group, since that write stores the names
      // in both executables. This test has to come before the layout test, which would refuse the
      // line.
      groups[{section, 1}].push_back(&row);
    } else if (LayoutIn(*section, part) == nullptr) {
      errors.push_back(where + section->name + " is not kept in " + (part == 1 ? "UFO2P.EXE" : "TACP.EXE"));
    } else {
      groups[{section, part}].push_back(&row);
    }
  }
  std::vector<SectionWrite> writes;
  for (const SectionDescriptor& section : SectionTable) {
    const auto city = groups.find({&section, 1});
    const auto tactical = groups.find({&section, 2});
    const bool mirrored = section.city != nullptr && section.city->mirrored;
    // Without mirroring, or with lines for only one executable, nothing has to be divided and each
    // group becomes a write of its own.
    if (!mirrored || city == groups.end() || tactical == groups.end()) {
      for (int part : {1, 2}) {
        const auto group = groups.find({&section, part});
        if (group != groups.end())
          writes.push_back({&section, part, SaveInto::ChangedFieldsOnly, group->second});
      }
      continue;
    }
    // Suppose UFO2P.EXE has a line for record A, field x, and TACP.EXE has lines for A, x and B,
    // y. The pair A, x is given for both, so its TACP.EXE line goes to own; B, y is given once and
    // joins the city write.
    std::set<std::pair<std::string, std::string>> in_city;
    for (const CsvRow* row : city->second) in_city.insert(GivenCell(*row, columns));
    SectionWrite both{&section, 1, SaveInto::ChangedFieldsOnly, city->second};
    SectionWrite own{&section, 2, SaveInto::ChangedFieldsInSectionFileOnly, {}};
    for (const CsvRow* row : tactical->second) {
      (in_city.count(GivenCell(*row, columns)) ? own.rows : both.rows).push_back(row);
    }
    // The city write must come first: it saves into both executables, and the TACP.EXE write then
    // replaces the mirrored values with those given for that file alone.
    writes.push_back(std::move(both));
    if (!own.rows.empty()) writes.push_back(std::move(own));
  }
  for (const MapFileSection& map_file : MapFileTable) {
    const auto group = map_files.find(&map_file);
    if (group != map_files.end())
      writes.push_back({nullptr, 0, SaveInto::ChangedFieldsOnly, group->second, &map_file});
  }
  return writes;
}

// Every file a text mod writes (both executables, the map files it names) as it was before, to put
// back when a write fails.
using Snapshot = std::map<std::string, std::optional<std::string>>;

// Holds whole files in memory, keyed by path. The two executables are included whatever the mod
// names, because a write to one section can change both.
Snapshot TakeSnapshot(const GameFolder& folder, const std::vector<SectionWrite>& writes) {
  Snapshot snapshot;
  for (const char* executable : {"Ufoexe\\UFO2P.EXE", "Tacexe\\TACP.EXE"}) {
    snapshot[executable] = folder.ReadWhole(executable);
  }
  for (const SectionWrite& write : writes) {
    if (write.map_file != nullptr) snapshot[write.map_file->path] = folder.ReadWhole(write.map_file->path);
  }
  return snapshot;
}

// Writes back each file that no longer holds what it held.
bool PutBack(const GameFolder& folder, const Snapshot& snapshot) {
  bool whole = true;
  for (const auto& [path, bytes] : snapshot) {
    // The bytes are tested before they are dereferenced; an entry without bytes makes the result
    // false.
    whole = whole && bytes && (folder.ReadWhole(path) == *bytes || folder.WriteWhole(path, *bytes));
  }
  return whole;
}

}  // namespace

bool IsSectionName(std::string_view name) {
  return SectionNamed(name) != nullptr || SavedGameSectionNamed(name) != nullptr ||
         MapFileNamed(name) != nullptr;
}

// Works in two passes over the same writes. The first opens each section and applies its rows
// without saving, only to collect errors; the second opens and applies again and saves. If any
// error was found, the second pass never starts.
int ImportTextMod(GameFolder& folder, std::string_view csv, std::string_view file, std::ostream& out,
                  std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = session.MakeFirstRunBackup(); !failure.empty()) return Trouble(err, failure);
  const CsvTable table = ParseCsv(csv);
  std::vector<std::string> errors;
  SectionCsvColumns columns;
  if (!table.error.empty()) {
    errors.push_back(std::string(file) + ":" + std::to_string(table.error_line) + ": " + table.error);
  } else if (table.rows.empty()) {
    errors.push_back(std::string(file) + ":1: no header line");
  } else if (std::optional<std::string> wrong = ReadSectionCsvHeader(table.rows.front(), columns, true)) {
    errors.push_back(std::string(file) + ":" + std::to_string(table.rows.front().line) + ": " + *wrong);
  }
  std::vector<SectionWrite> writes;
  if (errors.empty()) writes = PlanWrites(table, columns, file, errors);
  // Every section checked before anything is written.
  for (const SectionWrite& write : writes) {
    // Errors from planning do not stop the checks, so one run can report problems of both kinds;
    // the loop ends once 20 are gathered, which is also the most that are printed.
    if (!errors.empty() && errors.size() >= 20) break;
    if (std::string failure = OpenWrite(session, write); !failure.empty()) return Trouble(err, failure);
    const CsvChanges checked = ApplySectionRows(session.editor(), write.rows, columns, file);
    errors.insert(errors.end(), checked.errors.begin(), checked.errors.end());
  }
  if (!errors.empty()) {
    for (size_t i = 0; i < errors.size() && i < 20; ++i) err << errors[i] << "\n";
    return kStatusTrouble;
  }
  // Taken after the checks and before the first save, so it holds the state from before this
  // import.
  const Snapshot snapshot = TakeSnapshot(folder, writes);
  int values = 0, names = 0;
  std::set<std::string> sections;
  for (const SectionWrite& write : writes) {
    // Opened anew rather than kept from the first pass: the TACP.EXE write of a mirrored section
    // thus loads the file as the city write before it has left it.
    const std::string opened = OpenWrite(session, write);
    const CsvChanges changes = ApplySectionRows(session.editor(), write.rows, columns, file);
    if (!opened.empty() || SaveChanges(session.editor(), 1, write.into) != 1) {
      // The editor's files are closed before PutBack reads and rewrites the same paths.
      session.editor().state.CloseAllFiles();
      const bool restored = PutBack(folder, snapshot);
      // The two executables are always in the snapshot, so more than two entries means that a map
      // file is there as well.
      const std::string files =
          snapshot.size() > 2 ? "both executables and the map files" : "both executables";
      return Trouble(err,
                     std::string("writing ") + write.Name() + " failed: " + files +
                         (restored ? " were put back as they were" : " could not be put back as they were"));
    }
    values += changes.values;
    names += changes.names;
    // A set, because a mirrored section can have two writes under one name and is counted as one
    // section, while the values of both writes are added up.
    sections.insert(write.Name());
  }
  out << values << " values and " << names << " names changed in " << sections.size() << " sections\n";
  return kStatusDone;
}

// Opens the section read-only and makes no backup, as nothing is written to the game folder; the
// CSV text goes to out.
int ExportSectionCsv(GameFolder& folder, const CsvTarget& target, std::ostream& out, std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenTarget(session, target, false); !failure.empty())
    return Trouble(err, failure);
  out << SectionCsv(session.editor());
  return kStatusDone;
}

int ImportSectionCsv(GameFolder& folder, const CsvTarget& target, std::string_view csv, std::string_view file,
                     std::ostream& out, std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = session.MakeFirstRunBackup(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenTarget(session, target, true); !failure.empty()) return Trouble(err, failure);
  Editor& editor = session.editor();
  const CsvChanges changes = ApplySectionCsv(editor, csv, file);
  // A single bad line rejects the whole file: the good rows have been applied in the editor only,
  // and returning here leaves them unsaved. All errors are printed, without the limit of 20 that a
  // text mod has.
  if (!changes.errors.empty()) {
    for (const std::string& error : changes.errors) err << error << "\n";
    return kStatusTrouble;
  }
  if (SaveChanges(editor, 1, SaveInto::ChangedFieldsOnly) != 1) {
    return Trouble(err, "the changes could not be saved: nothing was written");
  }
  out << changes.values << " values and " << changes.names << " names changed\n";
  return kStatusDone;
}

}  // namespace quord
