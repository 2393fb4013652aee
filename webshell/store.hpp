#pragma once
// The built-in key-value store: JSON files in the application's data folder,
// opened by relative path and addressed by a resource id. The data folder
// and the files are this user's own (platform/private_folder.hpp); writers
// of one file serialise on its lock file "<file>.lock", and an open store
// changes only once its file holds the change. Any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "core/json.hpp"
#include "core/result.hpp"

namespace druvo::webshell {

class StoreService {
 public:
  // `folder`: the application's data folder, where every store file lives.
  explicit StoreService(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The "plugin:store|<cmd>" commands: load, get_store, get, set, has,
  // delete, clear, reset, keys, values, entries, length, reload, save.
  CommandResult command(const std::string& cmd, const Json& args);
  // Drops a store's resource id ("plugin:resources|close"); false when
  // the id is no store.
  bool close(std::uint32_t rid);

  // The file a store path names, or the refusal of a path that would leave
  // the data folder (absolute, empty, or with a ".." part).
  Result<std::filesystem::path> file_for(const std::string& path) const;

 private:
  struct Store {
    std::filesystem::path file;
    std::filesystem::path relative;  // below the data folder
    Json data = Json::object();
  };
  Result<Json> read(const Store& store) const;
  // Writes `data` as the store's file; the open store is not changed.
  Result<void> write(const Store& store, const Json& data) const;
  // Writes `next` as the store's file and only then makes it the open
  // store, so a refused write leaves the store exactly as its file is.
  CommandResult commit(Store& store, Json next) const;
  Store* find(const Json& args, Error& error);

  std::filesystem::path folder_;
  std::mutex mutex_;
  std::map<std::uint32_t, Store> stores_;
  std::uint32_t next_rid_ = 1;
};

}  // namespace druvo::webshell
