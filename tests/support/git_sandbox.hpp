#pragma once
// A sealed place for git tests: a fresh home folder holding the only git
// configuration that the git command line and libgit2 read (the user's
// own system, global and XDG files never apply), and helpers to build
// repositories with the git command line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"
#include "dispatch/command.hpp"
#include "support/temp_home.hpp"

namespace druvo::testing {

class GitSandbox {
 public:
  GitSandbox();
  ~GitSandbox();
  GitSandbox(const GitSandbox&) = delete;
  GitSandbox& operator=(const GitSandbox&) = delete;

  const std::filesystem::path& root() const { return home_.path(); }
  std::filesystem::path at(std::string_view name) const { return root() / name; }

  // Runs `git <args>` in `cwd`; a failure fails the running test. Answers
  // standard output.
  std::string git(const std::filesystem::path& cwd, const std::vector<std::string>& args) const;
  // A new repository `name` on branch main with one commit of README.
  std::filesystem::path repo(std::string_view name) const;
  // A new bare repository `name`.
  std::filesystem::path bare(std::string_view name) const;
  // Writes `file` (creating folders) and commits everything with `message`.
  void commit(const std::filesystem::path& repo, const std::string& file, const std::string& content,
              const std::string& message) const;
  // The commit id `rev` names in `repo`.
  std::string rev(const std::filesystem::path& repo, const std::string& rev) const;

 private:
  TempHome home_;
  ScopedEnv no_system_config_;
  ScopedEnv xdg_config_;
};

// Writes `bytes` to `p`, creating its folders; a failure fails the test.
void put(const std::filesystem::path& p, const std::string& bytes);

// Calls a command body directly with a JSON argument object.
CommandResult call(Handler handler, std::string_view command, Json args);

}  // namespace druvo::testing
