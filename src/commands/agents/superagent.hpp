#pragma once
// Duvoviride: what is installed under ~/.druvo-superagent. This platform
// reports its status and refuses every other operation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"

namespace druvo::commands::superagent {

std::filesystem::path superagent_root_dir(const std::filesystem::path& home);
std::filesystem::path hermes_binary_path(const std::filesystem::path& home);
std::filesystem::path install_incomplete_marker(const std::filesystem::path& home);
std::filesystem::path install_in_progress_marker(const std::filesystem::path& home);

// The version that `.installed-version` names: the trimmed rest of its
// first line that begins with "upstream_tag="; none without such a line or
// when the bytes are not UTF-8.
std::optional<std::string> parse_installed_version(std::string_view bytes);

bool superagent_is_installed(const std::filesystem::path& home);
bool superagent_install_incomplete(const std::filesystem::path& home);
std::optional<std::string> read_installed_version(const std::filesystem::path& home);

// {installed, version, install_path, binary_path, supported_os, install_incomplete}.
Json status_record(const std::filesystem::path& home);

}  // namespace druvo::commands::superagent
