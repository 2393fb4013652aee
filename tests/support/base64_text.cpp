/*
 * Encodes bytes as padded Base64, three bytes to four characters, with the tail handled apart.
 */
#include "support/base64_text.hpp"

namespace druvo::testing {

std::string base64_text(const std::string& bytes) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The unsigned casts keep bytes from 0x80 up from being sign-extended over the other bits.
    // "Man" is 0x4D616E, giving indices 19, 22, 5 and 46: "TWFu".
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += {t[v >> 18], t[v >> 12 & 63], t[v >> 6 & 63], t[v & 63]};
  }
  // "M" gives "TQ==" and "Ma" gives "TWE="; with nothing left over, no padding is added.
  if (bytes.size() - i == 1) {
    unsigned v = (unsigned char)bytes[i] << 16;
    out += {t[v >> 18], t[v >> 12 & 63], '=', '='};
  } else if (bytes.size() - i == 2) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += {t[v >> 18], t[v >> 12 & 63], t[v >> 6 & 63], '='};
  }
  return out;
}

}  // namespace druvo::testing
