// Tables for one note's front matter, title, tags and link.
#include <gtest/gtest.h>

#include "commands/vault/notes.hpp"

namespace druvo::vault {
namespace {

using Tags = std::vector<std::string>;

// The opening must be the exact bytes "---\n" at the start of the text, so CRLF input or a leading
// byte-order mark means no front matter, and the whole input comes back as the body. The newline
// before the closing dashes belongs to neither part, while the one after them stays with the body,
// hence "\nbody".
TEST(VaultNotes, FrontMatterNeedsAnExactOpeningAndAClosingLine) {
  auto p = split_front_matter("---\ntags: a\n---\nbody");
  ASSERT_TRUE(p.front_matter.has_value());
  EXPECT_EQ(*p.front_matter, "tags: a");
  EXPECT_EQ(p.body, "\nbody");
  for (const char* none : {"---\r\ntags: a\r\n---\r\n", "\xEF\xBB\xBF---\ntags: a\n---\n", "---\ntags: a\n", "--\n"}) {
    auto q = split_front_matter(none);
    EXPECT_FALSE(q.front_matter.has_value()) << none;
    EXPECT_EQ(q.body, none);
  }
  // The second "---" right after the opening does not close the block.
  auto twice = split_front_matter("---\n---\ntags: x\n----more\nrest");
  // The first "\n---" past the opening's own newline is the one before "----more". It takes three
  // of the four dashes, and the fourth begins the body.
  ASSERT_TRUE(twice.front_matter.has_value());
  EXPECT_EQ(*twice.front_matter, "---\ntags: x");
  EXPECT_EQ(twice.body, "-more\nrest");
}

TEST(VaultNotes, Title) {
  const std::string long_heading(250, 'h');
  // A heading needs one '#', a blank and some text, so "## Sub", "#Tag" and an empty "#  " are
  // passed over. Without a heading the file name is used minus its last extension, except that
  // ".md" stays whole. The limit is 200 characters, not bytes: 199 x's and "éé" keep one é, which
  // makes 201 bytes.
  const std::tuple<std::string, const char*, std::string> cases[] = {
      {"# Hello  \ntext", "n.md", "Hello"},
      {"  \t# Indented\n", "n.md", "Indented"},
      {"#  \n# Later\n", "n.md", "Later"},
      {"## Sub\n#Tag\n", "Plan.final.md", "Plan.final"},
      {"---\n# In front\n---\nno heading", "README.MD", "README"},
      {"---\r\n# In block\r\n---\r\n", "n.md", "In block"},  // no front matter, so the block is body
      {"# Crlf\r\n", "n.md", "Crlf"},
      {"text", ".md", ".md"},
      {"# " + long_heading, "n.md", std::string(200, 'h')},
      {"# " + std::string(199, 'x') + "éé", "n.md", std::string(199, 'x') + "é"},
  };
  for (const auto& [text, file, title] : cases) EXPECT_EQ(note_title(text, file), title) << text;
}

TEST(VaultNotes, FrontMatterTags) {
  // The key compares with case, and values split at commas and blanks without regard to quotes, so
  // "a b" in quotes gives two tags that each keep one quote mark. A list item needs a blank after
  // its dash; a lone dash adds nothing but does not end the list. Items after a value on the key's
  // own line are ignored. Repeated keys add up, and a duplicate keeps its first place.
  const std::pair<const char*, Tags> cases[] = {
      {"---\ntags: [alpha, beta]\n---\n", {"alpha", "beta"}},
      {"---\ntags: alpha, beta\n---\n", {"alpha", "beta"}},
      {"---\n  tags: alpha beta  \n---\n", {"alpha", "beta"}},
      {"---\ntags: [\"a b\", '#c']\n---\n", {"\"a", "b\"", "'#c'"}},
      {"---\nTags: alpha\n---\n", {}},
      // The one-per-line list, as the vault application writes it: its
      // items read like those of the inline list, and the list ends at
      // the first line that is no item.
      {"---\ntags:\n  - alpha\n  - beta\n---\n", {"alpha", "beta"}},
      {"---\ntags:\n- alpha\n\t-\tbeta\naliases:\n  - gamma\n---\n", {"alpha", "beta"}},
      {"---\ntags:  \n  - \"a b\"\n  - '#c'\n  -\n  - alpha\n---\n", {"\"a", "b\"", "'#c'", "alpha"}},
      {"---\ntags:\n  - one\ntitle: x\ntags:\n  - two\n  - one\n---\n", {"one", "two"}},
      {"---\ntags:\n  -alpha\n  --- beta\n---\n", {}},
      {"---\ntags: [one]\n  - two\n---\n", {"one"}},
      {"---\ntags: one\ntitle: x\ntags: two, one\n---\n", {"one", "two"}},
      {"---\r\ntags: alpha\r\n---\r\n", {}},
  };
  for (const auto& [text, tags] : cases) EXPECT_EQ(extract_note_tags(text), tags) << text;
}

TEST(VaultNotes, InlineTags) {
  // The '#' counts at the start or after white space, which includes U+3000 and U+00A0, so
  // "(#tag)" and "a#b" give nothing. "#a" is too short, yet "#é" passes: it is also one letter,
  // but two bytes in UTF-8. Code fences are not skipped, and front matter tags come before inline
  // ones.
  const std::pair<const char*, Tags> cases[] = {
      {"see #project/alpha-1, and #x_y", {"project/alpha-1", "x_y"}},
      {"#1st #a ## # heading (#tag) a#b", {}},
      {"#é #über", {"é", "über"}},
      {"```\n#include <x>\n```", {"include"}},
      {"#Alpha #alpha #Alpha", {"Alpha", "alpha"}},
      {"---\ntags: dup\n---\nthen #dup and #new", {"dup", "new"}},
      {"#a\u3000#bb\u00a0#cc", {"bb", "cc"}},
  };
  for (const auto& [text, tags] : cases) EXPECT_EQ(extract_note_tags(text), tags) << text;
}

TEST(VaultNotes, InlineTagsStopAtFiftyFrontMatterTagsDoNot) {
  std::string inline_text;
  std::string front = "---\ntags:";
  Tags sixty;
  for (int i = 0; i < 60; ++i) {
    std::string t = "tag" + std::to_string(i);
    sixty.push_back(t);
    inline_text += '#';
    inline_text += t;
    inline_text += ' ';
    front += ' ';
    front += t;
  }
  // The names differ from one another, so dropping duplicates cannot hide the limit: the inline
  // text must give tag0 to tag49.
  Tags fifty(sixty.begin(), sixty.begin() + 50);
  EXPECT_EQ(extract_note_tags(inline_text), fifty);
  // All sixty front matter tags stay, but they already exceed the inline limit, so "#extra" is not
  // added.
  EXPECT_EQ(extract_note_tags(front + "\n---\n#extra"), sixty);
}

TEST(VaultNotes, PercentEncodingAndLinks) {
  EXPECT_EQ(percent_encode_component("AZaz09-._~"), "AZaz09-._~");
  // Each byte outside the unreserved set becomes '%' and two upper-case digits: é is C3 A9 in
  // UTF-8, hence %C3%A9. A space is %20, never '+'.
  EXPECT_EQ(percent_encode_component("a b+c\\d/é&="), "a%20b%2Bc%5Cd%2F%C3%A9%26%3D");
  EXPECT_EQ(note_source_url("My Vault", "Projects\\Q1 Plan.md"),
            "obsidian://open?vault=My%20Vault&file=Projects%5CQ1%20Plan");
  // The ".md" ending is removed with case and just once: "README.MD" keeps its ending, and
  // "a.md.md" becomes "a.md".
  EXPECT_EQ(note_source_url("v", "README.MD"), "obsidian://open?vault=v&file=README.MD");
  EXPECT_EQ(note_source_url("v", "a.md.md"), "obsidian://open?vault=v&file=a.md");
  EXPECT_EQ(vault_name("/home/me/My Vault/"), "My Vault");
  // A path whose last part gives no usable name falls back to "vault".
  EXPECT_EQ(vault_name("/"), "vault");
  EXPECT_EQ(vault_name("/home/me/.."), "vault");
}

}  // namespace
}  // namespace druvo::vault
