// The port of every section of the SectionTable between the editions, on synthetic executables
// whose every field and name differ between the mod and the game.
#include "mods/section_port.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "mods/port_fixture.h"

namespace quord::testing {
namespace {

constexpr SyntheticStyle kModStyle{1, 4};
constexpr SyntheticStyle kGameStyle{2, 4};

ModContents ModOf(int edition, const SyntheticStyle& style, bool city, bool tactical, bool strings) {
  const SyntheticGame& mod = Synthetic(edition, style);
  ModContents contents;
  if (city) contents.city = ModExecutable{edition, mod.city};
  if (tactical) contents.tactical = ModExecutable{edition, mod.tactical};
  contents.strings = strings;
  return contents;
}

GameExecutables GameOf(int edition) {
  const SyntheticGame& game = Synthetic(edition, kGameStyle);
  return {edition, game.city, edition, game.tactical};
}

// Runs both passes as the import does (a pass for each executable the mod carries); the reasons
// of the sections that were not ported.
std::vector<std::string> PortAll(const ModContents& mod, GameExecutables& game) {
  std::vector<std::string> failures;
  for (PortPass pass : {PortPass::City, PortPass::Tactical}) {
    if (!(pass == PortPass::City ? mod.city : mod.tactical)) continue;
    for (const SectionDescriptor* section : SectionsOfPass(pass)) {
      const std::string why = PortSection(*section, pass, mod, game);
      if (!why.empty()) failures.push_back(std::string(section->name) + ": " + why);
    }
  }
  return failures;
}

// The bytes of a block of zero-terminated strings.
std::string BlockBytes(const std::string& bytes, const StringBlockRef& ref) {
  size_t end = static_cast<size_t>(ref.start);
  for (int i = 0; i < ref.count; ++i) end = bytes.find('\0', end) + 1;
  return bytes.substr(static_cast<size_t>(ref.start), end - static_cast<size_t>(ref.start));
}

class PortBetweenEditions : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every table the game's executables hold of a section equals the mod's, read at the game's own
// offsets: each field with the table it lies in (Organizations' vehicle counts, the loadouts'
// second table, Agent Equipment 1's field of its own, Infiltration's second record are each found
// through their own entry). Nothing outside the sections' tables and name blocks changes.
TEST_P(PortBetweenEditions, EveryTableLandsAtTheGamesOffsetsAndNothingElseChanges) {
  const auto [mod_edition, game_edition] = GetParam();
  const SyntheticGame& mod_files = Synthetic(mod_edition, kModStyle);
  const ModContents mod = ModOf(mod_edition, kModStyle, true, true, true);
  GameExecutables game = GameOf(game_edition);
  EXPECT_EQ(PortAll(mod, game), std::vector<std::string>{});

  const SyntheticGame& before = Synthetic(game_edition, kGameStyle);
  for (Executable executable : {Executable::City, Executable::Battlescape}) {
    const std::string& after = executable == Executable::City ? game.city : game.tactical;
    std::vector<bool> taken(after.size(), false);
    for (const SectionDescriptor& section : SectionTable) {
      // The names a section of the other executable keeps in this one's blocks too.
      for (const SectionLayout* layout : NamingLayouts(section, executable))
        MarkSection(*layout, executable, game_edition, before.Of(executable), true, taken);
      const SectionLayout* layout = LayoutOf(section, executable);
      if (!layout) continue;
      SCOPED_TRACE(std::string(section.name) + " in " + FileName(executable));
      const SectionContent ported = Decoded(*layout, executable, game_edition, after);
      const SectionContent wanted = Decoded(*layout, executable, mod_edition, mod_files.Of(executable));
      EXPECT_EQ(FirstDifference(ported, wanted, true), "");
    }
    EXPECT_EQ(FirstChangeOutside(before.Of(executable), after, taken), -1) << FileName(executable);
    EXPECT_NE(before.Of(executable), after);
  }
}

INSTANTIATE_TEST_SUITE_P(AllPairs, PortBetweenEditions,
                         ::testing::Combine(::testing::Range(0, kEditionCount),
                                            ::testing::Range(0, kEditionCount)));

// A mod of one executable writes the sections both executables hold into the game's other one as
// well, and the names of the sections that keep them in both; nothing else of the other one.
TEST(PortSection, AModOfOneExecutableMirrorsTheSharedSectionsIntoTheOther) {
  for (Executable carried : {Executable::City, Executable::Battlescape}) {
    const Executable other = carried == Executable::City ? Executable::Battlescape : Executable::City;
    SCOPED_TRACE("a mod of " + FileName(carried));
    const int mod_edition = 3, game_edition = 1;
    const std::string& mod_file = Synthetic(mod_edition, kModStyle).Of(carried);
    const ModContents mod =
        ModOf(mod_edition, kModStyle, carried == Executable::City, carried == Executable::Battlescape, true);
    GameExecutables game = GameOf(game_edition);
    EXPECT_EQ(PortAll(mod, game), std::vector<std::string>{});

    const std::string& before = Synthetic(game_edition, kGameStyle).Of(other);
    const std::string& after = other == Executable::City ? game.city : game.tactical;
    std::vector<bool> taken(after.size(), false);
    int mirrored = 0, named = 0;
    for (const SectionDescriptor& section : SectionTable) {
      SCOPED_TRACE(section.name);
      const SectionLayout* source = LayoutOf(section, carried);
      const SectionLayout* target = LayoutOf(section, other);
      if (source && target) {
        const SectionContent wanted = Decoded(*source, carried, mod_edition, mod_file);
        EXPECT_EQ(FirstDifference(Decoded(*target, other, game_edition, after), wanted, false), "");
        MarkSection(*target, other, game_edition, before, false, taken);
        ++mirrored;
      }
      // Names travel with the city pass, and with the tactical pass for a section of TACP.EXE alone.
      const bool names_pass = carried == Executable::City || section.city == nullptr;
      if (source && names_pass && source->name_mode == NameMode::BothExecutables) {
        const SectionContent wanted = Decoded(*source, carried, mod_edition, mod_file);
        EXPECT_EQ(FirstDifference(Decoded(*source, other, game_edition, after), wanted, true), "");
        MarkSection(*source, other, game_edition, before, true, taken);
        ++named;
      }
    }
    EXPECT_EQ(mirrored, 8) << "the three agent equipment tables, the damage modifiers, the unit stats, both "
                              "equipment sets and the score requirements";
    EXPECT_EQ(named, carried == Executable::City ? 2 : 1)
        << "Agent Equipment 1 and Organizations; Damage Types";
    EXPECT_EQ(FirstChangeOutside(before, after, taken), -1);
  }
}

// Damage Types lives in TACP.EXE alone: its names are ported in the tactical pass, into both
// executables' blocks.
TEST(PortSection, TheTacticalPassPortsTheNamesOfASectionOfTacpAlone) {
  const SectionDescriptor& damage_types = SectionOf(SectionId::DamageTypes);
  ASSERT_EQ(damage_types.city, nullptr);
  const ModContents mod = ModOf(4, kModStyle, true, true, true);
  GameExecutables game = GameOf(0);
  ASSERT_EQ(PortSection(damage_types, PortPass::Tactical, mod, game), "");
  const SectionContent wanted =
      Decoded(*damage_types.battle, Executable::Battlescape, 4, mod.tactical->bytes);
  EXPECT_EQ(
      FirstDifference(Decoded(*damage_types.battle, Executable::Battlescape, 0, game.tactical), wanted, true),
      "");
  EXPECT_EQ(FirstDifference(Decoded(*damage_types.battle, Executable::City, 0, game.city), wanted, true), "");
}

// Without strings no name block of either executable changes; the values still travel.
TEST(PortSection, WithoutStringsEveryNameBlockStaysAsItWas) {
  const ModContents mod = ModOf(2, kModStyle, true, true, false);
  GameExecutables game = GameOf(3);
  EXPECT_EQ(PortAll(mod, game), std::vector<std::string>{});
  const SyntheticGame& before = Synthetic(3, kGameStyle);
  int blocks = 0;
  for (Executable executable : {Executable::City, Executable::Battlescape}) {
    const std::string& after = executable == Executable::City ? game.city : game.tactical;
    for (const SectionDescriptor& section : SectionTable) {
      const SectionLayout* layout = LayoutOf(section, executable);
      if (!layout) continue;
      SCOPED_TRACE(section.name);
      const ExecutableImage image = EditionImage(executable, 3, before.Of(executable));
      for (const StringBlockRef& ref : StringBlocksIn(*layout, image)) {
        if (ref.kind != StringBlockKind::Names) continue;
        EXPECT_EQ(BlockBytes(after, ref), BlockBytes(before.Of(executable), ref)) << ref.what;
        ++blocks;
      }
      const SectionContent wanted = Decoded(*layout, executable, 2, Synthetic(2, kModStyle).Of(executable));
      EXPECT_EQ(FirstDifference(Decoded(*layout, executable, 3, after), wanted, false), "");
    }
  }
  EXPECT_GT(blocks, 8);
}

// Names that do not fit the game's own block: the section is not ported at all, its values stay
// the game's too. Sections without names are ported as ever.
TEST(PortSection, NamesOverTheGamesRoomLeaveTheWholeSectionAsItWas) {
  const SyntheticStyle long_names{5, 14};
  const ModContents mod = ModOf(1, long_names, true, false, true);
  GameExecutables game = GameOf(1);
  const SyntheticGame& before = Synthetic(1, kGameStyle);

  const SectionDescriptor& research = SectionOf(SectionId::Research);
  const std::string why = PortSection(research, PortPass::City, mod, game);
  EXPECT_NE(why.find("Research names (UfoOffsets[0]): the names do not fit the block's"), std::string::npos)
      << why;
  EXPECT_EQ(game.city, before.city);

  const SectionDescriptor& missions = SectionOf(SectionId::UfoMissions);
  ASSERT_EQ(missions.city->name_mode, NameMode::Fixed);
  EXPECT_EQ(PortSection(missions, PortPass::City, mod, game), "");
  EXPECT_NE(game.city, before.city);
}

// A mod executable cut short (of an unknown size, read at the edition the user chose): the
// sections whose tables it lacks are not ported and say so; those it holds are.
TEST(PortSection, AShortModExecutablePortsOnlyTheTablesItHolds) {
  const std::string& whole = Synthetic(0, kModStyle).city;
  std::vector<int64_t> tables;
  for (const SectionDescriptor* section : SectionsOfPass(PortPass::City))
    tables.push_back(kUfoOffsetTables[0][static_cast<size_t>(MainTableIndex(*section, false))] - 1);
  std::sort(tables.begin(), tables.end());
  const std::string cut = whole.substr(0, static_cast<size_t>(tables[tables.size() / 2]));
  ModContents mod;
  mod.city = ModExecutable{0, cut};
  GameExecutables game = GameOf(0);
  int ported = 0, refused = 0;
  for (const SectionDescriptor* section : SectionsOfPass(PortPass::City)) {
    const std::string before = game.city;
    const std::string why = PortSection(*section, PortPass::City, mod, game);
    if (why.empty()) {
      ++ported;
      continue;
    }
    ++refused;
    EXPECT_NE(why.find("(in the mod's UFO2P.EXE)"), std::string::npos) << why;
    EXPECT_EQ(game.city, before) << section->name;
  }
  EXPECT_GT(ported, 0);
  EXPECT_GT(refused, 0);
}

// A layout with a text inside its records and names of its own, to show what travels without
// strings.
constexpr FieldDef kTextFields[] = {
    {0, 2, EditKind::TypeNumber, ListCode::Plain, "Number", ""},
    {2, 8, TextColumn(3), ListCode::Text, "Image", ""},
};
constexpr RecordTypeDef kTextTypes[] = {{kTextFields}};
constexpr RecordRun kTextRuns[] = {{{.ufo_index = 40}, 3, 10}};
constexpr NameBlockDef kTextNames[] = {{{.ufo_index = 41}, 0, 3, 0}};
constexpr SectionLayout kTextLayout{
    .name = "Texts", .types = kTextTypes, .runs = kTextRuns, .names = kTextNames, .lists = {}};
constexpr SectionDescriptor kTextSection{SectionId::Vehicles, "Texts", &kTextLayout, nullptr};

std::string WithTexts(int edition, const std::string& text, const std::string& name) {
  std::string bytes(static_cast<size_t>(kEditions[static_cast<size_t>(edition)].ufo_size), 'z');
  SectionContent content(kTextLayout);
  for (int r = 0; r < 3; ++r) {
    content.Set(r, 0, r + 1);
    content.SetText(r, 1, text + std::to_string(r));
    content.SetName(r, name + std::to_string(r));
  }
  ApplyWrites(EncodeSection(content, EditionImage(Executable::City, edition, bytes, BlockRoom::Fresh)).writes,
              bytes);
  return bytes;
}

TEST(PortSection, TextsInsideRecordsTravelWithoutStringsNamesDoNot) {
  const std::string mod_city = WithTexts(2, "MODIMG", "Mod");
  ModContents mod;
  mod.city = ModExecutable{2, mod_city};
  const std::string game_city = WithTexts(0, "OLDIMG", "Old");
  GameExecutables game{0, game_city, 0, ""};
  ASSERT_EQ(PortSection(kTextSection, PortPass::City, mod, game), "");
  const SectionContent after = Decoded(kTextLayout, Executable::City, 0, game.city);
  EXPECT_EQ(after.Text(2, 1), std::string("MODIMG2") + '\0');
  EXPECT_EQ(after.Name(2), "Old2");
}

}  // namespace
}  // namespace quord::testing
