#pragma once
// ~/.druvo/config.json: the one module that reads and writes it. Every
// writer in this process goes through `update_config_file`, which
// serialises them, re-reads the file, applies its change and replaces the
// file atomically, so no writer drops another's keys.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/result.hpp"

namespace druvo::config_file {

using ConfigMap = std::map<std::string, nlohmann::json>;

// <home>/.druvo/config.json; .druvo/config.json under the working folder
// when there is no home folder.
std::filesystem::path config_file_path();

enum class FileState { Absent, Loaded, Unreadable, Invalid };

struct ReadResult {
  ConfigMap map;
  FileState state = FileState::Absent;
};

// Reads one config file. Anything but one UTF-8 JSON object with nothing
// but white space after it (a byte-order mark included), and a file past
// json_limits' file size or text depth, gives an empty map.
ReadResult read_config_file(const std::filesystem::path& path);
// The same reading of a file's bytes.
ReadResult parse_config_text(std::string_view text);

// The map of the config file; empty when it is missing, unreadable or
// invalid. Never fails, reports nothing.
ConfigMap load_config_map();

// The file's bytes for `map`: pretty-printed with two spaces per level,
// nested keys sorted, nothing after the closing brace.
std::string format_config(const ConfigMap& map);

// Re-reads the file (at `path`, default the config file), lets `change`
// edit its current map and writes the result: the folder is created 0700,
// the file 0600, through a temporary file, flush and rename. Writers in
// every process serialise on the advisory lock config.json.lock, under
// which temporary copies left by a killed writer are removed. A file that
// exists but cannot be parsed is first moved aside as
// config.json.corrupt-<UTC timestamp>. A result past the file size bound
// is refused and nothing is written.
Result<void> update_config_file(const std::function<void(ConfigMap&)>& change);
// The error of an update refused for its size, when nothing was written.
std::string file_too_large_text();
Result<void> update_config_file_at(const std::filesystem::path& path, const std::function<void(ConfigMap&)>& change);

}  // namespace druvo::config_file
