#include "commands/git_workdir_split.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <unordered_set>

namespace druvo::git {
namespace {

struct NameLess {
  bool ignore_case = false;
  bool operator()(const std::string& a, const std::string& b) const {
    if (!ignore_case) return a < b;
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  }
};

// One entry of a folder: how many index entries it holds and, for a
// folder, their paths below it.
struct Child {
  std::size_t entries = 0;
  std::vector<std::string_view> below;
};

struct Piece {
  std::string path;
  std::size_t weight;
};

class Planner {
 public:
  Planner(const ListFolder& list, std::size_t limit, bool ignore_case)
      : list_(list), limit_(limit), less_{ignore_case} {}

  // Cuts folder `dir` ("" or "a/b") whose index entries below it are
  // `paths` (relative to it) into pieces; false when it is not a folder
  // on disk and must stay whole.
  bool cut(const std::string& dir, const std::vector<std::string_view>& paths) {
    auto names = list_(dir);
    if (!names) return false;
    std::map<std::string, Child, NameLess> children(less_);
    auto last = children.end();
    for (std::string_view p : paths) {
      size_t slash = p.find('/');
      std::string_view name = p.substr(0, slash);
      if (last == children.end() || last->first != name) last = children.try_emplace(std::string(name)).first;
      ++last->second.entries;
      if (slash != std::string_view::npos) last->second.below.push_back(p.substr(slash + 1));
    }
    for (auto& name : *names) {
      // The repository's own folder is never part of a status.
      if (dir.empty() && name == ".git") continue;
      children.try_emplace(std::move(name));
    }
    for (auto& [name, child] : children) {
      std::string path = dir.empty() ? name : dir + "/" + name;
      if (child.entries > limit_ && !child.below.empty() && cut(path, child.below)) continue;
      pieces_.push_back({std::move(path), child.entries + 1});
    }
    return true;
  }

  std::vector<Piece>& pieces() { return pieces_; }

 private:
  const ListFolder& list_;
  std::size_t limit_;
  NameLess less_;
  std::vector<Piece> pieces_;
};

// One part being filled. The library walks a part's path list in its own
// sorted order alongside the index, and loses its place when one path of
// the list is another with a name character below '/' added ("C" and
// "C++" or "C.txt"): the index sorts "C++/x" and "C.txt" before "C/a", so
// the walk passes "C" before reaching "C/a" and drops every file under
// it. Two such paths never share a part.
class PartBuilder {
 public:
  explicit PartBuilder(bool ignore_case) : ignore_case_(ignore_case) {}

  WorkdirPart paths;
  std::size_t weight = 0;

  bool clashes_with(const std::string& path) const {
    const std::string key = fold(path);
    if (stems_.contains(key)) return true;
    for (std::size_t i = 1; i < key.size(); ++i) {
      if (below_slash(key[i]) && whole_.contains(key.substr(0, i))) return true;
    }
    return false;
  }

  void add(Piece piece) {
    const std::string key = fold(piece.path);
    for (std::size_t i = 1; i < key.size(); ++i) {
      if (below_slash(key[i])) stems_.insert(key.substr(0, i));
    }
    whole_.insert(key);
    weight += piece.weight;
    paths.push_back(std::move(piece.path));
  }

 private:
  static bool below_slash(char c) { return static_cast<unsigned char>(c) < '/'; }

  // The form in which the library compares paths: ASCII letters folded
  // when the index ignores case.
  std::string fold(const std::string& path) const {
    if (!ignore_case_) return path;
    std::string out = path;
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }

  bool ignore_case_;
  std::unordered_set<std::string> whole_;  // the paths of the part
  std::unordered_set<std::string> stems_;  // each of them cut before a character below '/'
};

}  // namespace

std::vector<WorkdirPart> plan_workdir_parts(const std::vector<std::string_view>& index_paths,
                                            const ListFolder& list_folder, const WorkdirSplitLimits& limits,
                                            bool ignore_case) {
  const std::vector<WorkdirPart> whole(1);
  if (limits.parts < 2 || index_paths.size() < limits.min_entries || index_paths.empty()) return whole;
  const std::size_t share = std::max<std::size_t>(1, index_paths.size() / limits.parts);
  Planner planner(list_folder, share, ignore_case);
  if (!planner.cut("", index_paths)) return whole;
  auto& pieces = planner.pieces();
  if (pieces.size() < 2) return whole;

  std::size_t total = 0;
  for (const auto& piece : pieces) total += piece.weight;
  const std::size_t target = std::max<std::size_t>(1, total / limits.parts);
  std::vector<PartBuilder> parts(1, PartBuilder(ignore_case));
  std::size_t current = 0;
  for (auto& piece : pieces) {
    // A piece that would take the part past its share starts the next one.
    if (parts[current].weight > 0 && parts[current].weight + piece.weight > target && current + 1 < limits.parts) {
      ++current;
      if (current == parts.size()) parts.emplace_back(ignore_case);
    }
    // A piece that cannot share the part's path list goes to the first
    // later part it can share; the next ones fill up from there as usual.
    std::size_t at = current;
    while (at < parts.size() && parts[at].clashes_with(piece.path)) ++at;
    if (at == parts.size()) parts.emplace_back(ignore_case);
    parts[at].add(std::move(piece));
  }
  std::vector<WorkdirPart> out;
  out.reserve(parts.size());
  for (auto& part : parts) {
    if (!part.paths.empty()) out.push_back(std::move(part.paths));
  }
  return out;
}

}  // namespace druvo::git
