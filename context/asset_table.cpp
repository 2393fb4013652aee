#include "asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace druvo {
namespace {

template <class T>
const T* find_by_key(std::span<const T> items, std::string_view key) {
  auto it = std::lower_bound(items.begin(), items.end(), key, [](const T& e, std::string_view k) { return e.key < k; });
  return (it != items.end() && it->key == key) ? &*it : nullptr;
}

}  // namespace

std::optional<std::string> AssetTable::get(std::string_view key) const {
  const AssetEntry* entry = find_by_key(data_->entries, key);
  if (entry == nullptr || entry->stream >= data_->streams.size()) return std::nullopt;
  const AssetStream& stream = data_->streams[entry->stream];
  std::string out(stream.original_size, '\0');
  std::size_t size = out.size();
  auto rc = BrotliDecoderDecompress(stream.size, reinterpret_cast<const std::uint8_t*>(stream.bytes), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data()));
  if (rc != BROTLI_DECODER_RESULT_SUCCESS || size != stream.original_size) return std::nullopt;
  return out;
}

std::vector<CspHash> AssetTable::hashes(std::string_view key) const {
  std::vector<CspHash> out;
  for (const auto& h : data_->script_hashes) out.push_back({h.kind, std::string(h.source)});
  if (const PageHashes* page = find_by_key(data_->pages, key)) {
    for (const auto& h : page->hashes) out.push_back({h.kind, std::string(h.source)});
  }
  return out;
}

}  // namespace druvo
