// The updater against a loopback feed: a package signed with a throwaway
// minisign key installs; a wrongly signed or unsigned one changes nothing.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/process.hpp"
#include "support/base64_text.hpp"
#include "support/run_program.hpp"
#include "support/temp_home.hpp"
#include "webshell/minisign.hpp"
#include "webshell/updater.hpp"
#include "webshell/version_compare.hpp"

namespace druvo::webshell {
namespace {
namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// A throwaway key pair, an installed application folder, and a package of
// version 0.7.73 whose program prints "new".
class UpdaterTest : public ::testing::Test {
 protected:
  // The order matters: the package must exist before it is signed, and the server starts last,
  // when the content its handlers serve is ready.
  void SetUp() override {
    if (!platform::find_program("minisign", "/usr/bin:/usr/local/bin")) GTEST_SKIP() << "minisign is not installed";
    root = dir.path();
    // -W leaves the secret key without a password, so the signing calls below do not stop at a
    // prompt.
    testing::run_program({"minisign", "-G", "-W", "-p", "key.pub", "-s", "key.sec"}, root);
    testing::run_program({"minisign", "-G", "-W", "-p", "other.pub", "-s", "other.sec"}, root);
    // The application sits alone in install, so anything an update leaves beside it shows up in
    // app_entries().
    app = root / "install" / "druvo-app";
    fs::create_directories(app);
    write_file(app / "druvo", "old");
    fs::create_directories(root / "pkg" / "druvo-app");
    write_file(root / "pkg" / "druvo-app" / "druvo", "new");
    // Present in the package but not in the installed folder, so an install has to add files as
    // well as replace them.
    write_file(root / "pkg" / "druvo-app" / "druvo-executor", "new executor");
    testing::run_program(
        {"tar", "-czf", (root / "package.tar.gz").string(), "-C", (root / "pkg").string(), "druvo-app"}, root);
    package = read_file(root / "package.tar.gz");
    // -t sets the trusted comment, which the signature covers. The updater reads the package's
    // version from there, so it has to name one.
    testing::run_program(
        {"minisign", "-S", "-s", "key.sec", "-m", "package.tar.gz", "-x", "good.minisig", "-t", "druvo 0.7.73"}, root);
    // A sound signature over the same package, made with a key the updater is not configured to
    // accept.
    testing::run_program({"minisign", "-S", "-s", "other.sec", "-m", "package.tar.gz", "-x", "other.minisig"}, root);

    // The handlers read feed and package when a request comes in, so a test can change either one
    // after the server has started.
    server.Get("/latest.json", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(feed.dump(), "application/json");
    });
    server.Get("/package.tar.gz", [this](const httplib::Request&, httplib::Response& res) {
      ++package_requests;
      res.set_content(package, "application/gzip");
    });
    // The package a byte at a time, 20 bytes a second, with no length.
    server.Get("/slow.tar.gz", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/gzip", [this](size_t offset, httplib::DataSink& sink) {
        // Returning false ends the transfer. Checking the flag on each step lets TearDown get rid
        // of a slow download within about 50 ms; at this pace a package of 200 bytes would
        // otherwise take 10 seconds.
        if (stopping || offset >= package.size()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return sink.write(package.data() + offset, 1);
      });
    });
    // Binding comes before listening, so the port is known when the feed and the endpoint are
    // built from it.
    port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  void TearDown() override {
    // Set before the server stops, so a slow handler gives up and the join below does not wait for
    // the rest of its package.
    stopping = true;
    server.stop();
    // TearDown also runs when SetUp has skipped, and then there is no thread to join.
    if (thread.joinable()) thread.join();
  }

  // Builds the feed from the signature file as it is at the time of the call, so sign first. An
  // empty name gives an entry with an empty signature.
  Json feed_with(const std::string& signature_file) {
    return Json{
        {"version", "v0.7.73"},
        {"notes", "Fixes"},
        {"pub_date", "2026-12-01T00:00:00Z"},
        {"platforms",
         {{"linux-x86_64",
           {{"url", "http://127.0.0.1:" + std::to_string(port) + "/package.tar.gz"},
            {"signature", signature_file.empty() ? "" : testing::base64_text(read_file(root / signature_file))}}}}}};
  }
  // adjust runs last and can override any of the defaults. The running version, 0.7.72, is one
  // step below the 0.7.73 of the feed, so an unadjusted updater has something to install.
  Updater updater(const std::function<void(UpdaterConfig&)>& adjust = {}) {
    UpdaterConfig c;
    c.endpoints = {"http://127.0.0.1:" + std::to_string(port) + "/latest.json"};
    c.pubkey = testing::base64_text(read_file(root / "key.pub"));
    c.current_version = "0.7.72";
    c.app_folder = app;
    c.executable_name = "druvo";
    if (adjust) adjust(c);
    return Updater(c);
  }
  // Check, then download and install; the progress events and the answer.
  std::pair<std::vector<Json>, CommandResult> update(Updater& u) {
    std::vector<Json> events;
    auto found = u.check(Json::object());
    EXPECT_TRUE(found.ok()) << found.error();
    // With no update there is no rid to pass on, so the caller gets no events and an error instead
    // of a dereferenced null.
    if (!found.ok() || found->is_null()) return {events, make_error(ErrorCode::not_found, "no update")};
    auto result = u.download_and_install(Json{{"rid", (*found)["rid"]}}, [&](const Json& e) { events.push_back(e); });
    return {events, std::move(result)};
  }
  // Lists the folder that holds the application, not the application's own files, to catch backup
  // or unpacking folders left behind.
  std::vector<std::string> app_entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(app.parent_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared first and so destroyed last: the files outlive the server and the other members.
  testing::TempDir dir;
  fs::path root, app;
  std::string package;
  Json feed;
  httplib::Server server;
  int port = 0;
  std::thread thread;
  // Atomic because the handlers count on the server's threads while the test reads the value on
  // its own.
  std::atomic<int> package_requests{0};
  std::atomic<bool> stopping{false};
};

TEST_F(UpdaterTest, GoodSignatureInstallsWithProgressInOrder) {
  feed = feed_with("good.minisig");
  Updater u = updater();
  auto found = u.check(Json::object());
  ASSERT_TRUE(found.ok()) << found.error();
  EXPECT_EQ((*found)["version"], "v0.7.73");
  EXPECT_EQ((*found)["currentVersion"], "0.7.72");
  EXPECT_EQ((*found)["body"], "Fixes");

  // update() checks again on the same Updater, so the install uses the rid from that second check,
  // not the one found above.
  auto [events, result] = update(u);
  ASSERT_TRUE(result.ok()) << result.error();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), (Json{{"event", "Started"}, {"data", {{"contentLength", package.size()}}}}));
  EXPECT_EQ(events.back(), (Json{{"event", "Finished"}}));
  size_t bytes = 0;
  // Skips the first and the last event. With at least three events there is one or more in
  // between, and all of these must be Progress.
  for (size_t i = 1; i + 1 < events.size(); ++i) {
    ASSERT_EQ(events[i]["event"], "Progress") << events[i];
    bytes += events[i]["data"]["chunkLength"].get<size_t>();
  }
  // chunkLength is the size of one chunk, not a running total: chunks of 100 and 50 stand for 150
  // bytes.
  EXPECT_EQ(bytes, package.size());
  EXPECT_EQ(read_file(app / "druvo"), "new");
  EXPECT_EQ(read_file(app / "druvo-executor"), "new executor");
  EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"});  // nothing left beside it
}

// The page's background check and its title bar may both install the update
// they found: the package is fetched and installed once, and both hear that
// it is done.
TEST_F(UpdaterTest, TwoRequestsForTheSameUpdateFetchAndInstallItOnce) {
  feed = feed_with("good.minisig");
  Updater u = updater();
  auto found = u.check(Json::object());
  ASSERT_TRUE(found.ok() && found->is_object()) << (found.ok() ? found->dump() : found.error());
  const Json args{{"rid", (*found)["rid"]}};
  // Both begin as errors, so a request that delivered no result fails the checks after the joins.
  CommandResult first = make_error(ErrorCode::platform, "not run"), second = make_error(ErrorCode::platform, "not run");
  std::thread a([&] { first = u.download_and_install(args, [](const Json&) {}); });
  std::thread b([&] { second = u.download_and_install(args, [](const Json&) {}); });
  a.join();
  b.join();
  EXPECT_TRUE(first.ok()) << first.error();
  EXPECT_TRUE(second.ok()) << second.error();
  EXPECT_EQ(package_requests.load(), 1);
  EXPECT_EQ(read_file(app / "druvo"), "new");
  EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"});
  // A later check finds the same feed; installing it again changes nothing.
  auto again = update(u);
  EXPECT_TRUE(again.second.ok()) << again.second.error();
  // The Updater still counts 0.7.72 as the running version, so the check offers 0.7.73 again and
  // update() asks to install it. An unchanged request count shows that the installed package was
  // recognized and not fetched a second time.
  EXPECT_EQ(package_requests.load(), 1);
}

TEST_F(UpdaterTest, WrongKeyMissingOrTamperedSignatureIsRefusedAndNothingChanges) {
  struct Case {
    const char* name;
    std::string signature_file;
    bool tamper;
  } cases[] = {{"signed by another key", "other.minisig", false},
               {"no signature", "", false},
               {"package changed after signing", "good.minisig", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    feed = feed_with(c.signature_file);
    // XOR with a nonzero value is certain to change the byte. The served package stays changed
    // from here on, so this case has to be the last one.
    if (c.tamper) package[package.size() / 2] ^= 0x5a;
    Updater u = updater();
    auto found = u.check(Json::object());
    if (c.signature_file.empty()) {
      // A feed entry without a signature is no installable package.
      EXPECT_FALSE(found.ok());
      continue;
    }
    ASSERT_TRUE(found.ok()) << found.error();
    auto result = u.download_and_install(Json{{"rid", (*found)["rid"]}}, [](const Json&) {});
    ASSERT_FALSE(result.ok());
    // The prefix separates a refusal by the updater from a download or unpacking error, which
    // would also leave the old program in place.
    EXPECT_EQ(result.error().rfind("update refused: ", 0), 0u) << result.error();
    EXPECT_EQ(read_file(app / "druvo"), "old");
    EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"});
  }
}

TEST_F(UpdaterTest, SameOrOlderFeedVersionOffersNothing) {
  // Equal, older, and equal with a leading v. The signature remains valid for the package, so the
  // version alone decides, and the answer is a successful null rather than an error.
  for (const char* v : {"0.7.72", "0.7.71", "v0.7.72"}) {
    feed = feed_with("good.minisig");
    feed["version"] = v;
    Updater u = updater();
    auto found = u.check(Json::object());
    ASSERT_TRUE(found.ok()) << found.error();
    EXPECT_TRUE(found->is_null()) << v;
  }
}

TEST_F(UpdaterTest, PackageWithoutTheProgramIsNotInstalled) {
  fs::remove(root / "pkg" / "druvo-app" / "druvo");
  testing::run_program({"tar", "-czf", (root / "package.tar.gz").string(), "-C", (root / "pkg").string(), "druvo-app"},
                       root);
  package = read_file(root / "package.tar.gz");
  // The repacked archive has new bytes, so it is signed again with the accepted key. With the old
  // signature the test would meet a signature refusal and not the missing program.
  testing::run_program(
      {"minisign", "-S", "-s", "key.sec", "-m", "package.tar.gz", "-x", "good.minisig", "-t", "druvo 0.7.73"}, root);
  feed = feed_with("good.minisig");
  Updater u = updater();
  auto [events, result] = update(u);
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "the update package does not contain druvo");
  EXPECT_EQ(read_file(app / "druvo"), "old");
  EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"});
}

TEST_F(UpdaterTest, AFeedPastItsBoundIsRefused) {
  feed = feed_with("good.minisig");
  // 100 * 1024 = 102400 bytes of notes, well past the 65536 allowed for the whole reply.
  feed["notes"] = std::string(100 * 1024, 'n');  // still a valid feed
  Updater u = updater();
  auto found = u.check(Json::object());
  ASSERT_FALSE(found.ok()) << found->dump().substr(0, 200);
  EXPECT_NE(found.error().find("the reply is larger than 65536 bytes"), std::string::npos) << found.error();
}

// A package past the size bound, or one that keeps trickling in past the
// deadline, is cut off; nothing is installed and nothing is left beside
// the application folder.
TEST_F(UpdaterTest, APackagePastItsBoundOrItsDeadlineIsCutOffAndNothingChanges) {
  struct Case {
    const char* name;
    const char* path;
    std::function<void(UpdaterConfig&)> adjust;
    const char* error;
  };
  // The first case sets the bound one byte below the package size, the smallest excess there can
  // be. It captures this because the size is read when adjust runs.
  const Case cases[] = {
      {"larger than the bound", "/package.tar.gz",
       [this](UpdaterConfig& c) { c.max_package_bytes = package.size() - 1; }, "the reply is larger than"},
      {"slower than the deadline", "/slow.tar.gz", [](UpdaterConfig& c) { c.package_deadline_seconds = 2; },
       "Operation timed out"},
  };
  for (const Case& c : cases) {
    feed = feed_with("good.minisig");
    // Just the URL changes. The signature still fits the package, so a failure has to come from
    // the transfer.
    feed["platforms"]["linux-x86_64"]["url"] = "http://127.0.0.1:" + std::to_string(port) + c.path;
    Updater u = updater(c.adjust);
    auto started = std::chrono::steady_clock::now();
    auto [events, result] = update(u);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_NE(result.error().find(c.error), std::string::npos) << c.name << ": " << result.error();
    // A loose ceiling that leaves room for a busy machine, yet fails if the two second deadline is
    // not applied.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << c.name;
    EXPECT_EQ(read_file(app / "druvo"), "old") << c.name;
    EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"}) << c.name;
  }
}

// The feed's version is unsigned: a validly signed old package offered as
// new, or one whose signature names no version, is refused after download.
TEST_F(UpdaterTest, SignedVersionNotNewerThanTheRunningOneIsRefused) {
  // The numbers are compared part by part: 0.7.72 equals the running version, and 0.7.1 is older
  // because 1 is less than 72. The last comment names a time and a file but no version.
  const std::pair<const char*, const char*> cases[] = {
      {"druvo 0.7.72", "update refused: the signed package is version 0.7.72, not newer than 0.7.72"},
      {"druvo 0.7.1", "update refused: the signed package is version 0.7.1, not newer than 0.7.72"},
      {"timestamp:1700000000\tfile:package.tar.gz",
       "update refused: the signature does not name the package's version"},
  };
  for (const auto& [comment, error] : cases) {
    // Signs the same package again for each case, overwriting old.minisig. feed_with reads that
    // file, so it has to come after this.
    testing::run_program(
        {"minisign", "-S", "-s", "key.sec", "-m", "package.tar.gz", "-x", "old.minisig", "-t", comment}, root);
    feed = feed_with("old.minisig");
    // High enough for check() to offer the package, so the refusal must rest on the signed
    // comment.
    feed["version"] = "9.9.9";
    Updater u = updater();
    auto [events, result] = update(u);
    ASSERT_FALSE(result.ok()) << comment;
    EXPECT_EQ(result.error(), error);
    EXPECT_EQ(read_file(app / "druvo"), "old");
    EXPECT_EQ(app_entries(), std::vector<std::string>{"druvo-app"});
  }
}

TEST(SignedVersion, FirstSemanticVersionOfTheTrustedComment) {
  // A version counts as a word of its own or behind version:, and a leading v is kept. One inside
  // a file name does not count, nor does one with two parts such as 0.7.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"druvo 0.7.74", "0.7.74"},  {"timestamp:1700000000\tversion:v1.2.3-rc.1\tfile:x.tar.gz", "v1.2.3-rc.1"},
      {"druvo 0.7", std::nullopt}, {"file:druvo-0.7.74.tar.gz", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [comment, version] : cases) EXPECT_EQ(signed_version(comment), version) << comment;
}

TEST(SemverOrder, ComparesReleasesAndPreReleases) {
  // order is the sign of a against b, or nullopt when one of them is not a full version: 1.2 lacks
  // a part and 01.2.3 has a leading zero. Parts compare as numbers, so 1.10.0 is above 1.9.9 and
  // pre-release 2 is below 10.
  struct Case {
    const char* a;
    const char* b;
    std::optional<int> order;
  } cases[] = {{"0.7.73", "0.7.72", 1},        {"v1.10.0", "1.9.9", 1},          {"1.2.3", "1.2.3+build", 0},
               {"1.0.0-rc.1", "1.0.0", -1},    {"1.0.0-2", "1.0.0-10", -1},      {"1.0.0-alpha", "1.0.0-1", 1},
               {"1.2", "1.2.0", std::nullopt}, {"01.2.3", "1.2.3", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(compare_semver(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

}  // namespace
}  // namespace druvo::webshell
