#pragma once
// Handing an address or a folder to the desktop's default application.
#include <string>

#include "core/result.hpp"

namespace druvo::platform {

// Starts `xdg-open` with `target` as its one argument (never through a
// shell) and does not wait for it; the child is reaped in the background.
// Fails only when the program cannot be started. Any thread.
Result<void> open_with_desktop(const std::string& target);

}  // namespace druvo::platform
