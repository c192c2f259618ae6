#pragma once
// The immutable flag of a file (what chattr +i sets), for tests of writes that the system refuses
// even through a file that is already open for writing. Setting it needs root and a file system
// that has it (ext2/3/4 and alike); tests skip when it cannot be set.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace quord::testing {

// False when the flag cannot be changed.
inline bool SetImmutable(const std::filesystem::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// Whether files in this folder can be made immutable here, tried on a scratch file.
inline bool CanSetImmutableIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "immutable.probe";
  std::ofstream(probe) << "x";
  const bool can = SetImmutable(probe, true) && SetImmutable(probe, false);
  std::error_code ignored;
  std::filesystem::remove(probe, ignored);
  return can;
}

// Makes a file immutable and takes the flag off again however the test ends, so that its folder
// can be removed.
class ImmutableWhileAlive {
 public:
  explicit ImmutableWhileAlive(std::filesystem::path path) : path_(std::move(path)) {}
  ~ImmutableWhileAlive() { SetImmutable(path_, false); }
  ImmutableWhileAlive(const ImmutableWhileAlive&) = delete;
  ImmutableWhileAlive& operator=(const ImmutableWhileAlive&) = delete;
  bool Set() { return SetImmutable(path_, true); }

 private:
  std::filesystem::path path_;
};

}  // namespace quord::testing
