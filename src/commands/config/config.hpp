#pragma once
// The configuration store commands and the device identity.
#include <string>
#include <string_view>

#include "app_state.hpp"
#include "commands/config/config_file.hpp"
#include "core/json.hpp"

namespace druvo::commands::config {

using config_file::config_file_path;
using config_file::load_config_map;

// Client ids that stand for none: as read from the file, and as kept in the store.
bool is_file_placeholder_id(std::string_view id);
bool is_store_placeholder_id(std::string_view id);

Json config_get(const std::string& key, ConfigStore& store);
Result<void> config_set(const std::string& key, const nlohmann::json& value, ConfigStore& store);
// {clientId, deviceName}, each a text or null.
Json get_device_identity(ConfigStore& store);

}  // namespace druvo::commands::config
