#pragma once
// Pages built from agent output, served from an origin of their own: each
// page the application hands over is kept under an unguessable id and
// answered, on the isolated scheme, only to the window it was made for,
// with a policy that sandboxes it (an opaque origin: no storage, cookies,
// parent or bridge). Pure logic, main thread; the GTK shell serves the
// answers and makes the page windows.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/json.hpp"
#include "core/result.hpp"
#include "webshell/shell.hpp"

namespace druvo::webshell {

// What one request may hand over.
inline constexpr std::size_t kMaxIsolatedPageBytes = 4 * 1024 * 1024;
// A longer title is shortened to this many characters and an ellipsis.
inline constexpr std::size_t kMaxIsolatedPageTitleChars = 200;
// Pages a window may hold at once; the oldest goes when one more is made.
inline constexpr std::size_t kMaxIsolatedPagesPerWindow = 16;
// Page windows open at once.
inline constexpr std::size_t kMaxIsolatedPageWindows = 16;

// A page as the application hands it over: its HTML, the title of its
// window, and whether its scripts may run (an assembled page) or not (a
// converted document).
struct IsolatedPageSpec {
  std::string html;
  std::string title;
  bool runs_scripts = false;
};

// Reads {html, title?, scripts?}, checks the page's size and shortens its
// title. The errors name the argument.
Result<IsolatedPageSpec> read_isolated_page_spec(const Json& args);

// "<scheme>://<id>/".
std::string isolated_page_url(std::string_view scheme, std::string_view id);
// The id of an address "<scheme>://<id>" followed by nothing or by a path,
// query or fragment; none for anything else, an id that is not 32
// lower-case hexadecimal digits included.
std::optional<std::string> isolated_page_id(std::string_view scheme, std::string_view uri);
// The origin of a page, "<scheme>://<id>", for the navigation rules.
std::string isolated_page_origin(std::string_view scheme, std::string_view id);

// The response policy of a page: sandboxed without "allow-same-origin"
// (scripts allowed only when `runs_scripts`), inline scripts and styles,
// pictures, fonts and media from data and blob addresses and pictures from
// https, no connections, frames, forms or plugins, and framed by nothing
// but `framing_origin`.
std::string isolated_page_policy(bool runs_scripts, std::string_view framing_origin);

// 32 lower-case hexadecimal digits from the system's random source.
Result<std::string> random_page_id();

class IsolatedPages {
 public:
  using IdSource = std::function<Result<std::string>()>;

  // `scheme` is the isolated scheme; `app_origin` the only origin that may
  // frame a page.
  IsolatedPages(std::string scheme, std::string app_origin, IdSource ids = random_page_id);

  // Keeps the page for the window `owner`, which alone may load it and
  // release it; answers its id. The owner's oldest page goes when it
  // already holds the most it may.
  Result<std::string> add(IsolatedPageSpec spec, const std::string& owner);
  // Frees the page when `owner` made it; false otherwise.
  bool release(const std::string& id, const std::string& owner);
  // Whether `owner` holds the page `id`.
  bool holds(const std::string& id, const std::string& owner) const;
  // The window is gone: every page it made goes with it.
  void forget_window(const std::string& owner);

  // The answer for `uri` asked for by the window `viewer`: the page with its
  // policy, or 404 for an unknown address or a page of another window.
  SchemeResponse serve(std::string_view uri, const std::string& viewer) const;

  std::size_t size() const { return pages_.size(); }
  const std::string& scheme() const { return scheme_; }

 private:
  struct Page {
    std::string id;
    std::string owner;
    std::shared_ptr<const std::string> html;
    bool runs_scripts = false;
  };
  std::string scheme_;
  std::string app_origin_;
  IdSource ids_;
  std::list<Page> pages_;  // oldest first
};

}  // namespace druvo::webshell
