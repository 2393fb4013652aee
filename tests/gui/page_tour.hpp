#pragma once
// A day's use of the signed-in main window, as its window test and bench_day
// drive it: every sidebar page in turn, a task's drawer opened and closed
// on the board every tenth switch; and what the client's processes hold
// and spend meanwhile, read from /proc.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "gui/desktop_session.hpp"

namespace druvo::gui_testing {

class PageTour {
 public:
  explicit PageTour(Page& page) : page_(page) {}

  // Reads the sidebar's pages; false when it lists none.
  bool read_pages();
  const std::vector<std::string>& pages() const { return pages_; }

  // Opens the sidebar page `id` as a click does and waits until its own
  // content shows (the old page faded out, the new one in, no loading
  // placeholder); the
  // error when it did not within 20 s.
  std::string open(const std::string& id);
  // Opens the first task's drawer on the board and closes it again.
  std::string open_and_close_drawer();
  // The next switch: the next page in turn, or on every tenth the board
  // with a task's drawer.
  std::string step();
  int steps() const { return steps_; }

 private:
  Page& page_;
  std::vector<std::string> pages_;
  int steps_ = 0;
  std::size_t next_ = 0;
};

// Resident memory of the processes below `root`, by name, in MiB.
std::map<std::string, double> resident_mib(int root);
double sum(const std::map<std::string, double>& by_name);
// Processor time of the processes below `root` over `window`, by name, in
// per cent of one core.
std::map<std::string, double> processor_share(int root, std::chrono::milliseconds window);
// The machine's load average over 1, 5 and 15 minutes.
std::string load_average();

}  // namespace druvo::gui_testing
