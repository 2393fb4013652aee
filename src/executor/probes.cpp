#include "executor/probes.hpp"

#include <chrono>

#include "platform/tcp.hpp"

namespace druvo::executor {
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

// Invalid UTF-8 sequences become U+FFFD, as a lossy decoder would do; the
// rule below only looks for ASCII, so what matters is that no byte of a
// broken sequence is taken for one.
std::string lossy_utf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    auto c = static_cast<unsigned char>(in[i]);
    size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c < 0xE0) ? 2 : (c >= 0xE0 && c < 0xF0) ? 3 : (c >= 0xF0 && c < 0xF5) ? 4 : 0;
    bool ok = len > 0 && i + len <= in.size();
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(in[i + k]) & 0xC0) == 0x80;
    if (ok) {
      out.append(in.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
  }
  return out;
}

}  // namespace

std::string health_request(const Endpoint& e) {
  return "GET /health HTTP/1.0\r\nHost: " + e.host + "\r\nConnection: close\r\n\r\n";
}

std::string refresh_request(const Endpoint& e) {
  return "POST /refresh-cli-auth HTTP/1.0\r\nHost: " + e.host + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

bool reply_is_healthy(std::string_view reply) {
  std::string text = lossy_utf8(reply);
  if (text.find("200") != std::string::npos) return true;
  std::string lower = text;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (lower.find("ok") != std::string::npos) return true;
  return text.find("\"status\"") != std::string::npos;
}

bool executor_healthy(const Endpoint& e) {
  auto stream = platform::TcpStream::connect(e.host, e.port, kHealthConnect);
  if (!stream) return false;
  stream->set_read_timeout(kHealthRead);
  stream->set_write_timeout(kHealthWrite);
  if (!stream->write_all(health_request(e))) return false;
  return reply_is_healthy(stream->read_to_end(kReplyLimit));
}

bool executor_port_open(const Endpoint& e) {
  return platform::TcpStream::connect(e.host, e.port, kPortConnect).ok();
}

void refresh_cli_auth(const Endpoint& e) {
  auto stream = platform::TcpStream::connect(e.host, e.port, kRefreshConnect);
  if (!stream) return;
  stream->set_write_timeout(kRefreshWrite);
  (void)stream->write_all(refresh_request(e));
}

}  // namespace druvo::executor
