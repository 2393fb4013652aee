/*
 * Builds git repositories under a temporary root and runs command handlers against them. The
 * constructor writes one .gitconfig and turns both git and libgit2 away from other configuration.
 * The repository helpers all go through git(), which records a test failure but still returns, so
 * a helper carries on after a failed step.
 */
#include "support/git_sandbox.hpp"

#include <gtest/gtest.h>

#include "app_state.hpp"
#include "commands/git/support.hpp"
#include "platform/process.hpp"

namespace druvo::testing {
namespace fs = std::filesystem;

// home_ is declared before the two environment members, so root() is already usable when
// xdg_config_ is initialised; keep that order.
GitSandbox::GitSandbox()
    : no_system_config_("GIT_CONFIG_NOSYSTEM", "1"),
      xdg_config_("XDG_CONFIG_HOME", (root() / ".no-git-config").string()) {
  const fs::path empty = root() / ".no-git-config";
  fs::create_directories(empty);
  write_file(root() / ".gitconfig",
             "[user]\n\tname = Druvo Test\n\temail = test@druvo.invalid\n[init]\n\tdefaultBranch = main\n"
             "[advice]\n\tdetachedHead = false\n[protocol \"file\"]\n\tallow = always\n");
  git::ensure_libgit2();
  // Search paths are process-wide in libgit2, so each new sandbox replaces those of the one
  // before. Three levels point at a folder that stays empty, and the global level at the root,
  // where .gitconfig was just written.
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_SYSTEM, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_XDG, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_PROGRAMDATA, empty.c_str());
  git_libgit2_opts(GIT_OPT_SET_SEARCH_PATH, GIT_CONFIG_LEVEL_GLOBAL, root().c_str());
}

GitSandbox::~GitSandbox() = default;

std::string GitSandbox::git(const fs::path& cwd, const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"git"};
  argv.insert(argv.end(), args.begin(), args.end());
  platform::RunOptions options;
  options.cwd = cwd;
  options.timeout = std::chrono::seconds(60);
  auto run = platform::run_capture(argv, options);
  if (!run) {
    ADD_FAILURE() << "git could not run: " << run.error();
    return "";
  }
  // ADD_FAILURE does not end the test, so the output gathered so far is still returned, perhaps
  // empty.
  if (run->exit_code != 0) {
    std::string line;
    for (const auto& a : args) line += " " + a;
    ADD_FAILURE() << "git" << line << " failed in " << cwd << ": " << run->stderr_text;
  }
  return run->stdout_text;
}

fs::path GitSandbox::repo(std::string_view name) const {
  fs::path p = at(name);
  git(root(), {"init", "-q", p.string()});
  // Without a first commit HEAD would name no commit, and rev(p, "HEAD") would fail.
  commit(p, "README", "hello\n", "first");
  return p;
}

fs::path GitSandbox::bare(std::string_view name) const {
  fs::path p = at(name);
  git(root(), {"init", "-q", "--bare", p.string()});
  return p;
}

void GitSandbox::commit(const fs::path& repo, const std::string& file, const std::string& content,
                        const std::string& message) const {
  put(repo / file, content);
  // Stages additions, changes and deletions in the whole working folder, not just `file`. If
  // nothing differs from the last commit, git commit exits non-zero and the test fails.
  git(repo, {"add", "-A"});
  git(repo, {"commit", "-q", "-m", message});
}

std::string GitSandbox::rev(const fs::path& repo, const std::string& rev) const {
  std::string out = git(repo, {"rev-parse", rev});
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

void put(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  write_file(p, bytes);
  if (read_file(p) != bytes) ADD_FAILURE() << "could not write " << p;
}

CommandResult call(Handler handler, std::string_view command, Json args) {
  // A new state for each call, so nothing kept in AppState carries over from one call to the next.
  AppState state;
  return handler(CommandArgs(command, std::move(args)), state);
}

}  // namespace druvo::testing
