/*
 * Replaces a file by filling a temporary in the same folder and renaming it over the target. The
 * path version opens the parent folder and passes it on, so creating, renaming and unlinking all
 * work relative to one open descriptor. The shared name prefix ties the writer to the leftover
 * removal, which finds stale temporaries by it.
 */
#include "platform/atomic_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/descriptor.linux.hpp"
#include "platform/random.hpp"

namespace druvo::platform {

namespace {

std::string temporary_prefix(const std::string& name) { return name + ".tmp-"; }

}  // namespace

Result<OwnedHandle> create_unguessable_file(NativeHandle folder, const std::string& prefix, std::uint32_t mode,
                                            std::string& name) {
  // Starts as EEXIST to enter the loop; only a name collision earns another attempt, eight at
  // most, while other errors end it at once.
  int err = EEXIST;
  for (int attempt = 0; attempt < 8 && err == EEXIST; ++attempt) {
    auto random = random_u64();
    if (!random) return std::move(random).take_error();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*random));
    name = prefix + hex;
    OwnedHandle fd(::openat(static_cast<int>(folder), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            static_cast<mode_t>(mode)));
    if (fd.valid()) return fd;
    err = errno;
  }
  // An empty name tells the writer's `fail` that there is no temporary of its own to unlink.
  name.clear();
  return make_error(ErrorCode::io, std::strerror(err));
}

Result<void> write_file_atomically_in(NativeHandle folder, const std::string& name, const std::filesystem::path& shown,
                                      std::string_view bytes, std::uint32_t mode) {
  int dir = static_cast<int>(folder);
  std::string tmp;
  // `why` is already a string here, so the unlink cannot change the errno text being reported.
  auto fail = [&](const std::string& why) {
    if (!tmp.empty()) ::unlinkat(dir, tmp.c_str(), 0);
    return make_error(ErrorCode::io, "cannot write " + shown.string() + ": " + why);
  };
  auto created = create_unguessable_file(folder, temporary_prefix(name), mode, tmp);
  if (!created) return fail(created.error());
  OwnedHandle fd = std::move(*created);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_of(fd), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::strerror(errno));
    // A write may take fewer bytes than asked: with 10 bytes and 4 taken, the next round starts at
    // offset 4.
    done += static_cast<size_t>(n);
  }
  // The content must reach the disk before the rename, or a crash could leave the name on an
  // incomplete file.
  if (::fsync(fd_of(fd)) != 0 || !fd.close()) return fail(std::strerror(errno));
  if (::renameat(dir, tmp.c_str(), dir, name.c_str()) != 0) return fail(std::strerror(errno));
  ::fsync(dir);
  return {};
}

Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes, std::uint32_t mode) {
  // A bare file name such as "a.json" has no parent, so the current folder is opened.
  std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  OwnedHandle folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return make_error(ErrorCode::io, "cannot write " + path.string() + ": " + std::strerror(errno));
  return write_file_atomically_in(folder.get(), path.filename().string(), path, bytes, mode);
}

void remove_leftover_temporaries_in(NativeHandle folder, const std::string& name) {
  // closedir closes the descriptor it was given, so a duplicate is used and the caller's `folder`
  // stays open. Both share one read position, hence the rewind before listing.
  int listing_fd = ::fcntl(static_cast<int>(folder), F_DUPFD_CLOEXEC, 0);
  if (listing_fd < 0) return;
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(listing_fd), ::closedir);
  if (!listing) {
    ::close(listing_fd);
    return;
  }
  ::rewinddir(listing.get());
  const std::string prefix = temporary_prefix(name);
  while (const dirent* entry = ::readdir(listing.get())) {
    if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
    struct stat st {};
    if (::fstatat(static_cast<int>(folder), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A link (dangling or not) goes as a link; what it names stays.
    if (!S_ISDIR(st.st_mode)) ::unlinkat(static_cast<int>(folder), entry->d_name, 0);
  }
}

}  // namespace druvo::platform
