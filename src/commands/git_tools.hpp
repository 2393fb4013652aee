#pragma once
// Probing the git and GitHub command lines.
#include <optional>
#include <string>
#include <string_view>

namespace druvo::git {

struct ToolProbe {
  bool available = false;
  std::optional<std::string> version;
};

// The version a program printed: its first line (up to the first line
// feed, without a carriage return before it), trimmed; none when the
// output is not UTF-8 or the line is blank.
std::optional<std::string> version_line(std::string_view output);

// Runs `name --version` found on PATH; available when it ends with exit
// code 0 within the probe's time limit.
ToolProbe detect_git_tools(const std::string& name);

}  // namespace druvo::git
