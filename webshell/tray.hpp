#pragma once
// The tray icon with its menu. On Linux a status-notifier item: without a
// tray host it shows nothing and does not fail.
#include <functional>
#include <memory>
#include <string>

#include "core/result.hpp"
#include "webshell/shell.hpp"

namespace druvo::webshell {

struct TrayOptions {
  std::string id;
  std::string tooltip;
  std::string icon_png;  // path of the icon file
  MenuSpec menu;
  std::function<void(const std::string& item_id)> on_item;  // main thread
};

class Tray {
 public:
  // Main thread.
  static Result<std::unique_ptr<Tray>> create(TrayOptions options);
  ~Tray();
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;

  struct Impl;

 private:
  explicit Tray(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace druvo::webshell
