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

// The names one after the other, each with its zero byte, the spare room as blanks before the
// zero byte of the last one; nothing when they need more room than the block has.
std::optional<std::string> NamesInRoom(const std::vector<std::string>& names, int64_t room) {
  std::string bytes;
  for (const std::string& name : names) bytes += name + '\0';
  if (static_cast<int64_t>(bytes.size()) > room) return std::nullopt;
  if (!bytes.empty()) bytes.insert(bytes.size() - 1, static_cast<size_t>(room) - bytes.size(), ' ');
  return bytes;
}

// The writes that put the names of the mod's executable `pass_file` into the section's name
// blocks in one executable of the game; "" or why they cannot go there.
std::string NameWrites(const SectionLayout& layout, const ModContents& mod, Executable pass_file,
                       const ExecutableImage& game, std::vector<EncodedWrite>& writes) {
  const std::string in_game = std::string(" (in the game's ") + FileName(game.executable) + ")";
  for (const StringBlockRef& ref : StringBlocksIn(layout, game)) {
    if (ref.kind != StringBlockKind::Names) continue;
    const std::optional<StoredBlock> source = ModBlock(layout, ref.key, mod, pass_file);
    if (!source || source->end < 0)
      return ref.what + std::string(" runs past the end of the mod's ") + FileName(pass_file);
    const std::vector<std::string> names = Trimmed(source->strings);
    const StoredBlock room = ReadBlock(game.bytes, ref.start, ref.count);
    if (room.end < 0) return ref.what + " runs past the end of the file" + in_game;
    if (Trimmed(room.strings) == names) continue;
    // The mod's own copy of this executable's block first, then the block the names were read from.
    const auto fits_as_it_stands = [&](const std::optional<StoredBlock>& block) {
      return block && block->end - block->start == room.end - room.start && Trimmed(block->strings) == names;
    };
    std::optional<std::string> bytes;
    if (game.executable != pass_file) {
      const std::optional<StoredBlock> own_copy = ModBlock(layout, ref.key, mod, game.executable);
      if (fits_as_it_stands(own_copy))
        bytes = std::string(own_copy->Bytes(ModFile(mod, game.executable)->bytes));
    }
    if (!bytes && fits_as_it_stands(source))
      bytes = std::string(source->Bytes(ModFile(mod, pass_file)->bytes));
    if (!bytes) bytes = NamesInRoom(names, room.end - room.start);
    if (!bytes)
      return ref.what + ": the names do not fit the block's " + std::to_string(room.end - room.start) +
             " bytes" + in_game;
    writes.push_back({ref.what, ref.start, std::move(*bytes)});
  }
  return "";
}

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

// The values of one executable of the game's, encoded; "" or why they cannot go there.
std::string ValueWrites(const SectionContent& content, const ExecutableImage& game,
                        std::vector<EncodedWrite>& writes) {
  EncodedSection encoded = EncodeSection(content, game);
  if (!encoded.error.empty()) return encoded.error + " (in the game's " + FileName(game.executable) + ")";
  for (EncodedWrite& write : encoded.writes) writes.push_back(std::move(write));
  return "";
}

void Apply(const std::vector<EncodedWrite>& writes, GameExecutables& game, Executable executable) {
  ApplyWrites(writes, GameBytes(game, executable));
  std::vector<ByteSpan>& written = executable == Executable::City ? game.city_written : game.tactical_written;
  for (const EncodedWrite& write : writes)
    written.push_back({write.offset, static_cast<int64_t>(write.bytes.size())});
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

  // The values alone: the names are read from their blocks as they stand.
  SectionLayout values_layout = *layout;
  values_layout.names = {};
  const DecodedSection decoded =
      DecodeSection(values_layout, EditionImage(own, source->edition, source->bytes));
  if (!decoded.error.empty()) return decoded.error + " (in the mod's " + FileName(own) + ")";

  std::vector<EncodedWrite> own_writes, other_writes;
  const ExecutableImage own_image = GameImage(game, own);
  std::string error = ValueWrites(decoded.content, own_image, own_writes);
  if (error.empty() && names) error = NameWrites(*layout, mod, own, own_image, own_writes);
  if (error.empty() && (mirror || names_in_other)) {
    const ExecutableImage other_image = GameImage(game, other);
    if (mirror) {
      const int skip = layout->mirror_skip_fields;
      error = other_layout == layout && skip == 0
                  ? ValueWrites(decoded.content, other_image, other_writes)
                  : ValueWrites(ValuesFor(*other_layout, decoded.content, skip), other_image, other_writes);
    }
    if (error.empty() && names_in_other) error = NameWrites(*layout, mod, own, other_image, other_writes);
  }
  if (!error.empty()) return error;
  Apply(own_writes, game, own);
  Apply(other_writes, game, other);
  return "";
}

}  // namespace quord
