#pragma once
// A small disk of its own for tests of a full disk: a tmpfs mounted on a fresh temporary folder,
// whose size can be changed while files lie on it. Mounting needs root powers; when it is refused
// Mounted() is false and the test should skip.
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

namespace quord::testing {

class ScratchDisk {
 public:
  explicit ScratchDisk(int64_t bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quord-disk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    path_ = pattern;
    mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, SizeOption(bytes).c_str()) == 0;
  }
  ~ScratchDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchDisk(const ScratchDisk&) = delete;
  ScratchDisk& operator=(const ScratchDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::filesystem::path& path() const { return path_; }

  // The room files take on the disk: whole pages.
  static int64_t Room(int64_t bytes) {
    const int64_t page = ::sysconf(_SC_PAGESIZE);
    return (bytes + page - 1) / page * page;
  }
  int64_t Used() const {
    struct statvfs info {};
    if (::statvfs(path_.c_str(), &info) != 0) return -1;
    return static_cast<int64_t>((info.f_blocks - info.f_bfree) * info.f_frsize);
  }
  // Leaves exactly `free_bytes` (whole pages) free beside what lies on the disk now.
  bool LeaveFree(int64_t free_bytes) {
    const std::string size = SizeOption(Used() + Room(free_bytes));
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT, size.c_str()) == 0;
  }

 private:
  static std::string SizeOption(int64_t bytes) { return "size=" + std::to_string(Room(bytes)); }

  std::filesystem::path path_;
  bool mounted_ = false;
};

}  // namespace quord::testing
