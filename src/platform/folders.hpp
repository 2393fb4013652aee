#pragma once
// Known folders of the current user. Any thread may call these.
#include <filesystem>
#include <optional>
#include <string>

namespace druvo::platform {

// The user's home folder: $HOME when it is set and absolute, else the home
// folder of the password database; none when neither gives one.
std::optional<std::filesystem::path> home_folder();

// The application's own data folder: $XDG_DATA_HOME (when absolute) or
// ~/.local/share, followed by the application identifier.
std::optional<std::filesystem::path> app_data_folder(const std::string& identifier);

// The user's documents folder: `xdg-user-dir DOCUMENTS`, else ~/Documents.
std::optional<std::filesystem::path> documents_folder();

}  // namespace druvo::platform
