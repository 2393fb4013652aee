/*
 * Writes prefixed lines to the two standard streams under one shared lock, held from the size
 * check to the last write, so threads cannot interleave lines or truncate between them. log_out
 * and log_err write their text unescaped; a caller that needs escaping applies log_safe first.
 */
#include "log_file.hpp"

#include <cstdio>
#include <mutex>

#include "platform/standard_streams.hpp"

namespace druvo::executor_app {
namespace {

std::mutex& log_mutex() {
  static std::mutex m;
  return m;
}

using druvo::platform::StandardStream;

void log_to(StandardStream stream, const std::string& line) {
  std::string text = "[druvo-executor] " + line + "\n";
  std::lock_guard<std::mutex> g(log_mutex());
  // A log file that would pass the bound starts afresh; it is opened for
  // appending, so the next write lands at its new end.
  auto size = druvo::platform::regular_file_size(stream);
  // Without a size the bound is not applied, and a failed truncation still lets the line be
  // written.
  if (size && *size + text.size() > kMaxLogBytes && druvo::platform::truncate_regular_file(stream)) {
    druvo::platform::write_all(
        stream, "[druvo-executor] log restarted: it reached " + std::to_string(kMaxLogBytes) + " bytes\n");
  }
  druvo::platform::write_all(stream, text);
}

}  // namespace

void log_out(const std::string& line) { log_to(StandardStream::Output, line); }
void log_err(const std::string& line) { log_to(StandardStream::Error, line); }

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
  // The cut counts input bytes: 256 newlines become 1024 characters of \x0A before the ellipsis.
  if (text.size() > max_bytes) out += "\u2026";
  return out;
}

}  // namespace druvo::executor_app
