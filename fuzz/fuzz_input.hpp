#pragma once
// A fuzzer's bytes as text, and as two texts split at the first `separator`.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace druvo::fuzzing {

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline std::pair<std::string_view, std::string_view> split_at(std::string_view all, char separator) {
  std::size_t cut = all.find(separator);
  if (cut == std::string_view::npos) return {all, std::string_view()};
  return {all.substr(0, cut), all.substr(cut + 1)};
}

}  // namespace druvo::fuzzing
