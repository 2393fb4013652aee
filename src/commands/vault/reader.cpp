/*
 * Turns a vault folder into a JSON array of notes in two passes. The walk first gathers every path
 * with a note ending, then each file is read, checked and turned into a record by the text rules
 * in notes.hpp. A note that cannot be used is left out without failing the call; only a path that
 * is no folder gives an error.
 */
#include "commands/vault/reader.hpp"

#include <array>

#include "commands/vault/notes.hpp"
#include "core/path_text.hpp"
#include "core/unicode_text.hpp"
#include "platform/folder_listing.hpp"
#include "platform/regular_file.hpp"

namespace druvo::vault {
namespace {

using platform::OpenFolder;

// Whole names are compared with case counting, so ".Git" is entered. The walk asks this for
// subfolders only, so a vault folder that itself bears one of these names is still read.
bool is_vault_skip_dir(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kNames = {".git", ".trash", ".obsidian", "node_modules",
                                                             ".obsidian-git"};
  for (auto n : kNames) {
    if (n == name) return true;
  }
  return false;
}

bool has_note_ending(std::string_view name) {
  // Lower-casing lets "A.MD" count as a note. The size test must come first, since the subtraction
  // would wrap for a name such as "md".
  std::string lower = text::to_lower(text::utf8_lossy(name));
  return lower.size() >= 3 && lower.compare(lower.size() - 3, 3, ".md") == 0;
}

// Serves one run: the list is moved out at the end.
class NoteWalk {
 public:
  std::vector<NoteFile> run(const std::string& folder) {
    if (auto open = OpenFolder::open(folder)) {
      std::string path = folder;
      std::string relative;
      enter(*open, path, relative, 0);
    }
    return std::move(notes_);
  }

 private:
  // On entry `path` and `relative` both name `folder`. The two strings are shared by the whole
  // recursion, so each entry's name is cut off again before the next one is read.
  void enter(OpenFolder& folder, std::string& path, std::string& relative, int depth) {
    if (depth > kVaultDepthLimit) return;
    // A refused folder returns before leave(), which keeps enter and leave paired; this is what
    // ends a cycle of links.
    if (!trail_.enter(folder)) return;
    OpenFolder::Entry entry;
    while (folder.next(entry)) {
      std::size_t keep_path = path.size();
      std::size_t keep_relative = relative.size();
      paths::append(path, entry.name);
      paths::append(relative, entry.name);
      if (folder.is_folder(entry)) {
        // A folder at depth 24 still gives its own notes, but its subfolders are not even opened.
        if (!is_vault_skip_dir(entry.name) && depth < kVaultDepthLimit) {
          if (auto child = folder.open_child(entry.name)) enter(*child, path, relative, depth + 1);
        }
      } else if (has_note_ending(entry.name)) {
        notes_.push_back({path, relative});
      }
      path.resize(keep_path);
      relative.resize(keep_relative);
    }
    trail_.leave();
  }

  std::vector<NoteFile> notes_;
  platform::FolderTrail trail_;
};

// A note's whole text; none for one that cannot be read or is no regular
// file (a FIFO, a device or a socket named like a note is never waited on).
// A link to a note is read like the note.
std::optional<std::string> read_whole(const std::string& path) {
  auto bytes = platform::read_regular_file(path, {.follow_link = true});
  if (!bytes || !*bytes) return std::nullopt;
  return std::move(**bytes);
}

}  // namespace

std::vector<NoteFile> collect_vault_notes(const std::string& folder) { return NoteWalk().run(folder); }

Result<Json> read_vault(const std::string& path) {
  if (path.empty() || !platform::is_folder(path)) return make_error(ErrorCode::not_found, "Not a folder: " + path);
  std::string name = vault_name(path);
  Json notes = Json::array();
  for (const auto& file : collect_vault_notes(path)) {
    auto content = read_whole(file.path);
    if (!content || !text::is_valid_utf8(*content) || text::is_blank(*content)) continue;
    // The id becomes JSON text, which must be UTF-8, while file.path keeps the raw bytes needed to
    // open the file.
    std::string external_id = text::utf8_lossy(file.relative);
    // A view into external_id, which is therefore copied into the record, not moved.
    auto file_name = paths::last_component(external_id);
    Json note = Json::object();
    note["externalId"] = external_id;
    note["title"] = note_title(*content, file_name ? *file_name : std::string_view(external_id));
    // The null also claims the key's place: ordered_json keeps insertion order, so content stays
    // third.
    note["content"] = nullptr;  // filled last, so the text is moved rather than copied
    note["sourceUrl"] = note_source_url(name, external_id);
    note["tags"] = extract_note_tags(*content);
    note["content"] = std::move(*content);
    notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace druvo::vault
