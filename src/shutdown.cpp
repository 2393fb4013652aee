/*
 * Takes each child out of the shared state under its lock and ends it before going on to the next.
 */
#include "shutdown.hpp"

namespace druvo {
namespace {

template <class Slot>
void end_held_child(Slot& slot, std::chrono::milliseconds grace) {
  auto lock = slot.lock();
  if (lock.poisoned()) return;
  std::optional<platform::ChildProcess> child = std::move(*lock);
  // A moved-from optional still holds a value, so the slot is emptied explicitly; later readers
  // then find no child.
  lock->reset();
  if (child && child->valid()) (void)child->terminate_and_wait(grace);
}

}  // namespace

void shutdown_children(AppState& state, std::chrono::milliseconds grace) {
  end_held_child(state.convex, grace);
  end_held_child(state.executor, grace);
  auto lock = state.agents.lock();
  if (lock.poisoned()) return;
  for (auto& [id, child] : *lock) {
    if (child.valid()) (void)child.terminate_and_wait(grace);
  }
  lock->clear();
}

}  // namespace druvo
