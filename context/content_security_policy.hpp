#pragma once
// The content security policy compiled into the program, and the directive
// form in which the asset server adds nonces and hashes to it per page.
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace druvo {

struct CspDirective {
  std::string name;
  std::vector<std::string> sources;
};

// Split at ";", each piece trimmed; the first word is the directive's name,
// the other words its sources. Empty pieces are skipped.
std::vector<CspDirective> parse_csp(std::string_view policy);

// Each directive as its name and sources separated by single spaces, the
// directives separated by "; ", in the given order.
std::string csp_text(const std::vector<CspDirective>& directives);

// The extra connect-src sources that let the page reach the back-end
// deployment the client was built for: none for an empty URL or a host of
// the Convex cloud (already admitted); otherwise the URL's origin in its
// HTTP form and its WebSocket form ("http://h:p ws://h:p", "https://h wss://h").
// A URL that is not http(s) or ws(s) with a host is an error.
Result<std::vector<std::string>> backend_connect_sources(std::string_view backend_url);

// The compiled policy, with the back end's own sources appended to
// connect-src. Fails only for a back-end URL that does not parse.
Result<std::string> compiled_content_security_policy(std::string_view backend_url);

}  // namespace druvo
