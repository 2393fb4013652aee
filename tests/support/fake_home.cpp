/*
 * Builds throwaway home folders holding real git repositories, worktrees and links for the scan
 * code. make_repo creates a repository from its spec, and FakeHome places such repositories under
 * its own path. Both first point libgit2 at an empty configuration folder, so the machine's git
 * settings have no influence. A failing libgit2 call becomes an exception that names the step, so
 * a broken fixture stops the test at once.
 */
#include "support/fake_home.hpp"

#include <git2.h>

#include <stdexcept>

#include "commands/git/support.hpp"

namespace druvo::testing {
namespace fs = std::filesystem;
namespace {

void check(int rc, const char* what) {
  if (rc != 0) throw std::runtime_error(std::string(what) + ": " + git::error_text(rc));
}

// Commits the index of a new repository, which is empty, to HEAD with no parent. Author, time and
// message are fixed, so every repository made here gets the same commit id.
git_oid empty_commit(git_repository* repo) {
  git_index* index_raw = nullptr;
  check(git_repository_index(&index_raw, repo), "index");
  git::Index index(index_raw);
  git_oid tree_id;
  check(git_index_write_tree(&tree_id, index.get()), "write tree");
  git_tree* tree_raw = nullptr;
  check(git_tree_lookup(&tree_raw, repo, &tree_id), "tree");
  git::Tree tree(tree_raw);
  git_signature* sig = nullptr;
  check(git_signature_new(&sig, "Test", "test@example.com", 1700000000, 0), "signature");
  git_oid commit_id;
  const git_tree* tree_ptr = tree.get();
  // The result is held back until the signature is freed, since check may throw.
  int rc = git_commit_create(&commit_id, repo, "HEAD", sig, sig, nullptr, "first", tree_ptr, 0, nullptr);
  git_signature_free(sig);
  check(rc, "commit");
  return commit_id;
}

}  // namespace

void isolate_git_config() {
  static TempDir empty;
  static bool done = false;
  // The search paths are process-wide, so setting them once is enough; done is set after the loop,
  // so a failed attempt is repeated by the next call.
  if (done) return;
  git::ensure_libgit2();
  for (int level :
       {GIT_CONFIG_LEVEL_SYSTEM, GIT_CONFIG_LEVEL_XDG, GIT_CONFIG_LEVEL_GLOBAL, GIT_CONFIG_LEVEL_PROGRAMDATA}) {
    check(git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, level, empty.path().c_str()), "search path");
  }
  done = true;
}

void make_repo(const fs::path& where, const RepoSpec& spec) {
  isolate_git_config();
  fs::create_directories(where);
  git_repository* raw = nullptr;
  check(git_repository_init(&raw, where.c_str(), 0), "init");
  git::Repository repo(raw);
  // Written as configuration: the library's remote creation leaks regex
  // match data, which would drown real leaks in sanitizer runs.
  auto add_remote = [&](const std::string& name, const std::string& url) {
    git_config* raw_config = nullptr;
    check(git_repository_config(&raw_config, repo.get()), "config");
    git::Config config(raw_config);
    check(git_config_set_string(config.get(), ("remote." + name + ".url").c_str(), url.c_str()), "remote url");
    check(git_config_set_string(config.get(), ("remote." + name + ".fetch").c_str(),
                                ("+refs/heads/*:refs/remotes/" + name + "/*").c_str()),
          "remote fetch");
  };
  if (spec.origin) add_remote("origin", *spec.origin);
  for (const auto& [name, url] : spec.other_remotes) add_remote(name, url);
  // Detaching needs a commit to point at, so detached makes one even when commit is false. With
  // neither, HEAD names a branch that has no commit yet.
  if (spec.commit || spec.detached) {
    git_oid id = empty_commit(repo.get());
    if (spec.detached) check(git_repository_set_head_detached(repo.get(), &id), "detach");
  }
}

FakeHome::FakeHome() { isolate_git_config(); }

fs::path FakeHome::folder(const std::string& relative) const {
  fs::path p = path() / relative;
  fs::create_directories(p);
  return p;
}

fs::path FakeHome::repo(const std::string& relative, const RepoSpec& spec) const {
  fs::path p = path() / relative;
  make_repo(p, spec);
  return p;
}

fs::path FakeHome::worktree(const fs::path& main_repo, const std::string& relative, const std::string& name) const {
  fs::path p = path() / relative;
  // Just the parent is made here: git_worktree_add creates p itself. The main repository needs a
  // commit for the new worktree to start from.
  fs::create_directories(p.parent_path());
  auto repo = git::open_exact(main_repo.string());
  if (!repo) throw std::runtime_error(repo.error());
  git_worktree* wt = nullptr;
  check(git_worktree_add(&wt, repo->get(), name.c_str(), p.c_str(), nullptr), "worktree");
  git_worktree_free(wt);
  return p;
}

void FakeHome::link(const std::string& relative, const fs::path& target) const {
  fs::path p = path() / relative;
  fs::create_directories(p.parent_path());
  // The target is not checked, so a dangling link can be made as well.
  fs::create_directory_symlink(target, p);
}

scan::ScanEnvironment FakeHome::env(std::chrono::milliseconds budget) const {
  scan::ScanEnvironment e;
  e.home = text();
  e.budget = budget;
  e.home_only_budget = budget;
  return e;
}

std::vector<std::string> paths_of(const std::vector<scan::ScannedRepo>& repos) {
  std::vector<std::string> out;
  for (const auto& r : repos) out.push_back(r.path);
  return out;
}

}  // namespace druvo::testing
