/*
 * Turns a folder of web files into a table that can be embedded. build_table lists the folder
 * first, then reads the files in key order, stores their content as Brotli streams or unchanged,
 * and collects Content-Security-Policy hashes for script files and for the inline scripts of HTML
 * pages. Files with equal content share one stream. Failures come back as error text in the
 * variant, and the first one ends the build.
 */
#include "asset_build.hpp"

#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace embed_assets {
namespace fs = std::filesystem;
namespace {

// Changes ASCII letters alone and keeps the length, so an offset found in the result also fits the
// original text; inline_scripts relies on this.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool ends_with(std::string_view s, std::string_view tail) {
  // The size test comes first: with a longer tail the subtraction would wrap around and substr
  // would throw.
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Both alternatives are strings, so the index tells them apart: 0 holds the content, 1 an error
// text. brotli() follows the same convention.
std::variant<std::string, std::string> read_whole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::variant<std::string, std::string>(std::in_place_index<1>, "cannot read " + p.string());
  std::ostringstream buf;
  buf << in.rdbuf();
  return std::variant<std::string, std::string>(std::in_place_index<0>, buf.str());
}

std::variant<std::string, std::string> brotli(const std::string& bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()) + 16, '\0');
  // Passed in as the room available and set by the encoder to the bytes written.
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, bytes.size(),
                             reinterpret_cast<const std::uint8_t*>(bytes.data()), &size,
                             reinterpret_cast<std::uint8_t*>(out.data()))) {
    return std::variant<std::string, std::string>(std::in_place_index<1>, "Brotli compression failed");
  }
  out.resize(size);
  return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(out));
}

// Whether the attribute text of a tag names `attribute`.
bool has_attribute(std::string_view attributes_lower, std::string_view attribute) {
  // Expects lowercase text. In "data-src src" the first hit fails because a dash precedes it, and
  // the search goes on to the second; srcset fails on the character after the name.
  for (std::size_t at = attributes_lower.find(attribute); at != std::string_view::npos;
       at = attributes_lower.find(attribute, at + 1)) {
    bool starts = at == 0 || attributes_lower[at - 1] == ' ' || attributes_lower[at - 1] == '\t' ||
                  attributes_lower[at - 1] == '\n' || attributes_lower[at - 1] == '\r';
    std::size_t after = at + attribute.size();
    bool ends = after == attributes_lower.size() ||
                std::string_view(" \t\r\n=/>").find(attributes_lower[after]) != std::string_view::npos;
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

bool stored_as_is(std::string_view key) {
  const std::string name = lower(key);
  for (std::string_view tail :
       {".woff2", ".woff", ".png", ".jpg", ".jpeg", ".gif", ".webp", ".avif", ".gz", ".br", ".zip"}) {
    if (ends_with(name, tail)) return true;
  }
  return false;
}

std::string csp_sha256_source(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &digest_size, EVP_sha256(), nullptr);
  // A SHA-256 digest of 32 bytes gives 4 * (34 / 3) = 44 characters. The extra byte takes the
  // terminating NUL that EVP_EncodeBlock writes, and the resize drops it.
  std::string b64(4 * ((digest_size + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), digest, static_cast<int>(digest_size));
  b64.resize(static_cast<std::size_t>(n));
  return std::string("'sha256-").append(b64).append("'");
}

std::vector<std::string> inline_scripts(const std::string& html) {
  std::vector<std::string> found;
  const std::string text = lower(html);
  for (std::size_t at = text.find("<script"); at != std::string::npos; at = text.find("<script", at + 1)) {
    std::size_t name_end = at + 7;
    if (name_end >= text.size() || std::string_view(" \t\r\n>").find(text[name_end]) == std::string_view::npos) {
      continue;
    }
    std::size_t tag_end = text.find('>', name_end);
    if (tag_end == std::string::npos) break;
    std::string_view attributes(text.data() + name_end, tag_end - name_end);
    std::size_t close = text.find("</script", tag_end);
    if (close == std::string::npos) break;
    // For <script>a()</script>, tag_end is 7 and close is 11, so 3 characters from offset 8 are
    // taken. They are cut from html, not the lowered copy, because the hash depends on the exact
    // bytes.
    if (!has_attribute(attributes, "src") && !has_attribute(attributes, "nonce") && close > tag_end + 1) {
      found.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    }
    // Resumes at the closing tag, so a "<script" inside the body is not taken for another tag.
    at = close;
  }
  return found;
}

std::variant<BuiltTable, std::string> build_table(const fs::path& dist) {
  BuiltTable table;
  std::error_code ec;
  std::map<std::string, fs::path> files;  // key -> file, in key order
  table.inputs.push_back(dist);
  for (auto it = fs::recursive_directory_iterator(dist, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_directory(ec)) {
      table.inputs.push_back(it->path());
    } else if (it->is_regular_file(ec)) {
      // dist/js/app.js gets the key /js/app.js.
      files[std::string("/").append(it->path().lexically_relative(dist).generic_string())] = it->path();
    }
  }
  if (ec) return "cannot list " + dist.string() + ": " + ec.message();

  std::map<std::string, std::size_t> stream_of_content;
  for (const auto& [key, path] : files) {
    auto read = read_whole(path);
    if (read.index() == 1) return std::get<1>(read);
    const std::string& bytes = std::get<0>(read);
    table.inputs.push_back(path);

    // The index reserved here is that of the stream pushed next, so new content must push exactly
    // one. For shared content, the first key in order decides whether it is compressed.
    auto [slot, fresh] = stream_of_content.try_emplace(bytes, table.streams.size());
    if (fresh && stored_as_is(key)) {
      table.streams.push_back({bytes, bytes.size(), true});
    } else if (fresh) {
      auto compressed = brotli(bytes);
      if (compressed.index() == 1) return std::get<1>(compressed) + " for " + path.string();
      table.streams.push_back({std::move(std::get<0>(compressed)), bytes.size()});
    }
    table.entries.push_back({key, slot->second});

    // Hashes the original bytes, since a browser checks the script after decompression.
    if (ends_with(key, ".js") || ends_with(key, ".mjs")) table.script_hashes.push_back(csp_sha256_source(bytes));
    if (ends_with(key, ".html")) {
      BuiltPage page{key, {}};
      for (const auto& script : inline_scripts(bytes)) page.inline_script_hashes.push_back(csp_sha256_source(script));
      table.pages.push_back(std::move(page));
    }
  }
  return table;
}

}  // namespace embed_assets
