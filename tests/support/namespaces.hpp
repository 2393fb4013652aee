#pragma once
// Running a piece of a test where the file system misbehaves: in a child
// process with a mount namespace of its own (and a user namespace when the
// test does not run as root), on a small tmpfs that can be filled or made
// read-only. And files given to another user, for the cases that need a
// second user (root only).
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace druvo::testing {

struct IsolatedRun {
  // Set when the kernel refused the namespaces or the mount: why.
  std::optional<std::string> refused;
  // What the body answered; "crashed: ..." when the child did not end well.
  std::string answer;
};

// Mounts a tmpfs of `kib` KiB on `where` (which must exist) in a child
// process of its own and answers what `body` returns there. The mount is
// gone with the child; nothing outside sees it.
IsolatedRun run_on_small_tmpfs(const std::filesystem::path& where, std::size_t kib,
                               const std::function<std::string()>& body);

// For a body: fills the file system holding `folder` with a file in it
// until no byte more fits; answers that file's path.
std::filesystem::path fill_file_system(const std::filesystem::path& folder);
// For a body: makes the tmpfs on `where` read-only, or writable again.
bool remount(const std::filesystem::path& where, bool read_only);

// A user id that is not this process's, for files of "another user".
inline constexpr uid_t kOtherUser = 65534;
// Gives `path` (not following a link) to kOtherUser; false when this
// process may not (it is not root), and the test should then skip.
bool give_to_other_user(const std::filesystem::path& path);

}  // namespace druvo::testing
