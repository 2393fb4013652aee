// The windowed shell serving the bench page. With BENCH_SINGLES_FILE set it
// also times single invokes with this process's clock, which the page's
// coarse one cannot: once the page has finished its own samples, it runs
// page functions one after another, alternately one that makes a single
// invoke and one that makes none, and writes both series of round trips
// (in milliseconds) to that file.
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "asset_table_data.hpp"
#include "core/json.hpp"
#include "platform/atomic_file.hpp"
#include "run_windowed.hpp"

namespace druvo::generated {
const AssetTableData& bench_startup_asset_table();
}

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSinglePairs = 1000;
constexpr const char* kWithInvoke =
    "await window.__DRUVO_INTERNALS__.invoke('config_get', { key: 'benchPort' }); return 1;";
constexpr const char* kWithoutInvoke = "return 1;";

struct Singles {
  druvo::PageFunctionRunner run;
  std::string file;
  std::vector<double> with_invoke;
  std::vector<double> without_invoke;

  // One page function, then the next from its answer, on the main loop.
  static void step(std::shared_ptr<Singles> self) {
    std::size_t done = self->with_invoke.size() + self->without_invoke.size();
    if (done == 2 * kSinglePairs) return self->write();
    bool invoke = done % 2 == 0;
    auto started = Clock::now();
    self->run("main", invoke ? kWithInvoke : kWithoutInvoke, [self, invoke, started](druvo::Result<std::string> r) {
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
      if (!r) return self->write(r.error());
      (invoke ? self->with_invoke : self->without_invoke).push_back(ms);
      step(self);
    });
  }

  void write(const std::string& error = {}) {
    druvo::Json out{{"withInvoke", with_invoke}, {"withoutInvoke", without_invoke}};
    if (!error.empty()) out["error"] = error;
    (void)druvo::platform::write_file_atomically(file, out.dump());
  }
};

}  // namespace

int main(int argc, char** argv) {
  druvo::WindowedRunOptions options;
  options.assets = &druvo::generated::bench_startup_asset_table();
  const char* singles_file = std::getenv("BENCH_SINGLES_FILE");
  if (singles_file != nullptr && *singles_file != '\0') {
    std::string file = singles_file;
    options.on_started = [file](druvo::PageFunctionRunner run) {
      auto singles = std::make_shared<Singles>();
      singles->run = run;
      singles->file = file;
      // The page's own samples first, so the two never overlap. The window
      // may still show its first blank document, so this asks until the
      // bench page says it is done.
      std::thread([singles] {
        using namespace std::chrono_literals;
        for (auto until = Clock::now() + 120s; Clock::now() < until; std::this_thread::sleep_for(100ms)) {
          auto answer = std::make_shared<std::promise<bool>>();
          auto done = answer->get_future();
          singles->run("main", "return window.__benchSamplesFinished === true;",
                       [answer](druvo::Result<std::string> r) { answer->set_value(r && *r == "true"); });
          if (done.wait_for(5s) == std::future_status::ready && done.get()) {
            return singles->run("main", "return 1;", [singles](druvo::Result<std::string>) { Singles::step(singles); });
          }
        }
        singles->write("the bench page never finished its samples");
      }).detach();
    };
  }
  return druvo::run_windowed(options, argc, argv);
}
