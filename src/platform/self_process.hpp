#pragma once
// This process itself: where its program file lies and its id. Any thread.
#include <cstdint>
#include <filesystem>

#include "core/result.hpp"

namespace druvo::platform {

// The full path of this process's program file, or the system's error text.
Result<std::filesystem::path> current_executable();

std::uint32_t current_process_id();

}  // namespace druvo::platform
