#include "commands/git/workdir_split.hpp"

#include <algorithm>
#include <cctype>
#include <map>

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

// The library walks a part's path list in its own sorted order alongside
// the index, and loses its place when one path of the list is another
// with a character below '/' and more added ("C" and "C++" or "C.txt"):
// the index sorts "C++/x" and "C.txt" before "C/a", so the walk passes
// "C" before it reaches "C/a" and drops every file under it. Such pairs
// never share a part. For each piece, the pieces it pairs with so.
std::vector<std::vector<std::size_t>> clash_partners(const std::vector<Piece>& pieces, bool ignore_case) {
  // The form in which the library compares paths: ASCII letters folded
  // when the index ignores case.
  std::vector<std::string> keys;
  keys.reserve(pieces.size());
  for (const auto& piece : pieces) {
    keys.push_back(piece.path);
    if (ignore_case) {
      for (char& c : keys.back()) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
    }
  }
  std::vector<std::size_t> order(pieces.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<std::vector<std::size_t>> partners(pieces.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Exactly the paths after `p` and before `p/` start with `p` and go
    // on with a character below '/'.
    const std::string& p = keys[order[i]];
    const std::string end = p + "/";
    for (std::size_t j = i + 1; j < order.size() && keys[order[j]] < end; ++j) {
      partners[order[i]].push_back(order[j]);
      partners[order[j]].push_back(order[i]);
    }
  }
  return partners;
}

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
  const auto partners = clash_partners(pieces, ignore_case);
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> part_of(pieces.size(), kNone);
  std::vector<WorkdirPart> parts(1);
  std::vector<std::size_t> weights(1, 0);
  std::size_t current = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A piece that would take the part past its share starts the next one.
    if (weights[current] > 0 && weights[current] + pieces[i].weight > target && current + 1 < limits.parts) {
      ++current;
      if (current == parts.size()) {
        parts.emplace_back();
        weights.push_back(0);
      }
    }
    // A piece that cannot share a part with one already in it goes to the
    // first later part it can share; the next ones fill up from there.
    std::size_t at = current;
    auto clashes = [&](std::size_t part) {
      return std::any_of(partners[i].begin(), partners[i].end(), [&](std::size_t j) { return part_of[j] == part; });
    };
    while (at < parts.size() && clashes(at)) ++at;
    if (at == parts.size()) {
      parts.emplace_back();
      weights.push_back(0);
    }
    part_of[i] = at;
    weights[at] += pieces[i].weight;
    parts[at].push_back(std::move(pieces[i].path));
  }
  std::erase_if(parts, [](const WorkdirPart& part) { return part.empty(); });
  return parts;
}

}  // namespace druvo::git
