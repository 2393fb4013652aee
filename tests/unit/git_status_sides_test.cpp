/*
 * Merges the staged and the working folder half of a git status, each a list of paths with flag
 * numbers, into one list in path order. A table gives both inputs, the case rule and the exact
 * result, so order, flags and duplicates are checked at once.
 */
#include <gtest/gtest.h>

#include "commands/git/status_sides.hpp"

namespace druvo {
namespace {

using git::StatusSide;

TEST(MergeSides, JoinsBothHalvesInPathOrderWithAPathInBothOnce) {
  struct Case {
    const char* name;
    StatusSide staged, workdir;
    bool icase;
    StatusSide merged;
  };
  // Both inputs are already sorted by the rule the case names. For the shared path "c", the flags
  // 1 and 16 come out as one entry with 17.
  const Case cases[] = {
      {"both empty", {}, {}, false, {}},
      {"staged only", {{"a", 1}, {"b", 2}}, {}, false, {{"a", 1}, {"b", 2}}},
      {"working folder only", {}, {{"a", 4}}, false, {{"a", 4}}},
      {"interleaved, one path in both",
       {{"a", 1}, {"c", 1}, {"e", 2}},
       {{"b", 8}, {"c", 16}, {"f", 8}},
       false,
       {{"a", 1}, {"b", 8}, {"c", 17}, {"e", 2}, {"f", 8}}},
      {"staged runs out first", {{"a", 1}}, {{"b", 8}, {"c", 8}}, false, {{"a", 1}, {"b", 8}, {"c", 8}}},
      {"working folder runs out first", {{"b", 1}, {"c", 1}}, {{"a", 8}}, false, {{"a", 8}, {"b", 1}, {"c", 1}}},
      // Without regard to case "B" sorts before "c"; with it, after ("B" < "a").
      {"case-blind order", {{"B", 1}}, {{"a", 8}, {"c", 8}}, true, {{"a", 8}, {"B", 1}, {"c", 8}}},
      {"case-sensitive order", {{"B", 1}}, {{"a", 8}, {"c", 8}}, false, {{"B", 1}, {"a", 8}, {"c", 8}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(git::merge_sides(c.staged, c.workdir, c.icase), c.merged) << c.name;
  }
}

}  // namespace
}  // namespace druvo
