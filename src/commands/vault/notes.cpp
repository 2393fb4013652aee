/*
 * Takes a note's text apart without a full Markdown or YAML parser: title, tags, and the link that
 * opens the note. Front matter is split off first; the title is sought in the body alone, while
 * tags come from the front matter's "tags:" lines and then from "#" words across the entire text.
 * Both tag sources feed one list that drops duplicates and keeps the order of first appearance.
 * Most helpers pass views into the caller's text, so that text must outlive them; the finished
 * titles, tags and links are copies.
 */
#include "commands/vault/notes.hpp"

#include <unordered_set>

#include "core/path_text.hpp"
#include "core/unicode_text.hpp"

namespace druvo::vault {
namespace {

// Lines split at line feeds, a carriage return before each one removed.
template <class Fn>
void for_each_line(std::string_view text, Fn&& fn) {
  // "a\r\nb\n" gives "a" and "b", and "a\n\n" gives "a" and an empty line. Empty text still gives
  // one empty line, because the early exit below needs start > 0.
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    bool last = end == std::string_view::npos;
    if (last) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (last && line.empty() && start > 0) break;  // a final line feed ends the last line
    fn(line);
    if (last) break;
    start = end + 1;
  }
}

class TagList {
 public:
  void add(std::string_view tag) {
    std::string t(tag);
    // The set gets a copy and the vector the string itself, so the move may happen only after the
    // insertion. Comparison is exact: "Work" and "work" are two tags.
    if (seen_.insert(t).second) tags_.push_back(std::move(t));
  }
  std::size_t size() const { return tags_.size(); }
  // Empties the list but not the set of seen tags, so this is the last call on a TagList.
  std::vector<std::string> take() { return std::move(tags_); }

 private:
  std::vector<std::string> tags_;
  std::unordered_set<std::string> seen_;
};

// The tags of one list value: pieces split at whitespace, commas and
// brackets, each taken verbatim.
void add_tag_pieces(std::string_view rest, TagList& tags) {
  std::size_t i = 0;
  std::size_t piece = 0;
  auto flush = [&](std::size_t end) {
    std::string_view p = text::trim(rest.substr(piece, end - piece));
    if (!p.empty()) tags.add(p);
  };
  while (i < rest.size()) {
    std::size_t at = i;
    char32_t c = text::next_code_point(rest, i);
    if (c == ',' || c == '[' || c == ']' || text::is_white_space(c)) {
      // The piece ends where the separator starts and the next begins after its last byte, so a
      // multi-byte space is dropped whole. "[a, b c]" gives a, b and c; the empty pieces between
      // neighbouring separators are skipped.
      flush(at);
      piece = i;
    }
  }
  flush(rest.size());
}

// A trimmed line that is one item of a one-per-line list ("- name"): its
// text after the hyphen.
std::optional<std::string_view> list_item(std::string_view line) {
  if (line.empty() || line.front() != '-') return std::nullopt;
  std::string_view rest = line.substr(1);
  std::size_t i = 0;
  // A lone "-" is an item with no text and keeps the list going, while "-x" and "---" are not
  // items and end it.
  if (!rest.empty() && !text::is_white_space(text::next_code_point(rest, i))) return std::nullopt;
  return rest;
}

// Every "tags:" line gives the tags of its value; one with no value starts
// a one-per-line list, whose items each read like such a value, up to the
// first line that is no item.
void front_matter_tags(std::string_view front, TagList& tags) {
  bool in_list = false;
  for_each_line(front, [&](std::string_view line) {
    line = text::trim(line);
    if (in_list) {
      if (auto item = list_item(line)) {
        add_tag_pieces(*item, tags);
        return;
      }
      // The line that ends a list isn't used up: it falls through to the test below, so it may
      // itself be a "tags:" line.
      in_list = false;
    }
    if (line.substr(0, 5) != "tags:") return;
    std::string_view rest = line.substr(5);
    in_list = text::trim(rest).empty();
    add_tag_pieces(rest, tags);
  });
}

bool is_tag_char(char32_t c) {
  return c == '-' || c == '_' || c == '/' || text::is_alphabetic(c) || text::is_numeric(c);
}

// The tag of one word that begins with "#", if it makes one.
std::optional<std::string_view> inline_tag(std::string_view word) {
  std::string_view rest = word.substr(1);
  std::size_t i = 0;
  std::size_t end = 0;
  while (i < rest.size()) {
    if (!is_tag_char(text::next_code_point(rest, i))) break;
    // Moves on only after an accepted character, so the tag stops before the first foreign one:
    // "#plan/2024," gives "plan/2024", and "##x" gives nothing.
    end = i;
  }
  std::string_view candidate = rest.substr(0, end);
  // The length is in bytes, so "#a" is turned down. The first character must also be a letter,
  // which keeps "#123" from becoming a tag.
  if (candidate.size() < 2) return std::nullopt;
  std::size_t first = 0;
  if (!text::is_alphabetic(text::next_code_point(candidate, first))) return std::nullopt;
  return candidate;
}

void inline_tags(std::string_view text, TagList& tags) {
  std::size_t i = 0;
  std::size_t word = std::string_view::npos;
  auto finish = [&](std::size_t end) {
    if (word == std::string_view::npos) return false;
    std::string_view w = text.substr(word, end - word);
    word = std::string_view::npos;
    if (w.front() == '#') {
      if (auto tag = inline_tag(w)) tags.add(*tag);
    }
    // The count includes the front matter's tags, which aren't limited themselves. If they already
    // reach the stop, the scan ends after the first word, whose own tag may still be added.
    return tags.size() >= kInlineTagStop;
  };
  while (i < text.size()) {
    std::size_t at = i;
    if (text::is_white_space(text::next_code_point(text, i))) {
      if (finish(at)) return;
    } else if (word == std::string_view::npos) {
      word = at;
    }
  }
  finish(text.size());
}

}  // namespace

NoteParts split_front_matter(std::string_view text) {
  if (text.substr(0, 4) != "---\n") return {std::nullopt, text};
  std::string_view after = text.substr(4);
  std::size_t close = after.find("\n---");
  if (close == std::string_view::npos) return {std::nullopt, text};
  // Skips the line feed and three hyphens, so whatever follows them on the closing line belongs to
  // the body. "---\na: 1\n---\nHi" gives "a: 1" and "\nHi".
  return {after.substr(0, close), after.substr(close + 4)};
}

std::string note_title(std::string_view text, std::string_view file_name) {
  std::optional<std::string> title;
  for_each_line(split_front_matter(text).body, [&](std::string_view line) {
    // The line walk can't be stopped early, so once a title is set the remaining lines are passed
    // over. A "# " line with nothing after it sets none, and the search goes on.
    if (title) return;
    line = text::trim_start(line);
    if (line.substr(0, 2) != "# ") return;
    std::string_view heading = text::trim(line.substr(2));
    if (!heading.empty()) title = std::string(text::first_code_points(heading, kTitleLimit));
  });
  if (title) return *title;
  std::size_t dot = file_name.rfind('.');
  // Only the last extension goes: "plan.v2.md" gives "plan.v2". A name whose only dot comes first,
  // such as ".md", stays whole.
  if (dot == std::string_view::npos || dot == 0) return std::string(file_name);
  return std::string(file_name.substr(0, dot));
}

std::vector<std::string> extract_note_tags(std::string_view text) {
  TagList tags;
  if (auto front = split_front_matter(text).front_matter) front_matter_tags(*front, tags);
  // Scans the full text, so "#" words inside the front matter count too.
  inline_tags(text, tags);
  return tags.take();
}

std::string percent_encode_component(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // The bytes must be unsigned: a negative char would make the shifted index into kHex negative.
  // "é" in UTF-8 becomes "%C3%A9".
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string vault_name(std::string_view vault_path) {
  auto last = paths::last_component(vault_path);
  return last ? text::utf8_lossy(*last) : std::string(kVaultNameFallback);
}

std::string note_source_url(std::string_view vault_name, std::string_view external_id) {
  std::string_view link = external_id;
  // The ending is matched case-sensitively and removed once. Slashes are encoded as well, so
  // "daily/Plan A.md" ends up as "daily%2FPlan%20A".
  if (link.size() >= 3 && link.substr(link.size() - 3) == ".md") link.remove_suffix(3);
  return "obsidian://open?vault=" + percent_encode_component(vault_name) + "&file=" + percent_encode_component(link);
}

}  // namespace druvo::vault
