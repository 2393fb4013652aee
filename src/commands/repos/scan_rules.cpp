#include "commands/repos/scan_rules.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/unicode_text.hpp"

namespace druvo::scan {
namespace {

Json text_or_null(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

Json to_json(const ScannedRepo& repo) {
  Json out = Json::object();
  out["path"] = repo.path;
  out["name"] = repo.name;
  out["remoteUrl"] = text_or_null(repo.remote_url);
  out["branch"] = text_or_null(repo.branch);
  out["provider"] = text_or_null(repo.provider);
  return out;
}

Json to_json(const std::vector<ScannedRepo>& repos) {
  Json out = Json::array();
  for (const auto& r : repos) out.push_back(to_json(r));
  return out;
}

const std::vector<std::vector<std::string_view>>& repo_scan_roots() {
  static const std::vector<std::vector<std::string_view>> kRoots = {
      {"Projects"},
      {"projects"},
      {"Developer"},
      {"dev"},
      {"src"},
      {"code"},
      {"repos"},
      {"GitHub"},
      {"Documents", "GitHub"},
      {"Documents", "GitHub", "Social"},
      {"Documents", "GitHub", "Social", "Social"},
      {"Documents", "gitlab"},
      {"Documents", "bitbucket"},
      {"Documents", "Bitbucket"},
      {"gitlab"},
      {"bitbucket"},
      {"Bitbucket"},
      {"Atlassian"},
      {"Druvo"},
      {"druvo"},
      {"work"},
      {"dev", "quarion"},
      {"dev"},
  };
  return kRoots;
}

bool is_skipped_scan_dir(std::string_view name) {
  static constexpr std::array<std::string_view, 26> kNames = {
      "pw",        "env",         "tmp",         "out",          "dist",        "Pods",     "venv",
      "temp",      "build",       "cache",       "Music",        "target",      "vendor",   "Caches",
      "Movies",    "Public",      "Library",     "Desktop",      "coverage",    "Pictures", "Downloads",
      "Documents", "DerivedData", "__pycache__", "node_modules", "Applications"};
  if (name.empty()) return false;
  if (name.front() == '.') return true;
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

std::uint32_t clamp_max_repos(std::optional<std::uint32_t> requested) {
  if (!requested) return kDefaultMaxRepos;
  return std::min(*requested, kMaxReposLimit);
}

std::string classify_provider(std::string_view remote_url) {
  std::string url = text::to_lower(remote_url);
  auto has = [&](std::string_view needle) { return url.find(needle) != std::string::npos; };
  if (has("github.com") || has("github:")) return "github";
  if (has("bitbucket.org") || has("bitbucket.com") || has("bitbucket:")) return "bitbucket";
  if (has("gitlab.com") || has("gitlab:")) return "gitlab";
  return "other";
}

void sort_by_name(std::vector<ScannedRepo>& repos) {
  std::vector<std::pair<std::string, ScannedRepo>> keyed;
  keyed.reserve(repos.size());
  for (auto& r : repos) keyed.emplace_back(text::to_lower(r.name), std::move(r));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  repos.clear();
  for (auto& k : keyed) repos.push_back(std::move(k.second));
}

}  // namespace druvo::scan
