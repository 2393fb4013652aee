#pragma once
// Answering the web view's requests on the private origin from the embedded
// asset table.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app_context.hpp"
#include "asset_table.hpp"
#include "core/result.hpp"
#include "page_policy.hpp"

namespace druvo {

struct ResolvedAsset {
  // Shared with the asset table for a file; a page made for this request
  // (fresh nonces) is its own.
  AssetBytes bytes;
  std::string mime_type;
  std::optional<std::string> policy;  // for HTML pages
};

// Looks the request path up with the fallbacks that make every unknown path
// show the single-page application: the path, the path + ".html", the path +
// "/index.html", then "/index.html". Fails with "asset not found: <path>"
// only when the table has no "/index.html". ".." parts are never resolved.
Result<ResolvedAsset> resolve_asset(const AppContext& ctx, std::string_view request_path,
                                    const NonceSource& next_nonce);
Result<ResolvedAsset> resolve_asset(const AppContext& ctx, std::string_view request_path);

// The assets the first page needs at once: "/index.html" and the scripts,
// style sheets and module preloads its tags name on the private origin
// ("/assets/…" or "./assets/…"), in page order, each once.
std::vector<std::string> startup_asset_keys(std::string_view index_html);

struct AssetResponse {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  AssetBytes body;  // never null
};

// The handler of a web-view request for `url` on the private origin: 200
// with the bytes, "Content-Type", "Content-Security-Policy" (HTML pages) and
// "Access-Control-Allow-Origin"; or 500 with the error text as plain text.
AssetResponse serve_asset_request(const AppContext& ctx, std::string_view url);

}  // namespace druvo
