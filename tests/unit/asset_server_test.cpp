// The embedded front end as the web view sees it, against a small fixture
// front end (tests/fixtures/dist) run through the real generator.
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <thread>

#include "app_context.hpp"
#include "asset_server.hpp"
#include "content_security_policy.hpp"
#include "fixture_context.hpp"
#include "generated/web_assets.hpp"
#include "support/temp_home.hpp"

namespace druvo {
namespace {

namespace fs = std::filesystem;
using druvo::testing::fixture_context;
using druvo::testing::read_file;

// Built from the source folder compiled in as DRUVO_SOURCE_DIR, so the tests find the fixture from
// whatever folder they are run in.
const fs::path kFixtureDist = fs::path(DRUVO_SOURCE_DIR) / "tests/fixtures/dist";

// Reads the file from disk at the time of the call, so an expected value comes from the source
// file and not from the generated table under test.
std::string fixture(const std::string& relative) { return read_file(kFixtureDist / relative); }

// The sources of one directive of a policy text.
std::string directive(const std::string& policy, const std::string& name) {
  // Parses the whole policy and prints the first directive of that name back as a policy of its
  // own. The result therefore begins with the name, as in "style-src 'self' ...", and is empty
  // when the policy has no such directive.
  for (const auto& d : parse_csp(policy)) {
    if (d.name == name) return csp_text({d});
  }
  return "";
}

// Collects the first capture group of each match, in text order, so a pattern must put parentheses
// around the number it wants. The regex is a named local because the iterators refer to it while
// they run.
std::vector<std::string> nonces_in(const std::string& text, const std::string& pattern) {
  std::vector<std::string> out;
  std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

// Runs each path through resolve_asset and compares type, policy and bytes with the fixture file.
// A path without an asset of its own still succeeds: it gets the host page, so a client-side route
// can be loaded directly. In these cases the rows served as text/html carry a policy and the
// others none.
TEST(ResolveAsset, PathsFindTheirAssetOrTheHostPage) {
  struct Case {
    const char* path;
    const char* served_file;  // below the fixture folder
    const char* mime;
    bool has_policy;
  };
  const Case cases[] = {
      {"/", "index.html", "text/html", true},
      {"", "index.html", "text/html", true},
      {"index.html", "index.html", "text/html", true},
      {"/settings", "index.html", "text/html", true},     // a route of the single-page application
      {"/tasks/abc/", "index.html", "text/html", true},   // deeper route, trailing slash
      {"/favicon.png", "index.html", "text/html", true},  // missing image: the host page, as HTML
      {"/privacy", "privacy/index.html", "text/html", true},
      {"/privacy/", "privacy/index.html", "text/html", true},
      {"/support", "support/index.html", "text/html", true},
      {"/nonces", "nonces.html", "text/html", true},                       // key + ".html"
      {"/assets/../privacy/index.html", "index.html", "text/html", true},  // ".." is never resolved
      {"/..%2Fprivacy/index.html", "index.html", "text/html", true},
      {"/assets\\index-Fx12ab34.js", "assets/index-Fx12ab34.js", "text/javascript", false},  // "\" separates
      {"/assets//index-Cs56cd78.css", "assets/index-Cs56cd78.css", "text/css", false},
      {"/docs/read%20me.txt", "docs/read me.txt", "text/plain", false},  // decoded before lookup
      {"/docs/read me.txt", "docs/read me.txt", "text/plain", false},
      {"/logo.png", "logo.png", "image/png", false},
      {"/icons/icon-192x192.png", "icons/icon-192x192.png", "image/png", false},
      {"/favicon.ico", "favicon.ico", "image/vnd.microsoft.icon", false},
      {"/mainicon.svg", "mainicon.svg", "image/svg+xml", false},  // not sniffed as XML
      {"/version.json", "version.json", "application/json", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto asset = resolve_asset(fixture_context(), c.path);
    // An ASSERT ends the whole test, not just this row, because the lines below dereference the
    // result.
    ASSERT_TRUE(asset.ok()) << asset.error();
    EXPECT_EQ(asset->mime_type, c.mime);
    EXPECT_EQ(asset->policy.has_value(), c.has_policy);
    std::string expected = fixture(c.served_file);
    // A nonce changes on every request, so both sides are brought to one form. A placeholder in
    // the file becomes N, and nonce="123" in the answer becomes nonce="N". This matches only if
    // the placeholder stands alone inside a nonce attribute.
    if (c.has_policy) {
      // Pages differ from their file only where a placeholder got a nonce.
      expected = std::regex_replace(expected, std::regex("__DRUVO_(STYLE|SCRIPT)_NONCE__"), "N");
      EXPECT_EQ(std::regex_replace(*asset->bytes, std::regex("nonce=\"[0-9]+\""), "nonce=\"N\""), expected);
    } else {
      // Other assets must come back byte for byte.
      EXPECT_EQ(*asset->bytes, expected);
    }
  }
}

// Two keys whose files have the same bytes must point at one stream. The check goes through the
// generated data for the layout and through resolve_asset for the bytes served.
TEST(ResolveAsset, IdenticalFilesShareOneStream) {
  const AssetTableData& data = generated::fixture_asset_table();
  auto stream_of = [&](std::string_view key) {
    // Gives the index of the stream behind a key, or -1 when the table has no such key.
    for (const auto& e : data.entries) {
      if (e.key == key) return static_cast<int>(e.stream);
    }
    return -1;
  };
  // Must come before the casts below: -1 turned into size_t would index far past the end of the
  // streams.
  ASSERT_GE(stream_of("/logo.png"), 0);
  EXPECT_EQ(stream_of("/logo.png"), stream_of("/icons/icon-192x192.png"));
  // One pair of equal files saves exactly one stream. Adding another duplicate to the fixture
  // folder changes this difference.
  EXPECT_EQ(data.streams.size(), data.entries.size() - 1);
  EXPECT_EQ(*resolve_asset(fixture_context(), "/logo.png")->bytes,
            *resolve_asset(fixture_context(), "/icons/icon-192x192.png")->bytes);
  // An image is kept as it is; a script is compressed.
  EXPECT_TRUE(data.streams[static_cast<std::size_t>(stream_of("/logo.png"))].stored);
  // The script's stream is marked as not stored, which is the branch that needs decoding. The
  // logo's bytes must still equal its file without that step.
  EXPECT_FALSE(data.streams[static_cast<std::size_t>(stream_of("/assets/index-Fx12ab34.js"))].stored);
  EXPECT_EQ(*resolve_asset(fixture_context(), "/logo.png")->bytes, fixture("logo.png"));
}

// Eight threads ask for the same script at once. Identity of the pointers is what counts here,
// because eight separate decodes would also give equal text.
TEST(AssetTable, DecodesAStreamOnceAndSharesItAcrossRequestsAndThreads) {
  AssetTable table(generated::fixture_asset_table());
  std::vector<AssetBytes> seen(8);
  {
    // The vector lives in its own block because a jthread joins when destroyed. After the closing
    // brace all the threads have ended and their results may be read.
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // The index is captured by value since the loop goes on changing it. Each thread writes only
      // its own element, and the vector is not resized meanwhile, so the writes need no lock.
      threads.emplace_back([&, i] { seen[i] = table.get("/assets/index-Fx12ab34.js"); });
    }
  }
  ASSERT_NE(seen[0], nullptr);
  // Compares addresses: a second decode would give another string and fail here.
  for (const auto& bytes : seen) EXPECT_EQ(bytes.get(), seen[0].get());
  // Copies of the table, as the context holds, share what was decoded; two
  // keys of one stream share one string.
  AssetTable copy = table;
  // The copy was made after decoding, yet it must return the same string and not start with an
  // empty cache of its own.
  EXPECT_EQ(copy.get("/assets/index-Fx12ab34.js").get(), seen[0].get());
  EXPECT_EQ(table.get("/logo.png").get(), table.get("/icons/icon-192x192.png").get());
  // A script request is answered with the table's own bytes, not a copy.
  AppContext ctx = build_app_context(table, "");
  // The same address must survive both layers, first the resolver and then the full request with
  // its URL and headers.
  EXPECT_EQ(resolve_asset(ctx, "/assets/index-Fx12ab34.js")->bytes.get(), seen[0].get());
  EXPECT_EQ(serve_asset_request(ctx, "druvo://localhost/assets/index-Fx12ab34.js").body.get(), seen[0].get());
}

// In each row "/index.html" comes first, followed by the linked keys in the order in which they
// appear in the page. The expected vectors are compared whole, so order and repeats matter.
TEST(StartupAssetKeys, NamesTheIndexAndTheAssetsItsTagsLoad) {
  struct Case {
    const char* title;
    const char* html;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a built host page",
       R"(<script type="module" crossorigin src="/assets/index-A1.js"></script>)"
       R"(<link rel="modulepreload" href="/assets/vendor-B2.js"><link rel="stylesheet" href="/assets/index-C3.css">)",
       {"/index.html", "/assets/index-A1.js", "/assets/vendor-B2.js", "/assets/index-C3.css"}},
      {"relative links and repeats",
       R"(<script src="./assets/a.js"></script><link href="/assets/a.js">)",
       {"/index.html", "/assets/a.js"}},
      {"outside, parent, queried and non-asset links are left",
       R"(<script src="https://cdn.example/x.js"></script><link href="/assets/../secret"><link href="/assets/a.css?v=1">)"
       R"(<link rel="icon" href="/favicon.ico">)",
       {"/index.html"}},
      {"an unterminated attribute", R"(<script src="/assets/a.js)", {"/index.html"}},
  };
  // In the repeats row "./assets/a.js" becomes "/assets/a.js", and the second link to that key
  // adds nothing. In the last row the src value has no closing quote, so no key is taken from it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(startup_asset_keys(c.html), c.keys);
  }
}

// Asks for the same page twice: the first answer is checked in detail, the second only for being
// different.
TEST(ResolveAsset, HostPagePolicyHasAFreshStyleNonceAndEveryScriptHash) {
  auto first = resolve_asset(fixture_context(), "/");
  auto second = resolve_asset(fixture_context(), "/");
  ASSERT_TRUE(first.ok() && second.ok());

  // Matches style tags only. The count is asserted before the first element is used.
  auto page_nonces = nonces_in(*first->bytes, "<style nonce=\"([0-9]+)\"");
  ASSERT_EQ(page_nonces.size(), 1u);
  const std::string& nonce = page_nonces[0];
  EXPECT_EQ(directive(*first->policy, "style-src"),
            "style-src 'self' 'unsafe-inline' https://fonts.googleapis.com 'nonce-" + nonce + "'");
  // One hash per JavaScript file, in key order: Page-… before index-….
  EXPECT_EQ(directive(*first->policy, "script-src"),
            "script-src 'self' 'unsafe-inline' 'unsafe-eval' "
            "'sha256-i+Ggg+Rtp02qOZH42ZrPGzV812FE6QOGRfGWGny3/n8=' "
            "'sha256-8lrDthmgVamXHWpvCG0tfUnmH5bVzckquT+OhyC3Vyw='");
  // Everything else is the compiled policy unchanged.
  EXPECT_EQ(directive(*first->policy, "connect-src"), directive(fixture_context().config.security.csp, "connect-src"));

  auto second_nonces = nonces_in(*second->bytes, "<style nonce=\"([0-9]+)\"");
  ASSERT_EQ(second_nonces.size(), 1u);
  // The nonces are 64-bit random numbers, so two equal ones in a row are not a practical concern.
  // The policies must differ too, as each carries its page's nonce.
  EXPECT_NE(second_nonces[0], nonce);
  EXPECT_NE(*second->policy, *first->policy);
}

// A browser applies a nonced style only if the policy sent with the page names the same number, so
// both are read from one answer and compared. Both spellings of the path must behave alike.
TEST(ResolveAsset, PrivacyPageStyleNonceIsTheOneInItsPolicy) {
  for (const char* path : {"/privacy", "/privacy/"}) {
    SCOPED_TRACE(path);
    auto page = resolve_asset(fixture_context(), path);
    ASSERT_TRUE(page.ok());
    auto nonces = nonces_in(*page->bytes, "nonce=\"([0-9]+)\"");
    ASSERT_EQ(nonces.size(), 1u);
    // The [^;]* keeps the match inside style-src, because a semicolon ends a directive. A nonce in
    // script-src would not count.
    EXPECT_EQ(nonces_in(*page->policy, "style-src [^;]*'nonce-([0-9]+)'"), nonces);
  }
}

// Replaces the random source with a counter so that exact numbers can be expected. It starts at 41
// and is raised before each return: the two scripts get 42 and 43, the style 44.
TEST(ResolveAsset, EveryPlaceholderGetsItsOwnNonceInPageOrder) {
  std::uint64_t next = 41;
  auto page = resolve_asset(fixture_context(), "/nonces.html", [&]() -> Result<std::uint64_t> { return ++next; });
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(nonces_in(*page->bytes, "<script nonce=\"([0-9]+)\""), (std::vector<std::string>{"42", "43"}));
  EXPECT_EQ(nonces_in(*page->bytes, "<style nonce=\"([0-9]+)\""), (std::vector<std::string>{"44"}));
  // The page's inline script without a nonce is allowed by its own hash,
  // after the hashes of the JavaScript files.
  EXPECT_EQ(directive(*page->policy, "script-src"),
            "script-src 'self' 'unsafe-inline' 'unsafe-eval' 'nonce-42' 'nonce-43' "
            "'sha256-i+Ggg+Rtp02qOZH42ZrPGzV812FE6QOGRfGWGny3/n8=' "
            "'sha256-8lrDthmgVamXHWpvCG0tfUnmH5bVzckquT+OhyC3Vyw=' "
            "'sha256-mW4cFD+dXjliJPTQHi1z5fNZDasSfmk/rK9VenTYqm8='");
  // The script nonces must not turn up here; each kind of tag feeds its own directive.
  EXPECT_EQ(directive(*page->policy, "style-src"),
            "style-src 'self' 'unsafe-inline' https://fonts.googleapis.com 'nonce-44'");
}

// Builds a context of its own over the same assets, because the shared fixture context must keep
// its settings for the other tests.
TEST(ResolveAsset, WithoutPolicyChangesAPageGetsTheCompiledPolicyAsItIs) {
  AppContext ctx = build_app_context(fixture_context().assets, "");
  ctx.config.security.allow_page_policy_changes = false;
  auto page = resolve_asset(ctx, "/privacy");
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->policy, ctx.config.security.csp);
  // This page has a style placeholder, so equality with the file shows that the placeholder was
  // left in place and not only that the policy was kept.
  EXPECT_EQ(*page->bytes, fixture("privacy/index.html"));
}

// The host page needs a nonce. When none can be made, the request fails with the source's own
// error text and no page is served without one.
TEST(ResolveAsset, AFailingRandomSourceFailsTheRequest) {
  auto page = resolve_asset(fixture_context(), "/",
                            []() -> Result<std::uint64_t> { return make_error(ErrorCode::platform, "no entropy"); });
  ASSERT_FALSE(page.ok());
  EXPECT_EQ(page.error(), "no entropy");
}

// A hand-made table: one good entry, one whose stream is not Brotli.
struct SmallTable {
  // Holds the compressed "hello". The stream takes its pointer and length from this string, so it
  // needs its final size before the streams are set up.
  std::string good;
  std::vector<AssetStream> streams;
  std::vector<AssetEntry> entries;
  AssetTableData data;

  SmallTable(bool with_index) {
    const std::string text = "hello";
    // Starts with room for the worst case. The encoder reads size as the capacity and writes the
    // real length back, to which the string is then cut.
    good.resize(BrotliEncoderMaxCompressedSize(text.size()));
    std::size_t size = good.size();
    BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                          reinterpret_cast<const std::uint8_t*>(text.data()), &size,
                          reinterpret_cast<std::uint8_t*>(good.data()));
    good.resize(size);
    // A stream is given as data, packed length and unpacked length. The second one holds ten bytes
    // that are not Brotli and claims to unpack to five.
    streams = {{good.data(), good.size(), text.size()}, {"\xff\xfe garbage", 10, 5}};
    entries = {{"/broken.txt", 1}, {"/hello.txt", 0}};
    // The host page shares the stream of "/hello.txt", so its text is "hello" as well. Without
    // this entry there is nothing to fall back to, which the error answers need.
    if (with_index) entries.push_back({"/index.html", 0});
    data = AssetTableData{entries, streams, {}, {}};
  }
};

// The table itself answers null for the broken key, while the resolver goes on to the host page.
// Both levels are checked, as a caller of the table must handle the null.
TEST(ResolveAsset, AStreamThatDoesNotDecompressFallsThroughLikeAMissingKey) {
  SmallTable table(true);
  AssetTable assets(table.data);
  ASSERT_NE(assets.get("/hello.txt"), nullptr);
  EXPECT_EQ(*assets.get("/hello.txt"), "hello");
  EXPECT_EQ(assets.get("/broken.txt"), nullptr);
  EXPECT_EQ(assets.get("hello.txt"), nullptr);  // keys are exact

  AppContext ctx = build_app_context(assets, "");
  auto broken = resolve_asset(ctx, "/broken.txt");
  ASSERT_TRUE(broken.ok());
  EXPECT_EQ(*broken->bytes, "hello");  // the "/index.html" entry
}

// Covers the last step, from a full URL to status, headers and body. The query and fragment must
// not take part in the lookup, or "/privacy?lang=en#top" would end at the host page.
TEST(ServeAssetRequest, AnswersTwoHundredWithHeadersOrFiveHundredWithTheText) {
  const AppContext& ctx = fixture_context();
  auto page = serve_asset_request(ctx, "druvo://localhost/privacy?lang=en#top");
  EXPECT_EQ(page.status, 200);
  ASSERT_EQ(page.headers.size(), 3u);
  EXPECT_EQ(page.headers[0], (std::pair<std::string, std::string>{"Content-Type", "text/html"}));
  EXPECT_EQ(page.headers[1].first, "Content-Security-Policy");
  EXPECT_NE(page.headers[1].second.find("'nonce-"), std::string::npos);
  EXPECT_EQ(page.headers[2], (std::pair<std::string, std::string>{"Access-Control-Allow-Origin", "druvo://localhost"}));
  EXPECT_NE(page.body->find("Privacy policy"), std::string::npos);

  auto script = serve_asset_request(ctx, "druvo://localhost/assets/index-Fx12ab34.js?v=1");
  EXPECT_EQ(script.status, 200);
  // Compared as a whole list, so a policy header on a script would fail it.
  EXPECT_EQ(script.headers,
            (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "text/javascript"},
                                                              {"Access-Control-Allow-Origin", "druvo://localhost"}}));
  EXPECT_EQ(*script.body, fixture("assets/index-Fx12ab34.js"));

  // A URL off the private origin counts as the empty path: the host page.
  auto other = serve_asset_request(ctx, "https://example.com/privacy");
  EXPECT_EQ(other.status, 200);
  EXPECT_NE(other.body->find("Fixture host page"), std::string::npos);

  // This table has no "/index.html", so the usual fallback fails too and the request becomes an
  // error.
  SmallTable table(false);
  AppContext no_index = build_app_context(AssetTable(table.data), "");
  auto missing = serve_asset_request(no_index, "druvo://localhost/nothing/here/");
  EXPECT_EQ(missing.status, 500);
  // The message names the path without its outer slashes: "/nothing/here/" becomes "nothing/here".
  EXPECT_EQ(*missing.body, "asset not found: nothing/here");
  EXPECT_EQ(missing.headers,
            (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "text/plain"},
                                                              {"Access-Control-Allow-Origin", "druvo://localhost"}}));
  // An empty path is looked up as index.html, so that is the name in its error.
  EXPECT_EQ(resolve_asset(no_index, "/").error(), "asset not found: index.html");
}

// The table of the real front end holds every file of web/dist, byte for
// byte, and one script hash per JavaScript file.
TEST(WebAssetTable, HoldsEveryFileOfTheBuiltFrontEnd) {
  AssetTable table(generated::web_asset_table());
  std::size_t files = 0, scripts = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DRUVO_WEB_DIST)) {
    // Folders come up in the walk as well but have no entry in the table.
    if (!entry.is_regular_file()) continue;
    ++files;
    // Forms the key as the table does: a slash and the path below the dist folder, with forward
    // slashes on every platform. The file assets/x.js there becomes "/assets/x.js".
    std::string key = std::string("/").append(entry.path().lexically_relative(DRUVO_WEB_DIST).generic_string());
    if (key.ends_with(".js")) ++scripts;
    SCOPED_TRACE(key);
    AssetBytes bytes = table.get(key);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(*bytes, read_file(entry.path()));
  }
  // The loop only proves that each file has an entry. Equal counts also rule out entries for files
  // that are no longer there.
  EXPECT_EQ(table.data().entries.size(), files);
  EXPECT_EQ(table.data().script_hashes.size(), scripts);
  // With an empty dist folder the loop would check nothing and both counts could match at zero;
  // this line would still fail.
  EXPECT_NE(table.get("/index.html"), nullptr);
}

}  // namespace
}  // namespace druvo
