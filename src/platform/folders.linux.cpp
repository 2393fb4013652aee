/*
 * Finds the current user's folders, and creates or swaps folders. Each lookup asks the user's own
 * setting first and then falls back; the data and documents folders build on the home folder when
 * their own source gives nothing. A setting counts only when it starts with a slash, so a relative
 * value is treated as unset. The lookups only build paths and do not test that the folders exist.
 */
#include "platform/folders.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/environment.hpp"
#include "platform/process.hpp"

namespace druvo::platform {

std::optional<std::filesystem::path> home_folder() {
  if (auto home = env_get("HOME"); home && !home->empty() && home->front() == '/') {
    return std::filesystem::path(*home);
  }
  // sysconf answers -1 when it knows no limit, and 16384 bytes are used then. An entry too long
  // for the buffer makes the lookup fail, which ends in none.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A return of 0 with no entry found means that the database does not know the user, so both are
  // tested.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found != nullptr && found->pw_dir != nullptr &&
      found->pw_dir[0] == '/') {
    // pw_dir points into the local buffer; the path takes a copy before that goes.
    return std::filesystem::path(found->pw_dir);
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> app_data_folder(const std::string& identifier) {
  if (auto xdg = env_get("XDG_DATA_HOME"); xdg && !xdg->empty() && xdg->front() == '/') {
    return std::filesystem::path(*xdg) / identifier;
  }
  auto home = home_folder();
  if (!home) return std::nullopt;
  return *home / ".local" / "share" / identifier;
}

std::optional<std::filesystem::path> documents_folder() {
  auto home = home_folder();
  RunOptions opts;
  opts.timeout = std::chrono::milliseconds(2000);
  auto out = run_capture({"xdg-user-dir", "DOCUMENTS"}, opts);
  if (out.ok() && out->exit_code == 0) {
    // The line end the program prints would otherwise become part of the folder's name.
    std::string text = out->stdout_text;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // xdg-user-dir answers the home folder itself when DOCUMENTS is unset.
    if (!text.empty() && text.front() == '/' && (!home || std::filesystem::path(text) != *home)) {
      return std::filesystem::path(text);
    }
  }
  if (!home) return std::nullopt;
  return *home / "Documents";
}

Result<void> create_private_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return {};
  std::error_code ec;
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    // An error is not looked at here, since mkdir below then fails and gives the reason. Parents
    // made here get the default permissions; only the last folder gets 0700.
    std::filesystem::create_directories(folder.parent_path(), ec);
  }
  if (::mkdir(folder.c_str(), 0700) != 0) {
    if (errno != EEXIST)
      return make_error(ErrorCode::io, "cannot create " + folder.string() + ": " + std::strerror(errno));
    // EEXIST is also the answer for a file or a dangling link. Links are followed here, so a link
    // to a folder is accepted.
    if (!std::filesystem::is_directory(folder, ec))
      return make_error(ErrorCode::refused, folder.string() + " is not a folder");
  }
  return {};
}

Result<void> exchange_folders(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
    return make_error(ErrorCode::io, std::strerror(errno));
  return {};
}

}  // namespace druvo::platform
