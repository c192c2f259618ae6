/*
 * Turns relative names with either slash and in any letter case into paths below one root folder,
 * and lists, reads and changes what lies there. The folder operations pass their names through
 * Resolve, which checks the text, matches it to the disk part by part and then confirms that the
 * result is still under the root. File system failures come back as false, nullopt, 0 or a shorter
 * list. An open file is a separate object: Open or OpenInMemory must succeed before Read, which
 * copies from a mapping, or Write, which goes through the descriptor. Both refresh the length seen
 * on disk before they check the range asked for.
 */
#include "platform/game_folder.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

namespace quord {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// Folds ASCII letters only; bytes from 128 up must match exactly. Folding upwards also sets the
// sort order: '_' (95) comes after 'Z' (90), so "A_" sorts after "AZ" and after "az".
char FoldCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto folded_less = [](char x, char y) {
    // Compared unsigned, so that bytes from 128 up sort after ASCII even where char is signed.
    return static_cast<uint8_t>(FoldCase(x)) < static_cast<uint8_t>(FoldCase(y));
  };
  if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less)) return true;
  if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less)) return false;
  // Names that differ only in case are ordered by their bytes, so the result does not depend on
  // the order the disk gives them in: "SAVE" comes before "Save", since 'A' is 65 and 'a' is 97.
  return a < b;
}

// * matches any run of characters, ? any one character; letters match in either case.
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  size_t n = 0, p = 0;
  // The last star passed in the pattern, and where in the name the text after that star is
  // currently being tried.
  size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || FoldCase(pattern[p]) == FoldCase(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and the rest is tried again. With
      // "A*B" and "AXBB" the star first takes "X", but a B is left over at the end of the pattern;
      // it then takes "XB" and the last B matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The components of a relative path; a trailing separator adds none.
std::vector<std::string> Components(std::string_view relative) {
  // "DATA\MAPS/" gives "DATA" and "MAPS". A doubled separator would give an empty part, so the
  // text must have passed IsSafeRelative first.
  std::vector<std::string> parts;
  std::string part;
  for (char c : relative) {
    if (IsSeparator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// The entry of a folder that a component names: the exact spelling when it exists, else the entry
// that differs only in letter case (the first by name when several do), else the spelling given.
fs::path MatchComponent(const fs::path& folder, const std::string& name) {
  std::error_code error;
  const fs::path exact = folder / name;
  // symlink_status looks at the link itself, so a link whose target is missing still counts as an
  // existing entry.
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  std::string best;
  // A folder that is missing or cannot be read ends the loop at once, and the name is kept as
  // given; this is how a path to something not yet created gets through.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (EqualsIgnoringCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  return best.empty() ? exact : folder / best;
}

}  // namespace

// The root is kept in two forms: as given, for building paths, and with links resolved, for the
// comparison in Resolve. Comparing against the unresolved form would refuse everything when the
// root is itself reached through a link.
GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {
  std::error_code error;
  canonical_root_ = fs::weakly_canonical(fs::absolute(root_, error), error);
}

// A check of the text alone, without touching the disk. "SAVES/" passes; "/SAVES", "A//B",
// "A/../B" and the empty text do not.
bool GameFolder::IsSafeRelative(std::string_view relative) {
  if (relative.empty() || IsSeparator(relative.front())) return false;
  for (char c : relative) {
    const auto byte = static_cast<uint8_t>(c);
    // A colon only ever names a drive ("C:\x", "C:x") in the game's paths.
    if (byte < 32 || byte == 127 || c == ':') return false;
  }
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = start;
    while (end < relative.size() && !IsSeparator(relative[end])) ++end;
    const std::string_view part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;  // a separator at the very end leaves start past the end: no empty component
  }
  return true;
}

// The returned path need not exist, so the same call serves files about to be created. Letter case
// is settled anew at each level, because each lookup needs the real spelling of the folder above
// it.
std::optional<fs::path> GameFolder::Resolve(std::string_view relative) const {
  if (!IsSafeRelative(relative)) return std::nullopt;
  fs::path current = root_;
  for (const std::string& part : Components(relative)) current = MatchComponent(current, part);
  // A symbolic link inside the folder must not lead out of it.
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and accepts a missing tail, where
  // canonical would fail for a new file.
  const fs::path real = fs::weakly_canonical(fs::absolute(current, error), error);
  if (error) return std::nullopt;
  // With the root at /g, a link /g/SAVE to /tmp resolves to /tmp, which is "../tmp" from the root,
  // and is refused for its first part. The path handed back is the one built above, with its links
  // left in.
  const fs::path inside = real.lexically_relative(canonical_root_);
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return current;
}

bool GameFolder::Exists(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  return path && fs::exists(*path, error);
}

bool GameFolder::IsFolder(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  return path && fs::is_directory(*path, error);
}

// 0 stands for a missing file, a folder, a refused name and an empty file alike; Exists tells them
// apart only in part.
int64_t GameFolder::Length(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  if (!path || !fs::is_regular_file(*path, error)) return 0;
  const auto size = fs::file_size(*path, error);
  return error ? 0 : static_cast<int64_t>(size);
}

bool GameFolder::Copy(std::string_view from, std::string_view to) const {
  const auto source = Resolve(from);
  const auto target = Resolve(to);
  if (!source || !target) return false;
  std::error_code error;
  return fs::copy_file(*source, *target, fs::copy_options::overwrite_existing, error) && !error;
}

// False also when there was nothing to delete, since remove reports whether it removed something.
// An empty folder is removed as well.
bool GameFolder::Delete(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  return path && fs::remove(*path, error) && !error;
}

// Makes one level only, so the parent must exist; false when the folder is already there.
bool GameFolder::CreateFolder(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  return path && fs::create_directory(*path, error) && !error;
}

std::vector<std::string> GameFolder::List(std::string_view folder, std::string_view pattern) const {
  std::vector<std::string> names;
  // The empty name means the root here. It has to be handled apart because Resolve refuses empty
  // text.
  const auto path = folder.empty() ? std::optional<fs::path>(root_) : Resolve(folder);
  if (!path) return names;
  std::error_code error;
  // Subfolders are listed along with files. An error part way ends the listing and keeps the names
  // found so far.
  for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), LessIgnoringCase);
  return names;
}

std::optional<std::string> GameFolder::ReadWhole(std::string_view relative) const {
  const auto path = Resolve(relative);
  std::error_code error;
  if (!path || !fs::is_regular_file(*path, error)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Truncates the file before writing, so a failure can leave it empty or cut short;
// WriteWholeOrNothing keeps the old contents in that case.
bool GameFolder::WriteWhole(std::string_view relative, std::string_view bytes) const {
  const auto path = Resolve(relative);
  if (!path) return false;
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the result is taken, because buffered bytes may reach the disk only now and a
  // failure would otherwise go unnoticed.
  out.close();
  return static_cast<bool>(out);
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    // write may take only part of the bytes or be interrupted by a signal before taking any; both
    // continue the loop. A result of 0 counts as failure, so the loop cannot spin without
    // progress.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

bool SyncPath(const fs::path& path) {
  // Opening read-only works for folders too, which lets one routine sync a file's contents and a
  // folder's entries.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// A new file beside `target` that did not exist before, named after it; its descriptor, or -1.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = target;
    temporary += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    // O_EXCL makes the open fail with EEXIST when the name is taken, and only then is the next
    // number tried. For process 1234 the first name beside TACP.EXE is "TACP.EXE.1234-0.tmp".
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool GameFolder::WriteWholeOrNothing(std::string_view relative, std::string_view bytes) const {
  const auto path = Resolve(relative);
  if (!path) return false;
  fs::path temporary;
  const int fd = CreateTemporaryBeside(*path, temporary);
  if (fd < 0) return false;
  // The bytes must be on the disk before the rename; otherwise a crash could leave the final name
  // on a file whose contents never arrived.
  bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  written = ::close(fd) == 0 && written;
  std::error_code error;
  // The temporary file lies in the target's own folder, so the rename stays within one file system
  // and replaces the old file in a single step.
  if (written) fs::rename(temporary, *path, error);
  if (!written || error) {
    fs::remove(temporary, error);
    return false;
  }
  SyncPath(path->parent_path());  // the rename itself; the file is whole either way
  return true;
}

bool GameFolder::Rename(std::string_view from, std::string_view to) const {
  const auto source = Resolve(from);
  const auto target = Resolve(to);
  if (!source || !target) return false;
  std::error_code error;
  fs::rename(*source, *target, error);
  return !error;
}

bool GameFolder::Sync(std::string_view relative) const {
  const auto path = Resolve(relative);
  return path && SyncPath(*path);
}

GameFile::~GameFile() {
  Close();
}

// Assignment closes the current file first, so the members must already hold the values of a
// closed file when it runs.
GameFile::GameFile(GameFile&& other) noexcept {
  *this = std::move(other);
}

GameFile& GameFile::operator=(GameFile&& other) noexcept {
  if (this == &other) return *this;
  Close();
  // The source is left as a closed file: with no descriptor and no mapping, its destructor has
  // nothing to release a second time.
  fd_ = std::exchange(other.fd_, -1);
  read_only_ = std::exchange(other.read_only_, false);
  length_ = std::exchange(other.length_, 0);
  seen_length_ = std::exchange(other.seen_length_, 0);
  map_ = std::exchange(other.map_, nullptr);
  in_memory_ = std::exchange(other.in_memory_, false);
  path_ = std::move(other.path_);
  display_name_ = std::move(other.display_name_);
  other.path_.clear();
  other.display_name_.clear();
  return *this;
}

bool GameFile::Open(const fs::path& path, bool create_missing) {
  // Close clears the display name, so it is carried across; it survives a failed Open too, while
  // any file that was open before is closed either way.
  std::string display_name = std::move(display_name_);
  Close();
  display_name_ = std::move(display_name);
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && create_missing)
    fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  bool read_only = false;
  if (fd < 0 && errno != ENOENT) {  // writing refused (permissions, read-only medium): read only
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    read_only = true;
  }
  if (fd < 0) return false;
  struct stat info {};
  // Opening a folder for writing fails but the read-only retry succeeds, so the kind of file is
  // checked on the descriptor itself.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  const auto length = static_cast<int64_t>(info.st_size);
  const uint8_t* map = nullptr;
  // mmap refuses a length of 0, so an empty file is open with a null map.
  if (length > 0) {
    // A shared mapping shows what Write later puts into the file, so reads need no remapping. Its
    // size stays the length at opening.
    void* mapped = ::mmap(nullptr, static_cast<size_t>(length), PROT_READ, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
      ::close(fd);
      return false;
    }
    map = static_cast<const uint8_t*>(mapped);
  }
  fd_ = fd;
  read_only_ = read_only;
  length_ = length;
  seen_length_ = length;
  map_ = map;
  path_ = path;
  return true;
}

// The bytes are not copied: the caller must keep them alive and in place until Close. Being
// read-only, such a file refuses Write.
void GameFile::OpenInMemory(std::string_view bytes, std::string display_name) {
  Close();
  in_memory_ = true;
  read_only_ = true;
  length_ = static_cast<int64_t>(bytes.size());
  seen_length_ = length_;
  map_ = reinterpret_cast<const uint8_t*>(bytes.data());
  display_name_ = std::move(display_name);
}

void GameFile::Close() {
  // Only a mapping made by Open is unmapped, with the length it was made with; bytes from
  // OpenInMemory belong to the caller. This must come before length_ and in_memory_ are reset.
  if (map_ && !in_memory_) ::munmap(const_cast<uint8_t*>(map_), static_cast<size_t>(length_));
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  read_only_ = false;
  length_ = 0;
  seen_length_ = 0;
  map_ = nullptr;
  in_memory_ = false;
  path_.clear();
  display_name_.clear();
}

int64_t GameFile::CurrentLength() const {
  struct stat info {};
  if (in_memory_) return seen_length_ = length_;  // bytes held in memory keep their length
  // Asks the system each time, since another process may resize the file; -1 when the file is
  // closed or cannot be queried.
  seen_length_ = IsOpen() && ::fstat(fd_, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
  return seen_length_;
}

bool GameFile::Read(int64_t offset, void* buffer, int64_t count) const {
  // The order matters: CurrentLength refreshes seen_length_ before the range is checked. Touching
  // mapped pages past the end of a file that has shrunk would raise SIGBUS.
  if (!IsOpen() || CurrentLength() < 0 || !Contains(offset, count)) return false;
  if (count > 0) std::memcpy(buffer, map_ + offset, static_cast<size_t>(count));
  return true;
}

// A write never reaches past the file's current end: a file that has shrunk underfoot is not
// filled up with zeros to the place of the write.
bool GameFile::Write(int64_t offset, const void* buffer, int64_t count) {
  if (!IsOpen() || read_only_ || CurrentLength() < 0 || !Contains(offset, count)) return false;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  while (count > 0) {
    // Each round continues after the bytes already taken. A failure part way returns false but
    // leaves the earlier bytes written.
    const ssize_t written = ::pwrite(fd_, bytes, static_cast<size_t>(count), static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    offset += written;
    count -= written;
  }
  return true;
}

}  // namespace quord
