#pragma once
// This process's standard output and standard error as files it writes
// to: whatever they were pointed at when the process started.
#include <cstdint>
#include <optional>
#include <string_view>

namespace druvo::platform {

enum class StandardStream { Output, Error };

// Writes all of `text`, going on after interruptions; a closed or full
// stream loses the rest, nothing more.
void write_all(StandardStream stream, std::string_view text);

// The stream's size when it is a regular file; none for a terminal, a pipe
// or a stream whose state cannot be read.
std::optional<std::uint64_t> regular_file_size(StandardStream stream);

// Empties the stream when it is a regular file; true when it did.
bool truncate_regular_file(StandardStream stream);

}  // namespace druvo::platform
