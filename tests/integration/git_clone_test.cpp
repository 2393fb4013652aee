/*
 * Runs the clone, branch creation and checkout commands on repositories built in a fresh sandbox,
 * and checks the answer, the exact error text and what is left on disk. Small wrappers turn plain
 * arguments into the JSON the handlers take, while git itself prepares the repositories and gives
 * a second opinion on the outcome. Error texts are compared whole, including the class and code
 * numbers at their end, so any change of wording fails here. Several tests share a remote whose
 * branch dev is one commit ahead of main.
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

// Without a branch the key is left out altogether, not sent as null, so the handler has to choose
// the branch from the remote.
CommandResult clone(const std::string& url, const fs::path& path, std::optional<std::string> branch = std::nullopt) {
  Json args = {{"url", url}, {"path", path.string()}};
  if (branch) args["branch"] = *branch;
  return call(commands::git_clone, "git_clone", args);
}

// A bare remote with main (README) and a branch dev (dev.txt).
fs::path remote_with_two_branches(const GitSandbox& box) {
  auto remote = box.bare("remote.git");
  auto seed = box.repo("seed");
  // dev starts from main's commit, so both branches hold README and only dev holds dev.txt. The
  // clone test tells the two apart by that file.
  box.git(seed, {"checkout", "-q", "-b", "dev"});
  box.commit(seed, "dev.txt", "dev\n", "dev work");
  box.git(seed, {"push", "-q", remote.string(), "main", "dev"});
  return remote;
}

TEST(GitClone, ClonesByPathAndFileUrlWithAndWithoutBranch) {
  GitSandbox box;
  auto remote = remote_with_two_branches(box);
  struct Case {
    std::string url;
    std::optional<std::string> branch;
    // Relative to the sandbox. One case names parent folders that do not exist yet, which the
    // clone has to create.
    std::string target;
    std::string expected_branch;
    bool has_dev_file;
  };
  const Case cases[] = {
      {remote.string(), std::nullopt, "by-path", "main", false},
      {remote.string(), "dev", "by-path-dev", "dev", true},
      {"file://" + remote.string(), std::nullopt, "nested/parents/by-url", "main", false},
      {"file://" + remote.string(), "dev", "by-url-dev", "dev", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " -> " + c.target);
    auto target = box.at(c.target);
    auto r = clone(c.url, target, c.branch);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->dump(), Json({{"path", target.string()}, {"branch", c.expected_branch}}).dump());
    EXPECT_EQ(read_file(target / "README"), "hello\n");
    EXPECT_EQ(fs::exists(target / "dev.txt"), c.has_dev_file);
    // Empty output means that files, index and HEAD agree, so the checkout left nothing half
    // written.
    EXPECT_EQ(box.git(target, {"status", "--porcelain"}), "");
    EXPECT_EQ(box.git(target, {"remote", "get-url", "origin"}), c.url + "\n");
  }
}

TEST(GitClone, UnknownBranchFailsAndLeavesNoFolder) {
  GitSandbox box;
  auto remote = remote_with_two_branches(box);
  auto target = box.at("clone");
  auto r = clone(remote.string(), target, "nope");
  ASSERT_FALSE(r.ok());
  // The text names the branch in its remote-tracking form, not as the caller wrote it.
  EXPECT_EQ(r.error(), "reference 'refs/remotes/origin/nope' not found; class=Reference (4); code=NotFound (-3)");
  EXPECT_FALSE(fs::exists(target));
}

TEST(GitClone, EmptyRemoteAnswersUnbornBranchAndKeepsTheClone) {
  GitSandbox box;
  auto remote = box.bare("empty.git");
  auto target = box.at("clone");
  // The remote has no commit, so HEAD in the clone points to a main that does not exist yet. The
  // command reports that as an error although the repository was made. The folder stays, and
  // cloning to the same path again would meet the refusal tested next.
  auto r = clone(remote.string(), target);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "reference 'refs/heads/main' not found; class=Reference (4); code=UnbornBranch (-9)");
  EXPECT_TRUE(fs::exists(target / ".git" / "HEAD"));
}

TEST(GitClone, RefusesANonEmptyTargetAndLeavesItAlone) {
  GitSandbox box;
  auto remote = remote_with_two_branches(box);
  auto target = box.at("busy");
  put(target / "mine.txt", "keep me\n");
  auto r = clone(remote.string(), target);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), std::string("'") + target.string() +
                           "' exists and is not an empty directory; class=Invalid (3); code=Exists (-4)");
  EXPECT_EQ(read_file(target / "mine.txt"), "keep me\n");
  // A count of one shows that no .git folder or other leftover was added beside the user's file.
  EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
}

TEST(GitClone, TransportFailures) {
  GitSandbox box;
  // The text has no scheme and names no existing folder, so it is neither a URL nor a path that
  // can be cloned.
  auto unsupported = clone("no-such-thing-here", box.at("a"));
  ASSERT_FALSE(unsupported.ok());
  EXPECT_EQ(unsupported.error(), "unsupported URL protocol; class=Net (12)");

  testing::AuthRequiredPeer peer;
  auto target = box.at("private");
  auto auth = clone(peer.url(), target);
  ASSERT_FALSE(auth.ok());
  EXPECT_EQ(auth.error(), "remote authentication required but no callback set; class=Http (34); code=Auth (-16)");
  EXPECT_FALSE(fs::exists(target));
  // At least one request shows that the error came from the peer's answer and not from a check
  // before any connection.
  EXPECT_GE(peer.requests(), 1);

  // The length is given because a string built from the bare literal would end at the nul byte and
  // hold just "a".
  auto nul = clone(std::string("a\0b", 3), box.at("b"));
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), "data contained a nul byte that could not be represented as a string");
}

// The checkout of a clone leaves libgit2's content filters out only where
// none of them could change a file; wherever an attributes file or a
// line-ending setting reaches, files come out converted as before.
TEST(GitClone, ChecksOutThroughLineEndingAndIdentFiltersWhereverTheyApply) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // committed
    std::string global_config;                               // appended to the sandbox's
    std::string global_attributes;                           // the XDG attributes file
    std::string file;
    // Empty means that the text depends on the commit and is worked out in the loop, as the ident
    // case needs.
    std::string expected;
  };
  // The first case is the control: its mixed line endings must come out byte for byte. The others
  // each reach the file by a different route: attributes in the tree, a config setting, or an
  // attributes file outside the repository.
  const Case cases[] = {
      {"no filter reaches", {{"a.txt", "one\r\ntwo\n"}}, "", "", "a.txt", "one\r\ntwo\n"},
      {"attributes deep in the tree",
       {{"docs/deep/.gitattributes", "*.txt text eol=crlf\n"}, {"docs/deep/a.txt", "one\ntwo\n"}},
       "",
       "",
       "docs/deep/a.txt",
       "one\r\ntwo\r\n"},
      {"ident", {{".gitattributes", "*.c ident\n"}, {"b.c", "/* $Id$ */\n"}}, "", "", "b.c", ""},
      {"core.autocrlf", {{"a.txt", "one\ntwo\n"}}, "[core]\n\tautocrlf = true\n", "", "a.txt", "one\r\ntwo\r\n"},
      {"global attributes file", {{"a.txt", "one\ntwo\n"}}, "", "*.txt eol=crlf\n", "a.txt", "one\r\ntwo\r\n"},
      {"core.attributesFile",
       {{"a.txt", "one\ntwo\n"}},
       "[core]\n\tattributesFile = ATTRIBUTES\n",
       "",
       "a.txt",
       "one\r\ntwo\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GitSandbox box;
    auto seed = box.repo("seed");
    for (const auto& [name, bytes] : c.files) put(seed / name, bytes);
    box.git(seed, {"add", "-A"});
    // The commit is made before the case's settings go into .gitconfig, so they cannot change what
    // is stored and act only on the clone's checkout.
    box.git(seed, {"commit", "-q", "-m", "files"});
    auto remote = box.at("remote.git");
    box.git(box.root(), {"clone", "-q", "--bare", seed.string(), remote.string()});
    std::string global = c.global_config;
    // The path of the attributes file is known only once the sandbox exists, so the table holds
    // the word ATTRIBUTES in its place. The search heeds case and therefore passes over the key
    // attributesFile; 10 is the length of the word.
    if (auto at = global.find("ATTRIBUTES"); at != std::string::npos) {
      put(box.at("attributes-file"), "*.txt eol=crlf\n");
      global.replace(at, 10, box.at("attributes-file").string());
    }
    // The settings are appended, because the sandbox's own ones in this file must stay in force.
    put(box.root() / ".gitconfig", read_file(box.root() / ".gitconfig") + global);
    if (!c.global_attributes.empty()) put(box.root() / ".no-git-config" / "attributes", c.global_attributes);

    auto target = box.at("clone");
    auto r = clone(remote.string(), target);
    ASSERT_TRUE(r.ok()) << r.error();
    std::string expected = c.expected;
    // The ident filter turns $Id$ into the blob's id, which exists only after the commit. Cutting
    // at 40 characters drops the newline that git prints after it.
    if (expected.empty()) expected = "/* $Id: " + box.git(seed, {"rev-parse", "HEAD:b.c"}).substr(0, 40) + " $ */\n";
    EXPECT_EQ(read_file(target / c.file), expected);
  }
}

TEST(GitClone, ACheckoutThatFailsRemovesTheCloneButNotAFolderThatWasThere) {
  GitSandbox box;
  // A commit whose tree holds an entry named .git, which no checkout writes.
  auto seed = box.repo("seed");
  const std::string blob = box.git(seed, {"rev-parse", "HEAD:README"}).substr(0, 40);
  std::string raw_id;
  // A tree entry stores the id as 20 raw bytes and not as 40 hexadecimal digits, so each pair of
  // digits becomes one byte: "ff" gives 255.
  for (std::size_t i = 0; i < 40; i += 2) raw_id += static_cast<char>(std::stoi(blob.substr(i, 2), nullptr, 16));
  // One tree entry is the mode, a space, the name, a nul byte and the raw id. The nul is added as
  // a character because a literal would end at it.
  put(box.at("tree.bin"), std::string("100644 .git") + '\0' + raw_id);
  // git normally checks an object before it writes it and would refuse this name; --literally
  // skips that check.
  const std::string tree =
      box.git(seed, {"hash-object", "-w", "-t", "tree", "--literally", box.at("tree.bin").string()}).substr(0, 40);
  const std::string commit = box.git(seed, {"commit-tree", "-m", "bad", tree}).substr(0, 40);
  // update-ref moves main without checking anything out, and the bare clone below has no working
  // files either, so the bad tree gets as far as the remote.
  box.git(seed, {"update-ref", "refs/heads/main", commit});
  auto remote = box.at("remote.git");
  box.git(box.root(), {"clone", "-q", "--bare", seed.string(), remote.string()});

  const std::string text = "cannot checkout to invalid path '.git'; class=Checkout (20)";
  auto fresh = box.at("fresh/clone");
  auto r = clone(remote.string(), fresh);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), text);
  EXPECT_FALSE(fs::exists(fresh));
  EXPECT_TRUE(fs::exists(box.at("fresh")));  // parents it created stay, as with libgit2's own clean-up

  auto empty = box.at("empty");
  fs::create_directories(empty);
  r = clone("file://" + remote.string(), empty);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), text);
  EXPECT_TRUE(fs::is_directory(empty));
  EXPECT_TRUE(fs::is_empty(empty));
}

// ---- branch creation and checkout

CommandResult create_branch(const fs::path& repo, const std::string& name) {
  return call(commands::git_create_branch, "git_create_branch", Json{{"path", repo.string()}, {"branchName", name}});
}

CommandResult checkout(const fs::path& repo, const std::string& name) {
  return call(commands::git_checkout, "git_checkout", Json{{"path", repo.string()}, {"branchName", name}});
}

// Gives the branch name with git's newline, or "HEAD\n" when HEAD is detached. The callers compare
// with the newline included.
std::string current_branch(const GitSandbox& box, const fs::path& repo) {
  return box.git(repo, {"rev-parse", "--abbrev-ref", "HEAD"});
}

TEST(GitCreateBranch, CreatesAtHeadWithoutSwitching) {
  GitSandbox box;
  auto repo = box.repo("r");
  auto r = create_branch(repo, "feature/x");
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(*r, "Created branch: feature/x");
  EXPECT_EQ(current_branch(box, repo), "main\n");
  EXPECT_EQ(box.rev(repo, "feature/x"), box.rev(repo, "main"));
  // The new branch gets no section in the config, so it tracks no remote branch.
  EXPECT_EQ(read_file(repo / ".git" / "config").find("feature/x"), std::string::npos);

  struct Case {
    std::string name;
    std::string error;
  };
  // The first failure depends on the branch created above: the same name a second time must be
  // refused, not moved.
  const Case failures[] = {
      {"feature/x",
       "failed to write reference 'refs/heads/feature/x': a reference with that name already exists.; "
       "class=Reference (4); code=Exists (-4)"},
      {"bad..name",
       "the given reference name 'refs/heads/bad..name' is not valid; class=Reference (4); code=InvalidSpec (-12)"},
  };
  for (const auto& c : failures) {
    auto f = create_branch(repo, c.name);
    ASSERT_FALSE(f.ok()) << c.name;
    EXPECT_EQ(f.error(), c.error);
  }
  // In a repository without commits HEAD points to a main that does not exist, so there is nothing
  // for the new branch to start from.
  box.git(box.root(), {"init", "-q", "fresh"});
  auto unborn = create_branch(box.at("fresh"), "x");
  ASSERT_FALSE(unborn.ok());
  EXPECT_EQ(unborn.error(), "reference 'refs/heads/main' not found; class=Reference (4); code=UnbornBranch (-9)");
}

TEST(GitCheckout, SwitchesToALocalBranchOrDetachesAtOtherReferences) {
  GitSandbox box;
  auto remote = remote_with_two_branches(box);
  box.git(box.root(), {"clone", "-q", remote.string(), "r"});
  auto repo = box.at("r");
  box.git(repo, {"branch", "-q", "local-dev", "origin/dev"});
  put(repo / "README", "hello\n");  // unchanged content: no conflict, nothing to carry

  auto to_branch = checkout(repo, "local-dev");
  ASSERT_TRUE(to_branch.ok()) << to_branch.error();
  EXPECT_EQ(*to_branch, "Checked out: local-dev");
  EXPECT_EQ(current_branch(box, repo), "local-dev\n");
  EXPECT_TRUE(fs::exists(repo / "dev.txt"));

  auto to_remote = checkout(repo, "origin/main");
  ASSERT_TRUE(to_remote.ok()) << to_remote.error();
  EXPECT_EQ(*to_remote, "Checked out: origin/main");
  // A remote-tracking reference is not a local branch, so HEAD is detached at its commit instead
  // of a branch being made for it.
  EXPECT_EQ(current_branch(box, repo), "HEAD\n");
  EXPECT_EQ(box.rev(repo, "HEAD"), box.rev(repo, "origin/main"));
  EXPECT_FALSE(fs::exists(repo / "dev.txt"));
  // git marks the current branch with an asterisk; two spaces before both names show that neither
  // is checked out.
  EXPECT_EQ(box.git(repo, {"branch", "--list", "main", "local-dev"}), "  local-dev\n  main\n");

  // This names a commit by revision syntax and not by a reference. It is the parent of the dev
  // commit, the same commit as origin/main.
  auto to_commit = checkout(repo, "local-dev~1");
  ASSERT_TRUE(to_commit.ok()) << to_commit.error();
  EXPECT_EQ(box.rev(repo, "HEAD"), box.rev(repo, "local-dev~1"));
  EXPECT_EQ(current_branch(box, repo), "HEAD\n");
}

TEST(GitCheckout, ConflictingLocalChangeStopsEverything) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.git(repo, {"checkout", "-q", "-b", "other"});
  box.commit(repo, "README", "other\n", "other");
  box.git(repo, {"checkout", "-q", "main"});
  // README now gets different contents in HEAD ("hello"), in the index ("my edit") and on disk
  // ("my edit, then more"), so losing either the staged or the unstaged edit would show below.
  put(repo / "README", "my edit\n");
  box.git(repo, {"add", "README"});
  put(repo / "README", "my edit, then more\n");
  const std::string head_before = box.rev(repo, "HEAD");

  auto r = checkout(repo, "other");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "1 conflict prevents checkout; class=Checkout (20); code=Conflict (-13)");
  EXPECT_EQ(read_file(repo / "README"), "my edit, then more\n");
  EXPECT_EQ(box.git(repo, {"show", ":README"}), "my edit\n");
  EXPECT_EQ(current_branch(box, repo), "main\n");
  EXPECT_EQ(box.rev(repo, "HEAD"), head_before);

  // The conflicting edit is still there, yet the error is about the name, so the name is resolved
  // before the files are compared.
  auto unknown = checkout(repo, "nope");
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "revspec 'nope' not found; class=Reference (4); code=NotFound (-3)");
}

}  // namespace
}  // namespace druvo
