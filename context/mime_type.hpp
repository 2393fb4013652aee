#pragma once
// The MIME type of an embedded asset.
#include <optional>
#include <string_view>

namespace druvo {

// The type recognised from the bytes' signature (PNG, JPEG, GIF, WebP, BMP,
// ICO, PDF, ZIP, gzip, WOFF/WOFF2, TrueType/OpenType fonts, WebAssembly,
// HTML and XML), or none.
std::optional<std::string_view> sniff_mime_type(std::string_view bytes);

// The type of an asset: unless `path` ends in ".svg", a recognised
// signature other than "text/plain" decides; otherwise the text after the
// path's last "." (the whole path when it has none) is looked up in the
// extension table, and anything not in it is "text/html".
std::string_view asset_mime_type(std::string_view bytes, std::string_view path);

}  // namespace druvo
