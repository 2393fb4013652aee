#include "commands/git_workdir_split.hpp"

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
  std::vector<WorkdirPart> parts;
  std::size_t filled = 0;
  for (auto& piece : pieces) {
    // A piece that would take the part past its share starts the next one.
    if (parts.empty() || (filled > 0 && filled + piece.weight > target && parts.size() < limits.parts)) {
      parts.emplace_back();
      filled = 0;
    }
    parts.back().push_back(std::move(piece.path));
    filled += piece.weight;
  }
  return parts;
}

}  // namespace druvo::git
