#pragma once
// Builds a bare repository shaped like a real project's, from nothing but
// `git` on PATH: a history of thousands of commits whose files change a few
// lines at a time (so the pack holds delta chains), nested folders several
// levels deep, C-style siblings (odb.c, odb.h, odb-impl.c beside odb/),
// a few hundred branches and tags, and the odd entries real trees carry:
// symbolic links, executable scripts, Cyrillic and spaced names, a
// submodule. The history goes through `git fast-import`, then one repack.
// The same shape always gives the same repository.
#include <filesystem>
#include <string>

#include "core/result.hpp"

namespace druvo::bench {

struct RepoShape {
  int files = 40000;   // files at the tip of main
  int commits = 3000;  // commits on main
  int branches = 150;  // refs/heads/topic/*, some with commits of their own
  int tags = 150;      // refs/tags/v*, every other one annotated
  unsigned seed = 1;
};

// Creates the bare repository `bare` (it must not exist yet). Its HEAD is
// refs/heads/main.
Result<void> generate_repository(const std::filesystem::path& bare, const RepoShape& shape);

// Reads `--files N --commits N --branches N --tags N --seed N` into `shape`;
// an unknown flag or a bad number is an error.
Result<void> parse_shape(int argc, char** argv, int first, RepoShape& shape);

}  // namespace druvo::bench
