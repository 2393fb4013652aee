#pragma once
// The operating system's random source. Any thread may call it.
#include <cstdint>

#include "core/result.hpp"

namespace druvo::platform {

// 8 bytes from the system's random source, read as one unsigned number.
Result<std::uint64_t> random_u64();

}  // namespace druvo::platform
