#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_home.hpp"
#include "webshell/store.hpp"

namespace druvo::webshell {
namespace {

TEST(Store, PathsStayInsideTheDataFolder) {
  testing::TempDir dir;
  StoreService store(dir.path() / "app");
  struct Case {
    const char* path;
    bool allowed;
  } cases[] = {{"druvo-auth.json", true}, {"sub/x.json", true},   {"./x.json", true},   {"", false},
               {"/etc/passwd", false},    {"../x.json", false},   {"a/../../x", false}, {"a/..", false}};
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

}  // namespace
}  // namespace druvo::webshell
