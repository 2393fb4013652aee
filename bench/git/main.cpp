// bench_git: the git commands against the git command line doing the same
// work in the same run, on a generated repository shaped like a real
// project's (repo_generator.hpp) in a temporary folder: status of its
// clean clone and with a few hundred changes, clones of it by path and
// over file://, and a fast-forward pull from it. Prints the median of each
// side and the ratio (ours / git); the goal is a ratio of at most 1.
//
//   bench_git                         runs the benchmark
//   bench_git --generate DIR [--files N --commits N --branches N --tags N --seed N]
//                                     only writes the bare repository DIR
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
#include "commands/git/handlers.hpp"
#include "commands/git/support.hpp"
#include "platform/process.hpp"
#include "repo_generator.hpp"

namespace fs = std::filesystem;
using namespace druvo;

namespace {

using druvo::bench::median;
using druvo::bench::millis;

constexpr int kStatusRuns = 11;
constexpr int kCloneRuns = 5;
constexpr int kTransportCloneRuns = 3;  // over file:// each side packs and indexes the whole history

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "bench_git: %s\n", what.c_str());
  std::exit(1);
}

std::string run_git(const fs::path& cwd, std::vector<std::string> args) {
  args.insert(args.begin(), "git");
  platform::RunOptions options;
  options.cwd = cwd;
  auto run = platform::run_capture(args, options);
  if (!run || run->exit_code != 0) die("git " + args[1] + " failed: " + (run ? run->stderr_text : run.error()));
  return run->stdout_text;
}

void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// The regular files of the work tree's index, in index order.
std::vector<std::string> regular_files(const fs::path& work) {
  std::vector<std::string> files;
  const std::string listing = run_git(work, {"ls-files", "-s", "-z"});
  for (size_t at = 0; at < listing.size();) {
    size_t end = listing.find('\0', at);
    if (end == std::string::npos) end = listing.size();
    const std::string_view entry(listing.data() + at, end - at);
    const size_t tab = entry.find('\t');
    if (entry.substr(0, 6) == "100644" && tab != std::string_view::npos) files.emplace_back(entry.substr(tab + 1));
    at = end + 1;
  }
  return files;
}

void append_to(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::app) << text;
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

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--generate") {
    bench::RepoShape shape;
    if (argc < 3) die("--generate needs the folder to create");
    if (auto r = bench::parse_shape(argc, argv, 3, shape); !r) die(r.error());
    if (auto r = bench::generate_repository(fs::absolute(argv[2]), shape); !r) die(r.error());
    return 0;
  }
  std::string tmpl = (fs::temp_directory_path() / "druvo-bench-git-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) die("mkdtemp failed");
  const fs::path root = tmpl;
  seal_git_configuration(root);

  const fs::path bare = root / "remote.git";
  const bench::RepoShape shape;
  const double generated = millis([&] {
    if (auto r = bench::generate_repository(bare, shape); !r) die(r.error());
  });
  const fs::path work = root / "work";
  run_git(root, {"clone", "-q", bare.string(), work.string()});
  const std::vector<std::string> files = regular_files(work);
  const std::string refs = run_git(bare, {"for-each-ref", "--format=x"});
  std::printf("repository: %zu regular files at the tip, %d commits on main, %zu refs (generated in %.1f s)\n",
              files.size(), shape.commits, static_cast<size_t>(std::count(refs.begin(), refs.end(), '\n')),
              generated / 1000);
  std::fflush(stdout);

  auto measure_status = [&](const char* what) {
    std::vector<double> ours, theirs;
    const Json args = {{"path", work.string()}};
    run_command(commands::git_status, "git_status", args);  // warm both: caches, refreshed index
    run_git(work, {"status", "--porcelain", "--untracked-files=all"});
    for (int i = 0; i < kStatusRuns; ++i) {
      ours.push_back(millis([&] { run_command(commands::git_status, "git_status", args); }));
      theirs.push_back(millis([&] { run_git(work, {"status", "--porcelain", "--untracked-files=all"}); }));
    }
    report(what, ours, theirs);
  };
  measure_status("git_status (clean clone)");

  // 300 changes spread over the tree: modified, staged, deleted, untracked
  // (the last beside and inside C-style folders).
  const size_t step = std::max<size_t>(1, files.size() / 300);
  std::vector<std::string> staged;
  for (size_t i = 0, n = 0; i < files.size() && n < 250; i += step, ++n) {
    const fs::path p = work / files[i];
    if (n < 150) {
      append_to(p, "changed\n");
    } else if (n < 200) {
      append_to(p, "staged\n");
      staged.push_back(files[i]);
    } else {
      fs::remove(p);
    }
  }
  staged.insert(staged.begin(), "add");
  run_git(work, staged);
  for (int i = 0; i < 50; ++i) {
    const std::string& near = files[(static_cast<size_t>(i) * 7919) % files.size()];
    write(work / fs::path(near).parent_path() / ("untracked-" + std::to_string(i) + ".c"), "new\n");
  }
  measure_status("git_status (300 changes)");

  auto measure_clone = [&](const char* what, const std::string& url, int runs) {
    std::vector<double> ours, theirs;
    for (int i = 0; i < runs; ++i) {
      const fs::path a = root / ("clone-druvo-" + std::to_string(i));
      const fs::path b = root / ("clone-git-" + std::to_string(i));
      ours.push_back(millis([&] {
        run_command(commands::git_clone, "git_clone", Json{{"url", url}, {"path", a.string()}});
      }));
      theirs.push_back(millis([&] { run_git(root, {"clone", "-q", url, b.string()}); }));
      remove_folder(a);
      remove_folder(b);
    }
    report(what, ours, theirs);
  };
  measure_clone("git_clone (by path)", bare.string(), kCloneRuns);
  measure_clone("git_clone (file://)", "file://" + bare.string(), kTransportCloneRuns);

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
    for (size_t i = 0, n = 0; i < files.size() && n < 300; i += step, ++n) {
      append_to(work / files[i], "upstream change\n");
    }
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
