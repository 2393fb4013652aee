#include "webshell/navigation_policy.hpp"

#include <algorithm>

#include "commands/shell/preview_url.hpp"

namespace druvo::webshell {
namespace {

// The scheme of an absolute address, lower case; empty when there is none.
std::string scheme_of(std::string_view uri) {
  auto is_alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto is_scheme_char = [&](char c) {
    return is_alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  };
  size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(uri[0])) return {};
  std::string scheme;
  for (char c : uri.substr(0, colon)) {
    if (!is_scheme_char(c)) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return scheme;
}

enum class Target {
  own,    // the window's own pages
  web,    // any other http or https address
  mail,   // mailto:
  local,  // about:, data:, blob: (documents a page builds for its frames and downloads)
  other,  // javascript:, file:, any other scheme or host
};

Target classify(std::string_view uri, WindowKind window, const std::vector<std::string>& own_origins) {
  std::string scheme = scheme_of(uri);
  bool own = window == WindowKind::preview ? commands::check_preview_url(uri)
                                           : std::any_of(own_origins.begin(), own_origins.end(),
                                                         [&](const std::string& o) { return on_origin(uri, o); });
  if (own) return Target::own;
  if (scheme == "http" || scheme == "https") return Target::web;
  if (scheme == "mailto") return Target::mail;
  if (scheme == "about" || scheme == "data" || scheme == "blob") return Target::local;
  return Target::other;
}

}  // namespace

bool on_origin(std::string_view uri, std::string_view origin) {
  if (origin.empty() || uri.substr(0, origin.size()) != origin) return false;
  if (uri.size() == origin.size()) return true;
  char next = uri[origin.size()];
  return next == '/' || next == '?' || next == '#';
}

NavigationVerdict decide_navigation(std::string_view uri, RequestKind kind, WindowKind window,
                                    const std::vector<std::string>& own_origins) {
  using V = NavigationVerdict;
  Target target = classify(uri, window, own_origins);
  bool web_address = scheme_of(uri) == "http" || scheme_of(uri) == "https";
  // A page window's script never sends the user elsewhere, nor asks for
  // anything outside its page: only a link the user followed leaves, for
  // the system browser.
  if (window == WindowKind::isolated_page &&
      ((kind == RequestKind::main_document && target != Target::own) ||
       (kind == RequestKind::navigation && target != Target::own && target != Target::local))) {
    return V::refuse;
  }
  switch (kind) {
    case RequestKind::new_window:
      // The application has one window per purpose; every web or mail
      // address asked for in a new one goes to the system browser.
      return web_address || target == Target::mail ? V::open_outside : V::refuse;
    case RequestKind::link:
      switch (target) {
        case Target::own:
        case Target::local:
          return V::proceed;
        case Target::web:
        case Target::mail:
          return V::open_outside;
        case Target::other:
          return V::refuse;
      }
      break;
    case RequestKind::navigation:
      switch (target) {
        // A frame may load an outside page; the window's own top document
        // is checked again when its answer arrives.
        case Target::own:
        case Target::web:
        case Target::local:
          return V::proceed;
        case Target::mail:
          return V::open_outside;
        case Target::other:
          return V::refuse;
      }
      break;
    case RequestKind::main_document:
      switch (target) {
        case Target::own:
          return V::proceed;
        case Target::web:
          return V::open_outside;
        case Target::mail:
        case Target::local:
        case Target::other:
          return V::refuse;
      }
      break;
  }
  return V::refuse;
}

void GesturePass::grant(std::int64_t now_us) { granted_at_ = now_us; }

bool GesturePass::take(std::int64_t now_us) {
  bool fresh = granted_at_ && now_us >= *granted_at_ && now_us - *granted_at_ <= kGestureLifetimeUs;
  granted_at_.reset();
  return fresh;
}

}  // namespace druvo::webshell
