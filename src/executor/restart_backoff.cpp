/*
 * Counts quick ends in a row and turns the count into a wait before the next start.
 */
#include "executor/restart_backoff.hpp"

#include <algorithm>

namespace druvo::executor {

std::chrono::milliseconds RestartBackoff::after_exit(std::chrono::milliseconds uptime) {
  if (uptime >= rule_.stable_uptime) quick_exits_ = 0;
  int earlier = quick_exits_;
  // The cap keeps the counter from overflowing; the wait has long reached its limit by then.
  if (quick_exits_ < 64) ++quick_exits_;
  if (earlier == 0) return std::chrono::milliseconds(0);
  std::chrono::milliseconds wait = rule_.first;
  // With the default rule, one earlier quick end waits 1 s, two wait 2 s, and six reach 32 s,
  // which is cut to 30 s.
  for (int i = 1; i < earlier && wait < rule_.most; ++i) wait *= 2;
  return std::min(wait, rule_.most);
}

}  // namespace druvo::executor
