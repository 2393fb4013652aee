/*
 * Wraps the raw descriptor calls for the two streams: each public function maps the stream to its
 * descriptor, and the size and truncate functions act only after fstat reports a regular file.
 */
#include "platform/standard_streams.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace druvo::platform {
namespace {

int fd_of(StandardStream stream) { return stream == StandardStream::Output ? STDOUT_FILENO : STDERR_FILENO; }

bool is_regular(int fd, struct stat& st) { return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode); }

}  // namespace

void write_all(StandardStream stream, std::string_view text) {
  int fd = fd_of(stream);
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal before any byte was taken is retried; a short write advances `done`, so if 4 of 10
    // bytes go out, the next call offers the remaining 6.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::optional<std::uint64_t> regular_file_size(StandardStream stream) {
  struct stat st {};
  if (!is_regular(fd_of(stream), st)) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

bool truncate_regular_file(StandardStream stream) {
  int fd = fd_of(stream);
  struct stat st {};
  return is_regular(fd, st) && ::ftruncate(fd, 0) == 0;
}

}  // namespace druvo::platform
