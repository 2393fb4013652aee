#include "commands/shell/preview_url.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace druvo::commands {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex(char c) { return is_digit(c) || (lower(c) >= 'a' && lower(c) <= 'f'); }
int hex_value(char c) { return is_digit(c) ? c - '0' : lower(c) - 'a' + 10; }

std::string percent_decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && is_hex(s[i + 1]) && is_hex(s[i + 2])) {
      out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// One IPv4 part: decimal, 0x-hex or 0-octal.
std::optional<std::uint64_t> ipv4_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  int base = 10;
  if (s.size() >= 2 && s[0] == '0' && lower(s[1]) == 'x') {
    base = 16;
    s.remove_prefix(2);
  } else if (s.size() >= 2 && s[0] == '0') {
    base = 8;
    s.remove_prefix(1);
  }
  if (s.empty()) return 0;
  std::uint64_t v = 0;
  for (char c : s) {
    int d;
    if (base == 16 && is_hex(c)) d = hex_value(c);
    else if (is_digit(c) && c - '0' < base) d = c - '0';
    else return std::nullopt;
    v = v * base + d;
    if (v > 0xFFFFFFFFull * 256) return std::nullopt;
  }
  return v;
}

std::vector<std::string_view> split_dots(std::string_view host) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i == host.size() || host[i] == '.') {
      parts.push_back(host.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool ends_in_number(std::string_view host) {
  std::vector<std::string_view> parts = split_dots(host);
  if (parts.back().empty()) {
    if (parts.size() == 1) return false;
    parts.pop_back();
  }
  std::string_view last = parts.back();
  if (!last.empty() && std::all_of(last.begin(), last.end(), is_digit)) return true;
  return ipv4_number(last).has_value() && last.size() >= 2 && last[0] == '0' && lower(last[1]) == 'x';
}

std::optional<std::string> parse_ipv4(std::string_view host) {
  std::vector<std::string_view> parts = split_dots(host);
  if (parts.back().empty() && parts.size() > 1) parts.pop_back();
  if (parts.size() > 4) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  for (auto p : parts) {
    auto n = ipv4_number(p);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  for (size_t i = 0; i + 1 < numbers.size(); ++i) {
    if (numbers[i] > 255) return std::nullopt;
  }
  std::uint64_t limit = 1ull << (8 * (5 - numbers.size()));
  if (numbers.back() >= limit) return std::nullopt;
  std::uint64_t address = numbers.back();
  for (size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", unsigned(address >> 24 & 255), unsigned(address >> 16 & 255),
                unsigned(address >> 8 & 255), unsigned(address & 255));
  return std::string(buf);
}

std::optional<std::string> parse_ipv6(std::string_view s) {
  std::array<std::uint16_t, 8> pieces{};
  int index = 0;
  int compress = -1;
  size_t i = 0;
  if (i < s.size() && s[i] == ':') {
    if (s.size() < 2 || s[1] != ':') return std::nullopt;
    i += 2;
    index = 1;
    compress = 1;
  }
  while (i < s.size()) {
    if (index == 8) return std::nullopt;
    if (s[i] == ':') {
      if (compress != -1) return std::nullopt;
      ++i;
      compress = ++index;
      continue;
    }
    unsigned value = 0;
    int length = 0;
    while (length < 4 && i < s.size() && is_hex(s[i])) {
      value = value * 16 + hex_value(s[i]);
      ++i;
      ++length;
    }
    if (i < s.size() && s[i] == '.') {
      if (length == 0 || index > 6) return std::nullopt;
      i -= length;
      int seen = 0;
      while (i < s.size()) {
        int part = -1;
        if (seen > 0) {
          if (s[i] == '.' && seen < 4) ++i;
          else return std::nullopt;
        }
        if (i >= s.size() || !is_digit(s[i])) return std::nullopt;
        while (i < s.size() && is_digit(s[i])) {
          int d = s[i] - '0';
          if (part == -1) part = d;
          else if (part == 0) return std::nullopt;
          else part = part * 10 + d;
          if (part > 255) return std::nullopt;
          ++i;
        }
        pieces[index] = static_cast<std::uint16_t>(pieces[index] * 256 + part);
        ++seen;
        if (seen == 2 || seen == 4) ++index;
      }
      if (seen != 4) return std::nullopt;
      break;
    }
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (i >= s.size()) return std::nullopt;
    } else if (i < s.size()) {
      return std::nullopt;
    }
    pieces[index++] = static_cast<std::uint16_t>(value);
  }
  if (compress != -1) {
    int swaps = index - compress;
    index = 7;
    while (index != 0 && swaps > 0) {
      std::swap(pieces[index], pieces[compress + swaps - 1]);
      --index;
      --swaps;
    }
  } else if (index != 8) {
    return std::nullopt;
  }
  // Serialise: the first longest run of two or more zero pieces becomes "::".
  int best = -1, best_len = 1;
  for (int p = 0; p < 8;) {
    if (pieces[p] != 0) {
      ++p;
      continue;
    }
    int q = p;
    while (q < 8 && pieces[q] == 0) ++q;
    if (q - p > best_len) {
      best = p;
      best_len = q - p;
    }
    p = q;
  }
  std::string out;
  bool ignore0 = false;
  for (int p = 0; p < 8; ++p) {
    if (ignore0 && pieces[p] == 0) continue;
    ignore0 = false;
    if (p == best) {
      out += p == 0 ? "::" : ":";
      ignore0 = true;
      continue;
    }
    char buf[8];
    std::snprintf(buf, sizeof buf, "%x", pieces[p]);
    out += buf;
    if (p != 7) out += ":";
  }
  return out;
}

bool forbidden_host_char(unsigned char c) {
  if (c <= 0x20 || c == 0x7F) return true;
  switch (c) {
    case '#':
    case '%':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string ParsedUrl::serialize() const {
  std::string out = scheme + "://" + (ipv6 ? "[" + host + "]" : host);
  if (port) out += ":" + std::to_string(*port);
  return out + rest;
}

std::optional<ParsedUrl> parse_http_url(std::string_view input) {
  // Leading and trailing C0 controls and spaces go; tabs and newlines inside too.
  while (!input.empty() && static_cast<unsigned char>(input.front()) <= 0x20) input.remove_prefix(1);
  while (!input.empty() && static_cast<unsigned char>(input.back()) <= 0x20) input.remove_suffix(1);
  std::string text;
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') text.push_back(c);
  }
  size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  ParsedUrl url;
  for (size_t i = 0; i < colon; ++i) {
    char c = text[i];
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
              (i > 0 && (is_digit(c) || c == '+' || c == '-' || c == '.'));
    if (!ok) return std::nullopt;
    url.scheme.push_back(lower(c));
  }
  if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
  size_t i = colon + 1;
  while (i < text.size() && (text[i] == '/' || text[i] == '\\')) ++i;
  size_t end = text.find_first_of("/\\?#", i);
  if (end == std::string::npos) end = text.size();
  std::string_view authority(text.data() + i, end - i);
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);

  std::string_view host_text, port_text;
  bool has_port = false;
  if (!authority.empty() && authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host_text = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return std::nullopt;
      has_port = true;
      port_text = after.substr(1);
    }
  } else {
    size_t c = authority.find(':');
    host_text = authority.substr(0, c);
    if (c != std::string_view::npos) {
      has_port = true;
      port_text = authority.substr(c + 1);
    }
  }
  if (has_port && !port_text.empty()) {
    unsigned long port = 0;
    for (char c : port_text) {
      if (!is_digit(c)) return std::nullopt;
      port = port * 10 + (c - '0');
      if (port > 65535) return std::nullopt;
    }
    unsigned long default_port = url.scheme == "http" ? 80 : 443;
    if (port != default_port) url.port = static_cast<std::uint16_t>(port);
  }

  if (host_text.empty()) return std::nullopt;
  if (host_text.front() == '[') {
    if (host_text.back() != ']') return std::nullopt;
    auto v6 = parse_ipv6(host_text.substr(1, host_text.size() - 2));
    if (!v6) return std::nullopt;
    url.host = *v6;
    url.ipv6 = true;
  } else {
    std::string decoded = percent_decode(host_text);
    std::string ascii;
    for (char c : decoded) {
      auto u = static_cast<unsigned char>(c);
      if (u >= 0x80) return std::nullopt;  // no internationalised host is a loopback host
      if (forbidden_host_char(u)) return std::nullopt;
      ascii.push_back(lower(c));
    }
    if (ascii.empty()) return std::nullopt;
    if (ends_in_number(ascii)) {
      auto v4 = parse_ipv4(ascii);
      if (!v4) return std::nullopt;
      url.host = *v4;
    } else {
      url.host = ascii;
    }
  }
  std::string rest = text.substr(end);
  size_t query = rest.find_first_of("?#");
  for (size_t k = 0; k < rest.size() && k < query; ++k) {
    if (rest[k] == '\\') rest[k] = '/';
  }
  if (rest.empty() || rest[0] != '/') rest.insert(0, "/");
  url.rest = rest;
  return url;
}

bool check_preview_url(std::string_view url) {
  auto parsed = parse_http_url(url);
  if (!parsed) return false;
  return parsed->host == "localhost" || parsed->host == "127.0.0.1" || parsed->host == "::1";
}

std::string preview_label(const ParsedUrl& url) {
  std::string host = url.host;
  for (char& c : host) {
    if (c == '.') c = '_';
  }
  return "preview-" + host + "-" + std::to_string(url.port.value_or(80));
}

}  // namespace druvo::commands
