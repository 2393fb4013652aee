#pragma once
// Probing the git and GitHub command lines.
#include <chrono>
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

// A program that does not answer within this time counts as not runnable,
// so a hung tool cannot keep the command from answering.
inline constexpr std::chrono::milliseconds kProbeTimeLimit{10'000};

// Runs `name --version` found on PATH; available when it ends with exit
// code 0 within `limit`.
ToolProbe detect_git_tools(const std::string& name, std::chrono::milliseconds limit = kProbeTimeLimit);

}  // namespace druvo::git
