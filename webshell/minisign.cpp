/*
 * Text is split into lines, the Base64 lines are decoded, and the fixed-size records inside are
 * cut at fixed offsets. A parsed key supplies the id and public key that verification needs.
 * Verification then makes two Ed25519 checks with that one key, first over the data and then over
 * the signature joined to its trusted comment, and the comment is handed back only after both
 * pass.
 */
#include "webshell/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace druvo::webshell {
namespace {

// Blank lines vanish and a trailing carriage return is cut, so "a\r\n\r\nb" gives "a" and "b". The
// views point into `text`, which must outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool init_sodium() {
  // The static runs the initialisation once, even with several threads. sodium_init answers 1 when
  // the library was already set up, so only a negative value is failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

Result<std::string> base64_decode(std::string_view text) {
  if (!init_sodium()) return make_error(ErrorCode::platform, "libsodium could not be initialised");
  // Room for the longest result, with up to three bytes to spare: 56 characters reserve 45 bytes
  // and decode to 42. `len` trims the rest.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  size_t len = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium stops at the first foreign character and still reports
  // success, so the end must be compared too.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), " \r\n\t",
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return make_error(ErrorCode::argument, "not Base64 text");
  }
  out.resize(len);
  return out;
}

Result<MinisignKey> parse_minisign_key(std::string_view text) {
  auto lines = lines_of(text);
  if (lines.empty()) return make_error(ErrorCode::argument, "the update public key is empty");
  std::string_view key_line = lines.back();
  auto raw = base64_decode(key_line);
  // 42 bytes are a 2-byte algorithm tag, an 8-byte key id and a 32-byte public key.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') {
    return make_error(ErrorCode::argument, "the update public key is not a minisign Ed25519 key");
  }
  MinisignKey key;
  std::memcpy(key.id.data(), raw->data() + 2, 8);
  std::memcpy(key.public_key.data(), raw->data() + 10, 32);
  return key;
}

Result<std::string> minisign_verify(const MinisignKey& key, std::string_view signature_file, std::string_view data) {
  if (!init_sodium()) return make_error(ErrorCode::platform, "libsodium could not be initialised");
  auto lines = lines_of(signature_file);
  // untrusted comment, signature, trusted comment, global signature
  if (lines.size() < 4 || lines[0].rfind("untrusted comment:", 0) != 0 || lines[2].rfind("trusted comment: ", 0) != 0) {
    return make_error(ErrorCode::argument, "the update signature is not a minisign signature");
  }
  auto sig = base64_decode(lines[1]);
  // 2 bytes of tag, 8 of key id and 64 of signature.
  if (!sig || sig->size() != 74)
    return make_error(ErrorCode::argument, "the update signature is not a minisign signature");
  bool prehashed = (*sig)[0] == 'E' && (*sig)[1] == 'D';
  bool legacy = (*sig)[0] == 'E' && (*sig)[1] == 'd';
  if (!prehashed && !legacy) return make_error(ErrorCode::argument, "the update signature uses an unknown algorithm");
  // Comparing ids first lets a wrong key be told apart from changed content.
  if (std::memcmp(sig->data() + 2, key.id.data(), 8) != 0) {
    return make_error(ErrorCode::refused, "the update was signed with a different key than the configured public key");
  }
  const auto* signature = reinterpret_cast<const unsigned char*>(sig->data() + 10);

  int checked;
  if (prehashed) {
    // The prehashed form signs the 64-byte BLAKE2b digest, the legacy form the data itself.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(data.data()), data.size(), nullptr,
                       0);
    checked = crypto_sign_verify_detached(signature, digest, sizeof digest, key.public_key.data());
  } else {
    checked = crypto_sign_verify_detached(signature, reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                                          key.public_key.data());
  }
  if (checked != 0) return make_error(ErrorCode::refused, "the update package's signature does not match its content");

  // The trusted comment is signed together with the signature itself.
  std::string_view comment = lines[2].substr(std::strlen("trusted comment: "));
  auto global = base64_decode(lines[3]);
  if (!global || global->size() != crypto_sign_BYTES)
    return make_error(ErrorCode::refused, "the update signature's trusted comment is not signed");
  // Joining the 64 signature bytes, without tag and id, to the comment ties the comment to this
  // one signature.
  std::string signed_text(sig->data() + 10, 64);
  signed_text.append(comment);
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()),
                                  reinterpret_cast<const unsigned char*>(signed_text.data()), signed_text.size(),
                                  key.public_key.data()) != 0) {
    return make_error(ErrorCode::refused, "the update signature's trusted comment does not match");
  }
  return std::string(comment);
}

}  // namespace druvo::webshell
