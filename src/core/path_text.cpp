/*
 * Splits paths into drive prefix, root mark and name parts, so that comparing and taking the last
 * name ignore how separators were written. Joining works on the raw text instead. The disk is
 * never consulted, so links and ".." steps are not resolved.
 */
#include "core/path_text.hpp"

#include <vector>

namespace druvo::paths {
namespace {

bool is_separator(char c, PathStyle style) { return c == '/' || (style == PathStyle::Windows && c == '\\'); }

struct Parsed {
  std::string prefix;  // drive letter and colon, upper-cased ("C:")
  bool rooted = false;
  std::vector<std::string_view> parts;
};

// The parts are views into `path`, which must outlive the result. In Windows style "c:/a//b/"
// gives prefix "C:", rooted, and parts "a" and "b".
Parsed parse(std::string_view path, PathStyle style) {
  Parsed out;
  if (style == PathStyle::Windows && path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z'))) {
    char letter = path[0] >= 'a' ? static_cast<char>(path[0] - 'a' + 'A') : path[0];
    out.prefix = {letter, ':'};
    path.remove_prefix(2);
  }
  out.rooted = !path.empty() && is_separator(path.front(), style);
  std::size_t i = 0;
  // Running up to i == size is allowed because substr accepts that position; it yields an empty
  // part, which is dropped.
  while (i <= path.size()) {
    std::size_t j = i;
    while (j < path.size() && !is_separator(path[j], style)) ++j;
    std::string_view part = path.substr(i, j - i);
    // A leading "." of a relative path is kept; any other "." step is not.
    bool leading_dot = part == "." && out.parts.empty() && !out.rooted && out.prefix.empty() && i == 0;
    if (!part.empty() && (part != "." || leading_dot)) out.parts.push_back(part);
    i = j + 1;
  }
  return out;
}

}  // namespace

void append(std::string& folder, std::string_view name, PathStyle style) {
  if (!folder.empty() && !is_separator(folder.back(), style)) folder += style == PathStyle::Windows ? '\\' : '/';
  folder += name;
}

std::string join(std::string_view folder, std::string_view name, PathStyle style) {
  std::string out(folder);
  append(out, name, style);
  return out;
}

// The answer points into the caller's text. "a/." gives "a", but "." alone gives none.
std::optional<std::string_view> last_component(std::string_view path, PathStyle style) {
  Parsed p = parse(path, style);
  if (p.parts.empty()) return std::nullopt;
  std::string_view last = p.parts.back();
  if (last == "." || last == "..") return std::nullopt;
  return last;
}

// "./a" differs from "a", and letter case counts outside the drive letter.
bool same_path(std::string_view a, std::string_view b, PathStyle style) {
  Parsed pa = parse(a, style);
  Parsed pb = parse(b, style);
  return pa.prefix == pb.prefix && pa.rooted == pb.rooted && pa.parts == pb.parts;
}

}  // namespace druvo::paths
