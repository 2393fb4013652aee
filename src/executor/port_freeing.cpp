/*
 * Sorts the listeners of a port into processes to end and listeners to report, ends the first
 * group and puts the second into words. plan_freeing decides from its arguments alone, while
 * free_port queries the system and acts on the plan.
 */
#include "executor/port_freeing.hpp"

#include "platform/self_process.hpp"

namespace druvo::executor {

FreeingPlan plan_freeing(const std::vector<platform::PortListener>& listeners, platform::UserId me,
                         platform::ProcessId self) {
  FreeingPlan plan;
  // Remembers reported holders, so a process with several sockets appears once. Listeners without
  // a known pid share one empty entry.
  std::set<std::optional<platform::ProcessId>> reported;
  for (const auto& l : listeners) {
    bool ours = l.socket_uid == me && l.pid && l.process_uid && *l.process_uid == me;
    if (ours) {
      // Our own process is neither ended nor reported, even when it holds the port.
      if (*l.pid != self) plan.to_end.insert(*l.pid);
      continue;
    }
    // A socket of ours whose holder cannot be seen or read is nobody's to end,
    // and no other user's either.
    bool others = l.socket_uid != me || (l.process_uid && *l.process_uid != me);
    if (others && reported.insert(l.pid).second) plan.foreign.push_back(l.pid);
  }
  return plan;
}

std::string describe_foreign(std::uint16_t port, const std::vector<std::optional<platform::ProcessId>>& foreign) {
  if (foreign.empty()) return "";
  std::string pids;
  for (const auto& pid : foreign) {
    // An unseen pid adds nothing to the list, but the sentence is still returned: 7, none and 9
    // give " (pid 7, pid 9)".
    if (!pid) continue;
    pids += pids.empty() ? " (pid " : ", pid ";
    pids += std::to_string(*pid);
  }
  if (!pids.empty()) pids += ")";
  return "port " + std::to_string(port) + " is held by another user's process" + pids + ", which was left running";
}

std::string free_port(std::uint16_t port, std::chrono::milliseconds grace) {
  auto plan = plan_freeing(platform::port_listeners(port), platform::current_user_id(),
                           static_cast<platform::ProcessId>(platform::current_process_id()));
  // The outcome of each ending is ignored, so a process of ours that could not be ended does not
  // appear in the returned text.
  for (platform::ProcessId pid : plan.to_end) (void)platform::end_process(pid, grace);
  return describe_foreign(port, plan.foreign);
}

}  // namespace druvo::executor
