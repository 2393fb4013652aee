#pragma once
// Whether a checkout needs libgit2's content filters. The only filters in
// this process are libgit2's own: line-ending conversion (attributes
// text, eol and crlf, or core.autocrlf) and $Id$ expansion (attribute
// ident). Loading them costs an attribute lookup per file, which resolves
// the file's folder on disk every time; a checkout that no attribute file
// and no line-ending setting reaches can skip it and write the same bytes.
#include <git2.h>

#include <optional>
#include <string_view>

#include "core/result.hpp"

namespace druvo::git {

// Whether core.autocrlf or core.eol (their values when set) may convert
// line endings of files checked out on this platform: autocrlf false or
// input, and eol lf or native, leave files as stored.
bool line_ending_setting_converts(std::optional<std::string_view> autocrlf, std::optional<std::string_view> eol);

// Whether checking out `tree` into `repo` may pass any file through a
// filter that changes its bytes: the tree holds a .gitattributes file at
// any depth, the repository has info/attributes, core.attributesFile is
// set, a global (XDG) or system attributes file exists, or the line-ending
// settings convert. Errors of the lookups answer true.
bool checkout_may_filter(git_repository* repo, const git_tree* tree);

}  // namespace druvo::git
