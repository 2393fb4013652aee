#pragma once
// SipHash with 64-bit output, in the 1-3 variant (one compression round per
// block, three finalisation rounds) and the standard 2-4 variant.
#include <cstdint>
#include <string_view>

namespace druvo::executor {

std::uint64_t siphash_1_3(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);
std::uint64_t siphash_2_4(std::uint64_t k0, std::uint64_t k1, std::string_view bytes);

}  // namespace druvo::executor
