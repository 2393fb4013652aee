/*
 * Looks assets up by binary search in the generated table and keeps decoded bytes in slots indexed
 * by stream, so keys that name the same stream share one string. The slots sit behind a mutex in a
 * block that copies of the table share; the generated data is only read and needs no lock.
 */
#include "asset_table.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <mutex>

namespace druvo {
namespace {

// Needs items sorted by key in byte order, since the search halves the range; null when the key is
// missing.
template <class T>
const T* find_by_key(std::span<const T> items, std::string_view key) {
  auto it = std::lower_bound(items.begin(), items.end(), key, [](const T& e, std::string_view k) { return e.key < k; });
  return (it != items.end() && it->key == key) ? &*it : nullptr;
}

AssetBytes decode(const AssetStream& stream) {
  if (stream.stored) {
    if (stream.size != stream.original_size) return nullptr;
    return std::make_shared<const std::string>(stream.bytes, stream.size);
  }
  std::string out(stream.original_size, '\0');
  // Holds the room available before the call and the bytes written after it, so a stream that
  // yields too few bytes is caught below.
  std::size_t size = out.size();
  auto rc = BrotliDecoderDecompress(stream.size, reinterpret_cast<const std::uint8_t*>(stream.bytes), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data()));
  if (rc != BROTLI_DECODER_RESULT_SUCCESS || size != stream.original_size) return nullptr;
  return std::make_shared<const std::string>(std::move(out));
}

}  // namespace

// What has been decoded, one slot per stream. A stream that does not
// decompress is tried again on its next request: it costs that request only.
struct AssetTable::Decoded {
  std::mutex mutex;
  std::vector<AssetBytes> streams;
};

AssetTable::AssetTable(const AssetTableData& data) : data_(&data), decoded_(std::make_shared<Decoded>()) {
  // Sized once and not again, so the slot references taken in get stay valid.
  decoded_->streams.resize(data.streams.size());
}

AssetBytes AssetTable::get(std::string_view key) const {
  const AssetEntry* entry = find_by_key(data_->entries, key);
  if (entry == nullptr || entry->stream >= data_->streams.size()) return nullptr;
  {
    // This scope frees the mutex before decoding, which would otherwise hold up requests for other
    // assets.
    std::lock_guard lock(decoded_->mutex);
    if (const AssetBytes& kept = decoded_->streams[entry->stream]) return kept;
  }
  // Decoded outside the lock; when two requests race, the first kept wins.
  AssetBytes bytes = decode(data_->streams[entry->stream]);
  if (!bytes) return nullptr;
  std::lock_guard lock(decoded_->mutex);
  AssetBytes& slot = decoded_->streams[entry->stream];
  if (!slot) slot = std::move(bytes);
  return slot;
}

void AssetTable::warm(std::span<const std::string> keys) const {
  for (const auto& key : keys) (void)get(key);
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
