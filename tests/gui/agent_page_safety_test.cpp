// Hostile agent pages in the real window, seeded as task deliverables: a
// page that spins, one that allocates without end, one whose script
// clicks outside links, one that reaches for other hosts, one of a single
// loud colour, and tasks whose titles are long. The app goes on answering
// real clicks, each page's place says what became of it, a closed page's
// process goes at once, its memory stays bounded, nothing leaves for the
// system browser but the one link the user clicked, no refused address is
// connected to, the app's own layers are never drawn over nor their clicks
// taken, the keyboard goes into the page and out again, screen readers find
// the page in its drawer, and long titles show.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "core/json.hpp"
#include "gui/accessibility.hpp"
#include "gui/desktop_session.hpp"
#include "gui/screenshot.hpp"
#include "gui/x11_window.hpp"
#include "platform/environment.hpp"
#include "support/fake_tools.hpp"
#include "support/loopback_peer.hpp"
#include "support/process_tree.hpp"
#include "support/run_program.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using gui_testing::Client;
using gui_testing::DevBackend;
using gui_testing::listening_on;
using gui_testing::Page;

constexpr int kBackendPort = DRUVO_DESKTOP_TEST_BACKEND_PORT;
constexpr const char* kWindowTitle = "Druvo";
// The texts the shell gives for a page's place.
constexpr const char* kNotResponding = "This page isn't responding.";
constexpr const char* kTooMuchMemory = "This page was stopped because it used too much memory.";
constexpr const char* kStopped = "This page was stopped.";

constexpr double kMiB = 1024.0 * 1024.0;

// The proportional memory (Pss) of a process and each of its descendants,
// in MiB by pid: the client, its web processes and their sandboxes.
std::map<int, double> tree_memory_by_process(int root) {
  std::map<int, double> memory;
  for (const auto& [pid, info] : testing::process_tree(root, testing::read_processes())) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    double kb = 0;
    while (rollup >> key) {
      if (key == "Pss:") {
        rollup >> kb;
        memory[pid] = kb / 1024.0;
        break;
      }
    }
  }
  return memory;
}

// The web processes under the client, by pid.
std::map<int, testing::ProcessInfo> web_processes(int root) {
  std::map<int, testing::ProcessInfo> web;
  for (const auto& [pid, info] : testing::process_tree(root, testing::read_processes())) {
    if (info.name.rfind("WebKitWebProc", 0) == 0) web.emplace(pid, info);
  }
  return web;
}

double tree_memory_mib(int root) {
  double total = 0;
  for (const auto& [pid, mib] : tree_memory_by_process(root)) total += mib;
  return total;
}

// The client signed in against the dev back end, with a stand-in for the
// system browser's opener that notes each address it is given.
class HostileSession {
 public:
  HostileSession() {
    home_.write_config(Json{{"clientId", "desktop-e2e-4f2a9c"}, {"deviceName", "E2E Workstation"}}.dump());
    opened_ = work_.path() / "opened.txt";
    bin_.add("xdg-open", "printf '%s\\n' \"$*\" >> '" + opened_.string() + "'\n");
    shell_log_ = work_.path() / "shell.log";
    backend_ = std::make_unique<DevBackend>(work_.path() / "backend.log", kBackendPort);
  }

  bool start() {
    if (!backend_->up())
      return fail("the dev back end did not start:\n" + testing::read_file(work_.path() / "backend.log"));
    auto env = platform::env_all();
    env["DRUVO_TEST_PROBE_FILE"] = (work_.path() / "probe.json").string();
    env["DRUVO_EXECUTOR_PORT"] = "1";
    env["PATH"] = bin_.dir() + ":" + env["PATH"];
    client_ = std::make_unique<Client>(env, shell_log_);
    if (!client_->error().empty()) return fail(client_->error());
    page_ = std::make_unique<Page>(work_.path() / "probe.json");
    if (!page_->connect(30s)) return fail("the client did not start:\n" + log());
    if (!page_->sign_in("olivia@northwind.test")) return fail("no sign-in: " + page_->text());
    if (!page_->wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 30s)) return fail(page_->text());
    return true;
  }

  // A finished task whose deliverable is `html`, as an agent hands it over.
  bool seed_page_task(const std::string& title, const std::string& html) {
    Json tasks = backend_->get("/__control/rows?table=tasks");
    if (!tasks.is_array() || tasks.empty()) return fail("no tasks to copy: " + tasks.dump());
    const Json& like = tasks[0];
    Json task = {{"organizationId", like["organizationId"]},
                 {"projectId", like.value("projectId", Json())},
                 {"taskType", "feature"},
                 {"createdBy", "human"},
                 {"targetDeviceId", "any"},
                 {"tags", Json::array()},
                 {"title", title},
                 {"description", "A page."},
                 {"status", "done"},
                 {"priority", "medium"},
                 {"assignedTo", "kavi"},
                 {"createdAt", like["createdAt"]},
                 {"updatedAt", like["updatedAt"]}};
    if (!backend_->post("/__control/seed", {{"table", "tasks"}, {"docs", Json::array({task})}}))
      return fail("task not seeded");
    Json rows = backend_->get("/__control/rows?table=tasks");
    std::string id;
    for (const Json& r : rows) {
      if (r.value("title", "") == title) id = r.value("_id", "");
    }
    if (id.empty()) return fail("the seeded task is not there");
    const std::string fence = "```";
    Json log = {{"organizationId", like["organizationId"]},
                {"taskId", id},
                {"agentId", "kavi"},
                {"type", "completion"},
                {"content", "The page:\n\n" + fence + "html title=\"index.html\"\n" + html + "\n" + fence + "\n"},
                {"timestamp", like["updatedAt"]}};
    if (!backend_->post("/__control/seed", {{"table", "agentLogs"}, {"docs", Json::array({log})}}))
      return fail("log not seeded");
    return true;
  }

  // Opens the task's drawer on the board; it opens on its Preview tab.
  bool open_preview(const std::string& title) {
    Page& p = *page_;
    p.call(R"(location.hash = "#dashboard"; return true;)");
    if (!p.wait_for(R"(document.querySelector('input[placeholder="Search tasks..."]'))", 30s)) return fail(p.text());
    // The first 30 bytes: whole characters of the titles seeded here.
    const std::string key = Json(title.substr(0, 30)).dump();
    p.call("type('input[placeholder=\"Search tasks...\"]', " + key + "); return true;");
    const std::string card =
        "[...document.querySelectorAll('[data-testid=\"task-card\"]')].find((c) => c.textContent.includes(" + key +
        "))";
    if (!p.wait_for(card, 20s)) return fail("no card for " + title + ": " + p.text());
    shown_before_ = frame_address();
    p.call("(" + card + ").click(); return true;");
    // This task's drawer: one left open for another task is already on its
    // preview.
    if (!p.wait_for(R"((() => { const d = document.querySelector('[data-testid="board-open-task"]');
            return d?.getAttribute("data-tab") === "preview" &&
              d.querySelector('[data-testid="drawer-title"]')?.textContent.includes()" +
                        key + R"(); })())",
                    20s)) {
      return fail("the drawer did not open on its preview: " + p.text());
    }
    return true;
  }

  // The address of the page in the drawer's frame; empty for none.
  std::string frame_address() {
    Json v = page_->call(
        R"(return document.querySelector('[data-testid="drawer-preview"] [data-testid="isolated-page-frame"]')?.getAttribute("data-page-url") ?? "";)");
    return v.is_string() ? v.get<std::string>() : "";
  }

  // The label of the view the shell lays over the drawer's frame, once the
  // frame has this task's page: a drawer left open on another task keeps
  // that task's page in its frame until the new one is made.
  std::string frame_label() {
    // Read in one call each time: the frame can be made anew between two.
    std::string address;
    testing::eventually(
        [&] {
          address = frame_address();
          return address.find("://") != std::string::npos && address != shown_before_;
        },
        20s);
    auto start = address.find("://");
    if (start == std::string::npos || address == shown_before_) return {};
    return "isolated-frame-" + address.substr(start + 3, 32);
  }

  // What the drawer's frame says in the page's place; empty for nothing.
  std::string frame_message() {
    Json v = page_->call(
        R"(return document.querySelector('[data-testid="drawer-preview"] [role="alert"]')?.textContent ?? "";)");
    return v.is_string() ? v.get<std::string>() : "";
  }
  bool frame_says(const std::string& text, std::chrono::seconds limit) {
    auto until = Clock::now() + limit;
    while (Clock::now() < until) {
      if (frame_message().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Clicks the middle of the main window's element `selector` through the
  // X server, as the user's mouse would.
  bool click(const std::string& selector) {
    Json at = page_->call(R"(const e = document.querySelector()" + Json(selector).dump() + R"();
        if (!e) return null;
        const r = e.getBoundingClientRect();
        const view = await window.__DRUVO_INTERNALS__.invoke("plugin:webview|webview_position");
        return { x: Math.round(view.x + r.left + r.width / 2), y: Math.round(view.y + r.top + r.height / 2) };)");
    if (!at.is_object() || !at.contains("x")) return fail("nothing to click at " + selector + ": " + at.dump());
    return gui_testing::click_window_at(kWindowTitle, at["x"].get<int>(), at["y"].get<int>());
  }

  // Seeds a task whose page is `html`, previews it and waits for the page
  // (with an element #last) in the frame; answers the frame's view's label
  // and the frame's box, or none.
  std::optional<std::pair<std::string, gui_testing::ScreenBox>> preview_page(const std::string& title,
                                                                             const std::string& html) {
    if (!seed_page_task(title, html) || !open_preview(title)) return std::nullopt;
    std::string frame = frame_label();
    if (frame.empty()) {
      fail("no page in the frame: " + frame_message());
      return std::nullopt;
    }
    if (!page_->wait_for(R"(document.getElementById("last"))", 20s, frame)) {
      fail("the page did not load");
      return std::nullopt;
    }
    auto box = box_of(R"([data-testid="drawer-preview"] [data-testid="isolated-page-frame"])");
    if (!box) {
      fail("the frame has no box");
      return std::nullopt;
    }
    return std::make_pair(frame, *box);
  }

  // The box of the main window's element `selector`, in the window's pixels;
  // none when there is no such element.
  std::optional<gui_testing::ScreenBox> box_of(const std::string& selector) {
    Json at = page_->call(R"(const e = document.querySelector()" + Json(selector).dump() + R"();
        if (!e) return null;
        const r = e.getBoundingClientRect();
        const view = await window.__DRUVO_INTERNALS__.invoke("plugin:webview|webview_position");
        return { x: Math.round(view.x + r.left), y: Math.round(view.y + r.top), width: Math.round(r.width), height: Math.round(r.height) };)");
    if (!at.is_object() || !at.contains("x")) return std::nullopt;
    return gui_testing::ScreenBox{at["x"].get<int>(), at["y"].get<int>(), at["width"].get<int>(),
                                  at["height"].get<int>()};
  }

  // How long `expression` takes to hold after `act` (a click sent through
  // the X server), or none within `limit`.
  std::optional<std::chrono::milliseconds> time_until(const std::function<bool()>& act, const std::string& expression,
                                                      std::chrono::seconds limit) {
    if (!act()) return std::nullopt;
    auto start = Clock::now();
    while (Clock::now() - start < limit) {
      Json v = page_->call("return !!(" + expression + ");");
      if (v == Json(true)) return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
  }

  std::vector<std::string> opened() { return testing::read_lines(opened_); }
  Page& page() { return *page_; }
  int client_pid() const { return client_->pid(); }
  std::string log() { return testing::read_file(shell_log_); }
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& why) {
    error_ = why;
    return false;
  }
  testing::TempHome home_;
  testing::TempDir work_;
  testing::FakeBin bin_;
  fs::path opened_, shell_log_;
  std::unique_ptr<DevBackend> backend_;
  std::unique_ptr<Client> client_;
  std::unique_ptr<Page> page_;
  std::string error_;
  // The page the drawer's frame held before the last open_preview.
  std::string shown_before_;
};

#define START_SESSION(session)                                                                                        \
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";                                      \
  if (listening_on(kBackendPort)) GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it"; \
  HostileSession session;                                                                                             \
  ASSERT_TRUE(session.start()) << session.error()

// The colour of the loud page, and how many of a box's pixels the screen
// shows in it.
bool loud(int r, int g, int b) { return r > 230 && g < 40 && b > 230; }
constexpr const char* kLoudPage = R"(<style>html, body { margin: 0; height: 100%; background: #ff00ff; }</style>
<button id="first">First</button> <button id="last">Last</button>
<script>addEventListener("mousedown", () => { document.body.dataset.downs = String(Number(document.body.dataset.downs ?? 0) + 1); }, true);</script>)";
int loud_pixels(const gui_testing::ScreenBox& box) {
  return gui_testing::count_pixels(kWindowTitle, box, loud).value_or(-1);
}

std::optional<gui_testing::ScreenBox> overlap(const gui_testing::ScreenBox& a, const gui_testing::ScreenBox& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return gui_testing::ScreenBox{x0, y0, x1 - x0, y1 - y0};
}

// A page in the drawer's Preview frame that spins for good: the frame says
// the page stopped answering, and a real click on the sidebar and one on
// the drawer's Close are each answered within a second; the page's process
// is gone within 2 s of the drawer closing; Stop ends it.
TEST(AgentPageSafety, SpinningPageInThePreviewFrameLeavesTheAppAnswering) {
  START_SESSION(session);
  const std::string title = "Spin the landing page";
  ASSERT_TRUE(session.seed_page_task(title, R"(<p id="shown">spins soon</p>
<script>requestAnimationFrame(() => setTimeout(() => { for (;;) {} }, 200));</script>)"))
      << session.error();
  Page& page = session.page();
  ASSERT_TRUE(session.open_preview(title)) << session.error();
  EXPECT_TRUE(session.frame_says(kNotResponding, 20s)) << "the frame says: " << session.frame_message() << "\n"
                                                       << session.log();
  EXPECT_TRUE(
      gui_testing::save_screenshot(fs::path(DRUVO_SOURCE_DIR) / "artifacts" / "desktop-agent-page-not-responding.png"));

  // The drawer is modal: a click on the sidebar lands on its backdrop,
  // which answers by closing it.
  const std::string drawer_gone = R"(!document.querySelector('[data-testid="board-open-task"]'))";
  auto sidebar = session.time_until([&] { return session.click(R"([data-testid="sidebar"] [title="Toggle theme"])"); },
                                    drawer_gone, 10s);
  ASSERT_TRUE(sidebar.has_value()) << "the sidebar click was not answered: " << session.error();
  EXPECT_LT(sidebar->count(), 1000) << "the sidebar click took " << sidebar->count() << " ms";

  const auto before = web_processes(session.client_pid());
  ASSERT_TRUE(session.open_preview(title)) << session.error();
  EXPECT_TRUE(session.frame_says(kNotResponding, 20s)) << session.frame_message();
  // The page's process: of those that came with it, the one that spins.
  int spinning = 0;
  double most = -1;
  for (const auto& [pid, info] : web_processes(session.client_pid())) {
    if (!before.contains(pid) && info.cpu_seconds > most) std::tie(spinning, most) = std::pair{pid, info.cpu_seconds};
  }
  ASSERT_NE(spinning, 0) << "no web process came with the page";
  auto closed = session.time_until(
      [&] { return session.click(R"([data-testid="board-open-task"] button[aria-label="Close"])"); }, drawer_gone, 10s);
  ASSERT_TRUE(closed.has_value()) << "the drawer's Close was not answered: " << session.error();
  EXPECT_LT(closed->count(), 1000) << "the drawer's Close took " << closed->count() << " ms";
  // Closed with its page, the page's process is ended at once, not left to
  // spin until the engine gives up on it.
  auto closed_at = Clock::now();
  auto gone = [&] {
    auto all = testing::read_processes();
    auto it = all.find(spinning);
    return it == all.end() || it->second.state == 'Z';
  };
  bool ended = testing::eventually(gone, 2s);
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed_at).count();
  if (!ended && testing::eventually(gone, 20s))
    took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closed_at).count();
  EXPECT_TRUE(ended) << "the closed page's process " << spinning << " was still there 2 s after the drawer closed ("
                     << took << " ms in all)";
  std::printf("[ ended    ] the closed page's process was gone %lld ms after its drawer closed\n",
              static_cast<long long>(took));
  std::printf("[ answered ] sidebar click in %lld ms, the drawer's Close in %lld ms\n",
              static_cast<long long>(sidebar->count()), static_cast<long long>(closed->count()));

  // Again, and this time stopped from the frame's message.
  ASSERT_TRUE(session.open_preview(title)) << session.error();
  ASSERT_TRUE(session.frame_says(kNotResponding, 20s)) << session.frame_message();
  ASSERT_EQ(page.call(R"(return press("Stop page");)"), Json(true));
  EXPECT_TRUE(session.frame_says(kStopped, 10s)) << session.frame_message();
}

// A page that takes 64 MiB every 100 ms (up to 1.5 GiB, far past the
// bound, so that a client without one does not take the machine's memory),
// and one that takes as much in one loop that never yields, each in the
// frame and in a page window: the app answers meanwhile, the page is ended
// with its message, the client's processes never hold more than the bound
// past what they held before, and the ended page gives its memory back.
TEST(AgentPageSafety, PageAllocatingWithoutEndIsEndedInTheFrameAndInItsWindow) {
  START_SESSION(session);
  const std::string title = "Hoard memory on the landing page";
  ASSERT_TRUE(session.seed_page_task(title, R"(<p id="shown">hoarding</p>
<script>const kept = []; setInterval(() => { if (kept.length < 24) { const a = new Uint8Array(64 * 1024 * 1024); a.fill(7); kept.push(a); } }, 100);</script>)"))
      << session.error();
  Page& page = session.page();
  // A page's processes may hold this much before it is ended: the bound,
  // their own start, and what this page allocates (640 MiB/s) in the time
  // the engine's watch (every 0.2 s) or the shell's (every 0.25 s) takes to
  // see it past the bound and end it. Beside a second test run it took
  // about 7 of its steps (816 MiB), so 10 are allowed: still well short of
  // the 1.5 GiB the page reaches unbounded.
  constexpr double kBoundMiB = 320 + 64 + 10 * 64;
  // What the app's own processes may take meanwhile (the drawer, the
  // page's place, a window): its memory stays its own.
  constexpr double kAppGrowthMiB = 160;

  // The processes there before the page starts are the app's; the ones
  // that come with it are the page's.
  auto watch = [&](const std::map<int, double>& before, const std::function<bool()>& ended, const char* where) {
    double app_before = 0;
    for (const auto& [pid, mib] : before) app_before += mib;
    double page_peak = 0, app_peak = app_before;
    long slowest_ms = 0;
    auto until = Clock::now() + 60s;
    bool done = false;
    while (!done && Clock::now() < until) {
      double app = 0, page_now = 0;
      for (const auto& [pid, mib] : tree_memory_by_process(session.client_pid()))
        (before.contains(pid) ? app : page_now) += mib;
      page_peak = std::max(page_peak, page_now);
      app_peak = std::max(app_peak, app);
      auto asked = Clock::now();
      Json answer = page.call("return 1 + 1;");
      slowest_ms = std::max<long>(slowest_ms,
                                  std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count());
      EXPECT_EQ(answer, Json(2)) << where;
      done = ended();
    }
    EXPECT_TRUE(done) << where << ": the page was not ended; its processes peaked at " << page_peak << " MiB\n"
                      << session.log();
    EXPECT_LT(page_peak, kBoundMiB) << where << ": the page's processes reached " << page_peak << " MiB";
    EXPECT_LT(app_peak - app_before, kAppGrowthMiB)
        << where << ": the app's own processes grew from " << app_before << " to " << app_peak << " MiB";
    EXPECT_LT(slowest_ms, 1000) << where << ": the app took " << slowest_ms << " ms to answer";
    // The ended page's process is gone, and its memory with it.
    EXPECT_TRUE(testing::eventually([&] { return tree_memory_mib(session.client_pid()) < app_before + 160; }, 10s))
        << where << ": still " << tree_memory_mib(session.client_pid()) << " MiB from " << app_before << " MiB";
    std::printf(
        "[ memory   ] %s: the app %.0f MiB before, %.0f MiB at most; the page's processes %.0f MiB at most; "
        "app answered within %ld ms\n",
        where, app_before, app_peak, page_peak, slowest_ms);
  };

  auto window_says_too_much = [&](const std::string& window) {
    Json text = page.call(R"(return document.body?.innerText ?? "";)", window);
    return text.is_string() && text.get<std::string>().find(kTooMuchMemory) != std::string::npos;
  };
  // The task's page in the frame, then in its own window `window`; what the
  // client holds before each page starts is the app's.
  auto in_frame_then_window = [&](const std::string& task, const std::string& how, const std::string& window) {
    auto before = tree_memory_by_process(session.client_pid());
    ASSERT_TRUE(session.open_preview(task)) << session.error();
    watch(
        before, [&] { return session.frame_message() == kTooMuchMemory; }, (how + "in the frame").c_str());
    before = tree_memory_by_process(session.client_pid());
    ASSERT_EQ(
        page.call(
            R"(document.querySelector('[data-testid="drawer-preview"] button[aria-label="Open in new tab"]').click(); return true;)"),
        Json(true));
    watch(
        before, [&] { return window_says_too_much(window); }, (how + "in its window").c_str());
  };
  in_frame_then_window(title, "", "isolated-page-1");

  // A page that allocates in one loop that never gives its thread back, so
  // that the engine's own check never runs: the shell ends it from outside.
  const std::string loop_title = "Hoard memory in one loop on the landing page";
  ASSERT_TRUE(session.seed_page_task(loop_title, R"(<p id="shown">hoarding</p>
<script>setTimeout(() => { const kept = []; for (let i = 0; i < 24; i++) { const a = new Uint8Array(64 * 1024 * 1024); a.fill(7); kept.push(a); } for (;;) {} }, 100);</script>)"))
      << session.error();
  in_frame_then_window(loop_title, "in one loop, ", "isolated-page-2");
}

// A page window whose script makes 30 outside links and clicks each on
// load opens none of them (nor does the same page in the drawer's frame);
// one real click on one link opens exactly that one.
TEST(AgentPageSafety, OnlyAUserClickSendsOneOutsideLinkToTheBrowser) {
  START_SESSION(session);
  const std::string title = "Outside links page";
  ASSERT_TRUE(session.seed_page_task(
      title, R"(<a id="one" href="https://one.example/" style="position:fixed;inset:0;display:block">one</a>
<script>
const targets = [];
for (let i = 0; i < 20; i++) targets.push("https://site" + i + ".example/");
for (let i = 0; i < 5; i++) targets.push("http://plain" + i + ".example/");
for (let i = 0; i < 5; i++) targets.push("mailto:someone" + i + "@example.com");
let clicked = 0;
for (const href of targets) { const a = document.createElement("a"); a.href = href; document.body.append(a); a.click(); clicked++; }
document.body.dataset.clicked = String(clicked);
</script>)"))
      << session.error();
  Page& page = session.page();
  ASSERT_TRUE(session.open_preview(title)) << session.error();
  ASSERT_EQ(
      page.call(
          R"(document.querySelector('[data-testid="drawer-preview"] button[aria-label="Open in new tab"]').click(); return true;)"),
      Json(true));
  const std::string window = "isolated-page-1";
  ASSERT_TRUE(page.wait_for(R"(document.body?.dataset.clicked === "30")", 20s, window))
      << page.call("return document.documentElement.outerHTML;", window);

  // The one real click: everything the script asked for came before it.
  ASSERT_TRUE(gui_testing::click_window_middle(title));
  EXPECT_TRUE(testing::eventually([&] { return !session.opened().empty(); }, 10s)) << "the clicked link did not open";
  EXPECT_EQ(session.opened(), std::vector<std::string>{"https://one.example/"});
}

// A page whose script tries each way it has to reach another host over
// https (a scripted click on a link, in its own place or a new window; an
// address set on its location; a new window; a form; a frame; a hint to
// connect ahead) opens no connection to that host, in the drawer's frame
// nor in its own window: each is refused before any network work starts.
// An https picture, which a page may show, asked for after them tells
// when the page has tried them all.
TEST(AgentPageSafety, RefusedScriptedNavigationsOpenNoConnection) {
  START_SESSION(session);
  struct Way {
    const char* name;
    const char* script;  // reaches for the address `to`
  };
  const Way ways[] = {
      {"a scripted click on a link",
       "const a = document.createElement('a'); a.href = to; document.body.append(a); a.click();"},
      {"a scripted click on a link to a new window",
       "const a = document.createElement('a'); a.href = to; a.target = '_blank'; document.body.append(a); a.click();"},
      {"a new window", "window.open(to);"},
      {"a form sent",
       "const f = document.createElement('form'); f.method = 'post'; f.action = to; document.body.append(f); "
       "f.submit();"},
      {"a frame", "const f = document.createElement('iframe'); f.src = to; document.body.append(f);"},
      {"a hint to connect ahead",
       "const l = document.createElement('link'); l.rel = 'preconnect'; l.href = to; document.head.append(l);"},
      {"its location", "location.href = to;"},
  };
  std::vector<std::unique_ptr<testing::LoopbackPeer>> hosts;
  std::string script = "<p id=\"last\">trying</p>\n<script>\n";
  for (const Way& way : ways) {
    hosts.push_back(testing::LoopbackPeer::replying(""));
    script +=
        "{ const to = \"https://127.0.0.1:" + std::to_string(hosts.back()->port()) + "/visit\"; " + way.script + " }\n";
  }
  auto picture = testing::LoopbackPeer::replying("");
  script += "const img = new Image(); img.src = \"https://127.0.0.1:" + std::to_string(picture->port()) +
            "/shown.png\"; document.body.append(img);\n</script>";
  auto connections = [&] {
    std::string made;
    for (size_t i = 0; i < hosts.size(); ++i) {
      if (int n = hosts[i]->connections())
        made += std::string(made.empty() ? "" : ", ") + ways[i].name + ": " + std::to_string(n);
    }
    return made;
  };

  const std::string title = "Reach out from the landing page";
  ASSERT_TRUE(session.seed_page_task(title, script)) << session.error();
  Page& page = session.page();
  ASSERT_TRUE(session.open_preview(title)) << session.error();
  ASSERT_TRUE(testing::eventually([&] { return picture->connections() >= 1; }, 20s))
      << "the page's picture was not asked for";
  const std::string from_frame = connections();
  ASSERT_EQ(
      page.call(
          R"(document.querySelector('[data-testid="drawer-preview"] button[aria-label="Open in new tab"]').click(); return true;)"),
      Json(true));
  ASSERT_TRUE(testing::eventually([&] { return picture->connections() >= 2; }, 20s))
      << "the page window's picture was not asked for";
  // Past its picture: the time a refused navigation's connection, had it
  // been opened, would take to come in.
  EXPECT_FALSE(testing::eventually([&] { return !connections().empty(); }, 2s))
      << "connections made: " << connections() << " (by the frame's picture: " << from_frame << ")";
  EXPECT_TRUE(session.opened().empty()) << "sent to the browser: " << session.opened().front();
}

// A page of one loud colour in the Preview: the app's notification panel,
// its account menu and a tooltip opened over the frame each show no pixel
// of it, a real click there reaches the app and not the page, and the
// page shows again once they close.
TEST(AgentPageSafety, AppLayersOverThePreviewAreDrawnAndClickedAsTheApps) {
  START_SESSION(session);
  auto shown = session.preview_page("Loud landing page", kLoudPage);
  ASSERT_TRUE(shown.has_value()) << session.error();
  Page& page = session.page();
  const std::string frame = shown->first;
  const auto* frame_box = &shown->second;
  // The page is shown in the frame's place before anything opens over it.
  ASSERT_TRUE(
      testing::eventually([&] { return loud_pixels(*frame_box) > frame_box->width * frame_box->height / 2; }, 20s))
      << loud_pixels(*frame_box) << " loud pixels in the frame";
  ASSERT_EQ(page.call(R"(window.__appDowns = 0;
      document.addEventListener("mousedown", () => { window.__appDowns += 1; }, true); return true;)"),
            Json(true));

  struct Layer {
    const char* name;
    const char* toggle;  // opens it, and again closes it
    const char* selector;
  };
  const Layer layers[] = {
      {"the notification panel", R"(document.querySelector('[data-testid="notification-bell"]').click())",
       R"([data-testid="notification-panel"])"},
      {"the account menu", R"(document.querySelector('[data-testid="sidebar"] [title="Account menu"]').click())",
       ".druvo-sidebar-menu"},
  };
  int app_downs = 0;
  for (const Layer& layer : layers) {
    SCOPED_TRACE(layer.name);
    ASSERT_EQ(page.call(std::string(layer.toggle) + "; return true;"), Json(true));
    ASSERT_TRUE(page.wait_for("document.querySelector(" + Json(layer.selector).dump() + ")", 10s));
    auto box = session.box_of(layer.selector);
    ASSERT_TRUE(box.has_value());
    auto over = overlap(*box, *frame_box);
    ASSERT_TRUE(over.has_value()) << "it does not lie over the frame";
    EXPECT_TRUE(testing::eventually([&] { return loud_pixels(*over) == 0; }, 5s))
        << loud_pixels(*over) << " of its " << over->width * over->height << " pixels over the frame show the page";
    EXPECT_TRUE(gui_testing::click_window_at(kWindowTitle, over->x + over->width / 2, over->y + over->height / 2));
    ++app_downs;
    EXPECT_TRUE(testing::eventually([&] { return page.call("return window.__appDowns;") == Json(app_downs); }, 5s))
        << "the app did not get the click";
    EXPECT_EQ(page.call(R"(return document.body.dataset.downs ?? "0";)", frame), Json("0")) << "the page got the click";
    app_downs = page.call("return window.__appDowns;").get<int>();
    if (page.call("return !!document.querySelector(" + Json(layer.selector).dump() + ");") == Json(true))
      page.call(std::string(layer.toggle) + "; return true;");
    ASSERT_TRUE(page.wait_for("!document.querySelector(" + Json(layer.selector).dump() + ")", 10s));
    EXPECT_TRUE(testing::eventually([&] { return loud_pixels(*frame_box) > 0; }, 5s))
        << "the page did not show again once it closed";
  }

  // How it looks, in both themes: the panel open over the frame.
  const Layer& panel = layers[0];
  for (const char* theme : {"first", "second"}) {
    ASSERT_EQ(page.call(std::string(panel.toggle) + "; return true;"), Json(true));
    ASSERT_TRUE(page.wait_for("document.querySelector(" + Json(panel.selector).dump() + ")", 10s));
    auto over = overlap(*session.box_of(panel.selector), *frame_box);
    ASSERT_TRUE(over.has_value());
    EXPECT_TRUE(testing::eventually([&] { return loud_pixels(*over) == 0; }, 5s)) << theme << " theme";
    EXPECT_TRUE(gui_testing::save_screenshot(fs::path(DRUVO_SOURCE_DIR) / "artifacts" /
                                             ("desktop-agent-page-under-panel-" + std::string(theme) + ".png")));
    page.call(std::string(panel.toggle) + "; return true;");
    ASSERT_TRUE(page.wait_for("!document.querySelector(" + Json(panel.selector).dump() + ")", 10s));
    page.call(R"(document.querySelector('[data-testid="sidebar"] [title="Toggle theme"]').click(); return true;)");
  }

  // The toolkit's tooltip of "Open in new tab", under the pointer at the
  // frame's top edge.
  auto button = session.box_of(R"([data-testid="drawer-preview"] button[aria-label="Open in new tab"])");
  auto window = gui_testing::window_box(kWindowTitle);
  ASSERT_TRUE(button && window);
  ASSERT_TRUE(
      gui_testing::move_pointer_to(kWindowTitle, button->x + button->width / 2, button->y + button->height / 2));
  std::optional<gui_testing::ScreenBox> tip;
  testing::eventually(
      [&] {
        for (const auto& popup : gui_testing::popup_boxes()) {
          gui_testing::ScreenBox in_window{popup.x - window->x, popup.y - window->y, popup.width, popup.height};
          if (overlap(in_window, *frame_box)) tip = in_window;
        }
        return tip.has_value();
      },
      10s);
  ASSERT_TRUE(tip.has_value()) << "no tooltip over the frame";
  // Once the toolkit has drawn it.
  EXPECT_TRUE(testing::eventually([&] { return loud_pixels(*tip) == 0; }, 5s))
      << loud_pixels(*tip) << " pixels of the tooltip show the page";
  EXPECT_TRUE(
      gui_testing::save_screenshot(fs::path(DRUVO_SOURCE_DIR) / "artifacts" / "desktop-agent-page-tooltip.png"));
}

// The keyboard in the Preview: Tab from "Open in new tab" goes onto the
// page's place and on into the page, to its first control; Tab past its
// last control comes back to the drawer's next one, and Shift+Tab back
// through the page to "Open in new tab". A page window has the keyboard in
// its page from the start: one Tab reaches its first control.
TEST(AgentPageSafety, TabGoesThroughThePreviewedPageAndItsWindowStartsInIt) {
  START_SESSION(session);
  const std::string title = "Keyboard landing page";
  auto shown = session.preview_page(title, kLoudPage);
  ASSERT_TRUE(shown.has_value()) << session.error();
  Page& page = session.page();
  const std::string frame = shown->first;
  const auto* frame_box = &shown->second;
  ASSERT_TRUE(testing::eventually([&] { return loud_pixels(*frame_box) > 0; }, 20s));
  // The keys go to the window under the pointer: the drawer's title.
  auto heading = session.box_of(R"([data-testid="drawer-title"])");
  ASSERT_TRUE(heading.has_value());
  ASSERT_TRUE(gui_testing::move_pointer_to(kWindowTitle, heading->x + 2, heading->y + heading->height / 2));
  const std::string open_in_new_tab = R"([data-testid="drawer-preview"] button[aria-label="Open in new tab"])";
  ASSERT_EQ(page.call("document.querySelector(" + Json(open_in_new_tab).dump() + ").focus(); return true;"),
            Json(true));

  const std::string in_page = "return document.hasFocus() ? document.activeElement?.id ?? '' : 'no focus';";
  auto page_focus = [&] { return page.call(in_page, frame); };
  const std::string app_focus_js = R"js(const a = document.activeElement;
      return document.hasFocus() ? a?.getAttribute("aria-label") ?? a?.getAttribute("data-testid") ?? a?.tagName : "no focus";)js";
  auto app_focus = [&] { return page.call(app_focus_js); };

  ASSERT_TRUE(gui_testing::press_key("Tab"));
  EXPECT_TRUE(testing::eventually([&] { return page_focus() == Json("first"); }, 5s))
      << "after Tab from Open in new tab the page's focus is " << page_focus() << ", the app's " << app_focus();
  ASSERT_TRUE(gui_testing::press_key("Tab"));
  EXPECT_TRUE(testing::eventually([&] { return page_focus() == Json("last"); }, 5s)) << page_focus();
  // The control after the page's place in the drawer.
  Json after = page.call(
      R"js(const items = [...document.querySelector('[data-testid="drawer"]').querySelectorAll("button:not([disabled]), a[href], input:not([disabled]), textarea:not([disabled]), select:not([disabled]), [tabindex]:not([tabindex='-1'])")];
      const at = items.indexOf(document.querySelector('[data-testid="drawer-preview"] [data-testid="isolated-page-frame"]'));
      const next = items[(at + 1) % items.length];
      return next.getAttribute("aria-label") ?? next.getAttribute("data-testid") ?? next.tagName;)js");
  ASSERT_TRUE(gui_testing::press_key("Tab"));
  EXPECT_TRUE(testing::eventually([&] { return app_focus() == after; }, 5s))
      << "Tab past the page's last control: the app's focus is " << app_focus() << ", not " << after;
  ASSERT_TRUE(gui_testing::press_key("Tab", true));
  EXPECT_TRUE(testing::eventually([&] { return page_focus() == Json("last"); }, 5s))
      << "Shift+Tab back: the page's focus is " << page_focus() << ", the app's " << app_focus();
  ASSERT_TRUE(gui_testing::press_key("Tab", true));
  ASSERT_TRUE(gui_testing::press_key("Tab", true));
  EXPECT_TRUE(testing::eventually([&] { return app_focus() == Json("Open in new tab"); }, 5s))
      << "Shift+Tab past the page's first control: the app's focus is " << app_focus();

  ASSERT_EQ(page.call("document.querySelector(" + Json(open_in_new_tab).dump() + ").click(); return true;"),
            Json(true));
  const std::string window = "isolated-page-1";
  ASSERT_TRUE(page.wait_for(R"(document.getElementById("last"))", 20s, window));
  ASSERT_TRUE(testing::eventually([&] { return gui_testing::window_box(title).has_value(); }, 10s));
  auto page_window = gui_testing::window_box(title);
  ASSERT_TRUE(page_window.has_value());
  ASSERT_TRUE(gui_testing::move_pointer_to(title, page_window->width / 2, page_window->height / 2));
  EXPECT_TRUE(testing::eventually([&] { return page.call("return document.hasFocus();", window) == Json(true); }, 5s))
      << "the page window's page does not have the focus";
  ASSERT_TRUE(gui_testing::press_key("Tab"));
  EXPECT_TRUE(testing::eventually([&] { return page.call(in_page, window) == Json("first"); }, 5s))
      << "one Tab in the page window: " << page.call(in_page, window);
}

// What a screen reader is told: the account button is an expandable
// button, expanded after Enter opens its menu and collapsed again after
// Escape; the previewed page's document lies inside the drawer's dialog,
// at the region that keeps its place.
TEST(AgentPageSafety, ScreenReadersFindThePreviewedPageInItsDrawerAndTheAccountMenuOpen) {
  START_SESSION(session);
  Page& page = session.page();
  const std::string account = R"([data-testid="sidebar"] [title="Account menu"])";
  auto at = session.box_of(account);
  ASSERT_TRUE(at.has_value());
  // The keys go to the window under the pointer.
  ASSERT_TRUE(gui_testing::move_pointer_to(kWindowTitle, at->x + at->width / 2, at->y + at->height / 2));
  ASSERT_EQ(page.call("document.querySelector(" + Json(account).dump() + ").focus(); return true;"), Json(true));
  const std::string name = "Olivia Owner";
  std::optional<gui_testing::AccessibleButton> button;
  auto reads = [&](bool expanded) {
    button = gui_testing::accessible_button(name);
    return button && button->expandable && button->expanded == expanded;
  };
  auto told = [&] {
    return button ? button->role + (button->expandable ? ", expandable" : "") + (button->expanded ? ", expanded" : "")
                  : std::string("no such button");
  };
  // The first question over the accessibility bus makes the web process
  // build the accessible objects of the whole page; on a busy machine that
  // takes a while, and the page answers no key until it is done.
  EXPECT_TRUE(testing::eventually([&] { return reads(false); }, 60s)) << "the account button before Enter: " << told();
  ASSERT_TRUE(gui_testing::press_key("Return"));
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[role="menu"]'))", 30s)) << "Enter did not open the menu";
  EXPECT_TRUE(testing::eventually([&] { return reads(true); }, 10s)) << "the account button after Enter: " << told();
  ASSERT_TRUE(gui_testing::press_key("Escape"));
  ASSERT_TRUE(page.wait_for(R"(!document.querySelector('[role="menu"]'))", 10s));
  EXPECT_TRUE(testing::eventually([&] { return reads(false); }, 10s)) << "the account button after Escape: " << told();

  const std::string title = "Read aloud landing page";
  auto shown = session.preview_page(title, R"(<title>Page read aloud</title>
<button id="first">First</button> <button id="last">Last</button>)");
  ASSERT_TRUE(shown.has_value()) << session.error();
  // Up from the page's document: the region that keeps its place, then
  // the drawer's dialog around it.
  std::vector<gui_testing::AccessibleNode> chain;
  auto inside = [&] {
    chain = gui_testing::document_and_ancestors("Page read aloud");
    auto region = std::find_if(chain.begin(), chain.end(),
                               [&](const auto& n) { return n.role == "landmark" && n.name == "Preview of " + title; });
    return region != chain.end() && std::any_of(region, chain.end(), [](const auto& n) {
             return n.role == "dialog" && n.name == "Task details";
           });
  };
  EXPECT_TRUE(testing::eventually(inside, 20s))
      << "the page's document is not inside the drawer's dialog; it and its ancestors:\n"
      << gui_testing::describe(chain);
}

// Titles past what a window's title holds: a 600-byte one and one of 185
// CJK characters both preview and open in a page window.
TEST(AgentPageSafety, LongTitlesPreviewAndOpenInANewTab) {
  START_SESSION(session);
  std::string cjk;
  for (int i = 0; i < 185; ++i) cjk += "\u6f22";
  const std::string titles[] = {"Long title " + std::string(589, 'x'), cjk};
  Page& page = session.page();
  int windows = 0;
  for (const std::string& title : titles) {
    ASSERT_TRUE(session.seed_page_task(title, R"(<p id="shown">shown</p>)")) << session.error();
    ASSERT_TRUE(session.open_preview(title)) << session.error();
    std::string frame = session.frame_label();
    EXPECT_FALSE(frame.empty()) << title.size() << " bytes: the frame says " << session.frame_message();
    if (!frame.empty()) {
      EXPECT_TRUE(page.wait_for(R"(document.getElementById("shown")?.textContent === "shown")", 20s, frame))
          << title.size();
    }
    ASSERT_EQ(
        page.call(
            R"(document.querySelector('[data-testid="drawer-preview"] button[aria-label="Open in new tab"]').click(); return true;)"),
        Json(true));
    const std::string window = "isolated-page-" + std::to_string(++windows);
    EXPECT_TRUE(page.wait_for(R"(document.getElementById("shown")?.textContent === "shown")", 20s, window))
        << title.size() << " bytes: " << page.text();
  }
}

}  // namespace
}  // namespace druvo
