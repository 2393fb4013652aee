// The compiled configuration: its values, the policy text, the update key,
// the default icon and the building of the context on its own thread.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_context.hpp"
#include "content_security_policy.hpp"
#include "fixture_context.hpp"
#include "mime_type.hpp"
#include "page_policy.hpp"
#include "platform/environment.hpp"
#include "platform/process.hpp"
#include "semantic_version.hpp"
#include "support/temp_home.hpp"
#include "text_decoding.hpp"
#include "update_key.hpp"

namespace druvo {
namespace {

using druvo::testing::fixture_context;

// Compared character by character, so the order of directives and sources counts too. connect-src
// has to stay the second directive, because the back-end test below extends it by index.
constexpr std::string_view kCompiledPolicy =
    "default-src 'self' druvo://localhost https://druvo.localhost https://*.druvo.ai; "
    "connect-src 'self' druvo://localhost https://druvo.localhost ws://127.0.0.1:* http://127.0.0.1:* "
    "http://localhost:* wss://*.druvo.ai https://*.druvo.ai wss://*.convex.cloud https://*.convex.cloud "
    "https://fonts.googleapis.com https://accounts.google.com https://github.com https://auth.svix.com "
    "https://*.svix.com; "
    "script-src 'self' 'unsafe-inline' 'unsafe-eval'; "
    "style-src 'self' 'unsafe-inline' https://fonts.googleapis.com; "
    "font-src 'self' data: https://fonts.gstatic.com; "
    "img-src 'self' data: blob: https:; "
    "frame-src 'self' blob: https://*.druvo.ai https://accounts.google.com https://github.com druvo-isolated:";

TEST(CompiledPolicy, IsTheExactText) {
  EXPECT_EQ(compiled_content_security_policy("").value(), kCompiledPolicy);
  EXPECT_EQ(fixture_context().config.security.csp, kCompiledPolicy);
  // Parsing and printing must give back the same text, since the next test compares policies after
  // such a round trip.
  EXPECT_EQ(csp_text(parse_csp(kCompiledPolicy)), kCompiledPolicy);
}

TEST(CompiledPolicy, AdmitsTheConfiguredBackEndUnlessItIsACloudHost) {
  struct Case {
    const char* url;
    // The sources expected at the end of connect-src: the HTTP form first, then the WebSocket
    // form.
    std::vector<std::string> added;
  };
  const Case cases[] = {
      {"", {}},
      {"https://happy-otter-123.convex.cloud", {}},
      {"https://happy-otter-123.convex.cloud/api", {}},
      {"http://localhost:3210", {"http://localhost:3210", "ws://localhost:3210"}},
      {"http://127.0.0.1:3210/", {"http://127.0.0.1:3210", "ws://127.0.0.1:3210"}},
      {"HTTPS://Backend.Example.com/api?x#y", {"https://backend.example.com", "wss://backend.example.com"}},
      {"http://happy-otter-123.convex.cloud",
       {"http://happy-otter-123.convex.cloud", "ws://happy-otter-123.convex.cloud"}},
      {"https://convex.cloud.example.org", {"https://convex.cloud.example.org", "wss://convex.cloud.example.org"}},
      {"ws://[::1]:3210", {"http://[::1]:3210", "ws://[::1]:3210"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto sources = backend_connect_sources(c.url);
    ASSERT_TRUE(sources.ok()) << sources.error();
    EXPECT_EQ(*sources, c.added);
    auto policy = parse_csp(compiled_content_security_policy(c.url).value());
    auto base = parse_csp(kCompiledPolicy);
    // Index 1 is connect-src. The additions go behind the built-in sources, and an empty list must
    // leave the policy unchanged.
    base[1].sources.insert(base[1].sources.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(csp_text(policy), csp_text(base));
  }
  // These lack a web scheme, lack a host or carry a user name. The same bad address comes back as
  // an error from backend_connect_sources but as an exception from build_app_context.
  for (const char* bad : {"localhost:3210", "file:///tmp/x", "https://", "https:///path", "http://user@host"}) {
    EXPECT_FALSE(backend_connect_sources(bad).ok()) << bad;
    EXPECT_THROW(build_app_context(fixture_context().assets, bad), std::runtime_error) << bad;
  }
}

TEST(PagePolicy, CreatesAMissingDirectiveAndAddsSelfOnce) {
  // The counter is raised before use, so the first nonce is 7 and can be written into the expected
  // page and policy.
  std::uint64_t n = 6;
  auto next = [&]() -> Result<std::uint64_t> { return ++n; };
  // Neither script-src nor style-src is in the given policy. Both are appended, and each starts
  // with 'self' ahead of its hash or nonce. The uneven spaces around img-src show that the policy
  // is printed anew and not patched as text.
  auto page = police_html_page("<style nonce=\"__DRUVO_STYLE_NONCE__\"></style>",
                               "default-src 'none';  img-src data: ;", {{CspHashKind::script, "'sha256-x'"}}, next);
  ASSERT_TRUE(page.ok());
  EXPECT_EQ(page->html, "<style nonce=\"7\"></style>");
  EXPECT_EQ(page->policy,
            "default-src 'none'; img-src data:; script-src 'self' 'sha256-x'; style-src 'self' 'nonce-7'");

  // Nothing to add: the directive stays as it was, without 'self'.
  auto plain = police_html_page("<p>\xff</p>", "style-src https://a", {}, next);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(plain->policy, "style-src https://a");
  EXPECT_EQ(plain->html, "<p>\xEF\xBF\xBD</p>");
}

TEST(CompiledConfiguration, HasTheSpecifiedValues) {
  const AppConfig& c = fixture_context().config;
  EXPECT_EQ(c.product_name, "Druvo");
  EXPECT_EQ(c.version, DRUVO_VERSION);
  // Three dot-separated labels, 12 characters.
  EXPECT_EQ(c.identifier.size(), 12u);
  EXPECT_EQ(std::count(c.identifier.begin(), c.identifier.end(), '.'), 2);
  EXPECT_EQ(c.frontend_dist, "../../web/dist");
#ifdef NDEBUG
  // The development address exists only in builds without NDEBUG, so this test has to be compiled
  // with the same setting as the configuration.
  EXPECT_FALSE(c.dev_url.has_value());
#else
  EXPECT_EQ(c.dev_url, "http://localhost:5173/");
#endif
  // Must stop the test on a mismatch, as the next line takes the first window by index.
  ASSERT_EQ(c.windows.size(), 1u);
  const WindowConfig& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Druvo");
  EXPECT_EQ(w.width, 1400);
  EXPECT_EQ(w.height, 900);
  EXPECT_EQ(w.min_width, 900);
  EXPECT_EQ(w.min_height, 600);
  EXPECT_FALSE(w.max_width.has_value() || w.x.has_value() || w.center || w.maximized || w.fullscreen);
  EXPECT_TRUE(w.decorations && w.resizable && w.visible && w.closable && w.shadow && w.drag_drop_enabled);
  EXPECT_TRUE(w.hidden_title);
  EXPECT_EQ(w.title_bar_style, TitleBarStyle::overlay);
  EXPECT_TRUE(c.security.allow_page_policy_changes);
  EXPECT_FALSE(c.security.freeze_prototype || c.security.asset_protocol || c.security.isolation_frame);
  EXPECT_TRUE(c.global_api);
  EXPECT_EQ(c.bundle.icons, (std::vector<std::string>{"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                                                      "icons/icon.icns", "icons/icon.ico"}));
  EXPECT_EQ(c.bundle.external_bin, std::vector<std::string>{"binaries/druvo-executor"});
  // The configured icon paths are relative to the source folder, and a renamed or missing icon is
  // caught here by its name.
  for (const auto& icon : c.bundle.icons) {
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(DRUVO_SOURCE_DIR) / icon)) << icon;
  }

  const Json& u = c.updater;
  // Comparing the dumped text makes an additional or missing key fail, not just a changed value.
  EXPECT_EQ(u.dump(), Json({{"active", true},
                            {"dialog", false},
                            {"endpoints", {"https://downloads.druvo.ai/latest.json"}},
                            {"pubkey", std::string(kUpdatePublicKey)}})
                          .dump());
}

TEST(AppContext, CarriesPackageIconPermissionsAndTheScriptSlots) {
  const AppContext& ctx = fixture_context();
  EXPECT_EQ(ctx.package.name, "Druvo");
  // Spelled out in numbers, where the configuration test compares with DRUVO_VERSION, so raising
  // the version means changing this line as well.
  EXPECT_EQ(ctx.package.version, (SemanticVersion{0, 7, 72, "", ""}));
  EXPECT_TRUE(ctx.package.authors.empty() && ctx.package.description.empty());
  // An exact count: adding or removing a permission has to be matched here.
  EXPECT_EQ(ctx.permissions.allowed.size(), 143u);
  EXPECT_FALSE(ctx.tray_icon.has_value());

  EXPECT_EQ(ctx.default_window_icon.width, 256u);
  EXPECT_EQ(ctx.default_window_icon.height, 256u);
  // 256 × 256 pixels of 4 bytes make 262144. It is an ASSERT because the lookups below index into
  // these bytes unchecked.
  ASSERT_EQ(ctx.default_window_icon.rgba.size(), 262144u);
  // Pixels lie row by row with alpha as the fourth byte, so (128, 128) is read at (128 × 256 +
  // 128) × 4 + 3 = 131587. The cast is needed where char is signed, as 255 would otherwise read as
  // -1.
  auto alpha = [&](std::size_t x, std::size_t y) {
    return static_cast<unsigned char>(ctx.default_window_icon.rgba[(y * 256 + x) * 4 + 3]);
  };
  EXPECT_EQ(alpha(0, 0), 0);        // the rounded corner is transparent
  EXPECT_EQ(alpha(128, 128), 255);  // the middle is opaque

  std::vector<std::string_view> slots;
  for (const auto& s : ctx.global_api_scripts) slots.push_back(s.slot);
  // The order of the slots is checked along with their names.
  EXPECT_EQ(slots,
            (std::vector<std::string_view>{"core", "dialog", "notification", "process", "shell", "store", "updater"}));
}

TEST(AppContext, IsBuiltOnAThreadOfItsOwn) {
  // A failure arrives here as a Result with a text, whereas build_app_context throws.
  auto ctx = construct_app_context(fixture_context().assets);
  ASSERT_TRUE(ctx.ok()) << ctx.error();
  EXPECT_EQ(ctx->config.security.csp, kCompiledPolicy);
  EXPECT_NE(ctx->assets.get("/index.html"), nullptr);
}

TEST(UpdateKey, IsAMinisignPublicKeyFileInBase64) {
  // 152 Base64 characters decode to at most 114 bytes.
  EXPECT_EQ(kUpdatePublicKey.size(), 152u);
  auto key = decode_updater_public_key(kUpdatePublicKey);
  ASSERT_TRUE(key.ok()) << key.error();
  EXPECT_NE(key->key_id, 0u);
}

TEST(UpdateKey, ReadsKeysThatMinisignMakes) {
  // The skip returns from the whole test, so nothing below runs on a machine without minisign.
  if (!platform::find_program("minisign", platform::env_get("PATH").value_or(""))) {
    GTEST_SKIP() << "minisign is not installed";
  }
  druvo::testing::TempDir dir;
  for (int i = 0; i < 2; ++i) {
    auto pub = dir.path() / ("k" + std::to_string(i) + ".pub");
    auto sec = dir.path() / ("k" + std::to_string(i) + ".key");
    // -G makes a key pair and -W leaves the secret key without a password; otherwise the program
    // would ask for one and the test would wait. Each round uses its own file names, so no
    // existing key is in the way.
    auto made = platform::run_capture({"minisign", "-G", "-W", "-p", pub.string(), "-s", sec.string()}, {});
    ASSERT_TRUE(made.ok() && made->exit_code == 0);
    std::string file = druvo::testing::read_file(pub);
    auto key = parse_minisign_public_key_file(file);
    ASSERT_TRUE(key.ok()) << key.error() << "\n" << file;

    // The key id of the comment must be the key's own.
    std::string other = file;
    // Changes the character just before the first line break, the last one of the comment line. A
    // 1 becomes 2 and anything else becomes 1, so the result differs whatever key was made.
    other[other.find('\n') - 1] = other[other.find('\n') - 1] == '1' ? '2' : '1';
    EXPECT_FALSE(parse_minisign_public_key_file(other).ok());
  }
  EXPECT_FALSE(parse_minisign_public_key_file("untrusted comment: something else\nRWQ\n").ok());
  EXPECT_FALSE(decode_updater_public_key("not base64!").ok());
}

TEST(SemanticVersion, ParsesOnlyWellFormedVersions) {
  auto v = parse_semantic_version("1.20.3-beta.1+build.7");
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(*v, (SemanticVersion{1, 20, 3, "beta.1", "build.7"}));
  EXPECT_EQ(v->text(), "1.20.3-beta.1+build.7");
  // Besides missing or surplus numbers, the list covers a leading zero, a letter prefix, a leading
  // space and empty identifiers after the hyphen, after the plus sign and between two dots.
  for (const char* bad :
       {"", "1", "1.2", "1.2.3.4", "01.2.3", "1.2.x", "v1.2.3", "1.2.3-", "1.2.3+", "1.2.3-a..b", " 1.2.3"}) {
    EXPECT_FALSE(parse_semantic_version(bad).ok()) << bad;
  }
}

TEST(AssetMimeType, SniffsSignaturesThenUsesTheExtension) {
  // The length covers the 8 signature bytes and 4 dots of filler.
  const std::string png("\x89PNG\r\n\x1a\n....", 12);
  struct Case {
    std::string bytes;
    const char* path;
    const char* mime;
  };
  // The icon bytes are given with their length because they begin with a zero byte, where a plain
  // C string would end. HTML is recognised even behind white space and beats a .txt name, while
  // .svg is settled by the extension alone. An extension that is not known, or none at all, falls
  // back to text/html, even for plain text.
  const Case cases[] = {
      {png, "logo.png", "image/png"},
      {png, "picture.bin", "image/png"},  // the signature wins
      {"<!DOCTYPE html><html>", "settings", "text/html"},
      {"  \n<html lang=en>", "page.txt", "text/html"},
      {"<?xml version=\"1.0\"?><svg/>", "icon.svg", "image/svg+xml"},  // never sniffed
      {"<?xml version=\"1.0\"?><a/>", "feed.rss", "text/xml"},
      {std::string("\x00\x00\x01\x00\x01\x00", 6), "favicon.ico", "image/vnd.microsoft.icon"},
      {"body{}", "a.css", "text/css"},
      {"x", "a.less", "text/css"},
      {"x", "a.sass", "text/css"},
      {"x", "a.styl", "text/css"},
      {"a,b", "t.csv", "text/csv"},
      {"export {}", "a.js", "text/javascript"},
      {"export {}", "a.mjs", "text/javascript"},
      {"{}", "v.json", "application/json"},
      {"{}", "v.jsonld", "application/ld+json"},
      {"....", "clip.mp4", "video/mp4"},
      {"....", "blob.bin", "application/octet-stream"},
      {"{\\rtf1}", "doc.rtf", "application/rtf"},
      {"plain", "notes.txt", "text/plain"},
      {"plain", "noextension", "text/html"},
      {"plain", "archive.tar.gz", "text/html"},
      {"plain", "font.woff2", "text/html"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(asset_mime_type(c.bytes, c.path), c.mime) << c.path;
  }
}

TEST(TextDecoding, PercentDecodesAndReplacesIllFormedUtf8) {
  // Escapes are turned into bytes first and the result is then read as UTF-8, which is how %C3%A9
  // becomes one letter and a lone %C3 a replacement. A percent sign without two hex digits stays
  // as written. Escaped dots and slashes are decoded like other bytes, so %2e%2e%2F gives ../ and
  // a path check has to look at the decoded text.
  const std::pair<const char*, const char*> cases[] = {
      {"read%20me.txt", "read me.txt"},
      {"%41%62", "Ab"},
      {"caf%C3%A9", "caf\xC3\xA9"},
      {"100%", "100%"},
      {"%zz%4", "%zz%4"},
      {"%FF", "\xEF\xBF\xBD"},
      {"%C3", "\xEF\xBF\xBD"},
      {"%E2%82", "\xEF\xBF\xBD"},                             // truncated three-byte sequence: one replacement
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong: each byte replaced
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"%2e%2e%2F", "../"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(percent_decode_lossy(in), out) << in;
}

}  // namespace
}  // namespace druvo
