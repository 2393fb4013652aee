// The real shell under a virtual display, with a fixture page that drives the
// bridge and stores what it saw in the config file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <thread>

#include <httplib.h>

#include <atomic>
#include <mutex>

#include "commands/config/config_file.hpp"
#include "core/json.hpp"
#include "gui/screenshot.hpp"
#include "gui/x11_window.hpp"
#include "permission_set.hpp"
#include "platform/process.hpp"
#include "support/temp_home.hpp"
#include "support/timing.hpp"

namespace druvo {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path fixture_shell() { return fs::path(DRUVO_GUI_FIXTURE_SHELL); }

// The fixture shell, with its standard error appended to `err`.
Result<platform::ChildProcess> start_fixture_shell(const fs::path& err) {
  platform::SpawnOptions o;
  o.argv = {fixture_shell().string()};
  o.err = platform::Stream::append_to(err);
  return platform::spawn(o);
}

// The exit code of `shell` once it ends by itself within `limit`; none when it
// did not (it is then ended, so no test leaves it behind).
std::optional<int> wait_for_exit(platform::ChildProcess& shell, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  std::optional<int> code;
  while (!(code = shell.try_wait()) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
  if (!code) (void)shell.terminate_and_wait(2000ms);
  return code;
}

// Polls the config file until the page has stored its results.
Json wait_for_results(const testing::TempHome& home, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    Json config = Json::parse(testing::read_file(home.config_file()), nullptr, false);
    if (config.is_object() && config.contains("guiResults")) return config["guiResults"];
    std::this_thread::sleep_for(100ms);
  }
  return nullptr;
}

// The client size of the X window named `title`, as the X server has it.
std::optional<std::pair<int, int>> x_window_size(const std::string& title) {
  auto out = platform::run_capture({"xwininfo", "-name", title}, {std::nullopt, std::nullopt, 5000ms});
  if (!out || out->exit_code != 0) return std::nullopt;
  std::smatch w, h;
  std::regex width(R"(Width: (\d+))"), height(R"(Height: (\d+))");
  if (!std::regex_search(out->stdout_text, w, width) || !std::regex_search(out->stdout_text, h, height))
    return std::nullopt;
  return std::make_pair(std::stoi(w[1]), std::stoi(h[1]));
}

TEST(GuiShell, PageReachesCommandsAndServicesOnlyThroughTheBridge) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  testing::TempHome home;
  home.write_config(R"({"fixtureKey": "from-the-file"})");
  fs::path err = home.path() / "shell.err";

  auto spawned = start_fixture_shell(err);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);

  nlohmann::json r = nlohmann::json(wait_for_results(home, testing::patience(25s)));
  ASSERT_TRUE(r.is_object()) << "the page stored no results; shell stderr:\n" << testing::read_file(err);
  EXPECT_FALSE(r.contains("failure")) << r.dump(2);
  EXPECT_TRUE(r.value("done", false)) << r.dump(2);
  EXPECT_EQ(r["label"], "main");
  fs::path shot = fs::path(DRUVO_SOURCE_DIR) / "artifacts" / "gui-main-window.png";
  EXPECT_TRUE(gui_testing::save_screenshot(shot)) << "could not save " << shot;

  EXPECT_EQ(r["configGet"], (nlohmann::json{{"ok", true}, {"value", "from-the-file"}}));
  EXPECT_EQ(r["unknown"], (nlohmann::json{{"ok", false}, {"error", "Command no_such_command not found"}}));
  EXPECT_EQ(r["notAllowed"],
            (nlohmann::json{{"ok", false}, {"error", "Command plugin:window|set_title not allowed by ACL"}}));
  EXPECT_EQ(r["version"], (nlohmann::json{{"ok", true}, {"value", DRUVO_VERSION}}));
  EXPECT_EQ(r["innerSize"], (nlohmann::json{{"ok", true}, {"value", {{"width", 1400}, {"height", 900}}}}));
  EXPECT_EQ(r["isMaximized"], (nlohmann::json{{"ok", true}, {"value", false}}));
  // The test's display is one screen at the origin; the window is on it.
  ASSERT_EQ(r["monitors"]["ok"], true) << r["monitors"];
  ASSERT_EQ(r["monitors"]["value"].size(), 1u) << r["monitors"];
  const nlohmann::json& monitor = r["monitors"]["value"][0];
  EXPECT_EQ(monitor["position"], (nlohmann::json{{"x", 0}, {"y", 0}}));
  EXPECT_GE(monitor["size"]["width"].get<int>(), 1400) << monitor;
  EXPECT_EQ(monitor["scaleFactor"], 1.0);
  EXPECT_TRUE(monitor.contains("name") && monitor["workArea"].contains("size")) << monitor;
  EXPECT_EQ(r["currentMonitor"], (nlohmann::json{{"ok", true}, {"value", monitor}}));
  EXPECT_EQ(r["monitorAtOrigin"], (nlohmann::json{{"ok", true}, {"value", monitor}}));
  EXPECT_EQ(r["monitorFarAway"], (nlohmann::json{{"ok", true}, {"value", nullptr}}));
  EXPECT_TRUE(r["cursor"]["value"].contains("x") && r["cursor"]["value"].contains("y")) << r["cursor"];
  EXPECT_EQ(r["devtools"], (nlohmann::json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(r["shellOpenFile"]["ok"], false) << r["shellOpenFile"];

  // The store round trip, on disk in the app-data folder, owner-only.
  EXPECT_EQ(r["storeGet"], (nlohmann::json{{"ok", true}, {"value", "abc-123"}}));
  EXPECT_EQ(r["storeMissing"], (nlohmann::json{{"ok", true}}));  // undefined is left out
  EXPECT_EQ(r["storeOutside"]["ok"], false);
  fs::path store_file = home.path() / ".local/share/ai.druvo.app/druvo-auth.json";
  Json stored = Json::parse(testing::read_file(store_file), nullptr, false);
  EXPECT_EQ(stored, (Json{{"token", "abc-123"}}));
  struct stat st {};
  ASSERT_EQ(::stat(store_file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // An "executor-status" event the shell emitted reached the listener.
  ASSERT_TRUE(r["executorEvents"].is_array() && !r["executorEvents"].empty()) << r.dump(2);
  const Json& first = r["executorEvents"][0];
  EXPECT_EQ(first["event"], "executor-status");
  EXPECT_TRUE(first["payload"].contains("status") && first["payload"].contains("message")) << first;

  // The sandboxed frame found no road to the shell, and wrote nothing.
  ASSERT_TRUE(r["frames"].contains("sandboxed")) << r.dump(2);
  EXPECT_EQ(r["frames"]["sandboxed"]["reached"], nlohmann::json::array()) << r["frames"];
  Json config = Json::parse(home.read_config(), nullptr, false);
  EXPECT_FALSE(config.contains("frameWrote")) << config.dump(2);

  auto size = x_window_size("Druvo");
  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->first, 1400);
  EXPECT_EQ(size->second, 900);

  // SIGTERM ends the shell through its normal teardown.
  ASSERT_TRUE(shell.terminate().ok());
  std::optional<int> code = wait_for_exit(shell, testing::patience(10s));
  ASSERT_TRUE(code.has_value()) << "the shell did not end after SIGTERM";
  EXPECT_EQ(*code, 0) << testing::read_file(err);
}

}  // namespace
}  // namespace druvo

namespace druvo {
namespace {

// A loopback page for preview windows; it reports whether it saw any part
// of the bridge.
class PreviewServer {
 public:
  PreviewServer() {
    server_.Get("/preview.html", [this](const httplib::Request&, httplib::Response& res) {
      ++page_loads;
      res.set_content(
          "<!doctype html><title>served title</title><p>preview</p><script>"
          "fetch('/report?internals=' + !!window.__DRUVO_INTERNALS__ + '&api=' + !!window.__DRUVO__ +"
          " '&handler=' + !!(window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.druvo));"
          "</script>",
          "text/html");
    });
    server_.Get("/report", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> l(mutex_);
      report_ =
          req.get_param_value("internals") + "," + req.get_param_value("api") + "," + req.get_param_value("handler");
      res.set_content("ok", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(5ms);
  }
  ~PreviewServer() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::string report() {
    std::lock_guard<std::mutex> l(mutex_);
    return report_;
  }
  std::atomic<int> page_loads{0};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::string report_;
};

TEST(GuiShell, PreviewWindowsPerLoopbackPortWithoutBridgeAndLastWindowEndsTheApp) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  PreviewServer peer;
  testing::TempHome home;
  std::string url = "http://127.0.0.1:" + std::to_string(peer.port()) + "/preview.html";
  home.write_config(nlohmann::json{{"guiScenario", "preview"}, {"previewUrl", url}, {"closeWhenDone", true}}.dump());
  fs::path err = home.path() / "shell.err";
  auto spawned = start_fixture_shell(err);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);

  // The preview's page tells the test server what it saw.
  auto until = std::chrono::steady_clock::now() + testing::patience(20s);
  while (peer.report().empty() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(50ms);
  EXPECT_EQ(peer.report(), "false,false,false");
  auto size = x_window_size("Preview");
  ASSERT_TRUE(size.has_value()) << "no window titled Preview";
  EXPECT_EQ(size->first, 1100);
  EXPECT_EQ(size->second, 760);
  std::this_thread::sleep_for(500ms);  // the first paint after the load
  gui_testing::save_screenshot(fs::path(DRUVO_SOURCE_DIR) / "artifacts" / "gui-preview-window.png");

  // Now the main page stores its results and closes both windows, which
  // ends the application through its exit steps.
  auto flagged = config_file::update_config_file([](config_file::ConfigMap& m) { m["previewReported"] = true; });
  ASSERT_TRUE(flagged.ok()) << flagged.error();
  std::optional<int> code = wait_for_exit(shell, testing::patience(20s));
  ASSERT_TRUE(code.has_value()) << "closing the last window did not end the application";
  EXPECT_EQ(*code, 0) << testing::read_file(err);

  nlohmann::json r = nlohmann::json(wait_for_results(home, 1s));
  ASSERT_TRUE(r.is_object()) << testing::read_file(err);
  std::string label = "preview-127_0_0_1-" + std::to_string(peer.port());
  EXPECT_EQ(r["first"], (nlohmann::json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(r["again"], (nlohmann::json{{"ok", true}, {"value", nullptr}}));
  const char* refusal = "preview_open: only loopback http(s) URLs are allowed";
  EXPECT_EQ(r["remote"], (nlohmann::json{{"ok", false}, {"error", refusal}}));
  EXPECT_EQ(r["fileUrl"], (nlohmann::json{{"ok", false}, {"error", refusal}}));
  EXPECT_EQ(r["windows"], (nlohmann::json{"main", label}));
  EXPECT_EQ(peer.page_loads.load(), 1);  // the second call only brought the window forward
}

}  // namespace
}  // namespace druvo

namespace druvo {
namespace {

TEST(GuiShell, FolderPickerKeepsTheLoopRunningAndCancelAnswersNull) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  testing::TempHome home;
  home.write_config(R"({"guiScenario": "folder"})");
  fs::path err = home.path() / "shell.err";
  auto spawned = start_fixture_shell(err);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);

  bool closed = false;
  auto until = std::chrono::steady_clock::now() + testing::patience(20s);
  while (!closed && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(200ms);
    closed = gui_testing::close_window_with_role("GtkFileChooserDialog");
  }
  ASSERT_TRUE(closed) << "the folder picker never appeared; " << testing::read_file(err);

  std::optional<int> code = wait_for_exit(shell, testing::patience(20s));
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0);
  nlohmann::json r = nlohmann::json(wait_for_results(home, 1s));
  ASSERT_TRUE(r.is_object()) << testing::read_file(err);
  nlohmann::json answer = {{"ok", true}, {"value", "folder"}};
  EXPECT_EQ(r["whileOpen"], nlohmann::json::array({answer, answer, answer}));
  EXPECT_EQ(r["picked"], (nlohmann::json{{"ok", true}, {"value", nullptr}}));
}

}  // namespace
}  // namespace druvo

namespace druvo {
namespace {

// SIGTERM ends the shell through its normal teardown, with code 0.
void expect_clean_exit_on_sigterm(platform::ChildProcess& shell, const fs::path& err) {
  ASSERT_TRUE(shell.terminate().ok());
  std::optional<int> code = wait_for_exit(shell, testing::patience(10s));
  ASSERT_TRUE(code.has_value()) << "the shell did not end after SIGTERM";
  EXPECT_EQ(*code, 0) << testing::read_file(err);
}

// A system opener first on PATH for the shells this test starts: it writes
// each address it is given as one line of `record` (or nothing without one).
class FakeOpener {
 public:
  FakeOpener(const fs::path& dir, const std::optional<fs::path>& record)
      : path_("PATH", (dir / "bin").string() + ":" + current_path()) {
    fs::create_directories(dir / "bin");
    std::string body = record ? "printf '%s\\n' \"$*\" >> '" + record->string() + "'\n" : "exit 0\n";
    testing::write_file(dir / "bin" / "xdg-open", "#!/bin/sh\n" + body);
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  }

 private:
  static std::string current_path() {
    const char* p = std::getenv("PATH");
    return p ? p : "/usr/bin:/bin";
  }
  testing::ScopedEnv path_;
};

// The configuration's `linkStep` once it is `step`; false when the page did
// not get there within `limit`.
bool wait_for_link_step(const testing::TempHome& home, const std::string& step, std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    Json config = Json::parse(testing::read_file(home.config_file()), nullptr, false);
    if (config.is_object() && config.value("linkStep", std::string()) == step) return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(GuiShell, OutsideLinksGoToTheSystemBrowserAndTheMainWindowStays) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  testing::TempHome home;
  home.write_config(R"({"guiScenario": "links"})");
  fs::path err = home.path() / "shell.err";
  // The system opener is found on PATH; this one only notes what it was given.
  fs::path opened = home.path() / "opened.txt";
  FakeOpener opener(home.path(), opened);

  auto spawned = start_fixture_shell(err);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);

  const char* steps[] = {"inside", "plain", "blank", "open", "mail", "javascript", "file"};
  for (const char* step : steps) {
    ASSERT_TRUE(wait_for_link_step(home, step, testing::patience(20s)))
        << "the page never showed " << step << "; shell stderr:\n"
        << testing::read_file(err);
    std::this_thread::sleep_for(300ms);  // laid out and painted
    ASSERT_TRUE(gui_testing::click_window_middle("Druvo")) << "no window titled Druvo";
  }
  nlohmann::json r = nlohmann::json(wait_for_results(home, testing::patience(20s)));
  ASSERT_TRUE(r.is_object()) << "the page stored no results (did it leave its origin?); shell stderr:\n"
                             << testing::read_file(err);
  ASSERT_TRUE(r["links"].is_array() && r["links"].size() == std::size(steps)) << r.dump(2);
  for (const nlohmann::json& seen : r["links"]) {
    // Every click left the page where it was, on the private origin; the
    // one link inside it moved only its fragment.
    EXPECT_EQ(seen["href"].get<std::string>().rfind("druvo://localhost/", 0), 0u) << seen;
    EXPECT_EQ(seen["href"].get<std::string>().find("#inside") != std::string::npos, true) << seen;
    EXPECT_EQ(seen["hit"], false) << seen;
  }
  // The web and mail links reached the system opener, each once, in order;
  // the javascript: and file: links reached nothing.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(testing::read_file(opened),
            "https://outside.example/plain\nhttps://outside.example/blank\nhttps://outside.example/open\n"
            "mailto:someone@outside.example\n");
  EXPECT_TRUE(shell.try_wait() == std::nullopt) << "the shell ended: " << testing::read_file(err);
  gui_testing::save_screenshot(fs::path(DRUVO_SOURCE_DIR) / "artifacts" / "gui-outside-links.png");

  expect_clean_exit_on_sigterm(shell, err);
}

}  // namespace
}  // namespace druvo

namespace druvo {
namespace {

TEST(GuiShell, MalformedServiceArgumentsAreAnsweredAndTheClientStaysUp) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under xvfb-run";
  // Commands that read no argument answer as usual whatever map they get;
  // they take only the payloads that are no map at all.
  const Json reads_nothing = {"plugin:app|bundle_type",
                              "plugin:app|identifier",
                              "plugin:app|name",
                              "plugin:app|register_listener",
                              "plugin:app|remove_listener",
                              "plugin:app|version",
                              "plugin:app|webshell_version",
                              "plugin:notification|is_permission_granted",
                              "plugin:notification|request_permission",
                              "plugin:notification|permission_state",
                              "plugin:notification|check_permissions",
                              "plugin:notification|get_active",
                              "plugin:notification|get_pending",
                              "plugin:process|restart",
                              "plugin:updater|check"};
  Json commands = Json::array();
  for (const auto& [key, entries] : resolved_permission_set().allowed) commands.push_back(key);
  ASSERT_EQ(commands.size(), 143u);
  testing::TempHome home;
  home.write_config(
      Json{{"guiScenario", "malformed"}, {"serviceCommands", commands}, {"readsNothing", reads_nothing}}.dump());
  fs::path err = home.path() / "shell.err";
  FakeOpener opener(home.path(), std::nullopt);

  auto spawned = start_fixture_shell(err);
  ASSERT_TRUE(spawned.ok()) << spawned.error();
  platform::ChildProcess shell = std::move(*spawned);
  nlohmann::json r = nlohmann::json(wait_for_results(home, testing::patience(180s)));
  ASSERT_TRUE(r.is_object()) << "the page stored no results; the shell "
                             << (shell.try_wait() ? "ended" : "is still running") << "; stderr:\n"
                             << testing::read_file(err);
  EXPECT_FALSE(r.contains("failure")) << r["failure"];
  // 143 commands with the seven payloads that are no map, 128 of them with
  // the four keyed ones, and the long address for shell open.
  EXPECT_EQ(r["answered"], 143 * 7 + (143 - 15) * 4 + 1);
  EXPECT_EQ(r["notErrors"], nlohmann::json::array()) << r["notErrors"].dump(1).substr(0, 4000);
  EXPECT_EQ(r["stillUp"], (nlohmann::json{{"ok", true}, {"value", "malformed"}}));
  EXPECT_FALSE(shell.try_wait().has_value()) << testing::read_file(err);

  expect_clean_exit_on_sigterm(shell, err);
}

}  // namespace
}  // namespace druvo
