/*
 * Keeps a file, its path and an optional read-only mapping together under one owner. append()
 * drops the mapping and writes at the end; view() maps the content again on demand. The path
 * doubles as the mark of ownership: while it is set, discard() unlinks the file.
 */
#include "platform/staging_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.hpp"
#include "platform/descriptor.linux.hpp"

namespace druvo::platform {

Result<StagingFile> StagingFile::create(const std::filesystem::path& folder, const std::string& prefix) {
  OwnedHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return make_error(ErrorCode::io, "cannot open " + folder.string() + ": " + std::strerror(errno));
  std::string name;
  auto file = create_unguessable_file(dir.get(), prefix, 0600, name);
  if (!file) return with_context("cannot create a file in " + folder.string() + ": ", std::move(file).take_error());
  return StagingFile(std::move(*file), folder / name);
}

StagingFile::StagingFile(StagingFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      size_(other.size_),
      map_(other.map_),
      mapped_(other.mapped_) {
  // An empty path stops the moved-from object from deleting the file, and a null map from
  // unmapping pages now owned here.
  other.path_.clear();
  other.map_ = nullptr;
  other.mapped_ = 0;
}

StagingFile& StagingFile::operator=(StagingFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is unmapped, closed and deleted before the new one is taken over.
    discard();
    file_ = std::move(other.file_);
    path_ = std::move(other.path_);
    size_ = other.size_;
    map_ = other.map_;
    mapped_ = other.mapped_;
    other.path_.clear();
    other.map_ = nullptr;
    other.mapped_ = 0;
  }
  return *this;
}

StagingFile::~StagingFile() { discard(); }

void StagingFile::unmap() {
  if (map_ != nullptr) ::munmap(map_, mapped_);
  map_ = nullptr;
  mapped_ = 0;
}

void StagingFile::discard() {
  unmap();
  file_.reset();
  if (!path_.empty()) ::unlink(path_.c_str());
  path_.clear();
}

Result<void> StagingFile::append(std::string_view bytes) {
  // An existing mapping covers just the old size; dropping it makes the next view() map the new
  // one.
  unmap();
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_of(file_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return make_error(ErrorCode::io, "cannot write " + path_.string() + ": " + std::strerror(errno));
    bytes.remove_prefix(static_cast<size_t>(n));
    // Counted per write, so after a failure size_ still includes the bytes that were written.
    size_ += static_cast<std::uint64_t>(n);
  }
  return {};
}

Result<std::string_view> StagingFile::view() {
  // mmap refuses a length of zero, so an empty file is answered without a mapping.
  if (size_ == 0) return std::string_view();
  if (map_ == nullptr) {
    void* map = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_of(file_), 0);
    if (map == MAP_FAILED)
      return make_error(ErrorCode::io, "cannot read " + path_.string() + ": " + std::strerror(errno));
    map_ = map;
    // munmap needs this length later. Repeated calls without an append reuse the same mapping.
    mapped_ = size_;
  }
  return std::string_view(static_cast<const char*>(map_), size_);
}

}  // namespace druvo::platform
