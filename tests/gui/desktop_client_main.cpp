// The windowed client with the real user interface, built for the local test
// back end, for the desktop client's end-to-end test. It differs from
// `druvo` only where a test must stand in for the outside world:
//  - the update feed and its signing key come from DRUVO_TEST_UPDATE_FEED
//    and DRUVO_TEST_UPDATE_PUBKEY (Base64 of a minisign public-key file);
//  - once the window exists it answers page functions on a loopback port
//    written, with a one-time token, to the file DRUVO_TEST_PROBE_FILE; in
//    the main window, or in the window a request's X-Probe-Window names.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "asset_table_data.hpp"
#include "core/json.hpp"
#include "platform/atomic_file.hpp"
#include "platform/random.hpp"
#include "run_windowed.hpp"

namespace druvo::generated {
const AssetTableData& desktop_test_asset_table();
}

namespace {

using namespace std::chrono_literals;

std::string env_text(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string hex_token() {
  std::string out;
  for (int i = 0; i < 2; ++i) {
    auto n = druvo::platform::random_u64();
    if (!n) return {};
    char part[17];
    std::snprintf(part, sizeof part, "%016llx", static_cast<unsigned long long>(*n));
    out += part;
  }
  return out;
}

// POST /call with the function body; the answer is the awaited value as
// JSON, or 500 with the error.
class PageProbe {
 public:
  void start(druvo::PageFunctionRunner run, const std::string& file) {
    token_ = hex_token();
    server_.Post("/call", [run, this](const httplib::Request& req, httplib::Response& res) {
      if (token_.empty() || req.get_header_value("X-Probe-Token") != token_) {
        res.status = 403;
        return;
      }
      auto answer = std::make_shared<std::promise<druvo::Result<std::string>>>();
      auto future = answer->get_future();
      std::string window = req.has_header("X-Probe-Window") ? req.get_header_value("X-Probe-Window") : "main";
      run(window, req.body, [answer](druvo::Result<std::string> r) { answer->set_value(std::move(r)); });
      if (future.wait_for(60s) != std::future_status::ready) {
        res.status = 504;
        res.set_content("the page did not answer within 60 s", "text/plain");
        return;
      }
      auto r = future.get();
      if (r) {
        res.set_content(*r, "application/json");
      } else {
        res.status = 500;
        res.set_content(r.error(), "text/plain");
      }
    });
    int port = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    druvo::Json where{{"port", port}, {"token", token_}};
    if (auto written = druvo::platform::write_file_atomically(file, where.dump(), 0600); !written) {
      std::fprintf(stderr, "[desktop-test] cannot write %s: %s\n", file.c_str(), written.error().c_str());
    }
  }
  ~PageProbe() {
    if (thread_.joinable()) {
      server_.stop();
      thread_.join();
    }
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::string token_;
};

}  // namespace

int main(int argc, char** argv) {
  druvo::WindowedRunOptions options;
  options.assets = &druvo::generated::desktop_test_asset_table();
  options.backend_url = DRUVO_DESKTOP_TEST_BACKEND;
  std::string feed = env_text("DRUVO_TEST_UPDATE_FEED");
  if (!feed.empty())
    options.updates = druvo::WindowedRunOptions::UpdateSource{{feed}, env_text("DRUVO_TEST_UPDATE_PUBKEY")};
  PageProbe probe;
  std::string probe_file = env_text("DRUVO_TEST_PROBE_FILE");
  if (!probe_file.empty()) {
    options.on_started = [&probe, probe_file](druvo::PageFunctionRunner run) {
      probe.start(std::move(run), probe_file);
    };
  }
  return druvo::run_windowed(options, argc, argv);
}
