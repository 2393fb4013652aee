/*
 * Turns the machine name, a time stamp and a process id into an id text, and tells stored ids that
 * count as none from real ones. The host part and the hash part are made separately and joined at
 * the end, so the machine name has no effect on the hex digits.
 */
#include "executor/client_id.hpp"

#include <array>
#include <cstdio>

#include "core/unicode_text.hpp"
#include "executor/siphash.hpp"

namespace druvo::executor {

bool is_placeholder_client_id(std::string_view id) {
  std::string folded = text::trim_white_space(id);
  // Blank text is settled here, before the lower-casing and the comparison with the list.
  if (folded.empty()) return true;
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  static constexpr std::array<std::string_view, 6> kPlaceholders = {
      "unknown", "desktop", "executor", "druvo-desktop", "druvo-desktop-linux", "druvo-desktop-windows"};
  for (auto p : kPlaceholders) {
    if (folded == p) return true;
  }
  return false;
}

std::string client_id_host(std::string_view name) {
  std::string host;
  size_t i = 0;
  for (int chars = 0; i < name.size() && chars < 24; ++chars) {
    auto c = static_cast<unsigned char>(name[i]);
    size_t len = 1;
    if (c >= 0xC0 && c < 0xE0) {
      len = 2;
    } else if (c >= 0xE0 && c < 0xF0) {
      len = 3;
    } else if (c >= 0xF0 && c < 0xF8) {
      len = 4;
    }
    // A byte that does not start a well-formed sequence counts as one character.
    for (size_t k = 1; k < len; ++k) {
      // A cut-off or broken sequence falls back to one byte, so the index stays inside the name: a
      // lone 0xC3 at the end gives one "-".
      if (i + k >= name.size() || (static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) {
        len = 1;
        break;
      }
    }
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    // The result holds at most 24 bytes, one per character read. A name of three accented letters
    // gives "---" and not "host", which is kept for an empty name.
    host.push_back(keep ? static_cast<char>(c) : '-');
    i += len;
  }
  return host.empty() ? "host" : host;
}

std::uint64_t file_time_now() {
  // 1601-01-01 lies 11644473600 seconds before 1970-01-01.
  constexpr std::int64_t kEpochGap100ns = 11644473600LL * 10'000'000LL;
  auto since_1970 =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count() /
      100;
  // The 1970 epoch itself comes out as 116444736000000000.
  std::int64_t t = since_1970 + kEpochGap100ns;
  return t < 0 ? 0 : static_cast<std::uint64_t>(t);
}

std::string generate_client_id(std::string_view machine_name, std::uint64_t file_time, std::uint32_t pid) {
  std::array<char, 12> bytes{};
  // Shifts fix the byte order, so the hash input is the same on little-endian and big-endian
  // machines.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((file_time >> (8 * i)) & 0xff);
  for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<char>((pid >> (8 * i)) & 0xff);
  // The remainder lies in 0 to 65534, so the hex text has one to four digits without padding (10
  // gives "a") and fits the buffer.
  std::uint64_t r = siphash_1_3(0, 0, std::string_view(bytes.data(), bytes.size())) % 65535;
  char hex[8];
  std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(r));
  return "desktop-" + client_id_host(machine_name) + "-" + hex;
}

}  // namespace druvo::executor
