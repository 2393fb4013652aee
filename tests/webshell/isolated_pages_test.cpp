// The isolated pages: their addresses, the policy they are served with, the
// sizes a page may have, and which window is served which page.
#include <gtest/gtest.h>

#include "webshell/isolated_pages.hpp"

namespace druvo::webshell {
namespace {

// Follows an isolated page from its arguments to its removal. read_isolated_page_spec turns a map
// into a page, IsolatedPages::add stores it under an id for one window, and serve hands it out
// again when that same window asks for its address. The id is the host of the address, so
// isolated_page_url and isolated_page_id have to undo each other. The page's script flag chooses
// the policy header sent with it. The store gets its ids from a function passed in, which lets
// tests know them beforehand or supply bad ones.
constexpr const char* kScheme = "druvo-isolated";
// Ids are 32 lower-case hexadecimal digits; the address cases below vary this one.
const std::string kId(32, 'a');

// Returns the first header whose name matches exactly, with case. A missing header gives an empty
// string, so it cannot be told from one with an empty value.
std::string header(const SchemeResponse& r, const std::string& name) {
  for (const auto& [n, v] : r.headers) {
    if (n == name) return v;
  }
  return {};
}

// Ids 0…01, 0…02, … so each test knows the ids it gets.
IsolatedPages::IdSource counting_ids() {
  // The counter sits behind a shared pointer so that copies of the returned function go on
  // counting together; a plain captured number would be copied with its value.
  auto n = std::make_shared<int>(0);
  return [n]() -> Result<std::string> {
    std::string digits = std::to_string(++*n);
    return std::string(32 - digits.size(), '0') + digits;
  };
}

// Pads just as counting_ids() does, and the two must stay alike: 1 gives 31 zeros and a 1. Decimal
// digits are also hexadecimal ones, so the result is a well-formed id.
std::string id_of(int n) {
  std::string digits = std::to_string(n);
  return std::string(32 - digits.size(), '0') + digits;
}

TEST(IsolatedPageAddress, IdIsTheHostOfThePagesOwnAddressOnly) {
  struct Case {
    const char* title;
    std::string uri;
    std::optional<std::string> id;
  };
  // The part between "//" and the path, query or fragment must be the id and nothing more, so a
  // port or user info is refused even beside a good id. Upper-case digits are refused too, which
  // leaves one spelling per page.
  const Case cases[] = {
      {"page address", "druvo-isolated://" + kId + "/", kId},
      {"bare origin", "druvo-isolated://" + kId, kId},
      {"with query and fragment", "druvo-isolated://" + kId + "/?x=1#top", kId},
      {"fragment right after the host", "druvo-isolated://" + kId + "#a", kId},
      {"upper-case digits", "druvo-isolated://" + std::string(32, 'A') + "/", std::nullopt},
      {"one digit short", "druvo-isolated://" + std::string(31, 'a') + "/", std::nullopt},
      {"one digit more", "druvo-isolated://" + std::string(33, 'a') + "/", std::nullopt},
      {"not hexadecimal", "druvo-isolated://" + std::string(31, 'a') + "g/", std::nullopt},
      {"with a port", "druvo-isolated://" + kId + ":80/", std::nullopt},
      {"with user info", "druvo-isolated://x@" + kId + "/", std::nullopt},
      {"the private origin", "druvo://localhost/" + kId, std::nullopt},
      {"a scheme that only starts like it", "druvo-isolatedx://" + kId + "/", std::nullopt},
      {"no host", "druvo-isolated:///" + kId, std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(isolated_page_id(kScheme, c.uri), c.id) << c.title;
  EXPECT_EQ(isolated_page_url(kScheme, kId), "druvo-isolated://" + kId + "/");
  EXPECT_EQ(isolated_page_id(kScheme, isolated_page_url(kScheme, kId)), kId);
}

TEST(IsolatedPagePolicy, SandboxesWithoutSameOriginAndLetsOnlyAnAssembledPageRunScripts) {
  // The whole text is compared, so adding, dropping or moving a directive fails here. Neither form
  // has allow-same-origin, which gives the page an opaque origin. The form without scripts lacks
  // both allow-scripts and script-src, so scripts fall under default-src 'none'.
  EXPECT_EQ(isolated_page_policy(true, "druvo://localhost"),
            "sandbox allow-scripts; default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
            "img-src data: blob: https:; font-src data:; media-src data: blob:; form-action 'none'; base-uri 'none'; "
            "frame-ancestors druvo://localhost");
  EXPECT_EQ(isolated_page_policy(false, "druvo://localhost"),
            "sandbox; default-src 'none'; style-src 'unsafe-inline'; img-src data: blob: https:; font-src data:; "
            "media-src data: blob:; form-action 'none'; base-uri 'none'; frame-ancestors druvo://localhost");
}

TEST(IsolatedPageSpec, ReadsThePageShortensALongTitleAndRefusesWrongKindsAndSizes) {
  auto read = [](const Json& args) { return read_isolated_page_spec(args); };
  auto page = read(Json{{"html", "<p>x</p>"}, {"title", "Launch"}, {"scripts", true}});
  ASSERT_TRUE(page.ok()) << page.error();
  EXPECT_EQ(page->html, "<p>x</p>");
  EXPECT_EQ(page->title, "Launch");
  EXPECT_TRUE(page->runs_scripts);
  // A null title reads as an empty one, and scripts are off unless asked for.
  auto bare = read(Json{{"html", ""}, {"title", nullptr}});
  ASSERT_TRUE(bare.ok());
  EXPECT_EQ(bare->title, "");
  EXPECT_FALSE(bare->runs_scripts);
  // The limit itself is still allowed; one byte more is refused in the table below.
  EXPECT_TRUE(read(Json{{"html", std::string(kMaxIsolatedPageBytes, 'x')}}).ok());

  // A long title is shortened between characters, never refused.
  auto cjk = [](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += "\u6f22";  // three bytes each
    return s;
  };
  const std::string ellipsis = "\u2026";
  struct Title {
    std::string given;
    std::string kept;
  };
  // The limit counts code points, and the ellipsis comes on top of it. 185 three-byte characters
  // are 555 bytes and stay whole. The rocket counts as one although it takes four bytes, so with a
  // full limit of others behind it the last of those gives way.
  const Title titles[] = {
      {std::string(600, 't'), std::string(kMaxIsolatedPageTitleChars, 't') + ellipsis},
      {cjk(185), cjk(185)},
      {cjk(kMaxIsolatedPageTitleChars), cjk(kMaxIsolatedPageTitleChars)},
      {cjk(kMaxIsolatedPageTitleChars + 1), cjk(kMaxIsolatedPageTitleChars) + ellipsis},
      {"\U0001F680" + cjk(kMaxIsolatedPageTitleChars), "\U0001F680" + cjk(kMaxIsolatedPageTitleChars - 1) + ellipsis},
  };
  for (const Title& t : titles) {
    auto r = read(Json{{"html", ""}, {"title", t.given}});
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->title, t.kept) << t.given.size() << " bytes";
  }

  struct Case {
    const char* title;
    Json args;
    const char* error;
  };
  // A missing html gets the same message as one of the wrong kind, since the page itself is
  // required, unlike title and scripts. Each message names the argument at fault.
  const Case refused[] = {
      {"not a map", Json::array(), "invalid args `args` for an isolated page: expected a map"},
      {"no page", Json::object(), "invalid args `html` for an isolated page: expected a string"},
      {"page of another kind", Json{{"html", 1}}, "invalid args `html` for an isolated page: expected a string"},
      {"page too large", Json{{"html", std::string(kMaxIsolatedPageBytes + 1, 'x')}}, "the page is larger than 4 MiB"},
      {"title of another kind", Json{{"html", ""}, {"title", 3}},
       "invalid args `title` for an isolated page: expected a string"},
      {"scripts of another kind", Json{{"html", ""}, {"scripts", "yes"}},
       "invalid args `scripts` for an isolated page: expected a boolean"},
  };
  for (const Case& c : refused) {
    auto r = read(c.args);
    ASSERT_FALSE(r.ok()) << c.title;
    EXPECT_EQ(r.error(), c.error) << c.title;
  }
}

TEST(IsolatedPages, ServesEachPageOnlyToItsWindowWithItsPolicy) {
  IsolatedPages pages(kScheme, "druvo://localhost", counting_ids());
  auto a = pages.add({"<p>a</p>", "A", true}, "main");
  auto b = pages.add({"<p>b</p>", "B", false}, "isolated-page-1");
  // Both results are dereferenced below, so the test has to stop here if either add failed.
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(*a, id_of(1));

  // A query and a fragment do not change which page is meant.
  SchemeResponse served = pages.serve(isolated_page_url(kScheme, *a) + "?again#x", "main");
  EXPECT_EQ(served.status, 200);
  EXPECT_EQ(*served.body, "<p>a</p>");
  EXPECT_EQ(served.content_type, "text/html; charset=utf-8");
  EXPECT_EQ(header(served, "Content-Security-Policy"), isolated_page_policy(true, "druvo://localhost"));
  EXPECT_EQ(header(served, "Cache-Control"), "no-store");
  // Empty here means the header is absent: no other origin is given leave to read the page.
  EXPECT_EQ(header(served, "Access-Control-Allow-Origin"), "");
  EXPECT_EQ(header(pages.serve(isolated_page_url(kScheme, *b), "isolated-page-1"), "Content-Security-Policy"),
            isolated_page_policy(false, "druvo://localhost"));

  struct Case {
    const char* title;
    std::string uri;
    std::string viewer;
  };
  // Another window's page and an id never made get the same status and body, so the answer does
  // not reveal which ids exist. The empty viewer stands for a request from no known window and
  // matches no page.
  const Case unserved[] = {
      {"another window's page", isolated_page_url(kScheme, *a), "isolated-page-1"},
      {"a page to no window of ours", isolated_page_url(kScheme, *a), ""},
      {"a path below the page", isolated_page_url(kScheme, *a) + "app.js", "main"},
      {"an id never made", isolated_page_url(kScheme, id_of(9)), "main"},
      {"not an isolated address", "druvo://localhost/index.html", "main"},
  };
  for (const Case& c : unserved) {
    SchemeResponse r = pages.serve(c.uri, c.viewer);
    EXPECT_EQ(r.status, 404) << c.title;
    EXPECT_EQ(*r.body, "not found") << c.title;
    // Nothing an answer of the scheme holds ever runs a script.
    EXPECT_EQ(header(r, "Content-Security-Policy").rfind("sandbox; default-src 'none';", 0), 0u) << c.title;
  }
}

TEST(IsolatedPages, ReleasedOnlyByTheirWindowAndGoneWithIt) {
  IsolatedPages pages(kScheme, "druvo://localhost", counting_ids());
  std::string a = *pages.add({"a", "", true}, "main");
  std::string b = *pages.add({"b", "", true}, "main");
  std::string w = *pages.add({"w", "", true}, "isolated-page-1");

  // A release by the wrong window returns false and leaves the page in place, which the successful
  // release on the next line proves. A second release finds nothing and returns false as well.
  EXPECT_FALSE(pages.release(a, "isolated-page-1"));
  EXPECT_TRUE(pages.release(a, "main"));
  EXPECT_FALSE(pages.release(a, "main"));
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, a), "main").status, 404);

  pages.forget_window("isolated-page-1");
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, w), "isolated-page-1").status, 404);
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, b), "main").status, 200);
  // Of the three pages one was released and one went with its window, which leaves b.
  EXPECT_EQ(pages.size(), 1u);
}

TEST(IsolatedPages, AWindowHoldingTheMostLosesItsOldestPage) {
  IsolatedPages pages(kScheme, "druvo://localhost", counting_ids());
  std::string other = *pages.add({"other", "", true}, "isolated-page-1");
  std::vector<std::string> ids;
  // One page more than a window may hold: the last add succeeds and pushes out the oldest page
  // instead of being refused.
  for (std::size_t i = 0; i < kMaxIsolatedPagesPerWindow + 1; ++i) ids.push_back(*pages.add({"p", "", true}, "main"));
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, ids.front()), "main").status, 404);
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, ids[1]), "main").status, 200);
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, ids.back()), "main").status, 200);
  EXPECT_EQ(pages.serve(isolated_page_url(kScheme, other), "isolated-page-1").status, 200);
  // The limit is counted per window: "main" keeps its full share, and the other window's single
  // page is the one on top.
  EXPECT_EQ(pages.size(), kMaxIsolatedPagesPerWindow + 1);
}

TEST(IsolatedPages, RefusesAnIdThatIsTakenOrMalformedAndMakesFreshOnes) {
  // Declared before the store because the id source changes it by reference and has to find it
  // alive at every call.
  int calls = 0;
  IsolatedPages repeating(kScheme, "druvo://localhost", [&]() -> Result<std::string> {
    ++calls;
    return calls == 3 ? std::string("not-an-id") : kId;
  });
  EXPECT_TRUE(repeating.add({"a", "", true}, "main").ok());
  // An id in use must not replace the page that holds it, so the add fails and the size stays at
  // one.
  EXPECT_FALSE(repeating.add({"b", "", true}, "main").ok());
  EXPECT_FALSE(repeating.add({"c", "", true}, "main").ok());
  EXPECT_EQ(repeating.size(), 1u);

  auto first = random_page_id(), second = random_page_id();
  ASSERT_TRUE(first.ok() && second.ok());
  // A random id has to pass the same check that serve relies on, or its page could be stored but
  // never reached.
  EXPECT_TRUE(isolated_page_id(kScheme, isolated_page_url(kScheme, *first)).has_value()) << *first;
  EXPECT_NE(*first, *second);
}

}  // namespace
}  // namespace druvo::webshell
