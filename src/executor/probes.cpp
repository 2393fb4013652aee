/*
 * Talks to the executor over short-lived TCP connections with hand-written HTTP requests. The
 * health check sends a request and judges the reply text, the port check just connects, and the
 * refresh sends its request without reading an answer. Connection failures become false or are
 * ignored, so callers need no error handling.
 */
#include "executor/probes.hpp"

#include <charconv>

#include "platform/environment.hpp"

#include <chrono>

#include "core/unicode_text.hpp"
#include "platform/environment.hpp"
#include "platform/tcp.hpp"

namespace druvo::executor {

std::optional<std::uint16_t> executor_port_from_env() {
  auto text = platform::env_get("DRUVO_EXECUTOR_PORT");
  // An empty variable counts as unset and gives the default, unlike a malformed one.
  if (!text || text->empty()) return kDefaultExecutorPort;
  int port = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), port);
  // The end check refuses trailing text such as "3212x", and the range check refuses 0 and 65536.
  // A leading space or plus sign fails in from_chars itself.
  if (ec != std::errc() || end != text->data() + text->size() || port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}
namespace {
using std::chrono::milliseconds;

constexpr milliseconds kHealthConnect{400};
constexpr milliseconds kHealthWrite{400};
constexpr milliseconds kHealthRead{800};
constexpr milliseconds kPortConnect{200};
constexpr milliseconds kRefreshConnect{400};
constexpr milliseconds kRefreshWrite{500};
// A health reply is a few hundred bytes; more than this is not read.
constexpr size_t kReplyLimit = 64 * 1024;

}  // namespace

std::string health_request(const Endpoint& e) {
  // HTTP/1.0 with Connection: close asks the server to close after its reply, which is what ends
  // the read in executor_healthy.
  return "GET /health HTTP/1.0\r\nHost: " + e.host + "\r\nConnection: close\r\n\r\n";
}

std::string refresh_request(const Endpoint& e) {
  return "POST /refresh-cli-auth HTTP/1.0\r\nHost: " + e.host + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

bool reply_is_healthy(std::string_view reply) {
  std::string text = text::utf8_lossy(reply);
  if (text.find("200") != std::string::npos) return true;
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.find("ok") != std::string::npos) return true;
  // This last test uses the text before lower-casing, so "STATUS" in quotes does not match it.
  return text.find("\"status\"") != std::string::npos;
}

bool executor_healthy(const Endpoint& e) {
  auto stream = platform::TcpStream::connect(e.host, e.port, kHealthConnect);
  if (!stream) return false;
  stream->set_read_timeout(kHealthRead);
  stream->set_write_timeout(kHealthWrite);
  if (!stream->write_all(health_request(e))) return false;
  // The size limit bounds what is read. An empty reply meets none of the three conditions and
  // counts as unhealthy.
  return reply_is_healthy(stream->read_to_end(kReplyLimit));
}

// Any listener that accepts the connection passes, whether or not it is the executor.
bool executor_port_open(const Endpoint& e) { return platform::TcpStream::connect(e.host, e.port, kPortConnect).ok(); }

void refresh_cli_auth(const Endpoint& e) {
  auto stream = platform::TcpStream::connect(e.host, e.port, kRefreshConnect);
  if (!stream) return;
  stream->set_write_timeout(kRefreshWrite);
  (void)stream->write_all(refresh_request(e));
}

}  // namespace druvo::executor
