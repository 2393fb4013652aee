// Serving the private origin: each request answered from the embedded front end.
// The answer of any scheme request is made here.
#include "webshell/shell_impl.gtk.hpp"

namespace druvo::webshell {

void serve_scheme_request(WebKitURISchemeRequest* request, gpointer data) {
  auto* shell = static_cast<Shell::Impl*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  SchemeResponse answer;
  if (shell->options.serve) {
    answer = shell->options.serve(uri ? uri : "");
  } else {
    answer = {500, "text/plain", {}, std::make_shared<const std::string>("no assets in this shell")};
  }
  finish_scheme_request(request, std::move(answer));
}

void finish_scheme_request(WebKitURISchemeRequest* request, SchemeResponse answer) {
  if (!answer.body) answer.body = std::make_shared<const std::string>();
  // The engine reads the bytes where they are; the reference given with
  // them is dropped once it has let go of them, on whichever thread.
  const std::string& body = *answer.body;
  auto* kept = new std::shared_ptr<const std::string>(answer.body);
  GBytesPtr bytes(g_bytes_new_with_free_func(
      body.data(), body.size(), [](gpointer p) { delete static_cast<std::shared_ptr<const std::string>*>(p); }, kept));
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body.size())));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), nullptr);
  if (!answer.content_type.empty())
    webkit_uri_scheme_response_set_content_type(response.get(), answer.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (!answer.content_type.empty()) soup_message_headers_replace(headers, "Content-Type", answer.content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace druvo::webshell
