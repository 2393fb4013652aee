#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

Result<FileLock> FileLock::acquire(const std::filesystem::path& lock_path) {
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return make_error("cannot open " + lock_path.string() + ": " + std::strerror(errno));
  OwnedHandle owned(fd);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) return make_error("cannot lock " + lock_path.string() + ": " + std::strerror(errno));
  }
  return FileLock(std::move(owned));
}

}  // namespace druvo::platform
