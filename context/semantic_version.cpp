/*
 * Parses a version by cutting suffixes off its end, build first and pre-release second, until
 * three dotted numbers remain; text() joins the parts again in the opposite order.
 */
#include "semantic_version.hpp"

#include <charconv>

namespace druvo {
namespace {

// "0" passes but "01" does not. A value beyond 64 bits fails through ec, and trailing characters,
// as in "1a", fail the end test.
bool parse_number(std::string_view s, std::uint64_t& out) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

bool valid_identifiers(std::string_view s) {
  // These four tests together rule out empty identifiers, as in "a..b" or ".a".
  if (s.empty() || s.front() == '.' || s.back() == '.' || s.find("..") != std::string_view::npos) return false;
  for (char c : s) {
    bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string SemanticVersion::text() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre.empty()) out += "-" + pre;
  if (!build.empty()) out += "+" + build;
  return out;
}

Result<SemanticVersion> parse_semantic_version(std::string_view text) {
  auto bad = [&] { return make_error(ErrorCode::argument, "not a semantic version: " + std::string(text)); };
  SemanticVersion v;
  std::string_view core = text;
  // The build goes first because it may contain "-" itself: "1.2.3-rc.1+5-x" yields build "5-x",
  // then pre-release "rc.1", then "1.2.3".
  if (std::size_t plus = core.find('+'); plus != std::string_view::npos) {
    v.build = std::string(core.substr(plus + 1));
    if (!valid_identifiers(v.build)) return bad();
    core = core.substr(0, plus);
  }
  if (std::size_t dash = core.find('-'); dash != std::string_view::npos) {
    v.pre = std::string(core.substr(dash + 1));
    if (!valid_identifiers(v.pre)) return bad();
    core = core.substr(0, dash);
  }
  std::size_t d1 = core.find('.');
  // A missing first dot carries npos into d2, so one test covers both dots.
  std::size_t d2 = d1 == std::string_view::npos ? d1 : core.find('.', d1 + 1);
  if (d2 == std::string_view::npos) return bad();
  if (!parse_number(core.substr(0, d1), v.major) || !parse_number(core.substr(d1 + 1, d2 - d1 - 1), v.minor) ||
      !parse_number(core.substr(d2 + 1), v.patch)) {
    return bad();
  }
  return v;
}

}  // namespace druvo
