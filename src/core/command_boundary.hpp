#pragma once
// The one place where an exception that a command's work lets out becomes
// that command's error text. Everything a page message can reach (program
// commands, the shell's services, work on the runtime's threads) answers
// through here, so no exception crosses into the toolkit's callbacks or
// ends a worker thread.
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace druvo {

// The text of the exception being handled: its message, or "<what>
// failed" for one that carries none. Only inside a catch block.
std::string current_failure_text(std::string_view what) noexcept;

// `body()` (a CommandResult), or the error text of what it threw.
template <class Body>
CommandResult answer_or_failure(std::string_view what, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return make_error(ErrorCode::platform, current_failure_text(what));
  }
}

// Runs `body`, which answers on its own; what it throws goes to `on_failure`
// as an error (and is dropped if that throws too).
template <class Body, class OnFailure>
void run_or_report(std::string_view what, Body&& body, OnFailure&& on_failure) noexcept {
  try {
    body();
  } catch (...) {
    try {
      on_failure(make_error(ErrorCode::platform, current_failure_text(what)));
    } catch (...) {
    }
  }
}

}  // namespace druvo
