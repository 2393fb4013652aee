#pragma once
// Reading a whole file only when it is a regular file. The file is opened
// without waiting, so a FIFO, a device or a socket in its place is turned
// away at once instead of holding the reader; a link in its place is
// followed or refused as the caller asks. Any thread.
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

struct RegularFileRules {
  std::size_t max_bytes = std::numeric_limits<std::size_t>::max();
  bool follow_link = false;  // false: a link in the file's place is refused
  bool own_only = false;     // true: a file of another user's is refused
};

// The bytes of the file `name` in the open folder `folder`; `shown` is its
// path for the error texts. None when it does not exist; an error
// "<shown> is not a regular file", "<shown> belongs to another user",
// "<shown> is larger than <n> bytes" or "<shown> cannot be read: <reason>".
Result<std::optional<std::string>> read_regular_file_in(NativeHandle folder, const std::string& name,
                                                        const std::filesystem::path& shown,
                                                        const RegularFileRules& rules);
// The same for the file at `path`.
Result<std::optional<std::string>> read_regular_file(const std::filesystem::path& path, const RegularFileRules& rules);

}  // namespace druvo::platform
