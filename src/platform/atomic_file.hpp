#pragma once
// Replacing a file's whole content so that readers see the old bytes or the
// new ones, never a mix: a temporary file beside it, flushed, then renamed
// over it. Any thread.
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/result.hpp"

namespace druvo::platform {

// Writes `bytes` to `path` through a uniquely named temporary file created
// with `mode`; fails with "cannot write <path>: <reason>", leaving the old
// file as it was.
Result<void> write_file_atomically(const std::filesystem::path& path, const std::string& bytes,
                                   std::uint32_t mode = 0600);

// Removes the temporary files that writers of `path` killed mid-write left
// beside it. Call only while holding the lock every writer of `path` takes.
void remove_leftover_temporaries(const std::filesystem::path& path);

}  // namespace druvo::platform
