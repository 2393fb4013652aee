#pragma once
// For the Linux platform sources only: a seam handle is a file descriptor.
#include "platform/owned_handle.hpp"

namespace druvo::platform {

inline int fd_of(const OwnedHandle& handle) { return static_cast<int>(handle.get()); }

}  // namespace druvo::platform
