// bench_git: the git commands against the git command line doing the same
// work in the same run, on generated repositories in a temporary folder:
// status of 20,000 files with a few hundred changes, a clone of a local
// bare repository, and a fast-forward pull from it. Prints the median of
// each side and the ratio (ours / git); the goal is a ratio of at most 1.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../support/timing.hpp"
#include "app_state.hpp"
#include "commands/git_support.hpp"
#include "commands/handlers.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using namespace druvo;

namespace {

using druvo::bench::median;
using druvo::bench::millis;

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100;  // 20,000 files
constexpr int kRuns = 11;

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "bench_git: %s\n", what.c_str());
  std::exit(1);
}

void run_git(const fs::path& cwd, std::vector<std::string> args) {
  args.insert(args.begin(), "git");
  platform::RunOptions options;
  options.cwd = cwd;
  auto run = platform::run_capture(args, options);
  if (!run || run->exit_code != 0) die("git " + args[1] + " failed: " + (run ? run->stderr_text : run.error()));
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string file_name(int folder, int file) {
  return "src/mod" + std::to_string(folder) + "/file" + std::to_string(file) + ".txt";
}

// Only the configuration written here applies, for git and libgit2 alike.
void seal_git_configuration(const fs::path& root) {
  const fs::path empty = root / "no-config";
  fs::create_directories(empty);
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", empty.c_str(), 1);
  ::setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
  // No housekeeping behind the measurements' backs: an automatic gc or
  // maintenance run detaches into the background, competes for the disk
  // while the next command is timed and may still write into a repository
  // when the clean-up removes it.
  write(root / ".gitconfig",
        "[user]\n\tname = Bench\n\temail = bench@druvo.invalid\n[init]\n\tdefaultBranch = main\n"
        "[gc]\n\tauto = 0\n\tautoDetach = false\n[maintenance]\n\tauto = false\n"
        "[fetch]\n\twriteCommitGraph = false\n");
  git::ensure_libgit2();
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_SYSTEM, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_XDG, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_PROGRAMDATA, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_GLOBAL, root.c_str());
}

void run_command(Handler handler, std::string_view name, Json args) {
  AppState state;
  auto r = handler(CommandArgs(name, std::move(args)), state);
  if (!r) die(std::string(name) + " failed: " + r.error());
}

// Each pair of samples ran back to back, so the median of the pairs'
// ratios is what the machine's load least disturbs.
void report(const char* what, const std::vector<double>& ours, const std::vector<double>& theirs) {
  std::vector<double> ratios;
  for (size_t i = 0; i < ours.size() && i < theirs.size(); ++i) ratios.push_back(ours[i] / theirs[i]);
  double ratio = median(ratios);
  std::printf("%-34s druvo %9.1f ms   git %9.1f ms   paired ratio %.2f (median of %zu)  %s\n", what, median(ours),
              median(theirs), ratio, ratios.size(), ratio <= 1 ? "(goal met)" : "(slower than git)");
  std::fflush(stdout);
}

// A clean-up that fails (a process still writing into the folder) leaves
// the folder behind and says so; it never ends the benchmark.
void remove_folder(const fs::path& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
  if (ec) std::fprintf(stderr, "bench_git: could not remove %s: %s\n", folder.c_str(), ec.message().c_str());
}

}  // namespace

int main() {
  std::string tmpl = (fs::temp_directory_path() / "druvo-bench-git-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) die("mkdtemp failed");
  const fs::path root = tmpl;
  seal_git_configuration(root);

  // A repository of 20,000 committed files.
  const fs::path work = root / "work";
  for (int d = 0; d < kFolders; ++d) {
    for (int f = 0; f < kFilesPerFolder; ++f) {
      write(work / file_name(d, f), "module " + std::to_string(d) + " file " + std::to_string(f) + "\n");
    }
  }
  run_git(root, {"init", "-q", work.string()});
  run_git(work, {"add", "-A"});
  run_git(work, {"commit", "-q", "-m", "generated"});
  const fs::path bare = root / "remote.git";
  run_git(root, {"clone", "-q", "--bare", work.string(), bare.string()});
  run_git(work, {"remote", "add", "origin", bare.string()});
  std::printf("repository: %d files\n", kFolders * kFilesPerFolder);

  // Status: 300 changes (modified, staged, deleted, untracked).
  for (int i = 0; i < 150; ++i) write(work / file_name(i, 1), "changed\n");
  for (int i = 0; i < 50; ++i) write(work / file_name(i, 2), "staged\n");
  run_git(work, {"add", "src/mod0", "src/mod1"});
  for (int i = 0; i < 50; ++i) fs::remove(work / file_name(i + 100, 3));
  for (int i = 0; i < 50; ++i) write(work / ("new/n" + std::to_string(i) + ".txt"), "new\n");
  {
    std::vector<double> ours, theirs;
    const Json args = {{"path", work.string()}};
    run_command(commands::git_status, "git_status", args);  // warm both: caches, refreshed index
    run_git(work, {"status", "--porcelain", "--untracked-files=all"});
    for (int i = 0; i < kRuns; ++i) {
      ours.push_back(millis([&] { run_command(commands::git_status, "git_status", args); }));
      theirs.push_back(millis([&] { run_git(work, {"status", "--porcelain", "--untracked-files=all"}); }));
    }
    report("git_status (20,000 files, 300 changes)", ours, theirs);
  }

  // Clone of the local bare repository by path.
  {
    std::vector<double> ours, theirs;
    for (int i = 0; i < 3; ++i) {
      const fs::path a = root / ("clone-druvo-" + std::to_string(i));
      const fs::path b = root / ("clone-git-" + std::to_string(i));
      ours.push_back(millis([&] {
        run_command(commands::git_clone, "git_clone", Json{{"url", bare.string()}, {"path", a.string()}});
      }));
      theirs.push_back(millis([&] { run_git(root, {"clone", "-q", bare.string(), b.string()}); }));
      remove_folder(a);
      remove_folder(b);
    }
    report("git_clone (local bare, by path)", ours, theirs);
  }

  // Fast-forward pull: clones made before the remote moves on by a commit
  // touching 300 files and adding 100.
  {
    std::vector<fs::path> mine, gits;
    for (int i = 0; i < 3; ++i) {
      mine.push_back(root / ("pull-druvo-" + std::to_string(i)));
      gits.push_back(root / ("pull-git-" + std::to_string(i)));
      run_git(root, {"clone", "-q", bare.string(), mine.back().string()});
      run_git(root, {"clone", "-q", bare.string(), gits.back().string()});
    }
    run_git(work, {"reset", "-q", "--hard"});
    run_git(work, {"clean", "-q", "-fd"});
    for (int i = 0; i < 300; ++i) write(work / file_name(i % kFolders, 10 + i / kFolders), "upstream change\n");
    for (int i = 0; i < 100; ++i) write(work / ("added/a" + std::to_string(i) + ".txt"), "added\n");
    run_git(work, {"add", "-A"});
    run_git(work, {"commit", "-q", "-m", "upstream"});
    run_git(work, {"push", "-q", "origin", "main"});
    std::vector<double> ours, theirs;
    for (int i = 0; i < 3; ++i) {
      ours.push_back(millis([&] { run_command(commands::git_pull, "git_pull", Json{{"path", mine[i].string()}}); }));
      theirs.push_back(millis([&] { run_git(gits[i], {"pull", "-q", "--ff-only"}); }));
    }
    report("git_pull (fast-forward, 400 files)", ours, theirs);
  }

  remove_folder(root);
  return 0;
}
