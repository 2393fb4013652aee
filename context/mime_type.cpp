/*
 * Chooses the content type an asset is served with, letting its bytes outweigh its name.
 * asset_mime_type asks sniff_mime_type first, which tries fixed signatures in turn and the looser
 * HTML tag guess last. The extension table is reached only when no signature matched or the path
 * ends in ".svg". The results are views of string literals, so they stay valid after the bytes and
 * path are gone.
 */
#include "mime_type.hpp"

#include <array>
#include <utility>

namespace druvo {
namespace {

// substr clamps to the length of s, so input shorter than head compares unequal instead of being
// read past its end.
bool starts_with(std::string_view s, std::string_view head) { return s.substr(0, head.size()) == head; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `s` starts with `tag` (lower case) ignoring case, followed by a
// space or ">" as an HTML tag name is.
bool starts_with_tag(std::string_view s, std::string_view tag) {
  // One byte beyond the tag is required, both to index next and because the terminator is part of
  // the match: "<b" accepts "<b>" but not "<blockquote>".
  if (s.size() <= tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (lower(s[i]) != tag[i]) return false;
  }
  char next = s[tag.size()];
  return next == ' ' || next == '>' || next == '\t' || next == '\n' || next == '\r';
}

bool looks_like_html(std::string_view bytes) {
  std::size_t at = bytes.find_first_not_of(" \t\n\r\f");
  if (at == std::string_view::npos) return false;
  std::string_view s = bytes.substr(at);
  if (starts_with(s, "<!--")) return true;
  static constexpr std::array<std::string_view, 17> kTags = {
      "<!doctype html", "<html",  "<head", "<script", "<iframe", "<h1", "<div", "<font", "<table", "<a",
      "<style",         "<title", "<b",    "<body",   "<br",     "<p",  "<meta"};
  for (auto tag : kTags) {
    if (starts_with_tag(s, tag)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> sniff_mime_type(std::string_view b) {
  using namespace std::string_view_literals;
  if (starts_with(b, "\x89PNG\r\n\x1a\n"sv)) return "image/png";
  if (starts_with(b, "\xFF\xD8\xFF"sv)) return "image/jpeg";
  if (starts_with(b, "GIF87a") || starts_with(b, "GIF89a")) return "image/gif";
  // RIFF is a container shared with other formats, so the form type at offset 8 has to be checked
  // too. The length test comes first because substr(8, 4) throws on fewer than 8 bytes.
  if (b.size() >= 12 && starts_with(b, "RIFF") && b.substr(8, 4) == "WEBP") return "image/webp";
  if (starts_with(b, "BM") && b.size() >= 14) return "image/bmp";
  // The sv suffix keeps the zero bytes. Through a plain character pointer this literal would end
  // at its first byte, and the resulting empty head would match every input.
  if (starts_with(b, "\x00\x00\x01\x00"sv) && b.size() >= 6) return "image/vnd.microsoft.icon";
  if (starts_with(b, "%PDF-")) return "application/pdf";
  if (starts_with(b, "PK\x03\x04"sv)) return "application/zip";
  if (starts_with(b, "\x1F\x8B\x08"sv)) return "application/gzip";
  if (starts_with(b, "wOFF")) return "font/woff";
  if (starts_with(b, "wOF2")) return "font/woff2";
  if (starts_with(b, "\x00\x01\x00\x00\x00"sv)) return "font/ttf";
  if (starts_with(b, "OTTO")) return "font/otf";
  // The literal is split because a hex escape takes in every hex digit that follows, so "\x00asm"
  // would absorb the "a".
  if (starts_with(b,
                  "\x00"
                  "asm"sv))
    return "application/wasm";
  if (starts_with(b, "<?xml")) return "text/xml";
  if (looks_like_html(b)) return "text/html";
  return std::nullopt;
}

std::string_view asset_mime_type(std::string_view bytes, std::string_view path) {
  bool svg = path.size() >= 4 && path.substr(path.size() - 4) == ".svg";
  // An SVG that opens with "<?xml" would be sniffed as text/xml, so for this suffix the name
  // decides.
  if (!svg) {
    if (auto sniffed = sniff_mime_type(bytes); sniffed && *sniffed != "text/plain") return *sniffed;
  }
  // The lookup is case-sensitive: "app.min.js" gives "js" and is found, while "APP.JS" gives "JS"
  // and ends as text/html.
  std::size_t dot = path.rfind('.');
  std::string_view ext = dot == std::string_view::npos ? path : path.substr(dot + 1);
  static constexpr std::pair<std::string_view, std::string_view> kByExtension[] = {
      {"css", "text/css"},
      {"less", "text/css"},
      {"sass", "text/css"},
      {"styl", "text/css"},
      {"csv", "text/csv"},
      {"html", "text/html"},
      {"ico", "image/vnd.microsoft.icon"},
      {"js", "text/javascript"},
      {"mjs", "text/javascript"},
      {"json", "application/json"},
      {"jsonld", "application/ld+json"},
      {"mp4", "video/mp4"},
      {"bin", "application/octet-stream"},
      {"rtf", "application/rtf"},
      {"svg", "image/svg+xml"},
      {"txt", "text/plain"},
  };
  for (const auto& [e, type] : kByExtension) {
    if (e == ext) return type;
  }
  return "text/html";
}

}  // namespace druvo
