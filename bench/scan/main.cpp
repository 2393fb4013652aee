// The repository scan over a generated home folder of 50,000 folders and
// 300 repositories, against `find` doing the same pruned walk in the same
// run. Prints both times and their ratio; the goal is within 1.5x of find.
#include <git2.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../support/timing.hpp"
#include "commands/git/support.hpp"
#include "commands/repos/scan.hpp"
#include "commands/repos/scan_rules.hpp"
#include "core/path_text.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using druvo::scan::ScanEnvironment;

namespace {

using druvo::bench::median;
using druvo::bench::millis;

constexpr int kFolders = 50000;
constexpr int kRepos = 300;

// Folder names that find_argv tells find not to enter. The comparison is fair only while this list
// agrees with the names the scan itself skips.
const char* const kSkipNames[] = {"pw",           "env",         "tmp",       "out",       "dist",        "Pods",
                                  "venv",         "temp",        "build",     "cache",     "Music",       "target",
                                  "vendor",       "Caches",      "Movies",    "Public",    "Library",     "Desktop",
                                  "coverage",     "Pictures",    "Downloads", "Documents", "DerivedData", "__pycache__",
                                  "node_modules", "Applications"};

// The generated tree and its running totals. `folders` is also the stop signal for every loop that
// makes more, so folders have to be created through make().
struct Home {
  fs::path root;
  int folders = 0;
  std::vector<fs::path> leaves = {};  // folders within the scan's reach that hold no folder

  // create_directory makes a single level, so the parent must exist already; callers work from the
  // top down.
  void make(const fs::path& p) {
    fs::create_directory(p);
    ++folders;
  }

  // A tree of `fanout` children per folder, `depth` levels below `top`.
  void tree(const fs::path& top, int fanout, int depth, bool reachable) {
    if (folders >= kFolders) return;
    // Only the bottom level becomes a leaf, and only in trees the scan is meant to reach.
    // Repositories go into leaves alone, so none lies inside another or in a pruned tree.
    if (depth == 0) {
      if (reachable) leaves.push_back(top);
      return;
    }
    // With fanout 5 and depth 5 this makes 5 + 25 + 125 + 625 + 3125 = 3905 folders, 3125 of them
    // leaves. The count is checked before each folder, so the total cannot pass kFolders.
    for (int i = 0; i < fanout && folders < kFolders; ++i) {
      std::string name(1, 'd');
      name += std::to_string(i);
      fs::path child = top / name;
      make(child);
      tree(child, fanout, depth - 1, reachable);
    }
  }
};

Home generate(const fs::path& root) {
  Home h{.root = root};
  // Source folders walked six levels deep, folders of the home pass walked
  // four levels below home, and big dependency and cache trees pruned by name.
  for (const char* top : {"Projects", "dev", "src", "code", "work", "GitHub", "repos"}) {
    h.make(root / top);
    h.tree(root / top, 5, 5, true);
  }
  h.make(root / "Documents");
  h.make(root / "Documents" / "GitHub");
  h.tree(root / "Documents" / "GitHub", 4, 4, true);
  for (int i = 0; i < 12; ++i) {
    std::string name = "area";
    name += std::to_string(i);
    fs::path area = root / name;
    h.make(area);
    h.tree(area, 4, 3, true);
  }
  // Marked unreachable: these folders cost time only if a walk fails to prune node_modules, and
  // they never receive a repository.
  h.make(root / "Projects" / "node_modules");
  h.tree(root / "Projects" / "node_modules", 6, 4, false);
  h.make(root / ".cache");
  // Fills up to the exact total. The trees above come to 30260 folders and a full bucket holds 1 +
  // 8 + 64 = 73, so the 271st bucket is cut short at 50000.
  for (int i = 0; h.folders < kFolders; ++i) {
    std::string name(1, 'b');
    name += std::to_string(i);
    fs::path bucket = root / ".cache" / name;
    h.make(bucket);
    h.tree(bucket, 8, 2, false);
  }
  return h;
}

void make_repos(Home& h) {
  std::mt19937 rng(42);
  // Leaves are listed in the order they were made, so without the shuffle all 300 repositories
  // would end up under Projects. The fixed seed keeps the choice the same between runs of one
  // build.
  std::shuffle(h.leaves.begin(), h.leaves.end(), rng);
  druvo::git::ensure_libgit2();
  // The second condition guards the index; the tree above offers 22899 leaves, so all kRepos are
  // created.
  for (int i = 0; i < kRepos && i < static_cast<int>(h.leaves.size()); ++i) {
    git_repository* repo = nullptr;
    if (git_repository_init(&repo, h.leaves[static_cast<size_t>(i)].c_str(), 0) != 0) {
      std::fprintf(stderr, "init failed: %s\n", druvo::git::error_text(-1).c_str());
      std::exit(1);
    }
    git_remote* remote = nullptr;
    std::string url = "git@github.com:org/repo" + std::to_string(i) + ".git";
    git_remote_create(&remote, repo, "origin", url.c_str());
    git_remote_free(remote);
    git_repository_free(repo);
  }
}

// find over the starting folders to depth 7 and over the home folder to
// depth 5, printing each ".git" and pruning it, hidden names and skip names.
std::vector<std::string> find_argv(const std::vector<std::string>& starts, int max_depth) {
  std::vector<std::string> argv = {"find"};
  argv.insert(argv.end(), starts.begin(), starts.end());
  // -mindepth 1 keeps the tests away from the starting points themselves, so a start is entered
  // even if its own name is on the skip list.
  for (const char* a : {"-mindepth", "1", "-maxdepth"}) argv.emplace_back(a);
  argv.push_back(std::to_string(max_depth));
  // The .git test has to come first: ".*" matches .git as well and would prune it unprinted. The
  // parentheses need no escaping, as no shell reads these arguments.
  for (const char* a : {"(", "-name", ".git", "-print", "-prune", ")", "-o", "(", "-name", ".*"}) argv.emplace_back(a);
  for (const char* n : kSkipNames) {
    argv.emplace_back("-o");
    argv.emplace_back("-name");
    argv.emplace_back(n);
  }
  for (const char* a : {")", "-prune"}) argv.emplace_back(a);
  return argv;
}

}  // namespace

int main() {
  std::string tmpl = (fs::temp_directory_path() / "druvo-bench-scan-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) return 1;
  fs::path root = tmpl;
  Home home = generate(root);
  make_repos(home);
  std::printf("generated %d folders, %d repositories under %s\n", home.folders, kRepos, root.c_str());

  std::vector<std::string> starts;
  // The starting points come from the scan's own list, so both programs begin in the same places.
  // Missing folders are left out because find reports an error for them, and repeated ones because
  // it would walk them twice.
  for (const auto& entry : druvo::scan::repo_scan_roots()) {
    std::string p = root.string();
    for (auto name : entry) druvo::paths::append(p, name);
    bool seen = std::find(starts.begin(), starts.end(), p) != starts.end();
    if (!seen && fs::is_directory(p)) starts.push_back(p);
  }
  // The deepest leaves lie five levels below a starting folder, which puts their .git at level 6,
  // within the 7 allowed. An area leaf is four levels below home, so its .git is at level 5, just
  // inside the second limit.
  auto find_roots = find_argv(starts, 7);
  auto find_home = find_argv({root.string()}, 5);

  ScanEnvironment env;
  env.home = root.string();
  env.budget = std::chrono::seconds(120);
  std::size_t scanned = 0;
  std::size_t found_by_find = 0;
  auto run_scan = [&] {
    auto r = druvo::scan::scan_repos({}, 100000, env);
    // A failed scan counts as zero repositories, so the check after the timing rejects it.
    scanned = r.ok() ? r->size() : 0;
  };
  auto run_find = [&] {
    druvo::platform::RunOptions opts;
    auto a = druvo::platform::run_capture(find_roots, opts);
    auto b = druvo::platform::run_capture(find_home, opts);
    if (!a.ok() || !b.ok()) {
      std::fprintf(stderr, "find could not run\n");
      std::exit(1);
    }
    // Repositories below starting folders are printed by both walks.
    std::vector<std::string> lines;
    for (const std::string* out : {&a->stdout_text, &b->stdout_text}) {
      std::size_t start = 0;
      while (start < out->size()) {
        std::size_t end = out->find('\n', start);
        lines.push_back(out->substr(start, end - start));
        start = end + 1;
      }
    }
    // unique removes only neighbouring duplicates, so the lines must be sorted first. This work is
    // part of the time measured for find.
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    found_by_find = lines.size();
  };

  run_scan();  // warm the caches for both
  run_find();
  std::vector<double> scan_ms, find_ms;
  // Scan and find alternate, so a slow spell of the machine is likely to hit both, and the median
  // of seven ignores single outliers.
  for (int i = 0; i < 7; ++i) {
    scan_ms.push_back(millis(run_scan));
    find_ms.push_back(millis(run_find));
  }
  std::error_code ec;
  fs::remove_all(root, ec);

  // Each side must have found all the repositories, since a walk that misses some would look
  // faster than it is. The counts are from the last round.
  if (scanned != static_cast<std::size_t>(kRepos) || found_by_find != static_cast<std::size_t>(kRepos)) {
    std::fprintf(stderr, "mismatch: scan found %zu, find found %zu, expected %d\n", scanned, found_by_find, kRepos);
    return 1;
  }
  double s = median(scan_ms);
  double f = median(find_ms);
  double ratio = s / f;
  std::printf("scan: %.1f ms, find: %.1f ms (median of 7), %zu repositories each\n", s, f, scanned);
  // A missed goal is only printed; the exit code stays 0 and tells nothing about speed.
  std::printf("ratio scan/find: %.2f (goal: at most 1.50) %s\n", ratio, ratio <= 1.5 ? "met" : "missed");
  return 0;
}
