#pragma once
// Ordering of semantic versions ("1.2.3", "v1.2.3-beta.1+build"). Any thread.
#include <optional>
#include <string_view>

namespace druvo::webshell {

// -1, 0 or 1 as `a` is older than, equal to or newer than `b`; none when
// either is not a semantic version. Pre-releases order before their release;
// build metadata is ignored; one leading "v" is allowed.
std::optional<int> compare_semver(std::string_view a, std::string_view b);

}  // namespace druvo::webshell
