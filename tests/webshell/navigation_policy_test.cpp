// Where a window's page may go: the verdict for each address, kind of
// request and kind of window.
#include <gtest/gtest.h>

#include "webshell/navigation_policy.hpp"

namespace druvo::webshell {
namespace {

// Runs addresses through decide_navigation and compares the verdict: proceed in the window,
// refuse, or open outside. The verdict depends on the address, the kind of request, the kind of
// window and the list of origins the caller names as the window's own. One table covers app and
// preview windows, a second covers isolated pages and their windows. GesturePass is tested apart
// from these, as a small state machine that gets its times as arguments, so no test waits on a
// clock.
TEST(NavigationPolicy, MainWindowStaysOnItsOriginAndPreviewsOnLoopback) {
  using K = RequestKind;
  using V = NavigationVerdict;
  const WindowKind app = WindowKind::app, preview = WindowKind::preview;
  struct Case {
    const char* title;
    const char* uri;
    K kind;
    WindowKind window;
    V verdict;
  };
  // The same kind of address can end differently by request: an https page proceeds as a
  // navigation, which is how a frame loads it, but opens outside as a link, a new window or a top
  // document. Schemes compare without case, as MAILTO and HTTPS show. A new window never proceeds
  // in this table: web and mail addresses go outside and the rest are refused.
  const Case cases[] = {
      {"own page", "druvo://localhost/index.html", K::link, app, V::proceed},
      {"own origin, bare", "druvo://localhost", K::navigation, app, V::proceed},
      {"own page, fragment", "druvo://localhost/#task/abc", K::link, app, V::proceed},
      {"own document arrives", "druvo://localhost/index.html", K::main_document, app, V::proceed},
      {"dev server page", "http://localhost:5173/index.html", K::link, app, V::proceed},
      {"host that only starts like ours", "druvo://localhost.evil/x", K::link, app, V::refuse},
      {"our scheme, other host", "druvo://other/x", K::navigation, app, V::refuse},
      {"https link", "https://example.com/a?b=1", K::link, app, V::open_outside},
      {"http link", "http://example.com/", K::link, app, V::open_outside},
      {"https in a new window", "https://example.com/", K::new_window, app, V::open_outside},
      {"own page in a new window", "druvo://localhost/index.html", K::new_window, app, V::refuse},
      {"frame loads an outside page", "https://example.com/embed", K::navigation, app, V::proceed},
      {"outside top document", "https://example.com/", K::main_document, app, V::open_outside},
      {"mail link", "mailto:a@b.c", K::link, app, V::open_outside},
      {"mail by script", "mailto:a@b.c", K::navigation, app, V::open_outside},
      {"mail in a new window", "MAILTO:a@b.c", K::new_window, app, V::open_outside},
      {"upper-case scheme", "HTTPS://example.com/", K::link, app, V::open_outside},
      {"javascript link", "javascript:alert(1)", K::link, app, V::refuse},
      {"javascript in a new window", "javascript:alert(1)", K::new_window, app, V::refuse},
      {"file link", "file:///etc/passwd", K::link, app, V::refuse},
      {"file by script", "file:///etc/passwd", K::navigation, app, V::refuse},
      {"file in a new window", "file:///etc/passwd", K::new_window, app, V::refuse},
      {"telephone link", "tel:123", K::link, app, V::refuse},
      {"no scheme", "example.com", K::link, app, V::refuse},
      {"empty address", "", K::navigation, app, V::refuse},
      {"frame document built by the page", "about:srcdoc", K::navigation, app, V::proceed},
      {"download of a built file", "blob:druvo://localhost/1234", K::link, app, V::proceed},
      {"data top document", "data:text/html,<b>x</b>", K::main_document, app, V::refuse},
      {"data in a new window", "data:text/html,<b>x</b>", K::new_window, app, V::refuse},
      {"preview: its own server", "http://localhost:5173/about", K::link, preview, V::proceed},
      {"preview: another loopback port", "http://127.0.0.1:3000/", K::main_document, preview, V::proceed},
      {"preview: outside link", "https://example.com/", K::link, preview, V::open_outside},
      {"preview: outside top document", "https://example.com/", K::main_document, preview, V::open_outside},
      {"preview: loopback in a new window", "http://localhost:5173/", K::new_window, preview, V::open_outside},
      {"preview: private origin", "druvo://localhost/index.html", K::link, preview, V::refuse},
      {"preview: file", "file:///etc/passwd", K::link, preview, V::refuse},
      {"preview: other network address", "http://192.168.1.4:3000/", K::main_document, preview, V::open_outside},
  };
  const std::vector<std::string> own = {"druvo://localhost", "http://localhost:5173"};
  for (const Case& c : cases) {
    EXPECT_EQ(decide_navigation(c.uri, c.kind, c.window, own), c.verdict) << c.title << ": " << c.uri;
  }
}

// An isolated page stands in a view of its own, never in the app window's
// frames or top document; a page window stays on its one page, and only a
// followed link leaves it.
TEST(NavigationPolicy, IsolatedPagesStandInFramesAndInTheirOwnWindows) {
  using K = RequestKind;
  using V = NavigationVerdict;
  // The three kinds treat one isolated address differently: app and preview windows refuse it, and
  // a page window lets it proceed if it is its own.
  const WindowKind app = WindowKind::app, page = WindowKind::isolated_page, preview = WindowKind::preview;
  const std::string id(32, 'a');
  const std::string mine = "druvo-isolated://" + id + "/";
  // Differs from the first address in the id alone, so a check of the scheme without the host
  // would let it through.
  const std::string other = "druvo-isolated://" + std::string(32, 'b') + "/";
  struct Case {
    const char* title;
    std::string uri;
    K kind;
    WindowKind window;
    V verdict;
  };
  const Case cases[] = {
      {"app: a frame loads a page", mine, K::navigation, app, V::refuse},
      {"app: a frame follows a link to a page", mine + "#features", K::link, app, V::refuse},
      {"app: a page as the top document", mine, K::main_document, app, V::refuse},
      {"app: a page in a new window", mine, K::new_window, app, V::refuse},
      {"app: its own pages as before", "druvo://localhost/index.html", K::main_document, app, V::proceed},
      {"preview: a page", mine, K::navigation, preview, V::refuse},
      {"page window: its page arrives", mine, K::main_document, page, V::proceed},
      {"page window: its page reloads", mine, K::navigation, page, V::proceed},
      {"page window: a link within its page", mine + "#top", K::link, page, V::proceed},
      {"page window: another page", other, K::main_document, page, V::refuse},
      {"page window: another page by script", other, K::navigation, page, V::refuse},
      {"page window: the private origin", "druvo://localhost/index.html", K::main_document, page, V::refuse},
      {"page window: the private origin by link", "druvo://localhost/index.html", K::link, page, V::refuse},
      {"page window: a followed web link", "https://example.com/", K::link, page, V::open_outside},
      {"page window: a followed mail link", "mailto:a@b.c", K::link, page, V::open_outside},
      {"page window: mail by script", "mailto:a@b.c", K::navigation, page, V::refuse},
      {"page window: web address by script, never asked for", "https://example.com/", K::navigation, page, V::refuse},
      {"page window: plain web address by script", "http://example.com/", K::navigation, page, V::refuse},
      {"page window: a frame of its own", "about:blank", K::navigation, page, V::proceed},
      {"page window: web top document by script", "https://example.com/", K::main_document, page, V::refuse},
      {"page window: file", "file:///etc/passwd", K::link, page, V::refuse},
  };
  const std::vector<std::string> app_own = {"druvo://localhost"};
  // The entry is the bare origin without the closing slash that the page address has, so the
  // comparison must be by origin and not by the full text.
  const std::vector<std::string> page_own = {"druvo-isolated://" + id};
  for (const Case& c : cases) {
    // Preview rows share the app's list; a page window owns nothing but its single page.
    const auto& own = c.window == page ? page_own : app_own;
    EXPECT_EQ(decide_navigation(c.uri, c.kind, c.window, own), c.verdict) << c.title << ": " << c.uri;
  }
}

// Each press grants one pass for a few seconds; a second address, or one
// without a press, is refused.
TEST(GesturePass, LetsOneAddressLeavePerGesture) {
  struct Step {
    const char* what;
    bool press;
    std::int64_t at_us;
    // Read for takes alone; in a row with a press the value has no effect.
    bool passes;  // for a take
  };
  constexpr std::int64_t life = kGestureLifetimeUs;
  // The rows run in order on one pass, so each depends on those before it. The press at 10 is
  // spent by the take at 20, which leaves nothing at 30. The press at 1'000'000 has lapsed at
  // 1'000'001 + life, one microsecond too late. The press at 3 * life still counts at 4 * life, so
  // the last moment of the lifetime is included.
  const Step steps[] = {
      {"no press yet", false, 0, false},
      {"a press", true, 10, false},
      {"the address it leads to", false, 20, true},
      {"a script's second address in the same gesture", false, 30, false},
      {"another press", true, 1'000'000, false},
      {"an address once the pass lapsed", false, 1'000'001 + life, false},
      {"a press", true, 3 * life, false},
      {"an address just within its life", false, 4 * life, true},
  };
  // Starts without a grant, which the first step relies on.
  GesturePass pass;
  for (const Step& s : steps) {
    if (s.press) pass.grant(s.at_us);
    else EXPECT_EQ(pass.take(s.at_us), s.passes) << s.what;
  }
}

}  // namespace
}  // namespace druvo::webshell
