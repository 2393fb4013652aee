#pragma once
// Replacing a file's whole content so that readers see the old bytes or the
// new ones, never a mix: a temporary file beside it, flushed, then renamed
// over it. The temporary gets a random name and is created only when
// nothing of that name exists (no link is followed), so no one else can
// have put it there or have it point elsewhere. Any thread.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "platform/owned_handle.hpp"

namespace druvo::platform {

// Writes `bytes` to `path` through a temporary file created with `mode`;
// fails with "cannot write <path>: <reason>", leaving the old file as it
// was.
Result<void> write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                   std::uint32_t mode = 0600);
// The same for the file `name` in the open folder `folder`; `shown` is its
// path for the error text.
Result<void> write_file_atomically_in(NativeHandle folder, const std::string& name, const std::filesystem::path& shown,
                                      std::string_view bytes, std::uint32_t mode);

// A new file named `prefix` followed by 16 random hexadecimal digits in
// `folder`, created with `mode` only when nothing of that name exists (a
// link there is not followed); its name is put in `name`.
Result<OwnedHandle> create_unguessable_file(NativeHandle folder, const std::string& prefix, std::uint32_t mode,
                                            std::string& name);

// Removes what writers of `name` in `folder` that were killed mid-write
// left beside it: their temporary files, or links in their place. Call only
// while holding the lock every writer of the file takes.
void remove_leftover_temporaries_in(NativeHandle folder, const std::string& name);

}  // namespace druvo::platform
