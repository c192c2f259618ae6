#pragma once
// The game folder: the one root under which every file the editor touches lies. Paths inside the
// program are relative, with backslashes, and the game's own file system ignores letter case, so
// each component is resolved case-insensitively; a component that does not exist yet keeps the
// spelling the program uses. A path that would leave the folder (absolute, a drive letter, "..")
// is refused: nothing read, written or deleted outside the game folder.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quord {

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  // True when the relative path stays inside the folder: no empty path, no absolute path or drive
  // letter (no colon at all), no "." or ".." component, no control characters, no empty component
  // other than a trailing separator. Both backslashes and slashes separate components.
  static bool IsSafeRelative(std::string_view relative);

  // The real path of a relative one, each existing component matched case-insensitively; nullopt
  // when the path is not safe or leads outside the folder through a symbolic link.
  std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

  bool Exists(std::string_view relative) const;  // a file or a folder
  bool IsFolder(std::string_view relative) const;
  int64_t Length(std::string_view relative) const;  // 0 when missing or not a regular file
  // Copies a file, replacing an existing target; false on any failure.
  bool Copy(std::string_view from, std::string_view to) const;
  bool Delete(std::string_view relative) const;
  // Creates one folder level; false when it exists already or cannot be made.
  bool CreateFolder(std::string_view relative) const;
  // Names of the entries of a folder (relative, "" for the root) whose names match a pattern with
  // * and ? (case-insensitive), sorted.
  std::vector<std::string> List(std::string_view folder, std::string_view pattern) const;
  // Whole-file text access for list files; WriteWhole creates or truncates.
  std::optional<std::string> ReadWhole(std::string_view relative) const;
  bool WriteWhole(std::string_view relative, std::string_view bytes) const;
  // Writes a whole file through a temporary file beside it, flushed to the disk, and a rename:
  // afterwards the file holds either all the bytes or what it held before, and no temporary file
  // is left behind. Creates or replaces.
  bool WriteWholeOrNothing(std::string_view relative, std::string_view bytes) const;
  // Renames a file within the folder, replacing an existing file of the new name; false on any
  // failure.
  bool Rename(std::string_view from, std::string_view to) const;
  // Flushes a file's or a folder's contents to the disk; false when the system reports a failure.
  bool Sync(std::string_view relative) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path canonical_root_;  // for the check that a resolved path stays inside
};

// One open game file. It knows its length and refuses any read or write that does not lie wholly
// inside the file; writes go straight into the file. Opens for reading and writing, and falls back
// to read-only when writing is refused.
class GameFile {
 public:
  GameFile() = default;
  ~GameFile();
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;
  GameFile(GameFile&&) noexcept;
  GameFile& operator=(GameFile&&) noexcept;

  // False when it cannot be opened at all (or is not a regular file). A missing file is created
  // empty only when asked.
  bool Open(const std::filesystem::path& path, bool create_missing = false);
  // Opens bytes held in memory as a read-only file of their length, named `display_name` in
  // messages; the bytes must stay alive and unchanged until the file is closed. Lets fuzzing and
  // tests read game files without touching the disk.
  void OpenInMemory(std::string_view bytes, std::string display_name);
  void Close();
  bool IsOpen() const { return fd_ >= 0 || in_memory_; }
  bool IsReadOnly() const { return read_only_; }
  const std::filesystem::path& Path() const { return path_; }
  // The name shown in messages: the game-relative path it was opened by (set by the opener).
  const std::string& DisplayName() const { return display_name_; }
  void SetDisplayName(std::string name) { display_name_ = std::move(name); }

  // The length the file had when it was opened: the extent of the map.
  int64_t Length() const { return length_; }
  // The length the file has now (another program, or the game itself, may have changed it since
  // it was opened); -1 when it cannot be told. Each call also sets how far Contains reaches.
  int64_t CurrentLength() const;
  // True when the bytes lie inside the file as it was opened and as it was at the last look at
  // its current length, so that they can be read through the map without running off the end
  // of a file that has shrunk. Read and Write look at the current length themselves; callers of
  // Bytes call CurrentLength before each block they read.
  bool Contains(int64_t offset, int64_t count) const {
    const int64_t end = std::min(length_, seen_length_);
    return offset >= 0 && count >= 0 && offset <= end && count <= end - offset;
  }
  bool Read(int64_t offset, void* buffer, int64_t count) const;
  bool Write(int64_t offset, const void* buffer, int64_t count);
  // A view of bytes of the file, valid until the file is closed; empty when not inside the file.
  std::string_view Bytes(int64_t offset, int64_t count) const {
    if (!IsOpen() || !Contains(offset, count) || count == 0) return {};
    return std::string_view(reinterpret_cast<const char*>(map_ + offset), static_cast<size_t>(count));
  }

 private:
  int fd_ = -1;
  bool read_only_ = false;
  int64_t length_ = 0;
  mutable int64_t seen_length_ = 0;  // the current length at the last look
  const uint8_t* map_ = nullptr;     // the file mapped for reading; writes go through the descriptor
  bool in_memory_ = false;           // map_ points at the opener's bytes: no descriptor, no mapping
  std::filesystem::path path_;
  std::string display_name_;
};

}  // namespace quord
