#pragma once
// Remote URLs as text: the normal form that makes HTTPS, SSH and scp-like
// addresses of one repository compare equal, the match of two remotes, and
// the removal of a secret carried in a URL's user part.
#include <string>
#include <string_view>

namespace druvo::remote {

// Trimmed, lower-cased, one ".git" ending and the scheme (or "git@", with
// its ":" turned into "/") dropped, trailing "/" removed: "host/owner/name".
std::string normalize_remote_url(std::string_view url);

// Whether two remote URLs name the same repository: their normal forms
// have the same host (its user part and port aside) and the same path,
// compared whole segment by segment.
bool same_repo_path(std::string_view a, std::string_view b);

// `url` without a password in its user part ("https://me:secret@host/…"
// gives "https://me@host/…") and without a user part that is an access
// token of a code host ("https://ghp_…@host/…" or 40 hexadecimal digits
// gives "https://host/…"). A password may hold "?" or "#".
// Any other URL comes back unchanged.
std::string without_url_secret(std::string_view url);

}  // namespace druvo::remote
