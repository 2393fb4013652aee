/*
 * Lists a folder through a directory stream and looks up its children relative to the stream's
 * descriptor. Opening by path and opening a child both end in one helper that turns a descriptor
 * into a stream, which the folder object then owns and closes. Listing passes on the kind the
 * system reports with each name, so the folder test costs a system call only for links and unknown
 * kinds. A moved-from object holds no stream and can only be assigned to or destroyed.
 */
#include "platform/folder_listing.hpp"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace druvo::platform {

namespace {

// A path holding a NUL byte would name a shorter path to the system.
bool passable(const std::string& path) { return !path.empty() && path.find('\0') == std::string::npos; }

}  // namespace

bool is_folder(const std::string& path) {
  if (!passable(path)) return false;
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The friend named in the class: it reaches the private constructor and the stream for the code
// here.
struct OpenFolderAccess {
  // Takes an open folder descriptor (closed on failure); none for -1.
  static std::optional<OpenFolder> adopt(int fd) {
    if (fd < 0) return std::nullopt;
    // On success the stream takes the descriptor over and closedir closes both; on failure the
    // descriptor is still ours to close.
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      ::close(fd);
      return std::nullopt;
    }
    return OpenFolder(dir);
  }
  static int fd(const OpenFolder& folder) { return ::dirfd(static_cast<DIR*>(folder.dir_)); }
};

namespace {

std::optional<OpenFolder> adopt(int fd) { return OpenFolderAccess::adopt(fd); }

}  // namespace

std::optional<OpenFolder> OpenFolder::open(const std::string& path) {
  if (!passable(path)) return std::nullopt;
  return adopt(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : dir_(std::exchange(other.dir_, nullptr)), failed_(other.failed_) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (dir_ != nullptr) ::closedir(static_cast<DIR*>(dir_));
    dir_ = std::exchange(other.dir_, nullptr);
    failed_ = other.failed_;
  }
  return *this;
}

OpenFolder::~OpenFolder() {
  if (dir_ != nullptr) ::closedir(static_cast<DIR*>(dir_));
}

bool OpenFolder::next(Entry& entry) {
  for (;;) {
    // readdir returns null both at the end and on an error, and sets errno only for the error, so
    // errno must be cleared before each call.
    errno = 0;
    const dirent* d = ::readdir(static_cast<DIR*>(dir_));
    if (d == nullptr) {
      failed_ = errno != 0;
      return false;
    }
    std::string_view name(d->d_name);
    if (name == "." || name == "..") continue;
    // The view points into the stream's own entry, which the next readdir may overwrite.
    entry.name = name;
    entry.known_folder = d->d_type == DT_DIR;
    entry.needs_test = d->d_type == DT_LNK || d->d_type == DT_UNKNOWN;
    return true;
  }
}

bool OpenFolder::is_folder(const Entry& entry) const {
  if (entry.known_folder) return true;
  if (!entry.needs_test) return false;
  struct stat st {};
  std::string name(entry.name);
  // Flags of 0 follow links, so a link to a folder counts as one, while a dangling link fails the
  // call and does not.
  return ::fstatat(OpenFolderAccess::fd(*this), name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode);
}

bool OpenFolder::has(const std::string& relative) const {
  struct stat st {};
  // Links are followed here too, so a dangling link counts as missing.
  return ::fstatat(OpenFolderAccess::fd(*this), relative.c_str(), &st, 0) == 0;
}

std::optional<OpenFolder> OpenFolder::open_child(std::string_view name) const {
  std::string n(name);
  // O_DIRECTORY makes the open fail for anything but a folder, which then comes back as none.
  return adopt(::openat(OpenFolderAccess::fd(*this), n.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

std::optional<FolderIdentity> OpenFolder::identity() const {
  struct stat st {};
  if (::fstat(OpenFolderAccess::fd(*this), &st) != 0) return std::nullopt;
  // Both numbers are needed, because inode numbers repeat from one file system to another.
  return FolderIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace druvo::platform
