#include "webshell/store.hpp"

#include "core/json_limits.hpp"
#include "platform/atomic_file.hpp"
#include "platform/folders.hpp"

#include <fstream>
#include <sstream>

namespace druvo::webshell {
namespace fs = std::filesystem;

Result<fs::path> StoreService::file_for(const std::string& path) const {
  const char* refusal = "store path must be a relative path inside the application's data folder";
  fs::path p(path);
  if (path.empty() || p.is_absolute() || path.find('\0') != std::string::npos) return make_error(refusal);
  for (const fs::path& part : p) {
    if (part == "..") return make_error(refusal);
  }
  return folder_ / p.lexically_normal();
}

Result<Json> StoreService::read(const fs::path& file) const {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Json::object();  // a store that was never saved is empty
  std::error_code ec;
  if (auto size = fs::file_size(file, ec); !ec && size > json_limits::kMaxFileBytes) {
    return make_error("store file " + file.string() + " is larger than " + std::to_string(json_limits::kMaxFileBytes) +
                      " bytes");
  }
  std::stringstream buf;
  buf << in.rdbuf();
  Json data = json_limits::parse_bounded(buf.str());
  if (!data.is_object()) return make_error("store file " + file.string() + " does not hold a JSON object");
  return data;
}

Result<void> StoreService::write(const Store& store) const {
  std::string bytes = store.data.dump(2, ' ', false, Json::error_handler_t::replace);
  if (bytes.size() > json_limits::kMaxFileBytes) {
    return make_error("store file " + store.file.string() + " would be larger than " +
                      std::to_string(json_limits::kMaxFileBytes) + " bytes");
  }
  std::error_code ec;
  fs::create_directories(store.file.parent_path(), ec);
  (void)platform::create_private_folder(folder_, true);
  if (!platform::write_file_atomically(store.file, bytes, 0600)) {
    return make_error("cannot write store file " + store.file.string());
  }
  return {};
}

StoreService::Store* StoreService::find(const Json& args, std::string& error) {
  if (!args.contains("rid") || !args["rid"].is_number_unsigned()) {
    error = "invalid args `rid`: expected a resource id";
    return nullptr;
  }
  auto it = stores_.find(args["rid"].get<std::uint32_t>());
  if (it == stores_.end()) {
    error = "the resource id " + args["rid"].dump() + " is not a store";
    return nullptr;
  }
  return &it->second;
}

bool StoreService::close(std::uint32_t rid) {
  std::lock_guard<std::mutex> lock(mutex_);
  return stores_.erase(rid) != 0;
}

namespace {

// A store's key argument, when it is a string.
const Json* key_of(const Json& args) {
  return args.contains("key") && args["key"].is_string() ? &args["key"] : nullptr;
}

CommandResult missing_key() { return make_error("invalid args `key`: expected a string"); }

// The answer of a command that wrote its store.
CommandResult written(Result<void> write) {
  if (!write) return std::move(write).take_error();
  return Json(nullptr);
}

}  // namespace

CommandResult StoreService::command(const std::string& cmd, const Json& args) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (cmd == "load" || cmd == "get_store") {
    if (!args.contains("path") || !args["path"].is_string())
      return make_error("invalid args `path`: expected a string");
    auto file = file_for(args["path"].get<std::string>());
    if (!file) return std::move(file).take_error();
    for (const auto& [rid, store] : stores_) {
      if (store.file == *file) return Json(rid);
    }
    if (cmd == "get_store") return Json(nullptr);
    auto data = read(*file);
    if (!data) return std::move(data).take_error();
    std::uint32_t rid = next_rid_++;
    stores_[rid] = Store{*file, std::move(*data)};
    return Json(rid);
  }

  std::string error;
  Store* store = find(args, error);
  if (!store) return make_error(error);

  // The commands on an open store, by name.
  struct Op {
    std::string_view name;
    CommandResult (*run)(StoreService&, Store&, const std::string& cmd, const Json& args);
  };
  using S = StoreService;
  constexpr auto empty = [](S& s, Store& st, const std::string&, const Json&) {
    st.data = Json::object();
    return written(s.write(st));
  };
  constexpr auto list = [](S&, Store& st, const std::string& cmd, const Json&) -> CommandResult {
    Json list = Json::array();
    for (const auto& [k, v] : st.data.items()) {
      if (cmd == "keys") list.push_back(k);
      else if (cmd == "values") list.push_back(v);
      else list.push_back(Json::array({k, v}));
    }
    return list;
  };
  static const Op ops[] = {
      {"get",
       [](S&, Store& st, const std::string&, const Json& args) -> CommandResult {
         const Json* key = key_of(args);
         if (!key) return missing_key();
         auto it = st.data.find(key->get<std::string>());
         if (it == st.data.end()) return Json::array({nullptr, false});
         return Json::array({*it, true});
       }},
      {"set",
       [](S& s, Store& st, const std::string&, const Json& args) -> CommandResult {
         const Json* key = key_of(args);
         if (!key) return missing_key();
         const Json value = args.contains("value") ? args["value"] : Json(nullptr);
         if (auto refusal = json_limits::value_refusal(value)) return make_error("store set: " + *refusal);
         const std::string& name = key->get_ref<const std::string&>();
         std::optional<Json> previous;
         if (auto it = st.data.find(name); it != st.data.end()) previous = *it;
         st.data[name] = value;
         auto done = written(s.write(st));
         if (!done) {
           // A refused write leaves the store as it was.
           if (previous) st.data[name] = std::move(*previous);
           else st.data.erase(name);
         }
         return done;
       }},
      {"has",
       [](S&, Store& st, const std::string&, const Json& args) -> CommandResult {
         const Json* key = key_of(args);
         if (!key) return missing_key();
         return Json(st.data.contains(key->get<std::string>()));
       }},
      {"delete",
       [](S& s, Store& st, const std::string&, const Json& args) -> CommandResult {
         const Json* key = key_of(args);
         if (!key) return missing_key();
         bool existed = st.data.erase(key->get<std::string>()) != 0;
         if (auto w = written(s.write(st)); !w) return w;
         return Json(existed);
       }},
      {"clear", empty},
      {"reset", empty},
      {"keys", list},
      {"values", list},
      {"entries", list},
      {"length", [](S&, Store& st, const std::string&, const Json&) -> CommandResult { return Json(st.data.size()); }},
      {"reload",
       [](S& s, Store& st, const std::string&, const Json&) -> CommandResult {
         auto data = s.read(st.file);
         if (!data) return std::move(data).take_error();
         st.data = std::move(*data);
         return Json(nullptr);
       }},
      {"save", [](S& s, Store& st, const std::string&, const Json&) { return written(s.write(st)); }},
  };
  for (const Op& op : ops) {
    if (op.name == cmd) return op.run(*this, *store, cmd, args);
  }
  return make_error("Command plugin:store|" + cmd + " not found");
}

}  // namespace druvo::webshell
