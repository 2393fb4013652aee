#pragma once
// Matching the scan's list against a repository named by slug and, when
// known, clone URL: the first repository in list order that passes any of
// the name, folder, clone URL and slug-suffix tests.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commands/repos/scan.hpp"
#include "commands/repos/scan_rules.hpp"

namespace druvo::scan {

// The slug trimmed of Unicode white space and lower-cased.
std::string lookup_slug(std::string_view slug);

// Whether `repo` is the one asked for. `slug` is a lookup slug;
// `normalized_clone_url` the clone URL's normal form, when one was given.
bool repo_matches(const ScannedRepo& repo, std::string_view slug,
                  const std::optional<std::string>& normalized_clone_url);

// The path of the first matching repository, or none.
std::optional<std::string> find_repo_match(const std::vector<ScannedRepo>& repos, std::string_view slug,
                                           const std::optional<std::string>& clone_url);

// The lookup command's answer {"found", "path"}: a scan with no extra
// folders and at most 150 repositories, then the first match.
inline constexpr std::uint32_t kLookupMaxRepos = 150;
Result<Json> find_local_repo_in(std::string_view slug, const std::optional<std::string>& clone_url,
                                const ScanEnvironment& env);

}  // namespace druvo::scan
