/*
 * Opens or creates a lock file, checks what was opened and takes an exclusive flock on it. The
 * path form opens the parent folder and passes on to the form that works in an open folder, which
 * leaves the waiting to a helper. The checks ask the open descriptor, so they speak of the very
 * file that is then locked, whatever becomes of its name. On an error the descriptor is closed on
 * the way out; on success it moves into the returned lock.
 */
#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

namespace {

// Takes the lock on `fd`, polling while another holder has it until the
// patience runs out.
Result<void> lock_within(int fd, const std::filesystem::path& shown, const LockOptions& options) {
  // Without a patience the kernel does the waiting, and a wait broken by a signal is simply begun
  // again.
  if (!options.patience) {
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR)
        return make_error(ErrorCode::io, "cannot lock " + shown.string() + ": " + std::strerror(errno));
    }
    return {};
  }
  // flock has no timeout of its own, so a bounded wait tries without blocking and sleeps in
  // between. The steady clock keeps the deadline right when the system time is changed.
  auto deadline = std::chrono::steady_clock::now() + *options.patience;
  std::chrono::milliseconds pause(1);
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK)
      return make_error(ErrorCode::io, "cannot lock " + shown.string() + ": " + std::strerror(errno));
    auto now = std::chrono::steady_clock::now();
    // Tested only after a failed try, so a patience of 0 ms still makes one attempt.
    if (now >= deadline) {
      return make_error(ErrorCode::busy, "cannot lock " + shown.string() + ": another writer has held it for " +
                                             std::to_string(options.patience->count()) + " ms");
    }
    // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, each cut to the time left, so a last try
    // is made once the deadline is reached.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  return {};
}

}  // namespace

Result<FileLock> FileLock::acquire_in(NativeHandle folder, const std::string& name, const std::filesystem::path& shown,
                                      const LockOptions& options) {
  // Without O_NONBLOCK a FIFO in the lock file's place would hold the open.
  OwnedHandle owned(::openat(static_cast<int>(folder), name.c_str(),
                             O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
  if (!owned.valid()) return make_error(ErrorCode::io, "cannot open " + shown.string() + ": " + std::strerror(errno));
  int fd = fd_of(owned);
  struct stat st {};
  if (::fstat(fd, &st) != 0)
    return make_error(ErrorCode::io, "cannot open " + shown.string() + ": " + std::strerror(errno));
  // O_NOFOLLOW turns away only links; a FIFO or a device can still be opened and is refused here.
  if (!S_ISREG(st.st_mode)) return make_error(ErrorCode::refused, shown.string() + " is not a regular file");
  if (options.own_file_only && st.st_uid != ::geteuid()) {
    return make_error(ErrorCode::refused,
                      shown.string() + " belongs to another user (uid " + std::to_string(st.st_uid) + ")");
  }
  if (auto locked = lock_within(fd, shown, options); !locked) return std::move(locked).take_error();
  return FileLock(std::move(owned));
}

Result<FileLock> FileLock::acquire(const std::filesystem::path& lock_path, const LockOptions& options) {
  // A bare name such as "x.lock" has no parent path, and opening an empty path would fail.
  std::filesystem::path dir = lock_path.has_parent_path() ? lock_path.parent_path() : std::filesystem::path(".");
  OwnedHandle folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid())
    return make_error(ErrorCode::io, "cannot open " + lock_path.string() + ": " + std::strerror(errno));
  // The folder's handle closes on return; the lock hangs on the file's descriptor alone.
  return acquire_in(folder.get(), lock_path.filename().string(), lock_path, options);
}

}  // namespace druvo::platform
