// The isolated pages in the GTK shell: each request on the isolated scheme
// answered for the window whose view asked, and the pages' own windows.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

namespace {

constexpr int kPageWindowWidth = 1100;
constexpr int kPageWindowHeight = 760;
constexpr const char* kPageWindowPrefix = "isolated-page-";

}  // namespace

void serve_isolated_page_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // A request that no window of ours made is answered as unknown.
  WindowEntry* w = shell->find(webkit_uri_scheme_request_get_web_view(request));
  finish_scheme_request(request, shell->pages->serve(uri ? uri : "", w ? w->label : std::string()));
}

void Shell::isolated_page_command(const std::string& label, const std::string& cmd, const Json& args,
                                  const Reply& reply) {
  IsolatedPages& pages = *impl_->pages;
  if (cmd == "create") {
    auto spec = read_isolated_page_spec(args);
    if (!spec) return reply(std::move(spec).take_error());
    auto id = pages.add(std::move(*spec), label);
    if (!id) return reply(std::move(id).take_error());
    return reply(Json{{"url", isolated_page_url(pages.scheme(), *id)}});
  }
  if (cmd == "release") {
    const Json url = args.is_object() ? args.value("url", Json()) : Json();
    if (!url.is_string()) return reply(make_error("invalid args `url` for an isolated page: expected a string"));
    if (auto id = isolated_page_id(pages.scheme(), url.get<std::string>())) pages.release(*id, label);
    return reply(Json(nullptr));
  }
  if (cmd == "open_window") {
    auto spec = read_isolated_page_spec(args);
    if (!spec) return reply(std::move(spec).take_error());
    auto open = std::count_if(impl_->windows.begin(), impl_->windows.end(),
                              [](const auto& entry) { return entry.second->kind == WindowKind::isolated_page; });
    if (static_cast<std::size_t>(open) >= kMaxIsolatedPageWindows) {
      return reply(make_error("too many page windows are open; close one first"));
    }
    // The page belongs to its window: closing the window frees it.
    std::string window_label = kPageWindowPrefix + std::to_string(impl_->next_page_window++);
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
    if (auto made = impl_->create_window(o); !made) {
      pages.forget_window(window_label);
      return reply(make_error("the page window could not be opened: " + made.error()));
    }
    return reply(Json(nullptr));
  }
  reply(make_error("Command plugin:isolated_page|" + cmd + " not found"));
}

}  // namespace druvo::webshell
