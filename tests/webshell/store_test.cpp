/*
 * Drives StoreService through its string commands and checks three things together: the answer,
 * the error text, and the bytes on disk. A test begins with load, which answers a rid; the later
 * commands pass that rid back to name the open store, while file_for is tried on its own for the
 * path rules. A refused or failed write must leave the open store and its file agreeing with each
 * other. Folders, files, tmpfs mounts and other users' files come from the testing helpers, and
 * tests that need privileges skip when these are not granted.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/json_limits.hpp"
#include "support/hang_guard.hpp"
#include "support/namespaces.hpp"
#include "support/temp_home.hpp"
#include "webshell/store.hpp"

namespace druvo::webshell {
namespace {

TEST(Store, ValuesPastTheBoundsAreRefusedAndTheFileIsUntouched) {
  testing::TempDir dir;
  StoreService store(dir.path() / "app");
  auto rid = store.command("load", {{"path", "s.json"}});
  ASSERT_TRUE(rid.ok());
  ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "keep"}, {"value", 1}}).ok());
  // Read after the first set, so there are real bytes to compare with: a refused set that rewrote
  // or truncated the file would show up against them.
  const std::string before = testing::read_file(dir.path() / "app" / "s.json");
  // nested(2) gives [[]]. The depth is also handed to the parser as its own bound, so the helper
  // can build values deeper than the store accepts.
  auto nested = [](size_t depth) {
    return json_limits::parse_bounded(std::string(depth, '[') + std::string(depth, ']'), depth);
  };
  // The string is one character short of the byte bound, yet its two quotes bring the JSON text to
  // 262143 + 2 = 262145 bytes, one past it. The size that counts is therefore that of the
  // serialized value, not of the bare string.
  const std::pair<const char*, Json> refused[] = {
      {"store set: the value nests deeper than 32 levels", nested(json_limits::kMaxValueDepth + 1)},
      {"store set: the value nests deeper than 32 levels", nested(60)},
      {"store set: the value is larger than 262144 bytes", Json(std::string(json_limits::kMaxValueBytes - 1, 'x'))},
  };
  for (const auto& [error, value] : refused) {
    auto r = store.command("set", {{"rid", *rid}, {"key", "v"}, {"value", value}});
    ASSERT_FALSE(r.ok()) << error;
    EXPECT_EQ(r.error(), error);
    EXPECT_EQ(testing::read_file(dir.path() / "app" / "s.json"), before);
    // The file comparison cannot see a value that was kept in memory but not saved, so the open
    // store is asked as well.
    EXPECT_EQ(*store.command("has", {{"rid", *rid}, {"key", "v"}}), false);
  }
  // A value exactly at the depth bound is still taken. Without this line a store that refused all
  // nested values would pass the test.
  EXPECT_TRUE(store.command("set", {{"rid", *rid}, {"key", "v"}, {"value", nested(json_limits::kMaxValueDepth)}}).ok());
}

TEST(Store, AFilePastTheBoundIsNotLoaded) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "app");
  // About 200 kB, far below the file size bound, so it is the nesting that gets this file refused.
  testing::write_file(dir.path() / "app" / "deep.json",
                      "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  // Well-formed and shallow, but the 8 bytes around the filler put it past the bound: 4194304 + 8
  // = 4194312 bytes.
  testing::write_file(dir.path() / "app" / "big.json",
                      "{\"a\":\"" + std::string(json_limits::kMaxFileBytes, 'x') + "\"}");
  StoreService store(dir.path() / "app");
  EXPECT_FALSE(store.command("load", {{"path", "deep.json"}}).ok());
  auto big = store.command("load", {{"path", "big.json"}});
  ASSERT_FALSE(big.ok());
  EXPECT_NE(big.error().find("larger than 4194304 bytes"), std::string::npos) << big.error();
}

TEST(Store, PathsStayInsideTheDataFolder) {
  testing::TempDir dir;
  StoreService store(dir.path() / "app");
  // The refused relative paths fail for different reasons: a/../../x climbs out of the folder once
  // resolved, a/.. and . name the folder itself, and sub/ names no file. A leading ./ is harmless
  // and stays allowed.
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {
      {"druvo-auth.json", true}, {"sub/x.json", true}, {"./x.json", true}, {"", false},  {"/etc/passwd", false},
      {"../x.json", false},      {"a/../../x", false}, {"a/..", false},    {".", false}, {"sub/", false}};
  for (const Case& c : cases) {
    auto file = store.file_for(c.path);
    EXPECT_EQ(file.ok(), c.allowed) << c.path;
    if (file.ok()) {
      // rfind with position 0 matches at the very start or not at all, which makes it a
      // starts-with test on the resolved path.
      EXPECT_EQ(file->string().rfind((dir.path() / "app").string(), 0), 0u) << c.path;
    }
  }
}

TEST(Store, KeepsValuesAcrossLoadsInAnOwnerOnlyFile) {
  testing::TempDir dir;
  auto folder = dir.path() / "app";
  {
    // The first service lives in an inner scope and is gone before the file is examined, so what
    // the second service answers below can come from the disk alone.
    StoreService store(folder);
    auto rid = store.command("load", {{"path", "druvo-auth.json"}});
    ASSERT_TRUE(rid.ok()) << rid.error();
    EXPECT_EQ(*store.command("load", {{"path", "./druvo-auth.json"}}), *rid);  // one store per file
    ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "token"}, {"value", {{"a", 1}}}}).ok());
    ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "gone"}, {"value", true}}).ok());
    EXPECT_EQ(*store.command("delete", {{"rid", *rid}, {"key", "gone"}}), true);
    // Deleting a key that is already gone succeeds with false; it is not an error.
    EXPECT_EQ(*store.command("delete", {{"rid", *rid}, {"key", "gone"}}), false);
    // get answers a pair of value and presence, so a stored null can be told from a key that is
    // missing.
    EXPECT_EQ(*store.command("get", {{"rid", *rid}, {"key", "missing"}}), Json::array({nullptr, false}));
    // Closing ends the rid, so the next get fails, but the file stays for a later load.
    EXPECT_TRUE(store.close(rid->get<std::uint32_t>()));
    EXPECT_FALSE(store.command("get", {{"rid", *rid}, {"key", "token"}}).ok());
  }
  struct stat st {};
  ASSERT_EQ(::stat((folder / "druvo-auth.json").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  StoreService again(folder);
  auto rid = again.command("load", {{"path", "druvo-auth.json"}});
  ASSERT_TRUE(rid.ok());
  EXPECT_EQ(*again.command("get", {{"rid", *rid}, {"key", "token"}}), Json::array({Json{{"a", 1}}, true}));
  // The deleted key is absent here too, which shows that the deletion reached the file and not
  // just the first service's memory.
  EXPECT_EQ(*again.command("keys", {{"rid", *rid}}), Json::array({"token"}));
}

TEST(Store, AFileThatIsNoObjectIsAnErrorNotAnEmptyStore) {
  testing::TempDir dir;
  // Cut off in the middle of an array. If it were loaded as an empty store, the next set would
  // replace whatever the user had in the file.
  testing::write_file(dir.path() / "bad.json", "[1, 2");
  StoreService store(dir.path());
  auto rid = store.command("load", {{"path", "bad.json"}});
  ASSERT_FALSE(rid.ok());
  EXPECT_NE(rid.error().find("does not hold a JSON object"), std::string::npos);
  EXPECT_EQ(testing::read_file(dir.path() / "bad.json"), "[1, 2");  // left as it was
}

TEST(Store, EachCommandAnswersFromTheOpenStoreAndAnUnknownOneIsNotFound) {
  testing::TempDir dir;
  StoreService store(dir.path() / "app");
  auto rid = store.command("load", {{"path", "s.json"}});
  ASSERT_TRUE(rid.ok()) << rid.error();
  ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "a"}, {"value", 1}}).ok());
  ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "b"}, {"value", "two"}}).ok());
  // The rows run in order against one store, so their order matters: get comes after save and
  // reload to show that the values survive both, and the last length is 0 because reset has just
  // emptied the store.
  struct Case {
    const char* cmd;
    Json extra;
    Json answer;
  } cases[] = {
      {"has", {{"key", "a"}}, true},
      {"has", {{"key", "z"}}, false},
      {"length", Json::object(), 2},
      {"keys", Json::object(), Json::array({"a", "b"})},
      {"values", Json::object(), Json::array({1, "two"})},
      {"entries", Json::object(), Json::array({Json::array({"a", 1}), Json::array({"b", "two"})})},
      {"save", Json::object(), nullptr},
      {"reload", Json::object(), nullptr},
      {"get", {{"key", "b"}}, Json::array({"two", true})},
      {"get_store", {{"path", "s.json"}}, *rid},
      {"get_store", {{"path", "other.json"}}, nullptr},
      {"reset", Json::object(), nullptr},
      {"length", Json::object(), 0},
  };
  for (const Case& c : cases) {
    Json args = c.extra;
    // Added to all rows, including get_store, whose answer follows the path: the rid for the file
    // that is open, null for one that is not.
    args["rid"] = *rid;
    auto answer = store.command(c.cmd, args);
    ASSERT_TRUE(answer.ok()) << c.cmd << ": " << answer.error();
    EXPECT_EQ(*answer, c.answer) << c.cmd << " " << args;
  }
  auto unknown = store.command("rename", {{"rid", *rid}});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error(), "Command plugin:store|rename not found");
  auto no_key = store.command("has", {{"rid", *rid}});
  ASSERT_FALSE(no_key.ok());
  EXPECT_EQ(no_key.error(), "invalid args `key`: expected a string");
}

namespace fs = std::filesystem;

// Every command that writes, on a file system that takes no write: each
// fails with the system's reason and leaves the open store as its file is;
// once writes go through again, nothing that was in the file is lost.
TEST(Store, AFailedWriteLeavesTheOpenStoreAsItsFileIsAndSaysWhy) {
  struct Case {
    const char* name;
    const char* cause;
    std::function<std::function<void()>(const fs::path& mount)> break_writes;  // answers the repair
  };
  const Case cases[] = {
      {"full disk", "No space left on device",
       [](const fs::path& mount) {
         fs::path filler = testing::fill_file_system(mount);
         // The path is captured by copy because filler is a local of the breaking function and is
         // gone by the time the repair runs.
         return std::function<void()>([filler] { fs::remove(filler); });
       }},
      {"read-only", "Read-only file system",
       [](const fs::path& mount) {
         testing::remount(mount, true);
         return std::function<void()>([mount] { testing::remount(mount, false); });
       }},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const fs::path mount = dir.path() / "mnt";
    fs::create_directories(mount);
    // The body reports through its returned string instead of asserting. An early failure returns
    // a plain error text, which is not a JSON object and so stops the test at the ASSERT after the
    // run.
    auto run = testing::run_on_small_tmpfs(mount, 256, [&]() -> std::string {
      StoreService store(mount / "app");
      auto rid = store.command("load", {{"path", "druvo-auth.json"}});
      if (!rid.ok()) return rid.error();
      for (const char* key : {"a", "b"}) {
        if (auto set = store.command("set", {{"rid", *rid}, {"key", key}, {"value", key}}); !set.ok())
          return set.error();
      }
      const fs::path file = mount / "app" / "druvo-auth.json";
      const std::string before = testing::read_file(file);
      // Writes are broken after the store is loaded, filled and its file read, so the failures
      // below hit a working store that has something to lose.
      auto repair = c.break_writes(mount);
      Json report = Json::object();
      // Since a failed write must change nothing, the commands can share one store: each starts
      // from the same two entries, and the same answer is expected after all five.
      const std::pair<const char*, Json> writes[] = {
          {"set", {{"key", "c"}, {"value", "c"}}},
          {"delete", {{"key", "a"}}},
          {"clear", Json::object()},
          {"reset", Json::object()},
          {"save", Json::object()},
      };
      for (const auto& [cmd, extra] : writes) {
        Json args = extra;
        args["rid"] = *rid;
        auto answer = store.command(cmd, args);
        // A command that wrongly succeeds is recorded with an empty error, which then fails the
        // search for the cause below.
        report[cmd] = {{"error", answer.ok() ? "" : answer.error()},
                       {"entries", *store.command("entries", {{"rid", *rid}})},
                       {"file unchanged", testing::read_file(file) == before}};
      }
      repair();
      auto set = store.command("set", {{"rid", *rid}, {"key", "c"}, {"value", "c"}});
      // The whole file is returned, not just the new key. A clear or delete that had failed but
      // lingered in memory would be written out by this set and show as a missing a or b.
      report["after repair"] = set.ok() ? testing::read_file(file) : set.error();
      return report.dump();
    });
    if (run.refused) GTEST_SKIP() << "the kernel refused a mount namespace with a tmpfs: " << *run.refused;
    // Parsing with exceptions off turns bad text into a discarded value, so the ASSERT can print
    // the raw answer.
    Json report = Json::parse(run.answer, nullptr, false);
    ASSERT_TRUE(report.is_object()) << c.name << ": " << run.answer;
    for (const char* cmd : {"set", "delete", "clear", "reset", "save"}) {
      const Json& r = report[cmd];
      EXPECT_NE(r["error"].get<std::string>().find(c.cause), std::string::npos) << c.name << " " << cmd << ": " << r;
      EXPECT_NE(r["error"].get<std::string>().find("druvo-auth.json"), std::string::npos) << c.name << " " << cmd;
      EXPECT_EQ(r["entries"], Json::parse(R"([["a","a"],["b","b"]])")) << c.name << " " << cmd;
      EXPECT_EQ(r["file unchanged"], true) << c.name << " " << cmd;
    }
    EXPECT_EQ(Json::parse(report["after repair"].get<std::string>(), nullptr, false),
              Json::parse(R"({"a":"a","b":"b","c":"c"})"))
        << c.name << ": " << report["after repair"];
  }
}

TEST(Store, LeftoversOfKilledWritersGoAndTheFolderIsThisUsersOwn) {
  testing::TempDir dir;
  const fs::path folder = dir.path() / "app";
  fs::create_directories(folder);
  // Opened to everyone on purpose, so that the 0700 found at the end must be the store's doing.
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  testing::write_file(folder / "druvo-auth.json.tmp-4242-0", R"({"token":"stale copy"})");
  // A dangling link: following it finds nothing, so the cleanup has to remove the link itself.
  fs::create_symlink(dir.path() / "gone", folder / "druvo-auth.json.tmp-4242-1");
  StoreService store(folder);
  auto rid = store.command("load", {{"path", "druvo-auth.json"}});
  ASSERT_TRUE(rid.ok()) << rid.error();
  ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "token"}, {"value", "t"}}).ok());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Directory iteration has no set order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"druvo-auth.json", "druvo-auth.json.lock"}));
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  testing::TempDir other;
  fs::create_directories(other.path() / "app");
  testing::write_file(other.path() / "app" / "druvo-auth.json", R"({"token":"planted"})");
  // The leftovers and the folder mode have been checked by now, so a run without root still covers
  // them.
  if (!testing::give_to_other_user(other.path() / "app")) GTEST_SKIP() << "another user's folder needs root";
  StoreService foreign(other.path() / "app");
  auto refused = foreign.command("load", {{"path", "druvo-auth.json"}});
  ASSERT_FALSE(refused.ok()) << "a store was loaded from another user's folder";
  EXPECT_NE(refused.error().find("belongs to another user"), std::string::npos) << refused.error();
}

TEST(Store, AFifoALinkOrAnotherUsersFileAsTheStoreFileIsRefusedAtOnce) {
  testing::TempDir dir;
  const fs::path folder = dir.path() / "app";
  fs::create_directories(folder);
  ASSERT_EQ(::mkfifo((folder / "fifo.json").c_str(), 0600), 0);
  testing::write_file(dir.path() / "elsewhere.json", R"({"token":"t"})");
  // The link's target is a readable, valid store, so a refusal can only be about the link.
  fs::create_symlink(dir.path() / "elsewhere.json", folder / "link.json");
  StoreService store(folder);
  for (const char* name : {"fifo.json", "link.json"}) {
    // Starts as an error, so a load that did not run cannot pass for a success.
    CommandResult loaded = make_error(ErrorCode::platform, "not run");
    // Opening a FIFO for reading normally waits for a writer, so the load runs under a five second
    // limit instead of hanging the whole test run.
    EXPECT_TRUE(testing::returns_within(
        std::chrono::seconds(5),
        [&] {
          loaded = store.command("load", {{"path", name}});
        },
        [&] {
          // Opening the write end releases a reader stuck in open. O_NONBLOCK makes this call fail
          // at once, rather than block in turn, when there is no reader.
          int fd = ::open((folder / name).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (fd >= 0) ::close(fd);
        }))
        << name << ": the load blocked";
    ASSERT_FALSE(loaded.ok()) << name;
    EXPECT_NE(loaded.error().find("is not a regular file"), std::string::npos) << name << ": " << loaded.error();
  }
  testing::write_file(folder / "theirs.json", R"({"token":"planted"})");
  if (!testing::give_to_other_user(folder / "theirs.json")) GTEST_SKIP() << "another user's file needs root";
  auto theirs = store.command("load", {{"path", "theirs.json"}});
  ASSERT_FALSE(theirs.ok());
  EXPECT_NE(theirs.error().find("belongs to another user"), std::string::npos) << theirs.error();
}

}  // namespace
}  // namespace druvo::webshell
