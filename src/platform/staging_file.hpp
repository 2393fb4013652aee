#pragma once
// A file that this process fills and reads back before anything else uses
// it (a downloaded package before its signature is checked): created new
// under a random name, 0600, never through a link; filled piece by piece;
// read back as one read-only view of the file's pages, so a large file is
// not held in memory. Removed when the object goes. One thread at a time.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

class StagingFile {
 public:
  // A new empty file in `folder` whose name starts with `prefix`.
  static Result<StagingFile> create(const std::filesystem::path& folder, const std::string& prefix);

  StagingFile(StagingFile&& other) noexcept;
  StagingFile& operator=(StagingFile&& other) noexcept;
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;
  ~StagingFile();

  const std::filesystem::path& path() const { return path_; }
  std::uint64_t size() const { return size_; }

  // Appends `bytes`; "cannot write <path>: <reason>" on failure.
  Result<void> append(std::string_view bytes);
  // The whole content as written so far, valid until the next append or
  // until the object goes.
  Result<std::string_view> view();

 private:
  StagingFile(OwnedHandle file, std::filesystem::path path) : file_(std::move(file)), path_(std::move(path)) {}
  void unmap();
  void discard();

  OwnedHandle file_;
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  void* map_ = nullptr;
  std::uint64_t mapped_ = 0;
};

}  // namespace druvo::platform
