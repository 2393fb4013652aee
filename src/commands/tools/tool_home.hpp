#pragma once
// The folder under which the agent tooling looks for its installs and
// settings: the user's home folder, or /tmp when there is none.
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/unicode_text.hpp"
#include "platform/folders.hpp"

namespace druvo::commands {

inline std::filesystem::path tools_home() { return platform::home_folder().value_or(std::filesystem::path("/tmp")); }

// A path as answer text: bytes that are not UTF-8 become U+FFFD.
inline std::string path_text(const std::filesystem::path& p) { return text::utf8_lossy(p.native()); }

// Whether `p` names an existing entry, links followed; any error is "no".
inline bool path_exists(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(p, ec);
}

// The whole content of a file; none when it cannot be read.
inline std::optional<std::string> read_whole_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

}  // namespace druvo::commands
