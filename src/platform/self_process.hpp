#pragma once
// This process itself: where its program file lies and its id. Any thread.
#include <cstdint>
#include <filesystem>

#include "core/result.hpp"

namespace druvo::platform {

// The full path of this process's program file, or the system's error text.
Result<std::filesystem::path> current_executable();

std::uint32_t current_process_id();

// The id of the process this one is a child of now (1 or a subreaper once
// the starting parent has gone).
std::uint32_t parent_process_id();

// A peer that goes away while this process writes to it makes the write
// fail instead of ending the process.
void ignore_broken_pipes();

// Replaces this process by `program` started with `argv` (null-terminated,
// argv[0] first), keeping its id and environment. Returns only when that
// failed, with the system's error text.
Error replace_process(const std::filesystem::path& program, char** argv);

}  // namespace druvo::platform
