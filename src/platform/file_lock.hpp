#pragma once
// An advisory lock that serialises writers of one file across processes:
// an exclusive lock on a lock file beside it, held for the object's life.
// Any thread; a lock is not shared between threads.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

struct LockOptions {
  // How long to wait for another holder to let go; none waits for as long
  // as it takes.
  std::optional<std::chrono::milliseconds> patience;
  // Refuse a lock file that another user owns (one planted to hold this
  // user's writers up).
  bool own_file_only = false;
};

class FileLock {
 public:
  // Takes the exclusive lock on `lock_path` (created 0600 when missing).
  // The lock file is opened without following a link and must be a regular
  // file. Errors: "cannot open <path>: <reason>", "<path> is not a regular
  // file", "<path> belongs to another user", "cannot lock <path>: another
  // writer has held it for <n> ms".
  static Result<FileLock> acquire(const std::filesystem::path& lock_path, const LockOptions& options = {});
  // The same for the lock file `name` in the open folder `folder`; `shown`
  // is its path for the error texts.
  static Result<FileLock> acquire_in(NativeHandle folder, const std::string& name, const std::filesystem::path& shown,
                                     const LockOptions& options);

  FileLock(FileLock&&) = default;
  FileLock& operator=(FileLock&&) = default;

 private:
  explicit FileLock(OwnedHandle file) : file_(std::move(file)) {}
  OwnedHandle file_;  // closing it releases the lock
};

}  // namespace druvo::platform
