// The executor's requests as their bytes arrive: no answer (and no log
// line) until a request is whole, then the same answer as for the whole
// request at once; a connection's end answers what has come.
#include <gtest/gtest.h>

#include <string>

#include "request_processor.hpp"

namespace druvo::executor_app {
namespace {

// One processor, built on the first call, serves every test here. Each call to answer passes all
// the bytes received so far, not just the new ones, so an answer must not depend on what an
// earlier call or test left behind.
RequestProcessor& processor() {
  static RequestProcessor p(ServiceConfig{"unit-client", "1.2.3", 3212});
  return p;
}

TEST(RequestProcessor, AnswersOnlyOnceTheRequestIsWhole) {
  const std::string post = "POST /refresh-cli-auth HTTP/1.1\r\nHost: localhost\r\n";
  struct Case {
    const char* name;
    std::string request;
    const char* status;
  };
  // The refused requests end at the exact byte that settles the answer: the blank line for 421 and
  // 413, with no body byte sent, and the first line end for 400. In the foreign host case,
  // substr(0, 33) keeps the request line with its CR LF (31 + 2 bytes) and drops the localhost
  // header.
  const Case cases[] = {
      {"health", "GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", "HTTP/1.1 200 "},
      {"a body", post + "Content-Length: 5\r\n\r\nhello", "HTTP/1.1 200 "},
      {"a foreign host is refused before its body", post.substr(0, 33) + "Host: evil\r\nContent-Length: 5\r\n\r\n",
       "HTTP/1.1 421 "},
      {"a long body is refused before it comes", post + "Content-Length: 5000\r\n\r\n", "HTTP/1.1 413 "},
      // Answered as soon as the line is there, whatever follows.
      {"a malformed request line", "GET /health HTTP/9\r\n", "HTTP/1.1 400 "},
  };
  for (const auto& c : cases) {
    // n stops one short of the full size, so every proper prefix is tried, the empty one included.
    // An answer even one byte early fails.
    for (size_t n = 0; n < c.request.size(); ++n) {
      Outcome partial = processor().answer(c.request.substr(0, n), InputEnd::MoreMayCome);
      ASSERT_FALSE(partial.reply) << c.name << " answered after " << n << " bytes: " << *partial.reply;
    }
    Outcome whole = processor().answer(c.request, InputEnd::MoreMayCome);
    ASSERT_TRUE(whole.reply) << c.name;
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // reply is left open.
    EXPECT_EQ(whole.reply->rfind(c.status, 0), 0u) << c.name << ": " << *whole.reply;
  }
}

TEST(RequestProcessor, WaitsForALineEndInTheHeadAndForBytesInTheBody) {
  EXPECT_TRUE(processor().answer("GET /health HT", InputEnd::MoreMayCome).waits_for_line_end);
  EXPECT_TRUE(processor().answer("GET /health HTTP/1.1\r\nHost: loc", InputEnd::MoreMayCome).waits_for_line_end);
  // Three of the nine body bytes are here. The head is complete, so what is missing is a count of
  // bytes and not a line end.
  EXPECT_FALSE(processor()
                   .answer("POST /refresh-cli-auth HTTP/1.1\r\nHost: localhost\r\nContent-Length: 9\r\n\r\nabc",
                           InputEnd::MoreMayCome)
                   .waits_for_line_end);
}

TEST(RequestProcessor, AConnectionsEndAnswersWhatHasCome) {
  const std::string head_begun = "GET /health HTTP/1.1\r\nHost: localhost\r\n";
  struct Case {
    const char* name;
    std::string received;
    InputEnd end;
    const char* reply_start;  // "" for none
  };
  // How the input ends matters only for a part of a request line: a time-out gives an empty reply,
  // a close gives 400. Once the request line is whole, both give 400. The last case has 9005 bytes
  // and no line end, and its length decides the status: 414, not 400.
  const Case cases[] = {
      {"nothing, timed out", "", InputEnd::TimedOut, ""},
      {"nothing, closed", "", InputEnd::PeerClosed, ""},
      {"half a request line, timed out", "GET /hea", InputEnd::TimedOut, ""},
      {"half a request line, closed", "GET /hea", InputEnd::PeerClosed, "HTTP/1.1 400 "},
      {"half a head, timed out", head_begun, InputEnd::TimedOut, "HTTP/1.1 400 "},
      {"half a head, closed", head_begun, InputEnd::PeerClosed, "HTTP/1.1 400 "},
      {"half a body, timed out", "POST /refresh-cli-auth HTTP/1.1\r\nHost: localhost\r\nContent-Length: 9\r\n\r\nabc",
       InputEnd::TimedOut, "HTTP/1.1 400 "},
      {"a request line past 8 KiB, cut", "GET /" + std::string(9000, 'a'), InputEnd::PeerClosed, "HTTP/1.1 414 "},
  };
  for (const auto& c : cases) {
    Outcome o = processor().answer(c.received, c.end);
    // Once the input has ended there must be a reply object, even if its text is empty; an unset
    // reply would still mean waiting.
    ASSERT_TRUE(o.reply) << c.name;
    EXPECT_EQ(o.reply->substr(0, std::string(c.reply_start).size()), c.reply_start) << c.name << ": " << *o.reply;
    // An empty expected start matches every reply in the check above, so these cases need the
    // exact comparison.
    if (std::string(c.reply_start).empty()) {
      EXPECT_EQ(*o.reply, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace druvo::executor_app
