// Start-up of the shell against WebKitGTK's MiniBrowser on the same page:
// time from exec to the page's first script in rounds that start both (the
// order alternating), each round's ratio and the median of the ratios;
// resident memory of the whole process tree; the invoke round trip against
// loopback fetches from the same page, and single invokes timed by the
// shell. Runs itself under Xvfb when there is no display.
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "../support/display.hpp"
#include "core/json.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "support/process_tree.hpp"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using druvo::Json;

namespace {

constexpr const char* kMiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
constexpr int kRounds = 11;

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
  long total = 0;
  for (const auto& [pid, info] : druvo::testing::process_tree(root, druvo::testing::read_processes()))
    total += info.rss_kib;
  return total;
}

struct Round {
  double startup_ms = 0;
  long rss_kib = 0;
};

std::optional<Round> measure(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                             Reports& reports, bool wait_results, const fs::path& singles_file) {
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
    for (auto until = Clock::now() + 60s; !singles_file.empty() && !fs::exists(singles_file) && Clock::now() < until;) {
      std::this_thread::sleep_for(20ms);
    }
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

// The page's reading of the wall clock when its first script ran, in
// milliseconds since the epoch, as a time of this process's clock.
Clock::time_point first_script_time(const std::string& text) {
  double page_ms = std::strtod(text.c_str(), nullptr);
  auto wall_now = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch());
  auto ago = wall_now - std::chrono::duration<double, std::milli>(page_ms);
  return Clock::now() - std::chrono::duration_cast<Clock::duration>(ago);
}

std::string load_average() {
  std::string text = slurp("/proc/loadavg");
  auto cut = text.find(' ', text.find(' ', text.find(' ') + 1) + 1);
  return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace

int main(int argc, char** argv) {
  if (!druvo::bench::ensure_display()) return 1;
  (void)argc;
  (void)argv;
  if (!fs::exists(kMiniBrowser)) {
    std::fprintf(stderr, "MiniBrowser is not at %s\n", kMiniBrowser);
    return 1;
  }

  Reports reports;
  httplib::Server server;
  const fs::path page_dir = BENCH_PAGE_DIR;
  server.set_post_routing_handler(
      [](const httplib::Request&, httplib::Response& res) { res.set_header("Access-Control-Allow-Origin", "*"); });
  server.Get("/index.html", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(slurp(page_dir / "index.html"), "text/html");
  });
  server.Get("/bench.js", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(slurp(page_dir / "bench.js"), "text/javascript");
  });
  server.Get("/ping", [](const httplib::Request&, httplib::Response& res) { res.set_content("pong", "text/plain"); });
  server.Post("/first-script", [&](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> l(reports.mutex);
    reports.first_script = first_script_time(req.body);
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

  const fs::path singles_file = home / "singles.json";
  env["BENCH_SINGLES_FILE"] = singles_file.string();

  std::vector<double> shell_ms, mini_ms, ratios;
  std::vector<long> shell_rss, mini_rss;
  std::vector<double> invokes, fetches, singles, carriers;
  int per_sample = 0;
  int fetches_per_sample = 0;
  std::string page_url = "http://127.0.0.1:" + std::to_string(port) + "/index.html";
  const std::string load_before = load_average();
  for (int i = 0; i < kRounds; ++i) {
    std::optional<Round> shell_round, mini_round;
    auto run_shell = [&] {
      std::error_code ignored;
      fs::remove(singles_file, ignored);
      shell_round = measure({BENCH_SHELL}, env, reports, true, singles_file);
    };
    auto run_mini = [&] { mini_round = measure({kMiniBrowser, page_url}, env, reports, false, {}); };
    // Whichever starts second finds the files the first one read in the
    // page cache; alternating the order shares that out.
    if (i % 2 == 0) {
      run_shell();
      run_mini();
    } else {
      run_mini();
      run_shell();
    }
    if (shell_round) {
      shell_ms.push_back(shell_round->startup_ms);
      shell_rss.push_back(shell_round->rss_kib);
      std::lock_guard<std::mutex> l(reports.mutex);
      if (reports.results && reports.results->contains("error")) {
        std::fprintf(stderr, "the page's samples failed: %s\n", (*reports.results)["error"].dump().c_str());
      } else if (reports.results && reports.results->is_object()) {
        per_sample = reports.results->value("perSample", 0);
        fetches_per_sample = reports.results->value("fetchesPerSample", 0);
        for (const Json& v : (*reports.results)["invokes"]) invokes.push_back(v.get<double>());
        for (const Json& v : (*reports.results)["fetches"]) fetches.push_back(v.get<double>());
      }
      Json timed = Json::parse(slurp(singles_file), nullptr, false);
      if (timed.is_object() && !timed.contains("error")) {
        for (const Json& v : timed["withInvoke"]) singles.push_back(v.get<double>());
        for (const Json& v : timed["withoutInvoke"]) carriers.push_back(v.get<double>());
      } else if (timed.is_object()) {
        std::fprintf(stderr, "single invokes failed: %s\n", timed["error"].dump().c_str());
      }
    }
    if (mini_round) {
      mini_ms.push_back(mini_round->startup_ms);
      mini_rss.push_back(mini_round->rss_kib);
    }
    if (shell_round && mini_round) ratios.push_back(shell_round->startup_ms / mini_round->startup_ms);
  }
  server.stop();
  listener.join();
  std::error_code ec;
  fs::remove_all(home, ec);

  if (ratios.empty()) {
    std::fprintf(stderr, "bench_startup: no complete round\n");
    return 1;
  }
  auto med_l = [](std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
  };
  double s = median(shell_ms), m = median(mini_ms);
  double sr = med_l(shell_rss) / 1024.0, mr = med_l(mini_rss) / 1024.0;
  std::printf("load average (1, 5, 15 min) before: %s, after: %s\n", load_before.c_str(), load_average().c_str());
  std::printf(
      "startup (exec to first script), medians of %zu rounds: druvo %.1f ms, MiniBrowser %.1f ms; "
      "paired ratio median %.2f (rounds' ratios from %.2f to %.2f)\n",
      ratios.size(), s, m, median(ratios), *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()));
  std::printf("resident memory with web processes: druvo %.1f MiB, MiniBrowser %.1f MiB, ratio %.2f\n", sr, mr,
              sr / mr);
  if (!invokes.empty() && !fetches.empty()) {
    std::printf(
        "invoke round trip, page clock (%zu samples, each the mean of %d invokes): median %.3f ms, "
        "p99 %.3f ms\n",
        invokes.size(), per_sample, median(invokes), percentile(invokes, 0.99));
    std::printf(
        "loopback fetch from the same page (%zu samples of %d): median %.3f ms, p99 %.3f ms; "
        "invoke/fetch median ratio %.2f\n",
        fetches.size(), fetches_per_sample, median(fetches), percentile(fetches, 0.99),
        median(invokes) / median(fetches));
  } else {
    std::printf("invoke round trip: the page reported no results\n");
  }
  if (!singles.empty() && !carriers.empty()) {
    // Each single rides on a page function; the same function without the
    // invoke, run alternately with it, is what the carrier itself costs.
    std::printf(
        "single invokes, shell clock (%zu, each in a page function of its own): median %.3f ms, p99 %.3f ms, "
        "max %.3f ms; the page function alone: median %.3f ms, p99 %.3f ms\n",
        singles.size(), median(singles), percentile(singles, 0.99), *std::max_element(singles.begin(), singles.end()),
        median(carriers), percentile(carriers, 0.99));
  }
  return 0;
}
