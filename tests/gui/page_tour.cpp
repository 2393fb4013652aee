/*
 * Drives the page through a tour of stops and reads what the processes below a given pid use. Each
 * page action is a script call whose answer becomes an empty string on success or the error text,
 * and the first error ends the warm round. read_pages has to come first, then warm_round, which
 * records the stops that step later cycles through. The readings at the end of the file are
 * independent of the tour and work from process snapshots.
 */
#include "gui/page_tour.hpp"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/json.hpp"
#include "support/process_tree.hpp"
#include "support/temp_home.hpp"

namespace druvo::gui_testing {
namespace {

// Only a JSON true counts as success; another answer is returned as its JSON text, so a string
// keeps its quotes.
std::string outcome(const Json& answer) { return answer == Json(true) ? std::string() : answer.dump(); }

}  // namespace

PageTour::PageTour(Page& page)
    : page_(page), script_(testing::read_file(std::filesystem::path(DRUVO_SOURCE_DIR) / "tests/gui/page_tour.js")) {}

// The script's text goes along with each call, so no call relies on an earlier one having defined
// druvoTour.
Json PageTour::run(const std::string& call) { return page_.call(script_ + "\nreturn await druvoTour." + call + ";"); }

bool PageTour::read_pages() {
  Json ids = run("sidebarPages()");
  pages_.clear();
  if (ids.is_array()) {
    for (const auto& id : ids) pages_.push_back(id.get<std::string>());
  }
  return !pages_.empty();
}

// Dumping the id as JSON quotes and escapes it into a valid script literal.
std::string PageTour::open(const std::string& id) { return outcome(run("open(" + Json(id).dump() + ")")); }

std::string PageTour::open_section(const std::string& label) {
  return outcome(run("openSection(" + Json(label).dump() + ")"));
}

std::string PageTour::open_and_close_drawer() { return outcome(run("drawer()")); }

std::string PageTour::visit(const Stop& stop) {
  // A section is opened on the settings page, which the drawer's visit may
  // have left; a click on the page already shown changes nothing.
  std::string failed = stop.section ? open("settings") : open(stop.name);
  if (failed.empty() && stop.section) failed = open_section(stop.name);
  return failed.empty() ? failed : (stop.section ? "settings section " : "") + stop.name + ": " + failed;
}

std::string PageTour::warm_round() {
  stops_.clear();
  for (const auto& id : pages_) {
    stops_.push_back({false, id});
    if (std::string failed = visit(stops_.back()); !failed.empty()) return failed;
    // The sections are asked for right after the visit to settings, while that page is still the
    // one shown.
    if (id != "settings") continue;
    Json labels = run("sections()");
    if (!labels.is_array() || labels.empty()) return "the settings page lists no sections";
    for (const auto& label : labels) {
      stops_.push_back({true, label.get<std::string>()});
      if (std::string failed = visit(stops_.back()); !failed.empty()) return failed;
    }
  }
  std::string failed = open("tasks");
  if (!failed.empty()) return "tasks: " + failed;
  return open_and_close_drawer();
}

std::string PageTour::step() {
  ++steps_;
  // The drawer's turn leaves next_ alone, so no stop is skipped: step 9 visits stop 8, step 10
  // opens the drawer and step 11 visits stop 9.
  if (steps_ % 10 == 0) {
    std::string failed = open("tasks");
    return failed.empty() ? open_and_close_drawer() : "tasks: " + failed;
  }
  return visit(stops_[next_++ % stops_.size()]);
}

std::map<std::string, double> resident_mib(int root) {
  std::map<std::string, double> by_name;
  for (const auto& [pid, info] : testing::process_tree(root, testing::read_processes())) {
    by_name[info.name] += static_cast<double>(info.rss_kib) / 1024;
  }
  return by_name;
}

std::map<std::string, double> settled_resident_mib(int root) {
  using namespace std::chrono_literals;
  constexpr auto kEvery = 500ms;
  constexpr std::size_t kSteady = 7;  // readings, the first and last 3 s apart
  const auto give_up = std::chrono::steady_clock::now() + 30s;
  std::vector<double> totals;
  auto now = resident_mib(root);
  totals.push_back(sum(now));
  while (std::chrono::steady_clock::now() < give_up) {
    if (totals.size() >= kSteady) {
      // The spread of the last seven readings is compared, not just the first and last, so a rise
      // and fall in between also counts as movement.
      auto [low, high] = std::minmax_element(totals.end() - kSteady, totals.end());
      if (*high - *low < 1.0) break;
    }
    std::this_thread::sleep_for(kEvery);
    now = resident_mib(root);
    totals.push_back(sum(now));
  }
  return now;
}

double sum(const std::map<std::string, double>& by_name) {
  double total = 0;
  for (const auto& [name, value] : by_name) total += value;
  return total;
}

std::map<std::string, double> processor_share(int root, std::chrono::milliseconds window) {
  auto before = testing::process_tree(root, testing::read_processes());
  auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(window);
  auto after = testing::process_tree(root, testing::read_processes());
  // Divides by the time that really passed, second snapshot included, as the sleep may overrun the
  // window.
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::map<std::string, double> share;
  for (const auto& [pid, info] : after) {
    auto was = before.find(pid);
    // A process that began within the window counts from zero, and one that ended in it is left
    // out. Half a second used over 2 s gives 25.
    double used = info.cpu_seconds - (was == before.end() ? 0 : was->second.cpu_seconds);
    share[info.name] += 100 * used / seconds;
  }
  return share;
}

std::string load_average() {
  std::string text = testing::read_file("/proc/loadavg");
  // Finds the third space, so "0.52 0.58 0.59 1/467 9999" is cut to "0.52 0.58 0.59".
  auto cut = text.find(' ', text.find(' ', text.find(' ') + 1) + 1);
  return cut == std::string::npos ? text : text.substr(0, cut);
}

}  // namespace druvo::gui_testing
