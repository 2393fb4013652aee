#pragma once
// Turning a built front-end folder into the contents of an asset table:
// every file Brotli-compressed but those compressed already (identical
// files share one stream), the
// SHA-256 hash of every JavaScript file, and each HTML page's hashes of its
// inline scripts.
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace embed_assets {

struct BuiltStream {
  std::string compressed;  // the file itself when `stored`
  std::size_t original_size = 0;
  bool stored = false;
};

// Whether a file of this key is in a format that is compressed already, and
// so is kept as it is rather than compressed a second time.
bool stored_as_is(std::string_view key);

struct BuiltEntry {
  std::string key;  // "/" + path with "/" between folders
  std::size_t stream = 0;
};

struct BuiltPage {
  std::string key;
  std::vector<std::string> inline_script_hashes;
};

struct BuiltTable {
  std::vector<BuiltEntry> entries;  // sorted by key
  std::vector<BuiltStream> streams;
  std::vector<std::string> script_hashes;     // one per JavaScript asset, key order
  std::vector<BuiltPage> pages;               // one per HTML asset, key order
  std::vector<std::filesystem::path> inputs;  // every file and folder read
};

// "'sha256-" + standard Base64 of the SHA-256 digest + "'".
std::string csp_sha256_source(const std::string& bytes);

// The texts of the page's inline <script> elements that carry neither a
// src nor a nonce attribute, in page order.
std::vector<std::string> inline_scripts(const std::string& html);

std::variant<BuiltTable, std::string> build_table(const std::filesystem::path& dist);

}  // namespace embed_assets
