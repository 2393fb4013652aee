// The real druvo-executor: its two replies, who may read them cross-origin,
// the sign-in state it reads from the tools' files, its logs and its stop.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <thread>
#include <utility>

#include "app_handle.hpp"
#include "connection_loop.hpp"
#include "executor/probes.hpp"
#include "executor/supervision.hpp"
#include "platform/process.hpp"
#include "platform/tcp.hpp"
#include "shutdown.hpp"
#include "support/loopback_peer.hpp"
#include "support/process_tree.hpp"
#include "support/slow_clients.hpp"
#include "support/temp_home.hpp"
#include "support/timing.hpp"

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
  // The child's PATH names this directory alone, so the backends it can find there are the stubs
  // the constructor writes. As a member it is destroyed after the destructor body, so the stubs
  // outlive the running child.
  TempDir tools;
  // Picked before the spawn and handed over in the environment. Nothing in this struct holds the
  // port in the meantime, so the child has to bind it itself.
  std::uint16_t port = druvo::testing::free_loopback_port();
  platform::ChildProcess child;
  fs::path out_log;

  // Returns once the port accepts connections or the wait runs out. A failed start is recorded as
  // a test failure, not thrown, so the body of the test still runs. Declare the TempHome first:
  // both logs live in it, and it must outlive the child.
  explicit RunningExecutor(const TempHome& home, std::vector<std::string> tool_names = {}) {
    for (const auto& name : tool_names) {
      // A script that does nothing is enough, provided it carries the execute bit set on the next
      // line.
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
    // Appending keeps what a test has already put into out.log, which the log bound test needs
    // when it fills the file beforehand.
    o.out = platform::Stream::append_to(out_log);
    o.err = platform::Stream::append_to(home.path() / "err.log");
    auto started = platform::spawn(o);
    EXPECT_TRUE(started.ok()) << (started.ok() ? "" : started.error());
    if (started.ok()) child = std::move(started).value();
    // Up to 200 tries with 10 ms between them, so about 2 s plus the time of the probes. Running
    // out is silent here; a test that depends on the port checks it again.
    for (int i = 0; i < 200 && !executor_port_open(Endpoint{"127.0.0.1", port}); ++i) std::this_thread::sleep_for(10ms);
  }
  ~RunningExecutor() {
    // The child is assigned only after a successful spawn, so there may be nothing to stop. The
    // result is dropped because a test that cares about the exit code stops the child itself.
    if (child.valid()) (void)child.terminate_and_wait(3s);
  }

  // The host argument is the address to connect to; the Host header stays localhost whatever it
  // is. An empty origin sends no Origin header at all, which is a different case from sending an
  // empty one.
  HttpReply request(const std::string& method, const std::string& path, const std::string& origin = "",
                    const std::string& host = "127.0.0.1") {
    std::string req = method + " " + path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n";
    if (!origin.empty()) req += "Origin: " + origin + "\r\n";
    // Tells the executor that no body follows, so that it does not have to wait for one.
    if (method == "POST") req += "Content-Length: 0\r\n";
    return http_exchange(host, port, req + "\r\n");
  }
};

TEST(ExecutorCompanion, HealthNamesTheClientVersionAndFoundBackends) {
  TempHome home;
  // Four stubs but three backends in the reply: the tool called unrelated must not show up.
  RunningExecutor ex(home, {"claude", "codex", "hermes", "unrelated"});
  HttpReply r = ex.request("GET", "/health");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(r.headers["content-type"], "application/json");
  auto body = nlohmann::json::parse(r.body);
  // The whole object is compared, so an added field fails the test, and so does another order of
  // the backends, since JSON arrays are ordered.
  EXPECT_EQ(body, (nlohmann::json{{"status", "ok"},
                                  {"clientId", "desktop-test-1f"},
                                  {"version", DRUVO_VERSION},
                                  {"backends", {"cli", "codex", "superagent"}}}));
  // The shell's own probes, HTTP/1.0 with Connection: close, on both loopback addresses.
  EXPECT_TRUE(executor_healthy(Endpoint{"127.0.0.1", ex.port}));
  // A machine may have no IPv6 loopback, so ::1 is probed only if a plain connection to it
  // succeeds within 200 ms.
  if (platform::TcpStream::connect("::1", ex.port, 200ms).ok()) {
    EXPECT_TRUE(executor_healthy(Endpoint{"::1", ex.port}));
  }
}

TEST(ExecutorCompanion, RepliesAreReadableByAllowedOriginsOnly) {
  TempHome home;
  RunningExecutor ex(home);
  // The host has to match as a whole, not as a prefix or suffix, and a port has to be a plain
  // number in range: 70000 is above 65535, and 065535 is refused for its leading zero although its
  // value would fit.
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
      {"http://localhost:70000", false},
      {"http://localhost:065535", false},
      {"null", false},
      {"*", false},
  };
  for (const auto& [origin, allowed] : cases) {
    for (const char* method : {"GET", "POST"}) {
      // Both endpoints are tried with every origin. A refused origin still gets status 200; what
      // it lacks is the header that lets a browser hand the reply to the page.
      HttpReply r = ex.request(method, std::string(method) == "GET" ? "/health" : "/refresh-cli-auth", origin);
      ASSERT_EQ(r.status, 200) << origin;
      auto it = r.headers.find("access-control-allow-origin");
      if (allowed) {
        ASSERT_NE(it, r.headers.end()) << origin;
        // The origin comes back exactly as sent, not as a wildcard.
        EXPECT_EQ(it->second, origin);
      } else {
        // The message is built only when the comparison fails, which means the iterator points at
        // a real header, so dereferencing it here never touches end().
        EXPECT_EQ(it, r.headers.end()) << origin << " got " << it->second;
      }
    }
  }
  HttpReply none = ex.request("GET", "/health");
  EXPECT_EQ(none.headers.count("access-control-allow-origin"), 0u);
  // A preflight is answered with 204 and no body, and it must list POST, since the refresh
  // endpoint is called by that method.
  HttpReply preflight = ex.request("OPTIONS", "/refresh-cli-auth", "druvo://localhost");
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.headers["access-control-allow-origin"], "druvo://localhost");
  EXPECT_NE(preflight.headers["access-control-allow-methods"].find("POST"), std::string::npos);
}

TEST(ExecutorCompanion, RefreshReadsEachToolsCredentialFiles) {
  TempHome home;
  RunningExecutor ex(home);
  // Asks for a refresh and returns just the flags object, after checking that the reply holds
  // nothing else. Parsing with exceptions off turns a malformed body into a value that is not an
  // object, so the check below reports it together with the text.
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
  // The baseline, taken before any of the tool directories exist: missing files count as signed
  // out, not as an error.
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
  // The steps build on each other, because files written earlier stay in place. After the gemini
  // step all three flags are true; overwriting the claude file with {} turns off claude alone, and
  // .claude.json then turns it on again while the other file still says {}. A token whose
  // expiresAt is 1 counts as signed in, and a file that is not JSON counts as signed out.
  const Step steps[] = {
      {"claude oauth without tokens", ".claude/.credentials.json", R"({"claudeAiOauth": {"accessToken": ""}})",
       expect(false, false, false)},
      {"claude oauth", ".claude/.credentials.json", R"({"claudeAiOauth": {"accessToken": "a", "expiresAt": 1}})",
       expect(true, false, false)},
      {"codex without a key", ".codex/auth.json", R"({"OPENAI_API_KEY": null, "tokens": null})",
       expect(true, false, false)},
      {"codex tokens", ".codex/auth.json", R"({"OPENAI_API_KEY": null, "tokens": {"refresh_token": "r"}})",
       expect(true, true, false)},
      {"gemini not JSON", ".gemini/oauth_creds.json", "not json", expect(true, true, false)},
      {"gemini oauth", ".gemini/oauth_creds.json", R"({"access_token": "t", "refresh_token": "r"})",
       expect(true, true, true)},
      {"claude signed out", ".claude/.credentials.json", "{}", expect(false, true, true)},
      {"claude api key", ".claude.json", R"({"primaryApiKey": "k"})", expect(true, true, true)},
  };
  for (const auto& step : steps) {
    // The executor keeps running between steps, so a changed flag proves that the files are read
    // again on every refresh and not once at start.
    write_file(home.path() / step.file, step.content);
    EXPECT_EQ(flags(), step.flags) << step.name;
  }
  // Nothing of the credentials reaches the logs.
  std::string logs = read_file(ex.out_log) + read_file(home.path() / "err.log");
  EXPECT_EQ(logs.find("do-not-print-me"), std::string::npos);
  // Shows that the secret did arrive in the child. Without this the search above would also pass
  // if the variable had never been read.
  EXPECT_NE(logs.find("executor secret set"), std::string::npos);
}

TEST(ExecutorCompanion, EndsCleanlyOnSigterm) {
  TempHome home;
  RunningExecutor ex(home);
  // The constructor does not fail when its wait runs out, so make sure the executor is up before
  // it is told to stop.
  ASSERT_TRUE(executor_port_open(Endpoint{"127.0.0.1", ex.port}));
  auto code = ex.child.terminate_and_wait(5s);
  ASSERT_TRUE(code.ok());
  // Zero means that the process handled the signal and returned by itself; ending through the
  // signal's default action would not give a clean exit.
  EXPECT_EQ(*code, 0);
  EXPECT_NE(read_file(ex.out_log).find("stopping on SIGTERM"), std::string::npos);
}

TEST(ExecutorCompanion, ASecondExecutorOnATakenPortGivesUp) {
  TempHome home;
  RunningExecutor first(home);
  platform::RunOptions o;
  // The second process is pointed at the port the first one still holds. It has to report this on
  // stderr and exit with 1 within the timeout, neither retrying for long nor moving to another
  // port.
  o.env = std::map<std::string, std::string>{{"DRUVO_EXECUTOR_PORT", std::to_string(first.port)}};
  o.timeout = 5s;
  auto second = platform::run_capture({(druvo::testing::bin_dir() / "druvo-executor").string()}, o);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->exit_code, 1);
  EXPECT_NE(second->stderr_text.find("cannot listen on 127.0.0.1:" + std::to_string(first.port)), std::string::npos);
}

// A raw connection to the executor, for requests no client library sends.
class RawSocket {
 public:
  // Owns one descriptor, with -1 standing for none. Declaring the move constructor removes
  // copying, so two objects cannot close the same descriptor.
  explicit RawSocket(int fd = -1) : fd_(fd) {}
  // The source is left at -1 so that its destructor closes nothing. Vectors of sockets depend on
  // this when they grow and move their elements.
  RawSocket(RawSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  RawSocket& operator=(RawSocket&&) = delete;
  ~RawSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

RawSocket connect_to(std::uint16_t port) {
  RawSocket fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return RawSocket();
  return fd;
}

// MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE would end
// the whole test process. The result is dropped because tests judge by the reply.
void send_text(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

// What the peer sends until it closes or `wait` passes; `closed` tells which.
std::string read_until_closed(int fd, std::chrono::milliseconds wait, bool* closed = nullptr) {
  std::string got;
  auto deadline = std::chrono::steady_clock::now() + wait;
  if (closed) *closed = false;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd p{fd, POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // The timeout is kept at 1 ms or more: a negative value would make poll wait forever, which
    // could happen if the deadline passes between the loop check and this line. A timeout or an
    // interrupted poll goes back to the deadline check.
    if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
    char buf[4096];
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    // Zero is an orderly close and a negative result an error such as a reset. Both count as
    // closed, because a server that closes with unread input may reset the connection.
    if (n <= 0) {
      if (closed) *closed = true;
      break;
    }
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

std::string health_with_host(const std::string& host) {
  return "GET /health HTTP/1.1\r\nHost: " + host + "\r\nConnection: close\r\n\r\n";
}

// Every reply byte for byte, each request sent whole on a connection of its
// own: paths, methods, Host and size checks, malformed request lines, CORS.
TEST(ExecutorCompanion, RepliesStayByteForByte) {
  TempHome home;
  RunningExecutor ex(home);
  // No tool names were given, so the backends are empty. The text also fixes the order of the
  // fields, which a comparison of parsed JSON would not notice.
  const std::string health_body =
      R"({"status":"ok","clientId":"desktop-test-1f","version":")" DRUVO_VERSION R"(","backends":[]})";
  const std::string refresh_body = R"({"cliAuthStatus":{"claude":false,"codex":false,"gemini":false}})";
  // The replies list their headers in alphabetical order. So before takes those that sort ahead of
  // Connection, such as Access-Control-Allow-Origin, and after takes those behind Content-Type,
  // such as Vary.
  auto json = [](const std::string& body, const std::string& before = "", const std::string& after = "") {
    return "HTTP/1.1 200 OK\r\n" + before + "Connection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: application/json\r\n" + after + "\r\n" + body;
  };
  auto bare = [](const std::string& status, const std::string& before = "", const std::string& after = "") {
    return "HTTP/1.1 " + status + "\r\n" + before + "Connection: close\r\nContent-Length: 0\r\n" + after + "\r\n";
  };
  // Connection: close is expected twice in these replies. The body ends in a newline that counts
  // towards the length: "request body too large" has 22 characters, so its Content-Length is 23.
  auto refused = [](const std::string& status, const std::string& text, const std::string& before = "",
                    const std::string& after = "") {
    return "HTTP/1.1 " + status + "\r\n" + before +
           "Connection: close\r\nConnection: close\r\nContent-Length: " + std::to_string(text.size() + 1) +
           "\r\nContent-Type: text/plain\r\n" + after + "\r\n" + text + "\n";
  };
  const std::string foreign = "this server answers only on localhost";
  const std::string too_large = "request body too large";
  // Ends its own line but not the header block, so a case can add more headers before the closing
  // blank line.
  const std::string h = "Host: localhost\r\n";
  const std::string post = "POST /refresh-cli-auth HTTP/1.1\r\n" + h;
  // The request is sent as it stands and the reply includes status line, headers and body. The
  // name appears only in the failure message.
  struct Case {
    const char* name;
    std::string request;
    std::string reply;
  };
  // Limits are tested on both sides. A body of 4096 bytes is accepted and 4097 refused. "GET /" is
  // 5 bytes, 8176 letters follow, " HTTP/1.1" adds 9 and the line end 2, which makes 8192 and
  // gives 404; one letter more gives 414. Order matters as well: a foreign Host with a large body
  // gets 421, not 413. The control bytes need the explicit length of 7, because a string built
  // from the literal alone would end at its leading zero byte.
  const Case cases[] = {
      {"health", "GET /health HTTP/1.1\r\n" + h + "\r\n", json(health_body)},
      {"the shell's probe", health_request(Endpoint{"127.0.0.1", ex.port}), json(health_body)},
      {"a query is ignored", "GET /health?x=1 HTTP/1.1\r\n" + h + "\r\n", json(health_body)},
      {"the path is decoded", "GET /%68ealth HTTP/1.1\r\n" + h + "\r\n", json(health_body)},
      {"blanks between the words", "GET  /health  HTTP/1.1\r\n" + h + "\r\n", json(health_body)},
      {"a header without a colon is skipped", "GET /health HTTP/1.1\r\n" + h + "nocolon\r\n\r\n", json(health_body)},
      {"a second request is not read", "GET /health HTTP/1.1\r\n" + h + "\r\nGET /x HTTP/1.1\r\n\r\n",
       json(health_body)},
      {"HEAD", "HEAD /health HTTP/1.1\r\n" + h + "\r\n",
       "HTTP/1.1 200 OK\r\nAccept-Ranges: bytes\r\nConnection: close\r\nContent-Length: " +
           std::to_string(health_body.size()) + "\r\nContent-Type: application/json\r\n\r\n"},
      {"a range", "GET /health HTTP/1.1\r\n" + h + "Range: bytes=0-4\r\n\r\n",
       "HTTP/1.1 206 Partial Content\r\nConnection: close\r\nContent-Length: 5\r\nContent-Range: bytes 0-4/" +
           std::to_string(health_body.size()) + "\r\nContent-Type: application/json\r\n\r\n" +
           health_body.substr(0, 5)},
      {"a range that is none", "GET /health HTTP/1.1\r\n" + h + "Range: lines=x\r\n\r\n",
       bare("416 Range Not Satisfiable")},
      {"refresh", post + "Content-Length: 0\r\n\r\n", json(refresh_body)},
      {"refresh with a body", post + "Content-Length: 5\r\n\r\nhello", json(refresh_body)},
      {"refresh with a body at the bound", post + "Content-Length: 4096\r\n\r\n" + std::string(4096, 'x'),
       json(refresh_body)},
      {"a length that is no number", post + "Content-Length: abc\r\n\r\n", json(refresh_body)},
      {"waiting for 100 Continue", post + "Content-Length: 2\r\nExpect: 100-continue\r\n\r\nab",
       "HTTP/1.1 100 Continue\r\n\r\n" + json(refresh_body)},
      {"a body past the bound", post + "Content-Length: 4097\r\n\r\n" + std::string(4097, 'x'),
       refused("413 Payload Too Large", too_large)},
      {"a negative length", post + "Content-Length: -1\r\n\r\n", refused("413 Payload Too Large", too_large)},
      {"chunked", post + "Transfer-Encoding: chunked\r\n\r\n0\r\n\r\n", refused("413 Payload Too Large", too_large)},
      {"a large body waiting for 100 Continue", post + "Content-Length: 1000000\r\nExpect: 100-continue\r\n\r\n",
       "HTTP/1.1 100 Continue\r\n\r\n" + refused("413 Payload Too Large", too_large)},
      {"a foreign host", "GET /health HTTP/1.1\r\nHost: evil.example\r\n\r\n",
       refused("421 Misdirected Request", foreign)},
      {"no host", "GET /health HTTP/1.1\r\n\r\n", refused("421 Misdirected Request", foreign)},
      {"an empty host", "GET /health HTTP/1.1\r\nHost: \r\n\r\n", refused("421 Misdirected Request", foreign)},
      {"the first of two hosts", "GET /health HTTP/1.1\r\nHost: evil\r\n" + h + "\r\n",
       refused("421 Misdirected Request", foreign)},
      {"a foreign host before a large body",
       "POST /refresh-cli-auth HTTP/1.1\r\nHost: evil\r\nContent-Length: 99999\r\n\r\n",
       refused("421 Misdirected Request", foreign)},
      {"an unknown path", "GET /nope HTTP/1.1\r\n" + h + "\r\n", bare("404 Not Found")},
      {"refresh by GET", "GET /refresh-cli-auth HTTP/1.1\r\n" + h + "\r\n", bare("404 Not Found")},
      {"health by POST", "POST /health HTTP/1.1\r\n" + h + "Content-Length: 0\r\n\r\n", bare("404 Not Found")},
      {"PUT", "PUT /health HTTP/1.1\r\n" + h + "Content-Length: 0\r\n\r\n", bare("404 Not Found")},
      {"DELETE", "DELETE /health HTTP/1.1\r\n" + h + "\r\n", bare("404 Not Found")},
      {"TRACE", "TRACE /health HTTP/1.1\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"an unknown method", "FOO /health HTTP/1.1\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"a method in lower case", "get /health HTTP/1.1\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"HTTP/2.0", "GET /health HTTP/2.0\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"bare LF line ends", "GET /health HTTP/1.1\nHost: localhost\n\n", bare("400 Bad Request")},
      {"two words", "GET /health\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"four words", "GET /health HTTP/1.1 x\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"two queries", "GET /health?x=1?y HTTP/1.1\r\n" + h + "\r\n", bare("400 Bad Request")},
      {"an empty request line", "\r\n", bare("400 Bad Request")},
      {"control bytes", std::string("\x00\x01\x02\r\n\r\n", 7), bare("400 Bad Request")},
      {"a header line past 8 KiB", "GET /health HTTP/1.1\r\n" + h + "X: " + std::string(9000, 'a') + "\r\n\r\n",
       bare("400 Bad Request")},
      {"a request line of 8192 bytes", "GET /" + std::string(8176, 'a') + " HTTP/1.1\r\n" + h + "\r\n",
       bare("404 Not Found")},
      {"a request line past 8192 bytes", "GET /" + std::string(8177, 'a') + " HTTP/1.1\r\n" + h + "\r\n",
       bare("414 URI Too Long")},
      {"a preflight", "OPTIONS /refresh-cli-auth HTTP/1.1\r\n" + h + "Origin: druvo://localhost\r\n\r\n",
       bare("204 No Content",
            "Access-Control-Allow-Headers: Content-Type\r\nAccess-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
            "Access-Control-Allow-Origin: druvo://localhost\r\nAccess-Control-Max-Age: 600\r\n",
            "Vary: Origin\r\n")},
      {"OPTIONS on any path", "OPTIONS /whatever HTTP/1.1\r\n" + h + "\r\n", bare("204 No Content")},
      {"OPTIONS *", "OPTIONS * HTTP/1.1\r\n" + h + "\r\n", bare("404 Not Found")},
      {"an allowed origin", "GET /health HTTP/1.1\r\n" + h + "Origin: http://localhost:5173\r\n\r\n",
       json(health_body, "Access-Control-Allow-Origin: http://localhost:5173\r\n", "Vary: Origin\r\n")},
      {"an allowed origin on a 404", "GET /nope HTTP/1.1\r\n" + h + "Origin: http://localhost:5173\r\n\r\n",
       bare("404 Not Found", "Access-Control-Allow-Origin: http://localhost:5173\r\n", "Vary: Origin\r\n")},
      {"an allowed origin on a 421", "GET /health HTTP/1.1\r\nHost: evil\r\nOrigin: http://localhost:5173\r\n\r\n",
       refused("421 Misdirected Request", foreign, "Access-Control-Allow-Origin: http://localhost:5173\r\n",
               "Vary: Origin\r\n")},
      {"a foreign origin", "GET /health HTTP/1.1\r\n" + h + "Origin: https://evil.example\r\n\r\n", json(health_body)},
  };
  for (const auto& c : cases) EXPECT_EQ(http_exchange("127.0.0.1", ex.port, c.request).raw, c.reply) << c.name;
  // A browser's request is answered compressed.
  HttpReply compressed = http_exchange("127.0.0.1", ex.port,
                                       "GET /health HTTP/1.1\r\n" + h + "Accept-Encoding: gzip, deflate, br\r\n\r\n");
  // No case above sends Accept-Encoding, which is why those could be compared as plain text. Here
  // the encoding is checked and not the compressed bytes.
  EXPECT_EQ(compressed.status, 200);
  EXPECT_EQ(compressed.headers["content-encoding"], "br");
}

TEST(ExecutorUnderAbuse, OnlyHostsNamingTheLoopbackAreAnswered) {
  TempHome home;
  RunningExecutor ex(home);
  const std::string port = std::to_string(ex.port);
  const std::pair<std::string, bool> cases[] = {
      {"localhost", true},
      {"localhost:" + port, true},
      {"127.0.0.1:" + port, true},
      {"[::1]:" + port, true},
      {"LocalHost:" + port, true},
      {"rebound.attacker.example:" + port, false},
      {"localhost.attacker.example", false},
      {"127.0.0.1.nip.io:" + port, false},
      {"localhost:1", false},
      {"localhost:", false},
      {"", false},
  };
  for (const auto& [host, answered] : cases) {
    HttpReply r = http_exchange("127.0.0.1", ex.port, health_with_host(host));
    EXPECT_EQ(r.status, answered ? 200 : 421) << "Host: " << host;
    // A refusal must not give away the client id in its body either.
    EXPECT_EQ(r.body.find("clientId") != std::string::npos, answered) << "Host: " << host;
  }
}

TEST(ExecutorUnderAbuse, AHugeBodyIsRefusedBeforeItIsRead) {
  TempHome home;
  RunningExecutor ex(home);
  // Taken before any body is sent, as the base for the memory check at the end.
  long before = druvo::testing::resident_kib(ex.child.pid());
  ASSERT_GT(before, 0);
  // One framing announces its size and the other never does, so the refusal cannot rest on a
  // declared length alone.
  for (const char* framing : {"Content-Length: 1000000000", "Transfer-Encoding: chunked"}) {
    auto fd = connect_to(ex.port);
    ASSERT_GE(fd.get(), 0);
    send_text(fd.get(), std::string("POST /refresh-cli-auth HTTP/1.1\r\nHost: localhost\r\n") + framing + "\r\n\r\n");
    auto started = std::chrono::steady_clock::now();
    // The body keeps coming while the reply is awaited: 64 MiB of it.
    std::thread sender([&] {
      std::string chunk(1 << 20, 'x');
      for (int i = 0; i < 64; ++i) {
        // A failed send means that the connection is gone, closed by the executor or by the
        // shutdown below, and ends the thread early.
        if (::send(fd.get(), chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) break;
      }
    });
    bool closed = false;
    std::string reply = read_until_closed(fd.get(), 3s, &closed);
    auto took = std::chrono::steady_clock::now() - started;
    ::shutdown(fd.get(), SHUT_RDWR);
    // The shutdown before this wakes a sender still blocked in send(), so the join cannot hang on
    // it. The join in turn has to come before fd leaves scope, since the thread uses it by
    // reference.
    sender.join();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << framing << ": " << reply.substr(0, 80);
    // Half of the 3 s read limit, so a reply that was cut off by that limit cannot pass.
    EXPECT_LT(took, 1500ms) << framing;
  }
  // The figures are in KiB, so the bound is 16 MiB of growth, against up to 64 MiB offered in each
  // of the two rounds. Buffering the bodies would exceed it.
  EXPECT_LT(druvo::testing::resident_kib(ex.child.pid()) - before, 16 * 1024);
  EXPECT_EQ(ex.request("GET", "/health").status, 200);
}

// Sockets that trickle one byte a second are dropped at their request's
// deadline, and /health keeps answering within the supervisor's 800 ms
// meanwhile.
TEST(ExecutorUnderAbuse, SlowSocketsAreDroppedAndHealthKeepsAnswering) {
  TempHome home;
  RunningExecutor ex(home);
  std::vector<RawSocket> slow;
  for (int i = 0; i < 16; ++i) {
    slow.push_back(connect_to(ex.port));
    ASSERT_GE(slow.back().get(), 0);
  }
  std::atomic<bool> stop{false};
  // Once the thread runs, it alone touches this vector. The stop flag is shared with the main
  // thread and is therefore atomic.
  std::vector<bool> dropped(slow.size(), false);
  std::thread trickle([&] {
    // The final blank line is left out, so the request never becomes complete. At one byte a
    // second its 39 bytes would last far beyond the 3 s measured below.
    const std::string request = "GET /health HTTP/1.1\r\nHost: localhost\r\n";
    for (size_t i = 0; i < request.size() && !stop; ++i) {
      for (size_t s = 0; s < slow.size(); ++s) {
        if (!dropped[s] && ::send(slow[s].get(), &request[i], 1, MSG_NOSIGNAL) < 0) dropped[s] = true;
      }
      std::this_thread::sleep_for(1s);
    }
  });
  auto deadline = std::chrono::steady_clock::now() + 3s;
  int answers = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    auto started = std::chrono::steady_clock::now();
    // While the thread runs the checks are EXPECT and not ASSERT: an early return would destroy a
    // joinable thread, which terminates the process.
    EXPECT_TRUE(executor_healthy(Endpoint{"127.0.0.1", ex.port}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 800ms);
    ++answers;
    std::this_thread::sleep_for(100ms);
  }
  // With a pause of 100 ms per round at most about 30 rounds fit into 3 s, so this fails if the
  // checks were slow on the whole even though each one passed.
  EXPECT_GT(answers, 10);
  // Each slow socket has been closed by the executor by now.
  for (auto& fd : slow) {
    bool closed = false;
    read_until_closed(fd.get(), 200ms, &closed);
    EXPECT_TRUE(closed);
  }
  // Must come before the join. The thread sees the flag after its current sleep, so the join takes
  // about a second at most.
  stop = true;
  trickle.join();
}

// Counts the entries of /proc/<pid>/fd, a Linux interface. Everything the process has open is
// included, its logs and listening sockets too, so the number is somewhat above that of its
// connections. The error code overloads keep a vanished process from throwing; it simply ends the
// count.
size_t open_descriptors(pid_t pid) {
  std::error_code ec;
  size_t n = 0;
  for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", ec), end; !ec && it != end; it.increment(ec))
    ++n;
  return n;
}

// With 300 connections trickling a byte every 0.3 s and 300 a byte a
// second, held open, every health check gets in and is answered at once,
// and the shell's own probe finds the executor healthy.
TEST(ExecutorUnderAbuse, HealthIsAnsweredAtOnceWhileHundredsOfConnectionsTrickle) {
  // The 600 slow clients are sockets of this test process, which may exceed the usual limit on
  // open files.
  ASSERT_TRUE(druvo::testing::allow_many_open_files());
  TempHome home;
  RunningExecutor ex(home);
  druvo::testing::SlowClients slow(ex.port, {{300, 300ms}, {300, 1000ms}});
  // Every trickler has sent its first bytes.
  std::this_thread::sleep_for(1100ms);
  // Sampled before the health checks start, so their own short connections do not add to it.
  size_t held = open_descriptors(ex.child.pid());

  int answered = 0, healthy = 0;
  long slowest_ms = 0;
  for (int i = 0; i < 50; ++i) {
    auto started = std::chrono::steady_clock::now();
    HttpReply r = http_exchange("127.0.0.1", ex.port, health_with_host("localhost"));
    auto answered_at = std::chrono::steady_clock::now();
    bool probe = executor_healthy(Endpoint{"127.0.0.1", ex.port});
    auto probed_at = std::chrono::steady_clock::now();
    // The slower of the two, each timed separately: with a request of 30 ms and a probe of 45 ms,
    // 45 is kept.
    long ms = std::max(std::chrono::duration_cast<std::chrono::milliseconds>(answered_at - started).count(),
                       std::chrono::duration_cast<std::chrono::milliseconds>(probed_at - answered_at).count());
    slowest_ms = std::max(slowest_ms, ms);
    if (r.status == 200 && r.body.find("\"status\":\"ok\"") != std::string::npos) ++answered;
    if (probe) ++healthy;
    std::this_thread::sleep_for(40ms);
  }
  EXPECT_EQ(answered, 50) << "slowest " << slowest_ms << " ms";
  EXPECT_EQ(healthy, 50) << "slowest " << slowest_ms << " ms";
  DRUVO_EXPECT_WITHIN(slowest_ms, 100);
  // The slow connections were there all along: held by the executor up to
  // its cap, and dropped and opened again meanwhile.
  EXPECT_GE(held, 400u);
  EXPECT_GT(slow.reopened(), 0u);
}

// At the cap, each new connection drops the one that has waited longest for
// its request.
TEST(ExecutorUnderAbuse, AtTheCapTheOldestWaitingConnectionsAreDroppedFirst) {
  ASSERT_TRUE(druvo::testing::allow_many_open_files());
  TempHome home;
  RunningExecutor ex(home);
  // Read from the executor's own defaults, so the test follows when the cap is changed.
  const size_t cap = executor_app::ConnectionLimits{}.max_connections;
  constexpr size_t kOver = 8;
  std::vector<RawSocket> waiting;
  for (size_t i = 0; i < cap + kOver; ++i) {
    // These connections send nothing, so they stay waiting for a request. Opening them one after
    // another makes the index their order of age.
    waiting.push_back(connect_to(ex.port));
    ASSERT_GE(waiting.back().get(), 0);
  }
  // The health check is one more past the cap.
  EXPECT_TRUE(executor_healthy(Endpoint{"127.0.0.1", ex.port}));
  std::vector<size_t> dropped;
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (druvo::testing::peer_done(waiting[i].get())) dropped.push_back(i);
  }
  std::vector<size_t> oldest;
  // The bound is inclusive on purpose. The 8 connections past the cap push out indices 0 to 7 and
  // the health check pushes out 8, so nine are expected. Both lists are in rising order and can be
  // compared directly.
  for (size_t i = 0; i <= kOver; ++i) oldest.push_back(i);
  EXPECT_EQ(dropped, oldest);
}

TEST(ExecutorUnderAbuse, ABurstOfHealthRequestsIsAnsweredWithoutLongStalls) {
  TempHome home;
  RunningExecutor ex(home);
  constexpr int kThreads = 50;
  constexpr int kEach = 200;  // 10,000 in all
  std::atomic<int> ok{0};
  std::atomic<long> slowest_ms{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kThreads; ++t) {
    clients.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        auto started = std::chrono::steady_clock::now();
        if (executor_healthy(Endpoint{"127.0.0.1", ex.port})) ++ok;
        long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
        long seen = slowest_ms.load();
        // Keeps the maximum across threads without a lock. A failed exchange loads the current
        // value into seen: with ms 9 and seen 5, if another thread stores 12 first, seen becomes
        // 12 and the loop ends without overwriting it.
        while (ms > seen && !slowest_ms.compare_exchange_weak(seen, ms)) {
        }
      }
    });
  }
  // The threads hold references to the locals of this test, so all must end before the totals are
  // read and before the function returns.
  for (auto& c : clients) c.join();
  EXPECT_EQ(ok, kThreads * kEach);
  EXPECT_LT(slowest_ms, 1000);
}

TEST(ExecutorUnderAbuse, LoggedPathsAreEscapedAndCut) {
  TempHome home;
  RunningExecutor ex(home);
  http_exchange("127.0.0.1", ex.port,
                "GET /x%0a[druvo-executor]%20POST%20/refresh-cli-auth%20200 HTTP/1.1\r\nHost: localhost\r\n"
                "Connection: close\r\n\r\n");
  http_exchange("127.0.0.1", ex.port,
                "GET /" + std::string(5000, 'a') + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
  // Gives the executor time to write lines that may follow the reply.
  std::this_thread::sleep_for(100ms);
  std::string log = read_file(ex.out_log);
  // The %0a in the path decodes to a newline, which has to appear in the log as the four
  // characters \x0A. The 200 belongs to the requested path; the 404 after it is the real status.
  EXPECT_NE(log.find("GET /x\\x0A[druvo-executor] POST /refresh-cli-auth 200 404"), std::string::npos) << log;
  EXPECT_EQ(log.find("\n[druvo-executor] POST /refresh-cli-auth 200\n"), std::string::npos) << log;
  // The path has 5001 characters; the slash and 255 letters remain, 256 in all, followed by an
  // ellipsis in place of the rest.
  EXPECT_NE(log.find("GET /" + std::string(255, 'a') + "\u2026 404"), std::string::npos);
  EXPECT_EQ(log.find(std::string(300, 'a')), std::string::npos);
}

TEST(ExecutorUnderAbuse, TheLogStartsAfreshBeforeItPassesItsBound) {
  TempHome home;
  constexpr size_t kBound = 4 * 1024 * 1024;
  // Has to be written before the executor starts and begins appending. The file then holds 4194105
  // bytes, 199 short of the bound. Twenty lines containing "GET /health 200" need more than that,
  // so the bound is reached during the loop.
  write_file(home.path() / "out.log", std::string(kBound - 200, '.') + "\n");
  RunningExecutor ex(home);
  for (int i = 0; i < 20; ++i) ex.request("GET", "/health");
  std::string log = read_file(ex.out_log);
  EXPECT_LE(log.size(), kBound);
  // No run of the filler may remain: the old content is dropped as a whole, not trimmed to fit.
  EXPECT_EQ(log.find(".........."), std::string::npos);
  EXPECT_NE(log.find("log restarted: it reached 4194304 bytes"), std::string::npos);
  EXPECT_NE(log.find("GET /health 200"), std::string::npos);
}

TEST(ExecutorUnderAbuse, ItEndsWhenTheClientThatStartedItIsKilled) {
  TempHome home;
  std::uint16_t port = druvo::testing::free_loopback_port();
  // A stand-in client: a shell that starts the executor as the client does,
  // naming itself as the parent, and then waits.
  platform::SpawnOptions o;
  std::string executor = (druvo::testing::bin_dir() / "druvo-executor").string();
  // In the shell, $$ is its own process id and $0 is the executor's path, passed as the argument
  // after the script so that it needs no quoting inside it. The two assignments apply to the
  // executor alone, and wait keeps the shell alive as its parent.
  o.argv = {"/bin/sh", "-c", "DRUVO_PARENT_PID=$$ DRUVO_EXECUTOR_PORT=" + std::to_string(port) + " \"$0\" & wait",
            executor};
  auto client = platform::spawn(o);
  ASSERT_TRUE(client.ok()) << client.error();
  for (int i = 0; i < 300 && !executor_port_open(Endpoint{"127.0.0.1", port}); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(executor_port_open(Endpoint{"127.0.0.1", port}));
  ::kill(client->pid(), SIGKILL);
  (void)client->wait();
  // SIGKILL cannot be caught, so the shell had no chance to pass anything on; the executor must
  // notice the loss by itself.
  auto killed = std::chrono::steady_clock::now();
  while (executor_port_open(Endpoint{"127.0.0.1", port}) && std::chrono::steady_clock::now() - killed < 3s) {
    std::this_thread::sleep_for(20ms);
  }
  // The loop watches for up to 3 s, but the executor has to be gone within one. The longer watch
  // lets a late exit be told apart from none, through the check that follows.
  EXPECT_LT(std::chrono::steady_clock::now() - killed, 1s);
  EXPECT_FALSE(executor_port_open(Endpoint{"127.0.0.1", port}));
}

// Stands in for the desktop application. Events and exit requests are discarded, since the test
// looks at the supervisor's result, the stored config and the logs.
class NoEvents : public AppHandle {
 public:
  void emit(const std::string&, const Json&) override {}
  void request_exit(int) override {}
};

TEST(ExecutorCompanion, StartedByTheSupervisorItRunsUnderTheStoredClientId) {
  TempHome home;
  // No clientId is given here, so the one compared below has to be stored during the start.
  home.write_config(R"({"executorSecret": "top-secret-value-123", "deviceName": "Bench"})");
  std::uint16_t port = druvo::testing::free_loopback_port();
  ::setenv("DRUVO_EXECUTOR_PORT", std::to_string(port).c_str(), 1);
  SupervisorOptions o;
  o.endpoint.port = port;
  o.launch.program = druvo::testing::bin_dir() / "druvo-executor";
  Supervisor s(o);
  NoEvents app;
  AppState state(&app);
  ASSERT_EQ(s.ensure_and_report(state, true), "ready");

  // Read after the start and not before, because that is when the file holds the id.
  auto stored = nlohmann::json::parse(home.read_config());
  HttpReply r =
      http_exchange("127.0.0.1", port, "GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  ASSERT_EQ(r.status, 200) << r.raw;
  EXPECT_EQ(nlohmann::json::parse(r.body)["clientId"], stored["clientId"]);
  // Comes before the logs are read, so that they are complete and no executor is left running
  // after the test.
  shutdown_children(state);

  std::string log = read_file(home.druvo_dir() / "executor.log");
  std::string err = read_file(home.druvo_dir() / "executor.err");
  EXPECT_NE(log.find("device \"Bench\""), std::string::npos) << log;
  EXPECT_NE(log.find("GET /health 200"), std::string::npos) << log;
  // The test itself sends nothing but GET /health, so this line shows that the supervisor asked
  // for a refresh as part of the start.
  EXPECT_NE(log.find("POST /refresh-cli-auth 200"), std::string::npos) << log;
  EXPECT_EQ((log + err).find("top-secret-value-123"), std::string::npos);
}

}  // namespace
}  // namespace druvo::executor
