#include "platform/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

namespace {

std::string temporary_prefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp-"; }

}  // namespace

Result<void> write_file_atomically(const std::filesystem::path& path, const std::string& bytes, std::uint32_t mode) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = path;
  tmp.replace_filename(temporary_prefix(path) + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  auto fail = [&](int err) {
    ::unlink(tmp.c_str());
    return make_error("cannot write " + path.string() + ": " + std::strerror(err));
  };
  OwnedHandle fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (!fd.valid()) return make_error("cannot write " + path.string() + ": " + std::strerror(errno));
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_of(fd), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd_of(fd)) != 0 || !fd.close()) return fail(errno);
  if (::rename(tmp.c_str(), path.c_str()) != 0) return fail(errno);
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  OwnedHandle dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dfd.valid()) ::fsync(fd_of(dfd));
  return {};
}

void remove_leftover_temporaries(const std::filesystem::path& path) {
  std::string prefix = temporary_prefix(path);
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace druvo::platform
