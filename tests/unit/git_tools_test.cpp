/*
 * Checks three text and flag helpers behind the git commands: taking the version line from a
 * tool's output, replacing bytes that are not UTF-8, and sorting one file's status flags into the
 * lists of a RepoStatus. Each needs only values in memory, with no repository and no running tool.
 */
#include <gtest/gtest.h>

#include "commands/git/status.hpp"
#include "commands/git/tools.hpp"
#include "core/unicode_text.hpp"

namespace druvo {
namespace {

TEST(VersionLine, FirstLineTrimmedOrNone) {
  struct Case {
    std::string output;
    std::optional<std::string> version;
  };
  // Only the first line counts: if it is blank after trimming, the answer is none, even when text
  // follows on the next line. Trimming covers Unicode spaces as well as ASCII ones, and a byte
  // that is not UTF-8 gives none.
  const Case cases[] = {
      {"git version 2.39.5\n", "git version 2.39.5"},
      {"gh version 2.40.1 (2023-12-13)\nhttps://github.com/cli/cli/releases/tag/v2.40.1\n",
       "gh version 2.40.1 (2023-12-13)"},
      {"  tool 1.0  \r\nsecond\r\n", "tool 1.0"},
      {"no line feed", "no line feed"},
      {"\xC2\xA0\xE3\x80\x80wide 1\xE2\x80\x83\n", "wide 1"},  // NBSP, ideographic and em spaces
      {"", std::nullopt},
      {" \t\r\n", std::nullopt},
      {"\nafter an empty first line\n", std::nullopt},
      {"bad \xFF byte\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(git::version_line(c.output), c.version) << c.output;
}

TEST(Utf8Lossy, ReplacesEachIllFormedSequence) {
  EXPECT_EQ(text::utf8_lossy("caf\xC3\xA9"), "caf\xC3\xA9");
  // The literal is split because "b" is a hex digit and would be read as part of the \xFF escape.
  // The lone \xC3 at the end starts a sequence that never finishes, so it is replaced too.
  EXPECT_EQ(text::utf8_lossy("a\xFF"
                             "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
  EXPECT_EQ(text::utf8_lossy(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(StatusEntry, EachFlagGroupJoinsItsListOnItsOwn) {
  struct Case {
    unsigned int flags;
    std::vector<std::string> lists;  // in the order conflict, staged, modified, untracked
  };
  // One file can join two lists, for example staged and modified when it was changed again after
  // staging. Renames, type changes, unreadable and ignored files join none.
  const Case cases[] = {
      {GIT_STATUS_INDEX_NEW, {"staged"}},
      {GIT_STATUS_INDEX_MODIFIED | GIT_STATUS_WT_MODIFIED, {"staged", "modified"}},
      {GIT_STATUS_INDEX_DELETED, {"staged"}},
      {GIT_STATUS_WT_DELETED, {"modified"}},
      {GIT_STATUS_WT_NEW, {"untracked"}},
      {GIT_STATUS_CONFLICTED | GIT_STATUS_WT_MODIFIED, {"conflict", "modified"}},
      {GIT_STATUS_INDEX_RENAMED | GIT_STATUS_WT_TYPECHANGE | GIT_STATUS_WT_UNREADABLE, {}},
      {GIT_STATUS_IGNORED, {}},
  };
  for (const auto& c : cases) {
    git::RepoStatus s;
    git::add_status_entry(s, "f", c.flags);
    std::vector<std::string> lists;
    if (!s.conflict_files.empty()) lists.emplace_back("conflict");
    if (!s.staged_files.empty()) lists.emplace_back("staged");
    if (!s.modified_files.empty()) lists.emplace_back("modified");
    if (!s.untracked_files.empty()) lists.emplace_back("untracked");
    EXPECT_EQ(lists, c.lists) << c.flags;
    // Dirty must mean that at least one list has an entry, so flags that join no list leave the
    // repository not dirty.
    EXPECT_EQ(s.is_dirty(), !c.lists.empty()) << c.flags;
  }
}

}  // namespace
}  // namespace druvo
