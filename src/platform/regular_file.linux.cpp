/*
 * Reads a file into memory after checking the opened descriptor, not the path, so the file that
 * was checked is the file that is read. Both public functions go through read_at(), which opens
 * without blocking, applies the type, owner and size rules, then reads to the end under the same
 * size bound.
 */
#include "platform/regular_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {
namespace {

std::string system_error() { return std::strerror(errno); }

Result<std::optional<std::string>> read_at(int folder, const char* name, const std::filesystem::path& shown,
                                           const RegularFileRules& rules) {
  // O_NONBLOCK keeps the open from waiting for a FIFO's writer, and O_NOCTTY keeps a terminal from
  // becoming the controlling one. O_NOFOLLOW covers the last path component; links in earlier
  // folders are still followed.
  const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (rules.follow_link ? 0 : O_NOFOLLOW);
  OwnedHandle file(::openat(folder, name, flags));
  if (!file.valid()) {
    if (errno == ENOENT) return std::optional<std::string>();
    if (errno == ELOOP && !rules.follow_link)
      return make_error(ErrorCode::refused, shown.string() + " is not a regular file");
    return make_error(ErrorCode::io, shown.string() + " cannot be read: " + system_error());
  }
  struct stat st {};
  if (::fstat(fd_of(file), &st) != 0)
    return make_error(ErrorCode::io, shown.string() + " cannot be read: " + system_error());
  if (!S_ISREG(st.st_mode)) return make_error(ErrorCode::refused, shown.string() + " is not a regular file");
  if (rules.own_only && st.st_uid != ::geteuid())
    return make_error(ErrorCode::refused, shown.string() + " belongs to another user");
  const std::size_t max_bytes = rules.max_bytes;
  auto too_large = [&] {
    return make_error(ErrorCode::too_large, shown.string() + " is larger than " + std::to_string(max_bytes) + " bytes");
  };
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return too_large();
  // Read one byte past the size, in case the file grew since fstat; past the
  // bound the file is too large.
  const std::size_t cap = max_bytes == std::numeric_limits<std::size_t>::max() ? max_bytes : max_bytes + 1;
  std::string bytes(std::min(static_cast<std::size_t>(st.st_size), cap - 1) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > max_bytes) return too_large();
      // Doubles up to cap. With max_bytes 10 and a 4-byte file that keeps growing, the buffer goes
      // 5, 10, 11; once 11 bytes are filled the file is too large.
      bytes.resize(bytes.size() > cap / 2 ? cap : bytes.size() * 2);
    }
    ssize_t n = ::read(fd_of(file), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return make_error(ErrorCode::io, shown.string() + " cannot be read: " + system_error());
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return std::optional<std::string>(std::move(bytes));
}

}  // namespace

Result<std::optional<std::string>> read_regular_file_in(NativeHandle folder, const std::string& name,
                                                        const std::filesystem::path& shown,
                                                        const RegularFileRules& rules) {
  return read_at(static_cast<int>(folder), name.c_str(), shown, rules);
}

Result<std::optional<std::string>> read_regular_file(const std::filesystem::path& path, const RegularFileRules& rules) {
  // AT_FDCWD resolves a relative path against the current working folder.
  return read_at(AT_FDCWD, path.c_str(), path, rules);
}

}  // namespace druvo::platform
