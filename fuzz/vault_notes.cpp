// One vault note's text: front matter, title and tags.
#include <cstdint>
#include <string_view>

#include "commands/vault/notes.hpp"

// No result is compared with anything: an input fails only by crashing, throwing or tripping a
// sanitizer in one of these calls.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using namespace druvo;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parts = vault::split_front_matter(text);
  (void)parts;
  (void)vault::note_title(text, "note.md");
  (void)vault::extract_note_tags(text);
  (void)vault::percent_encode_component(text);
  return 0;
}
