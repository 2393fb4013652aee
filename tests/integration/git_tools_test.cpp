/*
 * Checks how git_detect_tools judges git and gh by putting shell scripts of those names on an
 * otherwise empty PATH, so the programs installed on the machine cannot answer. Three tests go
 * through the command and its JSON record. The last calls detect_git_tools directly in order to
 * pass a short time limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/git/handlers.hpp"
#include "commands/git/tools.hpp"
#include "support/git_sandbox.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;

// PATH holds only a folder of fake programs while the object lives.
class FakeToolPath {
 public:
  FakeToolPath() : path_("PATH", dir_.path().string()) {}
  // A program `name` that runs this shell script body.
  void add(const std::string& name, const std::string& body) const {
    fs::path p = dir_.path() / name;
    // PATH has nothing but this folder, so a body has to use shell builtins or absolute paths such
    // as /bin/sleep.
    testing::write_file(p, "#!/bin/sh\n" + body + "\n");
    ::chmod(p.c_str(), 0755);
  }

 private:
  // Declared before path_, whose initialiser reads the folder's path; members are destroyed in
  // reverse, so the folder also outlasts path_.
  testing::TempDir dir_;
  testing::ScopedEnv path_;
};

Json detect() {
  auto r = testing::call(commands::git_detect_tools, "git_detect_tools", Json::object());
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? *r : Json();
}

TEST(GitDetectTools, NeitherProgramInstalled) {
  testing::TempHome home;
  FakeToolPath path;
  EXPECT_EQ(detect().dump(), Json({{"gitAvailable", false},
                                   {"gitVersion", nullptr},
                                   {"ghAvailable", false},
                                   {"ghVersion", nullptr},
                                   {"home", home.path().string()}})
                                 .dump());
}

TEST(GitDetectTools, ReadsTheFirstLineOfASuccessfulRun) {
  testing::TempHome home;
  FakeToolPath path;
  // Exits 3 unless asked for --version, so the argument is checked too. The line ends in CR LF and
  // the expected version has neither.
  path.add("git", R"(test "$1" = --version || exit 3; printf 'git version 9.9.9\r\nmore\r\n')");
  path.add("gh", R"(printf '  gh version 2.0.0 (2024-01-01)\nhttps://example.invalid\n')");
  Json r = detect();
  EXPECT_EQ(r["gitAvailable"], true);
  EXPECT_EQ(r["gitVersion"], "git version 9.9.9");
  EXPECT_EQ(r["ghAvailable"], true);
  EXPECT_EQ(r["ghVersion"], "gh version 2.0.0 (2024-01-01)");
}

TEST(GitDetectTools, FailingOrSilentPrograms) {
  testing::TempHome home;
  FakeToolPath path;
  path.add("git", "echo 'git version 1.0'; exit 1");
  path.add("gh", "exit 0");
  Json r = detect();
  EXPECT_EQ(r["gitAvailable"], false);
  EXPECT_EQ(r["gitVersion"], nullptr);
  EXPECT_EQ(r["ghAvailable"], true);
  EXPECT_EQ(r["ghVersion"], nullptr);
}

TEST(GitDetectTools, AHungProgramCountsAsUnavailable) {
  FakeToolPath path;
  path.add("git", "exec /bin/sleep 30");
  auto start = std::chrono::steady_clock::now();
  auto probe = git::detect_git_tools("git", std::chrono::milliseconds(300));
  EXPECT_FALSE(probe.available);
  EXPECT_EQ(probe.version, std::nullopt);
  auto took = std::chrono::steady_clock::now() - start;
  // The lower bound shows the probe waited out its 300 ms limit, the upper one that it did not
  // wait for the 30 second sleep.
  EXPECT_GE(took, std::chrono::milliseconds(300));
  EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
}  // namespace druvo
