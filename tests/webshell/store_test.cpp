#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/json_limits.hpp"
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
  const std::string before = testing::read_file(dir.path() / "app" / "s.json");
  auto nested = [](size_t depth) {
    return json_limits::parse_bounded(std::string(depth, '[') + std::string(depth, ']'), depth);
  };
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
    EXPECT_EQ(*store.command("has", {{"rid", *rid}, {"key", "v"}}), false);
  }
  EXPECT_TRUE(store.command("set", {{"rid", *rid}, {"key", "v"}, {"value", nested(json_limits::kMaxValueDepth)}}).ok());
}

TEST(Store, AFilePastTheBoundIsNotLoaded) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.path() / "app");
  testing::write_file(dir.path() / "app" / "deep.json",
                      "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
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
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {{"druvo-auth.json", true}, {"sub/x.json", true}, {"./x.json", true},   {"", false},
               {"/etc/passwd", false},    {"../x.json", false}, {"a/../../x", false}, {"a/..", false}};
  for (const Case& c : cases) {
    auto file = store.file_for(c.path);
    EXPECT_EQ(file.ok(), c.allowed) << c.path;
    if (file.ok()) {
      EXPECT_EQ(file->string().rfind((dir.path() / "app").string(), 0), 0u) << c.path;
    }
  }
}

TEST(Store, KeepsValuesAcrossLoadsInAnOwnerOnlyFile) {
  testing::TempDir dir;
  auto folder = dir.path() / "app";
  {
    StoreService store(folder);
    auto rid = store.command("load", {{"path", "druvo-auth.json"}});
    ASSERT_TRUE(rid.ok()) << rid.error();
    EXPECT_EQ(*store.command("load", {{"path", "./druvo-auth.json"}}), *rid);  // one store per file
    ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "token"}, {"value", {{"a", 1}}}}).ok());
    ASSERT_TRUE(store.command("set", {{"rid", *rid}, {"key", "gone"}, {"value", true}}).ok());
    EXPECT_EQ(*store.command("delete", {{"rid", *rid}, {"key", "gone"}}), true);
    EXPECT_EQ(*store.command("delete", {{"rid", *rid}, {"key", "gone"}}), false);
    EXPECT_EQ(*store.command("get", {{"rid", *rid}, {"key", "missing"}}), Json::array({nullptr, false}));
    EXPECT_TRUE(store.close(rid->get<std::uint32_t>()));
    EXPECT_FALSE(store.command("get", {{"rid", *rid}, {"key", "token"}}).ok());
  }
  struct stat st {};
  ASSERT_EQ(::stat((folder / "druvo-auth.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  StoreService again(folder);
  auto rid = again.command("load", {{"path", "druvo-auth.json"}});
  ASSERT_TRUE(rid.ok());
  EXPECT_EQ(*again.command("get", {{"rid", *rid}, {"key", "token"}}), Json::array({Json{{"a", 1}}, true}));
  EXPECT_EQ(*again.command("keys", {{"rid", *rid}}), Json::array({"token"}));
}

TEST(Store, AFileThatIsNoObjectIsAnErrorNotAnEmptyStore) {
  testing::TempDir dir;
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

}  // namespace
}  // namespace druvo::webshell
