#pragma once
// Agent scripts run as child processes, at most one per agent id. Each runs
// in a process group of its own, so stopping an agent ends what it started.
#include <chrono>
#include <string>
#include <vector>

#include "app_state.hpp"
#include "core/result.hpp"

namespace druvo::commands::agent {

// How long a stopped agent has to end after SIGTERM before its group is killed.
inline constexpr std::chrono::milliseconds kStopGrace{3000};

// Runs `npx tsx <script_path> <agent_id>`: "Started agent '<id>' with PID <pid>".
Result<std::string> start(AgentProcesses& agents, const std::string& agent_id, const std::string& script_path);
// Ends the agent's process group: "Stopped agent '<id>'".
Result<std::string> stop(AgentProcesses& agents, const std::string& agent_id);
// The ids whose process still runs; entries of ended processes are dropped.
Result<std::vector<std::string>> list_running(AgentProcesses& agents);

}  // namespace druvo::commands::agent
