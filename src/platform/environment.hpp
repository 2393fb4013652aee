#pragma once
// The process environment. Any thread may call these.
#include <map>
#include <optional>
#include <string>

namespace druvo::platform {

std::optional<std::string> env_get(const std::string& name);
// The whole environment of this process, by name.
std::map<std::string, std::string> env_all();

// The separator of PATH-like lists on this system.
inline constexpr char kPathListSeparator = ':';

}  // namespace druvo::platform
