/*
 * Exercises the git_status command against real repositories built in a sandbox, from its error
 * texts and JSON shape up to trees whose names strain the ordering of paths. The early tests go
 * through the command handler and spell out the expected answer. The later ones take a single
 * libgit2 status pass as the reference and hold the walk cut into parts to it, either entry by
 * entry or after add_status_entry and to_json have turned the entries into lists. One of them also
 * parses git's own porcelain output as a second reference. Repositories are first changed through
 * git or plain file writes and read afterwards, so the order of the steps decides what is
 * expected.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string_view>

#include "commands/git/handlers.hpp"
#include "commands/git/status.hpp"
#include "commands/git/status_sides.hpp"
#include "commands/git/support.hpp"
#include "platform/process.hpp"
#include "support/git_sandbox.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using testing::call;
using testing::GitSandbox;
using testing::put;

// Hands back the raw result, so that tests of refusals can look at the error text.
CommandResult status_of(const fs::path& repo) {
  return call(commands::git_status, "git_status", Json{{"path", repo.string()}});
}

// For tests that need an answer: an error is recorded as a test failure with its text, and a null
// Json is returned because a failed result holds no value to dereference.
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
  // The subfolder lies inside a valid repository, so it would be accepted if the command searched
  // parent folders. Both paths must give the same not-found error, each naming the path that was
  // asked for.
  for (const fs::path& p : {repo / "sub", box.at("plain")}) {
    auto r = status_of(p);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(),
              "could not find repository from '" + p.string() + "'; class=Repository (6); code=NotFound (-3)");
  }
}

TEST(GitStatus, UnbornBranchIsAnError) {
  GitSandbox box;
  // After init, HEAD points at a branch that has no commit yet. The expected text names main, so
  // the sandbox's git has to start new repositories on that branch.
  box.git(box.root(), {"init", "-q", "fresh"});
  auto r = status_of(box.at("fresh"));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "reference 'refs/heads/main' not found; class=Reference (4); code=UnbornBranch (-9)");
}

TEST(GitStatus, CleanTreeAnswersTheWholeRecordWithTheFullMessage) {
  GitSandbox box;
  auto repo = box.repo("r");
  box.commit(repo, "b.txt", "b\n", "Subject line\n\nBody one\nBody two");
  // The working folder and its .git folder are both exact ways to name the repository and must
  // give the same answer.
  for (const fs::path& p : {repo, repo / ".git"}) {
    // Comparing the dumped text pins the order of the keys as well as the values. The message
    // keeps its body and the newline git puts at its end, and a branch without an upstream counts
    // 0 and 0.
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
  // README is staged here and edited again below, so its index copy differs from HEAD and its file
  // differs from the index. It therefore belongs in both stagedFiles and modifiedFiles.
  box.git(repo, {"add", "README", ".gitignore"});
  put(repo / "README", "staged then edited\n");
  // The move is staged as a deletion of old.txt and an addition of new.txt. Renames are not paired
  // up, so both names are expected in stagedFiles.
  box.git(repo, {"mv", "old.txt", "new.txt"});
  // A tracked file deleted without staging counts as modified.
  fs::remove(repo / "gone.txt");
  // An untracked folder is reported through the files inside it, at any depth, and not as a single
  // newdir/ entry.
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
  // The ignore file is committed so that it does not show up as a change itself, which leaves
  // build/out.o as the sole difference on disk.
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
  // Going back one commit leaves HEAD on the sandbox's first commit, which is why lastCommit is
  // "first" and not "second". No branch is checked out, so there is no upstream to count against.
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
  // Both clones below start from this one pushed commit, with their main tracking origin/main.
  box.git(seed, {"push", "-q", remote.string(), "main"});
  box.git(box.root(), {"clone", "-q", remote.string(), "mine"});
  box.git(box.root(), {"clone", "-q", remote.string(), "theirs"});
  auto mine = box.at("mine");
  auto theirs = box.at("theirs");
  box.commit(theirs, "t.txt", "t\n", "theirs");
  box.git(theirs, {"push", "-q", "origin", "main"});
  box.commit(mine, "m1.txt", "1\n", "mine 1");
  box.commit(mine, "m2.txt", "2\n", "mine 2");

  // The counts compare against the local copy of origin/main, not the remote itself. That copy
  // still points at the cloned commit, so the answer is 2 ahead and 0 behind although theirs has
  // already pushed. After the fetch it holds the extra commit and behind becomes 1.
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
  // These two settings name an upstream whose tracking reference does not exist. The command must
  // still succeed and count 0, as if there were no upstream.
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
  // Both branches changed README from the same base, so this merge has to stop. Running it through
  // run_capture makes the exit code available, and the nonzero check below proves the conflict
  // arose before the status is read.
  auto merge = platform::run_capture({"git", "merge", "-q", "other"}, options);
  ASSERT_TRUE(merge.ok());
  ASSERT_NE(merge->exit_code, 0);
  Json s = status_ok(repo);
  EXPECT_EQ(s["conflictFiles"], Json::parse(R"(["README"])"));
  EXPECT_EQ(s["hasConflicts"], true);
  EXPECT_EQ(s["isDirty"], true);
}

// The working-folder half cut into parts on several threads answers the
// very list one pass of the library does. The fixture has files at root and in several
// folders, one folder large enough to be cut into its subfolders, and
// names that sort on both sides of a folder's "a/".
TEST(GitStatus, WorkdirHalfInPartsMatchesOnePass) {
  // A change gets the sandbox for running git and the path of a fixture that is already committed.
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
         // The root names surround the folder a in byte order: '-' and '.' come before '/', and
         // '0' comes after it. So a-b and a.b sort before a/f1.txt, and a0 sorts after it.
         put(r / "a-b", "edited\n");
         fs::remove(r / "src" / "m2" / "f3.txt");
         fs::remove(r / "a0");
         // The whole folder goes, leaving five index entries with no folder on disk to walk.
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
         // Five tracked paths under src/m6/ disappear while a file takes the folder's name. The
         // next two lines do the reverse, turning the tracked file a.b into a folder.
         fs::remove_all(r / "src" / "m6");
         put(r / "src" / "m6", "now a file\n");
         fs::remove(r / "a.b");
         put(r / "a.b" / "inside.txt", "now a folder\n");
         // The link points at a folder full of tracked files. Walking through it would report
         // those files a second time under to-m1/.
         fs::create_directory_symlink("src/m1", r / "to-m1");
         box.git(r / "src", {"init", "-q", "inner"});
         put(r / "src" / "inner" / "i.txt", "i\n");
       }},
      {"staged changes and a conflicted merge",
       [](const GitSandbox& box, const fs::path& r) {
         // Two files are changed on both branches, one in a subfolder and one at root, so
         // conflicts arise at both levels. The staging below comes after the merge, which would
         // refuse to start with other changes in the index.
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
         // This one path now differs both between HEAD and index and between index and disk, so
         // its flags have to carry both halves in a single entry.
         put(r / "src" / "m7" / "f4.txt", "staged then edited\n");
       }},
  };
  git::WorkdirPool in_parts;
  in_parts.threads = 3;
  in_parts.limits = {8, 0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Each case gets its own sandbox, so changes do not pile up from one case to the next.
    GitSandbox box;
    auto repo = box.repo("r");
    put(repo / ".gitignore", "*.log\n");
    for (const char* name : {"a-b", "a.b", "a0"}) put(repo / name, name);
    for (int f = 0; f < 8; ++f) put(repo / "a" / ("f" + std::to_string(f) + ".txt"), std::to_string(f));
    // Eight folders of five files put 40 files under src, against 8 in a and a handful at root.
    // The content d * 10 + f differs for every file here, for example 12 in m1/f2.txt.
    for (int d = 0; d < 8; ++d) {
      for (int f = 0; f < 5; ++f) {
        put(repo / "src" / ("m" + std::to_string(d)) / ("f" + std::to_string(f) + ".txt"), std::to_string(d * 10 + f));
      }
    }
    box.git(repo, {"add", "-A"});
    box.git(repo, {"commit", "-q", "-m", "fixture"});
    c.change(box, repo);

    auto handle = git::open_exact(repo.string());
    ASSERT_TRUE(handle.ok()) << handle.error();
    // The reference and the walk in parts read the same open handle, after the change has been
    // made.
    auto expected = git::status_side(handle->get(), GIT_STATUS_SHOW_INDEX_AND_WORKDIR);
    auto actual = git::status_entries(handle->get(), repo.string(), in_parts);
    ASSERT_TRUE(expected.ok()) << expected.error();
    ASSERT_TRUE(actual.ok()) << actual.error();
    // Two empty lists would compare equal and prove nothing.
    EXPECT_FALSE(expected->empty());
    EXPECT_EQ(*actual, *expected);
  }
}

// The lists and flags of an answer that the status walk decides.
Json lists_of(const Json& answer) {
  // Leaves out branch, ahead, behind and lastCommit. The references are built from status entries
  // alone and have no values for those, so whole answers could not be compared.
  Json out = Json::object();
  for (const char* key :
       {"isDirty", "hasConflicts", "conflictFiles", "modifiedFiles", "stagedFiles", "untrackedFiles"}) {
    out[key] = answer[key];
  }
  return out;
}

// What the rules make of the library's status list in a single pass,
// asked of it directly.
Json lists_from_one_pass(const fs::path& repo) {
  git_repository* raw = nullptr;
  EXPECT_EQ(git_repository_open_ext(&raw, repo.c_str(), GIT_REPOSITORY_OPEN_NO_SEARCH, nullptr), 0);
  // Takes ownership of the raw pointer. The status list is declared after it and is therefore
  // released before the repository it was made from.
  git::Repository handle(raw);
  git_status_options options = GIT_STATUS_OPTIONS_INIT;
  // Recursing lists the files inside untracked folders one by one. The flags for ignored files and
  // for rename detection are not set, so ignored files stay out and a move appears as a deletion
  // plus an addition.
  options.flags = GIT_STATUS_OPT_INCLUDE_UNTRACKED | GIT_STATUS_OPT_RECURSE_UNTRACKED_DIRS;
  git_status_list* list_raw = nullptr;
  EXPECT_EQ(git_status_list_new(&list_raw, handle.get(), &options), 0);
  git::StatusList list(list_raw);
  git::RepoStatus status;
  // EXPECT_EQ does not end the function, so the null check keeps the loop from reading a list that
  // could not be created.
  for (size_t i = 0; list != nullptr && i < git_status_list_entrycount(list.get()); ++i) {
    const git_status_entry* entry = git_status_byindex(list.get(), i);
    // Either delta can be null: an untracked file has no head_to_index, and a change that is only
    // unstaged has none either. When both are present they name the same path, since renames are
    // not detected.
    const git_diff_delta* delta = entry->head_to_index != nullptr ? entry->head_to_index : entry->index_to_workdir;
    git::add_status_entry(status, delta->new_file.path, entry->status);
  }
  return lists_of(git::to_json(status));
}

// What the same rules make of `git status --porcelain=v2`: an index column
// of A, M or D is staged, a working-folder column of M or D modified, an
// unmerged record conflicted, a "?" record untracked.
Json lists_from_git(const GitSandbox& box, const fs::path& repo) {
  // With -z, records end in a NUL and paths are not quoted, so names with spaces arrive unchanged.
  // Without renames, each tracked change is a "1" record with a single path, and
  // --no-optional-locks keeps this status from rewriting the index between readings.
  const std::string out = box.git(repo, {"--no-optional-locks", "status", "--porcelain=v2", "-z", "--no-renames",
                                         "--untracked-files=all", "--ignore-submodules=none"});
  git::RepoStatus status;
  // The path follows this many fields of each kind of record.
  auto path_after = [](const std::string& record, int fields) {
    // Steps over one space per field and takes everything after the last one, so spaces within the
    // path survive. A "1" record has 8 fields before its path and a "u" record has 10. A record
    // with too few fields gives an empty path.
    size_t at = 0;
    for (int i = 0; i < fields && at != std::string::npos; ++i) at = record.find(' ', at + 1);
    return at == std::string::npos ? std::string() : record.substr(at + 1);
  };
  for (size_t start = 0; start < out.size();) {
    size_t end = out.find('\0', start);
    // A last record without its NUL is still read to the end, and the next start then lies beyond
    // the output and stops the loop.
    if (end == std::string::npos) end = out.size();
    const std::string record = out.substr(start, end - start);
    start = end + 1;
    if (record.starts_with("? ")) {
      status.untracked_files.push_back(record.substr(2));
    } else if (record.starts_with("u ")) {
      status.conflict_files.push_back(path_after(record, 10));
    } else if (record.starts_with("1 ") && record.size() > 3) {
      const std::string path = path_after(record, 8);
      // In "1 MM ..." position 2 is the index column and position 3 the working-folder column, so
      // one path can enter both lists. A '.' means unchanged and matches neither set.
      if (std::string_view("AMD").find(record[2]) != std::string_view::npos) status.staged_files.push_back(path);
      if (std::string_view("MD").find(record[3]) != std::string_view::npos) status.modified_files.push_back(path);
    } else {
      ADD_FAILURE() << "unexpected status record: " << record;
    }
  }
  return lists_of(git::to_json(status));
}

// A tree of C-style names: folders beside files and folders whose names are
// the folder's own with a character below '/' added ("C", "C++", "C.txt"),
// which the index sorts as "C++/…" < "C.txt" < "C/…", at the root, inside a
// folder large enough to be cut into parts and a few levels down, behind
// thousands of padding files. Every list of git_status, on the command's
// own threads and cut into parts of several sizes, must be what the rules
// make of the library's one pass and of git's own status, clean and after
// each kind of change.
TEST(GitStatus, EveryListMatchesOnePassAndGitOnCStyleNames) {
  GitSandbox box;
  auto repo = box.repo("r");
  // 45 folders of 100 files give 4500 padding files.
  for (int d = 0; d < 45; ++d) {
    for (int f = 0; f < 100; ++f) put(repo / "pad" / ("d" + std::to_string(d)) / ("f" + std::to_string(f)), "p\n");
  }
  for (const char* name : {"C/a.c", "C/b.c", "C++/c.cpp", "C.txt", "lib/odb.c", "lib/odb.h", "lib/odb-x/y.c",
                           "lib/odb x/z.c", "lib/odb!/w.c", "lib/odb,/v.c", "lib/odb+/u.c", "deep/a/b/c.d",
                           "deep/a/b/c-d/e", "deep/a/b/c+/f", "deep/a/b/c /g", "deep/a/b/c.h"}) {
    put(repo / name, std::string(name) + "\n");
  }
  // With 300 files, lib/odb is the large folder, and the siblings created above, such as lib/odb-x
  // and lib/odb.c, have names that sort just before its contents.
  for (int f = 0; f < 300; ++f) put(repo / "lib" / "odb" / ("f" + std::to_string(f) + ".c"), "o\n");
  for (int f = 0; f < 200; ++f) put(repo / "lib" / "other" / ("f" + std::to_string(f) + ".c"), "t\n");
  for (int f = 0; f < 20; ++f) put(repo / "deep" / "a" / "b" / "c" / ("f" + std::to_string(f)), "d\n");
  put(repo / ".gitignore", "*.o\n");
  box.git(repo, {"add", "-A"});
  box.git(repo, {"commit", "-q", "-m", "fixture"});

  // A conflict first, while the tree is clean.
  box.git(repo, {"checkout", "-q", "-b", "side"});
  box.commit(repo, "lib/odb-x/y.c", "side\n", "side");
  box.git(repo, {"checkout", "-q", "main"});
  box.commit(repo, "lib/odb-x/y.c", "main side\n", "main");

  git::WorkdirPool few_parts;
  few_parts.threads = 3;
  few_parts.limits = {8, 0};
  git::WorkdirPool many_parts;
  many_parts.threads = 4;
  many_parts.limits = {400, 0};

  // Steps run in order on one repository and build on each other, so every list also contains what
  // earlier steps left behind.
  struct Step {
    const char* title;
    std::function<void()> change;
    Json expected{};  // some lists spelled out, beside the two references
  };
  auto edit = [&repo](const char* name) { put(repo / name, std::string("edited ") + name + "\n"); };
  const Step steps[] = {
      {"clean", [] {}, Json::parse(R"({"isDirty":false,"modifiedFiles":[],"untrackedFiles":[]})")},
      {"modified and deleted",
       [&] {
         // Edits and unstaged deletions share modifiedFiles. The expected order is by bytes:
         // deep/a/b/c.d comes before deep/a/b/c/f3 because '.' is below '/', and f100.c comes
         // before f7.c because '1' is below '7'.
         edit("C/a.c");
         fs::remove(repo / "C/b.c");
         edit("lib/odb/f7.c");
         fs::remove(repo / "lib/odb/f100.c");
         edit("deep/a/b/c/f3");
         fs::remove(repo / "deep/a/b/c.d");
         edit("lib/odb x/z.c");
       },
       Json::parse(R"({"modifiedFiles":["C/a.c","C/b.c","deep/a/b/c.d","deep/a/b/c/f3","lib/odb x/z.c",)"
                   R"("lib/odb/f100.c","lib/odb/f7.c"],"untrackedFiles":[],"stagedFiles":[]})")},
      {"staged: changes, a deletion and a new file",
       [&] {
         edit("C++/c.cpp");
         edit("lib/odb.h");
         put(repo / "C/new.c", "new\n");
         box.git(repo, {"add", "C++/c.cpp", "lib/odb.h", "C/new.c"});
         // git rm takes the file out of the index and off the disk together, so it counts as
         // staged and not as modified.
         box.git(repo, {"rm", "-q", "lib/odb/f200.c"});
       }},
      {"staged then edited",
       [&] {
         edit("C.txt");
         edit("lib/odb/f50.c");
         box.git(repo, {"add", "C.txt", "lib/odb/f50.c"});
         // "edited C.txt" and "edited again" are both 12 characters long, so the file's size alone
         // does not reveal this second edit.
         put(repo / "C.txt", "edited again\n");
         put(repo / "lib/odb/f50.c", "edited again\n");
       }},
      {"untracked files and folders, ignored ones left out",
       [&] {
         put(repo / "C/untracked.c", "u\n");
         // C+ falls between existing names: C++/ sorts before C+/ because '+' is below '/'.
         // Further down, lib/odb.c.orig is not caught by the *.o pattern, since it does not end in
         // .o.
         put(repo / "C+/n.txt", "u\n");
         put(repo / "lib/odb.c.orig", "u\n");
         put(repo / "lib/odb/new/deep.c", "u\n");
         put(repo / "new dir/x y.txt", "u\n");
         put(repo / "C/a.o", "ignored\n");
         put(repo / "lib/odb/x.o", "ignored\n");
       }},
      {"a file turned into a folder",
       [&] {
         // The tracked path now names a folder that holds an untracked file.
         fs::remove(repo / "deep/a/b/c.h");
         put(repo / "deep/a/b/c.h/inside", "now a folder\n");
       }},
      {"a conflicted merge",
       [&] {
         platform::RunOptions options;
         options.cwd = repo;
         auto merge = platform::run_capture({"git", "merge", "-q", "side"}, options);
         ASSERT_TRUE(merge.ok());
         ASSERT_NE(merge->exit_code, 0);
       }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.title);
    step.change();
    const Json one_pass = lists_from_one_pass(repo);
    const Json answer = lists_of(status_ok(repo));
    // Checks just the keys a step spelled out. A step without expected lists has no items, so it
    // rests on the comparisons below.
    for (const auto& [key, value] : step.expected.items()) EXPECT_EQ(answer[key], value) << key;
    EXPECT_EQ(answer, one_pass);
    EXPECT_EQ(lists_from_git(box, repo), one_pass);
    auto handle = git::open_exact(repo.string());
    ASSERT_TRUE(handle.ok()) << handle.error();
    for (const git::WorkdirPool& pool : {few_parts, many_parts}) {
      auto entries = git::status_entries(handle->get(), repo.string(), pool);
      ASSERT_TRUE(entries.ok()) << entries.error();
      git::RepoStatus status;
      // The entries go through the same rules as the one-pass list, so a difference can only come
      // from the walk in parts.
      for (const auto& [path, flags] : *entries) git::add_status_entry(status, path, flags);
      EXPECT_EQ(lists_of(git::to_json(status)), one_pass) << "in " << pool.limits.parts << " parts";
    }
  }
}

// Trees drawn at random from names that differ from each other only by a
// last character on both sides of '/', three levels deep, then changed at
// random: cut into many small parts, the working-folder half must still
// give the library's one-pass list.
TEST(GitStatus, PartsMatchOnePassOnRandomTreesOfNamesAroundSlash) {
  // Space, '!', '+', '-' and '.' sort below '/', while '0' and '~' sort above it. The plain "a" is
  // a prefix of all its neighbours.
  const std::vector<std::string> names = {"a", "a-", "a.", "a+", "a ", "a!", "a0", "a~", "b"};
  for (unsigned seed = 1; seed <= 4; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The sequence of mt19937 is fixed by the C++ standard, and the plain remainder in pick avoids
    // library-specific distributions, so a seed named in a failure draws the same tree again.
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    GitSandbox box;
    auto repo = box.repo("r");
    std::vector<std::string> files;
    for (int i = 0; i < 120; ++i) {
      std::string path;
      const size_t depth = 1 + pick(3);
      for (size_t d = 0; d < depth; ++d) path += (d == 0 ? "" : "/") + names[pick(names.size())];
      // A name already used as a file cannot also be a folder, and back.
      bool clash = false;
      for (const auto& f : files) {
        // The added slash limits this to real parent folders: "a" clashes with "a/b" in either
        // order, but not with "a-". Clashing draws are skipped, so a tree may end up with fewer
        // than 120 files.
        if (f == path || f.starts_with(path + "/") || path.starts_with(f + "/")) clash = true;
      }
      if (clash) continue;
      files.push_back(path);
      put(repo / path, path + "\n");
    }
    box.git(repo, {"add", "-A"});
    box.git(repo, {"commit", "-q", "-m", "random tree"});
    // Moves on by 1 to 6 files each time, so no file is changed twice. The first file is always
    // changed, which keeps the expected list from being empty.
    for (size_t i = 0; i < files.size(); i += 1 + pick(6)) {
      switch (pick(4)) {
        case 0:
          put(repo / files[i], "edited\n");
          break;
        case 1:
          fs::remove(repo / files[i]);
          break;
        case 2:
          put(repo / files[i], "staged\n");
          box.git(repo, {"add", files[i]});
          break;
        default:
          // No drawn name ends in "~new", so this path cannot be tracked.
          put(repo / (files[i] + "~new"), "untracked\n");
          break;
      }
    }
    auto handle = git::open_exact(repo.string());
    ASSERT_TRUE(handle.ok()) << handle.error();
    auto expected = git::status_side(handle->get(), GIT_STATUS_SHOW_INDEX_AND_WORKDIR);
    ASSERT_TRUE(expected.ok()) << expected.error();
    EXPECT_FALSE(expected->empty());
    // 200 is more than the 120 files that can be drawn, so asking for more parts than there are
    // drawn files is covered too.
    for (size_t parts : {4, 16, 200}) {
      git::WorkdirPool pool;
      pool.threads = 3;
      pool.limits = {parts, 0};
      auto actual = git::status_entries(handle->get(), repo.string(), pool);
      ASSERT_TRUE(actual.ok()) << actual.error();
      EXPECT_EQ(*actual, *expected) << "in " << parts << " parts";
    }
  }
}

}  // namespace
}  // namespace druvo
