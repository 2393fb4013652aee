#pragma once
// Semantic versions ("MAJOR.MINOR.PATCH[-pre][+build]").
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace druvo {

struct SemanticVersion {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::string pre;    // without the "-"
  std::string build;  // without the "+"

  std::string text() const;
  bool operator==(const SemanticVersion&) const = default;
};

// Numbers without leading zeros; pre-release and build made of dot-separated
// non-empty identifiers of [0-9A-Za-z-].
Result<SemanticVersion> parse_semantic_version(std::string_view text);

}  // namespace druvo
