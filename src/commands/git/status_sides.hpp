#pragma once
// A repository's status list, and its two halves, HEAD against the index
// and the index against the working folder, and how they join into one
// list. The working-folder half, which tests every tracked file on disk,
// can run as several parts on a small pool of threads, each with a
// repository object of its own.
#include <git2.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "commands/git/workdir_split.hpp"
#include "core/result.hpp"

namespace druvo::git {

// One half of a status: each entry's path and flags, in path order.
using StatusSide = std::vector<std::pair<std::string, unsigned int>>;

// The status of `repo` with the options of git_status (untracked folders
// listed file by file): both halves, or one (`show`); limited to the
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

// The status of `repo` (opened at exactly `path`) as one list in the
// library's order, each entry with the flags of both halves: the very list
// one pass of the library gives. For a large index the working-folder half
// runs in parts on up to `pool.threads` threads, each but the calling one
// with a repository object of its own. The first failing part's error
// fails it.
Result<StatusSide> status_entries(git_repository* repo, const std::string& path, const WorkdirPool& pool);

}  // namespace druvo::git
