/*
 * Looks for a reason to keep libgit2's filters on and answers true at the first one found.
 * checkout_may_filter reads the settings from one config snapshot, then probes the fixed places of
 * attribute files on disk, and walks the tree only when none of those has decided. A wrong true
 * merely costs time, while a wrong false would write files with the wrong bytes, so a path or
 * folder list that can't be examined counts as a hit.
 */
#include "commands/git/content_filters.hpp"

#include <filesystem>
#include <string>

#include "commands/git/support.hpp"

namespace druvo::git {
namespace {

namespace fs = std::filesystem;

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec) || ec;  // a path that cannot be tested may be a file
}

// Whether `name` exists in one of the folders libgit2 searches at `level`.
bool in_search_path(git_config_level_t level, std::string_view name) {
  git_buf folders = GIT_BUF_INIT;
  if (git_libgit2_opts(GIT_OPT_GET_SEARCH_PATH, level, &folders) != 0) {
    git_error_clear();
    return true;
  }
  const std::string list = folders.ptr != nullptr ? folders.ptr : "";
  git_buf_dispose(&folders);
  // Empty items are skipped. For "/a:/b" the loop tests "/a" with at 0 and end 2, then "/b" with
  // at 3 and end 5, and ends with at 6, past the size.
  for (std::size_t at = 0; at <= list.size();) {
    std::size_t end = list.find(':', at);
    if (end == std::string::npos) end = list.size();
    if (end > at && file_exists(list.substr(at, end - at) + "/" + std::string(name))) return true;
    at = end + 1;
  }
  return false;
}

// git_config_get_string needs a snapshot and lends a pointer into it, so the text is copied out.
std::optional<std::string> config_text(git_config* config, const char* key) {
  const char* value = nullptr;
  if (git_config_get_string(&value, config, key) != 0) {
    git_error_clear();
    return std::nullopt;
  }
  return std::string(value != nullptr ? value : "");
}

int find_attributes_file(const char*, const git_tree_entry* entry, void* payload) {
  if (same_ignoring_ascii_case(git_tree_entry_name(entry), ".gitattributes")) {
    *static_cast<bool*>(payload) = true;
    return GIT_EUSER;  // stops the walk
  }
  return 0;
}

}  // namespace

bool line_ending_setting_converts(std::optional<std::string_view> autocrlf, std::optional<std::string_view> eol) {
  if (autocrlf) {
    ensure_libgit2();  // its boolean parser records errors per thread
    int on = 0;
    const std::string value(*autocrlf);
    const bool input = same_ignoring_ascii_case(value, "input");
    // "true" parses to 1 and converts; "false" parses to 0 and leaves the decision to eol; a word
    // that is no boolean fails to parse and counts as converting. "input" must be taken out first,
    // because it is no boolean either.
    if (!input && (git_config_parse_bool(&on, value.c_str()) != 0 || on != 0)) {
      git_error_clear();
      return true;
    }
  }
  return eol && !same_ignoring_ascii_case(*eol, "lf") && !same_ignoring_ascii_case(*eol, "native");
}

bool checkout_may_filter(git_repository* repo, const git_tree* tree) {
  git_config* raw_config = nullptr;
  if (git_repository_config_snapshot(&raw_config, repo) != 0) {
    git_error_clear();
    return true;
  }
  Config config(raw_config);
  const auto autocrlf = config_text(config.get(), "core.autocrlf");
  const auto eol = config_text(config.get(), "core.eol");
  if (line_ending_setting_converts(autocrlf, eol)) return true;
  if (config_text(config.get(), "core.attributesFile")) return true;
  if (in_search_path(GIT_CONFIG_LEVEL_XDG, "attributes") || in_search_path(GIT_CONFIG_LEVEL_SYSTEM, "gitattributes")) {
    return true;
  }

  git_buf info = GIT_BUF_INIT;
  if (git_repository_item_path(&info, repo, GIT_REPOSITORY_ITEM_INFO) != 0) {
    git_error_clear();
    return true;
  }
  // libgit2 gives the info folder with a trailing slash, so the name is appended directly.
  const std::string info_attributes = std::string(info.ptr) + "attributes";
  git_buf_dispose(&info);
  if (file_exists(info_attributes)) return true;

  bool found = false;
  int rc = git_tree_walk(tree, GIT_TREEWALK_PRE, find_attributes_file, &found);
  if (rc != 0) git_error_clear();
  // A walk stopped by the callback returns GIT_EUSER with found set; another nonzero code means
  // the tree was not fully seen, so the answer is true.
  return found || (rc != 0 && rc != GIT_EUSER);
}

}  // namespace druvo::git
