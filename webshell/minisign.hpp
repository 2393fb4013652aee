#pragma once
// Checking minisign signatures (Ed25519, legacy or BLAKE2b-prehashed) with
// libsodium. Any thread.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace druvo::webshell {

struct MinisignKey {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> public_key{};
};

// Standard Base64 to bytes; none when the text is not Base64.
Result<std::string> base64_decode(std::string_view text);

// A public key from the text of a minisign public-key file (an
// untrusted-comment line, then the key line) or from the key line alone.
Result<MinisignKey> parse_minisign_key(std::string_view text);

// Whether `signature_file` (the text of a .minisig file) signs `data`
// with `key`, its trusted comment included; answers the trusted comment.
Result<std::string> minisign_verify(const MinisignKey& key, std::string_view signature_file, std::string_view data);

}  // namespace druvo::webshell
