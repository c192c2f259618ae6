#pragma once
// The saved games: the chooser of the ten slots of the Savegame folder with the names the player
// gave the saves, and the two saved-game part menus, which open the saved game with the
// executable that supplies its names and lists (and that executable's backup) and list the
// sections of the city or the tactical saved game.
#include <string>

#include "engine/editor.h"
#include "engine/place.h"
#include "sections/savegames/savegame_sections.h"

namespace quord {

constexpr int kSaveSlots = 10;
// The save name the player typed: from byte 40 of SAVEGAME.0n or TACTGAME.0n, at most 40 bytes,
// up to the first zero byte.
constexpr int64_t kSaveNameOffset = 40;
constexpr int kSaveNameBytes = 40;

// What a slot holds: 0 nothing, 1 a city saved game (SAVEGAME.0n, which wins when both exist),
// 2 a tactical saved game only (TACTGAME.0n, with STRTGAME.0n as its city part when it exists).
enum class SlotKind { Empty = 0, City = 1, Tactical = 2 };

// "Savegame\SAVEGAME.03" and the like.
std::string SavedGamePath(const char* stem, int slot);

// What a slot holds, by the files that exist there.
SlotKind SlotKindOf(const GameFolder& folder, int slot);
// The saved game a part menu of a slot edits: SAVEGAME.0n, or STRTGAME.0n for the city part of a
// tactical slot, or TACTGAME.0n; "" when the slot has no such part (the tactical part of a city
// slot, a city part whose STRTGAME.0n does not exist, an empty slot).
std::string SavedGameOf(const GameFolder& folder, int slot, SavedGamePart part);
// The executable that supplies a part's names and lists, and its first-run copy.
const char* CompanionOfSavedGame(SavedGamePart part);
const char* BackupOfSavedGame(SavedGamePart part);

Place ShowSaveSlots(Editor& editor);
// part_code 3..12: the city saved game of slot part_code - 3; 13..22: the tactical saved game of
// slot part_code - 13.
Place ShowCitySaveMenu(Editor& editor, int part_code);
Place ShowBattleSaveMenu(Editor& editor, int part_code);

}  // namespace quord
