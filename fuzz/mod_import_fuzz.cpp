// A mod's list file comes from other players: whatever it holds, importing it through the import's
// own path (the list file read, its lines judged, the previous-settings save, the copies and the
// deletion question) never crashes, and never reads, writes or deletes anything outside the game
// folder, nor touches the first-run backup.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/editor.h"
#include "mods/mod_definition.h"
#include "mods/mod_import.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/program_end.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitle = "FUZZ";

void Write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every entry under a folder, with the bytes of the files.
std::set<std::string> Everything(const fs::path& folder) {
  std::set<std::string> entries;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::string entry = it->path().lexically_relative(folder).string();
    if (it->is_regular_file()) entry += "=" + Read(it->path());
    entries.insert(entry);
  }
  return entries;
}

// A game folder inside a parent folder that holds a file of its own and a link into the game, the
// mod's folder with a few files, and a first-run backup.
struct Sandbox {
  fs::path parent;
  fs::path game;
  quord::GameFolder folder{""};
  std::set<std::string> outside;  // the parent's own entries, the game left out
  std::set<std::string> backup;

  Sandbox() {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    parent = base / ("quord-fuzz-import-" + std::to_string(::getpid()));
    fs::remove_all(parent);
    game = parent / "game";
    for (const char* file :
         {"UFOEXE/UFO2P.EXE", "TACEXE/TACP.EXE", "UFODATA/CITYMAP1.BLD", "UFODATA/CITYMAP.DAT"})
      Write(game / file, std::string("game ") + file);
    for (const char* file : {"Ufodata/CITYMAP1.BLD", "Ufodata/NEW.DAT", "QUOR'BAK/Ufoexe/UFO2P.EXE", "a,b"})
      Write(game / kTitle / file, std::string("mod ") + file);
    Write(game / "QUOR'BAK" / "Ufoexe" / "UFO2P.EXE", "the untouched executable");
    Write(game / "QUOR'BAK.ORD", " 1\r\n 0\r\n 0\r\n");
    Write(parent / "SECRET.TXT", "outside the game folder");
    fs::create_directory_symlink(parent, game / "UFODATA" / "UP");
    folder = quord::GameFolder(game);
    outside = Outside();
    backup = Everything(game / "QUOR'BAK");
  }
  ~Sandbox() {
    std::error_code ignored;
    fs::remove_all(parent, ignored);
  }
  std::set<std::string> Outside() const {
    std::set<std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
      if (entry.path() == game) continue;
      entries.insert(entry.path().filename().string() + "=" + Read(entry.path()));
    }
    return entries;
  }
};

Sandbox& TheSandbox() {
  static Sandbox sandbox;
  return sandbox;
}

bool Inside(const fs::path& root, const fs::path& path) {
  const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(root));
  return !relative.empty() && *relative.begin() != "..";
}

// Every answer "n": the previous-settings save keeps what it holds, no copy is deleted.
const std::vector<quord::ScriptStep>& Answers() {
  static const std::vector<quord::ScriptStep> steps = [] {
    std::string keys;
    for (int i = 0; i < 64; ++i) keys += "\"n\" Enter ";
    return quord::ParseKeyScript(keys);
  }();
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sandbox& sandbox = TheSandbox();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Write(sandbox.game / (std::string(kTitle) + ".ORD"), text);
  const std::optional<std::string> read = sandbox.folder.ReadWhole(std::string(kTitle) + ".ORD");
  if (!read) __builtin_trap();
  quord::ModDefinition mod = quord::ParseModListFile(*read);
  mod.ModTitle = kTitle;

  for (const quord::ImportLine& line : quord::ImportLines(sandbox.folder, mod, kTitle)) {
    if (!line.refusal.empty()) continue;
    if (!Inside(sandbox.game, line.target) || !Inside(sandbox.game / kTitle, line.source)) __builtin_trap();
  }

  std::ostringstream screen;
  quord::HeadlessBackend backend(Answers(), screen);
  quord::Console console(backend);
  quord::Editor editor(console, sandbox.folder);
  try {
    quord::ImportMod(editor, mod);
  } catch (const quord::ScriptExhausted&) {
    // more questions than answers: the import ends there
  }
  if (sandbox.Outside() != sandbox.outside) __builtin_trap();
  if (Everything(sandbox.game / "QUOR'BAK") != sandbox.backup) __builtin_trap();
  return 0;
}
