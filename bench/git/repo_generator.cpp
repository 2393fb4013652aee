/*
 * Writes a made-up project history as one git fast-import stream and lets git turn it into a
 * packed bare repository. A single seeded random sequence drives everything: folders first, then
 * the files of the tip, then the commits that add and edit them, then branches and tags. Because
 * the sequence is shared, one draw more or fewer changes what is drawn after it. A commit on main
 * has its position as its mark, which is how branches and tags point back at it. The git steps
 * depend on each other's order: init, import, repack, pack-refs.
 */
#include "repo_generator.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <set>
#include <string_view>
#include <vector>

#include "platform/process.hpp"

namespace fs = std::filesystem;

namespace druvo::bench {
namespace {

// A small generator of our own, so the repository does not depend on how
// a standard library implements its distributions.
class Random {
 public:
  explicit Random(unsigned seed) : state_(0x9E3779B97F4A7C15ULL ^ seed) {}
  // The SplitMix64 step: the state moves on by a constant and a mixed copy is returned. Unsigned
  // overflow wraps by definition, so the sequence is the same on every platform.
  std::uint64_t next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
  }
  // 0 .. n-1
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
  // below(100) gives 0 to 99, so chance(4) holds for 0, 1, 2 and 3. One draw is used up either
  // way.
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

constexpr std::array<std::string_view, 48> kWords = {
    "odb",    "refs",  "pack",   "index",     "diff",  "merge",  "config", "object",  "tree",  "blob",
    "commit", "tag",   "remote", "transport", "util",  "hash",   "path",   "fs",      "net",   "http",
    "ssh",    "xdiff", "compat", "builtin",   "trace", "thread", "mem",    "str",     "buf",   "vector",
    "map",    "sort",  "attr",   "ignore",    "notes", "stash",  "rebase", "revwalk", "graph", "bitmap",
    "midx",   "delta", "zlib",   "crypto",    "sha1",  "sha256", "parse",  "date"};

constexpr std::array<std::string_view, 8> kTopFolders = {"src",  "include", "lib",     "tests",
                                                         "docs", "tools",   "contrib", "t"};

// One file in its current state: edits change the text in place, so later ones build on earlier
// ones. The mode is git's own, as text: 100755 is an executable file, 120000 a symbolic link.
struct Entry {
  std::string path;
  std::string mode = "100644";
  std::string text;  // blob content, or the link's target
};

// A line of C, of shell or of prose, depending on the file's kind.
std::string make_line(Random& rng, std::string_view ext, int n) {
  std::string_view w = kWords[static_cast<size_t>(rng.below(static_cast<int>(kWords.size())))];
  std::string num = std::to_string(n);
  if (ext == ".c" || ext == ".h") {
    switch (rng.below(4)) {
      case 0:
        return "static int " + std::string(w) + "_step_" + num + "(struct " + std::string(w) + " *o, size_t n);\n";
      case 1:
        return "\tif (o->" + std::string(w) + " > " + num + ")\n\t\treturn error(\"" + std::string(w) + "\");\n";
      case 2:
        return "/* " + std::string(w) + ": keeps the " + num + " entries sorted by name */\n";
      default:
        return "\tn += " + std::string(w) + "_count(o, " + num + ");\n";
    }
  }
  if (ext == ".sh") return "test_expect_success '" + std::string(w) + " " + num + "' 'git " + std::string(w) + "'\n";
  return "The " + std::string(w) + " step " + num + " reads what the previous one wrote, line by line.\n";
}

std::string make_text(Random& rng, std::string_view ext) {
  // Mostly small files, now and then a large one, as in real trees.
  int lines = 4 + rng.below(30);
  // The base is 4 to 33 lines; about one file in 25 gets 50 to 299 more.
  if (rng.chance(4)) lines += 50 + rng.below(250);
  std::string text;
  for (int i = 0; i < lines; ++i) text += make_line(rng, ext, i);
  return text;
}

// A few lines of the file replaced, inserted or dropped: a small delta.
void edit_text(Random& rng, std::string& text, int serial) {
  // Offsets at which a line begins. A newline in the last byte starts no further line, so two
  // lines of one letter each give 0 and 2. Comparing i + 1 with the size keeps an empty text from
  // wrapping below zero.
  std::vector<size_t> starts{0};
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  const size_t at = starts[static_cast<size_t>(rng.below(static_cast<int>(starts.size())))];
  const size_t end = text.find('\n', at);
  const std::string line = "\t/* revised in change " + std::to_string(serial) + " */\n";
  switch (rng.below(3)) {
    case 0:
      text.replace(at, end == std::string::npos ? std::string::npos : end + 1 - at, line);
      break;
    case 1:
      text.insert(at, line);
      break;
    default:
      // A line is dropped only while there are more than three; a shorter text grows at its end
      // instead, so repeated edits cannot empty a file.
      if (starts.size() > 3 && end != std::string::npos) {
        text.erase(at, end + 1 - at);
      } else {
        text += line;
      }
  }
}

// The folders of the tree, each with the name its C-style siblings take.
struct Folder {
  std::string path;
  std::string name;
  int depth = 0;
};

// Uses the growing list as a queue: i takes one folder after another as parent, so the tree fills
// roughly level by level, and the modulo goes back to the front when the end is reached too early.
std::vector<Folder> make_folders(Random& rng, int wanted) {
  std::vector<Folder> folders;
  std::set<std::string> seen;
  auto add = [&](Folder f) {
    if (seen.insert(f.path).second) folders.push_back(std::move(f));
  };
  for (auto top : kTopFolders) add({std::string(top), std::string(top), 0});
  for (size_t i = 0; static_cast<int>(folders.size()) < wanted; ++i) {
    // This has to be a copy: add() pushes into the same vector, and a reallocation would leave a
    // reference dangling.
    const Folder parent = folders[i % folders.size()];
    // Folders at depth 6 get no children, so a folder path has at most seven parts, the top folder
    // included.
    if (parent.depth >= 6) continue;
    const int children = 1 + rng.below(4);
    for (int c = 0; c < children && static_cast<int>(folders.size()) < wanted; ++c) {
      std::string name(kWords[static_cast<size_t>(rng.below(static_cast<int>(kWords.size())))]);
      if (rng.chance(40)) name += std::to_string(rng.below(20));
      add({parent.path + "/" + name, name, parent.depth + 1});
      // One name in six gets a sibling folder whose name continues with a
      // byte that sorts before '/', as C++/ or odb-legacy/ do.
      if (rng.chance(16)) add({parent.path + "/" + name + "-legacy", name + "-legacy", parent.depth + 1});
    }
  }
  return folders;
}

// Every file of the tip, in the order in which history adds them.
std::vector<Entry> make_entries(Random& rng, const RepoShape& shape) {
  static constexpr std::array<std::string_view, 7> kExtensions = {".c", ".h", ".c", ".md", ".txt", ".sh", ".json"};
  // One folder for about 18 files, but at least 16: 40000 files ask for 2222 folders.
  std::vector<Folder> folders = make_folders(rng, std::max(16, shape.files / 18));
  std::vector<Entry> entries;
  std::set<std::string> seen;
  // The first entry for a path wins. The text is made before add() is entered, so a refused
  // duplicate has still used up its random draws.
  auto add = [&](std::string path, std::string mode, std::string text) {
    if (seen.insert(path).second) entries.push_back({std::move(path), std::move(mode), std::move(text)});
  };
  // C-style siblings beside most folders: odb/ with odb.c, odb.h, odb-impl.c.
  for (const Folder& f : folders) {
    if (f.depth == 0 || !rng.chance(60)) continue;
    const std::string base = f.path;
    add(base + ".c", "100644", make_text(rng, ".c"));
    add(base + ".h", "100644", make_text(rng, ".h"));
    if (rng.chance(30)) add(base + "-impl.c", "100644", make_text(rng, ".c"));
  }
  // Names from real trees that are not plain ASCII words.
  for (int i = 0; i < 40; ++i) {
    add("docs/ru/Описание модуля " + std::to_string(i) + ".md", "100644", make_text(rng, ".md"));
  }
  for (int i = 0; i < 20; ++i)
    add("docs/notes/Release notes " + std::to_string(i) + ".md", "100644", make_text(rng, ".md"));
  for (int i = 0; i < 30; ++i) add("tools/run-" + std::to_string(i) + ".sh", "100755", make_text(rng, ".sh"));
  // A link's text is its target, relative to include/ and without a newline, since every byte of
  // the blob belongs to the target.
  for (int i = 0; i < 20; ++i) add("include/link-" + std::to_string(i) + ".h", "120000", "../src/util.c");
  // If a folder src/util already got its C siblings above, the earlier text stays; the links have
  // their target either way.
  add("src/util.c", "100644", make_text(rng, ".c"));
  add(".gitignore", "100644", "*.o\n/build/\n");
  add(".gitmodules", "100644",
      "[submodule \"vendor/zlib\"]\n\tpath = vendor/zlib\n\turl = https://example.invalid/zlib.git\n");
  // The rest fills the folders, deeper folders holding fewer files.
  for (int n = 0; static_cast<int>(entries.size()) < shape.files; ++n) {
    const Folder& f = folders[static_cast<size_t>(rng.below(static_cast<int>(folders.size())))];
    auto ext = kExtensions[static_cast<size_t>(rng.below(static_cast<int>(kExtensions.size())))];
    std::string name(kWords[static_cast<size_t>(rng.below(static_cast<int>(kWords.size())))]);
    add(f.path + "/" + name + "-" + std::to_string(n) + std::string(ext), "100644", make_text(rng, ext));
  }
  return entries;
}

// fast-import takes exactly the counted number of bytes, so content needs no escaping. The newline
// after them is a separator and not part of the blob or message.
void append_data(std::string& out, std::string_view bytes) {
  out += "data ";
  out += std::to_string(bytes.size());
  out += '\n';
  out += bytes;
  out += '\n';
}

// Identity and time are spelled out instead of coming from the clock or git's configuration, which
// keeps commit ids the same from run to run. A parent of 0 writes no parent line, as for the first
// commit.
void append_commit(std::string& out, std::string_view ref, int mark, int parent, long when, std::string_view message) {
  const std::string who = "Bench <bench@druvo.invalid> " + std::to_string(when) + " +0000\n";
  out += "commit ";
  out += ref;
  out += "\nmark :" + std::to_string(mark) + "\nauthor " + who + "committer " + who;
  append_data(out, message);
  if (parent > 0) out += "from :" + std::to_string(parent) + "\n";
}

// The path is written unquoted, spaces and Cyrillic included, because fast-import reads it to the
// end of the line. This holds while no path starts with a double quote or contains a newline.
void append_file(std::string& out, const Entry& e) {
  out += "M " + e.mode + " inline " + e.path + "\n";
  append_data(out, e.text);
}

// Reports both ways of failing: git could not be run, or it ended with a non-zero code. args needs
// at least the subcommand, which is args[1] after the insert.
Result<void> run_git(const fs::path& cwd, std::vector<std::string> args) {
  args.insert(args.begin(), "git");
  platform::RunOptions options;
  options.cwd = cwd;
  auto run = platform::run_capture(args, options);
  if (!run) return std::move(run).take_error();
  if (run->exit_code != 0) return make_error(ErrorCode::platform, "git " + args[1] + " failed: " + run->stderr_text);
  return {};
}

Result<void> import_history(const fs::path& bare, const RepoShape& shape) {
  Random rng(shape.seed);
  std::vector<Entry> entries = make_entries(rng, shape);

  // The stream goes to a file first: git fast-import reads a file several
  // times faster than a pipe fed while it imports.
  const fs::path stream_path = bare / "import.stream";
  std::ofstream stream(stream_path, std::ios::binary | std::ios::trunc);
  std::string out;
  auto flush = [&](bool always = false) {
    if (always || out.size() >= (1U << 20U)) {
      stream << out;
      out.clear();
    }
  };
  const long start = 1600000000;
  const int commits = std::max(1, shape.commits);
  // Half of the files come with the first commit, the rest over history.
  size_t added = std::min(entries.size(), std::max<size_t>(1, entries.size() / 2));
  append_commit(out, "refs/heads/main", 1, 0, start, "Initial import\n");
  for (size_t i = 0; i < added; ++i) {
    append_file(out, entries[i]);
    flush();
  }
  // Mode 160000 is a submodule entry. Its id names a commit of another repository, so no such
  // object has to exist here.
  out += "M 160000 0123456789abcdef0123456789abcdef01234567 vendor/zlib\n\n";
  for (int c = 2; c <= commits; ++c) {
    append_commit(out, "refs/heads/main", c, c - 1, start + c * 3600L, "Change " + std::to_string(c) + "\n");
    // Spreads the second half evenly over the later commits. With 40000 entries and 3000 commits,
    // commit 2 brings the total to 20000 + 20000 * 1 / 2999 = 20006 and commit 3000 to 40000. The
    // divisor is never zero, as this loop does not run for a single commit.
    const size_t due = entries.size() / 2 + (entries.size() - entries.size() / 2) * static_cast<size_t>(c - 1) /
                                                static_cast<size_t>(commits - 1);
    for (; added < due; ++added) append_file(out, entries[added]);
    const int edits = 1 + rng.below(6);
    for (int e = 0; e < edits; ++e) {
      Entry& f = entries[static_cast<size_t>(rng.below(static_cast<int>(added)))];
      // A skipped draw is not repeated, so a commit may change fewer files than `edits` says, or
      // none.
      if (f.mode != "100644" || f.path.front() == '.') continue;  // links, scripts, .gitmodules stay
      edit_text(rng, f.text, c);
      append_file(out, f);
    }
    out += '\n';
    flush();
  }
  // Branches at older commits, a third with a commit of their own; tags.
  int mark = commits;
  for (int b = 0; b < shape.branches; ++b) {
    const std::string ref =
        "refs/heads/topic/" + std::string(kWords[static_cast<size_t>(b) % kWords.size()]) + "-" + std::to_string(b);
    const int at = 1 + rng.below(commits);
    if (b % 3 == 0) {
      append_commit(out, ref, ++mark, at, start + at * 3600L + 60, "Work on topic " + std::to_string(b) + "\n");
      append_file(out, {"notes/topic-" + std::to_string(b) + ".txt", "100644", make_text(rng, ".txt")});
      out += '\n';
    } else {
      // Here reset creates the ref at an existing commit, with no new object.
      out += "reset " + ref + "\nfrom :" + std::to_string(at) + "\n\n";
    }
  }
  for (int t = 0; t < shape.tags; ++t) {
    // Spreads the tags over main from old to new: with 3000 commits and 150 tags, tag 0 sits on
    // commit 1 and tag 149 on 1 + 2999 * 149 / 150 = 2980.
    const int at = 1 + static_cast<int>(static_cast<long>(commits - 1) * t / std::max(1, shape.tags));
    const std::string name = "v" + std::to_string(t / 10) + "." + std::to_string(t % 10);
    if (t % 2 == 0) {
      out += "tag " + name + "\nfrom :" + std::to_string(at) + "\ntagger Bench <bench@druvo.invalid> " +
             std::to_string(start + at * 3600L) + " +0000\n";
      append_data(out, "Release " + name + "\n");
    } else {
      out += "reset refs/tags/" + name + "\nfrom :" + std::to_string(at) + "\n\n";
    }
  }
  // Pairs with --done below: fast-import then fails on a stream that ends before this word, so a
  // cut-off file cannot pass for a whole history.
  out += "done\n";
  flush(true);
  stream.close();
  // Tested after close(), which writes out what is still buffered. Stream errors stick, so this
  // also catches a failed open or an earlier failed write.
  if (!stream) return make_error(ErrorCode::io, "cannot write " + stream_path.string());
  platform::RunOptions options;
  options.cwd = bare;
  // The shell is needed only for the redirection. The path arrives as $0 instead of inside the
  // script, so spaces in it need no escaping, and exec makes git's exit code the one seen here.
  auto run =
      platform::run_capture({"sh", "-c", "exec git fast-import --quiet --done <\"$0\"", stream_path.string()}, options);
  fs::remove(stream_path);
  if (!run) return with_context("git fast-import: ", std::move(run).take_error());
  if (run->exit_code != 0) return make_error(ErrorCode::platform, "git fast-import failed: " + run->stderr_text);
  return {};
}

Result<int> parse_number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "12k" fails the end check, while
  // empty text and overflow set ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
    return make_error(ErrorCode::argument, "not a number: " + std::string(text));
  }
  return value;
}

}  // namespace

Result<void> generate_repository(const fs::path& bare, const RepoShape& shape) {
  if (fs::exists(bare)) return make_error(ErrorCode::refused, bare.string() + " exists already");
  // -b main overrides any default branch in the user's configuration, so HEAD names the branch the
  // import writes.
  if (auto r = run_git(bare.parent_path(), {"init", "-q", "--bare", "-b", "main", bare.string()}); !r) return r;
  if (auto r = import_history(bare, shape); !r) return r;
  // As a served repository is kept: one pack with delta chains found
  // across the whole history, packed refs.
  if (auto r = run_git(bare, {"repack", "-q", "-a", "-d", "-f", "--window=10", "--depth=50"}); !r) return r;
  // --all is what makes git pack the branches too, not just tags and refs packed before.
  return run_git(bare, {"pack-refs", "--all"});
}

// Reads pairs of flag and value from argv[first] on. Flags not given leave their field alone, a
// repeated flag takes its last value, and after an error the pairs read before it remain stored.
Result<void> parse_shape(int argc, char** argv, int first, RepoShape& shape) {
  for (int i = first; i < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return make_error(ErrorCode::argument, "missing value after " + std::string(flag));
    auto value = parse_number(argv[i + 1]);
    if (!value) return std::move(value).take_error();
    if (flag == "--files") {
      shape.files = *value;
    } else if (flag == "--commits") {
      shape.commits = *value;
    } else if (flag == "--branches") {
      shape.branches = *value;
    } else if (flag == "--tags") {
      shape.tags = *value;
    } else if (flag == "--seed") {
      shape.seed = static_cast<unsigned>(*value);
    } else {
      return make_error(ErrorCode::argument, "unknown flag " + std::string(flag));
    }
  }
  return {};
}

}  // namespace druvo::bench
