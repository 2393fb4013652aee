#pragma once
// A day's use of the signed-in main window, as its window test and bench_day
// drive it: every sidebar page in turn, each settings section in turn after
// the settings page, and on every tenth switch the board with a task's
// drawer, each of its tabs opened (its chat and its agent page among them)
// before it closes; and what the client's processes hold and spend
// meanwhile, read from /proc.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "gui/desktop_session.hpp"

namespace druvo::gui_testing {

class PageTour {
 public:
  // The steps run in the page are those of page_tour.js.
  explicit PageTour(Page& page);

  // Reads the sidebar's pages; false when it lists none.
  bool read_pages();
  const std::vector<std::string>& pages() const { return pages_; }

  // Opens the sidebar page `id` as a click does and waits until its own
  // content shows (the old page faded out, the new one in, no loading
  // placeholder); the error when it did not within 20 s.
  std::string open(const std::string& id);
  // On the settings page: opens the section labelled `label` and waits
  // until its panel has loaded; the error when it did not within 20 s.
  std::string open_section(const std::string& label);
  // Opens the first task's drawer on the board, each of its tabs in turn,
  // and closes it again.
  std::string open_and_close_drawer();
  // Every stop of the tour once (every page, every settings section) and
  // the drawer; reads the settings sections on the way.
  std::string warm_round();
  // The next switch: the next page or settings section in turn, or on
  // every tenth the board with a task's drawer.
  std::string step();
  int steps() const { return steps_; }
  // The stops a round of steps goes through: the pages and the sections;
  // one's name, and a visit to it.
  std::size_t stops() const { return stops_.size(); }
  std::string stop_name(std::size_t i) const { return (stops_[i].section ? "settings: " : "") + stops_[i].name; }
  std::string visit(std::size_t i) { return visit(stops_[i]); }

 private:
  struct Stop {
    bool section = false;  // a settings section rather than a page
    std::string name;
  };
  std::string visit(const Stop& stop);
  // The awaited value of `druvoTour.<call>` in the page.
  Json run(const std::string& call);

  Page& page_;
  std::string script_;
  std::vector<std::string> pages_;
  std::vector<Stop> stops_;
  int steps_ = 0;
  std::size_t next_ = 0;
};

// Resident memory of the processes below `root`, by name, in MiB.
std::map<std::string, double> resident_mib(int root);
// The same once it has settled: read every 500 ms until the sum has moved
// less than 1 MiB over 3 s (the engines collect and give back what the last
// page left behind for a few seconds after it shows), or after 30 s.
std::map<std::string, double> settled_resident_mib(int root);
double sum(const std::map<std::string, double>& by_name);
// Processor time of the processes below `root` over `window`, by name, in
// per cent of one core.
std::map<std::string, double> processor_share(int root, std::chrono::milliseconds window);
// The machine's load average over 1, 5 and 15 minutes.
std::string load_average();

}  // namespace druvo::gui_testing
