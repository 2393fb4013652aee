#pragma once
// A generated home folder for the scan and vault tests: folders, git
// repositories made with libgit2, links. libgit2 reads no configuration of
// the user running the tests.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/repos/scan.hpp"
#include "support/temp_home.hpp"

namespace druvo::testing {

// Points libgit2's system, global, XDG and program-data configuration
// search paths at an empty folder. Idempotent.
void isolate_git_config();

struct RepoSpec {
  std::optional<std::string> origin = std::nullopt;
  std::vector<std::pair<std::string, std::string>> other_remotes = {};
  bool commit = false;    // one empty commit on the initial branch
  bool detached = false;  // HEAD detached at that commit (implies commit)
};

class FakeHome {
 public:
  FakeHome();
  const std::filesystem::path& path() const { return dir_.path(); }
  std::string text() const { return path().string(); }
  std::string at(const std::string& relative) const { return (path() / relative).string(); }

  // Creates the folder (and its parents) below the home folder.
  std::filesystem::path folder(const std::string& relative) const;
  // Creates a repository whose working folder is `relative`.
  std::filesystem::path repo(const std::string& relative, const RepoSpec& spec = {}) const;
  // A linked worktree of `main_repo` (made with a commit) at `relative`: its
  // ".git" is a file.
  std::filesystem::path worktree(const std::filesystem::path& main_repo, const std::string& relative,
                                 const std::string& name) const;
  // A symbolic link at `relative` to `target`.
  void link(const std::string& relative, const std::filesystem::path& target) const;

  // This home with the given budget for both cases.
  scan::ScanEnvironment env(std::chrono::milliseconds budget = std::chrono::seconds(20)) const;

 private:
  TempDir dir_;
};

// Creates a repository at `where` (an absolute path).
void make_repo(const std::filesystem::path& where, const RepoSpec& spec = {});

// The `path` values of a scan's answer, in order.
std::vector<std::string> paths_of(const std::vector<scan::ScannedRepo>& repos);

}  // namespace druvo::testing
