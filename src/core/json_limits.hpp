#pragma once
// Bounds on the JSON this program reads and keeps. Reading, copying and
// writing a JSON value recurses once per level of nesting, and an indented
// file grows with the square of its depth, so every text from outside is
// measured before it is parsed and every value kept in a file is measured
// before it is stored. Nothing here recurses. Any thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.hpp"

namespace druvo::json_limits {

// The deepest nesting of any JSON text parsed: a bridge request, a config
// or store file, an update feed, a tool's sign-in file.
inline constexpr std::size_t kMaxTextDepth = 64;
// A value given to config_set or to the store service: its nesting depth
// and the size of its indented form as written to the file.
inline constexpr std::size_t kMaxValueDepth = 32;
inline constexpr std::size_t kMaxValueBytes = 256 * 1024;
// config.json or a store file, as read and as written.
inline constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

// The nesting depth of a JSON text: the most "[" and "{" open at once
// outside strings. The scan stops once the depth passes `limit`, so the
// answer is at most limit + 1.
std::size_t text_depth(std::string_view text, std::size_t limit = kMaxTextDepth);

// `text` parsed as JSON, or a discarded value when it is not JSON or nests
// deeper than `max_depth`. A NUL byte anywhere makes it no JSON: the JSON
// reader would take one for the end of its input and ignore what follows,
// and JSON allows none outside a string nor unescaped inside one.
template <class J = Json>
J parse_bounded(std::string_view text, std::size_t max_depth = kMaxTextDepth) {
  if (text.find('\0') != std::string_view::npos) return J(J::value_t::discarded);
  if (text_depth(text, max_depth) > max_depth) return J(J::value_t::discarded);
  return J::parse(text.begin(), text.end(), nullptr, false);
}

// The nesting depth of a value (a scalar 0, "[]" 1, "[[1]]" 2), walked
// with a stack of its own; stops once past `limit`.
template <class J>
std::size_t value_depth(const J& value, std::size_t limit) {
  std::vector<std::pair<const J*, std::size_t>> todo{{&value, 0}};
  std::size_t deepest = 0;
  while (!todo.empty()) {
    auto [v, level] = todo.back();
    todo.pop_back();
    if (!v->is_structured()) continue;
    std::size_t here = level + 1;
    if (here > deepest) deepest = here;
    if (deepest > limit) return deepest;
    for (const auto& child : *v) todo.emplace_back(&child, here);
  }
  return deepest;
}

// Why `value` may not be kept in a file, or none when it is within
// kMaxValueDepth and kMaxValueBytes.
template <class J>
std::optional<std::string> value_refusal(const J& value) {
  if (value_depth(value, kMaxValueDepth) > kMaxValueDepth) {
    return "the value nests deeper than " + std::to_string(kMaxValueDepth) + " levels";
  }
  if (value.dump(2, ' ', false, J::error_handler_t::replace).size() > kMaxValueBytes) {
    return "the value is larger than " + std::to_string(kMaxValueBytes) + " bytes";
  }
  return std::nullopt;
}

}  // namespace druvo::json_limits
