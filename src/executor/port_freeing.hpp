#pragma once
// Freeing the executor's port from whatever listens on it: a process of
// this user is ended; one of another user is left alone and reported.
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/port_owner.hpp"

namespace druvo::executor {

struct FreeingPlan {
  std::set<platform::ProcessId> to_end;                     // this user's processes, never this one
  std::vector<std::optional<platform::ProcessId>> foreign;  // another user's listeners (pid when seen)
};

FreeingPlan plan_freeing(const std::vector<platform::PortListener>& listeners, platform::UserId me,
                         platform::ProcessId self);

// "port <port> is held by another user's process (pid <n>[, pid <m>…]),
// which was left running"; "" when `foreign` is empty.
std::string describe_foreign(std::uint16_t port, const std::vector<std::optional<platform::ProcessId>>& foreign);

// Ends this user's listeners of `port` (SIGTERM, SIGKILL after `grace`) and
// answers the description of those left running.
std::string free_port(std::uint16_t port, std::chrono::milliseconds grace);

}  // namespace druvo::executor
