#pragma once
// How the index-against-working-folder half of a status is cut into parts
// that can run side by side: each part is a list of literal paths (files
// or whole folders) of the working folder, no two parts cover the same
// path, and together they cover every path the single pass would visit.
// Pure logic: the folder listing comes in through a callback.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace druvo::git {

struct WorkdirSplitLimits {
  std::size_t parts = 1;        // how many parts to aim for
  std::size_t min_entries = 0;  // below this many index entries one pass is cheaper
};

// The names inside folder `dir` of the working folder ("" is its root,
// others are "a/b" without a trailing slash); none when `dir` is not a
// folder there (missing, a file, a link), so it is not cut further.
using ListFolder = std::function<std::optional<std::vector<std::string>>(const std::string& dir)>;

using WorkdirPart = std::vector<std::string>;

// The parts for an index holding `index_paths` (in the index's order).
// A folder is cut into its entries while it holds more than its share of
// the index; the pieces are then grouped, in order, into about
// `limits.parts` parts of similar size. A piece that is another piece of
// the same part with a character below '/' and more added ("C.txt" or
// "C++" beside the folder "C") goes to a later part, which may make a few
// parts more. Answers a single empty part (the whole working folder,
// unsplit) when the index is small or nothing can be cut. `ignore_case`
// matches names the way core.ignorecase does, so a folder is never listed
// twice under two spellings.
std::vector<WorkdirPart> plan_workdir_parts(const std::vector<std::string_view>& index_paths,
                                            const ListFolder& list_folder, const WorkdirSplitLimits& limits,
                                            bool ignore_case);

}  // namespace druvo::git
