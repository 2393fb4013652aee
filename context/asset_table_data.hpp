#pragma once
// The layout of a generated asset table. The build-time generator
// (tools/embed_assets) writes one C++ file per table that fills these
// structures with constants, so the table is part of the program's read-only
// data and is never copied at run time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace druvo {

enum class CspHashKind : std::uint8_t { script, style };

struct CspHashData {
  CspHashKind kind;
  std::string_view source;  // "'sha256-<base64>'", as it goes into the policy
};

// One Brotli stream, or the file's bytes as they are for a format that is
// compressed already (fonts, images); identical files share one.
struct AssetStream {
  const char* bytes;
  std::size_t size;
  std::size_t original_size;  // bytes after decompression
  bool stored = false;        // `bytes` are the file itself
};

struct AssetEntry {
  std::string_view key;  // "/" + path below the front-end folder
  std::uint32_t stream;  // index into AssetTableData::streams
};

struct PageHashes {
  std::string_view key;  // an HTML asset's key
  std::span<const CspHashData> hashes;
};

struct AssetTableData {
  std::span<const AssetEntry> entries;  // sorted by key (byte order)
  std::span<const AssetStream> streams;
  std::span<const CspHashData> script_hashes;  // one per JavaScript asset, in key order
  std::span<const PageHashes> pages;           // sorted by key
};

// A compiled-in RGBA image.
struct RgbaImageData {
  std::uint32_t width;
  std::uint32_t height;
  const char* rgba;  // width * height * 4 bytes
};

}  // namespace druvo
