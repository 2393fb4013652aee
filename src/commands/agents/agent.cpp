// start_agent, stop_agent, list_running_agents.
#include "commands/agents/agent.hpp"

#include "commands/agents/handlers.hpp"
#include "platform/child_release.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"

namespace druvo::commands {
namespace agent {

Result<std::string> start(AgentProcesses& agents, const std::string& agent_id, const std::string& script_path) {
  // tsx would read such a path as one of its own options.
  if (!script_path.empty() && script_path.front() == '-') {
    return make_error(ErrorCode::argument, "Failed to start agent: the script path must not begin with \"-\"");
  }
  // Held until the new child is in the map, so two calls with the same id cannot both pass the
  // count test and start a process.
  auto lock = agents.lock();
  if (lock.poisoned()) return make_error(ErrorCode::platform, kPoisonedLockText);
  if (lock->count(agent_id) != 0) return make_error(ErrorCode::busy, "Agent '" + agent_id + "' is already running");

  // Looked up before spawning so that a missing npx gives not_found instead of a spawn error.
  if (!platform::find_program("npx", platform::env_get("PATH").value_or(""))) {
    return make_error(ErrorCode::not_found, "Failed to start agent: program not found");
  }
  platform::SpawnOptions o;
  // Each item is an argument of its own, so a script path with spaces stays whole; the id comes
  // after the script and is passed on to it.
  o.argv = {"npx", "tsx", script_path, agent_id};
  o.in = platform::Stream::inherit();
  o.out = platform::Stream::inherit();
  o.err = platform::Stream::inherit();
  auto child = platform::spawn(o);
  if (!child) return with_context("Failed to start agent: ", std::move(child).take_error());
  // Read before the child is moved into the map, since child must not be used after that.
  platform::ProcessId pid = child->pid();
  lock->emplace(agent_id, std::move(*child));
  return "Started agent '" + agent_id + "' with PID " + std::to_string(pid);
}

Result<std::string> stop(AgentProcesses& agents, const std::string& agent_id) {
  auto lock = agents.lock();
  if (lock.poisoned()) return make_error(ErrorCode::platform, kPoisonedLockText);
  auto it = lock->find(agent_id);
  if (it == lock->end()) return make_error(ErrorCode::not_found, "Agent '" + agent_id + "' is not running");
  // Taken out of the map before the signal is sent, so the entry is gone even when terminate
  // fails: a second stop then reports "not running", and the id can be started again.
  platform::ChildProcess child = std::move(it->second);
  lock->erase(it);
  // An agent that has ended already counts as stopped.
  if (auto r = child.terminate(); !r) {
    platform::release_child(std::move(child));
    return with_context("Failed to kill agent: ", std::move(r).take_error());
  }
  // On both ways out the handle goes to a release function and is not simply dropped at the end of
  // this scope.
  platform::release_ending_child(std::move(child), kStopGrace);
  return "Stopped agent '" + agent_id + "'";
}

Result<std::vector<std::string>> list_running(AgentProcesses& agents) {
  auto lock = agents.lock();
  if (lock.poisoned()) return make_error(ErrorCode::platform, kPoisonedLockText);
  std::vector<std::string> running;
  for (auto it = lock->begin(); it != lock->end();) {
    // Dropping an ended agent frees its id for start, which goes by the map alone. erase returns
    // the next entry, so this branch must not advance the iterator again.
    if (it->second.try_wait()) {
      it = lock->erase(it);
    } else {
      running.push_back(it->first);
      ++it;
    }
  }
  return running;
}

}  // namespace agent

CommandResult start_agent(const CommandArgs& args, AppState& state) {
  // The command functions only unpack arguments and turn the typed result into JSON or its error;
  // locking and process handling stay in the agent namespace.
  auto r = agent::start(state.agents, args.text("agentId"), args.text("scriptPath"));
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

CommandResult stop_agent(const CommandArgs& args, AppState& state) {
  auto r = agent::stop(state.agents, args.text("agentId"));
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

CommandResult list_running_agents(const CommandArgs&, AppState& state) {
  auto r = agent::list_running(state.agents);
  if (!r) return std::move(r).take_error();
  return Json(*r);
}

}  // namespace druvo::commands
