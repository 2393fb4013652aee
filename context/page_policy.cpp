/*
 * Builds one page and the policy that must accompany it, since every nonce is written into both.
 * Each call parses the compiled policy afresh, so additions for one page do not leak into another.
 * Scripts are handled before styles, which fixes the order in which next_nonce is drawn.
 */
#include "page_policy.hpp"

#include <algorithm>

#include "content_security_policy.hpp"
#include "core/unicode_text.hpp"

namespace druvo {
namespace {

struct DirectiveRule {
  std::string_view name;
  std::string_view placeholder;
  CspHashKind kind;
};

}  // namespace

Result<PolicedPage> police_html_page(std::string_view page, std::string_view compiled_policy,
                                     const std::vector<CspHash>& hashes, const NonceSource& next_nonce) {
  PolicedPage out{text::utf8_lossy(page), {}};
  auto directives = parse_csp(compiled_policy);

  constexpr DirectiveRule kRules[] = {
      {.name = "script-src", .placeholder = kScriptNoncePlaceholder, .kind = CspHashKind::script},
      {.name = "style-src", .placeholder = kStyleNoncePlaceholder, .kind = CspHashKind::style},
  };
  for (const auto& rule : kRules) {
    std::vector<std::string> added;
    for (std::size_t at = out.html.find(rule.placeholder); at != std::string::npos;
         at = out.html.find(rule.placeholder, at)) {
      auto nonce = next_nonce();
      // A failed nonce abandons the whole page, so no caller receives HTML with some placeholders
      // left in it.
      if (!nonce) return std::move(nonce).take_error();
      std::string text = std::to_string(*nonce);
      out.html.replace(at, rule.placeholder.size(), text);
      at += text.size();
      added.push_back("'nonce-" + text + "'");
    }
    for (const auto& h : hashes) {
      if (h.kind == rule.kind) added.push_back(h.source);
    }
    // With nothing to add, the directive keeps its compiled sources, and an absent one is not
    // created.
    if (added.empty()) continue;

    auto it =
        std::find_if(directives.begin(), directives.end(), [&](const CspDirective& d) { return d.name == rule.name; });
    if (it == directives.end()) {
      directives.push_back({std::string(rule.name), {}});
      // push_back may reallocate the vector, so the iterator has to be taken again.
      it = directives.end() - 1;
    }
    // Once script-src or style-src exists, browsers no longer fall back to default-src for it, so
    // without this source a newly created directive would block the application's own files.
    if (std::find(it->sources.begin(), it->sources.end(), "'self'") == it->sources.end()) {
      it->sources.emplace_back("'self'");
    }
    it->sources.insert(it->sources.end(), added.begin(), added.end());
  }
  out.policy = csp_text(directives);
  return out;
}

}  // namespace druvo
