/*
 * Runs the git_pull and git_push handlers against throwaway repositories on disk and checks the
 * returned record or error text. Shared builds a bare remote with two clones: tests act through
 * one and use the other to move the remote ahead. The outcome is then read back with git command
 * lines through GitSandbox, not from the handler's own answer. Where a refusal must leave a branch
 * alone, its tip is noted before the call and compared after it.
 */
#include <gtest/gtest.h>

#include "commands/git/handlers.hpp"
#include "support/auth_peer.hpp"
#include "support/git_sandbox.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using testing::call;
using testing::GitSandbox;
using testing::put;
using testing::read_file;

CommandResult pull(const fs::path& repo) { return call(commands::git_pull, "git_pull", Json{{"path", repo.string()}}); }

// Leaves remote and branch out of the JSON when they are not given, instead of sending null, so
// the handler's own defaults are exercised: origin and the branch HEAD is on.
CommandResult push(const fs::path& repo, std::optional<std::string> remote = std::nullopt,
                   std::optional<std::string> branch = std::nullopt) {
  Json args = {{"path", repo.string()}};
  if (remote) args["remote"] = *remote;
  if (branch) args["branch"] = *branch;
  return call(commands::git_push, "git_push", args);
}

// A bare remote, a clone "mine" to act on and a clone "theirs" standing for
// someone else who pushes to the remote.
struct Shared {
  // The seed must push main before the cloning, so that both clones start on the same commit with
  // origin set. box is kept as a reference, so the sandbox has to outlive this object; the tests
  // declare it first.
  explicit Shared(const GitSandbox& box) : box(box) {
    remote = box.bare("remote.git");
    auto seed = box.repo("seed");
    box.git(seed, {"push", "-q", remote.string(), "main"});
    box.git(box.root(), {"clone", "-q", remote.string(), "mine"});
    box.git(box.root(), {"clone", "-q", remote.string(), "theirs"});
    mine = box.at("mine");
    theirs = box.at("theirs");
  }
  // Makes the commits locally and sends them with one push at the end. File names restart at
  // t0.txt on each call: they_push(3) adds t0.txt, t1.txt and t2.txt.
  void they_push(int commits) const {
    for (int i = 0; i < commits; ++i)
      box.commit(theirs, std::string("t") + std::to_string(i) + ".txt", "t\n", "theirs");
    box.git(theirs, {"push", "-q", "origin", "main"});
  }
  const GitSandbox& box;
  fs::path remote, mine, theirs;
};

TEST(GitPull, UpToDateChangesNothing) {
  GitSandbox box;
  Shared s(box);
  const std::string before = box.rev(s.mine, "main");
  auto r = pull(s.mine);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->dump(), R"({"updated":false,"newCommits":0})");
  EXPECT_EQ(box.rev(s.mine, "main"), before);
}

TEST(GitPull, FastForwardsTheBranchAndTheWorkingFolder) {
  GitSandbox box;
  Shared s(box);
  s.they_push(3);
  put(s.mine / "scratch.txt", "untracked stays\n");
  auto r = pull(s.mine);
  ASSERT_TRUE(r.ok()) << r.error();
  // newCommits is 1 here although three commits arrived, so a caller cannot read it as the number
  // of commits pulled.
  EXPECT_EQ(r->dump(), R"({"updated":true,"newCommits":1})");
  EXPECT_EQ(box.rev(s.mine, "main"), box.rev(s.theirs, "main"));
  EXPECT_EQ(box.git(s.mine, {"rev-parse", "--abbrev-ref", "HEAD"}), "main\n");
  EXPECT_EQ(box.git(s.mine, {"reflog", "-1", "--format=%gs", "main"}), "fast-forward pull\n");
  // t2.txt comes from the last of the three commits, so the folder reached the new tip. The status
  // below lists nothing but the untracked file, which means index and folder both match that tip.
  EXPECT_EQ(read_file(s.mine / "t2.txt"), "t\n");
  EXPECT_EQ(box.git(s.mine, {"status", "--porcelain"}), "?? scratch.txt\n");
}

// A local change to a file the new commit changes fails the pull before
// anything moves: the branch, the index and the file stay as they were.
TEST(GitPull, NeverOverwritesUncommittedWork) {
  GitSandbox box;
  Shared s(box);
  box.commit(s.theirs, "README", "their README\n", "theirs");
  box.git(s.theirs, {"push", "-q", "origin", "main"});
  put(s.mine / "README", "my unsaved README\n");
  const std::string before = box.rev(s.mine, "main");
  auto r = pull(s.mine);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "1 conflict prevents checkout; class=Checkout (20); code=Conflict (-13)");
  EXPECT_EQ(box.rev(s.mine, "main"), before);
  EXPECT_EQ(read_file(s.mine / "README"), "my unsaved README\n");
  // A blank first column and M in the second: the index still matches HEAD and just the working
  // file differs.
  EXPECT_EQ(box.git(s.mine, {"status", "--porcelain"}), " M README\n");
}

TEST(GitPull, DivergedHistoriesNeedAMerge) {
  GitSandbox box;
  Shared s(box);
  s.they_push(1);
  box.commit(s.mine, "m.txt", "m\n", "mine");
  const std::string before = box.rev(s.mine, "main");
  auto r = pull(s.mine);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "Merge required - please resolve conflicts manually");
  EXPECT_EQ(box.rev(s.mine, "main"), before);
  // The fetch has already happened when the pull gives up: FETCH_HEAD names their commit while
  // main stays put.
  EXPECT_EQ(box.rev(s.mine, "FETCH_HEAD"), box.rev(s.theirs, "main"));
}

TEST(GitPull, RefusalsBeforeAnyMerge) {
  GitSandbox box;
  Shared s(box);
  box.git(s.mine, {"checkout", "-q", "--detach"});
  auto detached = pull(s.mine);
  ASSERT_FALSE(detached.ok());
  EXPECT_EQ(detached.error(), "HEAD is not a branch");

  auto lonely = box.repo("lonely");
  auto no_origin = pull(lonely);
  ASSERT_FALSE(no_origin.ok());
  EXPECT_EQ(no_origin.error(), "remote 'origin' does not exist; class=Config (7); code=NotFound (-3)");

  // The branch exists in this clone but was not pushed, so HEAD is valid and it is the remote that
  // lacks the branch.
  box.git(s.theirs, {"checkout", "-q", "-b", "only-here"});
  auto missing = pull(s.theirs);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "origin has no branch only-here");
}

TEST(GitPush, PushesTheCurrentBranchToOrigin) {
  GitSandbox box;
  Shared s(box);
  box.commit(s.mine, "m.txt", "m\n", "mine");
  auto r = push(s.mine);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Pushed main to origin/main");
  EXPECT_EQ(box.rev(s.remote, "main"), box.rev(s.mine, "main"));
}

TEST(GitPush, PushesANamedBranchToAnotherRemote) {
  GitSandbox box;
  Shared s(box);
  auto upstream = box.bare("upstream.git");
  box.git(s.mine, {"remote", "add", "upstream", upstream.string()});
  box.git(s.mine, {"branch", "dev"});
  box.git(s.mine, {"checkout", "-q", "--detach"});  // the current branch does not matter
  box.commit(s.mine, "d.txt", "d\n", "on detached HEAD");
  // Git refuses to force a branch that is checked out; with HEAD detached, dev can be moved to the
  // new commit. dev now differs from main, so pushing the wrong branch would show.
  box.git(s.mine, {"branch", "-f", "dev", "HEAD"});
  auto r = push(s.mine, "upstream", "dev");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Pushed dev to upstream/dev");
  EXPECT_EQ(box.rev(upstream, "dev"), box.rev(s.mine, "dev"));
  EXPECT_EQ(box.git(upstream, {"branch", "--list"}), "  dev\n");

  auto detached = push(s.mine);
  ASSERT_FALSE(detached.ok());
  EXPECT_EQ(detached.error(), "HEAD is not a branch");
  auto unknown = push(s.mine, "nowhere", "dev");
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "remote 'nowhere' does not exist; class=Config (7); code=NotFound (-3)");
  auto no_branch = push(s.mine, std::nullopt, "ghost");
  ASSERT_FALSE(no_branch.ok());
  EXPECT_EQ(no_branch.error(),
            "src refspec 'refs/heads/ghost' does not match any existing object; class=Reference (4)");
}

TEST(GitPush, NonFastForwardSendsNothing) {
  GitSandbox box;
  Shared s(box);
  s.they_push(1);
  box.git(s.mine, {"fetch", "-q"});  // their commit is known here: the short refusal
  box.commit(s.mine, "m.txt", "m\n", "mine");
  const std::string remote_before = box.rev(s.remote, "main");
  auto r = push(s.mine);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "cannot push non-fastforwardable reference; class=Reference (4); code=NotFastForward (-11)");
  EXPECT_EQ(box.rev(s.remote, "main"), remote_before);
}

// The remote takes the data but cannot update its branch: a failure, not "Pushed".
TEST(GitPush, ReferenceTheRemoteRefusesIsAFailure) {
  GitSandbox box;
  Shared s(box);
  box.commit(s.mine, "m.txt", "m\n", "mine");
  const std::string remote_before = box.rev(s.remote, "main");
  // Git updates a ref by creating its .lock file exclusively, so a lock already there blocks main
  // while objects can still be stored.
  put(s.remote / "refs" / "heads" / "main.lock", "");
  auto r = push(s.mine);
  ASSERT_FALSE(r.ok());
  // rfind with position 0 tests for a prefix; the reason that follows it is left open.
  EXPECT_EQ(r.error().rfind("The remote refused the push of refs/heads/main: ", 0), 0u) << r.error();
  EXPECT_EQ(box.rev(s.remote, "main"), remote_before);
}

TEST(GitRemoteAuth, PasswordRequestFailsPullAndPush) {
  GitSandbox box;
  auto repo = box.repo("r");
  testing::AuthRequiredPeer peer;
  box.git(repo, {"remote", "add", "origin", peer.url()});
  const std::string expected = "remote authentication required but no callback set; class=Http (34); code=Auth (-16)";
  auto p = pull(repo);
  ASSERT_FALSE(p.ok());
  EXPECT_EQ(p.error(), expected);
  auto q = push(repo);
  ASSERT_FALSE(q.ok());
  EXPECT_EQ(q.error(), expected);
  // At least one request per command; a lower bound, since a client may ask more than once.
  EXPECT_GE(peer.requests(), 2);
}

}  // namespace
}  // namespace druvo
