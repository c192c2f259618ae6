#pragma once
// How a value is changed: the one-line input, the edit kinds, the full-screen picker and the mass
// edit.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/editor.h"

namespace quord {

enum class InputMode { Number = 0, Text = 1, Hex = 2 };

// On Enter the typed text padded with zero bytes to length bytes; on Esc `text` unchanged.
std::string LineInput(Editor& editor, const std::string& text, int column, int row, int length,
                      InputMode mode, int fg, int bg);

// An optional sign and decimal digits, or a hexadecimal number after "&H"; stops at the first
// other character or zero byte; an empty text gives 0. Numbers beyond 64 bits stop at the largest
// (or smallest) value.
int64_t ParseNumber(std::string_view text);
// Hexadecimal digits up to the first other character, as an unsigned number ("FFFF" is 65535).
int64_t ParseHex(std::string_view text);

// Number of characters of 256 to the power `width` written in decimal (3, 5, 10 for 1, 2, 4). A
// signed width counts one more for the minus sign (4, 6, 11 for -1, -2, -4).
int ValueDigits(int width);

// The values a field of this width holds: 0 .. 256^w - 1 unsigned, -256^w / 2 .. 256^w / 2 - 1
// signed; a width of 0 holds only 0.
struct ValueRange {
  int64_t low;
  int64_t high;
};
ValueRange RangeOfWidth(int width);

// Edits FieldValues(CurrentRecord, CurrentField) by edit kind 0..5 (EditKind), or 4095 / 4096 (mass
// edit).
void ValueEntry(Editor& editor, int kind);

// The next (or previous) value of a value list that has a name, as + and - step through the list
// one value at a time: past `last` back to 0 (below 0 on to `last`), at most last + 1 steps.
int64_t NextNamedValue(const SparseList& list, int64_t value, int last);
int64_t PreviousNamedValue(const SparseList& list, int64_t value, int last);

// The full-screen numbered list of PickList from entry `first` on, with an input line; returns the
// typed text without zero bytes at both ends.
std::string FullPicker(Editor& editor, int first, const std::string& title, const std::string& prompt,
                       int length);

// Mass edit: kind 4096 the current field over a range of records, 4095 a range of fields of the
// current record.
void MassEdit(Editor& editor, int kind);

// The range a mass-edit answer selects, within 0..last: "a" or "a-b"; a start beyond last selects
// everything, an end below the start is raised to it and one beyond last lowered to it.
struct IndexRange {
  int first;
  int last;
};
IndexRange ParseRange(std::string_view answer, int last);

// p percent of a value as the mass edit computes it: the product stored as a 32-bit float, then
// rounded to the nearest integer, halves to even (50% of 3, 5, 7 gives 2, 2, 4).
int64_t PercentOf(int64_t value, int64_t percent);

// After a picker: PickList emptied, then the browse screen's frames and command bar on a cleared
// screen.
void RedrawAfterPicker(Editor& editor);

// FieldValues(CurrentRecord, CurrentField), or 0 when the current record has no such cell.
int64_t CurrentFieldValue(const SectionState& state);

// Rounds to the nearest integer, halves to the even neighbour.
int64_t RoundHalfEven(double value);

}  // namespace quord
