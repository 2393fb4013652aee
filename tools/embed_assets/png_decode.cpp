/*
 * Decodes a PNG held in memory in three passes: walk the chunks to collect the header and the
 * compressed data, inflate that data in one call, then undo the row filters from top to bottom.
 * Each step relies on the sizes checked before it, and the first failure ends the decoding with an
 * error text. RGB images gain an opaque alpha byte at the end, so callers receive four bytes per
 * pixel either way.
 */
#include "png_decode.hpp"

#include <zlib.h>

#include <cstdlib>
#include <string_view>

namespace embed_assets {
namespace {

std::uint32_t read_u32(std::string_view s, std::size_t at) {
  auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
  return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b, as the PNG format
// requires. With a=10, b=20, c=15 the estimate is 15, the distances are 5, 5 and 0, and c is
// returned.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::variant<RgbaImage, std::string> decode_png(const std::string& file_bytes) {
  std::string_view s = file_bytes;
  if (s.size() < 8 || s.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return std::string("not a PNG file");
  std::uint32_t width = 0, height = 0;
  int channels = 0;
  std::string idat;
  for (std::size_t at = 8;;) {
    if (at + 12 > s.size()) return std::string("truncated PNG file");
    std::uint32_t length = read_u32(s, at);
    std::string_view type = s.substr(at + 4, 4);
    // The check above guarantees at + 12 <= s.size(), so this subtraction cannot wrap, and a huge
    // length is refused without being added to anything.
    if (length > s.size() - at - 12) return std::string("truncated PNG chunk");
    std::string_view data = s.substr(at + 8, length);
    if (type == "IHDR") {
      if (length != 13) return std::string("bad PNG header");
      width = read_u32(data, 0);
      height = read_u32(data, 4);
      int depth = static_cast<unsigned char>(data[8]), colour = static_cast<unsigned char>(data[9]);
      int interlace = static_cast<unsigned char>(data[12]);
      if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0) {
        return std::string("only non-interlaced 8-bit RGB or RGBA PNG files are supported");
      }
      channels = colour == 6 ? 4 : 3;
    } else if (type == "IDAT") {
      // The compressed stream may be cut anywhere between chunks, so the pieces are joined before
      // inflating.
      idat.append(data);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (channels == 0 || width == 0 || height == 0 || width > 4096 || height > 4096) return std::string("bad PNG header");

  const std::size_t stride = static_cast<std::size_t>(width) * channels;
  // Each row is preceded by one filter byte: an RGB image 2 pixels wide has a stride of 6 and
  // takes 7 bytes per row here.
  std::string raw((stride + 1) * height, '\0');
  uLongf raw_size = raw.size();
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &raw_size, reinterpret_cast<const Bytef*>(idat.data()),
                 idat.size()) != Z_OK ||
      raw_size != raw.size()) {
    return std::string("PNG image data does not inflate to the image size");
  }

  std::string pixels(stride * height, '\0');
  auto px = [&](std::size_t row, std::size_t i) -> int { return static_cast<unsigned char>(pixels[row * stride + i]); };
  for (std::size_t y = 0; y < height; ++y) {
    int filter = static_cast<unsigned char>(raw[y * (stride + 1)]);
    const char* in = raw.data() + y * (stride + 1) + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      // The predictors read pixels already restored, not filtered input, so rows and bytes must be
      // processed in this order. Neighbours outside the image count as 0.
      int a = i >= static_cast<std::size_t>(channels) ? px(y, i - channels) : 0;
      int b = y > 0 ? px(y - 1, i) : 0;
      int c = (y > 0 && i >= static_cast<std::size_t>(channels)) ? px(y - 1, i - channels) : 0;
      int pred = 0;
      switch (filter) {
        case 0:
          pred = 0;
          break;
        case 1:
          pred = a;
          break;
        case 2:
          pred = b;
          break;
        case 3:
          pred = (a + b) / 2;
          break;
        case 4:
          pred = paeth(a, b, c);
          break;
        default:
          return std::string("bad PNG row filter");
      }
      // The sum wraps modulo 256: 200 + 100 gives 44.
      pixels[y * stride + i] = static_cast<char>((static_cast<unsigned char>(in[i]) + pred) & 0xff);
    }
  }

  RgbaImage image{width, height, {}};
  if (channels == 4) {
    image.rgba = std::move(pixels);
  } else {
    image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
      image.rgba.append(pixels, i, 3);
      image.rgba.push_back('\xff');
    }
  }
  return image;
}

}  // namespace embed_assets
