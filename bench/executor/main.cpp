// bench_executor: GET /health on the real executor under load, at
// concurrency 50 and 200, each alone and with 300 slow connections held
// open beside it (each sends a byte of a request that never ends every
// 0.3 s, and is opened again when the executor drops it), in the same run.
// Each client connects, sends the shell's own health request, reads the
// reply to the close and starts over. The figures are medians of three
// rounds, alone and beside the slow connections in turns; the goal with them
// is at least 0.8 times the requests per second and at most twice the p99
// latency without.
#include <sys/socket.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "executor/probes.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "support/loopback_peer.hpp"
#include "support/slow_clients.hpp"
#include "support/temp_home.hpp"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kWarmUp = 300ms;
constexpr auto kWindow = 2s;
constexpr int kRounds = 3;
constexpr std::size_t kSlowConnections = 300;

struct Figures {
  double per_second = 0;
  double p50_ms = 0;
  double p99_ms = 0;
  std::size_t failed = 0;
};

// One health exchange on a fresh connection; whether it answered 200.
bool exchange(std::uint16_t port, const std::string& request) {
  auto socket = druvo::testing::connect_loopback(port);
  if (!socket.valid()) return false;
  int fd = static_cast<int>(socket.get());
  if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) return false;
  std::string reply;
  char buffer[4096];
  ssize_t n;
  while ((n = ::recv(fd, buffer, sizeof buffer, 0)) > 0) reply.append(buffer, static_cast<std::size_t>(n));
  return reply.rfind("HTTP/1.1 200 ", 0) == 0;
}

Figures load(std::uint16_t port, int concurrency) {
  const std::string request = druvo::executor::health_request(druvo::executor::Endpoint{"127.0.0.1", port});
  std::atomic<bool> recording{false}, stop{false};
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(concurrency));
  std::vector<std::size_t> failures(static_cast<std::size_t>(concurrency), 0);
  std::vector<std::thread> clients;
  for (int c = 0; c < concurrency; ++c) {
    clients.emplace_back([&, c] {
      while (!stop) {
        auto started = Clock::now();
        bool ok = exchange(port, request);
        if (!recording) continue;
        if (ok) {
          latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        } else {
          ++failures[c];
        }
      }
    });
  }
  std::this_thread::sleep_for(kWarmUp);
  recording = true;
  std::this_thread::sleep_for(kWindow);
  recording = false;
  stop = true;
  for (auto& t : clients) t.join();

  std::vector<double> all;
  Figures f;
  for (int c = 0; c < concurrency; ++c) {
    all.insert(all.end(), latencies[c].begin(), latencies[c].end());
    f.failed += failures[c];
  }
  if (all.empty()) return f;
  std::sort(all.begin(), all.end());
  f.per_second = static_cast<double>(all.size()) / std::chrono::duration<double>(kWindow).count();
  f.p50_ms = all[all.size() / 2];
  f.p99_ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  return f;
}

Figures median(std::vector<Figures> runs) {
  auto pick = [&](auto member) {
    std::vector<double> v;
    for (const auto& r : runs) v.push_back(r.*member);
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  Figures m{pick(&Figures::per_second), pick(&Figures::p50_ms), pick(&Figures::p99_ms), 0};
  for (const auto& r : runs) m.failed += r.failed;
  return m;
}

void print(int concurrency, std::size_t slow, const Figures& f) {
  std::printf("%11d %10zu %9.0f %8.2f %8.2f %7zu\n", concurrency, slow, f.per_second, f.p50_ms, f.p99_ms, f.failed);
}

}  // namespace

int main() {
  if (!druvo::testing::allow_many_open_files()) std::fprintf(stderr, "bench_executor: the open-file limit stays\n");
  druvo::testing::TempDir logs;
  std::uint16_t port = druvo::testing::free_loopback_port();
  druvo::platform::SpawnOptions o;
  o.argv = {(druvo::testing::bin_dir() / "druvo-executor").string()};
  o.env = std::map<std::string, std::string>{{"PATH", druvo::platform::env_get("PATH").value_or("")},
                                             {"EXECUTOR_CLIENT_ID", "bench"},
                                             {"DRUVO_EXECUTOR_PORT", std::to_string(port)}};
  o.out = druvo::platform::Stream::append_to(logs.path() / "executor.log");
  o.err = druvo::platform::Stream::append_to(logs.path() / "executor.err");
  auto executor = druvo::platform::spawn(o);
  if (!executor.ok()) {
    std::fprintf(stderr, "bench_executor: %s\n", executor.error().c_str());
    return 1;
  }
  druvo::executor::Endpoint endpoint{"127.0.0.1", port};
  for (int i = 0; i < 300 && !druvo::executor::executor_healthy(endpoint); ++i) std::this_thread::sleep_for(10ms);
  if (!druvo::executor::executor_healthy(endpoint)) {
    std::fprintf(stderr, "bench_executor: the executor does not answer\n");
    return 1;
  }

  std::printf("druvo-executor GET /health, medians of %d rounds of %.0f s; load average %s", kRounds,
              std::chrono::duration<double>(kWindow).count(), druvo::testing::read_file("/proc/loadavg").c_str());
  std::printf("%11s %10s %9s %8s %8s %7s\n", "concurrency", "slow conns", "req/s", "p50 ms", "p99 ms", "failed");
  for (int concurrency : {50, 200}) {
    std::vector<Figures> alone, beside;
    for (int round = 0; round < kRounds; ++round) {
      alone.push_back(load(port, concurrency));
      druvo::testing::SlowClients slow(port, {{kSlowConnections, 300ms}});
      std::this_thread::sleep_for(500ms);  // every slow connection has sent its first bytes
      beside.push_back(load(port, concurrency));
    }
    Figures a = median(alone), b = median(beside);
    print(concurrency, 0, a);
    print(concurrency, kSlowConnections, b);
    std::printf(
        "  ratio with / without the slow connections at %d: req/s %.2f (goal at least 0.8), p99 %.2f (goal at most "
        "2)\n",
        concurrency, b.per_second / a.per_second, b.p99_ms / a.p99_ms);
  }
  (void)executor->terminate_and_wait(3s);
  return 0;
}
