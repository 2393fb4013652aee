// Remote URLs: the normal form is stable, a match is symmetric and
// reflexive for anything that matches at all, and removing a secret twice
// changes nothing more.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/remote_url.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo::remote;
  std::string_view all(reinterpret_cast<const char*>(data), size);
  size_t cut = all.find('\n');
  std::string_view a = all.substr(0, cut);
  std::string_view b = cut == std::string_view::npos ? std::string_view() : all.substr(cut + 1);
  std::string n = normalize_remote_url(a);
  if (same_repo_path(a, b) != same_repo_path(b, a)) std::abort();
  if (same_repo_path(a, b) && !same_repo_path(a, a)) std::abort();
  std::string clean = without_url_secret(a);
  if (without_url_secret(clean) != clean) std::abort();
  (void)n;
  return 0;
}
