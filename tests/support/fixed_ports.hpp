#pragma once
// The ports a test cannot choose: the executor's own (3212), the local
// back end's (3210) a probe test listens on, and the one
// the desktop test build's interface calls its back end on. They belong to
// the machine, not to one checkout, so every test that takes them holds one
// machine-wide lock while it does: two test runs side by side (two clones,
// or a benchmark beside `make test`) then wait for each other instead of
// finding the port taken.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/file_lock.hpp"

namespace druvo::testing {

inline constexpr const char* kFixedPortsLock = "/tmp/druvo-fixed-ports.lock";

// Waits for the lock; holds it for the object's life. A lock that cannot
// be taken (a file another user made) is said on standard error and the
// test goes on as it would without one.
inline std::optional<platform::FileLock> hold_fixed_ports() {
  auto lock = platform::FileLock::acquire(kFixedPortsLock);
  if (!lock.ok()) {
    std::fprintf(stderr, "[fixed ports] no lock on %s: %s\n", kFixedPortsLock, lock.error().c_str());
    return std::nullopt;
  }
  return std::move(lock).value();
}

}  // namespace druvo::testing
