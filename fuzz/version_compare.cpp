// Semantic version order: antisymmetric, reflexive for versions, and the
// version read from a trusted comment is one.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_input.hpp"

#include "webshell/updater.hpp"
#include "webshell/version_compare.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo::webshell;
  std::string_view all = druvo::fuzzing::as_text(data, size);
  auto [a, b] = druvo::fuzzing::split_at(all, ' ');
  auto ab = compare_semver(a, b);
  auto ba = compare_semver(b, a);
  if (ab.has_value() != ba.has_value() || (ab && *ab != -*ba)) std::abort();
  if (ab && compare_semver(a, a) != 0) std::abort();
  if (auto v = signed_version(all); v && !compare_semver(*v, *v)) std::abort();
  return 0;
}
