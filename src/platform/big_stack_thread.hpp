#pragma once
// Running one piece of work on a thread of its own with a given stack size
// and waiting for it.
#include <cstddef>
#include <functional>

#include "core/result.hpp"

namespace druvo::platform {

inline constexpr std::size_t kContextStackBytes = 8 * 1024 * 1024;

// Runs `work` on a new thread whose stack is `stack_bytes` and joins it.
// Fails with "unable to create thread with 8MiB stack: <system error>" when
// the thread cannot be created (the text names the size asked for). An
// exception that `work` lets out is rethrown here after the join.
Result<void> run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace druvo::platform
