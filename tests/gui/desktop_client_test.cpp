// The whole client under a virtual display: the windowed program with the
// real user interface, the local dev back end, the executor companion on its
// real port, a loopback update feed with a package signed by a throwaway
// key, and a stand-in notification daemon on the session bus. The page is
// driven through page functions, as its user would: typing into the form
// and pressing its buttons.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "core/json.hpp"
#include "executor/probes.hpp"
#include "gui/desktop_session.hpp"
#include "gui/fake_notification_service.hpp"
#include "gui/screenshot.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "support/base64_text.hpp"
#include "support/fake_tools.hpp"
#include "support/process_tree.hpp"
#include "support/run_program.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using gui_testing::Client;
using gui_testing::DevBackend;
using gui_testing::listening_on;
using gui_testing::Page;

constexpr int kBackendPort = DRUVO_DESKTOP_TEST_BACKEND_PORT;
constexpr int kExecutorPort = 3212;
constexpr const char* kPassword = gui_testing::kSeededPassword;
constexpr const char* kClientId = "desktop-e2e-4f2a9c";
constexpr const char* kDeviceName = "E2E Workstation";
constexpr const char* kNewVersion = "0.7.73";

fs::path source_dir() { return fs::path(DRUVO_SOURCE_DIR); }

// The update feed and its package, on a loopback port. The package is sent
// slowly in pieces so the page shows the download's progress.
class UpdateFeed {
 public:
  UpdateFeed(std::string package, std::string signature_b64) : package_(std::move(package)) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    feed_ = Json{{"version", kNewVersion},
                 {"notes", "Faster boards"},
                 {"pub_date", "2026-12-15T10:00:00Z"},
                 {"platforms",
                  {{"linux-x86_64",
                    {{"url", "http://127.0.0.1:" + std::to_string(port_) + "/druvo-0.7.73.tar.gz"},
                     {"signature", signature_b64}}}}}};
    server_.Get("/latest.json", [this](const httplib::Request&, httplib::Response& res) {
      note("/latest.json");
      res.set_content(feed_.dump(), "application/json");
    });
    server_.Get("/druvo-0.7.73.tar.gz", [this](const httplib::Request&, httplib::Response& res) {
      note("/druvo-0.7.73.tar.gz");
      const std::size_t piece = package_.size() / 8 + 1;
      res.set_content_provider(package_.size(), "application/gzip",
                               [this, piece](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 std::this_thread::sleep_for(250ms);
                                 std::size_t n = std::min(piece, package_.size() - offset);
                                 return sink.write(package_.data() + offset, n);
                               });
    });
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(5ms);
  }
  ~UpdateFeed() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/latest.json"; }
  std::multiset<std::string> requests() {
    std::lock_guard<std::mutex> l(mutex_);
    return requests_;
  }

 private:
  void note(const std::string& path) {
    std::lock_guard<std::mutex> l(mutex_);
    requests_.insert(path);
  }
  std::string package_;
  Json feed_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::multiset<std::string> requests_;
};

TEST(DesktopClient, SignedInWindowReachesBridgeExecutorUpdatesAndNotifications) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  if (listening_on(kBackendPort)) GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it";
  // The client's executor steps need the real executor port; a run that
  // cannot make them is reported as skipped, never as passed.
  if (listening_on(kExecutorPort)) GTEST_SKIP() << "port " << kExecutorPort << " is taken; the executor steps need it";
  if (!platform::find_program("minisign", "/usr/bin:/usr/local/bin")) GTEST_SKIP() << "minisign is not installed";

  testing::TempHome home;
  home.write_config(Json{{"clientId", kClientId}, {"deviceName", kDeviceName}}.dump());
  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";

  // A package of the next version, signed by a key made for this test: its
  // program records that it was started.
  const fs::path pkg = work.path() / "pkg";
  fs::create_directories(pkg);
  const std::string program_name = fs::path(DRUVO_DESKTOP_TEST_SHELL).filename().string();
  testing::write_file(pkg / program_name,
                      "#!/bin/sh\nprintf 'started %s\\n' \"$0\" > \"$DRUVO_TEST_RELAUNCH_MARKER\"\n");
  fs::permissions(pkg / program_name, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  testing::write_file(pkg / "payload.bin", std::string(96 * 1024, 'x'));
  testing::run_program({"tar", "-czf", "../package.tar.gz", "."}, pkg);
  testing::run_program({"minisign", "-G", "-W", "-p", "key.pub", "-s", "key.sec"}, work.path());
  testing::run_program(
      {"minisign", "-S", "-s", "key.sec", "-m", "package.tar.gz", "-x", "package.minisig", "-t", "druvo 0.7.73"},
      work.path());
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the signed package could not be made";
  UpdateFeed feed(testing::read_file(work.path() / "package.tar.gz"),
                  testing::base64_text(testing::read_file(work.path() / "package.minisig")));

  // The application folder an update replaces: the program and the
  // executor companion beside it.
  const fs::path app = work.path() / "app";
  gui_testing::program_with_executor(app);

  gui_testing::FakeNotificationService notifications;
  ASSERT_TRUE(notifications.owns_name()) << "could not own org.freedesktop.Notifications on the session bus";

  DevBackend backend(work.path() / "backend.log", kBackendPort);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");

  auto env = platform::env_all();
  env["DRUVO_TEST_UPDATE_FEED"] = feed.url();
  env["DRUVO_TEST_UPDATE_PUBKEY"] = testing::base64_text(testing::read_file(work.path() / "key.pub"));
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_TEST_RELAUNCH_MARKER"] = (work.path() / "relaunched").string();
  env.erase("DRUVO_EXECUTOR_PORT");
  platform::SpawnOptions o;
  o.argv = {(app / program_name).string()};
  o.env = env;
  o.out = platform::Stream::append_to(shell_log);
  o.err = platform::Stream::append_to(shell_log);
  auto spawned = platform::spawn(o);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);
  struct EndShell {
    platform::ChildProcess& p;
    ~EndShell() { (void)p.terminate_and_wait(5000ms); }
  } end_shell{shell};

  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);

  // Sign in with a password, as a user would.
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", 30s))
      << page.text() << "\n"
      << testing::read_file(shell_log);
  Json typed = page.call(R"(type('input[placeholder="Email address"]', "olivia@northwind.test");
                            type('input[placeholder="Password"]', ")" +
                         std::string(kPassword) + R"(");
                            return press("Continue");)");
  ASSERT_EQ(typed, Json(true)) << typed;
  ASSERT_TRUE(
      page.wait_for(R"(document.querySelector('[title="Account menu"]')?.textContent.includes("Olivia Owner"))", 30s))
      << page.text();

  // The page came from the private origin, with the page's own policy
  // beside the one the shell sends.
  Json where = page.call(R"(return { origin: location.origin, href: location.href,
      policy: !!document.querySelector('meta[http-equiv="Content-Security-Policy"]') };)");
  EXPECT_EQ(where.value("href", "").rfind("druvo://localhost/", 0), 0u) << where;
  EXPECT_EQ(where.value("policy", false), true) << where;

  // The board's shell, with the strip only the desktop window has.
  EXPECT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="desktop-title-bar"]'))", 10s)) << page.text();
  EXPECT_TRUE(page.wait_for(
      std::string(R"(document.querySelector('[data-testid="title-bar-version"]')?.textContent === "Druvo )") +
          DRUVO_VERSION + "\"",
      10s))
      << page.text();

  // The device identity through the real bridge is the config file's.
  Json identity = page.call(R"(return await window.__DRUVO_INTERNALS__.invoke("get_device_identity");)");
  EXPECT_EQ(identity.value("clientId", ""), kClientId) << identity;
  EXPECT_EQ(identity.value("deviceName", ""), kDeviceName) << identity;

  // The executor's health, read by the page across origins.
  EXPECT_TRUE(
      page.wait_for(R"([...document.querySelectorAll("span, div")].some((e) => e.textContent === "CONNECTED"))", 45s))
      << page.text() << "\n"
      << testing::read_file(shell_log);
  // The address the page's executor module uses; reading the body at all
  // means the executor allowed this origin.
  Json health =
      page.call(R"(const r = await fetch("http://localhost:3212/health", { signal: AbortSignal.timeout(2000) });
                             return { status: r.status, body: await r.json() };)");
  EXPECT_EQ(health.value("status", 0), 200) << health;
  EXPECT_EQ(health["body"].value("status", ""), "ok") << health;
  EXPECT_EQ(health["body"].value("clientId", ""), kClientId) << health;
  EXPECT_EQ(health["body"].value("version", ""), DRUVO_VERSION) << health;

  // A new approval reaches the notification daemon through the page's watcher.
  Json orgs = backend.get("/__control/rows?table=organizations");
  ASSERT_TRUE(orgs.is_array() && !orgs.empty()) << orgs;
  ASSERT_TRUE(backend.post("/__control/seed", {{"table", "approvals"},
                                               {"docs",
                                                {{{"organizationId", orgs[0]["_id"]},
                                                  {"type", "deploy"},
                                                  {"status", "pending"},
                                                  {"title", "Deploy the billing fix"},
                                                  {"proposedAction", "Deploy the billing fix to production"}}}}}));
  auto until = std::chrono::steady_clock::now() + 20s;
  bool notified = false;
  while (!notified && std::chrono::steady_clock::now() < until) {
    for (const auto& n : notifications.shown()) {
      if (n.summary == "Approval needed" && n.body == "Deploy the billing fix to production") notified = true;
    }
    if (!notified) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(notified) << "notifications shown: " << notifications.shown().size();

  EXPECT_TRUE(gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-signed-in.png"));

  // The title bar offers the feed's version and installs its package.
  ASSERT_TRUE(page.wait_for(
      R"([...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "Update to 0.7.73"))", 30s))
      << page.text();
  ASSERT_EQ(page.call(R"(return press("Update to 0.7.73");)"), Json(true));
  std::set<int> percents;
  bool ready = false, pictured = false;
  until = std::chrono::steady_clock::now() + 60s;
  while (!ready && std::chrono::steady_clock::now() < until) {
    Json label = page.call(R"(return [...document.querySelectorAll("button")].map((b) => b.textContent.trim())
                                 .find((t) => t.startsWith("Installing") || t.startsWith("Restart for")) ?? "";)");
    std::string t = label.is_string() ? label.get<std::string>() : "";
    if (auto dot = t.find("\u00b7 "); dot != std::string::npos) {
      int percent = std::stoi(t.substr(dot + 3));
      if (!pictured && percent > 0 && percent < 100) {
        pictured = true;
        gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-update-downloading.png");
      }
      percents.insert(percent);
    }
    ready = t == "Restart for 0.7.73";
    if (!ready) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(ready) << page.text() << "\n" << testing::read_file(shell_log);
  EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }))
      << "no progress between 0 and 100 was shown";
  EXPECT_EQ(feed.requests().count("/druvo-0.7.73.tar.gz"), 1u);
  // The folder now holds the new version's files.
  EXPECT_EQ(testing::read_file(app / program_name), testing::read_file(pkg / program_name));
  EXPECT_TRUE(fs::exists(app / "payload.bin"));
  EXPECT_FALSE(fs::exists(app / "druvo-executor"));
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("Druvo 0.7.73 installed"))", 10s)) << page.text();
  std::this_thread::sleep_for(500ms);  // the toast's entrance, for the picture
  gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-update-installed.png");

  // Restarting runs the new version from the same place.
  // The button is pressed after the page function has answered: the
  // restart may end the page before an answer given later could arrive.
  ASSERT_EQ(
      page.call(
          R"(const b = [...document.querySelectorAll("button")].find((x) => x.textContent.trim().startsWith("Restart for 0.7.73"));
                         if (b) setTimeout(() => b.click(), 100);
                         return !!b;)"),
      Json(true));
  std::optional<int> code;
  until = std::chrono::steady_clock::now() + 30s;
  while (!(code = shell.try_wait()) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(code.has_value()) << "the client did not restart:\n" << testing::read_file(shell_log);
  EXPECT_EQ(*code, 0);
  EXPECT_EQ(testing::read_file(work.path() / "relaunched"), "started " + (app / program_name).string() + "\n");
}

// Lines the GLib loggers wrote at critical or warning level.
std::vector<std::string> glib_complaints(const std::string& log) {
  std::vector<std::string> out;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("-CRITICAL **") != std::string::npos || line.find("-WARNING **") != std::string::npos)
      out.push_back(line);
  }
  return out;
}

// An agent's web page in the real window: the seeded landing page runs its
// script in the drawer's preview frame and in a page window of its own,
// each a view of the shell's own, and reaches neither storage, cookies,
// the app's document, the bridge nor the app's window; their web and
// network processes run only while such a page is shown. From start to sign-out the client logs no GLib critical or
// warning (a critical also ends it: the window tests run with
// G_DEBUG=fatal-criticals).
TEST(DesktopClient, AgentPageRunsItsScriptCutOffFromTheAppInTheFrameAndInItsOwnWindow) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  if (listening_on(kBackendPort)) GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it";

  testing::TempHome home;
  home.write_config(Json{{"clientId", kClientId}, {"deviceName", kDeviceName}}.dump());
  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";
  DevBackend backend(work.path() / "backend.log", kBackendPort);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");

  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";
  auto client = std::make_unique<Client>(env, shell_log);
  ASSERT_EQ(client->error(), "");

  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);
  ASSERT_TRUE(page.sign_in("olivia@northwind.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 30s)) << page.text();
  // The engine's processes below the client: before an agent page shows,
  // the app's web process and its network process alone.
  auto engine_processes = [&] {
    std::multiset<std::string> names;
    for (const auto& [pid, info] : testing::process_tree(client->pid(), testing::read_processes())) {
      if (info.name.starts_with("WebKit") && info.state != 'Z') names.insert(info.name);
    }
    return names;
  };
  const std::multiset<std::string> app_alone{"WebKitNetworkPr", "WebKitWebProces"};
  EXPECT_EQ(engine_processes(), app_alone);

  // What anything posts to the app's window, and a mark that goes with
  // the window's document should anything replace it.
  // A cookie of the app's own, which the page must not read.
  ASSERT_EQ(page.call(R"(document.cookie = "druvo-app-probe=1; path=/"; window.__stays = true; window.__posted = [];
      addEventListener("message", (e) => window.__posted.push({ origin: e.origin, probe: e.data && e.data.probe }));
      return true;)"),
            Json(true));

  // The landing task's drawer opens on its Preview tab.
  const std::string landing = "Build the launch landing page";
  page.call(R"(location.hash = "#dashboard"; return true;)");
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('input[placeholder="Search tasks..."]'))", 30s)) << page.text();
  ASSERT_EQ(page.call(R"(type('input[placeholder="Search tasks..."]', ")" + landing + R"(");
                         return true;)"),
            Json(true));
  const std::string card =
      R"([...document.querySelectorAll('[data-testid="task-card"]')].find((c) => c.textContent.includes()" +
      Json(landing).dump() + "))";
  ASSERT_TRUE(page.wait_for(card, 20s)) << page.text();
  ASSERT_EQ(page.call("(" + card + ").click(); return true;"), Json(true));
  ASSERT_TRUE(page.wait_for(
      R"(document.querySelector('[data-testid="board-open-task"]')?.getAttribute("data-tab") === "preview")", 20s))
      << page.text();

  // What a page's script found, read in the view that shows it: served
  // from an isolated page's address on an opaque origin, with no bridge,
  // and the top document itself, with no other document to reach.
  auto seen_in = [&](const std::string& view) {
    return page.call(
        R"(return { href: location.href, origin: self.origin, top: window.top === window && window.parent === window,
        internals: typeof window.__DRUVO_INTERNALS__, api: typeof window.__DRUVO__,
        seen: [...document.querySelectorAll("#ran, li")].map((e) => e.textContent) };)",
        view);
  };
  auto check_cut_off = [](const Json& alone) {
    EXPECT_EQ(alone.value("href", "").rfind("druvo-isolated://", 0), 0u) << alone;
    EXPECT_EQ(alone.value("origin", ""), "null") << alone;  // an opaque origin
    EXPECT_EQ(alone.value("internals", ""), "undefined") << alone;
    EXPECT_EQ(alone.value("api", ""), "undefined") << alone;
    EXPECT_EQ(alone.value("top", false), true) << alone;
    ASSERT_TRUE(alone["seen"].is_array() && alone["seen"].size() == 8u) << alone;
    EXPECT_EQ(alone["seen"][0], "script ran");
    EXPECT_EQ(alone["seen"][1], "storage: blocked");
    EXPECT_EQ(alone["seen"][2], "session: blocked");
    // The engine answers an opaque origin's cookie reads with nothing.
    EXPECT_EQ(alone["seen"][3], "cookie: empty");
    EXPECT_EQ(alone["seen"][5], "opener: empty");
    EXPECT_EQ(alone["seen"][6], "bridge: empty");
  };

  // In the frame: the drawer keeps the frame's place, and the shell shows
  // the page there in a view of its own, in a web process apart from the
  // app's; nothing the page posts reaches the app's window.
  const std::string placed =
      R"(document.querySelector('[data-testid="drawer-preview"] [data-testid="isolated-page-frame"]'))";
  ASSERT_TRUE(page.wait_for(placed + "?.getAttribute('data-page-url')", 30s)) << page.text() << "\n"
                                                                              << testing::read_file(shell_log);
  Json frame_url = page.call("return " + placed + ".getAttribute('data-page-url');");
  ASSERT_TRUE(frame_url.is_string()) << frame_url;
  const std::string frame_view =
      "isolated-frame-" + frame_url.get<std::string>().substr(std::string("druvo-isolated://").size(), 32);
  ASSERT_TRUE(page.wait_for(R"(document.getElementById("ran")?.textContent === "script ran")", 20s, frame_view))
      << page.call("return document.documentElement.outerHTML;", frame_view) << "\n"
      << testing::read_file(shell_log);
  Json frame = seen_in(frame_view);
  check_cut_off(frame);
  EXPECT_EQ(frame.value("href", ""), frame_url.get<std::string>()) << frame;
  EXPECT_EQ(page.call("return window.__posted;"), Json::array());
  EXPECT_EQ(page.call("return document.querySelectorAll('iframe').length;"), Json(0))
      << "the app's document frames no page";
  // The frame with its page in both themes, for the eye.
  for (int shot = 0; shot < 2; ++shot) {
    Json dark = page.call("return document.documentElement.classList.contains('dark');");
    std::string theme = dark == Json(true) ? "dark" : "light";
    EXPECT_TRUE(
        gui_testing::save_screenshot(source_dir() / "artifacts" / ("desktop-agent-page-frame-" + theme + ".png")));
    page.call(R"(document.querySelector('[title="Toggle theme"]').click(); return true;)");
    EXPECT_TRUE(page.wait_for(
        "document.documentElement.classList.contains('dark') === " + std::string(dark == Json(true) ? "false" : "true"),
        10s));
  }

  // Open in new tab: the same page in a page window of its own.
  ASSERT_EQ(
      page.call(
          R"(document.querySelector('[data-testid="drawer-preview"] button[aria-label="Open in new tab"]').click(); return true;)"),
      Json(true));
  const std::string windows = R"((await window.__DRUVO_INTERNALS__.invoke("plugin:window|get_all_windows")))";
  const std::string page_window = "isolated-page-1";
  ASSERT_TRUE(page.wait_for(windows + ".includes(\"" + page_window + "\")", 20s))
      << page.call("return " + windows + ";");
  ASSERT_TRUE(page.wait_for(R"(document.getElementById("ran")?.textContent === "script ran")", 20s, page_window))
      << page.call("return document.documentElement.outerHTML;", page_window);
  auto in_window = [&] { return seen_in(page_window); };
  Json alone = in_window();
  check_cut_off(alone);
  EXPECT_NE(alone.value("href", ""), frame.value("href", "")) << "the window's page is a page of its own";
  std::this_thread::sleep_for(300ms);  // the window's first paint, for the picture
  EXPECT_TRUE(gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-agent-page-window.png"));
  // Its script's attempt to send itself to the app's origin was refused,
  // in the window and in the frame.
  EXPECT_EQ(in_window().value("href", ""), alone.value("href", ""));
  EXPECT_EQ(seen_in(frame_view).value("href", ""), frame_url.get<std::string>());

  // Closing the window frees it; the app's window kept its document.
  Json closed = page.call(R"(await window.__DRUVO_INTERNALS__.invoke("plugin:window|close", { label: ")" + page_window +
                          R"(" }); return true;)");
  EXPECT_EQ(closed, Json(true)) << closed;
  EXPECT_TRUE(page.wait_for("!" + windows + ".includes(\"" + page_window + "\")", 20s));
  Json stayed = page.call(R"(return { stays: window.__stays === true, href: location.href };)");
  EXPECT_EQ(stayed.value("stays", false), true) << stayed;
  EXPECT_EQ(stayed.value("href", "").find("left-by-the-page"), std::string::npos) << stayed;

  // With the drawer closed no agent page shows: their processes end.
  ASSERT_EQ(page.call(R"(document.querySelector('[data-testid="board-open-task"] button[aria-label="Close"]').click();
      return true;)"),
            Json(true));
  ASSERT_TRUE(page.wait_for(R"(!document.querySelector('[data-testid="board-open-task"]'))", 20s));
  const auto ended_by = std::chrono::steady_clock::now() + 20s;
  while (engine_processes() != app_alone && std::chrono::steady_clock::now() < ended_by)
    std::this_thread::sleep_for(100ms);
  EXPECT_EQ(engine_processes(), app_alone) << "the agent pages' processes outlived their last page";

  // Sign out, then end the client and read all it logged.
  ASSERT_EQ(page.call(R"(document.querySelector('[title="Account menu"]').click(); return true;)"), Json(true));
  ASSERT_TRUE(page.wait_for(
      R"([...document.querySelectorAll('[role="menuitem"]')].some((b) => b.textContent.includes("Sign out")))", 10s));
  ASSERT_EQ(
      page.call(
          R"([...document.querySelectorAll('[role="menuitem"]')].find((b) => b.textContent.includes("Sign out")).click(); return true;)"),
      Json(true));
  EXPECT_TRUE(page.wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", 30s)) << page.text();
  client.reset();
  const std::string log = testing::read_file(shell_log);
  EXPECT_EQ(glib_complaints(log), std::vector<std::string>{}) << log;
}

// The projects page in the real window: a clone of the seeded storefront
// remote in ~/dev is found and linked by the page itself, its status read
// through the real git commands, and a branch made from the branch menu
// lands in the repository.
TEST(DesktopClient, ProjectsPageLinksTheHomeCloneAndMakesABranch) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  if (listening_on(kBackendPort)) GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it";

  testing::TempHome home;
  home.write_config(Json{{"clientId", kClientId}, {"deviceName", kDeviceName}}.dump());
  const fs::path repo = home.path() / "dev" / "storefront";
  fs::create_directories(repo);
  testing::run_program({"git", "init", "-q", "-b", "main"}, repo);
  testing::run_program({"git", "remote", "add", "origin", "https://github.com/northwind/storefront.git"}, repo);
  testing::write_file(repo / "README.md", "storefront\n");
  testing::run_program({"git", "add", "README.md"}, repo);
  testing::run_program({"git", "-c", "user.name=Desktop Test", "-c", "user.email=desktop@northwind.test", "commit",
                        "-q", "-m", "First storefront commit"},
                       repo);
  testing::write_file(repo / "README.md", "storefront, edited\n");
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the repository could not be made";

  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";
  DevBackend backend(work.path() / "backend.log", kBackendPort);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");

  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";  // no executor: the identity comes from the config file alone
  Client client(env, shell_log);
  ASSERT_EQ(client.error(), "");

  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);
  ASSERT_TRUE(page.sign_in("olivia@northwind.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 30s)) << page.text();
  page.call(R"(location.hash = "#projects"; return true;)");
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="page-projects"]'))", 30s)) << page.text();

  // The page links the clone by itself and says so once.
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("Auto-found 1 local folder on this Mac"))", 60s))
      << page.text() << "\n"
      << testing::read_file(shell_log);
  Json rows = backend.get("/__control/rows?table=projects");
  Json linked;
  for (const auto& row : rows) {
    if (row.value("slug", "") != "storefront") continue;
    for (const auto& entry : row["devicePaths"]) {
      if (entry.value("clientId", "") == kClientId) linked = entry;
    }
  }
  EXPECT_EQ(linked.value("localPath", ""), repo.string()) << rows.dump(2);
  EXPECT_EQ(linked.value("label", ""), kDeviceName) << rows.dump(2);

  // Its card shows the branch and the modified file from the real status.
  const std::string card = R"(document.querySelector('[data-testid="project-card"][data-project="storefront"]'))";
  EXPECT_TRUE(page.wait_for(card + R"(?.innerText.includes("Dirty"))", 30s)) << page.text();
  EXPECT_TRUE(
      page.wait_for(card + R"(?.querySelector('[data-testid="branch-menu"]')?.textContent.includes("main"))", 10s))
      << page.text();
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-projects.png"));

  // A branch made from the branch menu exists in the repository.
  Json opened = page.call(card + R"(.querySelector('[data-testid="branch-menu"]').click(); return true;)");
  ASSERT_EQ(opened, Json(true)) << opened;
  ASSERT_EQ(page.call(R"(return press("+ Create new branch");)"), Json(true));
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('input[placeholder="new-branch-name"]'))", 10s)) << page.text();
  Json created = page.call(R"(type('input[placeholder="new-branch-name"]', "try login fix");
                              const b = [...document.querySelectorAll('[role="group"][aria-label="Branch"] button')].find((x) => x.textContent.trim() === "Create");
                              b.click(); return true;)");
  ASSERT_EQ(created, Json(true)) << created;
  EXPECT_TRUE(page.wait_for(R"(!document.querySelector('[role="group"][aria-label="Branch"]'))", 20s)) << page.text();
  EXPECT_EQ(testing::run_program({"git", "branch", "--list", "try-login-fix"}, repo), "  try-login-fix\n");
}

// The onboarding wizard in the real window, for the owner of an
// organisation that has not been onboarded: the real tool detection sees
// a fake login shell whose tools are claude (with a version) and no codex;
// installing Codex runs the real installer command, whose fake npm places a
// fake codex where that shell finds it.
TEST(DesktopClient, OnboardingWizardDetectsAndInstallsToolsAndOpensTheFirstMission) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  if (listening_on(kBackendPort)) GTEST_SKIP() << "port " << kBackendPort << " is taken; the test back end needs it";

  testing::TempHome home;
  home.write_config(Json{{"clientId", kClientId}, {"deviceName", kDeviceName}}.dump());
  testing::FakeBin tools;
  tools.add("which", "[ -x \"" + tools.dir() + "/$1\" ] && { echo \"" + tools.dir() + "/$1\"; exit 0; }; exit 1");
  tools.add("claude", "echo '2.0.1 (Claude Code)'");
  testing::FakeBin shell_dir;
  const fs::path login_shell = shell_dir.add(
      "login-sh", "[ \"$1\" = -l ] && [ \"$2\" = -c ] || exit 99\nPATH=\"" + tools.dir() + "\" exec /bin/sh -c \"$3\"");
  testing::FakeBin installers;
  installers.add("npm", "printf '%s\\n' \"$@\" > \"" + installers.dir() +
                            "/npm.args\"\n"
                            "printf '#!/bin/sh\\necho codex-cli 0.9.0\\n' > \"" +
                            tools.dir() +
                            "/codex\"\n"
                            "chmod +x \"" +
                            tools.dir() + "/codex\"\necho 'added 1 package'");

  testing::TempDir work;
  const fs::path shell_log = work.path() / "shell.log";
  DevBackend backend(work.path() / "backend.log", kBackendPort);
  ASSERT_TRUE(backend.up()) << "the dev back end did not start:\n" << testing::read_file(work.path() / "backend.log");

  auto env = platform::env_all();
  env["DRUVO_TEST_PROBE_FILE"] = (work.path() / "probe.json").string();
  env["DRUVO_EXECUTOR_PORT"] = "1";  // no executor: the tools come from the desktop's own detection
  env["SHELL"] = login_shell.string();
  env["PATH"] = installers.dir() + ":" + env["PATH"];
  Client client(env, shell_log);
  ASSERT_EQ(client.error(), "");

  Page page(work.path() / "probe.json");
  ASSERT_TRUE(page.connect(30s)) << "the client did not start:\n" << testing::read_file(shell_log);
  ASSERT_TRUE(page.sign_in("felix@fabrikam.test")) << page.text();
  ASSERT_TRUE(page.wait_for(R"(document.body.innerText.includes("Welcome to Druvo"))", 30s)) << page.text();
  EXPECT_FALSE(page.call(R"(return !!document.querySelector('[data-testid="sidebar"]');)").get<bool>());

  // The real detection: Claude Code with its version, no Codex.
  ASSERT_EQ(page.call(R"(return press("Get Started");)"), Json(true));
  const std::string claude = R"((document.querySelector('[data-tool="claude"]')?.innerText ?? ""))";
  const std::string codex = R"((document.querySelector('[data-tool="codex"]')?.innerText ?? ""))";
  ASSERT_TRUE(page.wait_for(claude + R"JS(.includes("2.0.1 (Claude Code)"))JS", 30s)) << page.text() << "\n"
                                                                                      << testing::read_file(shell_log);
  EXPECT_TRUE(page.wait_for(codex + R"(.includes("Not installed"))", 5s)) << page.text();
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("1 of 7 coding backends detected"))", 5s))
      << page.text();

  // Installing Codex runs the real installer, then detects again.
  ASSERT_EQ(
      page.call(
          R"(const b = [...document.querySelectorAll('[data-tool="codex"] button')].find((x) => x.textContent.trim() === "Install");
                         if (!b) return false; b.click(); return true;)"),
      Json(true));
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("Successfully installed codex"))", 60s))
      << page.text() << "\n"
      << testing::read_file(shell_log);
  EXPECT_TRUE(
      page.wait_for(codex + R"(.includes("codex-cli 0.9.0") && !)" + codex + R"(.includes("Not installed"))", 30s))
      << page.text();
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("2 of 7 coding backends detected"))", 10s))
      << page.text();
  EXPECT_EQ(testing::read_lines(installers.path() / "npm.args"),
            (std::vector<std::string>{"install", "-g", "@openai/codex"}));
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(gui_testing::save_screenshot(source_dir() / "artifacts" / "desktop-onboarding-tools.png"));

  // Claude Max is recommended; Codex CLI is chosen.
  ASSERT_EQ(page.call(R"(return press("Next");)"), Json(true));
  const std::string choice =
      R"((title) => [...document.querySelectorAll(".onb-choice")].find((b) => b.querySelector(".onb-choice-title")?.textContent === title))";
  ASSERT_TRUE(page.wait_for("(" + choice + R"()("Claude Max")?.innerText.includes("Recommended"))", 10s))
      << page.text();
  ASSERT_EQ(page.call("const pick = " + choice + R"(; pick("Codex CLI").click(); return true;)"), Json(true));
  ASSERT_EQ(page.call(R"(return press("Next");)"), Json(true));  // Configure
  ASSERT_TRUE(page.wait_for(R"(document.body.innerText.includes("Support Automation"))", 10s)) << page.text();
  ASSERT_EQ(page.call(R"(return press("Next");)"), Json(true));  // Support
  ASSERT_TRUE(page.wait_for(R"(document.body.innerText.includes("Your Brand"))", 10s)) << page.text();
  ASSERT_EQ(page.call(R"(return press("Skip for now");)"), Json(true));
  ASSERT_TRUE(page.wait_for(R"(document.body.innerText.includes("You're All Set!"))", 10s)) << page.text();
  EXPECT_TRUE(page.wait_for(R"(document.body.innerText.includes("You're in the Druvo desktop app"))", 5s))
      << page.text();
  ASSERT_EQ(page.call(R"(return press("Create first mission");)"), Json(true));
  ASSERT_TRUE(page.wait_for(R"(document.body.innerText.includes("Mission created."))", 20s)) << page.text();
  ASSERT_EQ(page.call(R"(return press("Launch & open mission");)"), Json(true));
  ASSERT_TRUE(page.wait_for(R"(document.querySelector('[data-testid="sidebar"]'))", 20s)) << page.text();

  // Exactly the wizard's two writes, with their records.
  Json calls = backend.get("/__control/calls");
  Json writes = Json::array();
  for (const auto& c : calls) {
    const std::string path = c.value("path", "");
    if (c.value("kind", "") != "query" &&
        (path.starts_with("tasks:") || path.starts_with("settings:") || path.starts_with("seed:"))) {
      writes.push_back(Json{{"path", path}, {"args", c["args"]}});
    }
  }
  Json expected = Json::array();
  expected.push_back(Json{
      {"path", "tasks:create"},
      {"args",
       {{"title", "First Druvo mission — introduce yourself in a short deliverable"},
        {"description",
         "Write a short markdown brief (≤200 words) describing what this Mac can run for Druvo (detected CLIs, "
         "folders, next suggested task). Save the result as the task deliverable. Do not push code or send messages."},
        {"priority", "medium"},
        {"createdBy", "human"},
        {"taskType", "docs"},
        {"tags", {"onboarding", "first-mission"}},
        {"runMode", "agentic"}}}});
  expected.push_back(Json{{"path", "settings:completeOnboarding"},
                          {"args",
                           {{"aiProvider", "codex-orchestrator"},
                            {"useAgentTeams", true},
                            {"useCodexOrchestrator", true},
                            {"autoExecuteTasks", true},
                            {"supportAutoEnabled", true},
                            {"supportPresets", {"escalate-negative", "flag-complaints", "auto-reply-new"}}}}});
  // Compared as unordered records: the key order on the wire is the client's own.
  EXPECT_EQ(nlohmann::json::parse(writes.dump()), nlohmann::json::parse(expected.dump())) << writes.dump(2);

  // Tasks opens the mission handed over by the wizard.
  page.call(R"(location.hash = "#dashboard"; return true;)");
  EXPECT_TRUE(page.wait_for(
      R"(document.querySelector('[data-testid="board-open-task"]')?.innerText.includes("First Druvo mission"))", 30s))
      << page.text();
}

}  // namespace
}  // namespace druvo
