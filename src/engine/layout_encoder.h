#pragma once
// A section's layout tables read backwards: given the values of a section's records, the bytes
// that one executable holds for them. The layout says where every field, name block and value
// list lies; the encoder writes them there at the offsets of the executable it is given, so the
// same values land wherever an edition keeps its tables. Its users:
//
//   - porting a section between editions: DecodeSection at the one edition's offsets, then
//     EncodeSection at the other's (each field moves with the table it lies in);
//   - setting values by record and field number (a spreadsheet import): only what is given
//     changes, every other byte keeps what the file holds;
//   - making files from nothing (the demo game, test fixtures): values by field name.
//
// Nothing is written here: the result is a list of writes, each a whole table or name block as
// it must stand in the file afterwards, or an error and no writes at all.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/layout.h"

namespace quord {

// The executable a section is written for, and so the offset table its tables are found through.
enum class Executable {
  City,         // UFO2P.EXE, UfoOffsets
  Battlescape,  // TACP.EXE, TacOffsets
};

// How much room the name blocks and value lists have.
enum class BlockRoom {
  // A game file: each block keeps the length it has in the file now. Shorter names leave the
  // difference as blanks after the block's last name, as the game stores its spare room; longer
  // ones are refused.
  Kept,
  // A file being made: each block takes what its strings need, plus the spare blanks given for
  // its name group after the group's last name.
  Fresh,
};

// One executable as it is now, seen through its edition's offset table. A map file is an image
// of Executable::City without an offset table: its records lie at fixed offsets, and the names and
// lists it reads from UFO2P.EXE are not in it. A run up to the file's end has as many records as
// the image holds whole; a value given for a record past them is an error.
struct ExecutableImage {
  Executable executable;
  std::span<const int32_t> offsets;  // UfoOffsets or TacOffsets: 1-based file positions
  std::string_view bytes;            // the whole file
  BlockRoom room = BlockRoom::Kept;
};

// The image of an edition's executable, through the edition's own offset table.
ExecutableImage EditionImage(Executable executable, int edition, std::string_view bytes,
                             BlockRoom room = BlockRoom::Kept);

// The offset-table entry a table reference names in an executable (-1: none there).
int EntryIn(Executable executable, const TableRef& ref);
// Whether a name block or list of this slot (Section, CityExecutable) lies in this executable when
// the section is opened from it. Companion lists lie in the other.
bool SlotIsIn(Executable executable, FileSlot slot);

// The values of a section's records: numbers and texts of fields, record names, and the strings of
// the value lists and field names a section reads from the executable. What is not given keeps
// the bytes the file holds. Records count from 0 over all runs; fields count from 0 within the
// record's type. The layout must outlive the content.
class SectionContent {
 public:
  explicit SectionContent(const SectionLayout& layout);

  const SectionLayout& Layout() const { return *layout_; }
  int Records() const { return static_cast<int>(record_types_.size()); }
  // The record type of a record, and how many fields it has (-1 and 0 for a record outside the
  // section).
  int RecordTypeOf(int record) const;
  int Fields(int record) const;

  // The field of the record's type that the layout names so (the mark of a dependent field, the
  // characters 192 and 26 before the name, may be left out), or -1 when none or several are.
  int FieldNamed(int record, std::string_view name) const;

  // Each setter returns false when the record, the field or the group does not exist, or the value
  // does not suit the field (a number for a text, a field never stored), and keeps the first such
  // error for Error(). A number wider than its field keeps only its low bytes, as a save does.
  bool Set(int record, std::string_view field, int64_t value);
  bool Set(int record, int field, int64_t value);
  bool SetText(int record, std::string_view field, std::string text);
  bool SetText(int record, int field, std::string text);
  bool SetName(int record, std::string name);
  // The spare room of a name group in a file being made (BlockRoom::Fresh).
  bool SetSpareBlanks(int group, int blanks);
  // The strings of one of the layout's value lists (its position in layout.lists; ListSource::Strings or
  // Gapped), stored as given.
  bool SetList(int list, std::vector<std::string> strings);
  // The field names a game file holds for a record type (FieldNamesDef), stored as given.
  bool SetFieldNames(int record_type, std::vector<std::string> names);

  std::optional<int64_t> Value(int record, int field) const;
  std::optional<std::string> Text(int record, int field) const;
  std::optional<std::string> Name(int record) const;
  int SpareBlanks(int group) const;
  const std::vector<std::string>* List(int list) const;
  const std::vector<std::string>* FieldNames(int record_type) const;

  // "" while every setter succeeded.
  const std::string& Error() const { return error_; }

 private:
  struct FieldValue {
    bool given = false;
    int64_t number = 0;
    std::string text;
  };
  const FieldDef* FieldOf(int record, int field, bool text);
  bool Fail(std::string message);

  const SectionLayout* layout_;
  std::vector<int> record_types_;
  std::vector<std::vector<FieldValue>> fields_;
  std::vector<std::optional<std::string>> names_;
  std::map<int, int> spare_blanks_;
  std::map<int, std::vector<std::string>> lists_;
  std::map<int, std::vector<std::string>> field_names_;
  std::string error_;
};

// One write: the bytes a stretch of the file must hold afterwards. Bytes between the fields of a
// table that the layout does not name are the file's own, copied.
struct EncodedWrite {
  std::string what;  // "Research records 0..98 (UfoOffsets[1])"
  int64_t offset;
  std::string bytes;
};

struct EncodedSection {
  std::vector<EncodedWrite> writes;  // in file order, none overlapping
  std::string error;                 // "" on success; then writes is empty
};

// The writes that put the content into the executable: every given field of every record whose
// table the executable holds (fields stored apart in their own tables included), texts padded
// with zero bytes, the name blocks whose names are given, and the given lists and field names.
// An error, and nothing to write, when the content holds one, a table or block does not lie
// inside the file, names or strings outside their room, a text wider than its field, or two
// fields or blocks that would share bytes.
EncodedSection EncodeSection(const SectionContent& content, const ExecutableImage& image);

// The bytes of the writes put into a whole file held in memory (writes outside it are left out).
void ApplyWrites(const std::vector<EncodedWrite>& writes, std::string& bytes);

struct DecodedSection {
  SectionContent content;
  std::string error;  // "" on success
};

// The values a section holds in an executable, read as the loader reads them: every field of
// every record whose table lies there, texts at their full width, the names of its name blocks
// without their blanks (which go to the group's spare room) unless a block keeps them. Lists are
// not read.
DecodedSection DecodeSection(const SectionLayout& layout, const ExecutableImage& image);

// A block of zero-terminated strings that a section reads from an executable.
enum class StringBlockKind { Names, List, FieldNames };
struct StringBlockRef {
  StringBlockKind kind;
  int key;        // Names: the block's position in layout.names; List: in layout.lists; FieldNames: the record type
  int entry;      // its offset-table entry in this executable; -1 for a fixed offset
  int64_t start;  // its byte offset
  int count;      // how many strings are read
  std::string what;  // "Research names (UfoOffsets[0])"
};

// The name blocks, lists (Strings, Gapped) and field names a section reads from an executable,
// in layout order: those of the file itself, and those of UFO2P.EXE when it is the city
// executable.
std::vector<StringBlockRef> StringBlocksIn(const SectionLayout& layout, const ExecutableImage& image);

}  // namespace quord
