#include "commands/repos/scan.hpp"

#include <exception>
#include <unordered_set>

#include "commands/git/support.hpp"
#include "commands/repos/remote_url.hpp"
#include "core/path_text.hpp"
#include "core/unicode_text.hpp"
#include "platform/folder_listing.hpp"
#include "platform/folders.hpp"

namespace druvo::scan {
namespace {

using Clock = std::chrono::steady_clock;
using platform::OpenFolder;

const std::string kGitMarker = ".git";

std::optional<std::string> valid_text(const char* s) {
  if (s == nullptr) return std::nullopt;
  std::string text(s);
  if (!git::is_utf8(text)) return std::nullopt;
  return text;
}

// One scan's state: what was found, which path texts were reported, the
// deadline and the folders open on the path being walked (so that a link
// back to one of them is not followed round again).
class Walk {
 public:
  Walk(std::uint32_t max, Clock::time_point deadline) : max_(max), deadline_(deadline) {}

  bool should_stop() const { return found_.size() >= max_ || Clock::now() >= deadline_; }

  void report(const std::string& folder) {
    auto info = read_repo_info(folder);
    if (info && reported_.insert(info->path).second) found_.push_back(std::move(*info));
  }

  void take_start_folder(const std::string& path_text, int limit) {
    if (!platform::is_folder(path_text)) return;
    auto folder = OpenFolder::open(path_text);
    if (!folder) return;
    if (folder->has(kGitMarker)) {
      report(path_text);
      return;
    }
    std::string path = path_text;
    enter(*folder, path, 0, limit);
  }

  void home_pass(const std::string& home) {
    auto folder = OpenFolder::open(home);
    if (!folder) return;
    trail_.enter(*folder);
    std::string path = home;
    OpenFolder::Entry entry;
    while (folder->next(entry)) {
      if (should_stop()) break;
      if (is_skipped_scan_dir(entry.name) || !folder->is_folder(entry)) continue;
      visit(*folder, path, entry.name, 0, kHomeDepthLimit);
    }
    trail_.leave();
  }

  std::vector<ScannedRepo> take_found() { return std::move(found_); }

 private:
  void enter(OpenFolder& folder, std::string& path, int depth, int limit) {
    if (!trail_.enter(folder)) return;
    walk(folder, path, depth, limit);
    trail_.leave();
  }

  void walk(OpenFolder& folder, std::string& path, int depth, int limit) {
    if (depth > limit || should_stop()) return;
    OpenFolder::Entry entry;
    while (folder.next(entry)) {
      if (should_stop()) return;
      if (is_skipped_scan_dir(entry.name) || !folder.is_folder(entry)) continue;
      visit(folder, path, entry.name, depth + 1, limit);
    }
  }

  // The child folder `name` of `parent`: a repository, reported and not
  // entered, or walked at `child_depth` when that is within `limit`.
  void visit(OpenFolder& parent, std::string& path, std::string_view name, int child_depth, int limit) {
    std::size_t keep = path.size();
    paths::append(path, name);
    marker_.assign(name);
    marker_ += '/';
    marker_ += kGitMarker;
    if (parent.has(marker_)) {
      report(path);
    } else if (child_depth <= limit) {
      if (auto child = parent.open_child(name)) enter(*child, path, child_depth, limit);
    }
    path.resize(keep);
  }

  std::uint32_t max_;
  Clock::time_point deadline_;
  std::vector<ScannedRepo> found_;
  std::unordered_set<std::string> reported_;
  platform::FolderTrail trail_;
  std::string marker_;  // "<name>/.git", reused
};

}  // namespace

ScanEnvironment ScanEnvironment::current() {
  ScanEnvironment env;
  if (auto home = platform::home_folder()) env.home = home->string();
  return env;
}

std::optional<ScannedRepo> read_repo_info(const std::string& folder) {
  auto repo = git::open_exact(folder);
  if (!repo) return std::nullopt;
  ScannedRepo info;
  info.path = text::utf8_lossy(folder);
  auto last = paths::last_component(info.path);
  info.name = last ? std::string(*last) : info.path;

  if (auto head = git::resolve_head(repo->get())) info.branch = valid_text(git_reference_shorthand(head->get()));
  // Read from the configuration as written: the remote lookup would apply
  // "insteadOf" rewrites (and the library's multivar lookup behind it
  // leaks its regex match data on every call).
  git_config* config_raw = nullptr;
  if (git_repository_config_snapshot(&config_raw, repo->get()) == 0) {
    git::Config config(config_raw);
    const char* url = nullptr;
    if (git_config_get_string(&url, config.get(), "remote.origin.url") == 0) {
      if (auto text = valid_text(url)) info.remote_url = remote::without_url_secret(*text);
    }
  }
  if (info.remote_url) info.provider = classify_provider(*info.remote_url);
  return info;
}

Result<std::vector<ScannedRepo>> scan_repos(const std::vector<std::string>& extra_roots, std::uint32_t max_repos,
                                            const ScanEnvironment& env) {
  if (!env.home) return make_error(ErrorCode::not_found, kNoHomeText);
  const std::string& home = *env.home;

  std::vector<std::string> roots;
  for (const auto& entry : repo_scan_roots()) {
    std::string path = home;
    for (auto name : entry) paths::append(path, name);
    roots.push_back(std::move(path));
  }
  bool home_requested = false;
  for (const auto& extra : extra_roots) {
    std::string trimmed(text::trim(text::utf8_lossy(extra)));
    if (trimmed.empty()) continue;
    if (paths::same_path(trimmed, home)) {
      home_requested = true;
    } else {
      roots.push_back(std::move(trimmed));
    }
  }
  if (home_requested) roots.clear();

  std::vector<std::string> unique;
  for (auto& root : roots) {
    bool seen = false;
    for (const auto& kept : unique) {
      if (paths::same_path(kept, root)) {
        seen = true;
        break;
      }
    }
    if (!seen) unique.push_back(std::move(root));
  }

  Walk walk(max_repos, Clock::now() + (home_requested ? env.home_only_budget : env.budget));
  for (const auto& root : unique) {
    if (walk.should_stop()) break;
    walk.take_start_folder(root, kRootDepthLimit);
  }
  if (!walk.should_stop()) walk.home_pass(home);

  std::vector<ScannedRepo> found = walk.take_found();
  sort_by_name(found);
  return found;
}

Result<std::vector<ScannedRepo>> run_repo_scan(const std::vector<std::string>& extra_roots,
                                               std::optional<std::uint32_t> max_repos, const ScanEnvironment& env) {
  try {
    return scan_repos(extra_roots, clamp_max_repos(max_repos), env);
  } catch (const std::exception& e) {
    return make_error(ErrorCode::platform, std::string("scan join: ") + e.what());
  } catch (...) {
    return make_error(ErrorCode::platform, "scan join: the scan failed");
  }
}

}  // namespace druvo::scan
