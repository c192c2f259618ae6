/*
 * Keeps the map files in one constant table, finds a row from its PartCode by plain subtraction,
 * and words the notice for a file with fewer whole records than its layout allows. The codes must
 * therefore run in row order, which is checked at compile time. The notice works from the editor's
 * state, so the section has to be loaded before it is asked for.
 */
#include "sections/mapfiles/map_file_table.h"

#include <iterator>

#include "sections/mapfiles/buildings.h"
#include "sections/mapfiles/tiles.h"

namespace quord {

namespace {

// clang-format off
constexpr MapFileSection kMapFiles[] = {
    // name           part  path                       backup                                 layout                  fixed count
    {"CITYMAP1.BLD",  23,   "ufodata\\CITYMAP1.BLD",   "QUOR'BAK\\ufodata\\CITYMAP1.BLD",     &kCityBuildingsLayout,  false},
    {"CITYMAP2.BLD",  24,   "ufodata\\CITYMAP2.BLD",   "QUOR'BAK\\ufodata\\CITYMAP2.BLD",     &kCityBuildingsLayout,  false},
    {"CITYMAP3.BLD",  25,   "ufodata\\CITYMAP3.BLD",   "QUOR'BAK\\ufodata\\CITYMAP3.BLD",     &kCityBuildingsLayout,  false},
    {"CITYMAP4.BLD",  26,   "ufodata\\CITYMAP4.BLD",   "QUOR'BAK\\ufodata\\CITYMAP4.BLD",     &kCityBuildingsLayout,  false},
    {"CITYMAP5.BLD",  27,   "ufodata\\CITYMAP5.BLD",   "QUOR'BAK\\ufodata\\CITYMAP5.BLD",     &kCityBuildingsLayout,  false},
    {"Albuild.BLD",   28,   "ufodata\\Albuild.BLD",    "QUOR'BAK\\ufodata\\Albuild.BLD",      &kAlienBuildingsLayout, false},
    {"CITYMAP.DAT",   29,   "ufodata\\CITYMAP.DAT",    "QUOR'BAK\\ufodata\\CITYMAP.DAT",      &kCityTilesLayout,      true},
    {"Alienmap.DAT",  30,   "ufodata\\Alienmap.DAT",   "QUOR'BAK\\ufodata\\Alienmap.DAT",     &kAlienTilesLayout,     true},
};
// clang-format on

static_assert(std::size(kMapFiles) == kMapFileCount, "one row per map file");

// MapFileOfPart has no search to fall back on: a row out of order would silently hand back another
// file.
constexpr bool PartCodesFollowTheRows() {
  for (int i = 0; i < kMapFileCount; ++i) {
    if (kMapFiles[i].part_code != 23 + i) return false;
  }
  return true;
}
static_assert(PartCodesFollowTheRows(), "the rows stand in the order of their PartCodes");

constexpr int kFirstPart = 23;
constexpr int kLastBuildingPart = 28;

}  // namespace

constexpr std::array<MapFileSection, kMapFileCount> MapFileTable = std::to_array(kMapFiles);

// Code 29 gives row 6, CITYMAP.DAT; 22 gives -1 and 31 gives 8, and both return null.
const MapFileSection* MapFileOfPart(int part_code) {
  const int row = part_code - kFirstPart;
  return row >= 0 && row < kMapFileCount ? &MapFileTable[static_cast<size_t>(row)] : nullptr;
}

bool IsBuildingFile(const MapFileSection& file) {
  return file.part_code <= kLastBuildingPart;
}

std::string ShortFileNotice(const Editor& editor, const MapFileSection& file) {
  const SectionState& state = editor.state;
  if (file.layout->runs.empty()) return "";
  const RecordRun& run = file.layout->runs.front();
  const int records = state.LastRecord + 1;
  if (records >= run.count) return "";  // the game reads no more than these either
  // With 100 tiles loaded from a 5230-byte file, 0 + 100 * 52 = 5200 bytes are covered and 30 are
  // left over.
  const int64_t covered = run.start.fixed_offset + int64_t{records} * run.record_size;
  const int64_t rest = state.SectionFile.Length() - covered;
  std::string notice;
  // A building file may hold fewer records than the maximum, so a low count is reported for tile
  // files alone.
  if (file.fixed_count) {
    notice = std::string(file.path) + " holds only " + std::to_string(records) + " of " +
             std::to_string(run.count) + " tiles: those are shown, none is added to the file.";
  }
  if (rest > 0) {
    if (!notice.empty()) notice += '\n';
    notice += std::string(file.path) + " ends in a partial record of " + std::to_string(rest) +
              " bytes: it is kept as it is.";
  }
  return notice;
}

}  // namespace quord
