#pragma once
// Small Unicode helpers for texts that come from outside (program output,
// file-system names).
#include <string>
#include <string_view>

namespace druvo::text {

// `bytes` as UTF-8, each ill-formed sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// `utf8` without Unicode white space (the White_Space property) at both
// ends. The input must be valid UTF-8.
std::string trim_white_space(std::string_view utf8);

}  // namespace druvo::text
