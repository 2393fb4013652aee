#include "commands/config/config_file.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "core/json_limits.hpp"
#include "core/unicode_text.hpp"
#include "platform/folders.hpp"
#include "platform/private_folder.hpp"

namespace druvo::config_file {
namespace fs = std::filesystem;
namespace {

std::mutex& writer_mutex() {
  static std::mutex m;
  return m;
}

std::string utc_stamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

Result<void> move_aside(const fs::path& path) {
  fs::path target = path;
  target += ".corrupt-" + utc_stamp();
  fs::path candidate = target;
  for (int n = 2; fs::exists(candidate); ++n) {
    candidate = target;
    candidate += "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path, candidate, ec);
  if (ec) return make_error(ErrorCode::io, "cannot move the unreadable " + path.string() + " aside: " + ec.message());
  return {};
}

fs::path folder_of(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

ReadResult read_in(const platform::PrivateFolder& folder, const std::string& name) {
  ReadResult out;
  // Past the size bound the file is not read at all: it is treated like one
  // that cannot be read, and the next write keeps it aside. So is anything
  // but a regular file of this user's.
  auto bytes = folder.read_file(name, json_limits::kMaxFileBytes);
  if (!bytes) {
    out.state = FileState::Unreadable;
    return out;
  }
  if (!*bytes) return out;  // Absent
  return parse_config_text(**bytes);
}

}  // namespace

fs::path config_file_path() {
  auto home = platform::home_folder();
  fs::path base = home ? *home : fs::path();
  return base / ".druvo" / "config.json";
}

ReadResult read_config_file(const fs::path& path) {
  ReadResult out;
  auto folder = platform::PrivateFolder::open_existing(folder_of(path));
  if (!folder) out.state = FileState::Unreadable;
  if (!folder || !*folder) return out;
  return read_in(**folder, path.filename().string());
}

ReadResult parse_config_text(std::string_view text) {
  ReadResult out;
  out.state = FileState::Unreadable;
  if (text.size() > json_limits::kMaxFileBytes || !text::is_valid_utf8(text)) return out;
  out.state = FileState::Invalid;
  // The JSON reader would skip a byte-order mark; the file format does not allow one.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return out;
  auto parsed = json_limits::parse_bounded<nlohmann::json>(text);
  if (parsed.is_discarded() || !parsed.is_object()) return out;
  for (auto& [k, v] : parsed.items()) out.map[k] = v;
  out.state = FileState::Loaded;
  return out;
}

ConfigMap load_config_map() { return read_config_file(config_file_path()).map; }

std::string format_config(const ConfigMap& map) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [k, v] : map) obj[k] = v;
  return obj.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<void> update_config_file_at(const fs::path& path, const std::function<void(ConfigMap&)>& change) {
  std::lock_guard<std::mutex> g(writer_mutex());
  auto folder = platform::PrivateFolder::create(folder_of(path));
  if (!folder) return std::move(folder).take_error();
  const std::string name = path.filename().string();
  // Writers in other processes (another client, druvo-invoke) take the same
  // lock around their read, change and write.
  auto lock = folder->lock(name + ".lock");
  if (!lock) return std::move(lock).take_error();
  folder->remove_leftover_temporaries(name);
  ReadResult current = read_in(*folder, name);
  if (current.state == FileState::Unreadable || current.state == FileState::Invalid) {
    // Whatever stands in the file's place (a link, a FIFO, another user's
    // file) is kept aside too; a folder there makes the write fail.
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(path, ec))) {
      if (auto r = move_aside(path); !r) return r;
    }
  }
  change(current.map);
  std::string bytes = format_config(current.map);
  if (bytes.size() > json_limits::kMaxFileBytes) return make_error(ErrorCode::too_large, file_too_large_text());
  return folder->write_file(name, bytes);
}

std::string file_too_large_text() {
  return "config.json would be larger than " + std::to_string(json_limits::kMaxFileBytes) + " bytes";
}

Result<void> update_config_file(const std::function<void(ConfigMap&)>& change) {
  return update_config_file_at(config_file_path(), change);
}

}  // namespace druvo::config_file
