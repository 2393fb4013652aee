#include "commands/repos/remote_url.hpp"

#include <array>
#include <vector>

#include "core/unicode_text.hpp"

namespace druvo::remote {
namespace {

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Personal, OAuth, app and fine-grained tokens of the code hosts, as they
// appear alone before "@".
bool looks_like_token(std::string_view user) {
  static constexpr std::array<std::string_view, 7> kPrefixes = {"ghp_", "gho_",        "ghu_",  "ghs_",
                                                                "ghr_", "github_pat_", "glpat-"};
  for (auto p : kPrefixes) {
    if (starts_with(user, p)) return true;
  }
  // A classic OAuth token: 40 hexadecimal digits.
  return user.size() == 40 && user.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// The "/"-separated segments of a normal form, empty ones dropped, with the
// host's user part ("me@") and port left out: "host", "owner", "name".
std::vector<std::string_view> repo_segments(std::string_view normal) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= normal.size()) {
    size_t slash = normal.find('/', start);
    size_t end = slash == std::string_view::npos ? normal.size() : slash;
    if (end > start) parts.push_back(normal.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (!parts.empty()) {
    std::string_view& host = parts.front();
    if (size_t at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
    if (size_t colon = host.rfind(':'); colon != std::string_view::npos && colon + 1 < host.size() &&
                                        host.find_first_not_of("0123456789", colon + 1) == std::string_view::npos) {
      host = host.substr(0, colon);
    }
  }
  return parts;
}

}  // namespace

std::string normalize_remote_url(std::string_view url) {
  std::string s = text::to_lower(text::trim(text::utf8_lossy(url)));
  if (s.size() > 3 && ends_with(s, ".git")) s.resize(s.size() - 4);
  if (starts_with(s, "git@")) {
    s.erase(0, 4);
    if (auto colon = s.find(':'); colon != std::string::npos) s[colon] = '/';
  } else {
    for (std::string_view prefix : {"ssh://git@", "ssh://", "https://", "http://", "git://"}) {
      if (starts_with(s, prefix)) {
        s.erase(0, prefix.size());
        break;
      }
    }
  }
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

bool same_repo_path(std::string_view a, std::string_view b) {
  std::string na = normalize_remote_url(a);
  std::string nb = normalize_remote_url(b);
  auto sa = repo_segments(na);
  auto sb = repo_segments(nb);
  // A host and a path at least, segment for segment: a tail of another
  // address ("evilhost.com/o/r", "mirror/host/o/r", "r") names another
  // repository.
  return sa.size() >= 2 && sa == sb;
}

std::string without_url_secret(std::string_view url) {
  std::size_t scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos) return std::string(url);
  std::size_t authority = scheme_end + 3;
  // A password may hold "?" or "#" unencoded; the user part ends at the last
  // "@" before the path.
  std::size_t authority_end = url.find('/', authority);
  if (authority_end == std::string_view::npos) authority_end = url.size();
  std::size_t at = url.rfind('@', authority_end - 1);
  if (at == std::string_view::npos || at < authority) return std::string(url);
  std::string_view user_info = url.substr(authority, at - authority);
  std::string_view user = user_info.substr(0, user_info.find(':'));
  std::string out(url.substr(0, authority));
  if (!user.empty() && !looks_like_token(user)) {
    if (user.size() == user_info.size()) return std::string(url);  // a user name alone is no secret
    out.append(user);
    out += '@';
  }
  out.append(url.substr(at + 1));
  return out;
}

}  // namespace druvo::remote
