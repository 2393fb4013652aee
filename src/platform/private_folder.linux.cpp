/*
 * Opens folders as descriptors, checks and tightens them, and reaches the files inside by name
 * relative to the descriptor. One private step does the checking for all ways in: creating by path
 * makes the folder and then opens it as an existing one, and creating below repeats the step for
 * each part of the relative path. Because the descriptor is kept, later reads, writes and locks
 * stay in the checked folder even when its path comes to name another.
 */
#include "platform/private_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.hpp"
#include "platform/descriptor.linux.hpp"
#include "platform/regular_file.hpp"

namespace druvo::platform {

namespace {

std::string system_error() { return std::strerror(errno); }

}  // namespace

// Takes the handle over and closes it on every error. The owner is checked before the permissions
// are touched. A mode of 0755 has the bits 055 for others and becomes 0700; 0550 becomes 0500, as
// the owner's own bits are only kept, not widened; 0500 is left alone.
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
    // Only a missing path, or a link that leads nowhere, counts as nothing there; other failures
    // are errors.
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
  // An error is left to mkdir below, which fails when the parent is missing.
  if (path.has_parent_path() && path.parent_path() != path) std::filesystem::create_directories(path.parent_path(), ec);
  // EEXIST is no error yet: opening it next tells whether a folder is there and whose it is.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    return make_error(ErrorCode::io, "cannot create " + path.string() + ": " + system_error());
  }
  auto folder = open_existing(path);
  if (!folder) return std::move(folder).take_error();
  // Reached when the folder was removed after mkdir, or when the path is a dangling link, which
  // mkdir reports as existing and open as missing.
  if (!*folder) return make_error(ErrorCode::not_found, "cannot open " + path.string() + ": " + std::strerror(ENOENT));
  return std::move(**folder);
}

Result<PrivateFolder> PrivateFolder::create_below(const std::filesystem::path& relative) const {
  std::filesystem::path path = path_;
  // A duplicate, so that the loop can close each folder it leaves without closing this object's
  // own handle.
  OwnedHandle current(::fcntl(fd_of(handle_), F_DUPFD_CLOEXEC, 0));
  if (!current.valid()) return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
  for (const auto& part : relative) {
    // A path with a slash at its end yields an empty last part.
    if (part.empty() || part == ".") continue;
    path /= part;
    if (::mkdirat(fd_of(current), part.c_str(), 0700) != 0 && errno != EEXIST) {
      return make_error(ErrorCode::io, "cannot create " + path.string() + ": " + system_error());
    }
    // Opened relative to the parent just checked, so swapping a folder higher up for a link cannot
    // lead the walk elsewhere.
    OwnedHandle next(::openat(fd_of(current), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!next.valid()) {
      // A file in the part's place gives ENOTDIR; a link, which O_NOFOLLOW turns away, may give
      // either code.
      if (errno == ENOTDIR || errno == ELOOP) return make_error(ErrorCode::refused, path.string() + " is not a folder");
      return make_error(ErrorCode::io, "cannot open " + path.string() + ": " + system_error());
    }
    auto checked = adopt(std::move(next), path);
    if (!checked) return checked;
    // Closes the parent's descriptor and goes on from the child: for "a/b", first a and then b is
    // created, opened and checked.
    current = std::move(checked->handle_);
  }
  return PrivateFolder(std::move(current), std::move(path));
}

Result<std::optional<std::string>> PrivateFolder::read_file(const std::string& name, std::size_t max_bytes) const {
  return read_regular_file_in(handle_.get(), name, path_ / name,
                              {.max_bytes = max_bytes, .follow_link = false, .own_only = true});
}

Result<void> PrivateFolder::write_file(const std::string& name, std::string_view bytes, std::uint32_t mode) const {
  return write_file_atomically_in(handle_.get(), name, path_ / name, bytes, mode);
}

Result<FileLock> PrivateFolder::lock(const std::string& name) const {
  // The true is own_file_only: a lock file of another user is refused before any waiting starts.
  return FileLock::acquire_in(handle_.get(), name, path_ / name, {kWriterLockPatience, true});
}

void PrivateFolder::remove_leftover_temporaries(const std::string& name) const {
  remove_leftover_temporaries_in(handle_.get(), name);
}

}  // namespace druvo::platform
