#include <gtest/gtest.h>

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
    EXPECT_EQ(r.error(), "could not find repository from '" + p.string() + "'; class=Repository (6); code=NotFound (-3)");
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
    EXPECT_EQ(status_ok(p).dump(),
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

}  // namespace
}  // namespace druvo
