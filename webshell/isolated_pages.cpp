/*
 * Keeps HTML pages in memory under random ids and serves them over a URL scheme, each to the one
 * window that owns it. JSON arguments are checked into a spec, add() stores it under a fresh id,
 * and the address built from that id is later taken apart by serve() to find the page again. Every
 * response, refusals included, carries a content security policy. Pages stay in the order they
 * were added, which decides which one gives way when a window reaches its limit.
 */
#include "webshell/isolated_pages.hpp"

#include <algorithm>
#include <cstdio>

#include "content_security_policy.hpp"
#include "core/unicode_text.hpp"
#include "platform/random.hpp"

namespace druvo::webshell {
namespace {

constexpr std::size_t kIdLength = 32;

// Upper-case hex is refused, so a page has just one spelling of its id.
bool is_page_id(std::string_view id) {
  return id.size() == kIdLength &&
         std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Error bad_argument(std::string_view key, std::string_view expected) {
  return Error{ErrorCode::argument,
               "invalid args `" + std::string(key) + "` for an isolated page: expected " + std::string(expected)};
}

// One answer covers a bad address, an unknown id and a page of another window, so the asker cannot
// tell these apart.
SchemeResponse not_found(std::string_view framing_origin) {
  return {404,
          "text/plain; charset=utf-8",
          {{"Content-Security-Policy", isolated_page_policy(false, framing_origin)}, {"Cache-Control", "no-store"}},
          std::make_shared<const std::string>("not found")};
}

}  // namespace

// Only `html` is required; a missing or null `title` or `scripts` keeps the default of the spec.
// The size limit counts bytes, not characters, and a page of exactly the limit is accepted.
Result<IsolatedPageSpec> read_isolated_page_spec(const Json& args) {
  if (!args.is_object()) return bad_argument("args", "a map");
  IsolatedPageSpec spec;
  auto html = args.find("html");
  if (html == args.end() || !html->is_string()) return bad_argument("html", "a string");
  if (html->get_ref<const std::string&>().size() > kMaxIsolatedPageBytes) {
    return make_error(ErrorCode::too_large,
                      "the page is larger than " + std::to_string(kMaxIsolatedPageBytes / (1024 * 1024)) + " MiB");
  }
  spec.html = html->get<std::string>();
  if (auto title = args.find("title"); title != args.end() && !title->is_null()) {
    if (!title->is_string()) return bad_argument("title", "a string");
    // Task titles have no limit of their own; the window's title is cut
    // between characters. (A parsed JSON text is well-formed UTF-8.)
    const std::string& text = title->get_ref<const std::string&>();
    std::string_view kept = text::first_code_points(text, kMaxIsolatedPageTitleChars);
    // A shorter result means something was cut, and the ellipsis then comes on top of the limit.
    spec.title = kept.size() < text.size() ? std::string(kept) + "\u2026" : text;
  }
  if (auto scripts = args.find("scripts"); scripts != args.end() && !scripts->is_null()) {
    if (!scripts->is_boolean()) return bad_argument("scripts", "a boolean");
    spec.runs_scripts = scripts->get<bool>();
  }
  return spec;
}

std::string isolated_page_origin(std::string_view scheme, std::string_view id) {
  return std::string(scheme) + "://" + std::string(id);
}

std::string isolated_page_url(std::string_view scheme, std::string_view id) {
  return isolated_page_origin(scheme, id) + "/";
}

std::optional<std::string> isolated_page_id(std::string_view scheme, std::string_view uri) {
  const std::string prefix = std::string(scheme) + "://";
  // An empty scheme would leave "://" as the prefix and match addresses that have no scheme.
  if (scheme.empty() || uri.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = uri.substr(prefix.size());
  // The host ends at the first "/", "?" or "#"; with none of them, find_first_of returns npos and
  // the whole rest is taken.
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (!is_page_id(host)) return std::nullopt;
  return std::string(host);
}

std::string isolated_page_policy(bool runs_scripts, std::string_view framing_origin) {
  std::vector<CspDirective> directives;
  // A sandbox without tokens blocks scripts. Even with allow-scripts, the missing
  // allow-same-origin gives the page an opaque origin, apart from the application's.
  directives.push_back(
      {"sandbox", runs_scripts ? std::vector<std::string>{"allow-scripts"} : std::vector<std::string>{}});
  directives.push_back({"default-src", {"'none'"}});
  // Without this directive, scripts fall back to default-src and are blocked there too.
  if (runs_scripts) directives.push_back({"script-src", {"'unsafe-inline'"}});
  directives.push_back({"style-src", {"'unsafe-inline'"}});
  directives.push_back({"img-src", {"data:", "blob:", "https:"}});
  directives.push_back({"font-src", {"data:"}});
  directives.push_back({"media-src", {"data:", "blob:"}});
  // form-action, base-uri and frame-ancestors do not fall back to default-src, so each must be
  // written out.
  directives.push_back({"form-action", {"'none'"}});
  directives.push_back({"base-uri", {"'none'"}});
  directives.push_back(
      {"frame-ancestors", {framing_origin.empty() ? std::string("'none'") : std::string(framing_origin)}});
  return csp_text(directives);
}

Result<std::string> random_page_id() {
  std::string id;
  for (int i = 0; i < 2; ++i) {
    auto n = platform::random_u64();
    if (!n) return std::move(n).take_error();
    char part[17];
    // Zero padding keeps each half at 16 digits, with one byte for the terminator. Unpadded, a
    // small number would make the id too short for is_page_id().
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(*n));
    id += part;
  }
  return id;
}

IsolatedPages::IsolatedPages(std::string scheme, std::string app_origin, IdSource ids)
    : scheme_(std::move(scheme)), app_origin_(std::move(app_origin)), ids_(std::move(ids)) {}

Result<std::string> IsolatedPages::add(IsolatedPageSpec spec, const std::string& owner) {
  auto id = ids_();
  if (!id) return std::move(id).take_error();
  bool taken = std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == *id; });
  // The id is checked before any page is evicted, so a failed add() leaves the held pages
  // untouched.
  if (!is_page_id(*id) || taken) return make_error(ErrorCode::platform, "no fresh id could be made for the page");
  auto held = std::count_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.owner == owner; });
  if (static_cast<std::size_t>(held) >= kMaxIsolatedPagesPerWindow) {
    // New pages go to the back, so the first match is the oldest page of this owner; other
    // windows' pages are not affected.
    pages_.erase(std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.owner == owner; }));
  }
  // The HTML is shared, so a response already handed out stays valid after its page is erased.
  pages_.push_back({*id, owner, std::make_shared<const std::string>(std::move(spec.html)), spec.runs_scripts});
  return *id;
}

bool IsolatedPages::release(const std::string& id, const std::string& owner) {
  // The owner must match as well, so one window cannot release a page of another by knowing its
  // id.
  auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == id && p.owner == owner; });
  if (it == pages_.end()) return false;
  pages_.erase(it);
  return true;
}

bool IsolatedPages::holds(const std::string& id, const std::string& owner) const {
  return std::any_of(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == id && p.owner == owner; });
}

void IsolatedPages::forget_window(const std::string& owner) {
  pages_.remove_if([&](const Page& p) { return p.owner == owner; });
}

SchemeResponse IsolatedPages::serve(std::string_view uri, const std::string& viewer) const {
  auto id = isolated_page_id(scheme_, uri);
  if (!id) return not_found(app_origin_);
  // Only the page's own address: its sub-resources are inline or data.
  std::string_view rest = uri.substr(isolated_page_origin(scheme_, *id).size());
  std::string_view path = rest.substr(0, rest.find_first_of("?#"));
  // An empty path, as in an address going straight to "?x", counts as the page itself; "/a.png"
  // does not.
  if (!path.empty() && path != "/") return not_found(app_origin_);
  auto it = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == *id && p.owner == viewer; });
  if (it == pages_.end()) return not_found(app_origin_);
  // The policy follows the script choice stored with the page, not anything in the request.
  return {200,
          "text/html; charset=utf-8",
          {{"Content-Security-Policy", isolated_page_policy(it->runs_scripts, app_origin_)},
           {"Cache-Control", "no-store"},
           {"Referrer-Policy", "no-referrer"},
           {"X-Content-Type-Options", "nosniff"}},
          it->html};
}

}  // namespace druvo::webshell
