#include "log_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace druvo::executor_app {
namespace {

std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

void write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;  // a closed or full log loses the line, nothing more
    done += static_cast<size_t>(n);
  }
}

void log_to(int fd, const std::string& line) {
  std::string text = "[druvo-executor] " + line + "\n";
  std::lock_guard<std::mutex> g(log_mutex());
  struct stat st{};
  // A log file that would pass the bound starts afresh; it is opened for
  // appending, so the next write lands at its new end.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) + text.size() > kMaxLogBytes && ::ftruncate(fd, 0) == 0) {
    write_all(fd, "[druvo-executor] log restarted: it reached " + std::to_string(kMaxLogBytes) + " bytes\n");
  }
  write_all(fd, text);
}

}  // namespace

void log_out(const std::string& line) { log_to(STDOUT_FILENO, line); }
void log_err(const std::string& line) { log_to(STDERR_FILENO, line); }

std::string log_safe(std::string_view text, std::size_t max_bytes) {
  std::string out;
  std::string_view shown = text.substr(0, max_bytes);
  for (unsigned char c : shown) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  if (text.size() > max_bytes) out += "\u2026";
  return out;
}

}  // namespace druvo::executor_app
