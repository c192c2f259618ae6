// The layout encoder: where each field, name and list string of a section goes in one executable,
// the room checks that keep every block in its place, and the decoder that reads the same places.
#include "engine/layout_encoder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/editions.h"
#include "engine/readers.h"
#include "engine/section_state.h"

namespace quord {

namespace {

// The gapped list of facility names always lies at UfoOffsets[8]: 20 strings.
constexpr TableRef kGappedTable{.ufo_index = 8};
constexpr int kGappedStrings = 20;
// The mark before the name of a field whose meaning depends on the field above it.
constexpr std::string_view kDependentMark = "\xC0\x1A";

// A negative width marks a signed number of the same size, so -2 and 2 both take two bytes. A
// width that is neither number nor text gives 0, which the rest of the code takes as a field that
// is not stored.
int StoredBytes(int width) {
  if (IsNumericWidth(width)) return width < 0 ? -width : width;
  if (IsTextWidth(width)) return width;
  return 0;
}

// With all three places negative, a field has no table of its own and lies inside its record, at
// the record's start plus the field's offset. This differs from a table the executable lacks, for
// which TableStart gives -1.
bool HasTable(const TableRef& ref) {
  return ref.ufo_index >= 0 || ref.tac_index >= 0 || ref.fixed_offset >= 0;
}

std::string FileName(Executable executable) {
  return executable == Executable::City ? "UFO2P.EXE" : "TACP.EXE";
}

// Used in messages: a fixed place reads as "byte 4096", an entry as "UfoOffsets[8]". The fixed
// offset is tested first, in the same order as TableStart, so the text names the place that was
// really used.
std::string EntryName(Executable executable, const TableRef& ref) {
  if (ref.fixed_offset >= 0) return "byte " + std::to_string(ref.fixed_offset);
  const char* table = executable == Executable::City ? "UfoOffsets[" : "TacOffsets[";
  return table + std::to_string(EntryIn(executable, ref)) + "]";
}

// The byte offset of a table in the image, or -1 when the executable has none.
int64_t TableStart(const ExecutableImage& image, const TableRef& ref) {
  // A fixed offset wins over the entries and is taken as it stands, without the subtraction below.
  if (ref.fixed_offset >= 0) return ref.fixed_offset;
  const int entry = EntryIn(image.executable, ref);
  // This covers an entry of -1, for a table the executable lacks, and an image whose offset table
  // is empty or shorter than the layout expects.
  if (entry < 0 || entry >= static_cast<int>(image.offsets.size())) return -1;
  // Entries count bytes from 1 while the image counts from 0, hence the subtraction. An entry of
  // 101 with after_entry 4 gives byte 104.
  return int64_t{image.offsets[static_cast<size_t>(entry)]} - 1 + ref.after_entry;
}

// The fields of a record type that the executable holds: those before the first field stored
// apart in a table it lacks, as the loader takes them. A field it holds after one it lacks is a
// fault of the layout.
std::span<const FieldDef> FieldsIn(const RecordTypeDef& type, const ExecutableImage& image,
                                   std::string& error) {
  const std::span<const FieldDef> fields = type.fields;
  // A field without its own table lies in the record, so it counts as held in either executable.
  auto held = [&](const FieldDef& field) {
    return !HasTable(field.table) || TableStart(image, field.table) >= 0;
  };
  // Take the fields A inside the record, B in a table with a ufo_index alone, and C inside the
  // record. For the tactical executable the count stops at 1, and C, held after the gap, raises
  // the error. With B last, the result is simply A and C.
  size_t count = 0;
  while (count < fields.size() && held(fields[count])) ++count;
  if (std::any_of(fields.begin() + static_cast<std::ptrdiff_t>(count), fields.end(), held)) {
    error = "a field " + FileName(image.executable) + " lacks comes before one it holds";
  }
  // The prefix keeps the layout's own field numbers, so an index into this span is also an index
  // into the type's full field list.
  return fields.first(count);
}

std::string_view WithoutMark(std::string_view name) {
  return name.starts_with(kDependentMark) ? name.substr(kDependentMark.size()) : name;
}

// A caller may give the name with or without its leading mark. A field without a name matches
// nothing here, but FieldNamed may still find it by a pattern name.
bool NameMatches(const char* field_name, std::string_view name) {
  if (field_name == nullptr) return false;
  return field_name == name || WithoutMark(field_name) == name;
}

// The mark is left out because its bytes are not readable text in a message. A field with no name,
// or an empty one, is shown by its number instead.
std::string FieldLabel(const FieldDef& field, int index) {
  if (field.name != nullptr && *field.name != '\0') return "\"" + std::string(WithoutMark(field.name)) + "\"";
  return "field " + std::to_string(index);
}

// The low byte comes first: 258 in two bytes is 02 01. The cast to unsigned makes the shifts well
// defined for negative numbers, so -2 in two bytes becomes FE FF, which ReadLittleEndian turns
// back into -2 when the width is -2.
std::string LittleEndian(int64_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF));
  return out;
}

// The view must hold at least StoredBytes(width) bytes, as there is no bounds check here;
// DecodeRecords tests the range before it calls.
int64_t ReadLittleEndian(std::string_view bytes, int width) {
  const int count = StoredBytes(width);
  uint64_t value = 0;
  // Starting at the last byte puts the highest part in first, and each later step moves it up by
  // eight bits.
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  // This extends the sign of a signed field. FE FF with width -2 first reads as 65534; its top bit
  // is set, so all bits above the 16th are filled and the result is -2. With width 2 it stays
  // 65534. Eight-byte values are left out, since they already fill the number and a shift by 64
  // bits is undefined.
  if (width < 0 && count < 8 && (value >> (8 * count - 1)) != 0) value |= ~uint64_t{0} << (8 * count);
  return static_cast<int64_t>(value);
}

// The range is half open: end is the first byte after it, so a block may end exactly at the size
// of the file. The test of start against end also refuses a range turned round.
bool Inside(const ExecutableImage& image, int64_t start, int64_t end) {
  return start >= 0 && start <= end && end <= static_cast<int64_t>(image.bytes.size());
}

// The end passed in is exclusive but the text shows the last byte held: 100 and 110 read as "bytes
// 100..109".
std::string Bytes(int64_t start, int64_t end) {
  return "bytes " + std::to_string(start) + ".." + std::to_string(end - 1);
}

std::string OutsideMessage(const ExecutableImage& image, const std::string& what, int64_t start,
                           int64_t end) {
  return what + " (" + Bytes(start, end) + ") does not lie inside " + FileName(image.executable) + " (" +
         std::to_string(image.bytes.size()) + " bytes)";
}

// Where the count zero-terminated strings from start end (after the last zero byte), or -1 when
// they run past the end of the file.
int64_t StringsEnd(std::string_view bytes, int64_t start, int count, std::vector<std::string>* strings) {
  // A start of -1 from TableStart can be passed straight in. For the bytes "AB", zero, "C", zero
  // with start 0 and count 2, the result is 5. On failure the strings found before the end of the
  // file are still in the caller's vector, so the result must be tested before they are used.
  if (start < 0) return -1;
  int64_t pos = start;
  for (int i = 0; i < count; ++i) {
    // Without this test a block that begins at or beyond the end of the file would be looked up
    // there, and a string needs at least its zero byte.
    if (pos >= static_cast<int64_t>(bytes.size())) return -1;
    const size_t zero = bytes.find('\0', static_cast<size_t>(pos));
    if (zero == std::string_view::npos) return -1;
    if (strings)
      strings->emplace_back(bytes.substr(static_cast<size_t>(pos), zero - static_cast<size_t>(pos)));
    pos = static_cast<int64_t>(zero) + 1;
  }
  return pos;
}

// The strings one after the other, each with its zero byte.
std::string JoinStrings(const std::vector<std::string>& strings) {
  std::string bytes;
  for (const std::string& s : strings) bytes += s + '\0';
  return bytes;
}

// Blanks before the zero byte of the last string: a block's spare room, as the game keeps it.
void AddSpareRoom(std::string& bytes, int64_t blanks) {
  // The blanks go in front of the final zero, so the number of zero-terminated strings stays the
  // same and just the last one grows. Blanks after that zero would read as the start of a further
  // string.
  if (!bytes.empty()) bytes.insert(bytes.size() - 1, static_cast<size_t>(blanks), ' ');
}

// ---- Planning the writes ------------------------------------------------------------------------

// The bytes one field of one record takes.
struct FieldBytes {
  // An offset from the start of the file, not from the table or the record.
  int64_t at;
  std::string bytes;
  // The record's number in the whole section, not in its run. It and the field number serve the
  // messages of TableWrites.
  int record;
  int field;
};

// A table a run's records (or a field stored apart) fill.
struct Table {
  // The end is exclusive, and what is the description that messages and the finished write carry.
  int64_t start;
  int64_t end;
  std::string what;
};

// The planning functions add to this in turn and report through error. Once it is set, the lists
// may be incomplete, so each caller tests it before it goes on.
struct Plan {
  std::vector<Table> tables;
  std::vector<FieldBytes> fields;
  std::vector<EncodedWrite> strings;
  std::string error;
};

std::string RecordsWhat(const SectionLayout& layout, int first, int count) {
  return std::string(layout.name) + " records " + std::to_string(first) + ".." +
         std::to_string(first + count - 1);
}

// The bytes of a field's given value, or nothing (with the error set for a text wider than it).
std::optional<std::string> GivenBytes(const SectionContent& content, int record, int f, const FieldDef& field,
                                      std::string& error) {
  if (IsNumericWidth(field.width)) {
    // Nothing given is not an error: the field is left out of the plan and keeps the bytes the
    // file has.
    std::optional<int64_t> value = content.Value(record, f);
    if (!value) return std::nullopt;
    return LittleEndian(*value, StoredBytes(field.width));
  }
  if (!IsTextWidth(field.width)) return std::nullopt;
  std::optional<std::string> text = content.Text(record, f);
  if (!text) return std::nullopt;
  // The width is checked here, not in SetText, so a text that is too long shows up when the
  // section is encoded. It is refused rather than cut.
  if (static_cast<int>(text->size()) > field.width) {
    error = std::string(content.Layout().name) + ": the text of " + FieldLabel(field, f) + " of record " +
            std::to_string(record) + " is " + std::to_string(text->size()) + " bytes; the field holds " +
            std::to_string(field.width);
    return std::nullopt;
  }
  // A shorter text is filled up with zero bytes so that no tail of the old text stays behind it:
  // "ABC" in a field of 8 bytes is followed by five zeros.
  text->resize(static_cast<size_t>(field.width), '\0');
  return text;
}

// The records of a run that the image holds: its count, or for a run up to the file's end as many
// whole records as lie in the image from the run's start, at most its count.
int RecordsIn(const ExecutableImage& image, const RecordRun& run, int64_t start) {
  // The size test also keeps the division below from dividing by zero.
  if (!run.up_to_file_end || run.record_size <= 0) return run.count;
  // With 1000 bytes, a start of 900 and records of 30 bytes, 100 / 30 gives 3 whole records, so a
  // run of 5 is cut to 3. A start past the end of the file can give a negative number, which the
  // clamp turns into 0.
  const int64_t whole = (static_cast<int64_t>(image.bytes.size()) - start) / run.record_size;
  return static_cast<int>(std::clamp<int64_t>(whole, 0, run.count));
}

// A value given for a record past the whole records a file holds has no place to go.
bool GivenPastTheEnd(const SectionContent& content, const RecordRun& run, int first, int held,
                     std::string& error) {
  // For a run that is not cut short, held equals the run's count and the loop does nothing.
  // Otherwise one given number or text in the missing records is enough to fail, so that it isn't
  // dropped without notice.
  for (int i = held; i < run.count; ++i) {
    for (int f = 0; f < content.Fields(first + i); ++f) {
      if (content.Value(first + i, f) || content.Text(first + i, f)) {
        error = std::string(content.Layout().name) + ": record " + std::to_string(first + i) +
                " lies past the end of the file";
        return true;
      }
    }
  }
  return false;
}

// The tables of one run (its records and each field stored apart) and the given values' bytes.
void PlanRun(const SectionContent& content, const ExecutableImage& image, const RecordRun& original_run,
             int first, Plan& plan) {
  const SectionLayout& layout = content.Layout();
  const int64_t start = TableStart(image, original_run.start);
  // A run whose table this executable lacks is passed over without an error, even when values were
  // given for it. One content can therefore be encoded for each executable in turn.
  if (start < 0 || original_run.count <= 0) return;
  // The count is cut on a copy. The caller's run keeps its full count, which PlanRecords needs to
  // number the records of later runs.
  RecordRun run = original_run;
  run.count = RecordsIn(image, original_run, start);
  if (GivenPastTheEnd(content, original_run, first, run.count, plan.error) || run.count <= 0) return;
  // Values given for fields beyond this span are ignored in the same way as those of a run the
  // executable lacks.
  const std::span<const FieldDef> fields =
      FieldsIn(layout.types[static_cast<size_t>(run.record_type)], image, plan.error);
  if (!plan.error.empty()) {
    plan.error = std::string(layout.name) + ": " + plan.error;
    return;
  }
  // The ends worked out below assume that the last record and its fields lie furthest along. A
  // negative size, offset or stride would put bytes before the start of the table, where the range
  // checks would miss them.
  const bool backwards =
      run.record_size < 0 || std::any_of(fields.begin(), fields.end(),
                                         [](const FieldDef& f) { return f.offset < 0 || f.stride < 0; });
  if (backwards) {
    plan.error = std::string(layout.name) + ": a record or field with a negative size or offset";
    return;
  }
  const int64_t last = int64_t{run.count - 1};
  // A field may reach past the size of its record, so the last record can end after the plain
  // product. With start 100, 3 records of 10 bytes and a field of 4 bytes at offset 8, the product
  // gives 130 but the field ends at 100 + 20 + 8 + 4 = 132, and the loop raises the end to that.
  int64_t end = start + run.count * int64_t{run.record_size};
  for (const FieldDef& field : fields) {
    if (!HasTable(field.table))
      end = std::max(end, start + last * run.record_size + field.offset + StoredBytes(field.width));
  }
  plan.tables.push_back(
      {start, end,
       RecordsWhat(layout, first, run.count) + " (" + EntryName(image.executable, run.start) + ")"});
  for (size_t f = 0; f < fields.size(); ++f) {
    const FieldDef& field = fields[f];
    if (!HasTable(field.table)) continue;
    const int64_t table = TableStart(image, field.table);
    // A field stored apart has one element for each record, stride bytes from the next. For a
    // table at 500 with stride 4, offset 1, width 2 and 3 records, the two ends are 512 and 511,
    // and the larger is kept.
    const int64_t table_end = std::max(table + run.count * int64_t{field.stride},
                                       table + last * field.stride + field.offset + StoredBytes(field.width));
    plan.tables.push_back({table, table_end,
                           std::string(layout.name) + " " + FieldLabel(field, static_cast<int>(f)) +
                               " of records " + std::to_string(first) + ".." +
                               std::to_string(first + run.count - 1) + " (" +
                               EntryName(image.executable, field.table) + ")"});
  }
  for (int i = 0; i < run.count; ++i) {
    const int record = first + i;
    for (size_t f = 0; f < fields.size(); ++f) {
      const FieldDef& field = fields[f];
      std::optional<std::string> bytes = GivenBytes(content, record, static_cast<int>(f), field, plan.error);
      if (!plan.error.empty()) return;
      if (!bytes) continue;
      // The step is taken with i, the place within the run, because each run's tables start at its
      // own first record. The section-wide record number is used just to look up the value.
      const int64_t at = HasTable(field.table)
                             ? TableStart(image, field.table) + int64_t{i} * field.stride + field.offset
                             : start + int64_t{i} * run.record_size + field.offset;
      plan.fields.push_back({at, std::move(*bytes), record, static_cast<int>(f)});
    }
  }
}

void PlanRecords(const SectionContent& content, const ExecutableImage& image, Plan& plan) {
  const SectionLayout& layout = content.Layout();
  int first = 0;
  for (const RecordRun& run : layout.runs) {
    // This test comes before PlanRun, which uses the type as an index without checking it again.
    if (run.record_type < 0 || run.record_type >= static_cast<int>(layout.types.size())) {
      plan.error = std::string(layout.name) + ": a run of a record type the layout lacks";
      return;
    }
    PlanRun(content, image, run, first, plan);
    if (!plan.error.empty()) return;
    // The full count of the layout is added, even when the executable lacks the run or holds part
    // of it. SectionContent numbers its records the same way, so a shorter step would shift the
    // values of all later runs.
    first += run.count;
  }
}

// The names of a block's records: all given, none (nothing to write), or, in a game file, some,
// the others as the block holds them now.
std::optional<std::vector<std::string>> BlockNames(const SectionContent& content,
                                                   const ExecutableImage& image, const StringBlockRef& ref,
                                                   std::string& error) {
  const NameBlockDef& block = content.Layout().names[static_cast<size_t>(ref.key)];
  // The whole span of records is tested once, before NameRecord turns places in the block into
  // record numbers.
  if (block.first_record < 0 || block.first_record + SpannedRecords(block) > content.Records()) {
    error = ref.what + " names records the section does not have";
    return std::nullopt;
  }
  std::vector<std::optional<std::string>> given;
  for (int i = 0; i < block.count; ++i) given.push_back(content.Name(NameRecord(block, i)));
  const auto missing = std::find(given.begin(), given.end(), std::nullopt);
  if (missing == given.end()) {
    std::vector<std::string> names;
    for (std::optional<std::string>& name : given) names.push_back(std::move(*name));
    return names;
  }
  // With no name given, the block is not written at all. An empty name does count as given, since
  // the test is for a missing value and not for a missing text.
  if (std::all_of(given.begin(), given.end(), [](const auto& name) { return !name; })) return std::nullopt;
  // A fresh block has no earlier strings to fall back on, so a partly named block cannot be
  // completed. The message names the first record without a name.
  if (image.room == BlockRoom::Fresh) {
    error = ref.what + ": no name given for record " +
            std::to_string(NameRecord(block, static_cast<int>(missing - given.begin())));
    return std::nullopt;
  }
  std::vector<std::string> names;
  if (StringsEnd(image.bytes, ref.start, ref.count, &names) < 0) {
    error = ref.what + " runs past the end of " + FileName(image.executable);
    return std::nullopt;
  }
  // The strings read from the image and the given names stand in the same order, one for each
  // place in the block, so one index serves both.
  for (size_t i = 0; i < names.size(); ++i) {
    if (given[i]) {
      names[i] = std::move(*given[i]);
    } else if (block.trimmed) {
      // The stored name may carry the blanks that fill the block. Taking them off gives that room
      // back to the other names: a kept "Tank" followed by 3 blanks counts as 4 bytes, and a new
      // name elsewhere may use the 3. PlanStrings then pads the block again.
      names[i] = TrimBlanks(names[i]);
    }
  }
  return names;
}

// The spare blanks of a fresh name block: its group's, when no later block of the group follows.
int FreshSpare(const SectionContent& content, const StringBlockRef& ref) {
  const std::span<const NameBlockDef> blocks = content.Layout().names;
  const int group = blocks[static_cast<size_t>(ref.key)].group;
  // The blanks go to the last block of the group, in layout order, so that they are counted once
  // and not for each of its blocks.
  for (size_t b = static_cast<size_t>(ref.key) + 1; b < blocks.size(); ++b) {
    if (blocks[b].group == group) return 0;
  }
  return content.SpareBlanks(group);
}

// The strings a block is to hold, or nothing when the content gives none for it.
std::optional<std::vector<std::string>> BlockStrings(const SectionContent& content,
                                                     const ExecutableImage& image, const StringBlockRef& ref,
                                                     std::string& error) {
  if (ref.kind == StringBlockKind::Names) return BlockNames(content, image, ref, error);
  const std::vector<std::string>* strings =
      ref.kind == StringBlockKind::List ? content.List(ref.key) : content.FieldNames(ref.key);
  if (!strings) return std::nullopt;
  // Strings are found by counting zero bytes from the start of the block. One too few or too many
  // would shift whatever is read after it, so the count must match exactly.
  if (static_cast<int>(strings->size()) != ref.count) {
    error = ref.what + " holds " + std::to_string(ref.count) + " strings; " +
            std::to_string(strings->size()) + " given";
    return std::nullopt;
  }
  return *strings;
}

void PlanStrings(const SectionContent& content, const ExecutableImage& image, Plan& plan) {
  for (const StringBlockRef& ref : StringBlocksIn(content.Layout(), image)) {
    if (ref.count <= 0) continue;
    std::optional<std::vector<std::string>> strings = BlockStrings(content, image, ref, plan.error);
    if (!plan.error.empty()) return;
    if (!strings) continue;
    std::string bytes = JoinStrings(*strings);
    // A fresh block takes the length its strings need, with no room measured here. Strings that
    // grow too long are caught later, when EncodeSection tests the file's range and CheckOverlaps
    // compares neighbouring writes.
    if (image.room == BlockRoom::Fresh) {
      if (ref.kind == StringBlockKind::Names) AddSpareRoom(bytes, FreshSpare(content, ref));
    } else {
      // The room in a game file is measured from the strings it holds now, up to and including the
      // last zero byte. The blanks already in the block count as room.
      const int64_t end = StringsEnd(image.bytes, ref.start, ref.count, nullptr);
      if (end < 0) {
        plan.error = ref.what + " runs past the end of " + FileName(image.executable);
        return;
      }
      const int64_t room = end - ref.start;
      if (static_cast<int64_t>(bytes.size()) > room) {
        plan.error = ref.what + ": the strings need " + std::to_string(bytes.size()) +
                     " bytes; the block holds " + std::to_string(room);
        return;
      }
      // The block keeps its exact length, so nothing behind it moves and no old bytes remain. If
      // the block holds 8 bytes and the new strings "X" and "YZ" need 5 with their zeros, three
      // blanks are added after "YZ".
      AddSpareRoom(bytes, room - static_cast<int64_t>(bytes.size()));
    }
    plan.strings.push_back({ref.what, ref.start, std::move(bytes)});
  }
}

// The type is used as an index unchecked. That holds because planned fields come from PlanRun,
// which PlanRecords calls just for types the layout has.
std::string FieldOfRecord(const SectionContent& content, const FieldBytes& field) {
  const FieldDef& def = content.Layout()
                            .types[static_cast<size_t>(content.RecordTypeOf(field.record))]
                            .fields[static_cast<size_t>(field.field)];
  return FieldLabel(def, field.field) + " of record " + std::to_string(field.record);
}

// The tables that overlap (a record laid over others of its section) become one write; each
// holds the file's bytes with the given fields put in. Tables no field is given for are left out.
std::vector<EncodedWrite> TableWrites(const SectionContent& content, const ExecutableImage& image,
                                      Plan& plan) {
  std::vector<Table> tables = plan.tables;
  std::sort(tables.begin(), tables.end(), [](const Table& a, const Table& b) { return a.start < b.start; });
  std::vector<Table> merged;
  for (Table& table : tables) {
    // The check covers the whole table and not just the given fields, so a table that runs past
    // the file is refused even if nothing in it was given. It must come before the substr below.
    if (!Inside(image, table.start, table.end)) {
      plan.error = OutsideMessage(image, table.what, table.start, table.end);
      return {};
    }
    // Sorted by start, a table can overlap the merged ones just at the end of the last. Tables at
    // 100..199 and 150..259 become one at 100..259, while tables that merely touch stay apart. The
    // larger end is kept because the later table may lie wholly inside the earlier one.
    if (!merged.empty() && table.start < merged.back().end) {
      merged.back().end = std::max(merged.back().end, table.end);
      merged.back().what += " + " + table.what;
    } else {
      merged.push_back(std::move(table));
    }
  }
  std::vector<EncodedWrite> writes;
  // For each byte of each write, the index in plan.fields of the field that filled it, or -1 while
  // it still holds the file's own byte.
  std::vector<std::vector<int>> owners;
  for (const Table& table : merged) {
    writes.push_back({table.what, table.start,
                      std::string(image.bytes.substr(static_cast<size_t>(table.start),
                                                     static_cast<size_t>(table.end - table.start)))});
    owners.emplace_back(static_cast<size_t>(table.end - table.start), -1);
  }
  std::vector<bool> written(merged.size(), false);
  for (size_t i = 0; i < plan.fields.size(); ++i) {
    const FieldBytes& field = plan.fields[i];
    // This finds the first table that starts after the field, so the one before it is the last
    // that starts at or before it. With tables at 100 and 300, a field at 150 finds the one at 300
    // and belongs to the one at 100. If the first table is found, the field lies before them all.
    const auto after = std::upper_bound(merged.begin(), merged.end(), field.at,
                                        [](int64_t at, const Table& table) { return at < table.start; });
    const int64_t field_end = field.at + static_cast<int64_t>(field.bytes.size());
    if (after == merged.begin() || field_end > (after - 1)->end) {
      plan.error = std::string(content.Layout().name) + ": " + FieldOfRecord(content, field) +
                   " lies outside its table";
      return {};
    }
    const size_t t = static_cast<size_t>(after - merged.begin()) - 1;
    for (size_t b = 0; b < field.bytes.size(); ++b) {
      const size_t pos = static_cast<size_t>(field.at - merged[t].start) + b;
      int& owner = owners[t][pos];
      // Two given fields may not fill the same byte, even with equal values. Otherwise the order
      // of the plan would decide which one stays. Records laid over each other can still be
      // encoded when the fields given for them don't meet.
      if (owner >= 0) {
        plan.error = std::string(content.Layout().name) + ": " +
                     FieldOfRecord(content, plan.fields[static_cast<size_t>(owner)]) + " and " +
                     FieldOfRecord(content, field) + " share byte " +
                     std::to_string(field.at + static_cast<int64_t>(b));
        return {};
      }
      owner = static_cast<int>(i);
      writes[t].bytes[pos] = field.bytes[b];
    }
    written[t] = true;
  }
  std::vector<EncodedWrite> kept;
  // A table in which nothing was put would just repeat the file's bytes. Leaving it out also keeps
  // it from being compared with the string blocks in CheckOverlaps.
  for (size_t t = 0; t < writes.size(); ++t) {
    if (written[t]) kept.push_back(std::move(writes[t]));
  }
  return kept;
}

int64_t End(const EncodedWrite& write) {
  return write.offset + static_cast<int64_t>(write.bytes.size());
}

// Every write in file order; a block given twice alike is written once, any other overlap is an
// error.
std::string CheckOverlaps(std::vector<EncodedWrite>& writes) {
  std::stable_sort(writes.begin(), writes.end(),
                   [](const EncodedWrite& a, const EncodedWrite& b) { return a.offset < b.offset; });
  std::vector<EncodedWrite> kept;
  for (EncodedWrite& write : writes) {
    // Both the offset and the bytes must agree, as when two blocks of the layout lie at the same
    // place and were given the same strings. The same place with other bytes falls through to the
    // overlap error.
    if (!kept.empty() && write.offset == kept.back().offset && write.bytes == kept.back().bytes) continue;
    // With the writes in order of offset, comparing each one with the last kept is enough. After a
    // write of 20 bytes at 100, one at 119 is an error and one at 120 is not.
    if (!kept.empty() && write.offset < End(kept.back())) {
      return kept.back().what + " (" + Bytes(kept.back().offset, End(kept.back())) + ") runs into " +
             write.what + " (" + Bytes(write.offset, End(write)) + ")";
    }
    kept.push_back(std::move(write));
  }
  writes = std::move(kept);
  return "";
}

// The name a Pattern field-name source gives a field, or "" when none names it.
std::string PatternName(const SectionLayout& layout, int type, int field) {
  for (const FieldNamesDef& def : layout.field_names) {
    // The first source that fits wins, so the order of the definitions in the layout matters.
    if (def.source != FieldNameSource::Pattern || def.record_type != type) continue;
    // A negative count sets no limit on the fields that are named.
    if (def.count >= 0 && field >= def.count) continue;
    // The number runs with the field's index: with first_number 1, field 2 gets the prefix
    // followed by 3.
    return def.prefix + std::to_string(def.first_number + field);
  }
  return {};
}

}  // namespace

// ---- Where things lie ---------------------------------------------------------------------------

ExecutableImage EditionImage(Executable executable, int edition, std::string_view bytes, BlockRoom room) {
  ExecutableImage image{executable, {}, bytes, room};
  // An unknown edition gives an image without offsets. TableStart then finds no table by its
  // entry, and just places given as fixed offsets can be read or written.
  if (edition < 0 || edition >= kEditionCount) return image;
  if (executable == Executable::City) {
    image.offsets = kUfoOffsetTables[static_cast<size_t>(edition)];
  } else {
    image.offsets = kTacOffsetTables[static_cast<size_t>(edition)];
  }
  return image;
}

// A negative result means that this executable has no such table; TableStart turns it into -1.
int EntryIn(Executable executable, const TableRef& ref) {
  return executable == Executable::City ? ref.ufo_index : ref.tac_index;
}

// Blocks of the slot Section are looked for in whichever executable is at hand, those of
// CityExecutable in the city one alone. For any other slot the answer is no, and StringBlocksIn
// leaves the block out.
bool SlotIsIn(Executable executable, FileSlot slot) {
  return slot == FileSlot::Section || (slot == FileSlot::CityExecutable && executable == Executable::City);
}

std::vector<StringBlockRef> StringBlocksIn(const SectionLayout& layout, const ExecutableImage& image) {
  std::vector<StringBlockRef> refs;
  const auto add = [&](StringBlockKind kind, int key, const TableRef& table, int count, std::string what) {
    // A block whose table this executable lacks is dropped here, so each reference returned has a
    // start that is not negative. Whether its strings really end inside the file is for the
    // callers to test.
    const int64_t start = TableStart(image, table);
    if (start < 0) return;
    // An entry of -1 stands for a block at a fixed offset, which no entry of the offset table
    // points to.
    const int entry = table.fixed_offset >= 0 ? -1 : EntryIn(image.executable, table);
    refs.push_back({kind, key, entry, start, count,
                    std::string(layout.name) + " " + what + " (" + EntryName(image.executable, table) + ")"});
  };
  for (size_t b = 0; b < layout.names.size(); ++b) {
    const NameBlockDef& block = layout.names[b];
    if (SlotIsIn(image.executable, block.slot)) {
      add(StringBlockKind::Names, static_cast<int>(b), block.start, block.count, "names");
    }
  }
  for (size_t l = 0; l < layout.lists.size(); ++l) {
    const ValueListDef& list = layout.lists[l];
    const int key = static_cast<int>(l);
    // The message shows the list's row, while the key is its index in the layout. SetList and List
    // take the index.
    const std::string what = "list row " + std::to_string(list.row);
    if (list.source == ListSource::Strings && SlotIsIn(image.executable, list.slot)) {
      add(StringBlockKind::List, key, list.start, list.count, what);
    } else if (list.source == ListSource::Gapped && image.executable == Executable::City) {
      // This source takes its place and count from the constants at the top, not from the list's
      // own start and count.
      add(StringBlockKind::List, key, kGappedTable, kGappedStrings, what);
    }
  }
  for (const FieldNamesDef& def : layout.field_names) {
    if (def.source != FieldNameSource::FileStrings || !SlotIsIn(image.executable, def.slot)) continue;
    if (def.record_type < 0 || def.record_type >= static_cast<int>(layout.types.size())) continue;
    // Just the number of fields is wanted here. PlanRun and DecodeRecords call FieldsIn as well
    // and turn its error into a failure.
    std::string ignored;
    const int fields =
        static_cast<int>(FieldsIn(layout.types[static_cast<size_t>(def.record_type)], image, ignored).size());
    // A negative count asks for one name for each field that this executable holds, so the number
    // can differ between the two.
    add(StringBlockKind::FieldNames, def.record_type, def.start, def.count < 0 ? fields : def.count,
        "field names of record type " + std::to_string(def.record_type));
  }
  return refs;
}

// ---- The content --------------------------------------------------------------------------------

SectionContent::SectionContent(const SectionLayout& layout) : layout_(&layout) {
  for (const RecordRun& run : layout.runs) {
    for (int i = 0; i < run.count; ++i) record_types_.push_back(run.record_type);
  }
  fields_.resize(record_types_.size());
  for (size_t r = 0; r < record_types_.size(); ++r) {
    const int type = record_types_[r];
    if (type >= 0 && type < static_cast<int>(layout.types.size())) {
      fields_[r].resize(layout.types[static_cast<size_t>(type)].fields.size());
    }
  }
  names_.resize(record_types_.size());
}

// The first error stays, as later ones may merely follow from it. The result is false so that a
// setter can return it directly. The error is not cleared by a later good call, and EncodeSection
// refuses a content that has one.
bool SectionContent::Fail(std::string message) {
  if (error_.empty()) error_ = std::string(layout_->name) + ": " + std::move(message);
  return false;
}

int SectionContent::RecordTypeOf(int record) const {
  if (record < 0 || record >= Records()) return -1;
  return record_types_[static_cast<size_t>(record)];
}

int SectionContent::Fields(int record) const {
  if (record < 0 || record >= Records()) return 0;
  return static_cast<int>(fields_[static_cast<size_t>(record)].size());
}

int SectionContent::FieldNamed(int record, std::string_view name) const {
  // A record without fields is turned away before the lookup, because its type may be one the
  // layout lacks and could not be used as an index.
  if (record < 0 || record >= Records() || fields_[static_cast<size_t>(record)].empty()) return -1;
  const int type = RecordTypeOf(record);
  const std::span<const FieldDef> fields = layout_->types[static_cast<size_t>(type)].fields;
  int found = -1;
  for (size_t f = 0; f < fields.size(); ++f) {
    const std::string patterned = PatternName(*layout_, type, static_cast<int>(f));
    // A field can be found by its own name or by the name a pattern gives it. The test for an
    // empty pattern name keeps a search for "" from matching fields that no pattern names.
    if (!NameMatches(fields[f].name, name) && (patterned.empty() || patterned != name)) continue;
    // A name that fits two fields gives -1, the same as one that fits none, so that a value can't
    // land in the wrong field. The setters report both cases as "no one field named".
    if (found >= 0) return -1;
    found = static_cast<int>(f);
  }
  return found;
}

// This is the check the setters share: the record, then the field, then the kind of value. On
// failure the reason is recorded through Fail and the result is null, so a setter that gets a
// field may index without further tests.
const FieldDef* SectionContent::FieldOf(int record, int field, bool text) {
  if (record < 0 || record >= Records()) {
    Fail("no record " + std::to_string(record) + " (the section has " + std::to_string(Records()) + ")");
    return nullptr;
  }
  if (field < 0 || field >= static_cast<int>(fields_[static_cast<size_t>(record)].size())) {
    Fail("record " + std::to_string(record) + " has no field " + std::to_string(field));
    return nullptr;
  }
  const FieldDef& def =
      layout_->types[static_cast<size_t>(RecordTypeOf(record))].fields[static_cast<size_t>(field)];
  // Fields that are not stored have neither kind of width, so they fail for numbers and texts
  // alike and get their own message below.
  const bool fits = text ? IsTextWidth(def.width) : IsNumericWidth(def.width);
  if (!fits) {
    Fail(FieldLabel(def, field) + " of record " + std::to_string(record) +
         (StoredBytes(def.width) == 0 ? " is not stored"
          : text                      ? " holds a number"
                                      : " holds a text"));
    return nullptr;
  }
  return &def;
}

bool SectionContent::Set(int record, std::string_view field, int64_t value) {
  const int f = FieldNamed(record, field);
  // A record out of range also gives -1, but it is let through to the overload below, whose
  // message about the missing record is the more exact one.
  if (f < 0 && record >= 0 && record < Records()) {
    return Fail("record " + std::to_string(record) + " has no one field named \"" + std::string(field) +
                "\"");
  }
  return Set(record, f, value);
}

bool SectionContent::Set(int record, int field, int64_t value) {
  if (!FieldOf(record, field, false)) return false;
  FieldValue& slot = fields_[static_cast<size_t>(record)][static_cast<size_t>(field)];
  slot.given = true;
  slot.number = value;
  return true;
}

bool SectionContent::SetText(int record, std::string_view field, std::string text) {
  const int f = FieldNamed(record, field);
  if (f < 0 && record >= 0 && record < Records()) {
    return Fail("record " + std::to_string(record) + " has no one field named \"" + std::string(field) +
                "\"");
  }
  return SetText(record, f, std::move(text));
}

bool SectionContent::SetText(int record, int field, std::string text) {
  // The length is not looked at here; GivenBytes compares it with the field's width when the
  // section is encoded.
  if (!FieldOf(record, field, true)) return false;
  FieldValue& slot = fields_[static_cast<size_t>(record)][static_cast<size_t>(field)];
  slot.given = true;
  slot.text = std::move(text);
  return true;
}

bool SectionContent::SetName(int record, std::string name) {
  if (record < 0 || record >= Records()) return Fail("no record " + std::to_string(record) + " to name");
  // A zero byte would end the name early and make the rest read as the next record's name,
  // shifting all names after it in the block. How long the name may be depends on the whole block
  // and is settled in PlanStrings.
  if (name.find('\0') != std::string::npos)
    return Fail("the name of record " + std::to_string(record) + " holds a zero byte");
  names_[static_cast<size_t>(record)] = std::move(name);
  return true;
}

// The blanks are used for fresh blocks, through FreshSpare. For a block of a game file the encoder
// works out the padding from the room that is there. A second call for the same group replaces the
// first.
bool SectionContent::SetSpareBlanks(int group, int blanks) {
  if (group < 0 || group >= kFixedNameGroup || blanks < 0) {
    return Fail("no spare room of " + std::to_string(blanks) + " for name group " + std::to_string(group));
  }
  spare_blanks_[group] = blanks;
  return true;
}

namespace {

bool HoldsZero(const std::vector<std::string>& strings) {
  return std::any_of(strings.begin(), strings.end(),
                     [](const std::string& s) { return s.find('\0') != std::string::npos; });
}

}  // namespace

bool SectionContent::SetList(int list, std::vector<std::string> strings) {
  // Lists of other sources have no strings in the executable, so StringBlocksIn would not return
  // them and the strings would be lost without notice. The number of strings is checked later, in
  // BlockStrings.
  const bool read = list >= 0 && list < static_cast<int>(layout_->lists.size()) &&
                    (layout_->lists[static_cast<size_t>(list)].source == ListSource::Strings ||
                     layout_->lists[static_cast<size_t>(list)].source == ListSource::Gapped);
  if (!read) return Fail("no list " + std::to_string(list) + " is read from the executable");
  if (HoldsZero(strings)) return Fail("a string of list " + std::to_string(list) + " holds a zero byte");
  lists_[list] = std::move(strings);
  return true;
}

bool SectionContent::SetFieldNames(int record_type, std::vector<std::string> names) {
  const bool read = std::any_of(layout_->field_names.begin(), layout_->field_names.end(),
                                [&](const FieldNamesDef& def) { return def.record_type == record_type; });
  if (!read)
    return Fail("record type " + std::to_string(record_type) + " takes no field names from the executable");
  if (HoldsZero(names))
    return Fail("a field name of record type " + std::to_string(record_type) + " holds a zero byte");
  field_names_[record_type] = std::move(names);
  return true;
}

std::optional<int64_t> SectionContent::Value(int record, int field) const {
  if (record < 0 || record >= Records() || field < 0 ||
      field >= static_cast<int>(fields_[static_cast<size_t>(record)].size())) {
    return std::nullopt;
  }
  const FieldValue& slot = fields_[static_cast<size_t>(record)][static_cast<size_t>(field)];
  const int width =
      layout_->types[static_cast<size_t>(RecordTypeOf(record))].fields[static_cast<size_t>(field)].width;
  // The flag alone doesn't say which kind was given, so the width decides between this and Text.
  // For a given field exactly one of the two has a value, which is what lets GivenPastTheEnd ask
  // both.
  if (!slot.given || !IsNumericWidth(width)) return std::nullopt;
  return slot.number;
}

std::optional<std::string> SectionContent::Text(int record, int field) const {
  if (record < 0 || record >= Records() || field < 0 ||
      field >= static_cast<int>(fields_[static_cast<size_t>(record)].size())) {
    return std::nullopt;
  }
  const FieldValue& slot = fields_[static_cast<size_t>(record)][static_cast<size_t>(field)];
  const int width =
      layout_->types[static_cast<size_t>(RecordTypeOf(record))].fields[static_cast<size_t>(field)].width;
  if (!slot.given || !IsTextWidth(width)) return std::nullopt;
  return slot.text;
}

std::optional<std::string> SectionContent::Name(int record) const {
  if (record < 0 || record >= Records()) return std::nullopt;
  return names_[static_cast<size_t>(record)];
}

int SectionContent::SpareBlanks(int group) const {
  const auto it = spare_blanks_.find(group);
  // A group for which nothing was set has no spare room, so its blocks end with the last string's
  // own zero byte.
  return it == spare_blanks_.end() ? 0 : it->second;
}

const std::vector<std::string>* SectionContent::List(int list) const {
  const auto it = lists_.find(list);
  // Null means that no strings were given, and the encoder then leaves the block as it is. An
  // empty vector is something given, and it fails the count in BlockStrings.
  return it == lists_.end() ? nullptr : &it->second;
}

const std::vector<std::string>* SectionContent::FieldNames(int record_type) const {
  const auto it = field_names_.find(record_type);
  return it == field_names_.end() ? nullptr : &it->second;
}

// ---- Encoding and decoding ----------------------------------------------------------------------

EncodedSection EncodeSection(const SectionContent& content, const ExecutableImage& image) {
  if (!content.Error().empty()) return {{}, content.Error()};
  Plan plan;
  PlanRecords(content, image, plan);
  if (plan.error.empty()) PlanStrings(content, image, plan);
  if (!plan.error.empty()) return {{}, plan.error};
  // Table writes are tested for this in TableWrites. String blocks need it here because a fresh
  // block is not measured against the file when it is planned.
  for (const EncodedWrite& block : plan.strings) {
    if (!Inside(image, block.offset, End(block)))
      return {{}, OutsideMessage(image, block.what, block.offset, End(block))};
  }
  std::vector<EncodedWrite> writes = TableWrites(content, image, plan);
  if (!plan.error.empty()) return {{}, plan.error};
  // The strings join the table writes before the last check, so that a block running into a table
  // is found as well as one running into another block.
  for (EncodedWrite& block : plan.strings) writes.push_back(std::move(block));
  if (std::string overlap = CheckOverlaps(writes); !overlap.empty()) return {{}, overlap};
  return {std::move(writes), ""};
}

void ApplyWrites(const std::vector<EncodedWrite>& writes, std::string& bytes) {
  for (const EncodedWrite& write : writes) {
    // A write that does not lie wholly inside the bytes is skipped as a whole, without a report.
    // Writes made by EncodeSection fit as long as the buffer is at least as large as the image
    // they were made for. The buffer is not resized.
    if (write.offset < 0 || End(write) > static_cast<int64_t>(bytes.size())) continue;
    std::memcpy(bytes.data() + write.offset, write.bytes.data(), write.bytes.size());
  }
}

namespace {

// Every field of every record of the runs that lie in the image.
std::string DecodeRecords(const ExecutableImage& image, SectionContent& content) {
  const SectionLayout& layout = content.Layout();
  int first = 0;
  for (const RecordRun& run : layout.runs) {
    const int run_first = first;
    // The step comes before the tests that may pass over the run, so the records of a skipped run
    // still use up their numbers.
    first += run.count;
    const int64_t start = TableStart(image, run.start);
    if (start < 0 || run.record_type < 0 || run.record_type >= static_cast<int>(layout.types.size()))
      continue;
    std::string error;
    const std::span<const FieldDef> fields =
        FieldsIn(layout.types[static_cast<size_t>(run.record_type)], image, error);
    if (!error.empty()) return std::string(layout.name) + ": " + error;
    // For a run that reaches to the end of the file this stops at the last whole record. The
    // values of the records after it stay not given.
    const int held = RecordsIn(image, run, start);
    for (int i = 0; i < held; ++i) {
      for (size_t f = 0; f < fields.size(); ++f) {
        const FieldDef& field = fields[f];
        const int bytes = StoredBytes(field.width);
        if (bytes == 0) continue;
        // This picks the table named in the error message; the position itself is worked out below
        // by the same sums as in PlanRun.
        const TableRef& table = HasTable(field.table) ? field.table : run.start;
        const int64_t at = HasTable(field.table)
                               ? TableStart(image, field.table) + int64_t{i} * field.stride + field.offset
                               : start + int64_t{i} * run.record_size + field.offset;
        // The range must be tested before the substr, which throws when the start lies past the
        // end of the image.
        if (!Inside(image, at, at + bytes)) {
          return OutsideMessage(
              image,
              RecordsWhat(layout, run_first, run.count) + " (" + EntryName(image.executable, table) + ")", at,
              at + bytes);
        }
        const std::string_view stored =
            image.bytes.substr(static_cast<size_t>(at), static_cast<size_t>(bytes));
        const int record = run_first + i;
        if (IsNumericWidth(field.width)) {
          content.Set(record, static_cast<int>(f), ReadLittleEndian(stored, field.width));
        } else {
          // The text keeps its full width, zero bytes included, so encoding it again gives back
          // the same bytes.
          content.SetText(record, static_cast<int>(f), std::string(stored));
        }
      }
    }
  }
  return "";
}

// The names of the name blocks that lie in the image, without their blanks; the blanks go to the
// spare room of the block's group, as the loader counts its name budget.
std::string DecodeNames(const ExecutableImage& image, SectionContent& content) {
  const SectionLayout& layout = content.Layout();
  std::map<int, int> spare;
  for (const StringBlockRef& ref : StringBlocksIn(layout, image)) {
    if (ref.kind != StringBlockKind::Names) continue;
    const NameBlockDef& block = layout.names[static_cast<size_t>(ref.key)];
    std::vector<std::string> names;
    // This test makes the indexing below valid: when it passes, names holds ref.count strings,
    // which StringBlocksIn took from the block's own count.
    if (StringsEnd(image.bytes, ref.start, ref.count, &names) < 0)
      return ref.what + " runs past the end of " + FileName(image.executable);
    for (int i = 0; i < block.count; ++i) {
      const std::string& stored = names[static_cast<size_t>(i)];
      // For a block that is not trimmed the blanks are part of the name, so nothing is taken off
      // and nothing is added to the spare room.
      std::string name = block.trimmed ? TrimBlanks(stored) : stored;
      spare[block.group] += static_cast<int>(stored.size() - name.size());
      content.SetName(NameRecord(block, i), std::move(name));
    }
  }
  for (const auto& [group, blanks] : spare) content.SetSpareBlanks(group, blanks);
  return "";
}

}  // namespace

DecodedSection DecodeSection(const SectionLayout& layout, const ExecutableImage& image) {
  DecodedSection decoded{SectionContent(layout), ""};
  decoded.error = DecodeRecords(image, decoded.content);
  if (decoded.error.empty()) decoded.error = DecodeNames(image, decoded.content);
  // The results of the setters are not tested while decoding. The content remembers its first
  // error, and it is picked up here if reading the image itself went well.
  if (decoded.error.empty()) decoded.error = decoded.content.Error();
  return decoded;
}

}  // namespace quord
