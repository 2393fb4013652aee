#pragma once
// The executor's log lines on standard output and standard error. The
// client points both at files (executor.log, executor.err) that it opens
// for appending; each is kept under kMaxLogBytes by starting it afresh
// when it would pass the bound. Any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace druvo::executor_app {

inline constexpr std::size_t kMaxLogBytes = 4 * 1024 * 1024;

// "[druvo-executor] " + `line` on standard output or standard error.
void log_out(const std::string& line);
void log_err(const std::string& line);

// `text` as a log line may show it: control characters, backslashes and
// bytes that are not printable ASCII as \xHH, cut after `max_bytes` of the
// input with "…" appended.
std::string log_safe(std::string_view text, std::size_t max_bytes = 256);

}  // namespace druvo::executor_app
