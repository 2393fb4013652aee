/*
 * Builds the policy text from fixed sources plus those the back-end URL calls for.
 * backend_connect_sources reduces the URL to at most two sources, compiled_content_security_policy
 * adds them to connect-src alone, and csp_text writes the directives out. parse_csp goes the other
 * way, from text to directives, so that a policy can be changed by directive and written again.
 */
#include "content_security_policy.hpp"

#include "app_identity.hpp"

namespace druvo {
namespace {

// Runs of blanks count as one separator, and text that is empty or all blanks gives no words.
std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t\r\n\f", at);
    if (at == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\r\n\f", at);
    out.emplace_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) break;
    at = end;
  }
  return out;
}

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out.append(p);
  return out;
}

// Changes ASCII letters only, whatever the locale; other bytes pass through as they are.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

// A piece without words is skipped, so "img-src data:;; font-src 'self';" gives two directives.
// Order, letter case and repeated names are kept as written.
std::vector<CspDirective> parse_csp(std::string_view policy) {
  std::vector<CspDirective> out;
  std::size_t start = 0;
  while (start <= policy.size()) {
    std::size_t end = policy.find(';', start);
    std::string_view piece = policy.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    auto parts = words(piece);
    if (!parts.empty()) {
      CspDirective d{parts.front(), {}};
      d.sources.assign(parts.begin() + 1, parts.end());
      out.push_back(std::move(d));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

// A directive without sources is written as its bare name. Parsing a policy and writing it back
// evens out its spacing: "a  b ;c" becomes "a b; c".
std::string csp_text(const std::vector<CspDirective>& directives) {
  std::string out;
  for (const auto& d : directives) {
    if (!out.empty()) out += "; ";
    out += d.name;
    for (const auto& s : d.sources) out += " " + s;
  }
  return out;
}

Result<std::vector<std::string>> backend_connect_sources(std::string_view url) {
  if (url.empty()) return std::vector<std::string>{};
  std::size_t scheme_end = url.find("://");
  // Without "://" the scheme comes out empty, and the test below refuses it before scheme_end is
  // used as an offset.
  std::string scheme = lower(url.substr(0, scheme_end == std::string_view::npos ? 0 : scheme_end));
  bool secure = scheme == "https" || scheme == "wss";
  if (scheme_end == std::string_view::npos || !(secure || scheme == "http" || scheme == "ws")) {
    return make_error(ErrorCode::argument, "the back-end URL is not an http(s) or ws(s) address: " + std::string(url));
  }
  std::string_view rest = url.substr(scheme_end + 3);
  std::string authority = lower(rest.substr(0, rest.find_first_of("/?#")));
  // User information and a port without a host are refused. A blank inside the authority would
  // split it into two sources, because the policy separates sources by spaces.
  if (authority.empty() || authority.find_first_of("@ \t") != std::string::npos || authority.front() == ':') {
    return make_error(ErrorCode::argument, "the back-end URL has no host: " + std::string(url));
  }
  // An address in brackets has colons of its own, so it is cut after "]": "[::1]:3000" gives
  // "[::1]", where cutting at the first colon would leave only "[".
  std::string host = authority.front() == '[' ? authority.substr(0, authority.find(']') + 1)
                                              : authority.substr(0, authority.find(':'));
  // The policy already admits https and wss on every host of the cloud.
  if (secure && ends_with(host, join({".", kConvexCloudDomain}))) {
    // The leading dot in the comparison keeps out the bare domain and names that merely end in the
    // same letters, as the "*." wildcard does. An http or ws URL on that cloud goes on to get its
    // own sources, since the fixed list has only the secure schemes.
    return std::vector<std::string>{};
  }
  return std::vector<std::string>{join({secure ? "https://" : "http://", authority}),
                                  join({secure ? "wss://" : "ws://", authority})};
}

Result<std::string> compiled_content_security_policy(std::string_view backend_url) {
  auto backend = backend_connect_sources(backend_url);
  if (!backend) return std::move(backend).take_error();

  const std::string origin(kPrivateOrigin), https_origin(kPrivateOriginHttps);
  const std::string product = join({"*.", kProductDomain});
  const std::string convex = join({"*.", kConvexCloudDomain});
  const std::string fonts_css = "https://fonts.googleapis.com", fonts_files = "https://fonts.gstatic.com";
  const std::string google_sign_in = "https://accounts.google.com", github = "https://github.com";

  std::vector<std::string> connect = {"'self'",
                                      origin,
                                      https_origin,
                                      "ws://127.0.0.1:*",
                                      "http://127.0.0.1:*",
                                      "http://localhost:*",
                                      join({"wss://", product}),
                                      join({"https://", product}),
                                      join({"wss://", convex}),
                                      join({"https://", convex}),
                                      fonts_css,
                                      google_sign_in,
                                      github,
                                      "https://auth.svix.com",
                                      "https://*.svix.com"};
  // Adds nothing when no back end was given or the wildcard sources already cover it.
  connect.insert(connect.end(), backend->begin(), backend->end());

  // A fetch directive not listed here, such as media-src, falls back to default-src, so adding one
  // replaces that list for its kind of resource and must repeat any source still needed.
  return csp_text({
      {"default-src", {"'self'", origin, https_origin, join({"https://", product})}},
      {"connect-src", connect},
      {"script-src", {"'self'", "'unsafe-inline'", "'unsafe-eval'"}},
      {"style-src", {"'self'", "'unsafe-inline'", fonts_css}},
      {"font-src", {"'self'", "data:", fonts_files}},
      {"img-src", {"'self'", "data:", "blob:", "https:"}},
      {"frame-src",
       {"'self'", "blob:", join({"https://", product}), google_sign_in, github, join({kIsolatedPageScheme, ":"})}},
  });
}

}  // namespace druvo
