#pragma once
// How long to wait before starting the executor again after it ended by
// itself: at once the first time, then 1 s, doubling up to 30 s while it
// keeps ending soon after each start. One that stayed up for a while
// before it ended starts the count afresh.
#include <chrono>

namespace druvo::executor {

struct BackoffRule {
  std::chrono::milliseconds first{1000};  // the wait after the second quick end in a row
  std::chrono::milliseconds most{30000};
  // An executor that ran at least this long before it ended was not
  // "dying again": its end is treated as the first.
  std::chrono::milliseconds stable_uptime{60000};
};

class RestartBackoff {
 public:
  explicit RestartBackoff(BackoffRule rule = {}) : rule_(rule) {}

  // The executor ended after running for `uptime`: the wait before the
  // next start.
  std::chrono::milliseconds after_exit(std::chrono::milliseconds uptime);

 private:
  BackoffRule rule_;
  int quick_exits_ = 0;  // ends in a row, each soon after its start
};

}  // namespace druvo::executor
