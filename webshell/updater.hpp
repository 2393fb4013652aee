#pragma once
// The built-in updater: reads the update feed, downloads a package with
// progress, checks its minisign signature against the compiled public key
// and installs it. On Linux a package is a .tar.gz of the application
// folder, streamed to a staging file beside it, checked there, unpacked
// beside it and swapped into place. Blocking calls: run them off the main
// thread.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"
#include "core/result.hpp"
#include "platform/staging_file.hpp"

namespace druvo::webshell {

// The update feed is a few hundred bytes; a reply past this is refused.
inline constexpr std::uint64_t kMaxFeedBytes = 64 * 1024;
// A package past this size is refused as it arrives.
inline constexpr std::uint64_t kMaxPackageBytes = 512ull * 1024 * 1024;
// The whole download of a package, connection included.
inline constexpr long kPackageDeadlineSeconds = 15 * 60;

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // feed addresses, tried in order
  std::string pubkey;                  // Base64 of a minisign public-key file
  std::string current_version;
  std::string target = "linux-x86_64";  // the feed's platform key
  std::filesystem::path app_folder;     // the folder a package replaces
  std::string executable_name;          // must be in every package
  std::uint64_t max_package_bytes = kMaxPackageBytes;
  long package_deadline_seconds = kPackageDeadlineSeconds;
};

// One package found by a check.
struct UpdatePackage {
  std::string version;
  std::string notes;
  std::string pub_date;
  std::string url;
  std::string signature;  // Base64 of the .minisig file
  Json raw;
};

// The package of `feed` for `target` when its version is newer than
// `current`, none when it is not; an error for a feed that is malformed.
Result<std::optional<UpdatePackage>> read_update_feed(const Json& feed, const std::string& current,
                                                      const std::string& target);

// Checks `package_bytes` against `signature_b64` with `pubkey_b64`;
// answers the signature's trusted comment.
Result<std::string> verify_update_signature(const std::string& pubkey_b64, const std::string& signature_b64,
                                            std::string_view package_bytes);

// The package version a trusted comment names: its first word that is a
// semantic version, bare or as "version:<v>" ("druvo 0.7.74",
// "timestamp:1700000000\tversion:0.7.74"); none when it names none.
std::optional<std::string> signed_version(std::string_view trusted_comment);

// Unpacks the .tar.gz `archive` into a fresh folder beside `app_folder`,
// checks that it holds `executable_name`, and exchanges it with
// `app_folder`; the old folder is then removed. Nothing changes when any
// step fails.
Result<void> install_tar_gz(const std::filesystem::path& archive, const std::filesystem::path& app_folder,
                            const std::string& executable_name);

class Updater {
 public:
  explicit Updater(UpdaterConfig config) : config_(std::move(config)) {}

  // "plugin:updater|check": null, or {rid, currentVersion, version, date,
  // body, rawJson}.
  CommandResult check(const Json& args);
  // "download_and_install" {rid}: `progress` gets {event "Started", data
  // {contentLength}}, {event "Progress", data {chunkLength}}, ..., {event
  // "Finished"}; then the signature is checked and the package installed.
  CommandResult download_and_install(const Json& args, const std::function<void(const Json&)>& progress);
  // One install runs at a time. A request for a package no newer than one
  // this updater installed already answers as done without fetching it
  // again: two parts of a page may both start the same update.
  // "download" {rid} (progress as above, checked, kept) and "install" {rid}.
  CommandResult download(const Json& args, const std::function<void(const Json&)>& progress);
  CommandResult install(const Json& args);

 private:
  Result<UpdatePackage> package_for(const Json& args);
  struct Verified {
    std::shared_ptr<platform::StagingFile> package;  // checked; removed with the last holder
    std::string version;                             // the one its signature names
  };
  Result<Verified> fetch_verified(const UpdatePackage& package, const std::function<void(const Json&)>& progress);
  // Whether a package of `version` would install nothing newer than what
  // this updater installed. Holding install_mutex_.
  bool installed_already(const std::string& version) const;
  Result<void> install_verified(const Verified& verified);

  UpdaterConfig config_;
  std::mutex mutex_;
  std::map<std::uint32_t, UpdatePackage> packages_;
  std::map<std::uint32_t, Verified> downloaded_;
  std::uint32_t next_rid_ = 1;
  std::mutex install_mutex_;
  std::optional<std::string> installed_version_;  // guarded by install_mutex_
};

// HTTP GET of `url` (http or https only, redirects followed). `on_start`
// gets the total length (0 when unknown) once, `on_chunk` every chunk's
// length. A body past `max_bytes` ends the transfer with "request to <url>
// failed: the reply is larger than <n> bytes".
struct HttpGetOptions {
  long timeout_seconds = 0;     // 0: no overall limit
  std::uint64_t max_bytes = 0;  // 0: no bound
  std::function<void(std::uint64_t content_length)> on_start;
  std::function<void(std::size_t chunk)> on_chunk;
  // When set, the body goes here chunk by chunk instead of into the
  // answer, which is then empty; a failure ends the transfer with it.
  std::function<Result<void>(std::string_view chunk)> sink;
};
Result<std::string> http_get(const std::string& url, const HttpGetOptions& options);

}  // namespace druvo::webshell
