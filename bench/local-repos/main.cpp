// Finding the local clones of a workspace's 40 repositories in a generated
// home of a few hundred repositories: 40 concurrent lookups, each scanning
// the home folder itself, against one scan matched 40 times, in one run.
// Prints both wall-clock and CPU times and their ratios.
#include <git2.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../support/timing.hpp"
#include "commands/git/support.hpp"
#include "commands/repos/lookup.hpp"
#include "commands/repos/scan.hpp"

namespace fs = std::filesystem;
using druvo::scan::ScanEnvironment;

namespace {

// One repository in nine is looked for, and 360 / 9 gives exactly the 40 lookups; change the two
// numbers together.
constexpr int kRepos = 360;
constexpr int kLookups = 40;

struct Wanted {
  std::string slug;
  std::string clone_url;
};

// Repositories spread over the usual source folders and the home pass, with
// plain folders around them, some of them matched by name and some by remote.
std::vector<Wanted> generate(const fs::path& root) {
  druvo::git::ensure_libgit2();
  const char* tops[] = {"Projects", "code", "src", "work", "dev", "repos", "clients", "experiments"};
  std::vector<Wanted> wanted;
  for (int i = 0; i < kRepos; ++i) {
    // Repository 45 lands in repos/group3/repo-45. The two remainders together give 24 different
    // group folders with 15 repositories each.
    fs::path dir = root / tops[i % 8] / ("group" + std::to_string(i % 6)) / ("repo-" + std::to_string(i));
    fs::create_directories(dir / "src" / "lib");
    fs::create_directories(dir.parent_path() / ("notes-" + std::to_string(i)) / "drafts");
    git_repository* repo = nullptr;
    if (git_repository_init(&repo, dir.c_str(), 0) != 0) {
      std::fprintf(stderr, "init failed: %s\n", druvo::git::error_text(-1).c_str());
      std::exit(1);
    }
    // The remote says service-N while the folder says repo-N, so a match by name and a match by
    // remote cannot be confused.
    std::string url = "git@bitbucket.org:northwind/service-" + std::to_string(i) + ".git";
    git_remote* remote = nullptr;
    git_remote_create(&remote, repo, "origin", url.c_str());
    git_remote_free(remote);
    git_repository_free(repo);
    if (i % 9 == 0 && static_cast<int>(wanted.size()) < kLookups) {
      // Half named like their folder, half found only through the clone URL.
      if (wanted.size() % 2 == 0)
        wanted.push_back(
            {"repo-" + std::to_string(i), "https://bitbucket.org/northwind/repo-" + std::to_string(i) + ".git"});
      else
        wanted.push_back({"svc-" + std::to_string(i), "https://bitbucket.org/northwind/service-" + std::to_string(i)});
    }
  }
  return wanted;
}

// User plus system time of the whole process, threads included, which is what makes the concurrent
// run comparable with the single scan.
double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Run {
  double wall_ms;
  double cpu_ms;
  int found;
};

// The CPU clock is read just outside the timed call. With several threads at work, CPU time can
// exceed wall time.
template <typename F>
Run measure(F&& work) {
  double cpu0 = cpu_seconds();
  int found = 0;
  double wall = druvo::bench::millis([&] { found = work(); });
  return {wall, (cpu_seconds() - cpu0) * 1000.0, found};
}

}  // namespace

int main() {
  std::string tmpl = (fs::temp_directory_path() / "druvo-bench-local-repos-XXXXXX").string();
  // mkdtemp replaces the X's inside tmpl itself, so root may be taken from it only afterwards.
  if (::mkdtemp(tmpl.data()) == nullptr) return 1;
  fs::path root = tmpl;
  auto wanted = generate(root);
  std::printf("generated %d repositories under %s; %zu to find\n", kRepos, root.c_str(), wanted.size());

  ScanEnvironment env;
  env.home = root.string();

  auto concurrent = [&] {
    // One slot per thread, so no lock is needed. The elements are int because neighbouring
    // vector<bool> elements share storage and writing them from several threads would be a data
    // race.
    std::vector<int> hits(wanted.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      // i is captured by value since the loop goes on changing it; the rest is captured by
      // reference and outlives the threads, which are joined below.
      threads.emplace_back([&, i] {
        auto r = druvo::scan::find_local_repo_in(wanted[i].slug, wanted[i].clone_url, env);
        hits[i] = r.ok() && (*r)["found"] == true ? 1 : 0;
      });
    }
    for (auto& t : threads) t.join();
    int n = 0;
    for (int h : hits) n += h;
    return n;
  };
  auto one_scan = [&] {
    auto repos = druvo::scan::run_repo_scan({}, druvo::scan::kLookupMaxRepos, env);
    // A failed scan counts as nothing found, which then shows up as a mismatch if the lookups
    // found something.
    if (!repos.ok()) return 0;
    int n = 0;
    for (const auto& w : wanted) n += druvo::scan::find_repo_match(*repos, w.slug, w.clone_url) ? 1 : 0;
    return n;
  };

  one_scan();  // warm the file system caches for both
  std::vector<double> cw, cc, sw, sc;
  int found_concurrent = 0, found_scan = 0;
  // The two ways take turns, so a change in the machine's load is likely to touch both; the median
  // of three drops one outlier.
  for (int round = 0; round < 3; ++round) {
    Run a = measure(concurrent);
    Run b = measure(one_scan);
    cw.push_back(a.wall_ms);
    cc.push_back(a.cpu_ms);
    sw.push_back(b.wall_ms);
    sc.push_back(b.cpu_ms);
    found_concurrent = a.found;
    found_scan = b.found;
  }
  // With an error code, remove_all reports a failed cleanup without throwing, and the results are
  // still printed.
  std::error_code ec;
  fs::remove_all(root, ec);

  // Timings are comparable only if both ways found equally much. The counts are those of the last
  // round.
  if (found_concurrent != found_scan) {
    std::fprintf(stderr, "mismatch: %d lookups found, one scan matched %d\n", found_concurrent, found_scan);
    return 1;
  }
  double w1 = druvo::bench::median(cw), c1 = druvo::bench::median(cc);
  double w2 = druvo::bench::median(sw), c2 = druvo::bench::median(sc);
  std::printf("%zu concurrent find_local_repo: wall %.1f ms, cpu %.1f ms (found %d)\n", wanted.size(), w1, c1,
              found_concurrent);
  std::printf("one git_scan_repos + %zu matches: wall %.1f ms, cpu %.1f ms (found %d)\n", wanted.size(), w2, c2,
              found_scan);
  std::printf("ratio (concurrent / one scan): wall %.1fx, cpu %.1fx\n", w1 / w2, c1 / c2);
  return 0;
}
