// A mod installed by the import and the same mod applied as text give the game the same bytes: the
// comparison written as CSV holds everything the import would write, on any pair of editions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/editions.h"
#include "demo/demo_game.h"
#include "mods/mod_definition.h"
#include "mods/mod_import.h"
#include "platform/headless_backend.h"
#include "shell/batch_commands.h"
#include "shell/mod_diff.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

class TextModAsImport : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("quord-textmod-" + std::to_string(getpid()) + "-" +
                                     std::to_string(GetParam().first) + std::to_string(GetParam().second));
    fs::remove_all(root_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // A demo game of an edition carrying the maker's executables as the mod MOD (both executables and
  // their names).
  fs::path GameWithMod(const std::string& name, const fs::path& maker) {
    const fs::path game = root_ / name;
    EXPECT_EQ(MakeDemoGame(game, GetParam().second), "");
    WriteAll(game / "MOD" / "Ufoexe" / "UFO2P.EXE", ReadAll(maker / "UFOEXE" / "UFO2P.EXE"));
    WriteAll(game / "MOD" / "Tacexe" / "TACP.EXE", ReadAll(maker / "TACEXE" / "TACP.EXE"));
    WriteAll(game / "MOD.ORD", " 1\r\n 1\r\n 1\r\n");
    return game;
  }

  // The maker's demo game of the first edition, changed by a text mod.
  fs::path Maker(const std::string& text_mod) {
    const fs::path maker = root_ / "maker";
    EXPECT_EQ(MakeDemoGame(maker, GetParam().first), "");
    GameFolder maker_folder(maker);
    std::ostringstream out, err;
    EXPECT_EQ(ImportTextMod(maker_folder, text_mod, "maker.csv", out, err), 0) << err.str();
    return maker;
  }

  // The import of MOD as the Import/Export menu runs it, its definition read from MOD.ORD.
  void ImportAsTheMenuDoes(const fs::path& game) {
    GameFolder folder(game);
    std::ostringstream screen;
    HeadlessBackend backend(std::vector<ScriptStep>{}, screen);
    Console console(backend);
    Editor editor(console, folder);
    editor.UfoVersion = editor.TacVersion = GetParam().second;
    editor.UfoOffsets = kUfoOffsetTables[static_cast<size_t>(GetParam().second)];
    editor.TacOffsets = kTacOffsetTables[static_cast<size_t>(GetParam().second)];
    ModDefinition mod = ParseModListFile(ReadAll(game / "MOD.ORD"));
    mod.ModTitle = "MOD";
    EXPECT_EQ(ImportMod(editor, mod), ImportOutcome::Done) << screen.str();
  }

  fs::path root_;
};

TEST_P(TextModAsImport, BothGiveTheGameTheSameBytes) {
  const fs::path maker = Maker(
      "Section,Executable,Record,Name,Field,Value\n"
      "Agent Equipment 1,UFO2P.EXE,3,Plasma Gun,0,1234\n"
      "Research,UFO2P.EXE,5,,13,4321\n"
      "Unit Stats,UFO2P.EXE,2,,7,3\n"
      "Organizations,UFO2P.EXE,4,Renamed Org,,\n");

  const fs::path imported = GameWithMod("imported", maker);
  ImportAsTheMenuDoes(imported);

  // The same mod as text.
  const fs::path as_text = GameWithMod("as-text", maker);
  GameFolder text_folder(as_text);
  std::ostringstream csv, diff_err;
  ASSERT_EQ(DiffMod(text_folder, "MOD", DiffForm{.csv = true}, csv, diff_err), 1) << diff_err.str();
  std::ostringstream applied, apply_err;
  ASSERT_EQ(ImportTextMod(text_folder, csv.str(), "mod.csv", applied, apply_err), 0) << apply_err.str();

  for (const char* exe : {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE"}) {
    EXPECT_TRUE(ReadAll(imported / exe) == ReadAll(as_text / exe)) << exe;
  }
  std::ostringstream after, after_err;
  EXPECT_EQ(DiffMod(text_folder, "MOD", DiffForm{}, after, after_err), 0) << after.str();
}

// The mod carries the eight map files, as the first-run backup does; the maker changed a building's
// type (so its record takes another name), an alien count and a tile. The import copies the files;
// the text sets the values the comparison lists.
TEST_P(TextModAsImport, MapFilesOfTheModAsTextEqualTheirCopies) {
  const fs::path maker = Maker(
      "Section,Executable,Record,Field,Value\n"
      "CITYMAP2.BLD,,3,0,20\n"
      "citymap2.bld,,4,110,9\n"
      "Alienmap.DAT,,5,40,999\n");
  const char* const kMapFiles[] = {"CITYMAP1.BLD", "CITYMAP2.BLD", "CITYMAP3.BLD", "CITYMAP4.BLD",
                                   "CITYMAP5.BLD", "ALBUILD.BLD",  "CITYMAP.DAT",  "ALIENMAP.DAT"};
  const auto game_with_map_mod = [&](const std::string& name) {
    const fs::path game = GameWithMod(name, maker);
    for (const char* file : kMapFiles)
      WriteAll(game / "MOD" / "Ufodata" / file, ReadAll(maker / "UFODATA" / file));
    WriteAll(game / "MOD.ORD",
             " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\n"
             "Ufodata\\Citymap3.bld\r\nUfodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\n"
             "Ufodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\nUfodata\\Alienmap.dat\r\n");
    return game;
  };

  const fs::path imported = game_with_map_mod("imported");
  ImportAsTheMenuDoes(imported);

  const fs::path as_text = game_with_map_mod("as-text");
  GameFolder text_folder(as_text);
  std::ostringstream csv, diff_err;
  ASSERT_EQ(DiffMod(text_folder, "MOD", DiffForm{.csv = true}, csv, diff_err), 1) << diff_err.str();
  EXPECT_NE(csv.str().find("\nCITYMAP2.BLD,,3,"), std::string::npos) << csv.str();
  std::ostringstream applied, apply_err;
  ASSERT_EQ(ImportTextMod(text_folder, csv.str(), "mod.csv", applied, apply_err), 0) << apply_err.str();

  for (const char* file : kMapFiles) {
    const fs::path path = fs::path("UFODATA") / file;
    EXPECT_TRUE(ReadAll(imported / path) == ReadAll(as_text / path)) << file;
  }
  for (const char* exe : {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE"}) {
    EXPECT_TRUE(ReadAll(imported / exe) == ReadAll(as_text / exe)) << exe;
  }
  std::ostringstream after, after_err;
  EXPECT_EQ(DiffMod(text_folder, "MOD", DiffForm{}, after, after_err), 0) << after.str();
}

INSTANTIATE_TEST_SUITE_P(EditionPairs, TextModAsImport,
                         ::testing::Values(std::pair{0, 0}, std::pair{3, 0}, std::pair{1, 4}));

}  // namespace
}  // namespace quord
