/*
 * Finds who listens on a TCP port by reading /proc, and ends processes by signal. The search first
 * collects the port's listening sockets by inode from the kernel's two tables, then goes through
 * the descriptors of the processes for links to those inodes, and last adds the sockets for which
 * no holder turned up. Processes can vanish while they are looked at, so the helpers take missing
 * or malformed text as no answer rather than as an error. Ending a process is separate from the
 * search and needs only its id.
 */
#include "platform/port_owner.hpp"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace druvo::platform {
namespace fs = std::filesystem;
namespace {

// A file that cannot be opened gives an empty string; gone() relies on this.
std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs of blanks count as one separator, so "  0: A" gives "0:" and "A". The views point into the
// line, which must outlive them.
std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole text must be a number: "12a" and an empty text are refused.
template <class T>
bool parse_number(std::string_view text, T& out, int base) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  return ec == std::errc() && end == text.data() + text.size();
}

// The process's real and effective user, when both are the same user.
std::optional<uid_t> process_user(pid_t pid) {
  std::istringstream status(read_text("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Uid:", 0) != 0) continue;
    // The fields after "Uid:" are the real, effective, saved and file system user, in this order;
    // the first two are used.
    auto f = fields_of(std::string_view(line).substr(4));
    uid_t real = 0, effective = 0;
    if (f.size() < 2 || !parse_number(f[0], real, 10) || !parse_number(f[1], effective, 10)) return std::nullopt;
    if (real != effective) return std::nullopt;
    return real;
  }
  return std::nullopt;
}

bool gone(pid_t pid) {
  // Signal 0 sends nothing and only asks whether the process exists. A failure other than ESRCH,
  // such as a missing permission, means that it does. A zombie still exists, so its state is read
  // below.
  if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
  std::string stat = read_text("/proc/" + std::to_string(pid) + "/stat");
  // The process can end between the two questions, and its stat file goes with it.
  if (stat.empty()) return true;
  // The command name stands in parentheses and may hold a ')' itself, so the last one counts: in
  // "42 (a) b) Z 1" the state is the 'Z' two characters after it.
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

}  // namespace

std::vector<ListeningSocket> parse_listening_sockets(std::string_view table, std::uint16_t port) {
  std::vector<ListeningSocket> out;
  size_t pos = 0;
  bool header = true;
  while (pos < table.size()) {
    size_t end = table.find('\n', pos);
    if (end == std::string_view::npos) end = table.size();
    std::string_view line = table.substr(pos, end - pos);
    // Steps over the line end; after a last line without one this lies past the table and ends the
    // loop.
    pos = end + 1;
    if (header) {  // the first line names the columns
      header = false;
      continue;
    }
    auto f = fields_of(line);
    // The highest field read below is f[9], the inode.
    if (f.size() < 10) continue;
    // The local address and port are in hexadecimal: "0100007F:1F90" gives 0x1F90, which is port
    // 8080.
    auto colon = f[1].rfind(':');
    unsigned local_port = 0;
    if (colon == std::string_view::npos || !parse_number(f[1].substr(colon + 1), local_port, 16)) continue;
    if (local_port != port || f[3] != "0A") continue;  // 0A: listening
    ListeningSocket s;
    // A socket with inode 0 could not be matched to any descriptor, so it is left out.
    if (!parse_number(f[7], s.uid, 10) || !parse_number(f[9], s.inode, 10) || s.inode == 0) continue;
    out.push_back(s);
  }
  return out;
}

std::vector<PortListener> port_listeners(std::uint16_t port) {
  std::map<unsigned long, uid_t> sockets;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    for (const auto& s : parse_listening_sockets(read_text(table), port)) sockets.emplace(s.inode, s.uid);
  }
  std::vector<PortListener> out;
  if (sockets.empty()) return out;

  std::map<unsigned long, bool> seen;
  std::error_code ec;
  for (const auto& proc : fs::directory_iterator("/proc", fs::directory_options::skip_permission_denied, ec)) {
    pid_t pid = 0;
    std::string name = proc.path().filename().string();
    // Only folders with a plain number for a name are processes; "self" or "net" is passed over.
    if (!parse_number(std::string_view(name), pid, 10)) continue;
    std::error_code fd_ec;
    for (const auto& fd :
         fs::directory_iterator(proc.path() / "fd", fs::directory_options::skip_permission_denied, fd_ec)) {
      std::error_code link_ec;
      std::string target = fs::read_symlink(fd.path(), link_ec).string();
      if (link_ec || target.rfind("socket:[", 0) != 0 || target.back() != ']') continue;
      unsigned long inode = 0;
      // "socket:[" takes 8 characters and "]" one more: of the 14 in "socket:[12345]", the 14 - 9
      // = 5 from position 8 are the inode.
      if (!parse_number(std::string_view(target).substr(8, target.size() - 9), inode, 10)) continue;
      auto it = sockets.find(inode);
      if (it == sockets.end()) continue;
      seen[inode] = true;
      out.push_back(PortListener{inode, it->second, pid, process_user(pid)});
    }
  }
  // What no process was seen to hold is still reported, with the user from the table but no
  // process.
  for (const auto& [inode, uid] : sockets) {
    if (!seen.count(inode)) out.push_back(PortListener{inode, uid, std::nullopt, std::nullopt});
  }
  return out;
}

uid_t current_user_id() { return ::getuid(); }

bool end_process(pid_t pid, std::chrono::milliseconds grace) {
  // To kill, 0 or a negative id means a process group or every process it may signal, so these
  // must not get through.
  if (pid <= 0) return false;
  // Only ESRCH settles it here. After another failure the waiting goes on, and the answer is false
  // if the process stays.
  if (::kill(pid, SIGTERM) != 0 && errno == ESRCH) return true;
  auto deadline = std::chrono::steady_clock::now() + grace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (gone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  (void)::kill(pid, SIGKILL);
  // SIGKILL does not take effect at once: up to 100 looks, 10 ms apart, give the process about a
  // second to go.
  for (int i = 0; i < 100; ++i) {
    if (gone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return gone(pid);
}

}  // namespace druvo::platform
