#pragma once
// The key that verifies update packages, in the form the updater service
// takes it: the Base64 text of a minisign public-key file.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/result.hpp"

namespace druvo {

// Base64 of "untrusted comment: minisign public key <id>\n<key line>\n".
// Only the public half lives here; the signing key is kept off the repository.
inline constexpr std::string_view kUpdatePublicKey =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgOTY3RjI5RURGNzNFQTI3ClJXUW42blBmbnZKbkNhWGJtcGpVTmJEVmp5bzFk"
    "bnZLTFhPdUNDRnF5NXVmR3NpbzNxNXJ0VkkxCg==";

struct MinisignPublicKey {
  std::uint64_t key_id = 0;  // as minisign prints it in the comment
  std::array<std::uint8_t, 32> ed25519{};
};

// Reads a minisign public-key file: the untrusted-comment line, then the key
// line (Base64 of "Ed", the 8-byte key id, little-endian, and the 32-byte
// Ed25519 key). The comment's key id must be the key line's.
Result<MinisignPublicKey> parse_minisign_public_key_file(std::string_view text);

// The same from the Base64 text of such a file (the updater's `pubkey`).
Result<MinisignPublicKey> decode_updater_public_key(std::string_view base64_file);

}  // namespace druvo
