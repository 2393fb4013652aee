#pragma once
// The embedded front end: a read-only table from asset key ("/" + path) to a
// Brotli stream, with the script hashes of the content security policy.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "asset_table_data.hpp"

namespace druvo {

struct CspHash {
  CspHashKind kind;
  std::string source;
  bool operator==(const CspHash&) const = default;
};

class AssetTable {
 public:
  // Refers to generated constants; nothing is copied.
  explicit AssetTable(const AssetTableData& data) : data_(&data) {}

  // The decompressed bytes of `key` (exact match), or none when the key is
  // absent or its stream does not decompress.
  std::optional<std::string> get(std::string_view key) const;

  // The script hashes for every page, then the page's own list (which is
  // empty for a key that is not an HTML page).
  std::vector<CspHash> hashes(std::string_view key) const;

  const AssetTableData& data() const { return *data_; }

 private:
  const AssetTableData* data_;
};

}  // namespace druvo
