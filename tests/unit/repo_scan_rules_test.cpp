// Tables for the scan's pure rules, the path comparison, remote URLs and
// the lookup's match tests.
#include <gtest/gtest.h>

#include "commands/repos/lookup.hpp"
#include "commands/repos/remote_url.hpp"
#include "commands/repos/scan_rules.hpp"
#include "core/path_text.hpp"

namespace druvo::scan {
namespace {

TEST(ScanRules, SkipNames) {
  for (const char* skipped : {".git", ".cache", ".", "..", "node_modules", "build", "Documents", "Library", "pw",
                              "__pycache__", "DerivedData", "Applications", "Pods"}) {
    EXPECT_TRUE(is_skipped_scan_dir(skipped)) << skipped;
  }
  for (const char* walked :
       {"", "Build", "node_Modules", "documents", "library", "pods", "builds", " build", "pw2", "my.git"}) {
    EXPECT_FALSE(is_skipped_scan_dir(walked)) << "[" << walked << "]";
  }
}

TEST(ScanRules, StartingFoldersInOrder) {
  const auto& roots = repo_scan_roots();
  ASSERT_EQ(roots.size(), 23u);
  EXPECT_EQ(roots.front(), (std::vector<std::string_view>{"Projects"}));
  EXPECT_EQ(roots[10], (std::vector<std::string_view>{"Documents", "GitHub", "Social", "Social"}));
  EXPECT_EQ(roots[21], (std::vector<std::string_view>{"dev", "quarion"}));
  EXPECT_EQ(roots[22], roots[3]);
}

TEST(ScanRules, MaximumIsClamped) {
  EXPECT_EQ(clamp_max_repos(std::nullopt), 80u);
  EXPECT_EQ(clamp_max_repos(0), 0u);
  EXPECT_EQ(clamp_max_repos(150), 150u);
  EXPECT_EQ(clamp_max_repos(200), 200u);
  EXPECT_EQ(clamp_max_repos(500), 200u);
  EXPECT_EQ(clamp_max_repos(UINT32_MAX), 200u);
}

TEST(ScanRules, ProviderFromTheUrlText) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://github.com/o/r.git", "github"},
      {"git@GitHub.COM:o/r.git", "github"},
      {"github:o/r", "github"},
      {"https://bitbucket.org/ws/r.git", "bitbucket"},
      {"https://me@bitbucket.com/ws/r", "bitbucket"},
      {"bitbucket:ws/r", "bitbucket"},
      {"ssh://git@gitlab.com/g/r.git", "gitlab"},
      {"gitlab:g/r", "gitlab"},
      {"https://git.example.org/team/app.git", "other"},
      {"https://gitlab.example.org/team/app.git", "other"},
      {"/srv/git/app.git", "other"},
      {"", "other"},
      // anywhere in the text, first rule first
      {"https://example.org/mirror/github.com/x", "github"},
      {"https://github.com/gitlab:x", "github"},
      {"https://gitlab.com/bitbucket:x", "bitbucket"},
  };
  for (const auto& [url, provider] : cases) EXPECT_EQ(classify_provider(url), provider) << url;
}

TEST(ScanRules, SortIsStableOnLowerCasedNames) {
  auto repo = [](const char* path, const char* name) {
    ScannedRepo r;
    r.path = path;
    r.name = name;
    return r;
  };
  std::vector<ScannedRepo> repos = {repo("/1", "beta"),  repo("/2", "Alpha"), repo("/3", "alpha"), repo("/4", "ÉCOLE"),
                                    repo("/5", "école"), repo("/6", "alp"),   repo("/7", "Zed"),   repo("/8", "_x")};
  sort_by_name(repos);
  std::vector<std::string> order;
  for (const auto& r : repos) order.push_back(r.path);
  // "_" (0x5F) sorts before letters; "é" (0xC3…) after ASCII.
  EXPECT_EQ(order, (std::vector<std::string>{"/8", "/6", "/2", "/3", "/1", "/7", "/4", "/5"}));
}

TEST(PathText, SamePathComparesComponents) {
  using paths::PathStyle;
  struct Case {
    const char* a;
    const char* b;
    PathStyle style;
    bool same;
  };
  const Case cases[] = {
      {"/home/me", "/home/me", PathStyle::Posix, true},
      {"/home/me/", "/home/me", PathStyle::Posix, true},
      {"/home//me", "/home/me", PathStyle::Posix, true},
      {"/home/./me", "/home/me", PathStyle::Posix, true},
      {"/home/Me", "/home/me", PathStyle::Posix, false},
      {"home/me", "/home/me", PathStyle::Posix, false},
      {"/home/me/..", "/home", PathStyle::Posix, false},
      {"/home\\me", "/home/me", PathStyle::Posix, false},
      {"./a", "a", PathStyle::Posix, false},
      {"C:\\Users\\me", "C:/Users/me", PathStyle::Windows, true},
      {"c:\\Users\\me\\", "C:\\Users\\me", PathStyle::Windows, true},
      {"C:\\Users\\Me", "C:\\Users\\me", PathStyle::Windows, false},
      {"C:Users", "C:\\Users", PathStyle::Windows, false},
      {"D:\\Users\\me", "C:\\Users\\me", PathStyle::Windows, false},
  };
  for (const auto& c : cases) EXPECT_EQ(paths::same_path(c.a, c.b, c.style), c.same) << c.a << " | " << c.b;
}

TEST(PathText, LastComponentAndJoin) {
  const std::pair<const char*, std::optional<std::string_view>> cases[] = {
      {"/a/My Vault", "My Vault"}, {"/a/b/", "b"},     {"/a/b/.", "b"},         {"b", "b"},
      {"/", std::nullopt},         {"", std::nullopt}, {"/a/..", std::nullopt}, {".", std::nullopt}};
  for (const auto& [path, last] : cases) EXPECT_EQ(paths::last_component(path), last) << path;
  EXPECT_EQ(paths::last_component("C:\\", paths::PathStyle::Windows), std::nullopt);
  EXPECT_EQ(paths::last_component("C:\\x\\y\\", paths::PathStyle::Windows), "y");
  EXPECT_EQ(paths::join("/h", "Projects"), "/h/Projects");
  EXPECT_EQ(paths::join("/h/", "Projects"), "/h/Projects");
  EXPECT_EQ(paths::join("C:\\Users\\me\\", "x", paths::PathStyle::Windows), "C:\\Users\\me\\x");
  EXPECT_EQ(paths::join("C:\\Users\\me", "x", paths::PathStyle::Windows), "C:\\Users\\me\\x");
}

TEST(RemoteUrl, Normalize) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://github.com/Org/Repo.git", "github.com/org/repo"},
      {"git@github.com:Org/Repo.git", "github.com/org/repo"},
      {"  GIT@GITHUB.COM:org/repo  ", "github.com/org/repo"},
      {"ssh://git@github.com/org/repo.git", "github.com/org/repo"},
      {"ssh://me@host:2222/org/repo", "me@host:2222/org/repo"},
      {"http://host/org/repo///", "host/org/repo"},
      {"git://host/org/repo.git", "host/org/repo"},
      {"https://host/org/repo.git/", "host/org/repo.git"},
      {"https://host/org/repo.git.git", "host/org/repo.git"},
      {"git@host", "host"},
      {".git", ""},
      {"x.git", "x"},
      {"   ", ""},
      {"https://me@github.com/org/repo", "me@github.com/org/repo"},
      {"file:///srv/repo.git", "file:///srv/repo"},
      {"\u3000https://host/Ä/Repo\u00a0", "host/ä/repo"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(remote::normalize_remote_url(in), out) << in;
}

TEST(RemoteUrl, SameRepoPath) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"https://github.com/org/repo", "git@github.com:Org/Repo.git", true},
      {"https://me@github.com/org/repo.git", "git@github.com:org/repo.git", true},
      {"https://github.com/acme/tool", "git@github.com:acme/tool.git", true},
      {"ssh://git@github.com:22/acme/tool.git", "https://GitHub.com/acme/tool/", true},
      {"org/repo", "https://github.com/bigorg/repo.git", false},
      {"https://evilgithub.com/acme/tool", "github.com/acme/tool", false},
      {"https://attacker.example/mirror/github.com/acme/tool", "github.com/acme/tool", false},
      {"tool", "github.com/acme/tool", false},
      {"tool", "tool", false},
      {"https://github.com/acme/tool/extra", "https://github.com/acme/tool", false},
      {"https://github.com/org/repo", "https://github.com/org/repo-2", false},
      {".git", "https://github.com/org/repo", false},
      {"   ", "   ", false},
  };
  for (const auto& [a, b, same] : cases) {
    EXPECT_EQ(remote::same_repo_path(a, b), same) << a << " | " << b;
    EXPECT_EQ(remote::same_repo_path(b, a), same) << b << " | " << a;
  }
}

TEST(RemoteUrl, SecretsAreLeftOutOfTheUserPart) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://me:s3cret@github.com/o/r.git", "https://me@github.com/o/r.git"},
      {"https://x-access-token:abc@github.com/o/r", "https://x-access-token@github.com/o/r"},
      {"https://ghp_abcdef@github.com/o/r", "https://github.com/o/r"},
      {"https://glpat-xyz:@gitlab.com/g/r", "https://gitlab.com/g/r"},
      {"https://:tok@host/r", "https://host/r"},
      {"https://me:pa#ss@github.com/o/r", "https://me@github.com/o/r"},
      {"https://me:p?w=1@github.com/o/r", "https://me@github.com/o/r"},
      {"https://0123456789abcdef0123456789ABCDEF01234567@github.com/o/r", "https://github.com/o/r"},
      {"https://0123456789abcdef0123456789abcdef01234567:x-oauth-basic@github.com/o/r", "https://github.com/o/r"},
      {"https://0123456789abcdef@github.com/o/r", "https://0123456789abcdef@github.com/o/r"},
      {"https://me@bitbucket.org/ws/r.git", "https://me@bitbucket.org/ws/r.git"},
      {"git@github.com:o/r.git", "git@github.com:o/r.git"},
      {"ssh://git@host:22/o/r", "ssh://git@host:22/o/r"},
      {"https://host/o/r@v2", "https://host/o/r@v2"},
      {"https://host/a:b@c", "https://host/a:b@c"},
      {"/srv/repo", "/srv/repo"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(remote::without_url_secret(in), out) << in;
}

ScannedRepo repo(std::string path, std::string name, std::optional<std::string> remote = std::nullopt) {
  return {std::move(path), std::move(name), std::move(remote), std::nullopt, std::nullopt};
}

TEST(RepoLookup, MatchTests) {
  struct Case {
    ScannedRepo repo;
    const char* slug;
    std::optional<std::string> clone;
    bool match;
  };
  const Case cases[] = {
      {repo("/h/My Repo", "My Repo"), "  MY-REPO ", std::nullopt, true},
      {repo("/h/My Repo", "My Repo"), "my repo", std::nullopt, true},
      {repo("/h/my-repo", "my-repo"), "my repo", std::nullopt, false},  // spaces replaced on the repository's side only
      {repo("/h/Big Folder", "elsewhere"), "big-folder", std::nullopt, true},  // folder test
      {repo("/h/x", "x", "git@github.com:Org/Widget.git"), "nothing", "https://GitHub.com/org/widget", true},
      {repo("/h/x", "x", "git@github.com:org/widget.git"), "nothing", "https://me@github.com/org/widget.git", true},
      {repo("/h/x", "x", "https://github.com/org/widget.git"), "widget", std::nullopt, true},  // slug suffix
      {repo("/h/x", "x", "https://github.com/org/my-widget.git"), "widget", std::nullopt, false},
      {repo("/h/x", "x", "https://github.com/org/widget.git"), "", std::nullopt, false},
      {repo("/h/x", "x", "https://github.com/org/widget.git"), "", "   ", false},
      {repo("/h/x", "x", "https://github.com/org/widget.git"), "", ".git", false},
      // A clone URL without a host names no repository in particular.
      {repo("/h/x", "x", "https://github.com/org/widget.git"), "", "org/widget", false},
      {repo("/h/x", "x", "https://evilgithub.com/org/widget.git"), "", "https://github.com/org/widget", false},
      {repo("/h/widget", "widget"), "nothing", "https://github.com/org/widget", false},  // no remote: only names
  };
  for (const auto& c : cases) {
    std::optional<std::string> normalized;
    if (c.clone) normalized = remote::normalize_remote_url(*c.clone);
    EXPECT_EQ(repo_matches(c.repo, lookup_slug(c.slug), normalized), c.match)
        << c.repo.path << " slug [" << c.slug << "] clone [" << c.clone.value_or("-") << "]";
  }
}

TEST(RepoLookup, FirstInListOrderWinsWhicheverTestItPassed) {
  std::vector<ScannedRepo> repos = {repo("/h/target", "target", "https://github.com/o/other.git"),
                                    repo("/h/zzz", "zzz", "https://github.com/o/target-clone.git")};
  EXPECT_EQ(find_repo_match(repos, "target", std::string("https://github.com/o/target-clone")), "/h/target");
  EXPECT_EQ(find_repo_match(repos, "nope", std::string("https://github.com/o/target-clone")), "/h/zzz");
  EXPECT_EQ(find_repo_match(repos, "nope", std::nullopt), std::nullopt);
  EXPECT_EQ(lookup_slug("  ÉCOLE\t"), "école");
}

}  // namespace
}  // namespace druvo::scan
