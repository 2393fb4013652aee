// The real druvo-executor: its two replies, who may read them cross-origin,
// the sign-in state it reads from the tools' files, its logs and its stop.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <thread>

#include "app_handle.hpp"
#include "executor/probes.hpp"
#include "executor/supervision.hpp"
#include "platform/process.hpp"
#include "platform/tcp.hpp"
#include "shutdown.hpp"
#include "support/loopback_peer.hpp"
#include "support/temp_home.hpp"

namespace druvo::executor {
namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using druvo::testing::http_exchange;
using druvo::testing::HttpReply;
using druvo::testing::read_file;
using druvo::testing::TempDir;
using druvo::testing::TempHome;
using druvo::testing::write_file;

// One executor started by hand, with a PATH of stand-in coding tools.
struct RunningExecutor {
  TempDir tools;
  std::uint16_t port = druvo::testing::free_loopback_port();
  platform::ChildProcess child;
  fs::path out_log;

  explicit RunningExecutor(const TempHome& home, std::vector<std::string> tool_names = {}) {
    for (const auto& name : tool_names) {
      write_file(tools.path() / name, "#!/bin/sh\n");
      fs::permissions(tools.path() / name, fs::perms::owner_all);
    }
    out_log = home.path() / "out.log";
    platform::SpawnOptions o;
    o.argv = {(druvo::testing::bin_dir() / "druvo-executor").string()};
    o.env = std::map<std::string, std::string>{{"HOME", home.path().string()},
                                               {"PATH", tools.path().string()},
                                               {"EXECUTOR_CLIENT_ID", "desktop-test-1f"},
                                               {"EXECUTOR_SECRET", "do-not-print-me"},
                                               {"DRUVO_EXECUTOR_PORT", std::to_string(port)}};
    o.out = platform::Stream::append_to(out_log);
    o.err = platform::Stream::append_to(home.path() / "err.log");
    auto started = platform::spawn(o);
    EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
    if (started.ok()) child = std::move(started).value();
    for (int i = 0; i < 200 && !executor_port_open(Endpoint{"127.0.0.1", port}); ++i) std::this_thread::sleep_for(10ms);
  }
  ~RunningExecutor() {
    if (child.valid()) (void)child.terminate_and_wait(3s);
  }

  HttpReply request(const std::string& method, const std::string& path, const std::string& origin = "",
                    const std::string& host = "127.0.0.1") {
    std::string req = method + " " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n";
    if (!origin.empty()) req += "Origin: " + origin + "\r\n";
    if (method == "POST") req += "Content-Length: 0\r\n";
    return http_exchange(host, port, req + "\r\n");
  }
};

TEST(ExecutorCompanion, HealthNamesTheClientVersionAndFoundBackends) {
  TempHome home;
  RunningExecutor ex(home, {"claude", "codex", "hermes", "unrelated"});
  HttpReply r = ex.request("GET", "/health");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.headers["content-type"], "application/json");
  auto body = nlohmann::json::parse(r.body);
  EXPECT_EQ(body, (nlohmann::json{{"status", "ok"},
                                  {"clientId", "desktop-test-1f"},
                                  {"version", DRUVO_VERSION},
                                  {"backends", {"cli", "codex", "superagent"}}}));
  // The shell's own probes, HTTP/1.0 with Connection: close, on both loopback addresses.
  EXPECT_TRUE(executor_healthy(Endpoint{"127.0.0.1", ex.port}));
  if (platform::TcpStream::connect("::1", ex.port, 200ms).ok()) {
    EXPECT_TRUE(executor_healthy(Endpoint{"::1", ex.port}));
  }
}

TEST(ExecutorCompanion, RepliesAreReadableByAllowedOriginsOnly) {
  TempHome home;
  RunningExecutor ex(home);
  const std::pair<const char*, bool> cases[] = {
      {"druvo://localhost", true},
      {"http://localhost:5173", true},
      {"http://localhost", true},
      {"https://app.localhost", true},
      {"http://127.0.0.1:8080", true},
      {"http://[::1]:3000", true},
      {"druvo://localhost.evil.example", false},
      {"https://evil.example", false},
      {"http://localhost.evil.example", false},
      {"http://evil-localhost", false},
      {"http://localhost:abc", false},
      {"null", false},
      {"*", false},
  };
  for (const auto& [origin, allowed] : cases) {
    for (const char* method : {"GET", "POST"}) {
      HttpReply r = ex.request(method, std::string(method) == "GET" ? "/health" : "/refresh-cli-auth", origin);
      ASSERT_EQ(r.status, 200) << origin;
      auto it = r.headers.find("access-control-allow-origin");
      if (allowed) {
        ASSERT_NE(it, r.headers.end()) << origin;
        EXPECT_EQ(it->second, origin);
      } else {
        EXPECT_EQ(it, r.headers.end()) << origin << " got " << it->second;
      }
    }
  }
  HttpReply none = ex.request("GET", "/health");
  EXPECT_EQ(none.headers.count("access-control-allow-origin"), 0u);
  HttpReply preflight = ex.request("OPTIONS", "/refresh-cli-auth", "druvo://localhost");
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.headers["access-control-allow-origin"], "druvo://localhost");
  EXPECT_NE(preflight.headers["access-control-allow-methods"].find("POST"), std::string::npos);
}

TEST(ExecutorCompanion, RefreshReadsEachToolsCredentialFiles) {
  TempHome home;
  RunningExecutor ex(home);
  auto flags = [&] {
    HttpReply r = ex.request("POST", "/refresh-cli-auth", "druvo://localhost");
    EXPECT_EQ(r.status, 200) << r.raw;
    auto body = nlohmann::json::parse(r.body, nullptr, false);
    EXPECT_TRUE(body.is_object() && body.size() == 1 && body.contains("cliAuthStatus")) << r.body;
    return body["cliAuthStatus"];
  };
  auto expect = [](bool claude, bool codex, bool gemini) {
    return nlohmann::json{{"claude", claude}, {"codex", codex}, {"gemini", gemini}};
  };
  EXPECT_EQ(flags(), expect(false, false, false));

  fs::create_directories(home.path() / ".claude");
  fs::create_directories(home.path() / ".codex");
  fs::create_directories(home.path() / ".gemini");
  struct Step {
    const char* name;
    fs::path file;
    const char* content;
    nlohmann::json flags;
  };
  const Step steps[] = {
      {"claude oauth without tokens", ".claude/.credentials.json", R"({"claudeAiOauth": {"accessToken": ""}})",
       expect(false, false, false)},
      {"claude oauth", ".claude/.credentials.json", R"({"claudeAiOauth": {"accessToken": "a", "expiresAt": 1}})",
       expect(true, false, false)},
      {"codex without a key", ".codex/auth.json", R"({"OPENAI_API_KEY": null, "tokens": null})", expect(true, false, false)},
      {"codex tokens", ".codex/auth.json", R"({"OPENAI_API_KEY": null, "tokens": {"refresh_token": "r"}})",
       expect(true, true, false)},
      {"gemini not JSON", ".gemini/oauth_creds.json", "not json", expect(true, true, false)},
      {"gemini oauth", ".gemini/oauth_creds.json", R"({"access_token": "t", "refresh_token": "r"})",
       expect(true, true, true)},
      {"claude signed out", ".claude/.credentials.json", "{}", expect(false, true, true)},
      {"claude api key", ".claude.json", R"({"primaryApiKey": "k"})", expect(true, true, true)},
  };
  for (const auto& step : steps) {
    write_file(home.path() / step.file, step.content);
    EXPECT_EQ(flags(), step.flags) << step.name;
  }
  // Nothing of the credentials reaches the logs.
  std::string logs = read_file(ex.out_log) + read_file(home.path() / "err.log");
  EXPECT_EQ(logs.find("do-not-print-me"), std::string::npos);
  EXPECT_NE(logs.find("executor secret set"), std::string::npos);
}

TEST(ExecutorCompanion, EndsCleanlyOnSigterm) {
  TempHome home;
  RunningExecutor ex(home);
  ASSERT_TRUE(executor_port_open(Endpoint{"127.0.0.1", ex.port}));
  auto code = ex.child.terminate_and_wait(5s);
  ASSERT_TRUE(code.ok());
  EXPECT_EQ(*code, 0);
  EXPECT_NE(read_file(ex.out_log).find("stopping on SIGTERM"), std::string::npos);
}

TEST(ExecutorCompanion, ASecondExecutorOnATakenPortGivesUp) {
  TempHome home;
  RunningExecutor first(home);
  platform::RunOptions o;
  o.env = std::map<std::string, std::string>{{"DRUVO_EXECUTOR_PORT", std::to_string(first.port)}};
  o.timeout = 5s;
  auto second = platform::run_capture({(druvo::testing::bin_dir() / "druvo-executor").string()}, o);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->exit_code, 1);
  EXPECT_NE(second->stderr_text.find("cannot listen on 127.0.0.1:" + std::to_string(first.port)), std::string::npos);
}

class NoEvents : public AppHandle {
 public:
  void emit(const std::string&, const Json&) override {}
  void request_exit(int) override {}
};

TEST(ExecutorCompanion, StartedByTheSupervisorItRunsUnderTheStoredClientId) {
  TempHome home;
  home.write_config(R"({"executorSecret": "top-secret-value-123", "deviceName": "Bench"})");
  std::uint16_t port = druvo::testing::free_loopback_port();
  ::setenv("DRUVO_EXECUTOR_PORT", std::to_string(port).c_str(), 1);
  SupervisorOptions o;
  o.endpoint.port = port;
  o.launch.program = druvo::testing::bin_dir() / "druvo-executor";
  Supervisor s(o);
  AppState state;
  NoEvents app;
  state.app = &app;
  ASSERT_EQ(s.ensure_and_report(state, true), "ready");

  auto stored = nlohmann::json::parse(home.read_config());
  HttpReply r = http_exchange("127.0.0.1", port, "GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(nlohmann::json::parse(r.body)["clientId"], stored["clientId"]);
  shutdown_children(state);

  std::string log = read_file(home.druvo_dir() / "executor.log");
  std::string err = read_file(home.druvo_dir() / "executor.err");
  EXPECT_NE(log.find("device \"Bench\""), std::string::npos) << log;
  EXPECT_NE(log.find("GET /health 200"), std::string::npos) << log;
  EXPECT_NE(log.find("POST /refresh-cli-auth 200"), std::string::npos) << log;
  EXPECT_EQ((log + err).find("top-secret-value-123"), std::string::npos);
}

}  // namespace
}  // namespace druvo::executor
