#pragma once
// The executor's HTTP layer run over the bytes a connection has sent so
// far: the request is parsed, checked and answered by the routes of
// service.hpp, and the reply comes back as the bytes to send. A request
// that is not whole yet gets no answer and no log line; it is tried again
// when more has come, or answered as it stands when its connection ends.
// Any thread, several at once.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "service.hpp"

namespace druvo::executor_app {

// How the bytes handed over end: more may follow, the peer closed its side
// after them (or sent as much as a request may hold), or the request's
// time ran out.
enum class InputEnd { MoreMayCome, PeerClosed, TimedOut };

struct Outcome {
  // The bytes to send before closing; empty when the connection is closed
  // without a reply (nothing of a request line arrived in time). None while
  // the request waits for more.
  std::optional<std::string> reply;
  // While it waits: whether for the end of a line (of the head) rather
  // than for more of a body, so that bytes without a line end change
  // nothing.
  bool waits_for_line_end = false;
};

class RequestProcessor {
 public:
  explicit RequestProcessor(const ServiceConfig& config);
  ~RequestProcessor();
  RequestProcessor(const RequestProcessor&) = delete;
  RequestProcessor& operator=(const RequestProcessor&) = delete;

  // The answer to the one request in `received`; with any end but
  // MoreMayCome there always is one.
  Outcome answer(std::string_view received, InputEnd end);

 private:
  class Server;
  std::unique_ptr<Server> server_;
};

}  // namespace druvo::executor_app
