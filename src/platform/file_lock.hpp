#pragma once
// An advisory lock that serialises writers of one file across processes:
// an exclusive lock on a lock file beside it, held for the object's life.
// Any thread; a lock is not shared between threads.
#include <filesystem>
#include <utility>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

class FileLock {
 public:
  // Waits for the exclusive lock on `lock_path` (created 0600 when missing).
  static Result<FileLock> acquire(const std::filesystem::path& lock_path);

  FileLock(FileLock&&) = default;
  FileLock& operator=(FileLock&&) = default;

 private:
  explicit FileLock(OwnedHandle file) : file_(std::move(file)) {}
  OwnedHandle file_;  // closing it releases the lock
};

}  // namespace druvo::platform
