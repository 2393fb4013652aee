// Every path a README names in back-ticks is in the source tree: a file or
// folder that moved or was renamed fails here instead of misleading the
// reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The back-ticked texts of `markdown` outside fenced blocks that name a path
// of the tree: a relative path with at least one "/", no spaces, no
// placeholders, no address, nothing under the home folder, and no output of
// the build or the tests (those exist only once made).
std::vector<std::string> path_mentions(std::string_view markdown) {
  std::vector<std::string> out;
  bool fenced = false;
  std::istringstream lines{std::string(markdown)};
  for (std::string line; std::getline(lines, line);) {
    if (line.find("```") != std::string::npos) {
      fenced = !fenced;
      continue;
    }
    if (fenced) continue;
    for (size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
      size_t close = line.find('`', open + 1);
      if (close == std::string::npos) break;
      std::string text = line.substr(open + 1, close - open - 1);
      open = close + 1;
      if (text.find('/') == std::string::npos || text.find_first_of(" <>*=$:?&,@()[]{}|'\"") != std::string::npos) {
        continue;
      }
      if (text.starts_with('/') || text.starts_with('~') || text.starts_with('-')) continue;
      if (text.starts_with("build") || text.starts_with("web/dist") || text.starts_with("artifacts/")) continue;
      while (text.ends_with('/')) text.pop_back();
      out.push_back(text);
    }
  }
  return out;
}

// The tree's files and folders, relative to `root`, without version control,
// installed packages and build trees.
std::set<std::string> tree_paths(const fs::path& root) {
  std::set<std::string> paths;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    const std::string name = it->path().filename().string();
    bool skipped = name == ".git" || name == "node_modules" || relative == "web/dist" ||
                   (it.depth() == 0 && name.starts_with("build"));
    if (skipped) {
      it.disable_recursion_pending();
      continue;
    }
    paths.insert(relative.generic_string());
  }
  return paths;
}

// Whether `mention` is the end of a path of the tree, whole components only;
// a module may be named without its extension ("actions/ragChat").
bool in_tree(const std::set<std::string>& paths, const std::string& mention) {
  for (const std::string& path : paths) {
    std::string stem = path.substr(0, path.find('.', path.rfind('/') + 1));
    for (const std::string& candidate : {path, stem}) {
      if (candidate == mention || candidate.ends_with("/" + mention)) return true;
    }
  }
  return false;
}

TEST(ReadmePaths, MentionsAreTheBackTickedRelativePaths) {
  const std::string markdown =
      "See `src/commands/` and `web/src/frame/desktop/types.ts`, not `make run` or `config.json`.\n"
      "`~/.druvo/config.json`, `http://127.0.0.1:3213/x`, `build/bin/druvo`, `web/dist`, `POST /__control/seed`,\n"
      "`/__control/reset`, `<id>/x`, `a/b, c/d`\n"
      "```\n"
      "cp `tools/nowhere` x\n"
      "```\n"
      "`frame/design`\n";
  EXPECT_EQ(path_mentions(markdown),
            (std::vector<std::string>{"src/commands", "web/src/frame/desktop/types.ts", "frame/design"}));
}

TEST(ReadmePaths, EveryPathAReadmeNamesIsInTheTree) {
  const fs::path root = DRUVO_SOURCE_DIR;
  const std::set<std::string> paths = tree_paths(root);
  int readmes = 0;
  for (const std::string& path : paths) {
    if (fs::path(path).filename() != "README.md") continue;
    ++readmes;
    std::ifstream in(root / path);
    std::stringstream text;
    text << in.rdbuf();
    for (const std::string& mention : path_mentions(text.str())) {
      EXPECT_TRUE(in_tree(paths, mention)) << path << " names `" << mention << "`, which is not in the tree";
    }
  }
  EXPECT_GE(readmes, 4);
}

}  // namespace
