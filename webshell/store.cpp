/*
 * Runs the key-value store commands on JSON objects held in memory, each tied to one file below a
 * single folder. `command` locks the mutex for its whole run, opens stores itself, and sends other
 * commands through a table once `find` has turned the `rid` into an open store. Lookups answer
 * from memory. Changes are made on a copy that `commit` writes out before it replaces the object
 * in memory.
 */
#include "webshell/store.hpp"

#include "core/json_limits.hpp"
#include "platform/private_folder.hpp"

namespace druvo::webshell {
namespace fs = std::filesystem;

// Works on the text of the path alone and does not look at the disk, so a file that does not exist
// yet passes too.
Result<fs::path> StoreService::file_for(const std::string& path) const {
  const char* refusal = "store path must be a relative path inside the application's data folder";
  fs::path p(path);
  // A NUL byte would end the name early in a system call, so the file opened would differ from the
  // one checked here.
  if (path.empty() || p.is_absolute() || path.find('\0') != std::string::npos)
    return make_error(ErrorCode::refused, refusal);
  // Looks at the parts before normalising, which would fold "a/../b.json" into "b.json" and hide
  // the "..". Such a path is refused even though it would stay inside the folder.
  for (const fs::path& part : p) {
    if (part == "..") return make_error(ErrorCode::refused, refusal);
  }
  // Gives one spelling to each file: "./a//b.json" and "a/b.json" both become "a/b.json", so
  // `command` recognises a store that is already open. A path ending in "/" has an empty filename
  // here.
  fs::path normal = p.lexically_normal();
  if (normal.filename().empty() || normal.filename() == ".")
    return make_error(ErrorCode::refused, refusal);  // the folder, not a file in it
  return folder_ / normal;
}

Result<Json> StoreService::read(const Store& store) const {
  auto root = platform::PrivateFolder::open_existing(folder_);
  if (!root) return std::move(root).take_error();
  if (!*root) return Json::object();  // a store that was never saved is empty
  auto folder = (*root)->create_below(store.relative.parent_path());
  if (!folder) return std::move(folder).take_error();
  // The size limit is the one `write` applies, so a file written here can be read back.
  auto bytes = folder->read_file(store.relative.filename().string(), json_limits::kMaxFileBytes);
  if (!bytes) return with_context("store file ", std::move(bytes).take_error());
  if (!*bytes) return Json::object();
  // Anything but an object is an error rather than an empty store. `load` then hands out no id,
  // and no later `set` can replace the unreadable file with a nearly empty one.
  Json data = json_limits::parse_bounded(**bytes);
  if (!data.is_object())
    return make_error(ErrorCode::io, "store file " + store.file.string() + " does not hold a JSON object");
  return data;
}

Result<void> StoreService::write(const Store& store, const Json& data) const {
  // With the `replace` handler invalid UTF-8 in a string is written as U+FFFD; the default handler
  // would throw. The two-space indent counts towards the size checked next.
  std::string bytes = data.dump(2, ' ', false, Json::error_handler_t::replace);
  if (bytes.size() > json_limits::kMaxFileBytes) {
    return make_error(ErrorCode::too_large, "store file " + store.file.string() + " would be larger than " +
                                                std::to_string(json_limits::kMaxFileBytes) + " bytes");
  }
  auto root = platform::PrivateFolder::create(folder_);
  if (!root) return std::move(root).take_error();
  auto folder = root->create_below(store.relative.parent_path());
  if (!folder) return std::move(folder).take_error();
  const std::string name = store.relative.filename().string();
  // Held until the return, so it covers both the removal of leftovers and the write. Clearing
  // leftovers without it could hit a temporary that another writer is still using.
  auto lock = folder->lock(name + ".lock");
  if (!lock) return std::move(lock).take_error();
  folder->remove_leftover_temporaries(name);
  return folder->write_file(name, bytes, 0600);
}

// Takes `next` by value so that it can be moved into the store after the write. On an error the
// old object stays in memory.
CommandResult StoreService::commit(Store& store, Json next) const {
  if (auto w = write(store, next); !w) return std::move(w).take_error();
  store.data = std::move(next);
  return Json(nullptr);
}

// The caller must hold `mutex_` for as long as it uses the pointer, since `close` could erase the
// entry. When null comes back, `error` has been set.
StoreService::Store* StoreService::find(const Json& args, Error& error) {
  if (!args.contains("rid") || !args["rid"].is_number_unsigned()) {
    error = make_error(ErrorCode::argument, "invalid args `rid`: expected a resource id");
    return nullptr;
  }
  auto it = stores_.find(args["rid"].get<std::uint32_t>());
  if (it == stores_.end()) {
    error = make_error(ErrorCode::not_found, "the resource id " + args["rid"].dump() + " is not a store");
    return nullptr;
  }
  return &it->second;
}

// Waits for a running command to end, then drops the object in memory; the file stays on disk.
bool StoreService::close(std::uint32_t rid) {
  std::lock_guard<std::mutex> lock(mutex_);
  return stores_.erase(rid) != 0;
}

namespace {

// A store's key argument, when it is a string.
const Json* key_of(const Json& args) {
  // The pointer leads into `args` and is valid no longer than it. An empty string counts as a key.
  return args.contains("key") && args["key"].is_string() ? &args["key"] : nullptr;
}

CommandResult missing_key() { return make_error(ErrorCode::argument, "invalid args `key`: expected a string"); }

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
      return make_error(ErrorCode::argument, "invalid args `path`: expected a string");
    auto file = file_for(args["path"].get<std::string>());
    if (!file) return std::move(file).take_error();
    // A file has one open store at a time. If loading "a.json" gave 1, loading "./a.json" gives 1
    // again and both callers share the data, while "b.json" gets 2.
    for (const auto& [rid, store] : stores_) {
      if (store.file == *file) return Json(rid);
    }
    // `get_store` stops here with null and does not open the file.
    if (cmd == "get_store") return Json(nullptr);
    Store opened{*file, file->lexically_relative(folder_), Json::object()};
    auto data = read(opened);
    if (!data) return std::move(data).take_error();
    opened.data = std::move(*data);
    // Taken after the read has succeeded, so a failed `load` uses up no id and leaves no entry.
    std::uint32_t rid = next_rid_++;
    stores_[rid] = std::move(opened);
    return Json(rid);
  }

  Error error{ErrorCode::platform, {}};
  Store* store = find(args, error);
  if (!store) return error;

  // The commands on an open store, by name.
  struct Op {
    std::string_view name;
    // A plain function pointer, so the lambdas below capture nothing and get the service and store
    // as arguments. That lets the table be static and shared by all calls. `cmd` is passed on for
    // functions that serve several names.
    CommandResult (*run)(StoreService&, Store&, const std::string& cmd, const Json& args);
  };
  using S = StoreService;
  constexpr auto empty = [](S& s, Store& st, const std::string&, const Json&) { return s.commit(st, Json::object()); };
  // For {"a": 1}, "keys" gives ["a"], "values" gives [1] and "entries" gives [["a", 1]].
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
         // The second element tells a missing key, [null, false], from a stored null, [null,
         // true].
         if (it == st.data.end()) return Json::array({nullptr, false});
         return Json::array({*it, true});
       }},
      {"set",
       [](S& s, Store& st, const std::string&, const Json& args) -> CommandResult {
         const Json* key = key_of(args);
         if (!key) return missing_key();
         // A call without `value` stores null under the key.
         const Json value = args.contains("value") ? args["value"] : Json(nullptr);
         if (auto refusal = json_limits::value_refusal(value))
           return make_error(ErrorCode::too_large, "store set: " + *refusal);
         Json next = st.data;
         next[key->get<std::string>()] = value;
         return s.commit(st, std::move(next));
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
         Json next = st.data;
         // Noted on the copy but answered only after the write. Deleting a missing key still
         // writes the file and then answers false.
         bool existed = next.erase(key->get<std::string>()) != 0;
         if (auto done = s.commit(st, std::move(next)); !done) return done;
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
         // A failed read keeps the data in memory. A missing file reads as an empty object, so
         // reloading then empties the store.
         auto data = s.read(st);
         if (!data) return std::move(data).take_error();
         st.data = std::move(*data);
         return Json(nullptr);
       }},
      {"save", [](S& s, Store& st, const std::string&, const Json&) { return written(s.write(st, st.data)); }},
  };
  for (const Op& op : ops) {
    if (op.name == cmd) return op.run(*this, *store, cmd, args);
  }
  return make_error(ErrorCode::not_found, "Command plugin:store|" + cmd + " not found");
}

}  // namespace druvo::webshell
