#pragma once
// The loopback test of preview addresses: http(s) URLs on localhost,
// 127.0.0.1 or ::1, with the host and port read as a browser reads them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace druvo::commands {

struct ParsedUrl {
  std::string scheme;  // lower case
  std::string host;    // serialised; IPv6 without brackets
  bool ipv6 = false;
  std::optional<std::uint16_t> port;  // none when absent or the scheme's default
  std::string rest;                   // path, query and fragment, path starting with "/"
  std::string serialize() const;
};

// Parses an absolute http or https URL the way the URL Standard does for
// its host and port (case, IPv4 number forms, IPv6 compression, default
// ports). Other schemes parse only to be refused: none is answered.
std::optional<ParsedUrl> parse_http_url(std::string_view text);

bool check_preview_url(std::string_view url);

// "preview-" + host with "." as "_" + "-" + port (80 when none).
std::string preview_label(const ParsedUrl& url);

}  // namespace druvo::commands
