#pragma once
// Decoding the PNG files of icons/ into RGBA pixels at build time.
#include <cstdint>
#include <string>
#include <variant>

namespace embed_assets {

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string rgba;  // width * height * 4 bytes, rows top to bottom
};

// Accepts non-interlaced 8-bit RGBA or RGB images (what icons/ holds);
// anything else is an error text.
std::variant<RgbaImage, std::string> decode_png(const std::string& file_bytes);

}  // namespace embed_assets
