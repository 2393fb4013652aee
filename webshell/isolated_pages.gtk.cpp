// The isolated pages in the GTK shell: each request on the isolated scheme
// answered for the window whose view asked, and the pages' own windows.
#include "webshell/shell_impl.gtk.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace druvo::webshell {

namespace {

constexpr int kPageWindowWidth = 1100;
constexpr int kPageWindowHeight = 760;
constexpr const char* kPageWindowPrefix = "isolated-page-";

}  // namespace

void serve_isolated_page_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // A request that no page view of ours made is answered as unknown.
  std::string viewer = shell->page_viewer(webkit_uri_scheme_request_get_web_view(request));
  finish_scheme_request(request, shell->pages->serve(uri ? uri : "", viewer));
}

namespace {

// One isolated-page command: the window that asked and its arguments.
struct PageCall {
  Shell::Impl& shell;
  const std::string& label;
  const Json& args;

  // The page a command names by its address.
  Result<std::string> url() const {
    const Json url = args.is_object() ? args.value("url", Json()) : Json();
    if (!url.is_string())
      return make_error(ErrorCode::argument, "invalid args `url` for an isolated page: expected a string");
    return url.get<std::string>();
  }
};

using PageHandler = void (*)(const PageCall&, const Reply&);

void create_page(const PageCall& c, const Reply& reply) {
  IsolatedPages& pages = *c.shell.pages;
  auto spec = read_isolated_page_spec(c.args);
  if (!spec) return reply(std::move(spec).take_error());
  auto id = pages.add(std::move(*spec), c.label);
  if (!id) return reply(std::move(id).take_error());
  reply(Json{{"url", isolated_page_url(pages.scheme(), *id)}});
}

void release_page(const PageCall& c, const Reply& reply) {
  auto address = c.url();
  if (!address) return reply(std::move(address).take_error());
  c.shell.drop_frames(c.label, *address);
  if (auto id = isolated_page_id(c.shell.pages->scheme(), *address)) c.shell.pages->release(*id, c.label);
  reply(Json(nullptr));
}

// {url, x, y, width, height, visible}: where the window's page keeps the
// frame of one of its pages, in the page's pixels.
void place_page(const PageCall& c, const Reply& reply) {
  auto address = c.url();
  if (!address) return reply(std::move(address).take_error());
  WindowEntry* w = c.shell.find(c.label);
  if (!w) return reply(make_error(ErrorCode::not_found, "window not found"));
  GdkRectangle rect{};
  const char* keys[] = {"x", "y", "width", "height"};
  int* fields[] = {&rect.x, &rect.y, &rect.width, &rect.height};
  for (int i = 0; i < 4; ++i) {
    const Json v = c.args.value(keys[i], Json());
    if (!v.is_number() || std::abs(v.get<double>()) > 100000) {
      return reply(make_error(ErrorCode::argument,
                              std::string("invalid args `") + keys[i] + "` for an isolated page: expected a number"));
    }
    *fields[i] = static_cast<int>(v.get<double>());
  }
  const Json visible = c.args.value("visible", Json());
  if (!visible.is_boolean())
    return reply(make_error(ErrorCode::argument, "invalid args `visible` for an isolated page: expected a boolean"));
  bool shown = visible.get<bool>() && rect.width > 0 && rect.height > 0;
  if (auto placed = c.shell.place_frame(*w, *address, rect, shown); !placed)
    return reply(std::move(placed).take_error());
  reply(Json(nullptr));
}

void stop_page(const PageCall& c, const Reply& reply) {
  auto address = c.url();
  if (!address) return reply(std::move(address).take_error());
  if (PageView* frame = c.shell.frame_for(c.label, *address)) frame->stop();
  reply(Json(nullptr));
}

// {url, back}: the keyboard focus moves into the frame's page, onto its
// first control (its last when `back`); answers whether it did, which it
// does not while the page is not shown.
void focus_page(const PageCall& c, const Reply& reply) {
  auto address = c.url();
  if (!address) return reply(std::move(address).take_error());
  const Json back = c.args.value("back", Json(false));
  if (!back.is_boolean())
    return reply(make_error(ErrorCode::argument, "invalid args `back` for an isolated page: expected a boolean"));
  PageView* frame = c.shell.frame_for(c.label, *address);
  reply(Json(frame != nullptr && frame->take_focus(back.get<bool>())));
}

void open_page_window(const PageCall& c, const Reply& reply) {
  IsolatedPages& pages = *c.shell.pages;
  auto spec = read_isolated_page_spec(c.args);
  if (!spec) return reply(std::move(spec).take_error());
  auto open = std::count_if(c.shell.windows.begin(), c.shell.windows.end(),
                            [](const auto& entry) { return entry.second->kind == WindowKind::isolated_page; });
  if (static_cast<std::size_t>(open) >= kMaxIsolatedPageWindows) {
    return reply(make_error(ErrorCode::refused, "too many page windows are open; close one first"));
  }
  // The page belongs to its window: closing the window frees it.
  std::string window_label = kPageWindowPrefix + std::to_string(c.shell.next_page_window++);
  std::string title = spec->title.empty() ? std::string("Preview") : spec->title;
  auto id = pages.add(std::move(*spec), window_label);
  if (!id) return reply(std::move(id).take_error());
  WindowOptions o;
  o.label = window_label;
  o.title = title;
  o.url = isolated_page_url(pages.scheme(), *id);
  o.external = true;
  o.isolated_page = true;
  o.width = kPageWindowWidth;
  o.height = kPageWindowHeight;
  if (auto made = c.shell.create_window(o); !made) {
    pages.forget_window(window_label);
    return reply(with_context("the page window could not be opened: ", std::move(made).take_error()));
  }
  reply(Json(nullptr));
}

const std::map<std::string_view, PageHandler>& page_handlers() {
  static const std::map<std::string_view, PageHandler> table = {
      {"create", create_page}, {"release", release_page},         {"place", place_page},
      {"stop", stop_page},     {"open_window", open_page_window}, {"focus", focus_page},
  };
  return table;
}

}  // namespace

void Shell::isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                                  const Reply& reply) {
  auto handler = page_handlers().find(cmd);
  if (handler == page_handlers().end())
    return reply(make_error(ErrorCode::not_found, "Command plugin:isolated_page|" + cmd + " not found"));
  handler->second({*impl_, label, args}, reply);
}

}  // namespace druvo::webshell
