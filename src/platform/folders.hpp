#pragma once
// Known folders of the current user. Any thread may call these.
#include <filesystem>
#include <optional>
#include <string>

#include "core/result.hpp"

namespace druvo::platform {

// The user's home folder: $HOME when it is set and absolute, else the home
// folder of the password database; none when neither gives one.
std::optional<std::filesystem::path> home_folder();

// The application's own data folder: $XDG_DATA_HOME (when absolute) or
// ~/.local/share, followed by the application identifier.
std::optional<std::filesystem::path> app_data_folder(const std::string& identifier);

// The user's documents folder: `xdg-user-dir DOCUMENTS`, else ~/Documents.
std::optional<std::filesystem::path> documents_folder();

// Makes `folder` (and its missing parents) with access for this user only
// when it does not exist yet; an existing folder is left as it is
// (platform/private_folder.hpp holds this user's own files).
Result<void> create_private_folder(const std::filesystem::path& folder);

// Swaps two folders in one step: each path afterwards names what the other
// named. Both must exist on the same file system.
Result<void> exchange_folders(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace druvo::platform
