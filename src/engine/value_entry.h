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
std::string LineInput(Editor& editor, const std::string& text, int column, int row, int length, InputMode mode,
                      int fg, int bg);

// An optional sign and decimal digits, or a hexadecimal number after "&H"; stops at the first
// other character or zero byte; an empty text gives 0.
int64_t ParseNumber(std::string_view text);
int64_t ParseHex(std::string_view text);

// Number of characters of 256 to the power `width` written in decimal (3, 5, 10 for 1, 2, 4).
int ValueDigits(int width);

// Edits FieldValues(CurrentRecord, CurrentField) by edit kind 0..12, or 4095 / 4096 (mass edit).
void ValueEntry(Editor& editor, int kind);

// The full-screen numbered list of PickList from entry `first` on, with an input line; returns the
// typed text without zero bytes at both ends.
std::string FullPicker(Editor& editor, int first, const std::string& title, const std::string& prompt, int length);

// Rounds to the nearest integer, halves to the even neighbour.
int64_t RoundHalfEven(double value);

}  // namespace quord
