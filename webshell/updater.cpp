/*
 * Finds, downloads, checks and installs updates of the application. `check` keeps a newer package
 * from a feed under a `rid`, which the page then passes either to `download_and_install` or to
 * `download` followed by `install`. Both ways run `fetch_verified`, which streams the package to a
 * file and checks its signature and signed version before `install_tar_gz` may unpack it and
 * exchange the folders. `mutex_` guards the two maps and is not held during transfers or
 * unpacking. `install_mutex_` lets one installation run at a time and covers `installed_version_`.
 */
#include "webshell/updater.hpp"

#include <curl/curl.h>

#include "core/json_limits.hpp"
#include "platform/folders.hpp"
#include "platform/process.hpp"
#include "platform/self_process.hpp"
#include "webshell/minisign.hpp"
#include "webshell/version_compare.hpp"

namespace druvo::webshell {
namespace fs = std::filesystem;

namespace {

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// State of one request, shared between `http_get` and the curl callback. It lives on the stack of
// `http_get`, which is enough because curl_easy_perform returns only when the transfer is over.
struct Transfer {
  std::string body{};
  const HttpGetOptions* options = nullptr;
  bool started = false;
  CURL* curl = nullptr;
  std::uint64_t received = 0;
  std::optional<std::string> failure{};  // why on_data ended the transfer
};

std::string too_large_text(std::uint64_t max_bytes) {
  return "the reply is larger than " + std::to_string(max_bytes) + " bytes";
}

// Runs at the first data, not before the request, because the length is known only once the
// headers are in. curl gives -1 for an unknown length; `on_start` gets 0 for that.
void announce_start(Transfer& t) {
  if (t.started) return;
  t.started = true;
  curl_off_t length = -1;
  curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (t.options->on_start) t.options->on_start(length > 0 ? static_cast<std::uint64_t>(length) : 0);
}

// curl takes any return value other than `n` as a failed write and ends the transfer. The reason
// is kept in `failure`, as curl itself would report just a write error.
size_t on_data(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  size_t n = size * count;
  announce_start(t);
  // Counts what really arrives, since a server may announce no length. With a limit of 10 and two
  // chunks of 6 bytes, the first is kept and the second brings the count to 12, so it is dropped
  // whole. A limit of 0 means none.
  t.received += n;
  if (t.options->max_bytes > 0 && t.received > t.options->max_bytes) {
    t.failure = too_large_text(t.options->max_bytes);
    return 0;  // ends the transfer
  }
  if (t.options->sink) {
    if (auto kept = t.options->sink(std::string_view(data, n)); !kept) {
      t.failure = kept.error();
      return 0;
    }
  } else {
    t.body.append(data, n);
  }
  // Reported after the chunk has been stored, so progress does not count bytes the sink refused.
  if (t.options->on_chunk) t.options->on_chunk(n);
  return n;
}

// A missing field and one of another type both give an empty string, so callers test for one case.
std::string text_field(const Json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A path beside `folder` that does not exist yet.
fs::path fresh_sibling(const fs::path& folder, const std::string& what) {
  // For the folder "/opt/app", `what` "update" and process 77 the first try is
  // "/opt/.app.update-77-0", then "-1" and so on. The path is not created here.
  std::string base =
      "." + folder.filename().string() + "." + what + "-" + std::to_string(platform::current_process_id()) + "-";
  for (int i = 0;; ++i) {
    fs::path p = folder.parent_path() / (base + std::to_string(i));
    std::error_code ec;
    if (!fs::exists(p, ec)) return p;
  }
}

}  // namespace

Result<std::string> http_get(const std::string& url, const HttpGetOptions& options) {
  // Runs once per process, even with several threads arriving together. A failure is remembered,
  // and later calls fail as well.
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!ready) return make_error(ErrorCode::platform, "the HTTP client could not be initialised");
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return make_error(ErrorCode::platform, "the HTTP client could not be initialised");
  Transfer t{.options = &options, .curl = curl.get()};
  curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are held to the same two protocols, so a reply cannot send the request on to a
  // "file:" address.
  curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
  // Keeps curl from using signals for its timeouts, which does not go well with several threads.
  curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 15L);
  // Less than 1 byte per second over 60 seconds ends the transfer, so a stalled server cannot hold
  // the caller even when no total timeout is set.
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_LOW_SPEED_TIME, 60L);
  if (options.timeout_seconds > 0) curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, options.timeout_seconds);
  // A length announced past the bound is refused before the body comes.
  if (options.max_bytes > 0) {
    curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_bytes));
  }
  // Makes a status of 400 or above an error; otherwise the server's error page would be returned
  // as the body.
  curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, "druvo-updater");
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, on_data);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &t);
  char error[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, error);
  CURLcode code = curl_easy_perform(curl.get());
  // curl found the announced length too large and `on_data` never saw it, so the text is set here
  // to match the other case.
  if (code == CURLE_FILESIZE_EXCEEDED) t.failure = too_large_text(options.max_bytes);
  if (code != CURLE_OK) {
    // The most exact reason comes first: our own, then curl's message for this request, then the
    // general text for the code.
    std::string why = t.failure ? *t.failure : error[0] ? std::string(error) : curl_easy_strerror(code);
    return make_error(ErrorCode::io, "request to " + url + " failed: " + why);
  }
  announce_start(t);  // an empty body still starts
  // Empty when a sink took the data.
  return std::move(t.body);
}

// Has three outcomes: an error for a feed that cannot be used, an empty optional when nothing
// newer is offered, and otherwise the package.
Result<std::optional<UpdatePackage>> read_update_feed(const Json& feed, const std::string& current,
                                                      const std::string& target) {
  if (!feed.is_object()) return make_error(ErrorCode::refused, "the update feed is not a JSON object");
  UpdatePackage p;
  p.version = text_field(feed, "version");
  auto order = compare_semver(p.version, current);
  if (!order)
    return make_error(ErrorCode::refused, "the update feed's version `" + p.version + "` is not a semantic version");
  // Tested before the platforms, so a feed without a package for `target` is no error while its
  // version is not newer. With 1.4.0 running, a feed at 1.4.0 gives the empty optional.
  if (*order <= 0) return std::optional<UpdatePackage>();
  auto platforms = feed.find("platforms");
  if (platforms == feed.end() || !platforms->is_object() || !platforms->contains(target) ||
      !(*platforms)[target].is_object()) {
    return make_error(ErrorCode::not_found, "the update feed has no package for " + target);
  }
  const Json& entry = (*platforms)[target];
  p.url = text_field(entry, "url");
  p.signature = text_field(entry, "signature");
  if (p.url.empty() || p.signature.empty())
    return make_error(ErrorCode::refused, "the update feed's package for " + target + " lacks its url or signature");
  p.notes = text_field(feed, "notes");
  p.pub_date = text_field(feed, "pub_date");
  p.raw = feed;
  return std::optional<UpdatePackage>(std::move(p));
}

// The key and the signature are each Base64 around a minisign text. A bad key text is an
// `argument` error, as it comes from the configuration; a bad signature text is `refused`. The
// string returned on success is what `signed_version` searches.
Result<std::string> verify_update_signature(const std::string& pubkey_b64, const std::string& signature_b64,
                                            std::string_view package_bytes) {
  auto key_file = base64_decode(pubkey_b64);
  if (!key_file) return make_error(ErrorCode::argument, "the configured update public key is not Base64 text");
  auto key = parse_minisign_key(*key_file);
  if (!key) return std::move(key).take_error();
  auto sig_file = base64_decode(signature_b64);
  if (!sig_file) return make_error(ErrorCode::refused, "the update signature is not Base64 text");
  return minisign_verify(*key, *sig_file, package_bytes);
}

// Returns the first word that is a semantic version, with or without the "version:" prefix. In
// "file:app version:1.5.0" the first word does not parse; the second loses its prefix and gives
// "1.5.0".
std::optional<std::string> signed_version(std::string_view comment) {
  constexpr std::string_view kSeparators = " \t";
  size_t start = comment.find_first_not_of(kSeparators);
  while (start != std::string_view::npos) {
    size_t end = comment.find_first_of(kSeparators, start);
    std::string_view word = comment.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (word.substr(0, 8) == "version:") word.remove_prefix(8);
    // Comparing a word with itself tests whether it parses. What counts is that a result is
    // present, not its value, which is zero for equal versions.
    if (compare_semver(word, word)) return std::string(word);
    start = end == std::string_view::npos ? end : comment.find_first_not_of(kSeparators, end);
  }
  return std::nullopt;
}

// Unpacks beside the application folder, checks the result and then exchanges the two folders. A
// failure before the exchange leaves the application as it was, and the staging folder is removed
// on each way out after its creation.
Result<void> install_tar_gz(const fs::path& archive, const fs::path& app_folder, const std::string& executable_name) {
  std::error_code ec;
  if (!fs::is_directory(app_folder, ec))
    return make_error(ErrorCode::not_found, "the application folder " + app_folder.string() + " is missing");
  fs::path staging = fresh_sibling(app_folder, "update");
  auto cleanup = [&] {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
  };
  // Also false when the path already exists, so files are not unpacked into a folder made by
  // someone else.
  if (!fs::create_directory(staging, ec)) {
    cleanup();
    return make_error(ErrorCode::io, "cannot create " + staging.string() + ": " + ec.message());
  }
  // GNU tar refuses members with ".." and strips leading "/".
  auto unpacked = platform::run_capture(
      {"tar", "-xzf", archive.string(), "-C", staging.string(), "--no-same-owner", "--no-same-permissions"},
      {std::nullopt, std::nullopt, std::chrono::milliseconds(120000)});
  if (!unpacked || unpacked->exit_code != 0) {
    std::string why = unpacked ? unpacked->stderr_text : unpacked.error();
    cleanup();
    return make_error(ErrorCode::io, "the update package could not be unpacked: " + why);
  }
  // The package holds the folder's contents, or one folder holding them.
  fs::path root = staging;
  std::vector<fs::path> entries;
  // If the folder cannot be listed, `entries` stays empty, `root` remains `staging`, and the check
  // for the executable decides.
  for (const auto& e : fs::directory_iterator(staging, ec)) entries.push_back(e.path());
  // An archive with "app-1.5/app" makes "app-1.5" the root; one with "app" and "lib" keeps
  // `staging`. is_directory follows links, so the link test is needed to keep the root from lying
  // outside `staging`.
  if (entries.size() == 1 && fs::is_directory(entries[0]) && !fs::is_symlink(entries[0])) root = entries[0];
  // symlink_status does not follow links, so a link bearing the executable's name is refused too.
  if (!fs::is_regular_file(fs::symlink_status(root / executable_name, ec))) {
    cleanup();
    return make_error(ErrorCode::refused, "the update package does not contain " + executable_name);
  }
  if (auto swapped = platform::exchange_folders(root, app_folder); !swapped) {
    cleanup();
    return with_context("the update could not be moved into place: ", std::move(swapped).take_error());
  }
  cleanup();  // `root` now holds the old folder, inside or as `staging`
  return {};
}

// Tries the endpoints in order, and the first with a usable feed decides, even if it offers
// nothing newer. An error moves on to the next endpoint; the last one is returned when none was
// usable.
CommandResult Updater::check(const Json&) {
  Error last_error = make_error(ErrorCode::not_found, "no update endpoint is configured");
  for (const std::string& endpoint : config_.endpoints) {
    HttpGetOptions get;
    get.timeout_seconds = 30;
    get.max_bytes = kMaxFeedBytes;
    auto body = http_get(endpoint, get);
    if (!body) {
      last_error = std::move(body).take_error();
      continue;
    }
    Json feed = json_limits::parse_bounded(*body);
    auto found = read_update_feed(feed, config_.current_version, config_.target);
    if (!found) {
      last_error = std::move(found).take_error();
      continue;
    }
    if (!*found) return Json(nullptr);
    // Locked after the request is done, so a slow endpoint does not block calls that look up a
    // package.
    std::lock_guard<std::mutex> lock(mutex_);
    std::uint32_t rid = next_rid_++;
    const UpdatePackage& p = **found;
    packages_[rid] = p;
    return Json{{"rid", rid},           {"currentVersion", config_.current_version},
                {"version", p.version}, {"date", p.pub_date},
                {"body", p.notes},      {"rawJson", p.raw}};
  }
  return last_error;
}

// Returns a copy, so the caller can work on without the lock. Success also shows that
// `args["rid"]` is an unsigned number, which `download` and `install` rely on when they read it
// again.
Result<UpdatePackage> Updater::package_for(const Json& args) {
  if (!args.contains("rid") || !args["rid"].is_number_unsigned())
    return make_error(ErrorCode::argument, "invalid args `rid`: expected a resource id");
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = packages_.find(args["rid"].get<std::uint32_t>());
  if (it == packages_.end())
    return make_error(ErrorCode::not_found, "the resource id " + args["rid"].dump() + " is no update");
  return it->second;
}

// Nothing is unpacked here. A `Verified` is returned only after the signature matched the bytes
// and the version it names proved newer than the running one.
Result<Updater::Verified> Updater::fetch_verified(const UpdatePackage& p,
                                                  const std::function<void(const Json&)>& progress) {
  std::error_code ec;
  if (!fs::is_directory(config_.app_folder, ec))
    return make_error(ErrorCode::not_found, "the application folder " + config_.app_folder.string() + " is missing");
  // The package goes straight to a file beside the folder it replaces,
  // where it is checked and unpacked; it is never held in memory whole.
  auto staged = platform::StagingFile::create(config_.app_folder.parent_path(),
                                              "." + config_.app_folder.filename().string() + ".package-");
  if (!staged) return with_context("cannot stage the update package: ", std::move(staged).take_error());
  // Shared so that each copy of a `Verified` refers to the same staged file; `install` makes such
  // a copy.
  auto package = std::make_shared<platform::StagingFile>(std::move(*staged));
  HttpGetOptions get;
  get.timeout_seconds = config_.package_deadline_seconds;
  get.max_bytes = config_.max_package_bytes;
  // A failed append ends the transfer through `on_data`, and its text becomes the reason in the
  // error of `http_get`.
  get.sink = [&](std::string_view chunk) { return package->append(chunk); };
  get.on_start = [&](std::uint64_t length) {
    Json data = Json::object();
    // A length of 0 stands for unknown and reaches the page as null.
    data["contentLength"] = length > 0 ? Json(length) : Json(nullptr);
    progress(Json{{"event", "Started"}, {"data", data}});
  };
  get.on_chunk = [&](std::size_t n) { progress(Json{{"event", "Progress"}, {"data", {{"chunkLength", n}}}}); };
  if (auto fetched = http_get(p.url, get); !fetched) return std::move(fetched).take_error();
  // Tells that the transfer is over, not that the package was accepted: the signature and version
  // are checked after it.
  progress(Json{{"event", "Finished"}});
  auto bytes = package->view();
  if (!bytes) return std::move(bytes).take_error();
  auto comment = verify_update_signature(config_.pubkey, p.signature, *bytes);
  if (!comment) return with_context("update refused: ", std::move(comment).take_error());
  // The feed's version is not signed: the version that counts is the one
  // the signature covers, so an old signed package cannot pass for new.
  auto version = signed_version(*comment);
  if (!version)
    return make_error(ErrorCode::refused, "update refused: the signature does not name the package's version");
  // With 1.5.0 running, a feed may claim 2.0.0 for a package signed as 1.4.0. The comparison of
  // 1.4.0 with 1.5.0 is negative, and the package is refused.
  auto order = compare_semver(*version, config_.current_version);
  if (!order || *order <= 0) {
    return make_error(ErrorCode::refused, "update refused: the signed package is version " + *version +
                                              ", not newer than " + config_.current_version);
  }
  return Verified{std::move(package), *version};
}

// The caller holds `install_mutex_`. `current_version` does not change after an installation, so
// this is what stops a repeat: once 1.6.0 is installed, a request for 1.5.0 or 1.6.0 counts as
// done.
bool Updater::installed_already(const std::string& version) const {
  if (!installed_version_) return false;
  auto order = compare_semver(*installed_version_, version);
  return order && *order >= 0;
}

Result<void> Updater::install_verified(const Verified& verified) {
  if (auto done = install_tar_gz(verified.package->path(), config_.app_folder, config_.executable_name); !done)
    return done;
  // Set after the exchange has succeeded, so a failed installation can be tried again.
  installed_version_ = verified.version;
  return {};
}

CommandResult Updater::download_and_install(const Json& args, const std::function<void(const Json&)>& progress) {
  auto p = package_for(args);
  if (!p) return std::move(p).take_error();
  // Held through the download as well. A second call for the same package waits, then finds the
  // version installed and answers null without fetching it again. `package_for` has released
  // `mutex_` by now, so the two locks are not held together.
  std::lock_guard<std::mutex> one_at_a_time(install_mutex_);
  if (installed_already(p->version)) return Json(nullptr);
  auto verified = fetch_verified(*p, progress);
  if (!verified) return std::move(verified).take_error();
  if (auto done = install_verified(*verified); !done) return std::move(done).take_error();
  return Json(nullptr);
}

// Does not take `install_mutex_`, so it can run beside an installation. The result is filed under
// the same `rid` as the package; a repeated download replaces it, and a failed one leaves the
// earlier result in place.
CommandResult Updater::download(const Json& args, const std::function<void(const Json&)>& progress) {
  auto p = package_for(args);
  if (!p) return std::move(p).take_error();
  auto verified = fetch_verified(*p, progress);
  if (!verified) return std::move(verified).take_error();
  std::lock_guard<std::mutex> lock(mutex_);
  downloaded_[args["rid"].get<std::uint32_t>()] = std::move(*verified);
  return Json(nullptr);
}

CommandResult Updater::install(const Json& args) {
  auto p = package_for(args);
  if (!p) return std::move(p).take_error();
  // Copied out in its own block so that `mutex_` is released before the wait for `install_mutex_`.
  // The entry stays in `downloaded_`, so `install` can be called again after a failure.
  Verified verified;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = downloaded_.find(args["rid"].get<std::uint32_t>());
    if (it == downloaded_.end()) return make_error(ErrorCode::not_found, "the update has not been downloaded");
    verified = it->second;
  }
  std::lock_guard<std::mutex> one_at_a_time(install_mutex_);
  if (installed_already(verified.version)) return Json(nullptr);
  if (auto done = install_verified(verified); !done) return std::move(done).take_error();
  return Json(nullptr);
}

}  // namespace druvo::webshell
