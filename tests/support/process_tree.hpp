#pragma once
// The processes of this machine as /proc shows them, and the tree below one
// of them: what a benchmark or window test adds up over a program and its
// helpers (web processes, network process).
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace druvo::testing {

struct ProcessInfo {
  int parent = 0;
  std::string name;
  char state = '?';  // as the system shows it: 'R', 'S', 'Z' for one ended and not reaped, …
  long rss_kib = 0;
  double cpu_seconds = 0;  // user and system time so far
};

// What is left of a stream, whole; empty when it cannot be read. A file of
// /proc opened while its process ran fails to read once the process has
// ended (ESRCH), which a stream iterator would throw.
inline std::string read_rest(std::istream& in) {
  std::ostringstream text;
  if (in) text << in.rdbuf();
  return text.str();
}

inline std::string read_proc_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  return read_rest(in);
}

// The resident memory of process `pid` in KiB (VmRSS); -1 when it cannot be
// read, and 0 for a process that has none (an ended one not yet reaped).
inline long resident_kib(int pid) {
  std::istringstream status(read_proc_file("/proc/" + std::to_string(pid) + "/status"));
  std::string line;
  bool read = false;
  while (std::getline(status, line)) {
    read = true;
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return read ? 0 : -1;
}

inline std::map<int, ProcessInfo> read_processes() {
  std::map<int, ProcessInfo> all;
  const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    std::string id = e.path().filename().string();
    if (id.empty() || !std::all_of(id.begin(), id.end(), ::isdigit)) continue;
    const std::string stat = read_proc_file(e.path() / "stat");
    // pid (comm) state ppid …; comm may hold spaces and parentheses.
    auto open = stat.find('(');
    auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 2 >= stat.size()) continue;
    ProcessInfo info;
    info.name = stat.substr(open + 1, close - open - 1);
    info.state = stat[close + 2];
    // After the name: state, ppid, then utime and stime as fields 12 and 13.
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 0; rest >> field; ++i) {
      if (i == 1) info.parent = std::stoi(field);
      if (i == 11) utime = std::stol(field);
      if (i == 12) {
        stime = std::stol(field);
        break;
      }
    }
    info.cpu_seconds = static_cast<double>(utime + stime) / ticks;
    const int pid = std::stoi(id);
    info.rss_kib = std::max(0L, resident_kib(pid));
    all.emplace(pid, info);
  }
  return all;
}

// `root` and every process below it.
inline std::map<int, ProcessInfo> process_tree(int root, const std::map<int, ProcessInfo>& all) {
  std::map<int, ProcessInfo> tree;
  for (const auto& [pid, info] : all) {
    for (int p = pid; p > 1;) {
      if (p == root) {
        tree.emplace(pid, info);
        break;
      }
      auto it = all.find(p);
      p = it == all.end() ? 0 : it->second.parent;
    }
  }
  return tree;
}

}  // namespace druvo::testing
