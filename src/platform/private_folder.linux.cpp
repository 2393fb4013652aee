#include "platform/private_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.hpp"
#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

namespace {

std::string system_error() { return std::strerror(errno); }

}  // namespace

Result<PrivateFolder> PrivateFolder::adopt(OwnedHandle handle, std::filesystem::path path) {
  struct stat st {};
  if (::fstat(fd_of(handle), &st) != 0)
    return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
  if (!S_ISDIR(st.st_mode)) return make_error(ErrorCode::refused, path.string() + " is not a folder");
  if (st.st_uid != ::geteuid()) {
    return make_error(ErrorCode::refused,
                      path.string() + " belongs to another user (uid " + std::to_string(st.st_uid) + ")");
  }
  // A read-only file system lets no one in to write either.
  if ((st.st_mode & 077) != 0 && ::fchmod(fd_of(handle), st.st_mode & 0700) != 0 && errno != EROFS) {
    return make_error(ErrorCode::io, "cannot make " + path.string() + " private: " + system_error());
  }
  return PrivateFolder(std::move(handle), std::move(path));
}

Result<std::optional<PrivateFolder>> PrivateFolder::open_existing(const std::filesystem::path& path) {
  OwnedHandle handle(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!handle.valid()) {
    if (errno == ENOENT) return std::optional<PrivateFolder>();
    if (errno == ENOTDIR) return make_error(ErrorCode::refused, path.string() + " is not a folder");
    return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
  }
  auto folder = adopt(std::move(handle), path);
  if (!folder) return std::move(folder).take_error();
  return std::optional<PrivateFolder>(std::move(*folder));
}

Result<PrivateFolder> PrivateFolder::create(const std::filesystem::path& path) {
  std::error_code ec;
  if (path.has_parent_path() && path.parent_path() != path) std::filesystem::create_directories(path.parent_path(), ec);
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return make_error(ErrorCode::io, "cannot create " + path.string() + ": " + system_error());
  }
  auto folder = open_existing(path);
  if (!folder) return std::move(folder).take_error();
  if (!*folder) return make_error(ErrorCode::not_found, "cannot open " + path.string() + ": " + std::strerror(ENOENT));
  return std::move(**folder);
}

Result<PrivateFolder> PrivateFolder::create_below(const std::filesystem::path& relative) const {
  std::filesystem::path path = path_;
  OwnedHandle current(::fcntl(fd_of(handle_), F_DUPFD_CLOEXEC, 0));
  if (!current.valid()) return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
  for (const auto& part : relative) {
    if (part.empty() || part == ".") continue;
    path /= part;
    if (::mkdirat(fd_of(current), part.c_str(), 0700) != 0 && errno != EEXIST) {
      return make_error(ErrorCode::io, "cannot create " + path.string() + ": " + system_error());
    }
    OwnedHandle next(::openat(fd_of(current), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      if (errno == ENOTDIR || errno == ELOOP) return make_error(ErrorCode::refused, path.string() + " is not a folder");
      return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
    }
    auto checked = adopt(std::move(next), path);
    if (!checked) return checked;
    current = std::move(checked->handle_);
  }
  return PrivateFolder(std::move(current), std::move(path));
}

Result<std::optional<std::string>> PrivateFolder::read_file(const std::string& name, std::size_t max_bytes) const {
  const std::filesystem::path shown = path_ / name;
  OwnedHandle file(::openat(fd_of(handle_), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!file.valid()) {
    if (errno == ENOENT) return std::optional<std::string>();
    if (errno == ELOOP) return make_error(ErrorCode::refused, shown.string() + " is not a regular file");
    return make_error(ErrorCode::io, shown.string() + " cannot be read: " + system_error());
  }
  struct stat st {};
  if (::fstat(fd_of(file), &st) != 0)
    return make_error(ErrorCode::io, shown.string() + " cannot be read: " + system_error());
  if (!S_ISREG(st.st_mode)) return make_error(ErrorCode::refused, shown.string() + " is not a regular file");
  if (st.st_uid != ::geteuid()) return make_error(ErrorCode::refused, shown.string() + " belongs to another user");
  auto too_large = [&] {
    return make_error(ErrorCode::too_large, shown.string() + " is larger than " + std::to_string(max_bytes) + " bytes");
  };
  if (static_cast<std::uint64_t>(st.st_size) > max_bytes) return too_large();
  // Read one byte past the bound, in case the file grew since fstat.
  std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      if (bytes.size() > max_bytes) return too_large();
      bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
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

Result<void> PrivateFolder::write_file(const std::string& name, std::string_view bytes, std::uint32_t mode) const {
  return write_file_atomically_in(handle_.get(), name, path_ / name, bytes, mode);
}

Result<FileLock> PrivateFolder::lock(const std::string& name) const {
  return FileLock::acquire_in(handle_.get(), name, path_ / name, {kWriterLockPatience, true});
}

void PrivateFolder::remove_leftover_temporaries(const std::string& name) const {
  remove_leftover_temporaries_in(handle_.get(), name);
}

}  // namespace druvo::platform
