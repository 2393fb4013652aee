#include "commands/git/status_sides.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <future>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "commands/git/support.hpp"
#include "platform/folder_listing.hpp"

namespace druvo::git {
namespace {

namespace fs = std::filesystem;

// The library's order of paths: bytes compared unsigned, ASCII letters
// folded first when the index ignores case.
int compare_paths(const std::string& a, const std::string& b, bool icase) {
  if (!icase) return a.compare(b);
  auto fold = [](char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u;
  };
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int x = fold(a[i]);
    int y = fold(b[i]);
    if (x != y) return x - y;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// The names in folder `dir` below `root`, when it is a folder itself and
// not a link to one.
std::optional<std::vector<std::string>> list_folder(const fs::path& root, const std::string& dir) {
  const fs::path folder = dir.empty() ? root : root / dir;
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return std::nullopt;
  auto listing = platform::OpenFolder::open(folder.string());
  if (!listing) return std::nullopt;
  std::vector<std::string> names;
  platform::OpenFolder::Entry entry;
  while (listing->next(entry)) names.emplace_back(entry.name);
  if (listing->failed()) return std::nullopt;
  return names;
}

// The parts of the working-folder half for the repository `repo`; one
// empty part (the whole folder) when it is not worth cutting.
std::vector<WorkdirPart> plan_parts(git_repository* repo, const WorkdirSplitLimits& limits) {
  const char* workdir = git_repository_workdir(repo);
  git_index* raw = nullptr;
  if (workdir == nullptr || git_repository_index(&raw, repo) != 0) return std::vector<WorkdirPart>(1);
  Index index(raw);
  const size_t count = git_index_entrycount(index.get());
  if (count < limits.min_entries) return std::vector<WorkdirPart>(1);
  std::vector<std::string_view> paths;
  paths.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const git_index_entry* entry = git_index_get_byindex(index.get(), i);
    if (entry != nullptr && entry->path != nullptr) paths.emplace_back(entry->path);
  }
  const fs::path root(workdir);
  const bool icase = (git_index_caps(index.get()) & GIT_INDEX_CAPABILITY_IGNORE_CASE) != 0;
  return plan_workdir_parts(
      paths, [&root](const std::string& dir) { return list_folder(root, dir); }, limits, icase);
}

// Whether the index file may hold `limits.min_entries` entries (each takes
// at least 62 bytes on disk): a cheap test before any thread starts; the
// plan counts them.
bool large_index(git_repository* repo, const WorkdirSplitLimits& limits) {
  std::error_code ec;
  auto size = fs::file_size(fs::path(git_repository_path(repo)) / "index", ec);
  return !ec && size >= limits.min_entries * 62;
}

// Reads the repository's index now rather than on its first use.
bool load_index(git_repository* repo) {
  git_index* raw = nullptr;
  if (git_repository_index(&raw, repo) != 0) return false;
  Index index(raw);
  return true;
}

// Runs the parts not yet taken, one after another, on `repo`.
void run_parts(git_repository* repo, const std::vector<WorkdirPart>& parts, std::atomic<size_t>& next,
               std::vector<std::optional<Result<StatusSide>>>& results) {
  for (size_t i = next++; i < parts.size(); i = next++) {
    try {
      results[i] = status_side(repo, GIT_STATUS_SHOW_WORKDIR_ONLY, parts[i]);
    } catch (const std::exception& e) {
      results[i].emplace(make_error(ErrorCode::platform, e.what()));
    }
  }
}

}  // namespace

Result<StatusSide> status_side(git_repository* repo, git_status_show_t show, const std::vector<std::string>& only) {
  git_status_options options = GIT_STATUS_OPTIONS_INIT;
  options.show = show;
  options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
  std::vector<char*> pathlist;
  if (!only.empty()) {
    for (const auto& p : only) pathlist.push_back(const_cast<char*>(p.c_str()));
    options.pathspec.strings = pathlist.data();
    options.pathspec.count = pathlist.size();
    // Literal paths, each a file or a whole folder; the walk enters only
    // the folders on the way to them.
    options.flags |= GIT_STATUS_OPT_DISABLE_PATHSPEC_MATCH;
  }
  git_status_list* raw = nullptr;
  int rc = git_status_list_new(&raw, repo, &options);
  StatusList list(raw);
  if (rc != 0) return error(rc);
  StatusSide side;
  size_t count = git_status_list_entrycount(list.get());
  side.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const git_status_entry* entry = git_status_byindex(list.get(), i);
    const git_diff_delta* delta = entry->head_to_index != nullptr ? entry->head_to_index : entry->index_to_workdir;
    const char* p =
        delta != nullptr ? (delta->new_file.path != nullptr ? delta->new_file.path : delta->old_file.path) : nullptr;
    side.emplace_back(p != nullptr ? p : "", entry->status);
  }
  return side;
}

bool ignores_case(git_repository* repo) {
  git_index* raw = nullptr;
  if (git_repository_index(&raw, repo) != 0) return false;
  Index index(raw);
  return (git_index_caps(index.get()) & GIT_INDEX_CAPABILITY_IGNORE_CASE) != 0;
}

StatusSide merge_sides(const StatusSide& staged, const StatusSide& workdir, bool icase) {
  StatusSide out;
  out.reserve(staged.size() + workdir.size());
  size_t i = 0;
  size_t j = 0;
  while (i < staged.size() || j < workdir.size()) {
    // As the library pairs them: one comparison decides, so without regard
    // to case "A" staged and "a" changed are one entry under the staged name.
    const int cmp = j == workdir.size()  ? -1
                    : i == staged.size() ? 1
                                         : compare_paths(staged[i].first, workdir[j].first, icase);
    if (cmp == 0) {
      out.emplace_back(staged[i].first, staged[i].second | workdir[j].second);
      ++i;
      ++j;
    } else if (cmp < 0) {
      out.push_back(staged[i++]);
    } else {
      out.push_back(workdir[j++]);
    }
  }
  return out;
}

WorkdirPool default_workdir_pool() {
  WorkdirPool pool;
  pool.threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  // A few parts per thread, so one slow folder does not hold the rest up.
  pool.limits.parts = pool.threads * 3;
  pool.limits.min_entries = 4000;
  return pool;
}

Result<StatusSide> status_entries(git_repository* repo, const std::string& path, const WorkdirPool& pool) {
  if (pool.threads < 2 || !large_index(repo, pool.limits)) {
    return status_side(repo, GIT_STATUS_SHOW_INDEX_AND_WORKDIR);
  }

  // The helpers open their repositories and read the index while this
  // thread reads its own and cuts the folder into parts; the first helper
  // compares HEAD with the index meanwhile. Then all run the parts.
  std::promise<void> planned;
  std::shared_future<void> plan = planned.get_future().share();
  std::vector<WorkdirPart> parts;
  std::vector<std::optional<Result<StatusSide>>> results;
  std::atomic<size_t> next = 0;
  std::optional<Result<StatusSide>> staged;
  {
    std::vector<std::jthread> helpers;
    try {
      for (size_t t = 1; t < pool.threads; ++t) {
        helpers.emplace_back([&path, plan, &parts, &next, &results, &staged, first = t == 1] {
          // A helper that cannot open the repository leaves its work to
          // the others; the calling thread does whatever is left.
          try {
            auto own = open_exact(path);
            if (!own) return;
            if (first) {
              staged = status_side(own->get(), GIT_STATUS_SHOW_INDEX_ONLY);
            } else if (!load_index(own->get())) {
              return;
            }
            plan.wait();
            run_parts(own->get(), parts, next, results);
          } catch (const std::exception&) {
          }
        });
      }
    } catch (const std::system_error&) {
      // No more threads: the ones started and this one do all the work.
    }
    try {
      parts = plan_parts(repo, pool.limits);
      if (parts.size() < 2) parts.clear();
      results.resize(parts.size());
    } catch (const std::exception&) {
      parts.clear();
      results.clear();
    }
    // Set before any helper may run a part, and set on every path, so no
    // helper waits for ever.
    planned.set_value();
    run_parts(repo, parts, next, results);
  }
  if (parts.empty()) return status_side(repo, GIT_STATUS_SHOW_INDEX_AND_WORKDIR);
  if (!staged) staged = status_side(repo, GIT_STATUS_SHOW_INDEX_ONLY);
  if (!*staged) return std::move(*staged).take_error();

  const bool icase = ignores_case(repo);
  StatusSide workdir;
  for (auto& result : results) {
    if (!result) return make_error(ErrorCode::platform, "status part did not run");
    if (!*result) return std::move(*result).take_error();
    workdir.insert(workdir.end(), std::make_move_iterator((*result)->begin()),
                   std::make_move_iterator((*result)->end()));
  }
  // Each part is in path order, the parts are not: a part may take a
  // piece that cannot share the part before it.
  std::stable_sort(workdir.begin(), workdir.end(),
                   [icase](const auto& a, const auto& b) { return compare_paths(a.first, b.first, icase) < 0; });
  return merge_sides(**staged, workdir, icase);
}

}  // namespace druvo::git
