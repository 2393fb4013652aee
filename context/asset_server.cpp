/*
 * Maps a request URL to an embedded asset and wraps it in response headers. serve_asset_request
 * reduces the URL to a path, and resolve_asset turns that into a table key and tries the
 * fallbacks. An HTML hit gets a policy and, when the configuration allows it, is remade for the
 * request; other files go out as the table's shared bytes. startup_asset_keys stands apart: it
 * scans a page's markup for the keys needed first.
 */
#include "asset_server.hpp"

#include <algorithm>

#include "app_identity.hpp"
#include "mime_type.hpp"
#include "platform/random.hpp"
#include "text_decoding.hpp"

namespace druvo {
namespace {

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// "/" + the path's parts ("/" and "\" both separate them) joined by "/".
std::string asset_key(std::string_view path) {
  // Empty parts are dropped, so doubled, leading and trailing separators vanish: "a//b\c/" becomes
  // "/a/b/c". A ".." part is kept as plain text and can only match a key spelled that way.
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!part.empty()) key.append("/").append(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return key.empty() ? "/" : key;
}

}  // namespace

Result<ResolvedAsset> resolve_asset(const AppContext& ctx, std::string_view request_path,
                                    const NonceSource& next_nonce) {
  // "/settings/" loses its last slash here and its first one below, leaving "settings", so the
  // candidates are "/settings", "/settings.html", "/settings/index.html" and "/index.html". A bare
  // "/" becomes empty and then "index.html".
  if (ends_with(request_path, "/")) request_path.remove_suffix(1);
  std::string path = percent_decode_lossy(request_path);
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  const std::string key = asset_key(path);
  const std::string candidates[] = {key, key + ".html", key + "/index.html", "/index.html"};
  AssetBytes bytes;
  std::string found;
  for (const auto& candidate : candidates) {
    if ((bytes = ctx.assets.get(candidate))) {
      found = candidate;
      break;
    }
  }
  if (!bytes) return make_error(ErrorCode::not_found, "asset not found: " + path);

  ResolvedAsset out;
  out.mime_type = std::string(asset_mime_type(*bytes, path));
  if (!ends_with(found, ".html")) {
    out.bytes = std::move(bytes);
  } else if (!ctx.config.security.allow_page_policy_changes) {
    out.bytes = std::move(bytes);
    out.policy = ctx.config.security.csp;
  } else {
    // The hashes are those of the key that was found, not the one requested, because an unknown
    // path is answered with the index page's markup.
    auto page = police_html_page(*bytes, ctx.config.security.csp, ctx.assets.hashes(found), next_nonce);
    if (!page) return std::move(page).take_error();
    out.bytes = std::make_shared<const std::string>(std::move(page->html));
    out.policy = std::move(page->policy);
  }
  return out;
}

std::vector<std::string> startup_asset_keys(std::string_view html) {
  std::vector<std::string> keys{"/index.html"};
  // Every src="…" or href="…" value, in page order.
  for (std::size_t at = 0; at < html.size();) {
    std::size_t src = html.find("src=\"", at), href = html.find("href=\"", at);
    std::size_t next = std::min(src, href);
    if (next == std::string_view::npos) break;
    // Steps past the opening quote: src=" is 5 characters long and href=" is 6.
    std::size_t value = next + (next == src ? 5 : 6);
    std::size_t end = html.find('"', value);
    if (end == std::string_view::npos) break;
    std::string_view link = html.substr(value, end - value);
    // Turns "./assets/a.js" into the key "/assets/a.js"; "../assets/a.js" becomes "./assets/a.js"
    // and fails the prefix test below.
    if (link.starts_with(".")) link.remove_prefix(1);
    if (link.starts_with("/assets/") && link.find_first_of("?#") == std::string_view::npos &&
        link.find("..") == std::string_view::npos && std::find(keys.begin(), keys.end(), link) == keys.end()) {
      keys.emplace_back(link);
    }
    at = end + 1;
  }
  return keys;
}

Result<ResolvedAsset> resolve_asset(const AppContext& ctx, std::string_view request_path) {
  return resolve_asset(ctx, request_path, platform::random_u64);
}

AssetResponse serve_asset_request(const AppContext& ctx, std::string_view url) {
  // The cut comes before percent decoding, so "/a.js?v=2" is looked up as "/a.js" while an encoded
  // "%3F" stays part of the path.
  url = url.substr(0, url.find_first_of("?#"));
  std::string_view path = url.starts_with(kPrivateOrigin) ? url.substr(kPrivateOrigin.size()) : std::string_view{};

  AssetResponse response;
  auto asset = resolve_asset(ctx, path);
  if (!asset) {
    response.status = 500;
    response.headers = {{"Content-Type", "text/plain"}, {"Access-Control-Allow-Origin", std::string(kPrivateOrigin)}};
    response.body = std::make_shared<const std::string>(asset.error());
    return response;
  }
  response.headers.emplace_back("Content-Type", std::move(asset->mime_type));
  if (asset->policy) response.headers.emplace_back("Content-Security-Policy", std::move(*asset->policy));
  response.headers.emplace_back("Access-Control-Allow-Origin", std::string(kPrivateOrigin));
  response.body = std::move(asset->bytes);
  return response;
}

}  // namespace druvo
