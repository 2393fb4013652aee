#pragma once
// A folder that holds this user's own files (~/.druvo, the store's data
// folder) and the reading and writing of the files in it.
//
// The folder must belong to this user: one that another user owns is
// refused, and one of this user's that lets others in is made 0700 (group
// and others lose every permission) as it is opened. A file in it is read
// only when it is a regular file of this user's within a size bound; it is
// opened without following a link and without waiting, so a link, a FIFO
// or a device in its place is refused at once. Writes go through the
// atomic writer and writers serialise on a lock file beside the file.
// Any thread; one object is used by one thread at a time.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/file_lock.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

// How long a writer waits for another writer's lock before it gives up.
inline constexpr std::chrono::milliseconds kWriterLockPatience{5000};

class PrivateFolder {
 public:
  // The folder at `path` (a link to a folder is followed), created 0700
  // with its missing parents when it does not exist. Errors: "cannot create
  // <path>: <reason>", "cannot open <path>: <reason>", "<path> is not a
  // folder", "<path> belongs to another user (uid <n>)", "cannot make
  // <path> private: <reason>".
  static Result<PrivateFolder> create(const std::filesystem::path& path);
  // The same without creating anything: none when nothing is at `path`.
  static Result<std::optional<PrivateFolder>> open_existing(const std::filesystem::path& path);
  // The folder `relative` below this one (plain names only, checked by the
  // caller), each part opened without following a link and created 0700
  // when missing.
  Result<PrivateFolder> create_below(const std::filesystem::path& relative) const;

  const std::filesystem::path& path() const { return path_; }

  // The bytes of the file `name`: none when it does not exist; an error
  // "<path> is not a regular file", "<path> belongs to another user",
  // "<path> is larger than <n> bytes" or "<path> cannot be read: <reason>".
  Result<std::optional<std::string>> read_file(const std::string& name, std::size_t max_bytes) const;
  // Replaces the file `name` atomically (platform/atomic_file.hpp).
  Result<void> write_file(const std::string& name, std::string_view bytes, std::uint32_t mode = 0600) const;
  // The writers' lock on `name`, a lock file of this user's that is waited
  // for at most kWriterLockPatience (platform/file_lock.hpp).
  Result<FileLock> lock(const std::string& name) const;
  // Removes what killed writers of `name` left; hold the writers' lock.
  void remove_leftover_temporaries(const std::string& name) const;

 private:
  PrivateFolder(OwnedHandle handle, std::filesystem::path path) : handle_(std::move(handle)), path_(std::move(path)) {}
  static Result<PrivateFolder> adopt(OwnedHandle handle, std::filesystem::path path);

  OwnedHandle handle_;
  std::filesystem::path path_;
};

}  // namespace druvo::platform
