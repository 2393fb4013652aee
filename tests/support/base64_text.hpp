#pragma once
// Standard Base64 (with padding) of bytes, for tests that hand keys and
// signatures to the code as text.
#include <string>

namespace druvo::testing {

std::string base64_text(const std::string& bytes);

}  // namespace druvo::testing
