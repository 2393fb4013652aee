/*
 * Serves configuration reads and writes and the device identity from the config file and the
 * in-memory ConfigStore. The file takes precedence for clientId and deviceName, and what it holds
 * refreshes the store; other keys come from the store. A write passes a limit check, changes the
 * store and merges it into the file, and is undone in the store if the file would grow too large.
 * The store lock is held through that whole sequence, so the undo cannot overwrite another
 * caller's change made under the same lock.
 */
#include "commands/config/config.hpp"

#include "commands/config/handlers.hpp"
#include "core/json_limits.hpp"
#include "core/unicode_text.hpp"

namespace druvo::commands::config {
namespace {

Json to_json(const nlohmann::json& v) { return Json(v); }

}  // namespace

bool is_file_placeholder_id(std::string_view id) {
  return id.empty() || id == "druvo-desktop" || id == "desktop" || id == "unknown";
}

bool is_store_placeholder_id(std::string_view id) { return id.empty() || id == "desktop"; }

Json config_get(const std::string& key, ConfigStore& store) {
  if (key == "clientId" || key == "deviceName") {
    auto file = load_config_map();
    if (auto it = file.find(key); it != file.end()) {
      {
        auto lock = store.lock();
        // Refreshes the value without touching set_keys, which records keys given to config_set;
        // the file can therefore still win in a later merge.
        if (!lock.poisoned()) lock->values[key] = it->second;
      }
      return to_json(it->second);
    }
  }
  auto lock = store.lock();
  if (lock.poisoned()) return nullptr;
  auto it = lock->values.find(key);
  if (it == lock->values.end()) return nullptr;
  return to_json(it->second);
}

Result<void> config_set(const std::string& key, const nlohmann::json& value, ConfigStore& store) {
  // Checked before the lock is taken, so a value refused here leaves both the store and the file
  // as they were.
  if (auto refusal = json_limits::value_refusal(value))
    return make_error(ErrorCode::too_large, "config_set: " + *refusal);
  auto lock = store.lock();
  if (lock.poisoned()) return make_error(ErrorCode::platform, kPoisonedLockText);
  auto old = lock->values.find(key);
  // An optional keeps two cases apart for the undo: a key that held JSON null is put back as null,
  // one that was absent is erased.
  std::optional<nlohmann::json> previous;
  if (old != lock->values.end()) previous = old->second;
  bool was_set = lock->set_keys.count(key) != 0;
  lock->values[key] = value;
  lock->set_keys.insert(key);
  // The file is rewritten from what it holds now: keys set through this
  // store win, every other key keeps the file's value (the executor start
  // may have written a new clientId since start-up), and keys that only
  // the store still knows are kept too.
  auto written = config_file::update_config_file([&](config_file::ConfigMap& file) {
    for (const auto& [k, v] : lock->values) {
      // A key known only from an earlier read is written just when the file lacks it, so a newer
      // value from another writer survives.
      if (lock->set_keys.count(k) != 0 || file.find(k) == file.end()) file[k] = v;
    }
  });
  if (!written && written.code() == ErrorCode::too_large) {
    // A refused value is not kept; a failed write keeps it in the store.
    if (previous) lock->values[key] = std::move(*previous);
    else lock->values.erase(key);
    // A key set by an earlier call must stay marked, or its restored value would lose to the file
    // in the next merge. A key first marked by this call is unmarked again.
    if (!was_set) lock->set_keys.erase(key);
  }
  return written;
}

Json get_device_identity(ConfigStore& store) {
  auto file = load_config_map();
  std::optional<std::string> file_id;
  if (auto it = file.find("clientId"); it != file.end() && it->second.is_string()) {
    const auto& id = it->second.get_ref<const std::string&>();
    if (!is_file_placeholder_id(id)) file_id = id;
  }
  std::optional<std::string> device_name;
  if (auto it = file.find("deviceName"); it != file.end() && it->second.is_string()) {
    const auto& name = it->second.get_ref<const std::string&>();
    if (!text::is_blank(name)) device_name = name;
  }

  std::optional<std::string> client_id = file_id;
  {
    auto lock = store.lock();
    if (!lock.poisoned()) {
      // With a poisoned lock this refresh is skipped, but an id or name found in the file is still
      // returned.
      if (file_id) lock->values["clientId"] = *file_id;
      if (device_name) lock->values["deviceName"] = *device_name;
      if (!file_id) {
        auto it = lock->values.find("clientId");
        // The type test comes first because get_ref on a value that is not a string would throw.
        if (it != lock->values.end() && it->second.is_string() &&
            !is_store_placeholder_id(it->second.get_ref<const std::string&>())) {
          client_id = it->second.get<std::string>();
        }
      }
    }
  }
  Json out = Json::object();
  out["clientId"] = client_id ? Json(*client_id) : Json(nullptr);
  out["deviceName"] = device_name ? Json(*device_name) : Json(nullptr);
  return out;
}

}  // namespace druvo::commands::config

namespace druvo::commands {

CommandResult config_get(const CommandArgs& args, AppState& state) {
  return config::config_get(args.text("key"), state.config);
}

CommandResult config_set(const CommandArgs& args, AppState& state) {
  auto r = config::config_set(args.text("key"), nlohmann::json(args.json("value")), state.config);
  // A failed write reaches the caller as an error; success carries no data and is answered with
  // null.
  if (!r) return std::move(r).take_error();
  return Json(nullptr);
}

CommandResult get_device_identity(const CommandArgs&, AppState& state) {
  return config::get_device_identity(state.config);
}

}  // namespace druvo::commands
