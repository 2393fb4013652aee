#pragma once
// The rules of reading one Obsidian note, apart from the file system: front
// matter, title, tags, and the "obsidian://open" link.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace druvo::vault {

inline constexpr std::size_t kTitleLimit = 200;    // code points of a heading title
inline constexpr std::size_t kInlineTagStop = 50;  // inline tags stop once this many are held
inline constexpr std::string_view kVaultNameFallback = "vault";

struct NoteParts {
  std::optional<std::string_view> front_matter;  // between the opening "---\n" and the closing "\n---"
  std::string_view body;                         // after the closing "---", or the whole text
};

// Front matter only when the text starts with exactly "---\n" and a later
// "\n---" closes it.
NoteParts split_front_matter(std::string_view text);

// The first "# " heading line of the body (at most 200 code points), else
// the file name without its last extension.
std::string note_title(std::string_view text, std::string_view file_name);

// Front-matter "tags:" lines (inline lists and one-per-line "- name"
// lists) first, then "#tag" words of the whole text; each text once, in
// order of first appearance.
std::vector<std::string> extract_note_tags(std::string_view text);

// RFC 3986 unreserved bytes kept, every other byte as %XX (upper case).
std::string percent_encode_component(std::string_view text);

// The vault's name: the folder's last name component, or "vault".
std::string vault_name(std::string_view vault_path);

// "obsidian://open?vault=<name>&file=<external id without a final .md>".
std::string note_source_url(std::string_view vault_name, std::string_view external_id);

}  // namespace druvo::vault
