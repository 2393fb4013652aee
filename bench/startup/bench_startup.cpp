// Start-up of the shell against WebKitGTK's MiniBrowser on the same page:
// time from exec to the page's first script, resident memory of the whole
// process tree, and the round trip of 1,000 trivial invokes against loopback
// fetches from the same page. Runs itself under Xvfb when there is no display.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "core/json.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using druvo::Json;

namespace {

constexpr const char* kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
constexpr int kRounds = 3;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The page's reports, as the loopback server receives them.
struct Reports {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<Clock::time_point> first_script;
  std::optional<Json> results;
  void reset() {
    std::lock_guard<std::mutex> l(mutex);
    first_script.reset();
    results.reset();
  }
  template <class Pred>
  bool wait(Pred pred, std::chrono::seconds limit) {
    std::unique_lock<std::mutex> l(mutex);
    return changed.wait_for(l, limit, pred);
  }
};

// Resident memory of `root` and every process below it, in KiB.
long tree_rss_kib(pid_t root) {
  std::map<pid_t, pid_t> parent;
  std::map<pid_t, long> rss;
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::string name = e.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit)) continue;
    pid_t pid = std::stoi(name);
    std::ifstream status(e.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("PPid:", 0) == 0) parent[pid] = std::stoi(line.substr(5));
      if (line.rfind("VmRSS:", 0) == 0) rss[pid] = std::stol(line.substr(6));
    }
  }
  long total = 0;
  for (const auto& [pid, kib] : rss) {
    for (pid_t p = pid; p > 1; p = parent.count(p) ? parent[p] : 0) {
      if (p == root) {
        total += kib;
        break;
      }
    }
  }
  return total;
}

struct Round {
  double startup_ms = 0;
  long rss_kib = 0;
};

std::optional<Round> measure(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                             Reports& reports, bool wait_results) {
  reports.reset();
  druvo::platform::SpawnOptions o;
  o.argv = argv;
  o.env = env;
  o.err = druvo::platform::Stream::null();
  auto t0 = Clock::now();
  auto child = druvo::platform::spawn(o);
  if (!child) {
    std::fprintf(stderr, "cannot start %s: %s\n", argv[0].c_str(), child.error().c_str());
    return std::nullopt;
  }
  std::optional<Round> round;
  if (reports.wait([&] { return reports.first_script.has_value(); }, 30s)) {
    round = Round{std::chrono::duration<double, std::milli>(*reports.first_script - t0).count(), 0};
    if (wait_results) reports.wait([&] { return reports.results.has_value(); }, 60s);
    std::this_thread::sleep_for(500ms);  // let the web processes settle
    round->rss_kib = tree_rss_kib(child->pid());
  } else {
    std::fprintf(stderr, "%s: the page's first script never reported\n", argv[0].c_str());
  }
  (void)child->terminate_and_wait(5000ms);
  return round;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}
double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[std::min(v.size() - 1, static_cast<size_t>(p * v.size()))];
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<const char*> args = {"xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", "dbus-run-session", "--",
                                     self.c_str()};
    args.push_back(nullptr);
    execvp("xvfb-run", const_cast<char* const*>(args.data()));
    std::perror("xvfb-run");
    return 1;
  }
  (void)argc;
  (void)argv;
  if (!fs::exists(kMiniBrowser)) {
    std::fprintf(stderr, "MiniBrowser is not at %s\n", kMiniBrowser);
    return 1;
  }

  Reports reports;
  httplib::Server server;
  const fs::path page_dir = BENCH_PAGE_DIR;
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    res.set_header("Access-Control-Allow-Origin", "*");
  });
  server.Get("/index.html", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(slurp(page_dir / "index.html"), "text/html");
  });
  server.Get("/bench.js", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(slurp(page_dir / "bench.js"), "text/javascript");
  });
  server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  server.Post("/first-script", [&](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> l(reports.mutex);
    reports.first_script = Clock::now();
    reports.changed.notify_all();
    res.set_content("ok", "text/plain");
  });
  server.Post("/results", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> l(reports.mutex);
    reports.results = Json::parse(req.body, nullptr, false);
    reports.changed.notify_all();
    res.set_content("ok", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(5ms);

  char home_template[] = "/tmp/druvo-bench-XXXXXX";
  fs::path home = mkdtemp(home_template);
  fs::create_directories(home / ".druvo");
  std::ofstream(home / ".druvo" / "config.json") << Json{{"benchPort", port}}.dump();
  auto env = druvo::platform::env_all();
  env["HOME"] = home.string();
  env.erase("XDG_DATA_HOME");
  if (!env.count("WEBKIT_DISABLE_COMPOSITING_MODE")) env["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1";

  std::vector<double> shell_ms, mini_ms;
  std::vector<long> shell_rss, mini_rss;
  std::vector<double> invokes, fetches;
  std::string page_url = "http://127.0.0.1:" + std::to_string(port) + "/index.html";
  for (int i = 0; i < kRounds; ++i) {
    if (auto r = measure({BENCH_SHELL}, env, reports, true)) {
      shell_ms.push_back(r->startup_ms);
      shell_rss.push_back(r->rss_kib);
      std::lock_guard<std::mutex> l(reports.mutex);
      if (reports.results && reports.results->is_object()) {
        for (const Json& v : (*reports.results)["invokes"]) invokes.push_back(v.get<double>());
        for (const Json& v : (*reports.results)["fetches"]) fetches.push_back(v.get<double>());
      }
    }
    if (auto r = measure({kMiniBrowser, page_url}, env, reports, false)) {
      mini_ms.push_back(r->startup_ms);
      mini_rss.push_back(r->rss_kib);
    }
  }
  server.stop();
  listener.join();
  std::error_code ec;
  fs::remove_all(home, ec);

  if (shell_ms.empty() || mini_ms.empty()) {
    std::fprintf(stderr, "bench_startup: no complete round\n");
    return 1;
  }
  auto med_l = [](std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
  };
  double s = median(shell_ms), m = median(mini_ms);
  double sr = med_l(shell_rss) / 1024.0, mr = med_l(mini_rss) / 1024.0;
  std::printf("startup (exec to first script), median of %d: druvo %.1f ms, MiniBrowser %.1f ms, ratio %.2f\n",
              kRounds, s, m, s / m);
  std::printf("resident memory with web processes: druvo %.1f MiB, MiniBrowser %.1f MiB, ratio %.2f\n", sr, mr, sr / mr);
  if (!invokes.empty() && !fetches.empty()) {
    std::printf("invoke round trip (%zu invokes, means of batches of 10): median %.3f ms, p99 %.3f ms\n", invokes.size() * 10, median(invokes),
                percentile(invokes, 0.99));
    std::printf("loopback fetch from the same page (%zu): median %.3f ms, p99 %.3f ms; invoke/fetch median ratio %.2f\n",
                fetches.size(), median(fetches), percentile(fetches, 0.99), median(invokes) / median(fetches));
  } else {
    std::printf("invoke round trip: the page reported no results\n");
  }
  return 0;
}
