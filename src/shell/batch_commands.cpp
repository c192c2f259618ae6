#include "shell/batch_commands.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "data/editions.h"
#include "engine/editor.h"
#include "engine/layout.h"
#include "engine/save.h"
#include "mods/section_csv.h"
#include "shell/batch_session.h"

namespace quord {

namespace {

constexpr int kStatusDone = 0;
constexpr int kStatusTrouble = 2;

// The part a command opens the section from: the battlescape when asked or when only TACP.EXE
// holds it.
int PartOf(const SectionDescriptor& section, bool battlescape) {
  return battlescape || section.city == nullptr ? 2 : 1;
}

std::string OpenNamedSection(BatchSession& session, std::string_view name, bool battlescape, bool writable) {
  const SectionDescriptor* section = SectionNamed(name);
  if (section == nullptr) return "no section is called \"" + std::string(name) + "\"";
  const int part = PartOf(*section, battlescape);
  const SectionLayout* layout = LayoutIn(*section, part);
  if (layout == nullptr) {
    return std::string(section->name) + (part == 2 ? " is not kept in TACP.EXE" : " is not built yet");
  }
  return session.OpenSection(*layout, part, writable);
}

int Trouble(std::ostream& err, const std::string& what) {
  err << "quord: " << what << "\n";
  return kStatusTrouble;
}

}  // namespace

int ExportSectionCsv(GameFolder& folder, std::string_view section, bool battlescape, std::ostream& out,
                     std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenNamedSection(session, section, battlescape, false); !failure.empty()) {
    return Trouble(err, failure);
  }
  out << SectionCsv(session.editor());
  return kStatusDone;
}

int ImportSectionCsv(GameFolder& folder, std::string_view section, std::string_view csv,
                     std::string_view file, bool battlescape, std::ostream& out, std::ostream& err) {
  BatchSession session(folder);
  if (std::string failure = session.DetectEditions(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = session.MakeFirstRunBackup(); !failure.empty()) return Trouble(err, failure);
  if (std::string failure = OpenNamedSection(session, section, battlescape, true); !failure.empty()) {
    return Trouble(err, failure);
  }
  Editor& editor = session.editor();
  const CsvChanges changes = ApplySectionCsv(editor, csv, file);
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
