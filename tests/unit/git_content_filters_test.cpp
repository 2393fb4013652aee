// Which line-ending settings may convert files on checkout.
#include <gtest/gtest.h>

#include "commands/git/content_filters.hpp"

namespace druvo::git {
namespace {

TEST(GitContentFilters, LineEndingSettings) {
  using V = std::optional<std::string_view>;
  // Each row is autocrlf, eol, and whether files may be converted; nullopt means the setting is
  // absent. An unknown word such as "maybe" counts as converting, the cautious reading. An eol of
  // crlf in either case converts even when autocrlf is "false".
  const std::tuple<V, V, bool> cases[] = {
      {std::nullopt, std::nullopt, false}, {"false", std::nullopt, false}, {"off", std::nullopt, false},
      {"input", std::nullopt, false},      {"Input", "lf", false},         {std::nullopt, "native", false},
      {"true", std::nullopt, true},        {"yes", std::nullopt, true},    {"1", std::nullopt, true},
      {"maybe", std::nullopt, true},       {std::nullopt, "crlf", true},   {"false", "CRLF", true},
  };
  // The pair goes in together, because neither setting decides alone.
  for (const auto& [autocrlf, eol, converts] : cases) {
    EXPECT_EQ(line_ending_setting_converts(autocrlf, eol), converts)
        << autocrlf.value_or("(unset)") << " " << eol.value_or("(unset)");
  }
}

}  // namespace
}  // namespace druvo::git
