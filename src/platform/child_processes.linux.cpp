/*
 * Lists this process's live children and reads their status from /proc. Child ids come from each
 * thread's children file, then each id is looked up again through its status text. A process that
 * disappears in between yields empty text, which parses to none and is skipped.
 */
#include "platform/child_processes.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace druvo::platform {
namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  // A file of /proc whose process has just ended fails to read.
  if (in) text << in.rdbuf();
  return text.str();
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Reads leading digits and ignores what follows; empty or out-of-range text gives none.
template <typename T>
std::optional<T> number(std::string_view s) {
  T value{};
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end == s.data()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ProcessStatus> parse_process_status(std::string_view text) {
  ProcessStatus status;
  bool named = false, parented = false;
  while (!text.empty()) {
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    // A last line without a newline leaves nothing over, which ends the loop.
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    // The value follows a tab, so "PPid:\t42" gives the key "PPid" and the value "42".
    std::string_view key = line.substr(0, colon), value = trim(line.substr(colon + 1));
    if (key == "Name") {
      status.name = std::string(value);
      named = true;
    } else if (key == "State" && !value.empty()) {
      status.state = value.front();
    } else if (key == "PPid") {
      auto parent = number<ProcessId>(value);
      if (!parent) return std::nullopt;
      status.parent = *parent;
      parented = true;
    } else if (key == "RssAnon") {
      // "<n> kB"
      status.private_kib = number<std::uint64_t>(value.substr(0, value.find(' ')));
    }
  }
  // Name and parent are required; a missing state stays '?' and missing memory stays none.
  if (!named || !parented) return std::nullopt;
  return status;
}

std::optional<ProcessStatus> process_status(ProcessId pid) {
  return parse_process_status(read_file("/proc/" + std::to_string(pid) + "/status"));
}

std::vector<ProcessId> running_children() {
  std::vector<ProcessId> children;
  std::error_code ec;
  // The kernel lists children under the thread that created them, so every thread's folder is
  // visited.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::istringstream ids(read_file(task.path() / "children"));
    ProcessId pid = 0;
    while (ids >> pid) {
      auto status = process_status(pid);
      // The parent is checked again because the id may have ended, or been reused by an unrelated
      // process, since it was listed.
      if (status && status->state != 'Z' && status->parent == ::getpid()) children.push_back(pid);
    }
  }
  return children;
}

}  // namespace druvo::platform
