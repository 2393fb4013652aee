/*
 * Reads and writes configuration values and reports the device identity, drawing on the config
 * file and the in-memory ConfigStore. For clientId and deviceName the file is asked first and its
 * value is copied into the store; other keys are read from the store alone. A write changes the
 * store, then merges it into the file, with set_keys deciding which side wins for a key. Store
 * access happens under its lock: when that is poisoned, writes fail and reads answer from the file
 * or with null. The command functions at the end unpack arguments and delegate to the config
 * namespace.
 */
#include "commands/config.hpp"

#include <array>
#include <algorithm>
#include <cstdint>
#include <utility>

#include "commands/handlers.hpp"

namespace druvo::commands::config {
namespace {

// The code points with the Unicode White_Space property.
bool is_white_space(std::uint32_t cp) {
  if (cp >= 0x09 && cp <= 0x0D) return true;
  if (cp >= 0x2000 && cp <= 0x200A) return true;
  switch (cp) {
    case 0x20: case 0x85: case 0xA0: case 0x1680: case 0x2028:
    case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return false;
  }
}

Json to_json(const nlohmann::json& v) { return Json(v); }

}  // namespace

bool is_file_placeholder_id(std::string_view id) {
  return id.empty() || id == "druvo-desktop" || id == "desktop" || id == "unknown";
}

// Shorter than the file's list: "unknown" or "druvo-desktop" held in the store still counts as an
// id.
bool is_store_placeholder_id(std::string_view id) { return id.empty() || id == "desktop"; }

namespace {

// The code point starting at `s[i]` and its length in bytes.
std::pair<std::uint32_t, size_t> decode_at(std::string_view s, size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::uint32_t cp = c;
  size_t len = 1;
  if (c >= 0xF0) {
    len = 4;
    cp = c & 0x07;
  } else if (c >= 0xE0) {
    len = 3;
    cp = c & 0x0F;
  } else if (c >= 0xC0) {
    len = 2;
    cp = c & 0x1F;
  }
  // Each following byte adds six bits: C2 A0 starts as 2 and becomes 2 * 64 + 32 = 160, the
  // no-break space. A sequence cut off by the end of the text stops early, and the returned length
  // is clipped so that callers do not step past the end.
  for (size_t k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return {cp, std::min(len, s.size() - i)};
}

}  // namespace

std::string_view trim_white_space(std::string_view s) {
  size_t start = 0;
  while (start < s.size()) {
    auto [cp, len] = decode_at(s, start);
    if (!is_white_space(cp)) break;
    start += len;
  }
  // The end of the last code point that is not white space.
  size_t end = start;
  // Scans forward because a code point's length is known from its first byte. For " a b " start is
  // 1 and end moves to 2, then 4, which gives "a b"; text of white space alone leaves end at
  // start.
  for (size_t i = start; i < s.size();) {
    auto [cp, len] = decode_at(s, i);
    i += len;
    if (!is_white_space(cp)) end = i;
  }
  return s.substr(start, end - start);
}

bool is_blank(std::string_view s) { return trim_white_space(s).empty(); }

Json config_get(const std::string& key, ConfigStore& store) {
  if (key == "clientId" || key == "deviceName") {
    auto file = load_config_map();
    if (auto it = file.find(key); it != file.end()) {
      {
        auto lock = store.lock();
        // Only the value is copied. The key is not marked in set_keys, so this copy by itself does
        // not outrank the file in a later config_set.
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
  auto lock = store.lock();
  if (lock.poisoned()) return make_error(kPoisonedLockText);
  // The store changes before the file is written, so a failed write returns an error while the
  // store keeps the new value.
  lock->values[key] = value;
  lock->set_keys.insert(key);
  // The file is rewritten from what it holds now: keys set through this
  // store win, every other key keeps the file's value (the executor start
  // may have written a new clientId since start-up), and keys that only
  // the store still knows are kept too.
  return config_file::update_config_file([&](config_file::ConfigMap& file) {
    for (const auto& [k, v] : lock->values) {
      // If "theme" was set here and clientId was only copied from the file, "theme" is overwritten
      // and clientId keeps what the file holds now.
      if (lock->set_keys.count(k) != 0 || file.find(k) == file.end()) file[k] = v;
    }
  });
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
    if (!is_blank(name)) device_name = name;
  }

  std::optional<std::string> client_id = file_id;
  {
    auto lock = store.lock();
    if (!lock.poisoned()) {
      if (file_id) lock->values["clientId"] = *file_id;
      if (device_name) lock->values["deviceName"] = *device_name;
      // Only a missing, non-string or placeholder file id falls back to the store. A device name
      // has no such fallback and is answered as null.
      if (!file_id) {
        auto it = lock->values.find("clientId");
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
  if (!r) return std::move(r).take_error();
  return Json(nullptr);
}

CommandResult get_device_identity(const CommandArgs&, AppState& state) {
  return config::get_device_identity(state.config);
}

}  // namespace druvo::commands
