// Every page of the signed-in client as it runs in the real window, at the
// default window size, in the light and the dark theme: the sidebar's pages
// (read from the sidebar itself), every settings tab, the sign-in page, the
// task drawer, the command palette, the account menu and the notifications.
// On each the in-page script (page_sweep.js) looks for an error card, a
// console error, a shell wider than the window, a control cut off at the
// window's edge and a control whose text does not stand out from its own
// background, and runs axe-core's WCAG 2.1 A and AA rules (serious and
// critical findings fail, but for the design's known contrast shortfalls);
// a screenshot of each lands in artifacts/desktop-pages/.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/json.hpp"
#include "gui/desktop_session.hpp"
#include "gui/screenshot.hpp"
#include "platform/environment.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gui_testing::Client;
using gui_testing::DevBackend;
using gui_testing::Page;

constexpr int kBackendPort = DRUVO_DESKTOP_TEST_BACKEND_PORT;
// The main window's default inner size; with no window manager the window
// stands at the screen's top-left corner.
constexpr int kWidth = 1400;
constexpr int kHeight = 900;
// A task the drawer shows with its log, its fields and a chat.
constexpr const char* kDrawerTask = "Redesign the pricing page";

// The page functions with the sweep's script in front.
class Sweep {
 public:
  explicit Sweep(Page& page)
      : page_(page),
        script_(testing::read_file(fs::path(DRUVO_SOURCE_DIR) / "tests/gui/page_sweep.js")),
        axe_(testing::read_file(fs::path(DRUVO_SOURCE_DIR) / "web/node_modules/axe-core/axe.min.js")) {}

  // Whether axe-core's source was found (web/node_modules, from npm ci).
  bool has_axe() const { return !axe_.empty(); }

  Json call(const std::string& body) { return page_.call(script_ + "\n" + body); }
  bool ok(const std::string& body) { return call(body) == Json(true); }

  // Runs axe-core's rules over the page as it stands and records what fails.
  void check_rules(const std::string& where) {
    Json found = page_.call(axe_ + "\n" + script_ + "\nreturn await sweepAxe();");
    if (!found.is_object() || !found["findings"].is_array()) {
      findings_.push_back(where + ": the accessibility rules did not run: " + found.dump().substr(0, 300));
      return;
    }
    for (const auto& f : found["findings"]) findings_.push_back(where + ": " + f.get<std::string>());
    for (const auto& f : found["known"]) known_.insert(f.get<std::string>().substr(0, f.get<std::string>().find(':')));
  }

  // Lets the view settle, pictures it and records what the script finds.
  void look(const std::string& name, const std::string& theme) {
    const std::string where = name + " (" + theme + ")";
    if (!ok("return await sweepSettle(20000);")) findings_.push_back(where + ": did not settle within 20 s");
    if (!gui_testing::save_screenshot(
            fs::path(DRUVO_SOURCE_DIR) / "artifacts/desktop-pages" / (name + "-" + theme + ".png"), kWidth, kHeight)) {
      findings_.push_back(where + ": no screenshot");
    }
    Json found = call("return sweepFindings();");
    if (!found.is_object() || !found["findings"].is_array()) {
      findings_.push_back(where + ": the check did not run: " + found.dump());
      return;
    }
    for (const auto& f : found["findings"]) findings_.push_back(where + ": " + f.get<std::string>());
    for (const auto& f : found["known"]) known_.insert(f.get<std::string>().substr(0, f.get<std::string>().find(':')));
    check_rules(where);
    ++looked_;
  }

  // Clicks the element `selector` and waits for `done` (a JavaScript expression).
  bool open(const std::string& selector, const std::string& done) {
    Json clicked = call("const el = document.querySelector(" + Json(selector).dump() +
                        "); if (!el) return false; el.click(); return true;");
    return clicked == Json(true) && page_.wait_for(done, 20s);
  }

  const std::vector<std::string>& findings() const { return findings_; }
  const std::set<std::string>& known() const { return known_; }
  int looked() const { return looked_; }

 private:
  Page& page_;
  std::string script_;
  std::string axe_;
  std::vector<std::string> findings_;
  std::set<std::string> known_;
  int looked_ = 0;
};

std::vector<std::string> strings(const Json& list) {
  std::vector<std::string> out;
  if (list.is_array()) {
    for (const auto& s : list) out.push_back(s.get<std::string>());
  }
  return out;
}

std::string quoted(const std::string& s) { return Json(s).dump(); }

// The findings ("<view> (<theme>): <what>") grouped by the accessibility rule
// that made them ("sweep" for the sweep's own checks), each distinct finding
// once with the views it was found on.
std::string grouped(const std::vector<std::string>& findings) {
  static const std::regex shape(R"(^(.+? \((?:light|dark)\)): (([a-z][a-z0-9-]*): .*)$)");
  std::map<std::string, std::vector<std::pair<std::string, std::vector<std::string>>>> by_rule;
  for (const auto& f : findings) {
    std::smatch m;
    const bool axe = std::regex_match(f, m, shape);
    const std::string view = axe ? m[1].str() : f.substr(0, f.find(": "));
    const std::string what = axe ? m[2].str() : f.substr(std::min(f.size(), f.find(": ") + 2));
    auto& rows = by_rule[axe ? m[3].str() : "sweep"];
    auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == what; });
    if (row == rows.end()) rows.push_back({what, {view}});
    else row->second.push_back(view);
  }
  std::ostringstream out;
  for (const auto& [rule, rows] : by_rule) {
    std::size_t n = 0;
    for (const auto& r : rows) n += r.second.size();
    out << "== " << rule << ": " << n << " findings, " << rows.size() << " distinct\n";
    for (const auto& [what, views] : rows) {
      out << "  " << what << "\n      on ";
      for (std::size_t i = 0; i < views.size(); ++i) out << (i ? ", " : "") << views[i];
      out << "\n";
    }
  }
  return out.str();
}

TEST(PageSweep, EveryPageAndSettingsTabFitsTheWindowAndReadsInBothThemes) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  if (gui_testing::listening_on(kBackendPort))
    GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it";

  testing::TempHome home;
  home.write_config(Json{{"clientId", "desktop-sweep-7c1e"}, {"deviceName", "Sweep Workstation"}}.dump());
  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";
  DevBackend backend(work.path() / "backend.log", kBackendPort);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");

  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";  // no executor: the pages show it as offline
  Client client(env, shell_log);
  ASSERT_EQ(client.error(), "");

  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);
  Sweep sweep(page);
  ASSERT_TRUE(sweep.has_axe()) << "web/node_modules/axe-core/axe.min.js is missing: run npm ci in web/";
  ASSERT_TRUE(sweep.ok("installSweepWatch(); return true;"));
  // The sign-in page has no theme button; it follows the root's class.
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", 30s)) << page.text();
  for (const std::string theme : {"light", "dark"}) {
    ASSERT_TRUE(sweep.ok(std::string("document.documentElement.classList.toggle('dark', ") +
                         (theme == "dark" ? "true" : "false") + "); return true;"));
    sweep.look("signin", theme);
  }
  ASSERT_TRUE(page.sign_in("olivia@northwind.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 30s)) << page.text();
  // The page gets the window's whole width and most of its height.
  Json inner = page.call("return [window.innerWidth, window.innerHeight];");
  ASSERT_TRUE(inner.is_array() && inner[0] == kWidth && inner[1].get<int>() > kHeight - 100 &&
              inner[1].get<int>() <= kHeight)
      << "not the default window size: " << inner;

  const std::vector<std::string> pages = strings(page.call(
      R"(return [...document.querySelectorAll('[data-testid="sidebar"] [data-sidebar-item]')].map((b) => b.getAttribute("data-sidebar-item"));)"));
  ASSERT_GE(pages.size(), 10u) << "the sidebar lists too few pages: " << pages.size();

  for (const std::string theme : {"light", "dark"}) {
    const std::string dark = theme == "dark" ? "true" : "false";
    ASSERT_TRUE(sweep.ok("if (document.documentElement.classList.contains('dark') !== " + dark +
                         ") document.querySelector('[title=\"Toggle theme\"]').click(); return true;"));
    ASSERT_TRUE(page.wait_for("document.documentElement.classList.contains('dark') === " + dark, 10s));

    for (const auto& id : pages) {
      const std::string item = "[data-testid=\"sidebar\"] [data-sidebar-item=\"" + id + "\"]";
      if (!sweep.open(item, "document.querySelector(" + quoted(item) + ")?.getAttribute('aria-current') === 'page'")) {
        ADD_FAILURE() << id << " (" << theme << "): its sidebar entry did not open it";
        continue;
      }
      sweep.look(id, theme);

      if (id == "settings") {
        const std::string tabs = R"(nav[aria-label="Settings sections"] button)";
        const auto labels = strings(
            page.call("return [...document.querySelectorAll(" + quoted(tabs) + ")].map((b) => b.textContent);"));
        EXPECT_GE(labels.size(), 5u) << "the settings page lists too few tabs";
        for (std::size_t i = 0; i < labels.size(); ++i) {
          const std::string nth = "document.querySelectorAll(" + quoted(tabs) + ")[" + std::to_string(i) + "]";
          sweep.call(nth + ".click(); return true;");
          if (!page.wait_for(nth + "?.getAttribute('aria-current') === 'page'", 20s)) {
            ADD_FAILURE() << "settings tab " << labels[i] << " (" << theme << ") did not open";
            continue;
          }
          // The page names the open tab's link in its tip: "#settings/<key>".
          Json link = page.call(R"(return document.querySelector(".settings-tip code")?.textContent ?? "";)");
          std::string name = link.is_string() ? link.get<std::string>() : "";
          name = name.starts_with("#settings/") ? "settings-" + name.substr(10) : "settings-" + std::to_string(i);
          sweep.look(name, theme);
        }
      }

      if (id == "tasks") {
        // A todo card with the keyboard's focus shows the actions the pointer brings, and "Move to…".
        const std::string todo =
            R"(document.querySelector('[data-testid="column-todo"] [data-testid="task-card"] [data-testid="card-open"]'))";
        Json focused = sweep.call("const m = " + todo + "; if (!m) return false; m.focus(); return true;");
        if (focused != Json(true) ||
            !page.wait_for(
                R"([...document.activeElement?.closest('[data-testid="task-card"]')?.querySelectorAll("button") ?? []].some((b) => b.textContent === "Move to…"))",
                20s)) {
          ADD_FAILURE() << "a focused todo card (" << theme << ") did not show its actions";
        } else {
          sweep.look("task-card-focused", theme);
        }
        sweep.call("document.activeElement?.blur(); return true;");
        const std::string card =
            "[...document.querySelectorAll('[data-testid=\"task-card\"]')].find((c) => c.innerText.includes(" +
            quoted(kDrawerTask) + "))";
        Json opened = sweep.call("const c = " + card + "; if (!c) return false; c.click(); return true;");
        if (opened != Json(true) ||
            !page.wait_for(R"(document.querySelector('[data-testid="board-open-task"]'))", 20s)) {
          ADD_FAILURE() << "the task drawer (" << theme << ") did not open from the card \"" << kDrawerTask << "\"";
          continue;
        }
        // The drawer picks its tab once the task's logs are in; choose after that.
        if (!sweep.ok("return await sweepSettle(20000);"))
          ADD_FAILURE() << "the task drawer (" << theme << ") did not settle";
        for (const std::string tab : {"Details", "Chat"}) {
          Json pressed = sweep.call(
              R"(const b = [...document.querySelectorAll('[data-testid="board-open-task"] [role="tab"]')].find((x) => x.textContent === )" +
              quoted(tab) + R"(); if (!b) return false; b.click(); return true;)");
          std::string lower = tab == "Details" ? "details" : "chat";
          if (pressed != Json(true) ||
              !page.wait_for(
                  R"(document.querySelector('[data-testid="board-open-task"]')?.getAttribute("data-tab") === ")" +
                      lower + "\"",
                  20s)) {
            ADD_FAILURE() << "the task drawer's " << tab << " tab (" << theme << ") did not open";
            continue;
          }
          sweep.look("task-drawer-" + lower, theme);
        }
        // A confirmation over the drawer (Delete asks first); Cancel leaves the task as it was.
        const std::string confirmation = R"(document.querySelector('[data-testid="confirm-dialog"]'))";
        if (sweep.open(R"([data-testid="board-open-task"] button[aria-label="Delete task"])", confirmation)) {
          sweep.look("confirmation", theme);
          Json cancelled = sweep.call(
              R"(const b = [...document.querySelectorAll('[data-testid="confirm-dialog"] button')].find((x) => x.textContent === "Cancel");
                                         if (!b) return false; b.click(); return true;)");
          EXPECT_TRUE(cancelled == Json(true) && page.wait_for("!" + confirmation, 20s))
              << "the confirmation (" << theme << ") did not close on Cancel";
          EXPECT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="board-open-task"]'))", 5s))
              << "Cancel closed the drawer";
        } else {
          ADD_FAILURE() << "the drawer's Delete (" << theme << ") asked no confirmation";
        }
        // The drawer's own close button: the backdrop closes on a pointer press, which a scripted click is not.
        EXPECT_TRUE(sweep.open(R"([data-testid="board-open-task"] button[aria-label="Close"])",
                               R"(!document.querySelector('[data-testid="board-open-task"]'))"))
            << "the task drawer did not close";

        // The chrome's overlays over the board, each closed again the way it opened.
        const std::string palette = R"(document.querySelector('[cmdk-input]'))";
        const std::string ctrl_k =
            "document.dispatchEvent(new KeyboardEvent('keydown', {key: 'k', ctrlKey: true, bubbles: true})); return "
            "true;";
        if (sweep.ok(ctrl_k) && page.wait_for(palette, 20s)) {
          sweep.look("command-palette", theme);
          EXPECT_TRUE(sweep.ok(ctrl_k) && page.wait_for("!" + palette, 20s)) << "the command palette did not close";
        } else {
          ADD_FAILURE() << "the command palette (" << theme << ") did not open on Control-K";
        }
        for (const auto& [name, button, panel] :
             {std::tuple<std::string, std::string, std::string>{"account-menu", ".druvo-sidebar-account",
                                                                R"([role="menu"])"},
              {"notifications", R"([data-testid="notification-bell"])", R"([data-testid="notification-panel"])"}}) {
          const std::string shown = "document.querySelector(" + quoted(panel) + ")";
          if (!sweep.open(button, shown)) {
            ADD_FAILURE() << name << " (" << theme << ") did not open";
            continue;
          }
          sweep.look(name, theme);
          EXPECT_TRUE(sweep.open(button, "!" + shown)) << name << " (" << theme << ") did not close";
        }
      }
    }
  }

  for (const auto& k : sweep.known()) std::cout << "[ known    ] below the minimum contrast by design: " << k << "\n";
  const std::string summary = grouped(sweep.findings());
  std::ofstream(fs::path(DRUVO_SOURCE_DIR) / "artifacts/desktop-pages/findings.txt") << summary;
  EXPECT_TRUE(sweep.findings().empty()) << sweep.findings().size() << " findings on " << sweep.looked() << " views:\n"
                                        << summary;
  EXPECT_GE(sweep.looked(), 2 * static_cast<int>(pages.size()));
}

}  // namespace
}  // namespace druvo
