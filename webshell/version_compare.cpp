/*
 * Puts two version texts in order for callers that need to know which is newer. compare_semver
 * parses both through parse, then decides at the first difference: the three numbers in turn, then
 * whether a pre-release part exists, then its identifiers pair by pair. The helpers keep no state,
 * so each call depends on its arguments alone.
 */
#include "webshell/version_compare.hpp"

#include <string>
#include <vector>

#include "semantic_version.hpp"

namespace druvo::webshell {
namespace {

bool numeric(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<SemanticVersion> parse(std::string_view text) {
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  auto v = parse_semantic_version(text);
  if (!v) return std::nullopt;
  return *v;
}

// A text without dots gives one element, and an empty one gives none. "beta.1" gives "beta" and
// "1".
std::vector<std::string> identifiers(const std::string& pre) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= pre.size() && !pre.empty()) {
    size_t dot = pre.find('.', start);
    out.push_back(pre.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

int sign(std::uint64_t a, std::uint64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::optional<int> compare_semver(std::string_view a_text, std::string_view b_text) {
  auto a = parse(a_text);
  auto b = parse(b_text);
  if (!a || !b) return std::nullopt;
  if (int c = sign(a->major, b->major)) return c;
  if (int c = sign(a->minor, b->minor)) return c;
  if (int c = sign(a->patch, b->patch)) return c;
  // When one side has no pre-release it wins: "1.0.0" against "1.0.0-rc.1" answers 1.
  if (a->pre.empty() || b->pre.empty()) return a->pre.empty() == b->pre.empty() ? 0 : (a->pre.empty() ? 1 : -1);
  auto pa = identifiers(a->pre);
  auto pb = identifiers(b->pre);
  for (size_t i = 0; i < pa.size() && i < pb.size(); ++i) {
    const std::string& x = pa[i];
    const std::string& y = pb[i];
    bool nx = numeric(x), ny = numeric(y);
    if (nx && ny) {
      // Digits are compared as text, so a long number cannot overflow. The shorter one is smaller,
      // which relies on numbers without leading zeros: "9" comes before "10" by length.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    } else if (nx != ny) {
      return nx ? -1 : 1;
    } else if (int c = x.compare(y)) {
      return c < 0 ? -1 : 1;
    }
  }
  // All shared identifiers were equal, so the longer list is newer: "alpha" against "alpha.1"
  // compares 1 with 2 and answers -1.
  return sign(pa.size(), pb.size());
}

}  // namespace druvo::webshell
