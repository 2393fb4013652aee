#include "request_processor.hpp"

#include <httplib.h>

#include <algorithm>
#include <cstring>

#include "log_file.hpp"

namespace druvo::executor_app {
namespace {

// The received bytes as the HTTP layer's stream. Reads come from them; at
// their end a read fails as a timed-out socket read would, or reads as the
// end of input after the peer's close. A read that needed more than has
// come marks the attempt as starved. Writes are kept as the reply.
class ReceivedStream : public httplib::Stream {
 public:
  ReceivedStream(std::string_view received, InputEnd end) : rest_(received), end_(end) {}

  bool is_readable() const override { return !rest_.empty(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    if (rest_.empty()) {
      if (end_ == InputEnd::PeerClosed) return 0;
      if (end_ == InputEnd::MoreMayCome) {
        starved_ = true;
        // Lines of the head are read a byte at a time, a body in blocks.
        starved_on_line_ = size == 1;
      }
      return -1;
    }
    size_t n = std::min(size, rest_.size());
    std::memcpy(ptr, rest_.data(), n);
    rest_.remove_prefix(n);
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  // No route reads the addresses.
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip.clear();
    port = 0;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

  bool starved() const { return starved_; }
  bool starved_on_line() const { return starved_on_line_; }
  std::string take_output() { return std::move(out_); }

 private:
  std::string_view rest_;
  InputEnd end_;
  bool starved_ = false;
  bool starved_on_line_ = false;
  std::string out_;
};

// The log line of the request being answered on this thread, written once
// the attempt is known to be the answer.
thread_local std::optional<std::string> t_log_line;

}  // namespace

// A server that is never bound: only its request handling is used.
class RequestProcessor::Server : public httplib::Server {
 public:
  explicit Server(const ServiceConfig& config) {
    install_routes(*this, config);
    set_payload_max_length(kMaxBodyBytes);
    set_logger(
        [](const httplib::Request& req, const httplib::Response& res) { t_log_line = request_log_line(req, res); });
  }

  Outcome answer(std::string_view received, InputEnd end) {
    ReceivedStream stream(received, end);
    t_log_line.reset();
    bool closed = false;
    // One request per connection: a refused request's unread body is never
    // parsed as the next request.
    (void)process_request(stream, /*close_connection=*/true, closed, nullptr);
    if (stream.starved()) return {std::nullopt, stream.starved_on_line()};
    if (t_log_line) log_out(*t_log_line);
    return {stream.take_output(), false};
  }
};

RequestProcessor::RequestProcessor(const ServiceConfig& config) : server_(std::make_unique<Server>(config)) {}
RequestProcessor::~RequestProcessor() = default;

Outcome RequestProcessor::answer(std::string_view received, InputEnd end) { return server_->answer(received, end); }

}  // namespace druvo::executor_app
