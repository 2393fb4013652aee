#include <gtest/gtest.h>

#include "commands/git_support.hpp"
#include "support/temp_home.hpp"

namespace druvo::git {
namespace {

TEST(GitErrorText, NamesOnlyTheListedClassesAndCodes) {
  EXPECT_EQ(error_class_name(4), "Reference");
  EXPECT_EQ(error_class_name(34), "Http");
  EXPECT_EQ(error_class_name(0), "");
  EXPECT_EQ(error_class_name(35), "");
  EXPECT_EQ(error_code_name(-9), "UnbornBranch");
  EXPECT_EQ(error_code_name(-36), "Owner");
  for (int unnamed : {0, -1, -2, -23, -32, -38}) EXPECT_EQ(error_code_name(unnamed), "") << unnamed;
}

// The installed libgit2 words it "from"; its own wording is what the user sees.
TEST(OpenExact, RefusesAFolderThatIsNotARepositoryWithoutSearchingUp) {
  druvo::testing::TempDir dir;
  auto r = open_exact(dir.path().string());
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "could not find repository from '" + dir.path().string() + "'; class=Repository (6); code=NotFound (-3)");
  auto nul = open_exact(std::string("a\0b", 3));
  ASSERT_FALSE(nul.ok());
  EXPECT_EQ(nul.error(), kNulByteText);
}

}  // namespace
}  // namespace druvo::git
