/*
 * Turns the configured updater key into its key id and raw Ed25519 bytes. Two layers of Base64 are
 * removed: decode_updater_public_key unwraps the file, and parse_minisign_public_key_file unwraps
 * the key line inside it. Every malformed layer ends in an error, so a partly filled key is never
 * returned.
 */
#include "update_key.hpp"

#include <openssl/evp.h>

#include <charconv>
#include <string>

namespace druvo {
namespace {

// Standard Base64 with padding; none when the text is not that.
Result<std::string> base64_decode(std::string_view text) {
  // EVP_DecodeBlock works on groups of four characters and writes three bytes for each, which is
  // the size reserved below.
  if (text.empty() || text.size() % 4 != 0) return make_error(ErrorCode::argument, "not Base64 text");
  std::string out(text.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return make_error(ErrorCode::argument, "not Base64 text");
  // The returned length counts padding as zero bytes, so it is taken off here: "QQ==" reports 3
  // and leaves 1.
  std::size_t pad = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

}  // namespace

Result<MinisignPublicKey> parse_minisign_public_key_file(std::string_view text) {
  constexpr std::string_view kComment = "untrusted comment: minisign public key ";
  std::size_t eol = text.find('\n');
  if (eol == std::string_view::npos || !text.starts_with(kComment)) {
    return make_error(ErrorCode::argument, "not a minisign public key: the first line is not its untrusted comment");
  }
  std::string_view id_text = text.substr(kComment.size(), eol - kComment.size());
  if (id_text.ends_with('\r')) id_text.remove_suffix(1);
  std::uint64_t comment_id = 0;
  auto [end, ec] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), comment_id, 16);
  // The id must fill the rest of the line, so trailing text or a value beyond 64 bits is refused.
  if (id_text.empty() || ec != std::errc() || end != id_text.data() + id_text.size()) {
    return make_error(ErrorCode::argument, "not a minisign public key: the comment names no key id");
  }

  std::string_view key_line = text.substr(eol + 1);
  while (!key_line.empty() && (key_line.back() == '\n' || key_line.back() == '\r')) key_line.remove_suffix(1);
  auto raw = base64_decode(key_line);
  // 42 is the 2-byte tag, the 8-byte id and the 32-byte key. An additional line after the key line
  // also ends here.
  if (!raw || raw->size() != 42 || raw->compare(0, 2, "Ed") != 0) {
    return make_error(ErrorCode::argument, "not a minisign public key: the key line is not an Ed25519 key");
  }
  MinisignPublicKey key;
  // Runs from the last id byte to the first, because the id is stored lowest byte first. The cast
  // stops bytes above 127 from being sign-extended over the bits already gathered.
  for (int i = 7; i >= 0; --i) key.key_id = (key.key_id << 8) | static_cast<std::uint8_t>((*raw)[2 + i]);
  if (key.key_id != comment_id)
    return make_error(ErrorCode::argument, "not a minisign public key: the comment names another key id");
  for (std::size_t i = 0; i < 32; ++i) key.ed25519[i] = static_cast<std::uint8_t>((*raw)[10 + i]);
  return key;
}

Result<MinisignPublicKey> decode_updater_public_key(std::string_view base64_file) {
  auto file = base64_decode(base64_file);
  if (!file) return make_error(ErrorCode::argument, "the updater public key is not Base64 text");
  return parse_minisign_public_key_file(*file);
}

}  // namespace druvo
