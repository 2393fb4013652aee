/*
 * Checks how a working folder is divided into parts that can be examined separately. The planner
 * gets the sorted index paths and a function that lists a folder, here answered from a map and not
 * from disk, and returns parts made of path pieces. The helpers test the rules a plan must keep:
 * each path is covered exactly once, and no part mixes names the library cannot walk together. A
 * plan of one empty part means a single pass over everything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "commands/git/workdir_split.hpp"

namespace druvo {
namespace {

using git::WorkdirPart;
using Folders = std::map<std::string, std::vector<std::string>>;  // folder -> names on disk

// The views borrow from the given strings, so the vector passed in must outlive the result.
std::vector<std::string_view> views(const std::vector<std::string>& paths) { return {paths.begin(), paths.end()}; }

// Runs the planner on the made-up disk. A folder missing from the map gives nullopt, which stands
// for one that cannot be listed, unlike an entry with no names. min_entries of 0 switches the size
// threshold off, so that small trees are cut as well.
std::vector<WorkdirPart> plan(const std::vector<std::string>& index, const Folders& disk, std::size_t parts,
                              std::size_t min_entries = 0, bool icase = false) {
  auto list = [&disk](const std::string& dir) -> std::optional<std::vector<std::string>> {
    auto it = disk.find(dir);
    if (it == disk.end()) return std::nullopt;
    return it->second;
  };
  return git::plan_workdir_parts(views(index), list, {parts, min_entries}, icase);
}

// How many pieces of all parts cover `path` (are it or a folder above it).
int covering(const std::vector<WorkdirPart>& parts, const std::string& path) {
  int n = 0;
  for (const auto& part : parts) {
    for (const auto& piece : part) {
      // The added "/" keeps a piece "src/m1" from covering "src/m10". A result of 0 means the path
      // would be missed, and 2 that it would be reported twice.
      if (path == piece || path.starts_with(piece + "/")) ++n;
    }
  }
  return n;
}

// Whether some part holds a path and the same path with a character below
// '/' and more added ("C" and "C.txt"), which the library cannot walk.
bool clashing_part(const std::vector<WorkdirPart>& parts) {
  for (const auto& part : parts) {
    for (const auto& p : part) {
      for (const auto& q : part) {
        // For "C" and "C.txt" the character after the shared start is ".", 0x2E, just below "/",
        // 0x2F. The cast matters where char is signed: a byte above 0x7F would otherwise be
        // negative and count as below "/".
        if (q.size() > p.size() && q.starts_with(p) && static_cast<unsigned char>(q[p.size()]) < '/') return true;
      }
    }
  }
  return false;
}

// Makes folders times files paths, from "src/m0/f0" on. With at most ten of each the numbers have
// one digit, so the paths come out in the byte order an index has.
std::vector<std::string> tree(int folders, int files, const std::string& under = "src/") {
  std::vector<std::string> out;
  for (int d = 0; d < folders; ++d) {
    for (int f = 0; f < files; ++f) out.push_back(under + "m" + std::to_string(d) + "/f" + std::to_string(f));
  }
  return out;
}

TEST(WorkdirSplit, EveryIndexPathAndEveryNameOnDiskIsInExactlyOnePart) {
  struct Case {
    const char* title;
    std::vector<std::string> index;
    Folders disk;
    std::vector<std::string> untracked;  // on disk only
  };
  // 80 files under src and two at the root. The root names go in front, since capitals sort before
  // "src".
  auto big = tree(8, 10);
  big.insert(big.begin(), {"Makefile", "README"});
  const Folders big_disk = {
      {"", {".git", "Makefile", "README", "src", "new"}},
      {"src", {"m0", "m1", "m2", "m3", "m4", "m5", "m6", "m7", "loose"}},
  };
  // Names that sort around the folder's "a/": "a-b" and "a.b" before it, "a0" after.
  std::vector<std::string> around = {"a-b", "a.b"};
  for (const auto& p : tree(4, 10, "a/")) around.push_back(p);
  around.emplace_back("a0");
  const Folders around_disk = {{"", {"a-b", "a.b", "a", "a0"}}, {"a", {"m0", "m1", "m2", "m3"}}};
  // The disk given for this index lists only docs, so src has no listing to be cut by and has to
  // stay in one piece.
  auto gone = tree(6, 10);  // src/ deleted from disk
  gone.insert(gone.begin(), {"docs/a", "docs/b"});
  // C-style names beside a folder: "C++" and "C.txt" sort before "C/".
  std::vector<std::string> c_style = tree(4, 10, "C/");
  c_style.insert(c_style.begin(), {"C++/c.cpp", "C.txt", "C-x/d"});
  for (const auto& p : tree(4, 10, "C/m0 x/")) c_style.push_back(p);
  // Here the order is not plain from the way the list was built: "C/m0 x/" sorts before "C/m0/",
  // because a space is below "/".
  std::sort(c_style.begin(), c_style.end());  // the index's order
  const Folders c_style_disk = {{"", {"C", "C++", "C.txt", "C-x", "C.h"}},
                                {"C", {"m0", "m1", "m2", "m3", "m0 x", "m0.c"}},
                                {"C/m0 x", {"m0", "m1", "m2", "m3"}}};
  const Case cases[] = {
      {"a large folder cut into its subfolders, root files and untracked names", big, big_disk, {"new", "src/loose"}},
      {"C-style names beside folders at two levels", c_style, c_style_disk, {"C.h", "C/m0.c"}},
      {"names sorting on both sides of a cut folder", around, around_disk, {}},
      {"a folder missing on disk stays whole", gone, {{"", {"docs"}}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto parts = plan(c.index, c.disk, 4);
    // More than one part shows that a cut took place; without this, a plan of one pass would not
    // be told apart from a real split.
    EXPECT_GT(parts.size(), 1u);
    EXPECT_LE(parts.size(), 4u);
    EXPECT_FALSE(clashing_part(parts));
    for (const auto& path : c.index) EXPECT_EQ(covering(parts, path), 1) << path;
    for (const auto& path : c.untracked) EXPECT_EQ(covering(parts, path), 1) << path;
    // The repository's own folder is on the disk in some cases, but no piece may name it or a
    // folder above it.
    EXPECT_EQ(covering(parts, ".git"), 0);
  }
}

// src has 40 of the 42 entries, far above an even quarter, so it is cut into its four subfolders.
// docs has two and remains a single piece.
TEST(WorkdirSplit, OnlyOversizedFoldersAreCut) {
  std::vector<std::string> index = tree(4, 10);  // src: 40 entries
  index.emplace_back("docs/guide");
  index.emplace_back("docs/intro");
  const Folders disk = {{"", {"src", "docs"}}, {"src", {"m0", "m1", "m2", "m3"}}, {"docs", {"guide", "intro"}}};
  auto parts = plan(index, disk, 4);
  std::set<std::string> pieces;
  // The set drops the division into parts, since this test is about which pieces exist and not
  // where they go.
  for (const auto& part : parts) pieces.insert(part.begin(), part.end());
  EXPECT_EQ(pieces, (std::set<std::string>{"docs", "src/m0", "src/m1", "src/m2", "src/m3"}));
}

TEST(WorkdirSplit, OnePassWhenCuttingCannotHelp) {
  struct Case {
    const char* title;
    std::vector<std::string> index;
    Folders disk;
    std::size_t parts;
    std::size_t min_entries;
  };
  // Each row has a different reason not to cut. In the first, 40 entries stay under the threshold
  // of 100; in the fourth, the empty map makes even the root unlistable.
  const Case cases[] = {
      {"index below the threshold", tree(4, 10), {{"", {"src"}}, {"src", {"m0", "m1", "m2", "m3"}}}, 4, 100},
      {"one part asked for", tree(4, 10), {{"", {"src"}}, {"src", {"m0", "m1", "m2", "m3"}}}, 1, 0},
      {"empty index", {}, {{"", {"x"}}}, 4, 0},
      {"working folder not listable", tree(4, 10), {}, 4, 0},
      {"a single file at root", {"README"}, {{"", {"README"}}}, 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    auto parts = plan(c.index, c.disk, c.parts, c.min_entries);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(parts[0].empty());  // no path list: the whole working folder
  }
}

TEST(WorkdirSplit, IgnoringCaseOneFolderUnderTwoSpellingsIsCutOnce) {
  std::vector<std::string> index = tree(4, 10, "Src/");
  // The root lists "src" while the index says "Src". The map lookup is exact, so both spellings
  // need an entry to act like one folder on a disk that ignores case.
  const Folders disk = {{"", {"src"}}, {"Src", {"m0", "m1", "m2", "m3"}}, {"src", {"m0", "m1", "m2", "m3"}}};
  auto parts = plan(index, disk, 4, 0, /*icase=*/true);
  std::size_t pieces = 0;
  for (const auto& part : parts) pieces += part.size();
  // Four subfolders give four pieces; treating the spellings as two folders would give eight.
  EXPECT_EQ(pieces, 4u);
  // covering compares bytes, so this also requires the pieces to use the index's spelling, "Src".
  for (const auto& path : index) EXPECT_EQ(covering(parts, path), 1) << path;
}

}  // namespace
}  // namespace druvo
