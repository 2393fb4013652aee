// The bridge: checks of every page message, and the replies, whose WebKit
// objects stay on the main thread while workers hold only an id.
#include "core/json_limits.hpp"
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

gboolean on_script_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
  auto* w = static_cast<WindowEntry*>(data);
  w->shell->handle_message(*w, value, reply);
  return TRUE;
}

namespace {

// What a thread holds of a request: its id. It answers once; dropped
// unanswered, the request is answered as dropped. Either way the reply's
// WebKit objects are used and released on the main loop.
class ReplyTicket {
 public:
  ReplyTicket(std::shared_ptr<MainLoopLink> link, Shell::Impl* impl, std::uint64_t id)
      : link_(std::move(link)), impl_(impl), id_(id) {}
  ~ReplyTicket() { finish(std::nullopt); }
  ReplyTicket(const ReplyTicket&) = delete;
  ReplyTicket& operator=(const ReplyTicket&) = delete;

  void answer(CommandResult result) { finish(std::move(result)); }

 private:
  void finish(std::optional<CommandResult> result) {
    if (done_.exchange(true)) return;
    Shell::Impl* impl = impl_;
    std::uint64_t id = id_;
    auto shared = std::make_shared<std::optional<CommandResult>>(std::move(result));
    link_->post([impl, id, shared] { impl->finish_reply(id, std::move(*shared)); });
  }

  std::shared_ptr<MainLoopLink> link_;
  Shell::Impl* impl_;
  std::uint64_t id_;
  std::atomic<bool> done_{false};
};

}  // namespace

void Shell::Impl::finish_reply(std::uint64_t id, std::optional<CommandResult> result) {
  auto it = replies.find(id);
  if (it == replies.end()) return;
  std::unique_ptr<PendingReply> pending = std::move(it->second);
  replies.erase(it);
  if (result) pending->send(*result);
  // Unanswered, its destructor answers that the request was dropped.
}

void Shell::Impl::handle_message(WindowEntry& w, JSCValue* value, WebKitScriptMessageReply* reply) {
  auto pending = std::make_unique<PendingReply>(reply, jsc_value_get_context(value));
  // Only windows the shell made with the bridge, showing the private origin.
  if (!w.bridge) {
    pending->send(make_error(ErrorCode::platform, "this window has no bridge"));
    return;
  }
  if (!on_private_origin(webkit_web_view_get_uri(w.view))) {
    pending->send(make_error(ErrorCode::refused, "the page is not on the application's origin"));
    return;
  }
  Json message;
  if (jsc_value_is_string(value)) {
    GCharPtr text(jsc_value_to_string(value));
    std::string_view body = text ? std::string_view(text.get()) : std::string_view();
    // Deeper messages are refused before they are read, so no reader or
    // writer of the value recurses without bound.
    if (json_limits::text_depth(body) > json_limits::kMaxTextDepth) {
      pending->send(make_error(ErrorCode::argument, "malformed request: nested more than " +
                                                        std::to_string(json_limits::kMaxTextDepth) + " levels deep"));
      return;
    }
    message = Json::parse(body, nullptr, false);
  }
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    pending->send(make_error(ErrorCode::argument, "malformed request"));
    return;
  }
  PageRequest request{w.label, true, message["cmd"].get<std::string>(),
                      message.contains("args") ? message["args"] : Json::object()};
  std::uint64_t id = next_reply++;
  replies.emplace(id, std::move(pending));
  auto ticket = std::make_shared<ReplyTicket>(link, this, id);
  Reply answer = [ticket](CommandResult result) { ticket->answer(std::move(result)); };
  if (!options.on_request) {
    answer(make_error(ErrorCode::not_found, "Command " + request.cmd + " not found"));
    return;
  }
  run_or_report(
      request.cmd, [&] { options.on_request(std::move(request), answer); }, answer);
}

}  // namespace druvo::webshell
