#pragma once
// The answer of git_status and how one status entry joins its lists.
#include <git2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/json.hpp"

namespace druvo::git {

struct RepoStatus {
  std::string branch;
  std::uint32_t ahead = 0;
  std::uint32_t behind = 0;
  std::string last_commit;
  std::vector<std::string> conflict_files;
  std::vector<std::string> modified_files;
  std::vector<std::string> staged_files;
  std::vector<std::string> untracked_files;

  bool has_conflicts() const { return !conflict_files.empty(); }
  bool is_dirty() const;
};

// Appends `path` to every list whose flags `flags` carries (each test on
// its own: a file staged and changed again is in two lists). Renames, type
// changes and unreadable files join no list.
void add_status_entry(RepoStatus& status, const std::string& path, unsigned int flags);

// The compact JSON object, keys in the order of the answer.
Json to_json(const RepoStatus& status);

}  // namespace druvo::git
