// The minisign readers: a public key, and a signature file checked against
// a fixed key. The bytes are split at the first NUL into key text and
// signature text.
#include <cstdint>
#include <string_view>

#include "fuzz_input.hpp"

#include "webshell/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo::webshell;
  std::string_view all = druvo::fuzzing::as_text(data, size);
  auto [key_text, signature] = druvo::fuzzing::split_at(all, '\0');
  (void)base64_decode(key_text);
  auto key = parse_minisign_key(key_text);
  static const MinisignKey fixed = *parse_minisign_key("RWQBAgMEBQYHCCAhIiMkJSYnKCkqKywtLi8wMTIzNDU2Nzg5Ojs8PT4/");
  (void)minisign_verify(key ? *key : fixed, signature, "package bytes");
  return 0;
}
