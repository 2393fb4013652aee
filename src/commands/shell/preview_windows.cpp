// Windows of the shell at the pages' disposal: loopback preview windows
// and the native folder picker.
#include "app_handle.hpp"
#include "app_state.hpp"
#include "commands/shell/handlers.hpp"
#include "commands/shell/preview_url.hpp"
#include "desktop_windows.hpp"

namespace druvo::commands {
namespace {

constexpr int kPreviewWidth = 1100;
constexpr int kPreviewHeight = 760;

// Gives null both when the state holds no app and when the app isn't a DesktopWindows, so each
// handler tests the result before using it.
DesktopWindows* windows_of(AppState& state) { return dynamic_cast<DesktopWindows*>(state.app); }

}  // namespace

CommandResult preview_open(const CommandArgs& args, AppState& state) {
  const char* refusal = "preview_open: only loopback http(s) URLs are allowed";
  auto url = parse_http_url(args.text("url"));
  // Both tests must pass. Parsing alone would accept any http(s) host, while the loopback check
  // yields no parts, and the label and window address below are built from the parsed form.
  if (!url || !check_preview_url(args.text("url"))) return make_error(ErrorCode::refused, refusal);
  DesktopWindows* windows = windows_of(state);
  if (windows == nullptr) return make_error(ErrorCode::platform, "preview_open failed: this shell has no windows");
  std::string label = preview_label(*url);
  if (windows->has_window(label)) {
    windows->focus_window(label);
    return Json(nullptr);
  }
  OutsideWindow w{label, url->serialize(), args.opt_text("title").value_or("Preview"), kPreviewWidth, kPreviewHeight};
  if (auto made = windows->create_outside_window(w); !made)
    return with_context("preview_open failed: ", std::move(made).take_error());
  return Json(nullptr);
}

CommandResult open_folder_dialog(const CommandArgs&, AppState& state) {
  DesktopWindows* windows = windows_of(state);
  if (windows == nullptr) return make_error(ErrorCode::platform, "Dialog cancelled: receiving on a closed channel");
  auto picked = windows->pick_folder();
  if (!picked) return std::move(picked).take_error();
  // The outer result carries a failure of the picker; an empty inner value means no folder was
  // given, which is answered as null, not as an error.
  if (!*picked) return Json(nullptr);
  return Json(**picked);
}

}  // namespace druvo::commands
