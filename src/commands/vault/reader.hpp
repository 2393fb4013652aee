#pragma once
// Reading an Obsidian vault from disk: the walk that collects the note
// files and the records made from them.
#include <string>
#include <vector>

#include "core/result.hpp"

namespace druvo::vault {

inline constexpr int kVaultDepthLimit = 24;

// A note file found by the walk: its path to open, and its path below the
// vault folder with the platform's separator.
struct NoteFile {
  std::string path;
  std::string relative;
};

// The note files below `folder`, in listing order, a subfolder's notes at
// the subfolder's place. Skip folders are not entered, nor folders deeper
// than 24 levels, nor a folder already open on the path being walked.
std::vector<NoteFile> collect_vault_notes(const std::string& folder);

// The notes of the vault at `path` as a JSON array of
// {externalId, title, content, sourceUrl, tags}; "Not a folder: <path>"
// when `path` names no folder.
Result<Json> read_vault(const std::string& path);

}  // namespace druvo::vault
