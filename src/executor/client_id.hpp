#pragma once
// The executor's client id: which stored ids stand for none, and how a new
// one is made ("desktop-" + host + "-" + hex).
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace druvo::executor {

// Whether a stored clientId text stands for no id: blank, or after trimming
// white space and lower-casing ASCII letters exactly one of the generic
// names ("unknown", "desktop", "executor", "druvo-desktop",
// "druvo-desktop-linux", "druvo-desktop-windows").
bool is_placeholder_client_id(std::string_view id);

// The host part of a generated id: the first 24 characters of the machine
// name, ASCII letters and digits kept, every other character one "-";
// "host" when that leaves nothing.
std::string client_id_host(std::string_view machine_name);

// The wall-clock time as 100-ns intervals since 1601-01-01 UTC.
std::uint64_t file_time_now();

// "desktop-" + host + "-" + the lowercase hex of (SipHash-1-3 with zero
// keys over `file_time` (8 bytes LE) and `pid` (4 bytes LE)) mod 65535.
std::string generate_client_id(std::string_view machine_name, std::uint64_t file_time, std::uint32_t pid);

}  // namespace druvo::executor
