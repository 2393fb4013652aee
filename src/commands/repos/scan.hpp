#pragma once
// The repository discovery scan: the usual source folders below the home
// folder and the caller's extra folders walked deeply, then the home
// folder's own subfolders walked less deeply, each folder with a ".git"
// child read with libgit2 and never entered. Bounded by a time budget, a
// maximum count, depth limits and the skip names.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/repos/scan_rules.hpp"
#include "core/result.hpp"

namespace druvo::scan {

// What a scan takes from outside: the home folder (none when the user has
// none) and its time budgets. Tests pass their own.
struct ScanEnvironment {
  std::optional<std::string> home;
  std::chrono::milliseconds budget{20000};
  std::chrono::milliseconds home_only_budget{10000};  // when the home folder itself was asked for

  // The current user's home folder and the standard budgets.
  static ScanEnvironment current();
};

inline constexpr const char* kNoHomeText = "No home directory";

// The scan, sorted by name; fails only with "No home directory".
Result<std::vector<ScannedRepo>> scan_repos(const std::vector<std::string>& extra_roots, std::uint32_t max_repos,
                                            const ScanEnvironment& env);

// What both commands run: the maximum clamped (80 by default, at most 200),
// then the scan; a failure escaping it becomes "scan join: " and its text.
Result<std::vector<ScannedRepo>> run_repo_scan(const std::vector<std::string>& extra_roots,
                                               std::optional<std::uint32_t> max_repos, const ScanEnvironment& env);

// The record of the repository at exactly `folder`, or none when it cannot
// be opened.
std::optional<ScannedRepo> read_repo_info(const std::string& folder);

}  // namespace druvo::scan
