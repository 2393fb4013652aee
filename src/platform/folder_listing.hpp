#pragma once
// Listing a folder through an open handle, so that walks test and open its
// children without resolving the whole path again for each one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace druvo::platform {

// Which folder a handle stands for, whatever path reached it.
struct FolderIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FolderIdentity&) const = default;
};

// Whether `path` names a folder, following links. A failed test is no
// folder, nor is a path holding a NUL byte.
bool is_folder(const std::string& path);

class OpenFolder {
 public:
  // The folder at `path`, following links; none when it cannot be opened
  // and listed.
  static std::optional<OpenFolder> open(const std::string& path);

  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder();

  struct Entry {
    std::string_view name;      // valid until the next call of next()
    bool known_folder = false;  // the listing says it is a folder itself
    bool needs_test = false;    // a link, or a kind the listing did not tell
  };

  // The next entry in the order the file system lists them ("." and ".."
  // left out); false at the end or when listing fails.
  bool next(Entry& entry);
  // Whether the listing ended on an error rather than at its end.
  bool failed() const { return failed_; }

  // Whether the entry is a folder, following links.
  bool is_folder(const Entry& entry) const;
  // Whether `relative` (below this folder, links followed) exists.
  bool has(const std::string& relative) const;
  // The child folder `name`, following links.
  std::optional<OpenFolder> open_child(std::string_view name) const;

  std::optional<FolderIdentity> identity() const;

 private:
  friend struct OpenFolderAccess;  // the platform source's view of the handle
  explicit OpenFolder(void* listing) : dir_(listing) {}
  void* dir_ = nullptr;  // the system's listing object
  bool failed_ = false;
};

// The folders open on the path being walked, so that a link leading back
// to one of them is not followed round again.
class FolderTrail {
 public:
  // Puts the folder on the trail; false (and nothing put) when it is on it already.
  bool enter(const OpenFolder& folder) {
    auto id = folder.identity();
    if (id) {
      for (const auto& open : trail_) {
        if (open == id) return false;
      }
    }
    trail_.push_back(id);
    return true;
  }
  // Takes the last folder entered off the trail.
  void leave() { trail_.pop_back(); }

 private:
  std::vector<std::optional<FolderIdentity>> trail_;
};

}  // namespace druvo::platform
