#include <gtest/gtest.h>

#include "commands/shell/preview_url.hpp"
#include "tray_menu.hpp"

namespace druvo::commands {
namespace {

TEST(PreviewUrl, LoopbackTestAndWindowLabel) {
  struct Case {
    const char* url;
    const char* label;  // null: refused
  } cases[] = {
      {"http://localhost:5173/a?b#c", "preview-localhost-5173"},
      {"http://localhost:5173/other", "preview-localhost-5173"},
      {"http://localhost", "preview-localhost-80"},
      {"http://localhost:80/", "preview-localhost-80"},
      {"https://localhost/", "preview-localhost-80"},
      {"https://localhost:443", "preview-localhost-80"},
      {"https://localhost:8443", "preview-localhost-8443"},
      {"http://127.0.0.1:3000", "preview-127_0_0_1-3000"},
      {"http://127.1:3000", "preview-127_0_0_1-3000"},
      {"http://0x7f.0.0.1:3000", "preview-127_0_0_1-3000"},
      {"http://[::1]:8080", "preview-::1-8080"},
      {"http://[0:0:0:0:0:0:0:1]:8080/", "preview-::1-8080"},
      {"HTTP://LOCALHOST:3000", "preview-localhost-3000"},
      {"  http://localhost:3000  ", "preview-localhost-3000"},
      {"http://user:pw@localhost:9/", "preview-localhost-9"},
      {"localhost:3000", nullptr},
      {"file:///etc/passwd", nullptr},
      {"ws://localhost:3000", nullptr},
      {"http://127.0.0.2:3000", nullptr},
      {"http://0.0.0.0:3000", nullptr},
      {"http://192.168.1.4:3000", nullptr},
      {"http://localhost.:3000", nullptr},
      {"http://localhost:99999", nullptr},
      {"http://[::2]:80", nullptr},
      {"http://", nullptr},
      {"/relative", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(check_preview_url(c.url), c.label != nullptr);
    if (c.label) {
      auto parsed = parse_http_url(c.url);
      ASSERT_TRUE(parsed);
      EXPECT_EQ(preview_label(*parsed), c.label);
    }
  }
}

TEST(PreviewUrl, SerialisesTheParsedForm) {
  EXPECT_EQ(parse_http_url("HTTP://127.1:80/a\\b?x#y")->serialize(), "http://127.0.0.1/a/b?x#y");
  EXPECT_EQ(parse_http_url("http://[0:0::1]:8080")->serialize(), "http://[::1]:8080/");
}

}  // namespace
}  // namespace druvo::commands

namespace druvo {
namespace {

TEST(TrayMenu, ItemsInOrderAndEachHandlerActsOnlyOnItsOwnIds) {
  std::vector<std::string> tray, menu;
  for (const auto& e : tray_menu_entries()) tray.push_back(e.id.empty() ? "-" : e.id + "=" + e.label);
  for (const auto& e : app_menu_entries()) menu.push_back(e.id.empty() ? "-" : e.id + "=" + e.label);
  EXPECT_EQ(tray, (std::vector<std::string>{"tray_show=Show Druvo", "-", "tray_check_updates=Check for Updates\u2026",
                                            "tray_restart_executor=Restart Local Executor", "tray_open_logs=Open Logs",
                                            "-", "tray_quit=Quit Druvo"}));
  EXPECT_EQ(menu, (std::vector<std::string>{"menu_check_updates=Check for Updates\u2026", "-",
                                            "menu_restart_executor=Restart Local Executor", "menu_open_logs=Open Logs",
                                            "-", "menu_quit=Quit Druvo"}));

  std::vector<std::string> done;
  MenuActions a;
  a.show_main = [&] { done.emplace_back("show"); };
  a.open_external = [&](const std::string& url) { done.push_back("open " + url); };
  a.restart_executor = [&] { done.emplace_back("restart"); };
  a.open_data_folder = [&] { done.emplace_back("logs"); };
  a.exit = [&](int code) { done.push_back("exit " + std::to_string(code)); };
  for (const char* id : {"tray_show", "tray_check_updates", "tray_restart_executor", "tray_open_logs", "tray_quit",
                         "menu_quit", "menu_show"}) {
    on_tray_menu_event(id, a);
  }
  for (const char* id : {"menu_check_updates", "menu_restart_executor", "menu_open_logs", "menu_quit", "tray_quit"}) {
    on_app_menu_event(id, a);
  }
  std::string url = "open " + installer_download_url();
  EXPECT_EQ(done,
            (std::vector<std::string>{"show", url, "restart", "logs", "exit 0", url, "restart", "logs", "exit 0"}));
  // This platform's package, never another platform's installer.
  EXPECT_EQ(url, "open https://downloads.druvo.ai/Druvo-latest-linux-x86_64.tar.gz");
}

}  // namespace
}  // namespace druvo
