#pragma once
#include <chrono>

#include "app_state.hpp"

namespace druvo {

// The exit steps: the local back end's child, then the executor's, then
// every agent in the map's order, each ended and waited for before the
// next; the agent map is emptied. An object whose lock is poisoned is left
// as it is. A child that has already died counts as done. Main thread.
void shutdown_children(AppState& state, std::chrono::milliseconds grace = std::chrono::milliseconds(3000));

}  // namespace druvo
