#include <gtest/gtest.h>

#include <functional>

#include "commands/git_status_sides.hpp"
#include "commands/handlers.hpp"
#include "platform/process.hpp"
#include "support/git_sandbox.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using testing::call;
using testing::GitSandbox;
using testing::put;

CommandResult status_of(const fs::path& repo) {
  return call(commands::git_status, "git_status", Json{{"path", repo.string()}});
}

Json status_ok(const fs::path& repo) {
  auto r = status_of(repo);
  EXPECT_TRUE(r.ok()) << r.error();
  return r.ok() ? *r : Json();
}

TEST(GitStatus, RefusesFoldersThatAreNotExactlyARepository) {
  GitSandbox box;
  auto repo = box.repo("r");
  fs::create_directories(repo / "sub");
  fs::create_directories(box.at("plain"));
  for (const fs::path& p : {repo / "sub", box.at("plain")}) {
    auto r = status_of(p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(),
              "could not find repository from '" + p.string() + "'; class=Repository (6); code=NotFound (-3)");
  }
}

TEST(GitStatus, UnbornBranchIsAnError) {
  GitSandbox box;
  box.git(box.root(), {"init", "-q", "fresh"});
  auto r = status_of(box.at("fresh"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "reference 'refs/heads/main' not found; class=Reference (4); code=UnbornBranch (-9)");
}

TEST(GitStatus, CleanTreeAnswersTheWholeRecordWithTheFullMessage) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.commit(repo, "b.txt", "b\n", "Subject line\n\nBody one\nBody two");
  for (const fs::path& p : {repo, repo / ".git"}) {
    EXPECT_EQ(
        status_ok(p).dump(),
        R"({"branch":"main","isDirty":false,"ahead":0,"behind":0,"lastCommit":"Subject line\n\nBody one\nBody two\n",)"
        R"("hasConflicts":false,"conflictFiles":[],"modifiedFiles":[],"stagedFiles":[],"untrackedFiles":[]})");
  }
}

TEST(GitStatus, SortsEntriesIntoTheirLists) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.commit(repo, "old.txt", "old\n", "two");
  box.commit(repo, "gone.txt", "gone\n", "three");
  put(repo / ".gitignore", "*.log\n");
  put(repo / "debug.log", "ignored\n");
  put(repo / "README", "staged\n");
  box.git(repo, {"add", "README", ".gitignore"});
  put(repo / "README", "staged then edited\n");
  box.git(repo, {"mv", "old.txt", "new.txt"});
  fs::remove(repo / "gone.txt");
  put(repo / "newdir" / "a.txt", "a\n");
  put(repo / "newdir" / "deep" / "b.txt", "b\n");

  Json s = status_ok(repo);
  SCOPED_TRACE(s.dump());
  EXPECT_EQ(s["isDirty"], true);
  EXPECT_EQ(s["hasConflicts"], false);
  EXPECT_EQ(s["stagedFiles"], Json::parse(R"([".gitignore","README","new.txt","old.txt"])"));
  EXPECT_EQ(s["modifiedFiles"], Json::parse(R"(["README","gone.txt"])"));
  EXPECT_EQ(s["untrackedFiles"], Json::parse(R"(["newdir/a.txt","newdir/deep/b.txt"])"));
  EXPECT_EQ(s["conflictFiles"], Json::array());
}

TEST(GitStatus, IgnoredFilesAloneLeaveTheTreeClean) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.commit(repo, ".gitignore", "build/\n", "ignore build");
  put(repo / "build" / "out.o", "x");
  Json s = status_ok(repo);
  EXPECT_EQ(s["isDirty"], false);
  EXPECT_EQ(s["untrackedFiles"], Json::array());
}

TEST(GitStatus, DetachedHeadIsNamedHeadAndStillListsFiles) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.commit(repo, "b.txt", "b\n", "second");
  box.git(repo, {"checkout", "-q", "--detach", "HEAD~1"});
  put(repo / "README", "edited\n");
  Json s = status_ok(repo);
  EXPECT_EQ(s["branch"], "HEAD");
  EXPECT_EQ(s["ahead"], 0);
  EXPECT_EQ(s["behind"], 0);
  EXPECT_EQ(s["lastCommit"], "first\n");
  EXPECT_EQ(s["modifiedFiles"], Json::parse(R"(["README"])"));
}

TEST(GitStatus, CountsAheadAndBehindItsUpstreamOnly) {
  GitSandbox box;
  auto remote = box.bare("remote.git");
  auto seed = box.repo("seed");
  box.git(seed, {"push", "-q", remote.string(), "main"});
  box.git(box.root(), {"clone", "-q", remote.string(), "mine"});
  box.git(box.root(), {"clone", "-q", remote.string(), "theirs"});
  auto mine = box.at("mine");
  auto theirs = box.at("theirs");
  box.commit(theirs, "t.txt", "t\n", "theirs");
  box.git(theirs, {"push", "-q", "origin", "main"});
  box.commit(mine, "m1.txt", "1\n", "mine 1");
  box.commit(mine, "m2.txt", "2\n", "mine 2");

  Json before_fetch = status_ok(mine);
  EXPECT_EQ(before_fetch["ahead"], 2);
  EXPECT_EQ(before_fetch["behind"], 0);
  box.git(mine, {"fetch", "-q"});
  Json s = status_ok(mine);
  EXPECT_EQ(s["ahead"], 2);
  EXPECT_EQ(s["behind"], 1);

  // No upstream at all, and an upstream whose remote-tracking branch was never fetched.
  box.git(mine, {"checkout", "-q", "-b", "local-only"});
  Json none = status_ok(mine);
  EXPECT_EQ(none["branch"], "local-only");
  EXPECT_EQ(none["ahead"], 0);
  EXPECT_EQ(none["behind"], 0);
  box.git(mine, {"config", "branch.local-only.remote", "origin"});
  box.git(mine, {"config", "branch.local-only.merge", "refs/heads/never-fetched"});
  EXPECT_EQ(status_ok(mine)["ahead"], 0);
}

TEST(GitStatus, MergeConflictsAreListed) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.git(repo, {"checkout", "-q", "-b", "other"});
  box.commit(repo, "README", "other side\n", "other");
  box.git(repo, {"checkout", "-q", "main"});
  box.commit(repo, "README", "main side\n", "main");
  platform::RunOptions options;
  options.cwd = repo;
  auto merge = platform::run_capture({"git", "merge", "-q", "other"}, options);
  ASSERT_TRUE(merge.ok());
  ASSERT_NE(merge->exit_code, 0);
  Json s = status_ok(repo);
  EXPECT_EQ(s["conflictFiles"], Json::parse(R"(["README"])"));
  EXPECT_EQ(s["hasConflicts"], true);
  EXPECT_EQ(s["isDirty"], true);
}

// The working-folder half cut into parts on several threads answers the
// very list one pass does. The fixture has files at root and in several
// folders, one folder large enough to be cut into its subfolders, and
// names that sort on both sides of a folder's "a/".
TEST(GitStatus, WorkdirHalfInPartsMatchesOnePass) {
  struct Case {
    const char* title;
    std::function<void(const GitSandbox&, const fs::path&)> change;
  };
  const Case cases[] = {
      {"edits and deletions in several folders and at root",
       [](const GitSandbox&, const fs::path& r) {
         put(r / "README", "edited\n");
         put(r / "src" / "m1" / "f2.txt", "edited\n");
         put(r / "src" / "m4" / "f0.txt", "edited\n");
         put(r / "a" / "f1.txt", "edited\n");
         put(r / "a-b", "edited\n");
         fs::remove(r / "src" / "m2" / "f3.txt");
         fs::remove(r / "a0");
         fs::remove_all(r / "src" / "m5");
       }},
      {"untracked files and folders at every level, ignored ones left out",
       [](const GitSandbox&, const fs::path& r) {
         put(r / "root-new.txt", "n\n");
         put(r / "fresh" / "deep" / "x.txt", "x\n");
         put(r / "src" / "m3" / "new.txt", "n\n");
         put(r / "src" / "brand-new" / "y.txt", "y\n");
         put(r / "src" / "m0" / "build.log", "ignored\n");
         put(r / "logs" / "today.log", "ignored\n");
         put(r / "a-c", "sorts before a/\n");
         put(r / "a1", "sorts after a/\n");
       }},
      {"files and folders swapping places, a link and a nested repository",
       [](const GitSandbox& box, const fs::path& r) {
         fs::remove_all(r / "src" / "m6");
         put(r / "src" / "m6", "now a file\n");
         fs::remove(r / "a.b");
         put(r / "a.b" / "inside.txt", "now a folder\n");
         fs::create_directory_symlink("src/m1", r / "to-m1");
         box.git(r / "src", {"init", "-q", "inner"});
         put(r / "src" / "inner" / "i.txt", "i\n");
       }},
      {"staged changes and a conflicted merge",
       [](const GitSandbox& box, const fs::path& r) {
         box.git(r, {"checkout", "-q", "-b", "side"});
         box.commit(r, "src/m2/f1.txt", "side\n", "side");
         box.commit(r, "a-b", "side\n", "side root");
         box.git(r, {"checkout", "-q", "main"});
         box.commit(r, "src/m2/f1.txt", "main\n", "main");
         box.commit(r, "a-b", "main\n", "main root");
         platform::RunOptions options;
         options.cwd = r;
         auto merge = platform::run_capture({"git", "merge", "-q", "side"}, options);
         ASSERT_TRUE(merge.ok());
         put(r / "src" / "m7" / "f4.txt", "staged\n");
         box.git(r, {"add", "src/m7/f4.txt"});
         put(r / "src" / "m7" / "f4.txt", "staged then edited\n");
       }},
  };
  git::WorkdirPool one_pass;
  git::WorkdirPool in_parts;
  in_parts.threads = 3;
  in_parts.limits = {8, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    GitSandbox box;
    auto repo = box.repo("r");
    put(repo / ".gitignore", "*.log\n");
    for (const char* name : {"a-b", "a.b", "a0"}) put(repo / name, name);
    for (int f = 0; f < 8; ++f) put(repo / "a" / ("f" + std::to_string(f) + ".txt"), std::to_string(f));
    for (int d = 0; d < 8; ++d) {
      for (int f = 0; f < 5; ++f) {
        put(repo / "src" / ("m" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"), std::to_string(d * 10 + f));
      }
    }
    box.git(repo, {"add", "-A"});
    box.git(repo, {"commit", "-q", "-m", "fixture"});
    c.change(box, repo);

    auto expected = git::workdir_side(repo.string(), one_pass);
    auto actual = git::workdir_side(repo.string(), in_parts);
    ASSERT_TRUE(expected.ok()) << expected.error();
    ASSERT_TRUE(actual.ok()) << actual.error();
    EXPECT_FALSE(expected->empty());
    EXPECT_EQ(*actual, *expected);
  }
}

}  // namespace
}  // namespace druvo
