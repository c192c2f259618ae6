// A section is decoded from the mod's executable, then encoded into each of the game's
// executables it goes to, against the game's bytes as the sections before it left them; only when
// every encoding succeeded are the writes put into the game's bytes.
//
// Name blocks are measured in the game's own file: the names must fit the room the game's block
// has, whatever room the mod's block had. A block whose names are the game's already is left
// alone. A block of the mod exactly as long as the game's is copied as it stands, blanks and all,
// so that a port between files of one edition (the previous-settings save put back) gives every
// byte back; otherwise the names are written one after the other and the spare room follows the
// block's last name, as the game keeps it.
#include "mods/section_port.h"

#include <algorithm>

#include "engine/layout_encoder.h"
#include "engine/readers.h"

namespace quord {

namespace {

Executable ExecutableOf(PortPass pass) {
  return pass == PortPass::City ? Executable::City : Executable::Battlescape;
}

Executable OtherExecutable(Executable executable) {
  return executable == Executable::City ? Executable::Battlescape : Executable::City;
}

const char* FileName(Executable executable) {
  return executable == Executable::City ? "UFO2P.EXE" : "TACP.EXE";
}

const std::optional<ModExecutable>& ModFile(const ModContents& mod, Executable executable) {
  return executable == Executable::City ? mod.city : mod.tactical;
}

std::string& GameBytes(GameExecutables& game, Executable executable) {
  return executable == Executable::City ? game.city : game.tactical;
}

int GameEdition(const GameExecutables& game, Executable executable) {
  return executable == Executable::City ? game.city_edition : game.tactical_edition;
}

ExecutableImage GameImage(GameExecutables& game, Executable executable) {
  return EditionImage(executable, GameEdition(game, executable), GameBytes(game, executable),
                      BlockRoom::Kept);
}

// A block of zero-terminated strings as it stands in a file: where it ends and its strings.
struct StoredBlock {
  int64_t start = 0;
  int64_t end = -1;  // -1: it runs past the end of the file
  std::vector<std::string> strings;
  std::string_view Bytes(std::string_view file) const {
    return file.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
  }
};

StoredBlock ReadBlock(std::string_view bytes, int64_t start, int count) {
  StoredBlock block{start, -1, {}};
  int64_t pos = start;
  for (int i = 0; i < count; ++i) {
    if (pos < 0 || pos >= static_cast<int64_t>(bytes.size())) return block;
    const size_t zero = bytes.find('\0', static_cast<size_t>(pos));
    if (zero == std::string_view::npos) return block;
    block.strings.emplace_back(bytes.substr(static_cast<size_t>(pos), zero - static_cast<size_t>(pos)));
    pos = static_cast<int64_t>(zero) + 1;
  }
  block.end = pos;
  return block;
}

std::vector<std::string> Trimmed(const std::vector<std::string>& names) {
  std::vector<std::string> trimmed;
  for (const std::string& name : names) trimmed.push_back(TrimBlanks(name));
  return trimmed;
}

// The names block `key` of the layout holds in a mod's executable, when the mod carries it.
std::optional<StoredBlock> ModBlock(const SectionLayout& layout, int key, const ModContents& mod,
                                    Executable executable) {
  const std::optional<ModExecutable>& file = ModFile(mod, executable);
  if (!file) return std::nullopt;
  for (const StringBlockRef& ref :
       StringBlocksIn(layout, EditionImage(executable, file->edition, file->bytes))) {
    if (ref.kind == StringBlockKind::Names && ref.key == key)
      return ReadBlock(file->bytes, ref.start, ref.count);
  }
  return std::nullopt;
}

// What one executable of the game receives of a section.
struct Target {
  Executable executable;
  std::vector<EncodedWrite> writes;
};

// The section's values as another layout of it holds them (the other executable's), record by
// record and field by field, leaving out the last `skip_fields` fields of record type 0.
SectionContent ValuesFor(const SectionLayout& layout, const SectionContent& from, int skip_fields) {
  SectionContent to(layout);
  const int records = std::min(to.Records(), from.Records());
  for (int r = 0; r < records; ++r) {
    if (to.RecordTypeOf(r) != from.RecordTypeOf(r)) continue;
    int fields = std::min(to.Fields(r), from.Fields(r));
    if (to.RecordTypeOf(r) == 0) fields -= skip_fields;
    for (int f = 0; f < fields; ++f) {
      if (const std::optional<int64_t> value = from.Value(r, f)) to.Set(r, f, *value);
      if (std::optional<std::string> text = from.Text(r, f)) to.SetText(r, f, std::move(*text));
    }
  }
  return to;
}

// The names of the section's blocks in one executable of the game: blocks that hold the mod's
// names already are left out, a block of the mod as long as the game's is copied whole into
// `copied`, the others are given to `content` for the encoder.
std::string GiveNames(const SectionLayout& layout, const SectionContent& decoded, const ModContents& mod,
                      Executable pass_file, const ExecutableImage& game, SectionContent& content,
                      std::vector<EncodedWrite>& copied) {
  for (const StringBlockRef& ref : StringBlocksIn(layout, game)) {
    if (ref.kind != StringBlockKind::Names) continue;
    const NameBlockDef& def = layout.names[static_cast<size_t>(ref.key)];
    std::vector<std::string> names;
    for (int i = 0; i < def.count; ++i) names.push_back(decoded.Name(def.first_record + i).value_or(""));
    const StoredBlock room = ReadBlock(game.bytes, ref.start, ref.count);
    if (room.end < 0) return ref.what + " runs past the end of the game's " + FileName(game.executable);
    if (Trimmed(room.strings) == names) continue;
    // The mod's own copy of this executable's block first, then the block the names were read from.
    bool done = false;
    for (Executable source : {game.executable, pass_file}) {
      const std::optional<StoredBlock> block = ModBlock(layout, ref.key, mod, source);
      if (!block || block->end < 0 || Trimmed(block->strings) != names ||
          block->end - block->start != room.end - room.start)
        continue;
      const std::string_view bytes = block->Bytes(ModFile(mod, source)->bytes);
      copied.push_back({ref.what, ref.start, std::string(bytes)});
      done = true;
      break;
    }
    if (done) continue;
    for (int i = 0; i < def.count; ++i) content.SetName(def.first_record + i, names[static_cast<size_t>(i)]);
  }
  return "";
}

// Encodes what one executable of the game receives; "" or why it cannot.
std::string Encode(const SectionContent& content, const ExecutableImage& game,
                   std::vector<EncodedWrite> copied, std::vector<Target>& targets) {
  EncodedSection encoded = EncodeSection(content, game);
  if (!encoded.error.empty()) return encoded.error + " (in the game's " + FileName(game.executable) + ")";
  for (EncodedWrite& write : copied) encoded.writes.push_back(std::move(write));
  targets.push_back({game.executable, std::move(encoded.writes)});
  return "";
}

}  // namespace

std::vector<const SectionDescriptor*> SectionsOfPass(PortPass pass) {
  std::vector<const SectionDescriptor*> sections;
  for (const SectionDescriptor& section : SectionTable) {
    if ((pass == PortPass::City ? section.city : section.battle) != nullptr) sections.push_back(&section);
  }
  return sections;
}

std::string PortSection(const SectionDescriptor& section, PortPass pass, const ModContents& mod,
                        GameExecutables& game) {
  const Executable own = ExecutableOf(pass);
  const Executable other = OtherExecutable(own);
  const SectionLayout* layout = pass == PortPass::City ? section.city : section.battle;
  const SectionLayout* other_layout = pass == PortPass::City ? section.battle : section.city;
  const std::optional<ModExecutable>& source = ModFile(mod, own);
  if (layout == nullptr || !source) return "";

  // Names travel with the strings; the tactical pass ports only the names of a section that
  // TACP.EXE alone holds, the others come with the city pass.
  const bool names = mod.strings && layout->name_mode != NameMode::Fixed &&
                     (pass == PortPass::City || section.city == nullptr);
  const bool names_in_other = names && layout->name_mode == NameMode::BothExecutables;
  const bool mirror = other_layout != nullptr && !ModFile(mod, other);

  SectionLayout read_layout = *layout;
  if (!names) read_layout.names = {};  // a damaged name block the port leaves alone stops nothing
  const DecodedSection decoded =
      DecodeSection(read_layout, EditionImage(own, source->edition, source->bytes));
  if (!decoded.error.empty()) return decoded.error + " (in the mod's " + FileName(own) + ")";

  std::vector<Target> targets;
  {
    const ExecutableImage game_image = GameImage(game, own);
    SectionContent content = ValuesFor(*layout, decoded.content, 0);
    std::vector<EncodedWrite> copied;
    std::string error;
    if (names) error = GiveNames(*layout, decoded.content, mod, own, game_image, content, copied);
    if (error.empty()) error = Encode(content, game_image, std::move(copied), targets);
    if (!error.empty()) return error;
  }
  if (mirror || names_in_other) {
    const ExecutableImage game_image = GameImage(game, other);
    if (mirror) {
      const std::string error = Encode(ValuesFor(*other_layout, decoded.content, layout->mirror_skip_fields),
                                       game_image, {}, targets);
      if (!error.empty()) return error;
    }
    if (names_in_other) {
      SectionContent content(*layout);
      std::vector<EncodedWrite> copied;
      std::string error = GiveNames(*layout, decoded.content, mod, own, game_image, content, copied);
      if (error.empty()) error = Encode(content, game_image, std::move(copied), targets);
      if (!error.empty()) return error;
    }
  }
  for (const Target& target : targets) ApplyWrites(target.writes, GameBytes(game, target.executable));
  return "";
}

}  // namespace quord
