#pragma once
// The two halves of a repository's status, HEAD against the index and the
// index against the working folder, and how they join into one list. The
// working-folder half, which tests every tracked file on disk, can run as
// several parts on a small pool of threads, each with a repository object
// of its own.
#include <git2.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "commands/git_workdir_split.hpp"
#include "core/result.hpp"

namespace druvo::git {

// One half of a status: each entry's path and flags, in path order.
using StatusSide = std::vector<std::pair<std::string, unsigned int>>;

// One half (`show` is GIT_STATUS_SHOW_INDEX_ONLY or _WORKDIR_ONLY) of the
// status of `repo`, untracked folders listed file by file; limited to the
// literal paths `only` (files or whole folders) unless it is empty.
Result<StatusSide> status_side(git_repository* repo, git_status_show_t show, const std::vector<std::string>& only = {});

// Whether the repository's index sorts its paths without regard to case
// (core.ignorecase), as both halves of its status then do.
bool ignores_case(git_repository* repo);

// Both halves as one list, the way the library pairs them: in path order,
// a path found in both halves once with the flags of both.
StatusSide merge_sides(const StatusSide& staged, const StatusSide& workdir, bool icase);

struct WorkdirPool {
  std::size_t threads = 1;  // the calling thread included
  WorkdirSplitLimits limits;
};

// Up to four threads, as the machine has: each one more reads the whole
// index into fresh memory, and past four that costs more than its share
// of the folder saves. One pass below 4,000 index entries, where opening
// more repositories costs more than the parts save.
WorkdirPool default_workdir_pool();

// The working-folder half of the status of the repository at exactly
// `path`: the same list as one status_side pass, computed in parts on up
// to `pool.threads` threads. The first failing part's error fails it.
Result<StatusSide> workdir_side(const std::string& path, const WorkdirPool& pool);

}  // namespace druvo::git
