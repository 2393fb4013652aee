#pragma once
// Where a window's page may go. The main window stays on the application's
// own origin: web and mail links open in the system browser, other schemes
// are refused; its frames may also show the isolated pages built from agent
// output. Preview windows stay on their loopback server the same way, and a
// page window on its one isolated page, where only a followed link leaves
// for the system browser.
// Pure logic; the shell asks it for every navigation and new-window request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace druvo::webshell {

enum class WindowKind {
  app,            // shows the application's own origin (and may carry the bridge)
  preview,        // shows a loopback http(s) server
  isolated_page,  // shows one page of the isolated scheme, its own origin
};

enum class RequestKind {
  link,           // the user followed a link or sent a form (a gesture of theirs), in any frame
  navigation,     // any other navigation of a frame: a script, a frame's own load, reload
  new_window,     // target="_blank", window.open
  main_document,  // the answer for the window's top document has arrived
};

enum class NavigationVerdict { proceed, open_outside, refuse };

// `own_origins` are the app window's origins ("druvo://localhost", and the
// development server's in a debug build), or a page window's page origin;
// preview windows own loopback http(s) addresses instead. An isolated page
// is never shown inside an app window: it has a view of its own.
NavigationVerdict decide_navigation(std::string_view uri, RequestKind kind, WindowKind window,
                                    const std::vector<std::string>& own_origins);

// Whether `uri` is `origin` itself or an address below it.
bool on_origin(std::string_view uri, std::string_view origin);

// One outside address per gesture of the user in a page's view: a press of
// a mouse button or key grants one pass, which the next address to leave
// takes; it lapses after a few seconds (a busy page's process may take a
// while to act on the press). A script's clicks within one gesture thus
// send one address at most, and those outside any send none.
inline constexpr std::int64_t kGestureLifetimeUs = 5'000'000;
class GesturePass {
 public:
  void grant(std::int64_t now_us);
  // Whether an address may leave now; the pass is used up either way.
  bool take(std::int64_t now_us);

 private:
  std::optional<std::int64_t> granted_at_;
};

}  // namespace druvo::webshell
