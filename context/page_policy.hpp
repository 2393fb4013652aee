#pragma once
// The content security policy of one HTML page: fresh nonces for the page's
// nonce placeholders and the page's script hashes, added to the compiled
// policy.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table.hpp"
#include "core/result.hpp"

namespace druvo {

// The tokens that the pages put into the nonce attributes of their inline
// <script> and <style> elements; each occurrence gets a nonce of its own.
inline constexpr std::string_view kScriptNoncePlaceholder = "__DRUVO_SCRIPT_NONCE__";
inline constexpr std::string_view kStyleNoncePlaceholder = "__DRUVO_STYLE_NONCE__";

struct PolicedPage {
  std::string html;    // the page with its placeholders replaced
  std::string policy;  // the response's Content-Security-Policy
};

using NonceSource = std::function<Result<std::uint64_t>()>;

// Reads `page` as UTF-8 (ill-formed sequences replaced) and, for script-src
// then style-src, replaces every placeholder of that directive with a fresh
// nonce (in decimal). When a directive got a nonce or has hashes of its kind,
// it (created when absent) gains "'self'" unless it has it, then
// "'nonce-<n>'" for each nonce in page order, then the hashes.
Result<PolicedPage> police_html_page(std::string_view page, std::string_view compiled_policy,
                                     const std::vector<CspHash>& hashes, const NonceSource& next_nonce);

}  // namespace druvo
