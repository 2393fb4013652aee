/*
 * Runs the configuration commands against real files in temporary homes. The usual path is to
 * write a file, load it into a ConfigStore, change a key with config_set and read the file back.
 * The store is filled at start-up while the file can change later, so several tests settle which
 * of the two wins for a key. Others put a folder, FIFO, link, foreign file or held lock in the way
 * and check that the commands answer without hanging or losing data. The loader takes no path, so
 * a TempHome must exist before it is called.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/config/config.hpp"
#include "commands/config/config_file.hpp"
#include "core/json_limits.hpp"
#include "support/hang_guard.hpp"
#include "support/namespaces.hpp"
#include "support/temp_home.hpp"

namespace druvo::commands::config {
namespace {
namespace fs = std::filesystem;
using druvo::testing::TempHome;

struct FileCase {
  const char* name;
  // A std::string and not a C string, because two of the cases contain a NUL byte that has to
  // reach the file.
  std::string bytes;
  size_t keys;  // how many keys load_config_map finds
};

// A bad file never gives part of its keys: two objects in a row yield none, not the first one's. A
// NUL is not taken as the end of the text either, even with only white space after it.
TEST(LoadConfigMap, AnythingButOneJsonObjectGivesAnEmptyMap) {
  const std::vector<FileCase> cases = {
      {"valid", R"({"convexUrl":"https://x.example","n":1})", 2},
      {"valid with white space after", "{\"a\": 1}\n\n  ", 1},
      {"byte-order mark", "\xEF\xBB\xBF{\"a\":1}", 0},
      {"array", "[1,2]", 0},
      {"trailing comma", "{\"a\":1,}", 0},
      {"trailing garbage", "{\"a\":1} x", 0},
      {"two objects", "{\"a\":1}{\"b\":2}", 0},
      {"not UTF-8", "{\"a\":\"\xff\xfe\"}", 0},
      {"empty", "", 0},
      {"string", "\"text\"", 0},
      {"NUL then junk", std::string("{\"clientId\":\"id1\"}") + '\0' + "junk", 0},
      {"NUL then white space", std::string("{\"a\":1}") + '\0' + " ", 0},
  };
  // Each case gets a new home, so no file from the case before can be read.
  for (const auto& c : cases) {
    TempHome home;
    home.write_config(c.bytes);
    EXPECT_EQ(load_config_map().size(), c.keys) << c.name;
  }
  TempHome absent;
  EXPECT_TRUE(load_config_map().empty());
  TempHome folder;
  // A folder at the file's path cannot be read as a file and counts as no configuration.
  fs::create_directories(folder.config_file());
  EXPECT_TRUE(load_config_map().empty());
}

// The keys are set in the order zeta, alpha, text but written sorted, and the same goes for the
// keys inside zeta. The expected text also fixes the two-space indent, the unescaped non-ASCII
// letters and the missing final newline.
TEST(ConfigSet, WritesTheWholeStorePrettyPrintedAndReadsBack) {
  TempHome home;
  ConfigStore store(load_config_map());
  ASSERT_TRUE(config_set("zeta", nlohmann::json::parse(R"({"z":1,"a":[true,null],"m":{}})"), store).ok());
  ASSERT_TRUE(config_set("alpha", nullptr, store).ok());
  ASSERT_TRUE(config_set("text", "ünï \"q\"", store).ok());
  EXPECT_EQ(home.read_config(),
            "{\n"
            "  \"alpha\": null,\n"
            "  \"text\": \"ünï \\\"q\\\"\",\n"
            "  \"zeta\": {\n"
            "    \"a\": [\n"
            "      true,\n"
            "      null\n"
            "    ],\n"
            "    \"m\": {},\n"
            "    \"z\": 1\n"
            "  }\n"
            "}");
  EXPECT_EQ(config_get("zeta", store), Json::parse(R"({"a":[true,null],"m":{},"z":1})"));
  EXPECT_TRUE(config_get("alpha", store).is_null());
  // A key that was set to null and one that was never set give the same answer, so a caller cannot
  // tell them apart by it.
  EXPECT_TRUE(config_get("missing", store).is_null());

  struct stat st {};
  ASSERT_EQ(::stat(home.druvo_dir().c_str(), &st), 0);
  // The mask drops the file-type bits. The folder and the file, both created by the first write,
  // are open to their owner only.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(home.config_file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The store still holds "old-id" from start-up when the file gets a new id. Writing the store back
// as a whole would bring the old id back, so a write must merge with the file as it is now.
TEST(ConfigSet, KeepsKeysThatAnotherWriterPutInTheFile) {
  TempHome home;
  home.write_config(R"({"clientId":"old-id","executorSecret":"s"})");
  ConfigStore store(load_config_map());
  // The executor start generates an id after start-up, through the same module.
  ASSERT_TRUE(config_file::update_config_file([](config_file::ConfigMap& m) {
                m["clientId"] = "desktop-new";
                m["deviceName"] = "Box";
              }).ok());
  // Sets an unrelated key, which makes the store write while its own clientId is out of date.
  ASSERT_TRUE(config_set("theme", "dark", store).ok());
  auto file = load_config_map();
  EXPECT_EQ(file.at("clientId"), "desktop-new");
  EXPECT_EQ(file.at("deviceName"), "Box");
  EXPECT_EQ(file.at("executorSecret"), "s");
  EXPECT_EQ(file.at("theme"), "dark");
  // A key set through the store is the store's, whatever the file says.
  ASSERT_TRUE(config_set("clientId", "chosen", store).ok());
  // The rule has two halves: a key merely loaded at start-up follows the file, and one set through
  // config_set overrides it.
  EXPECT_EQ(load_config_map().at("clientId"), "chosen");
}

// The text breaks off inside a value, as after an interrupted write. It loads as empty, so a plain
// write would destroy what the user could still rescue by hand.
TEST(ConfigSet, MovesAnUnparseableFileAsideInsteadOfOverwritingIt) {
  TempHome home;
  home.write_config("{\"precious\": tru");
  ConfigStore store(load_config_map());
  ASSERT_TRUE(config_set("k", 1, store).ok());
  EXPECT_EQ(home.read_config(), "{\n  \"k\": 1\n}");
  std::vector<fs::path> aside;
  for (const auto& e : fs::directory_iterator(home.druvo_dir())) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (e.path().filename().string().rfind("config.json.corrupt-", 0) == 0) aside.push_back(e.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(druvo::testing::read_file(aside[0]), "{\"precious\": tru");
}

// `depth` arrays inside each other around one number.
std::string nested_text(size_t depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// Tests each bound at its last allowed value and one step past it. The size is that of the
// indented form, since that is what goes into the file.
TEST(ConfigSet, ValuesPastTheDepthOrSizeBoundAreRefusedAndNothingIsWritten) {
  using json_limits::kMaxValueBytes;
  using json_limits::kMaxValueDepth;
  struct Case {
    const char* name;
    std::string value_text;
    std::optional<std::string> error;
  };
  const std::vector<Case> cases = {
      {"at the depth bound", nested_text(kMaxValueDepth), std::nullopt},
      {"one level past it", nested_text(kMaxValueDepth + 1), "config_set: the value nests deeper than 32 levels"},
      {"50,000 levels", nested_text(50000), "config_set: the value nests deeper than 32 levels"},
      // A string's indented form is the text and its two quotes.
      {"at the size bound", "\"" + std::string(kMaxValueBytes - 2, 'x') + "\"", std::nullopt},
      {"one byte past it", "\"" + std::string(kMaxValueBytes - 1, 'x') + "\"",
       "config_set: the value is larger than 262144 bytes"},
      // Indentation counts: 72 KB that indent to 348 KB.
      {"small but wide when indented",
       "[" +
           [] {
             // With its comma, [[1]] takes 6 bytes. Indented it fills five lines of 4, 6, 8, 6 and
             // 5 bytes, 29 together. So 12,000 items grow from 72,000 to 348,000 bytes and pass
             // the bound of 262,144.
             std::string items;
             for (int i = 0; i < 12000; ++i) items += std::string(i ? "," : "") + "[[1]]";
             return items;
           }() +
           "]",
       "config_set: the value is larger than 262144 bytes"},
  };
  for (const Case& c : cases) {
    TempHome home;
    home.write_config(R"({"keep":1})");
    ConfigStore store(load_config_map());
    // Parsed with a limit of 60,000 levels so that the value with 50,000 reaches config_set, whose
    // own bound is the one under test.
    auto value = json_limits::parse_bounded<nlohmann::json>(c.value_text, 60000);
    ASSERT_FALSE(value.is_discarded()) << c.name;
    auto r = config_set("v", value, store);
    // A refused value leaves no trace: the file keeps its exact bytes and the store does not hold
    // the key either.
    if (c.error) {
      ASSERT_FALSE(r.ok()) << c.name;
      EXPECT_EQ(r.error(), *c.error) << c.name;
      EXPECT_EQ(home.read_config(), R"({"keep":1})") << c.name;
      EXPECT_EQ(config_get("v", store), nullptr) << c.name;
    } else {
      ASSERT_TRUE(r.ok()) << c.name << ": " << r.error();
      EXPECT_EQ(load_config_map().at("v"), value) << c.name;
    }
  }
}

TEST(ConfigSet, AStorePastTheFileBoundIsRefusedAndTheStoreKeepsItsOldValue) {
  TempHome home;
  ConfigStore store(load_config_map());
  // Just under the bound for one value, so that only the bound for the whole file can stop the
  // loop below.
  const std::string big(json_limits::kMaxValueBytes - 16, 'x');
  size_t stored = 0;
  Result<void> last = {};
  // With key, quotes and indent each value takes about 262,140 bytes. Sixteen fit into 4,194,304
  // and the seventeenth is refused, so 40 is only a stop for the case that no bound is applied.
  for (int i = 0; i < 40 && last.ok(); ++i) {
    last = config_set("k" + std::to_string(i), big, store);
    if (last.ok()) ++stored;
  }
  ASSERT_FALSE(last.ok());
  EXPECT_EQ(last.error(), "config.json would be larger than 4194304 bytes");
  EXPECT_EQ(last.code(), ErrorCode::too_large);
  EXPECT_EQ(load_config_map().size(), stored);
  // Keys count from 0, so the number stored is also the index of the refused key. The store must
  // have dropped it again, or later writes would fail as well.
  EXPECT_EQ(config_get("k" + std::to_string(stored), store), nullptr);
  EXPECT_LE(fs::file_size(home.config_file()), json_limits::kMaxFileBytes);
}

TEST(LoadConfigMap, AFilePastTheBoundIsNotLoadedAndTheNextWriteKeepsItAside) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The first file is only 320,007 bytes long, so its depth alone must stop it. The second is flat
  // and 8 bytes over the size bound.
  const std::vector<Case> cases = {
      {"nested 160,000 deep", "{\"a\":" + nested_text(160000) + "}"},
      {"larger than 4 MiB", "{\"a\":\"" + std::string(json_limits::kMaxFileBytes, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    TempHome home;
    home.write_config(c.bytes);
    // The time limit makes sure that such a file is turned away early and does not hold up the
    // start.
    auto started = std::chrono::steady_clock::now();
    ConfigStore store(load_config_map());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1)) << c.name;
    EXPECT_TRUE(store.lock()->values.empty()) << c.name;
    ASSERT_TRUE(config_set("k", 1, store).ok()) << c.name;
    EXPECT_EQ(home.read_config(), "{\n  \"k\": 1\n}") << c.name;
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(home.druvo_dir())) {
      if (e.path().filename().string().rfind("config.json.corrupt-", 0) == 0) aside.push_back(e.path());
    }
    ASSERT_EQ(aside.size(), 1u) << c.name;
    // The file set aside must be complete, although it was never loaded.
    EXPECT_EQ(druvo::testing::read_file(aside[0]), c.bytes) << c.name;
  }
}

// Unlike a value refused for its size, one whose write fails stays in the store. The session goes
// on with it, and the error tells the caller that it is not on disk.
TEST(ConfigSet, AFailedWriteIsAnErrorAndTheValueStaysInTheStore) {
  TempHome home;
  fs::create_directories(home.config_file());  // a folder where the file should be
  ConfigStore store;
  auto r = config_set("k", "v", store);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("config.json"), std::string::npos) << r.error();
  EXPECT_EQ(config_get("k", store), "v");
}

// For clientId the file is asked first and its value copied into the store, whatever its type: the
// number 42 comes back as a number. Without a file the store answers.
TEST(ConfigGet, ClientIdAndDeviceNameComeFromTheFileFirst) {
  TempHome home;
  ConfigStore store(std::map<std::string, nlohmann::json>{{"clientId", "from-store"}, {"other", 5}});
  EXPECT_EQ(config_get("clientId", store), "from-store");  // no file
  home.write_config(R"({"clientId":42,"other":6})");
  EXPECT_EQ(config_get("clientId", store), 42);
  EXPECT_EQ(store.lock()->values.at("clientId"), 42);
  EXPECT_EQ(config_get("other", store), 5);  // other keys: the store only
}

// After a failure inside the lock the store's values are no longer used: "k" reads as null
// although it was loaded as 1. What comes from the file is still answered, and the refused write
// leaves the file untouched.
TEST(PoisonedStore, CommandsAnswerAsSpecified) {
  TempHome home;
  home.write_config(R"({"clientId":"file-id","deviceName":"Box","k":1})");
  ConfigStore store(load_config_map());
  store.poison();
  auto set = config_set("k", 2, store);
  ASSERT_FALSE(set.ok());
  EXPECT_EQ(set.error(), "poisoned lock: another task failed inside");
  EXPECT_TRUE(config_get("k", store).is_null());
  EXPECT_EQ(config_get("clientId", store), "file-id");
  EXPECT_EQ(get_device_identity(store), Json::parse(R"({"clientId":"file-id","deviceName":"Box"})"));
  EXPECT_EQ(home.read_config(), R"({"clientId":"file-id","deviceName":"Box","k":1})");
}

TEST(Guarded, AnExceptionInsideTheLockPoisonsIt) {
  ConfigStore store;
  // The lock must be destroyed by the exception as it leaves the block. Catching it inside the
  // block would look like a normal release.
  try {
    auto lock = store.lock();
    throw std::runtime_error("boom");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(store.lock().poisoned());
  // The counterpart: a lock released normally leaves the store usable.
  ConfigStore fine;
  { auto lock = fine.lock(); }
  EXPECT_FALSE(fine.lock().poisoned());
}

// Describes two moments, since the answer depends on both the store as loaded at start-up and the
// file at the time of the question.
struct IdentityCase {
  const char* name;
  const char* startup_file;  // loaded into the store at start-up; nullptr: no file then
  const char* file_now;      // the file when asked; nullptr: no file
  const char* expected;
};

TEST(GetDeviceIdentity, PlaceholdersAndBlankNames) {
  // The rows show three rules. "desktop" is refused from the file and from the store. "unknown"
  // and "druvo-desktop" are refused from the file only, so a copy in the store is still answered.
  // A device name comes from the file alone, and one made up only of white space, Unicode spaces
  // included, counts as none.
  const std::vector<IdentityCase> cases = {
      {"no file", nullptr, nullptr, R"({"clientId":null,"deviceName":null})"},
      {"plain", nullptr, R"({"clientId":"desktop-box-1a","deviceName":"Box"})",
       R"({"clientId":"desktop-box-1a","deviceName":"Box"})"},
      {"desktop refused", nullptr, R"({"clientId":"desktop"})", R"({"clientId":null,"deviceName":null})"},
      {"desktop refused in the store too", R"({"clientId":"desktop"})", R"({"clientId":"desktop"})",
       R"({"clientId":null,"deviceName":null})"},
      {"unknown refused from the file, kept by the store", R"({"clientId":"unknown"})", R"({"clientId":"unknown"})",
       R"({"clientId":"unknown","deviceName":null})"},
      {"druvo-desktop likewise", R"({"clientId":"druvo-desktop"})", R"({"clientId":"druvo-desktop"})",
       R"({"clientId":"druvo-desktop","deviceName":null})"},
      {"empty id", nullptr, R"({"clientId":""})", R"({"clientId":null,"deviceName":null})"},
      {"case differs: accepted", nullptr, R"({"clientId":"Desktop"})", R"({"clientId":"Desktop","deviceName":null})"},
      {"number id ignored", nullptr, R"({"clientId":7})", R"({"clientId":null,"deviceName":null})"},
      {"spaces-only name", nullptr, R"({"deviceName":"   \t"})", R"({"clientId":null,"deviceName":null})"},
      {"ideographic space name", nullptr, "{\"deviceName\":\"\u3000\u2003\"}",
       R"({"clientId":null,"deviceName":null})"},
      {"name kept with its spaces", nullptr, R"({"deviceName":"  My PC "})",
       R"({"clientId":null,"deviceName":"  My PC "})"},
      {"name only in the store is never answered", R"({"deviceName":"Old"})", nullptr,
       R"({"clientId":null,"deviceName":null})"},
      {"store id used when the file has none", R"({"clientId":"desktop-a-1"})", R"({})",
       R"({"clientId":"desktop-a-1","deviceName":null})"},
  };
  for (const auto& c : cases) {
    TempHome home;
    if (c.startup_file) home.write_config(c.startup_file);
    ConfigStore store(load_config_map());
    // The store keeps what it loaded; removing the file makes a null file_now really mean that no
    // file is there.
    std::filesystem::remove(home.config_file());
    if (c.file_now) home.write_config(c.file_now);
    auto answer = get_device_identity(store);
    EXPECT_EQ(answer.dump(), Json::parse(c.expected).dump()) << c.name;
  }
}

// The first call is made for its side effect. Once the file is gone the id still comes from the
// store, while the name is null because the store is never asked for it.
TEST(GetDeviceIdentity, TakesTheFileValuesIntoTheStore) {
  TempHome home;
  ConfigStore store;
  home.write_config(R"({"clientId":"desktop-x-2","deviceName":"X"})");
  (void)get_device_identity(store);
  std::filesystem::remove(home.config_file());
  EXPECT_EQ(get_device_identity(store), Json::parse(R"({"clientId":"desktop-x-2","deviceName":null})"));
}

// Looks at one folder without going deeper. The order of the result is unspecified, so callers use
// only its size.
std::vector<std::string> names_in(const fs::path& dir, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Opens and closes the writing end of a FIFO, so that a reader blocked in
// its open goes on (and reads its end).
void release_fifo_reader(const fs::path& fifo) {
  // Without O_NONBLOCK this open would itself wait for a reader. With it the call fails at once
  // when there is none, and nothing needs closing.
  int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

// Opening a FIFO for reading normally blocks until a writer comes, which would freeze the start.
// The calls therefore run under a time limit, with a second function that can free a stuck reader
// so that a failure is reported and the test does not hang.
TEST(LoadConfigMap, AFifoALinkOrAnotherUsersFileInItsPlaceReadsAsNoFileAtOnce) {
  {
    TempHome home;
    fs::create_directories(home.druvo_dir());
    ASSERT_EQ(::mkfifo(home.config_file().c_str(), 0600), 0);
    // Starts with a key in it, so that an empty map afterwards proves the load ran and returned.
    config_file::ConfigMap map{{"x", 1}};
    EXPECT_TRUE(druvo::testing::returns_within(
        std::chrono::seconds(5), [&] { map = load_config_map(); }, [&] { release_fifo_reader(home.config_file()); }))
        << "reading a FIFO as config.json blocked";
    EXPECT_TRUE(map.empty());
    // The next write keeps the FIFO aside and writes a file.
    ConfigStore store;
    // Starts as an error, so a call that never finished cannot pass for a success.
    Result<void> set = make_error(ErrorCode::platform, "not run");
    EXPECT_TRUE(druvo::testing::returns_within(
        std::chrono::seconds(5), [&] { set = config_set("k", 1, store); },
        [&] { release_fifo_reader(home.config_file()); }))
        << "config_set on a FIFO blocked";
    ASSERT_TRUE(set.ok()) << set.error();
    EXPECT_EQ(home.read_config(), "{\n  \"k\": 1\n}");
    EXPECT_EQ(names_in(home.druvo_dir(), "config.json.corrupt-").size(), 1u);
  }
  {
    TempHome home;
    home.write_config("{}");
    druvo::testing::write_file(home.path() / "elsewhere.json", R"({"convexUrl":"https://other.example"})");
    fs::remove(home.config_file());
    // The target is valid JSON with one key, so an empty map can only mean that the link was not
    // followed.
    fs::create_symlink(home.path() / "elsewhere.json", home.config_file());
    EXPECT_TRUE(load_config_map().empty()) << "a link in place of config.json was followed";
  }
  {
    TempHome home;
    home.write_config(R"({"convexUrl":"https://other.example"})");
    // Changing a file's owner needs root. The skip comes last, so the FIFO and link checks have
    // already run by then.
    if (!druvo::testing::give_to_other_user(home.config_file())) GTEST_SKIP() << "another user's file needs root";
    EXPECT_TRUE(load_config_map().empty()) << "another user's config.json was read";
  }
}

TEST(ConfigSet, TheFolderIsMadeThisUsersOwnAndRefusedWhenAnotherUserOwnsIt) {
  {
    TempHome home;
    home.write_config(R"({"a":1})");
    // Opens the folder to everyone; the next write must bring it back to 0700.
    ASSERT_EQ(::chmod(home.druvo_dir().c_str(), 0777), 0);
    ConfigStore store;
    ASSERT_TRUE(config_set("k", 1, store).ok());
    struct stat st {};
    ASSERT_EQ(::stat(home.druvo_dir().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  struct Foreign {
    const char* name;
    // Relative to the configuration folder, so the empty string stands for the folder itself.
    const char* owned;   // what is given to the other user
    const char* error;   // part of config_set's error
    bool file_readable;  // whether the file still loads
  };
  const Foreign cases[] = {
      {"folder", "", "belongs to another user", false},
      {"lock file", "config.json.lock", "config.json.lock belongs to another user", true},
  };
  for (const Foreign& c : cases) {
    TempHome home;
    home.write_config(R"({"a":1})");
    // Created beforehand because the second case needs a lock file to give away.
    druvo::testing::write_file(home.druvo_dir() / "config.json.lock", "");
    if (!druvo::testing::give_to_other_user(home.druvo_dir() / c.owned)) GTEST_SKIP() << "another user needs root";
    ConfigStore store;
    auto r = config_set("k", 2, store);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
    EXPECT_EQ(home.read_config(), R"({"a":1})") << c.name;
    // In a foreign folder even this user's own file is not loaded. A foreign lock file stops only
    // writing, as loading does not depend on it.
    EXPECT_EQ(load_config_map().size(), c.file_readable ? 1u : 0u) << c.name;
  }
}

// The link targets do not exist, so a write that went through one of the sixteen links would
// create a "planted-" file in the home folder and show itself there.
TEST(ConfigSet, TemporariesCannotBePlantedAndLeftoversGoLinksIncluded) {
  TempHome home;
  home.write_config(R"({"a":1})");
  // Links at the names a writer of this process might pick, and what a
  // killed writer leaves: a copy of the file and a dangling link.
  for (int n = 0; n < 16; ++n) {
    fs::create_symlink(home.path() / ("planted-" + std::to_string(n)),
                       home.druvo_dir() / ("config.json.tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n)));
  }
  druvo::testing::write_file(home.druvo_dir() / "config.json.tmp-1-0", R"({"a":1})");
  // A dangling link looks absent to a check that follows links, so the clean-up has to find it by
  // its name.
  fs::create_symlink(home.path() / "gone", home.druvo_dir() / "config.json.tmp-2-0");
  ConfigStore store(load_config_map());
  ASSERT_TRUE(config_set("k", 2, store).ok());
  EXPECT_TRUE(names_in(home.path(), "planted-").empty()) << "a write followed a planted link";
  // Uses symlink_status, which does not follow links, so a link moved into the file's place would
  // be noticed.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(home.config_file())));
  EXPECT_EQ(load_config_map(), (config_file::ConfigMap{{"a", 1}, {"k", 2}}));
  EXPECT_TRUE(names_in(home.druvo_dir(), "config.json.tmp-").empty());
}

TEST(ConfigSet, ALockHeldElsewhereIsWaitedForAFewSecondsThenRefused) {
  TempHome home;
  home.write_config(R"({"a":1})");
  int held = ::open((home.druvo_dir() / "config.json.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  // A flock belongs to the open file, not to the process. This descriptor therefore blocks
  // config_set's own one even though both are in the same process.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ConfigStore store;
  Result<void> set;
  auto started = std::chrono::steady_clock::now();
  // Should the call wait past 15 seconds, the second function unlocks the file so that it can end.
  bool returned = druvo::testing::returns_within(
      std::chrono::seconds(15), [&] { set = config_set("k", 2, store); }, [&] { ::flock(held, LOCK_UN); });
  auto waited = std::chrono::steady_clock::now() - started;
  ::close(held);
  // Checked only after the descriptor is closed, so a failure here does not leave the lock held.
  ASSERT_TRUE(returned) << "config_set waited without limit for the lock";
  ASSERT_FALSE(set.ok());
  EXPECT_NE(set.error().find("config.json.lock"), std::string::npos) << set.error();
  EXPECT_NE(set.error().find("another writer has held it"), std::string::npos) << set.error();
  // The lower limit shows that config_set really waited for the other writer and did not give up
  // at the first try.
  EXPECT_GE(waited, std::chrono::seconds(4));
  EXPECT_EQ(home.read_config(), R"({"a":1})");
  ASSERT_TRUE(config_set("k", 2, store).ok());  // free again
}

}  // namespace
}  // namespace druvo::commands::config
