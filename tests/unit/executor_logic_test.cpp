// The executor's pure pieces: SipHash, the client id, the search path, the
// healthy rule, the throttle, the event payload, the socket table and the
// port-freeing decision.
#include <gtest/gtest.h>

#include <regex>

#include "executor/client_id.hpp"
#include "executor/launch.hpp"
#include "executor/port_freeing.hpp"
#include "executor/probes.hpp"
#include "executor/restart_backoff.hpp"
#include "executor/siphash.hpp"
#include "executor/supervision.hpp"

namespace druvo::executor {
namespace {
using namespace std::chrono_literals;

// Builds the bytes 0, 1, 2 and so on up to n - 1. The first byte is a NUL, so the message must
// travel as a string with its length and not as a C string.
std::string counting_bytes(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(i));
  return s;
}

// The key bytes 00 to 0f read as two little-endian words: byte 00 is the lowest of the first word
// and byte 08 the lowest of the second.
constexpr std::uint64_t kK0 = 0x0706050403020100ULL;
constexpr std::uint64_t kK1 = 0x0f0e0d0c0b0a0908ULL;

TEST(SipHash, MatchesTheReferenceVectors) {
  // Key 00..0f over the messages 00, 01, … of each length (the reference
  // implementation's vectors, read as little-endian words).
  struct Case {
    size_t length;
    std::uint64_t sip13;
    std::uint64_t sip24;
  };
  // SipHash takes its input in 8-byte words, so the lengths sit around that boundary: 7 and 15
  // leave the longest tail, 8 and 16 leave none, and 0 has no message bytes at all.
  const Case cases[] = {
      {0, 0xabac0158050fc4dcULL, 0x726fdb47dd0e0e31ULL},  {1, 0xc9f49bf37d57ca93ULL, 0x74f839c593dc67fdULL},
      {7, 0xd3927d989bb11140ULL, 0xab0200f58b01d137ULL},  {8, 0x369095118d299a8eULL, 0x93f5f5799a932462ULL},
      {12, 0x78a384b157b4d9a2ULL, 0x751e8fbc860ee5fbULL}, {15, 0xd320d86d2a519956ULL, 0xa129ca6149be45e5ULL},
      {16, 0xcc4fdd1a7d908b66ULL, 0x3f2acc7f57c29bdbULL}, {63, 0x9d199062b7bbb3a8ULL, 0x958a324ceb064572ULL},
  };
  for (const auto& c : cases) {
    std::string msg = counting_bytes(c.length);
    EXPECT_EQ(siphash_1_3(kK0, kK1, msg), c.sip13) << "length " << c.length;
    EXPECT_EQ(siphash_2_4(kK0, kK1, msg), c.sip24) << "length " << c.length;
  }
}

// Ties the hash to the id made from it. In each row the hex suffix equals the hash modulo 65535.
// For the first row the 16-bit words 21ce, 683a, 8657 and 94df add up to 1a53e, and adding the
// carry 1 to a53e gives a53f.
TEST(SipHash, ZeroKeysOverTimeAndProcessId) {
  // Zero-key SipHash-1-3 values of 12-byte messages (8-byte time, 4-byte
  // pid, little-endian), computed with an independent implementation.
  struct Case {
    std::uint64_t time;
    std::uint32_t pid;
    std::uint64_t hash;
    const char* hex;
  };
  const Case cases[] = {
      {0, 0, 0x21ce683a865794dfULL, "a53f"},
      {133156992000000000ULL, 4242, 0xb13fb05d8589ceb6ULL, "b5dd"},
      {0xFFFFFFFFFFFFFFFFULL, 0xFFFFFFFFu, 0xb8bc0aba17b77ff5ULL, "5b23"},
  };
  for (const auto& c : cases) {
    std::string msg;
    // Shifting out the low byte first gives little-endian order on any host. The pid 4242 is
    // 0x1092 and becomes the bytes 92 10 00 00.
    for (int i = 0; i < 8; ++i) msg.push_back(static_cast<char>((c.time >> (8 * i)) & 0xff));
    for (int i = 0; i < 4; ++i) msg.push_back(static_cast<char>((c.pid >> (8 * i)) & 0xff));
    // The hash is checked before the id, so a failure shows whether the hashing or the suffix made
    // from it is at fault.
    EXPECT_EQ(siphash_1_3(0, 0, msg), c.hash);
    EXPECT_EQ(generate_client_id("box", c.time, c.pid), std::string("desktop-box-") + c.hex);
  }
}

// Letters, digits and dashes keep their place and case, each other character becomes one dash, the
// result is cut to 24 characters, and an empty name becomes host.
TEST(ClientId, HostPartOfTheMachineName) {
  // The long row holds 24 two-byte characters and then xyz: 27 characters in 51 bytes. Cutting by
  // characters leaves 24 dashes, while cutting by bytes would leave 12. Some literals are split
  // because a hex escape takes in every hex digit that follows, so a b right after \x80 would
  // become part of it.
  const std::pair<std::string, std::string> cases[] = {
      {"Dev-Box01", "Dev-Box01"},
      {"my_pc.local", "my-pc-local"},
      {"abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},  // 30 characters, cut to 24
      {"", "host"},
      {"caf\xC3\xA9", "caf-"},  // one non-ASCII character, one dash
      {"a\xF0\x9F\x98\x80"
       "b",
       "a-b"},  // a four-byte character
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9xyz",
       "------------------------"},  // characters counted, not bytes
      {"a\xFF"
       "b",
       "a-b"},  // a stray byte is one character
  };
  for (const auto& [name, host] : cases) EXPECT_EQ(client_id_host(name), host) << name;
}

// The whole id is compared after trimming white space and ignoring case. A placeholder that is
// only a part of the id does not count, so desktopx, my desktop and unknown2 are kept as real ids.
TEST(ClientId, PlaceholdersAfterTrimmingAndFolding) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"   ", true},
      {"unknown", true},
      {" Desktop ", true},
      {"\tEXECUTOR\n", true},
      {"druvo-desktop", true},
      {"Druvo-Desktop-Linux", true},
      {"druvo-desktop-windows", true},
      {"desktop-box-1f", false},
      {"desktopx", false},
      {"my desktop", false},
      {"unknown2", false},
      {" real-id ", false},
  };
  for (const auto& [id, placeholder] : cases) EXPECT_EQ(is_placeholder_client_id(id), placeholder) << "'" << id << "'";
}

// The suffix is lower-case hex without padding: one to four digits, with a leading zero only for
// zero itself. The underscore in the machine name also has to come out as a dash.
TEST(ClientId, GeneratedIdHasItsForm) {
  std::string id = generate_client_id("my_box", file_time_now(), 1234);
  EXPECT_TRUE(std::regex_match(id, std::regex("desktop-my-box-(0|[1-9a-f][0-9a-f]{0,3})"))) << id;
  // 100-ns intervals since 1601: later than 2024-01-01 (133485408000000000).
  EXPECT_GT(file_time_now(), 133485408000000000ULL);
}

// The order is existing entries, home folders, fixed folders, then node folders, and the first
// occurrence of an entry wins. Entries are compared exactly as written, with case and spaces
// counting.
TEST(ExecutorPath, MergesExistingFixedAndNodeFolders) {
  const std::string fixed_tail = "/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:/usr/bin:/bin:/snap/bin";
  // Ends in a colon so that it can be put straight in front of the fixed folders.
  const std::string home_part =
      "/h/.npm-global/bin:/h/.yarn/bin:/h/.volta/bin:/h/.cargo/bin:/h/.bun/bin:/h/.local/bin:";
  struct Case {
    const char* name;
    std::optional<std::string> existing;
    std::optional<std::filesystem::path> home;
    std::vector<std::filesystem::path> node;
    std::string expected;
  };
  // In the second row the empty pieces vanish and the later /opt/a is dropped, leaving
  // /opt/a:/opt/b. In the node row /usr/bin is dropped because the fixed folders already hold it.
  // Without a home folder the whole home group is left out.
  const Case cases[] = {
      {"no PATH", std::nullopt, "/h", {}, home_part + fixed_tail},
      {"empty pieces and a repeat", "::/opt/a::/opt/b:/opt/a:", "/h", {}, "/opt/a:/opt/b:" + home_part + fixed_tail},
      {"an existing fixed entry keeps its place",
       "/usr/bin:/opt/x",
       "/h",
       {},
       "/usr/bin:/opt/x:" + home_part + "/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:/bin:/snap/bin"},
      {"letter case matters", "/Opt/A:/opt/a", "/h", {}, "/Opt/A:/opt/a:" + home_part + fixed_tail},
      {"no home folder", "/opt/a", std::nullopt, {}, "/opt/a:" + fixed_tail},
      {"node versions last",
       std::nullopt,
       "/h",
       {"/n/v20/bin", "/n/v18/bin", "/usr/bin"},
       home_part + fixed_tail + ":/n/v20/bin:/n/v18/bin"},
      {"entries are not trimmed", " /opt/a :/opt/a", "/h", {}, " /opt/a :/opt/a:" + home_part + fixed_tail},
  };
  for (const auto& c : cases) EXPECT_EQ(build_executor_path(c.existing, c.home, c.node), c.expected) << c.name;
}

// The status code does not decide: a 404 passes when its text holds the letters ok in any case.
// The 503 row passes without them, its body having a quoted status key, while the bare word status
// in the 500 row is not enough. The two letters must be adjacent, so an ö between them fails.
TEST(HealthRule, StatusLineHeadersAndBodyCount) {
  const std::pair<std::string, bool> cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", true},
      {"HTTP/1.1 503 Service Unavailable\r\n\r\n{\"status\":\"starting\"}", true},
      {"HTTP/1.1 404 Not Found\r\n\r\nlooks Ok", true},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false},
      {"HTTP/1.1 500 Internal Server Error\r\n\r\nstatus: bad", false},
      {"", false},
      {"\xFF\xFEoK", true},  // broken UTF-8 before the letters
      {"\xC3"
       "ok",
       true},  // a cut sequence does not swallow the next letter
      {"o\xC3\xB6k", false},
  };
  for (const auto& [reply, healthy] : cases) EXPECT_EQ(reply_is_healthy(reply), healthy) << reply;
}

// Compares whole requests, since a lost line ending would leave the server waiting for more
// headers. The sizes are a second check: for the health request the lines take 22, 17 and 19
// bytes, and the empty line adds 2 to make 60.
TEST(Probes, RequestsAreExactlyAsSpecifiedForTheDefaultEndpoint) {
  Endpoint e;
  EXPECT_EQ(e.host, "127.0.0.1");
  EXPECT_EQ(e.port, 3212);
  EXPECT_EQ(health_request(e), "GET /health HTTP/1.0\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(health_request(e).size(), 60u);
  EXPECT_EQ(refresh_request(e),
            "POST /refresh-cli-auth HTTP/1.0\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(refresh_request(e).size(), 90u);
}

// The window is open at its end: with 2000 ms, a gap of 1999 gives only a health check and a gap
// of 2000 a full one. After the clock is set back the gap is negative and counts as inside the
// window, so unforced calls stay light until the clock reaches 3,612,000; force ignores all this.
TEST(Throttle, UnforcedCallsWithinTheWindowOnlyCheckHealth) {
  struct Case {
    std::int64_t now, last;
    bool force;
    EnsureKind kind;
  };
  const Case cases[] = {
      {10'000, 0, false, EnsureKind::Full},            // first ever
      {10'000, 9'000, false, EnsureKind::HealthOnly},  // 1 s after a full check
      {10'000, 8'001, false, EnsureKind::HealthOnly},
      {10'000, 8'000, false, EnsureKind::Full},            // exactly 2 s
      {10'000, 9'000, true, EnsureKind::Full},             // forced always checks fully
      {10'000, 3'610'000, false, EnsureKind::HealthOnly},  // clock set back an hour
      {3'611'999, 3'610'000, false, EnsureKind::HealthOnly},
      {3'612'000, 3'610'000, false, EnsureKind::Full},
      {10'000, 3'610'000, true, EnsureKind::Full},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ensure_kind(c.now, c.last, c.force, 2000ms), c.kind) << c.now << " " << c.last << " " << c.force;
  }
}

// A run of 60 s or more clears the back-off and the next start is immediate, while 59,999 ms still
// counts as a short run. After 16 s the next doubling would give 32 s, so the cap of 30 s applies.
TEST(RestartBackoff, AtOnceThenDoublingToItsCapUntilAnExecutorStaysUp) {
  // Each row: how long the executor ran before it ended, and the wait
  // before the start that follows, in a row on one back-off.
  struct Step {
    std::chrono::milliseconds uptime, wait;
  };
  const Step steps[] = {
      {5min, 0ms},                                             // the first end: at once
      {800ms, 1s}, {2s, 2s},        {1s, 4s},   {3s, 8s},      // keeps dying: doubling
      {1s, 16s},   {59'999ms, 30s}, {1s, 30s},  {100ms, 30s},  // capped
      {60s, 0ms},                                              // stayed up a minute: afresh
      {1s, 1s},    {2s, 2s},        {61s, 0ms}, {61s, 0ms},    // each after a long run: at once
  };
  // One object serves all rows, because each wait depends on the exits before it. Moving or
  // inserting a row changes what the later ones must expect.
  RestartBackoff backoff;
  int row = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(backoff.after_exit(s.uptime), s.wait) << "row " << row;
    ++row;
  }
  // However long it keeps dying, the wait stays at the cap.
  for (int i = 0; i < 200; ++i) (void)backoff.after_exit(0ms);
  // Doubling this many times without a limit would overflow a 64-bit millisecond count, so the
  // growth itself has to stop at the cap.
  EXPECT_EQ(backoff.after_exit(0ms), 30s);
}

// The text is compared byte for byte. Status comes before message, which is not alphabetical, so a
// JSON object that sorts its keys would fail. The dash stays as its three UTF-8 bytes, while
// quotes and newlines are escaped.
TEST(StatusPayload, CompactJsonInKeyOrder) {
  EXPECT_EQ(status_event_payload("ready", "Executor healthy"), R"({"status":"ready","message":"Executor healthy"})");
  EXPECT_EQ(status_event_payload("ready", "Executor ready \u2014 tasks run via local CLIs"),
            "{\"status\":\"ready\",\"message\":\"Executor ready \xE2\x80\x94 tasks run via local CLIs\"}");
  EXPECT_EQ(status_event_payload("error", "say \"no\"\n"), R"({"status":"error","message":"say \"no\"\n"})");
}

// Only the first v4 row fits port 3212: the second has the right port but is not listening, the
// third is on 0C8D, which is 3213, and the malformed fourth is skipped without failing the rest.
// The same parser must also take the longer IPv6 addresses.
TEST(SocketTable, ListeningSocketsOfOnePort) {
  // Port 3212 is 0C8C; state 0A listens, 01 is an established connection.
  const std::string v4 =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
      "   0: 0100007F:0C8C 00000000:0000 0A 00000000:00000000 00:00000000 00000000  1000        0 51234 1 0 100 0 0 10 "
      "0\n"
      "   1: 0100007F:0C8C 0100007F:D431 01 00000000:00000000 00:00000000 00000000  1000        0 51240 1 0 20 4 30 10 "
      "-1\n"
      "   2: 00000000:0C8D 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 777 1 0 100 0 0 10 "
      "0\n"
      "   3: garbage\n";
  const std::string v6 =
      "  sl  local_address                         remote_address                        st tx_queue rx_queue tr "
      "tm->when retrnsmt   uid  timeout inode\n"
      "   0: 00000000000000000000000001000000:0C8C 00000000000000000000000000000000:0000 0A 00000000:00000000 "
      "00:00000000 00000000    65534        0 99 1 0 100 0 0 10 0\n";
  auto a = platform::parse_listening_sockets(v4, 3212);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].inode, 51234u);
  EXPECT_EQ(a[0].uid, 1000u);
  auto b = platform::parse_listening_sockets(v6, 3212);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].inode, 99u);
  EXPECT_EQ(b[0].uid, 65534u);
  EXPECT_TRUE(platform::parse_listening_sockets(v4, 3213).size() == 1u);  // 0C8D, uid 0
  EXPECT_TRUE(platform::parse_listening_sockets(v4, 80).empty());
  EXPECT_TRUE(platform::parse_listening_sockets("", 3212).empty());
}

// A process is ended only if both the socket and its holder belong to this user and it is not this
// very process. Listeners that belong to someone else, by socket or by holder, are reported
// instead.
TEST(PortFreeing, EndsOnlyThisUsersOtherProcesses) {
  using platform::PortListener;
  const uid_t me = 1000;
  const pid_t self = 50;
  std::vector<PortListener> listeners = {
      {1, me, 100, me},                     // ours: ended
      {2, me, 100, me},                     // the same process on IPv6: once
      {3, me, self, me},                    // this very process: never
      {4, 0, 200, 0},                       // root's: left, reported
      {5, me, 300, 0},                      // our socket, now held by root: left
      {6, 33, std::nullopt, std::nullopt},  // another user's, holder not visible
      {7, me, std::nullopt, std::nullopt},  // ours, holder not visible: nothing to do
  };
  // The set of processes to end folds the IPv4 and IPv6 listeners of pid 100 into one. The foreign
  // list keeps the order of the listeners, with an empty entry where the holder is unknown.
  auto plan = plan_freeing(listeners, me, self);
  EXPECT_EQ(plan.to_end, (std::set<pid_t>{100}));
  ASSERT_EQ(plan.foreign.size(), 3u);
  EXPECT_EQ(plan.foreign[0], std::optional<pid_t>(200));
  EXPECT_EQ(plan.foreign[1], std::optional<pid_t>(300));
  EXPECT_EQ(plan.foreign[2], std::nullopt);
  // The holder without a pid adds nothing to the brackets. If no pid is known at all, the brackets
  // are left out, and an empty list gives an empty text.
  EXPECT_EQ(describe_foreign(3212, plan.foreign),
            "port 3212 is held by another user's process (pid 200, pid 300), which was left running");
  EXPECT_EQ(describe_foreign(3212, {std::nullopt}),
            "port 3212 is held by another user's process, which was left running");
  EXPECT_EQ(describe_foreign(3212, {}), "");
}

}  // namespace
}  // namespace druvo::executor
