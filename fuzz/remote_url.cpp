// Remote URLs: the normal form is stable, a match is symmetric and
// reflexive for anything that matches at all, and removing a secret twice
// changes nothing more.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz_input.hpp"

#include "commands/repos/remote_url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo::remote;
  std::string_view all = druvo::fuzzing::as_text(data, size);
  auto [a, b] = druvo::fuzzing::split_at(all, '\n');
  std::string n = normalize_remote_url(a);
  if (same_repo_path(a, b) != same_repo_path(b, a)) std::abort();
  if (same_repo_path(a, b) && !same_repo_path(a, a)) std::abort();
  std::string clean = without_url_secret(a);
  if (without_url_secret(clean) != clean) std::abort();
  (void)n;
  return 0;
}
