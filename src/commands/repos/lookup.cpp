#include "commands/repos/lookup.hpp"

#include <algorithm>

#include "commands/repos/remote_url.hpp"
#include "core/path_text.hpp"
#include "core/unicode_text.hpp"

namespace druvo::scan {
namespace {

// A lower-cased repository name equals the slug as it is or with its
// spaces written as "-"; the slug's own spaces are not replaced.
bool name_equals_slug(std::string_view name, std::string_view slug) {
  std::string lower = text::to_lower(name);
  if (lower == slug) return true;
  std::replace(lower.begin(), lower.end(), ' ', '-');
  return lower == slug;
}

bool ends_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

}  // namespace

std::string lookup_slug(std::string_view slug) { return text::to_lower(text::trim(slug)); }

bool repo_matches(const ScannedRepo& repo, std::string_view slug,
                  const std::optional<std::string>& normalized_clone_url) {
  if (!slug.empty()) {
    if (name_equals_slug(repo.name, slug)) return true;
    if (auto folder = paths::last_component(repo.path); folder && name_equals_slug(*folder, slug)) return true;
  }
  if (!repo.remote_url) return false;
  if (normalized_clone_url && !normalized_clone_url->empty() &&
      remote::same_repo_path(*normalized_clone_url, *repo.remote_url)) {
    return true;
  }
  if (slug.empty()) return false;
  std::string suffix(1, '/');
  suffix += slug;
  return ends_with(remote::normalize_remote_url(*repo.remote_url), suffix);
}

std::optional<std::string> find_repo_match(const std::vector<ScannedRepo>& repos, std::string_view slug,
                                           const std::optional<std::string>& clone_url) {
  std::string wanted = lookup_slug(slug);
  std::optional<std::string> normalized;
  if (clone_url) normalized = remote::normalize_remote_url(*clone_url);
  for (const auto& repo : repos) {
    if (repo_matches(repo, wanted, normalized)) return repo.path;
  }
  return std::nullopt;
}

Result<Json> find_local_repo_in(std::string_view slug, const std::optional<std::string>& clone_url,
                                const ScanEnvironment& env) {
  auto repos = run_repo_scan({}, kLookupMaxRepos, env);
  if (!repos) return std::move(repos).take_error();
  auto path = find_repo_match(*repos, slug, clone_url);
  Json out = Json::object();
  out["found"] = path.has_value();
  out["path"] = path ? Json(*path) : Json(nullptr);
  return out;
}

}  // namespace druvo::scan
