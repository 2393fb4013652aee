#pragma once
// The rules of the repository discovery scan that need no file system: the
// record it answers, where it starts, which names it never enters, how many
// it reports, the hosting provider of a remote URL and the order of the
// answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace druvo::scan {

struct ScannedRepo {
  std::string path;
  std::string name;
  std::optional<std::string> remote_url;
  std::optional<std::string> branch;
  std::optional<std::string> provider;
};

// {"path","name","remoteUrl","branch","provider"}, null for an absent value.
Json to_json(const ScannedRepo& repo);
Json to_json(const std::vector<ScannedRepo>& repos);

// The usual source folders below the home folder, in walking order; each
// entry is a sequence of folder names.
const std::vector<std::vector<std::string_view>>& repo_scan_roots();

inline constexpr std::uint32_t kDefaultMaxRepos = 80;
inline constexpr std::uint32_t kMaxReposLimit = 200;
inline constexpr int kRootDepthLimit = 5;  // folders six levels below a starting folder are tested
inline constexpr int kHomeDepthLimit = 2;  // three levels below a folder of the home folder

// Names the walk never tests nor enters: any name starting with "." and a
// fixed list of dependency, build, cache and media folders (letter case counts).
bool is_skipped_scan_dir(std::string_view name);

// 80 when absent, else at most 200.
std::uint32_t clamp_max_repos(std::optional<std::uint32_t> requested);

// "github", "bitbucket", "gitlab" or "other", from the text anywhere in the URL.
std::string classify_provider(std::string_view remote_url);

// Stable sort by the lower-cased name, compared byte by byte.
void sort_by_name(std::vector<ScannedRepo>& repos);

}  // namespace druvo::scan
