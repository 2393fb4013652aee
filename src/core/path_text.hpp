#pragma once
// Paths handled as text: joining a name below a folder, the last name
// component, and comparing two paths component by component.
#include <optional>
#include <string>
#include <string_view>

namespace druvo::paths {

enum class PathStyle {
  Posix,    // "/" separates; letter case always counts
  Windows,  // "/" and "\" separate; a drive letter compares without case
};

#ifdef _WIN32
inline constexpr PathStyle kNativeStyle = PathStyle::Windows;
inline constexpr char kSeparator = '\\';
#else
inline constexpr PathStyle kNativeStyle = PathStyle::Posix;
inline constexpr char kSeparator = '/';
#endif

// `folder` + separator + `name`; no separator is added when `folder`
// already ends with one (or is empty).
std::string join(std::string_view folder, std::string_view name, PathStyle style = kNativeStyle);

// Appends separator + `name` to `folder` in place, as join() does.
void append(std::string& folder, std::string_view name, PathStyle style = kNativeStyle);

// The last name component ("." steps and trailing separators ignored);
// none for a root, an empty path or a path ending in "..".
std::optional<std::string_view> last_component(std::string_view path, PathStyle style = kNativeStyle);

// Whether two paths are equal component by component: repeated and
// trailing separators and inner "." steps make no difference.
bool same_path(std::string_view a, std::string_view b, PathStyle style = kNativeStyle);

}  // namespace druvo::paths
