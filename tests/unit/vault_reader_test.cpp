// Reading generated vaults from disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <map>

#include "app_state.hpp"
#include "commands/vault/reader.hpp"
#include "dispatch/dispatcher.hpp"
#include "support/temp_home.hpp"

namespace druvo::vault {
namespace {

namespace fs = std::filesystem;
using druvo::testing::TempDir;
using druvo::testing::write_file;

// Creates missing parent folders before writing, so a test can place a note at any depth in one
// call. Folders that already exist are left alone, which lets several notes share one.
void note(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  write_file(p, text);
}

// externalId → the whole record.
std::map<std::string, Json> by_id(const Json& notes) {
  std::map<std::string, Json> out;
  // A repeated externalId would overwrite the earlier record here, so a note read twice shows up
  // through ids(), which keeps duplicates.
  for (const auto& n : notes) out[n["externalId"].get<std::string>()] = n;
  return out;
}

// Sorts the ids because directory order is not specified. The order is by byte, so expected lists
// must put '.' before capitals, capitals before '_', and '_' before small letters.
std::vector<std::string> ids(const Json& notes) {
  std::vector<std::string> out;
  for (const auto& n : notes) out.push_back(n["externalId"].get<std::string>());
  std::sort(out.begin(), out.end());
  return out;
}

// A failed read is recorded as a test failure and then stands in as an empty array, so callers go
// on without dereferencing an error.
Json read(const fs::path& vault) {
  auto r = read_vault(vault.string());
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error());
  return r.ok() ? *r : Json::array();
}

TEST(VaultReader, ReadsNestedNotesWithTheirRecords) {
  TempDir dir;
  // The blank in the folder name has to appear as %20 in the vault part of each sourceUrl.
  fs::path v = dir.path() / "My Vault";
  note(v / "Projects" / "Q1 Plan.md", "---\ntags: [plan, q1]\n---\n# Q1 Plan\nSee #roadmap and #plan.\n");
  note(v / "README.MD", "no heading here");
  // A folder whose name ends in ".md" is walked like any other, and the note inside it is found.
  note(v / "ideas.md" / "inside.md", "in a folder named like a note");
  note(v / "notes.txt", "not a note");
  note(v / ".git", "a file named .git");
  // White space alone, U+3000 included, leaves a note out, while front matter without a body is
  // enough to keep one.
  note(v / "blank.md", "  \n\t\n\u3000");
  note(v / "front-only.md", "---\ntitle: x\n---\n");
  note(v / "_templates" / ".github" / "t.md", "template");
  Json notes = read(v);
  EXPECT_EQ(ids(notes), (std::vector<std::string>{"Projects/Q1 Plan.md", "README.MD", "_templates/.github/t.md",
                                                  "front-only.md", "ideas.md/inside.md"}));
  auto m = by_id(notes);
  // Comparing the dumped text catches an extra or missing field as well as a wrong value. The
  // content keeps its front matter, the slash in the file part is encoded as %2F, and #plan adds
  // no second "plan".
  EXPECT_EQ(m["Projects/Q1 Plan.md"].dump(),
            Json({{"externalId", "Projects/Q1 Plan.md"},
                  {"title", "Q1 Plan"},
                  {"content", "---\ntags: [plan, q1]\n---\n# Q1 Plan\nSee #roadmap and #plan.\n"},
                  {"sourceUrl", "obsidian://open?vault=My%20Vault&file=Projects%2FQ1%20Plan"},
                  {"tags", {"plan", "q1", "roadmap"}}})
                .dump());
  EXPECT_EQ(m["README.MD"]["title"], "README");
  EXPECT_EQ(m["README.MD"]["sourceUrl"], "obsidian://open?vault=My%20Vault&file=README.MD");
  EXPECT_EQ(m["front-only.md"]["title"], "front-only");
}

TEST(VaultReader, NotesOfASubfolderComeAtItsPlace) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  for (const char* sub : {"a", "b", "c"}) {
    note(v / sub / "1.md", "one");
    note(v / sub / "deep" / "2.md", "two");
  }
  std::vector<std::string> order;
  // The first letter is the top folder, as those names are one letter long.
  for (const auto& n : read(v)) order.push_back(n["externalId"].get<std::string>().substr(0, 1));
  ASSERT_EQ(order.size(), 6u);
  // The folders may come in any order, so the check is just that both notes of a folder are
  // neighbours: 0 with 1, 2 with 3, 4 with 5. A walk that put off subfolders to the end could give
  // a b c a b c and fail at the first pair.
  for (std::size_t i = 0; i < order.size(); i += 2) EXPECT_EQ(order[i], order[i + 1]);
}

TEST(VaultReader, SkipFoldersAreNeverEnteredAndCompareWithCase) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  for (const char* skipped : {".git", ".trash", ".obsidian", "node_modules", ".obsidian-git"}) {
    note(v / skipped / "n.md", "hidden");
    note(v / "sub" / skipped / "n.md", "hidden");
  }
  // These differ from skipped names in case alone, so the test needs a file system that tells
  // .Obsidian from .obsidian.
  note(v / ".Obsidian" / "n.md", "shown");
  note(v / "Node_Modules" / "n.md", "shown");
  EXPECT_EQ(ids(read(v)), (std::vector<std::string>{".Obsidian/n.md", "Node_Modules/n.md"}));
}

TEST(VaultReader, WalksTwentyFourLevelsDeepAndNoFurther) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  fs::path p = v;
  for (int level = 1; level <= 25; ++level) {
    p /= "d";
    // There is one note per level, so the number found equals the number of levels walked; at1.md
    // lies in the first folder below the root.
    note(p / ("at" + std::to_string(level) + ".md"), "level");
  }
  auto found = ids(read(v));
  ASSERT_EQ(found.size(), 24u);
  std::string deepest;
  for (int level = 1; level <= 24; ++level) deepest += "d/";
  // The count would also be 24 if some other level were missing and the 25th were read, so the
  // deepest path is checked by name.
  EXPECT_NE(std::find(found.begin(), found.end(), deepest + "at24.md"), found.end());
}

TEST(VaultReader, SkipsNotesThatAreNotUtf8AndConvertsNames) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  // Bad bytes in the text drop the note, whereas bad bytes in the name are replaced: \xFF becomes
  // U+FFFD, whose UTF-8 bytes EF BF BD appear percent-encoded in the sourceUrl.
  note(v / "bad.md", std::string("caf\xE9\n", 5));
  note(v / std::string("odd\xFFname.md"), "fine");
  Json notes = read(v);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0]["externalId"], "odd\uFFFDname.md");
  EXPECT_EQ(notes[0]["title"], "odd\uFFFDname");
  EXPECT_EQ(notes[0]["sourceUrl"], "obsidian://open?vault=v&file=odd%EF%BF%BDname");
}

TEST(VaultReader, FollowsLinksAndSurvivesLoops) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  note(v / "shared" / "s.md", "shared");
  fs::create_directory_symlink(v / "shared", v / "alias");
  fs::create_directories(v / "sub");
  // This link leads back to the vault root, and nothing may be listed below sub/up. The shared
  // folder must still appear under both of its names, so remembering every folder ever visited
  // would be too strict a guard against loops.
  fs::create_directory_symlink(v, v / "sub" / "up");
  EXPECT_EQ(ids(read(v)), (std::vector<std::string>{"alias/s.md", "shared/s.md"}));
}

// Only regular files are read: a FIFO named like a note is skipped at once
// (a reader that opened it would wait for a writer for ever); a link to a
// note is read like the note.
TEST(VaultReader, SkipsAFifoNamedLikeANoteWithoutWaitingOnIt) {
  TempDir dir;
  fs::path v = dir.path() / "v";
  note(v / "real.md", "# Real");
  fs::create_symlink(v / "real.md", v / "linked.md");
  const fs::path fifo = v / "pipe.md";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Reading on another thread turns a blocked open into a timeout that can be reported. Capturing
  // by reference works because get() below waits for the thread while the path still exists.
  auto reading = std::async(std::launch::async, [&] { return read(v); });
  if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "read_vault still waits on the FIFO after 10 s";
    // A writer that comes and goes lets a blocked reader see the end.
    int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    // With O_NONBLOCK the open fails at once when no reader has the FIFO open, so a negative
    // descriptor is expected then and must not be closed.
    if (writer >= 0) ::close(writer);
  }
  EXPECT_EQ(ids(reading.get()), (std::vector<std::string>{"linked.md", "real.md"}));
}

TEST(VaultReader, AnswersNotAFolderWithThePathAsPassed) {
  TempDir dir;
  write_file(dir.path() / "file.md", "x");
  fs::create_directories(dir.path() / "empty");
  // The length of 3 keeps the NUL inside the string. Cut off at the NUL, the path would name the
  // existing folder "empty" and be accepted, so the whole string has to be judged.
  const std::string nul = (dir.path() / "empty").string() + std::string("\0/x", 3);
  for (const std::string& bad :
       {(dir.path() / "file.md").string(), std::string(), (dir.path() / "missing").string(), nul}) {
    auto r = read_vault(bad);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Not a folder: " + bad);
  }
  // A folder without notes is a success with an empty array, not an error.
  EXPECT_EQ(read(dir.path() / "empty"), Json::array());
}

TEST(VaultReader, AnswersThroughTheDispatcher) {
  druvo::testing::TempHome home;
  note(home.path() / "Vault" / "n.md", "# N");
  AppState state;
  auto r = run_command(*find_command("read_obsidian_vault"), Payload{Json{{"path", (home.path() / "Vault").string()}}},
                       state);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->size(), 1u);
  auto bad = run_command(*find_command("read_obsidian_vault"), Payload{Json{{"path", 3}}}, state);
  ASSERT_FALSE(bad.ok());
  // Searching backwards from position 0 tests for a prefix; the reason after the colon is left
  // open.
  EXPECT_EQ(bad.error().rfind("invalid args `path` for command `read_obsidian_vault`: ", 0), 0u) << bad.error();
}

}  // namespace
}  // namespace druvo::vault
