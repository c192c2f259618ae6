// The export and the first-run backup on a small game folder, driven through a key script.
#include "mods/export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace quord {
namespace {

namespace fs = std::filesystem;

const char* const kMapFiles[] = {"CITYMAP1.BLD", "CITYMAP2.BLD", "CITYMAP3.BLD", "CITYMAP4.BLD",
                                 "CITYMAP5.BLD", "ALBUILD.BLD",  "CITYMAP.DAT",  "ALIENMAP.DAT"};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two texts as the export prints them: the second at the next 14-column print zone.
std::string Zoned(const std::string& first, const std::string& second) {
  size_t zone = (first.size() / Screen::kZoneWidth + 1) * Screen::kZoneWidth;
  return first + std::string(zone - first.size(), ' ') + second;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A game folder spelled in upper case as a CD install has it, inside a parent folder that the
// export must never touch.
class ExportTest : public ::testing::Test {
 protected:
  ExportTest() : parent_(MakeTempDir()), game_(parent_ / "game"), folder_(game_) {
    fs::create_directories(game_ / "UFOEXE");
    fs::create_directories(game_ / "TACEXE");
    fs::create_directories(game_ / "UFODATA");
    WriteBytes(game_ / "UFOEXE" / "UFO2P.EXE", "city executable");
    WriteBytes(game_ / "TACEXE" / "TACP.EXE", "tactical executable");
    for (const char* name : kMapFiles) WriteBytes(game_ / "UFODATA" / name, std::string("map ") + name);
    WriteBytes(parent_ / "SECRET.TXT", "outside the game folder");
  }
  ~ExportTest() override { fs::remove_all(parent_); }

  static fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "quord-export-XXXXXX").string();
    return fs::path(mkdtemp(pattern.data()));
  }

  // A fresh screen and editor reading the keys of a script.
  Editor& Start(const std::string& keys) {
    editor_.reset();
    console_.reset();
    backend_ = std::make_unique<HeadlessBackend>(ParseKeyScript(keys), out_);
    console_ = std::make_unique<Console>(*backend_);
    editor_ = std::make_unique<Editor>(*console_, folder_);
    return *editor_;
  }

  std::string Row(int row) const {
    std::string text;
    for (int col = 1; col <= Screen::kCols; ++col) {
      uint8_t glyph = console_->screen().CellAt(row, col).glyph;
      text += glyph == 0 ? ' ' : static_cast<char>(glyph);  // character 0 shows as a blank
    }
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
  }
  bool ScreenHas(const std::string& text) const {
    for (int row = 1; row <= Screen::kRows; ++row) {
      if (Row(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::set<std::string> ParentEntries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(parent_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path parent_;
  fs::path game_;
  GameFolder folder_;
  std::ostringstream out_;
  std::unique_ptr<HeadlessBackend> backend_;
  std::unique_ptr<Console> console_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(ExportTest, FirstRunBackupWritesTheListFileAndCopiesEveryFile) {
  Editor& editor = Start("");
  ModDefinition mod;
  ExportCaller caller = ExportCaller::BeforeImport;
  ASSERT_TRUE(FirstRunBackup(editor, mod, caller));
  EXPECT_EQ(caller, ExportCaller::FromDialog);

  EXPECT_EQ(
      ReadBytes(game_ / "QUOR'BAK.ORD"),
      " 1\r\n 1\r\n 1\r\nUfodata\\Citymap1.bld\r\nUfodata\\Citymap2.bld\r\nUfodata\\Citymap3.bld\r\n"
      "Ufodata\\Citymap4.bld\r\nUfodata\\Citymap5.bld\r\nUfodata\\Albuild.bld\r\nUfodata\\Citymap.dat\r\n"
      "Ufodata\\Alienmap.dat\r\n");
  fs::path backup = game_ / "QUOR'BAK";
  EXPECT_EQ(ReadBytes(backup / "Ufoexe" / "UFO2P.EXE"), "city executable");
  EXPECT_EQ(ReadBytes(backup / "Tacexe" / "TACP.EXE"), "tactical executable");
  for (const char* name : kMapFiles) {
    EXPECT_EQ(ReadBytes(backup / "UFODATA" / name), std::string("map ") + name)
        << "same sub-folder as the game's";
  }

  EXPECT_EQ(Row(1), Zoned("Writing .ORD file...", "OK"));
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), "Moving files:");
  EXPECT_EQ(Row(4), Zoned("Copy Ufoexe\\UFO2P.EXE", "OK"));
  EXPECT_EQ(Row(5), Zoned("Copy Tacexe\\TACP.EXE", "OK"));
  EXPECT_EQ(Row(6), Zoned("Copy Ufodata\\Citymap1.bld", "OK"));
  EXPECT_EQ(Row(13), Zoned("Copy Ufodata\\Alienmap.dat", "OK"));
  EXPECT_EQ(Row(14), "Current settings saved as QUOR'BAK.");
  EXPECT_EQ(console_->screen().CursorRow(), 14) << "the last line is not ended";
}

TEST_F(ExportTest, MissingAdditionalFileIsReportedAndTheRestCopied) {
  fs::remove(game_ / "UFODATA" / "CITYMAP3.BLD");
  Editor& editor = Start("");
  ModDefinition mod;
  ExportCaller caller = ExportCaller::FromDialog;
  ASSERT_TRUE(FirstRunBackup(editor, mod, caller));
  EXPECT_TRUE(ScreenHas("File not found: Ufodata\\Citymap3.bld"));
  EXPECT_TRUE(fs::exists(game_ / "QUOR'BAK" / "UFODATA" / "CITYMAP4.BLD"));
  EXPECT_NE(ReadBytes(game_ / "QUOR'BAK.ORD").find("Ufodata\\Citymap3.bld"), std::string::npos)
      << "the list file keeps what the definition lists";
}

TEST_F(ExportTest, ExistingFolderIsReportedAndReused) {
  fs::create_directory(game_ / "MOD");
  Editor& editor = Start("");
  ModDefinition mod;
  mod.ModTitle = "MOD  ";
  mod.IncludeCityscape = 0;
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::Written);
  EXPECT_TRUE(ScreenHas("Error creating MOD\\. Already exists?"));
  EXPECT_EQ(ReadBytes(game_ / "MOD.ORD"), " 0\r\n 0\r\n 0\r\n");
  EXPECT_TRUE(fs::is_empty(game_ / "MOD"));
  EXPECT_EQ(mod.ModTitle, "MOD") << "the trimmed title replaces the stored one";
}

TEST_F(ExportTest, AnExistingModIsOverwrittenOnlyAfterYes) {
  struct Case {
    const char* keys;
    ExportCaller caller;
    ExportOutcome outcome;
    ExportCaller caller_after;
  } cases[] = {
      {"\"y\" Enter", ExportCaller::FromDialog, ExportOutcome::Written, ExportCaller::FromDialog},
      {"\"Y\" Enter", ExportCaller::BeforeImport, ExportOutcome::Written, ExportCaller::BeforeImport},
      {"\"n\" Enter", ExportCaller::FromDialog, ExportOutcome::BackToDialog, ExportCaller::FromDialog},
      {"\"n\" Enter", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
      {"\"yes\" Enter", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
      {"\"A\" Enter", ExportCaller::BeforeImport, ExportOutcome::BackToDialog, ExportCaller::FromDialog},
      {"Esc", ExportCaller::BeforeImport, ExportOutcome::Cancelled, ExportCaller::BeforeImport},
  };
  for (const Case& c : cases) {
    WriteBytes(game_ / "OLD.ORD", "old list");
    fs::remove_all(game_ / "OLD");
    Editor& editor = Start(c.keys);
    ModDefinition mod;
    mod.ModTitle = "OLD";
    ExportCaller caller = c.caller;
    EXPECT_EQ(ExportMod(editor, mod, caller), c.outcome) << c.keys;
    EXPECT_EQ(caller, c.caller_after) << c.keys;
    EXPECT_EQ(Row(1), "OLD") << c.keys;
    EXPECT_EQ(Row(2), "A mod with that name already exists. Overwrite?") << c.keys;
    EXPECT_EQ(Row(3).substr(0, 21), "(Y)es, (N)o, (A)bort?") << c.keys;
    bool written = c.outcome == ExportOutcome::Written;
    EXPECT_EQ(ReadBytes(game_ / "OLD.ORD"), written ? " 1\r\n 0\r\n 0\r\n" : "old list") << c.keys;
    EXPECT_EQ(fs::exists(game_ / "OLD" / "Ufoexe" / "UFO2P.EXE"), written) << c.keys;
  }
}

TEST_F(ExportTest, AListFileThatCannotBeWrittenStopsTheExport) {
  fs::create_directory(game_ / "BUSY.ORD");  // a folder where the list file would go
  Editor& editor = Start("\"y\" Enter x");
  ModDefinition mod;
  mod.ModTitle = "BUSY";
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog);
  EXPECT_EQ(Row(4), Zoned("Writing .ORD file...", "Error writing BUSY.ORD"));
  EXPECT_EQ(Row(5), "Operation can't continue. Press any key...");
  EXPECT_EQ(backend_->KeysRead(), 3) << "two keys answer the question, one is awaited";
  EXPECT_FALSE(fs::exists(game_ / "BUSY")) << "nothing is copied";
}

TEST_F(ExportTest, UnsafeTitlesAreRefusedBeforeAnythingIsWritten) {
  std::set<std::string> parent_before = ParentEntries();
  for (const char* title : {"..", "..\\OUT", "../OUT", "C:OUT", "A\\B", "   ", ""}) {
    Editor& editor = Start("x");
    ModDefinition mod;
    mod.ModTitle = title;
    ExportCaller caller = ExportCaller::FromDialog;
    EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::BackToDialog) << title;
    EXPECT_EQ(Row(1).substr(0, 18), "Invalid mod title:") << title;
    EXPECT_EQ(Row(2), "Operation can't continue. Press any key...") << title;
    EXPECT_EQ(backend_->KeysRead(), 1) << title;
  }
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(std::distance(fs::directory_iterator(game_), fs::directory_iterator()), 3)
      << "only the game's folders";
}

TEST_F(ExportTest, UnsafeFileLinesAreRefusedAndSkipped) {
  std::set<std::string> parent_before = ParentEntries();
  Editor& editor = Start("");
  ModDefinition mod;
  mod.ModTitle = "SAFE";
  mod.IncludeCityscape = 0;
  mod.AdditionalFiles = {"..\\SECRET.TXT", "Ufodata\\..\\..\\SECRET.TXT", "\\etc\\passwd",
                         "C:\\x.txt",      "Ufodata\\Citymap1.bld",       ""};
  ExportCaller caller = ExportCaller::FromDialog;
  EXPECT_EQ(ExportMod(editor, mod, caller), ExportOutcome::Written);
  EXPECT_EQ(Row(4), "Refused (outside the game folder): ..\\SECRET.TXT");
  EXPECT_EQ(Row(5), "Refused (outside the game folder): Ufodata\\..\\..\\SECRET.TXT");
  EXPECT_EQ(Row(6), "Refused (outside the game folder): \\etc\\passwd");
  EXPECT_EQ(Row(7), "Refused (outside the game folder): C:\\x.txt");
  EXPECT_EQ(Row(8), Zoned("Copy Ufodata\\Citymap1.bld", "OK"));
  EXPECT_EQ(ParentEntries(), parent_before);
  EXPECT_EQ(
      std::distance(fs::recursive_directory_iterator(game_ / "SAFE"), fs::recursive_directory_iterator()), 2)
      << "only UFODATA and its one copy";
}

}  // namespace
}  // namespace quord
