// The discovery scan on generated home folders.
#include <gtest/gtest.h>

#include <algorithm>

#include "app_state.hpp"
#include "commands/git/support.hpp"
#include "commands/repos/lookup.hpp"
#include "commands/repos/scan.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/fake_home.hpp"

namespace druvo::scan {
namespace {

using druvo::testing::FakeHome;
using druvo::testing::paths_of;
using druvo::testing::RepoSpec;
using druvo::testing::TempDir;
using Paths = std::vector<std::string>;

std::vector<ScannedRepo> scan(const FakeHome& home, std::vector<std::string> extra = {}, std::uint32_t max = 200) {
  auto r = scan_repos(extra, max, home.env());
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  return r.ok() ? *r : std::vector<ScannedRepo>{};
}

Paths sorted(Paths v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(RepoScan, ReachesSixLevelsBelowAStartingFolderAndFourBelowHome) {
  FakeHome home;
  home.repo("Projects/1/2/3/4/5/six");
  home.repo("Projects/1/2/3/4/5/6/seven");
  home.repo("stuff/2/3/four");
  home.repo("stuff/2/3/4/five");
  auto paths = paths_of(scan(home));
  EXPECT_EQ(sorted(paths), sorted(Paths{home.at("stuff/2/3/four"), home.at("Projects/1/2/3/4/5/six")}));
}

TEST(RepoScan, HomeAsExtraRootRunsOnlyTheHomePassOnItsOwnBudget) {
  FakeHome home;
  home.repo("Projects/1/2/four");
  home.repo("Projects/1/2/3/five");
  TempDir outside;
  druvo::testing::make_repo(outside.path() / "elsewhere");
  ScanEnvironment env = home.env(std::chrono::milliseconds(0));
  env.home_only_budget = std::chrono::seconds(20);
  for (const std::string& spelled : {home.text(), home.text() + "/", "  " + home.text() + "//  "}) {
    auto r = scan_repos({(outside.path() / "elsewhere").string(), spelled}, 200, env);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(paths_of(*r), (Paths{home.at("Projects/1/2/four")})) << spelled;
  }
  // Without the home folder among them, the zero budget of this
  // environment stops the scan before it starts.
  auto none = scan_repos({(outside.path() / "elsewhere").string()}, 200, env);
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
}

TEST(RepoScan, SkipNamesCompareWithCaseAndStartingFoldersAreNotChecked) {
  FakeHome home;
  for (const char* hidden : {"Projects/node_modules/pkg", "Projects/build/r", "Projects/.cache/r",
                             "Projects/x/__pycache__/r", "Documents/other/r", "Projects/target/r"}) {
    home.repo(hidden);
  }
  home.repo("Projects/Build/caps");
  home.repo("Projects/Node_Modules/caps2");
  home.repo("Documents/GitHub/social-app");  // a starting folder's child
  home.repo("vendor");                       // a skipped name in the home pass
  home.repo("Desktop");
  auto paths = paths_of(scan(home));
  EXPECT_EQ(sorted(paths), sorted(Paths{home.at("Projects/Build/caps"), home.at("Projects/Node_Modules/caps2"),
                                        home.at("Documents/GitHub/social-app")}));
}

TEST(RepoScan, AStartingFolderThatIsARepositoryIsReportedAndNotEntered) {
  FakeHome home;
  home.repo("work", {.origin = "https://gitlab.com/team/work.git"});
  home.repo("work/inner");
  TempDir extra;
  druvo::testing::make_repo(extra.path() / "mine");
  druvo::testing::make_repo(extra.path() / "mine" / "nested");
  auto repos = scan(home, {"  " + (extra.path() / "mine").string() + "\t", "   ", "", "/no/such/folder"});
  EXPECT_EQ(sorted(paths_of(repos)), sorted(Paths{home.at("work"), (extra.path() / "mine").string()}));
}

TEST(RepoScan, WorktreeFilesMarkRepositoriesAndBrokenMarkersHideTheirFolder) {
  FakeHome home;
  TempDir store;
  auto main_repo = store.path() / "main";
  druvo::testing::make_repo(main_repo, {.commit = true});
  home.worktree(main_repo, "Projects/feature-wt", "feature");
  home.folder("Projects/broken");
  druvo::testing::write_file(home.path() / "Projects/broken/.git", "not a pointer\n");
  home.repo("Projects/broken/sub");
  auto repos = scan(home);
  ASSERT_EQ(repos.size(), 1u);
  EXPECT_EQ(repos[0].path, home.at("Projects/feature-wt"));
  EXPECT_EQ(repos[0].branch, "feature");
}

TEST(RepoScan, FollowsLinkedFoldersAndSurvivesLoops) {
  FakeHome home;
  TempDir elsewhere;
  druvo::testing::make_repo(elsewhere.path() / "linked-repo");
  home.link("links/far", elsewhere.path());
  home.repo("Projects/loop/r");
  home.link("Projects/loop/back", home.path() / "Projects");
  home.link("Projects/loop/home", home.path());
  // "back" leads to a folder open on the walked path and is not entered;
  // "home" is not open on it when reached from Projects, and is.
  auto paths = paths_of(scan(home));
  EXPECT_EQ(sorted(paths), sorted(Paths{home.at("links/far/linked-repo"), home.at("Projects/loop/r"),
                                        home.at("Projects/loop/home/links/far/linked-repo")}));
}

TEST(RepoScan, MaximumAndBudgetBoundTheAnswer) {
  FakeHome home;
  home.repo("Projects/a");
  home.repo("Projects/b");
  home.repo("dev/c");
  home.repo("misc/d");
  EXPECT_EQ(scan(home, {}, 200).size(), 4u);
  EXPECT_TRUE(scan(home, {}, 0).empty());
  // The starting folders come before the home pass: two are both from Projects.
  auto two = paths_of(scan(home, {}, 2));
  EXPECT_EQ(sorted(two), sorted(Paths{home.at("Projects/a"), home.at("Projects/b")}));
  auto none = scan_repos({}, 200, home.env(std::chrono::milliseconds(0)));
  ASSERT_TRUE(none.ok());
  EXPECT_TRUE(none->empty());
}

TEST(RepoScan, WithoutAHomeFolderFailsEvenForMaximumZero) {
  ScanEnvironment env;
  env.home.reset();
  for (std::uint32_t max : {0u, 80u}) {
    auto r = scan_repos({}, max, env);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "No home directory");
  }
  auto via_run = run_repo_scan({}, std::nullopt, env);
  ASSERT_FALSE(via_run.ok());
  EXPECT_EQ(via_run.error(), "No home directory");
}

// Repositories reached twice under one spelling are listed once; equal
// lower-cased names keep the order in which the walk found them.
TEST(RepoScan, SortsByLowerCasedNameStablyAcrossRoots) {
  {
    FakeHome home;
    home.repo("Projects/x/alpha");
    home.repo("dev/Alpha");
    home.repo("work/beta");
    auto repos = scan(home);
    std::vector<std::string> names;
    for (const auto& r : repos) names.push_back(r.name);
    EXPECT_EQ(names, (Paths{"alpha", "Alpha", "beta"}));
    EXPECT_EQ(repos[0].path, home.at("Projects/x/alpha"));
  }
  {
    FakeHome home;
    home.repo("Projects/x/Alpha");
    home.repo("dev/alpha");
    home.repo("work/beta");
    std::vector<std::string> names;
    for (const auto& r : scan(home)) names.push_back(r.name);
    EXPECT_EQ(names, (Paths{"Alpha", "alpha", "beta"}));
  }
}

TEST(ReadRepoInfo, ReportsBranchRemoteAndProvider) {
  TempDir dir;
  auto at = [&](const char* name, const RepoSpec& spec) {
    druvo::testing::make_repo(dir.path() / name, spec);
    auto info = read_repo_info((dir.path() / name).string());
    EXPECT_TRUE(info.has_value()) << name;
    return info.value_or(ScannedRepo{});
  };
  auto fresh = at("fresh", {.origin = "git@github.com:Org/Fresh.git"});
  EXPECT_EQ(fresh.name, "fresh");
  EXPECT_EQ(fresh.branch, std::nullopt);
  EXPECT_EQ(fresh.remote_url, "git@github.com:Org/Fresh.git");
  EXPECT_EQ(fresh.provider, "github");

  auto committed = at("committed", {.other_remotes = {{"upstream", "https://github.com/o/r"}}, .commit = true});
  EXPECT_EQ(committed.branch, "master");
  EXPECT_EQ(committed.remote_url, std::nullopt);
  EXPECT_EQ(committed.provider, std::nullopt);

  auto detached = at("detached", {.origin = "https://git.example.org/team/app.git", .detached = true});
  EXPECT_EQ(detached.branch, "HEAD");
  EXPECT_EQ(detached.provider, "other");

  auto secret = at("secret", {.origin = "https://me:s3cret@bitbucket.org/team/app.git"});
  EXPECT_EQ(secret.remote_url, "https://me@bitbucket.org/team/app.git");
  EXPECT_EQ(secret.provider, "bitbucket");

  // The URL as configured, not rewritten by "insteadOf".
  druvo::testing::make_repo(dir.path() / "short", {.origin = "gh:o/r"});
  {
    auto repo = git::open_exact((dir.path() / "short").string());
    ASSERT_TRUE(repo.ok());
    git_config* raw = nullptr;
    ASSERT_EQ(git_repository_config(&raw, repo->get()), 0);
    git::Config config(raw);
    ASSERT_EQ(git_config_set_string(config.get(), "url.https://github.com/.insteadOf", "gh:"), 0);
  }
  auto short_form = read_repo_info((dir.path() / "short").string());
  ASSERT_TRUE(short_form.has_value());
  EXPECT_EQ(short_form->remote_url, "gh:o/r");
  EXPECT_EQ(short_form->provider, "other");

  EXPECT_FALSE(read_repo_info((dir.path() / "missing").string()).has_value());
}

TEST(ScanJson, KeepsTheKeyOrderAndNulls) {
  ScannedRepo r{"/h/Projects/a", "a", std::nullopt, "main", std::nullopt};
  EXPECT_EQ(to_json(std::vector<ScannedRepo>{r}).dump(),
            R"([{"path":"/h/Projects/a","name":"a","remoteUrl":null,"branch":"main","provider":null}])");
}

Json lookup(const FakeHome& home, const char* slug, std::optional<std::string> clone = std::nullopt) {
  auto r = find_local_repo_in(slug, clone, home.env());
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  return r.ok() ? *r : Json();
}

Json found(const std::string& path) { return Json{{"found", true}, {"path", path}}; }

TEST(FindLocalRepo, MatchesByNameFolderRemoteAndSuffixOnTheScannedList) {
  FakeHome home;
  home.repo("Projects/My Repo", {.origin = "git@github.com:Org/Other-Name.git"});
  home.repo("dev/renamed", {.origin = "https://github.com/org/widget.git"});
  home.repo("work/no-remote");
  EXPECT_EQ(lookup(home, "  My-Repo "), found(home.at("Projects/My Repo")));
  EXPECT_EQ(lookup(home, "no-remote"), found(home.at("work/no-remote")));
  EXPECT_EQ(lookup(home, "nothing", "https://GITHUB.com/org/other-name"), found(home.at("Projects/My Repo")));
  EXPECT_EQ(lookup(home, "widget"), found(home.at("dev/renamed")));
  EXPECT_EQ(lookup(home, "my repo x").dump(), R"({"found":false,"path":null})");
  EXPECT_EQ(lookup(home, "", "   ").dump(), R"({"found":false,"path":null})");
}

TEST(FindLocalRepo, TheEarlierRepositoryInSortedOrderWins) {
  FakeHome home;
  home.repo("work/zeta", {.origin = "https://github.com/o/app-clone.git"});
  home.repo("work/app", {.origin = "https://github.com/o/unrelated.git"});
  EXPECT_EQ(lookup(home, "app", "git@github.com:o/app-clone.git"), found(home.at("work/app")));
  EXPECT_EQ(lookup(home, "none", "git@github.com:o/app-clone.git"), found(home.at("work/zeta")));
}

TEST(FindLocalRepo, FailsWithTheScanWithoutAHomeFolder) {
  ScanEnvironment env;
  auto r = find_local_repo_in("x", std::nullopt, env);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "No home directory");
}

TEST(ScanCommands, AnswerThroughTheDispatcherForTheUsersHome) {
  druvo::testing::TempHome home;
  druvo::testing::make_repo(home.path() / "Projects" / "app", {.origin = "https://github.com/o/app.git"});
  AppState state;
  auto run = [&](const char* command, Json args) {
    return run_command(*find_command(command), Payload{std::move(args)}, state);
  };
  auto all = run("git_scan_repos", Json{{"extraRoots", nullptr}, {"maxRepos", nullptr}});
  ASSERT_TRUE(all.ok()) << all.error();
  ASSERT_EQ(all->size(), 1u);
  EXPECT_EQ((*all)[0]["path"], (home.path() / "Projects" / "app").string());
  auto none = run("git_scan_repos", Json{{"extraRoots", Json::array()}, {"maxRepos", 0u}});
  ASSERT_TRUE(none.ok()) << none.error();
  EXPECT_EQ(*none, Json::array());
  auto match = run("find_local_repo", Json{{"slug", "APP"}});
  ASSERT_TRUE(match.ok()) << match.error();
  EXPECT_EQ(*match, found((home.path() / "Projects" / "app").string()));
}

}  // namespace
}  // namespace druvo::scan
