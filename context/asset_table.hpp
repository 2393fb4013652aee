#pragma once
// The embedded front end: a read-only table from asset key ("/" + path) to a
// Brotli stream (or the file itself, for formats compressed already), with
// the script hashes of the content security policy.
#include <memory>
#include <span>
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

// The bytes of one asset, shared by every request that answers them.
using AssetBytes = std::shared_ptr<const std::string>;

class AssetTable {
 public:
  // Refers to generated constants; nothing is copied. Copies of a table
  // share what it has decoded.
  explicit AssetTable(const AssetTableData& data);

  // The bytes of `key` (exact match), or null when the key is absent or its
  // stream does not decompress. A stream is decoded at its first request
  // and kept; later requests, from any thread, share those bytes.
  AssetBytes get(std::string_view key) const;

  // Decodes the streams of `keys` now, on the calling thread, so that their
  // first request finds them ready. Unknown keys are passed over.
  void warm(std::span<const std::string> keys) const;

  // The script hashes for every page, then the page's own list (which is
  // empty for a key that is not an HTML page).
  std::vector<CspHash> hashes(std::string_view key) const;

  const AssetTableData& data() const { return *data_; }

 private:
  struct Decoded;
  const AssetTableData* data_;
  std::shared_ptr<Decoded> decoded_;
};

}  // namespace druvo
