/*
 * Starts the dev back end and the desktop program as child processes, and drives the program's
 * page by posting JavaScript to a loopback HTTP port. Page::connect must succeed before any other
 * Page method is used, because it reads the port and the token that every request carries.
 * Waiting, reading text and signing in all go through Page::call, which puts the shared helpers in
 * front of each script. Failed requests come back as values (false, null or an object with
 * "error"), so the caller decides what fails a test.
 */
#include "gui/desktop_session.hpp"

#include <thread>

#include <httplib.h>

#include "executor/probes.hpp"
#include "support/temp_home.hpp"

namespace druvo::gui_testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The value is set through the prototype's setter because a framework such as React shadows the
// property on the element itself, and would take the input event for no change.
constexpr const char* kHelpers = R"JS(
    const type = (selector, value) => {
      const el = document.querySelector(selector);
      if (!el) throw new Error("no field " + selector);
      el.focus();
      Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(el, value);
      el.dispatchEvent(new Event("input", { bubbles: true }));
    };
    const press = (text) => {
      const b = [...document.querySelectorAll("button")].find((x) => x.textContent.trim().startsWith(text));
      if (!b) throw new Error("no button " + text);
      b.click();
      return true;
    };
  )JS";

}  // namespace

bool listening_on(int port) {
  return executor::executor_port_open(executor::Endpoint{"127.0.0.1", static_cast<std::uint16_t>(port)});
}

DevBackend::DevBackend(const fs::path& log, int port) : port_(port) {
  platform::SpawnOptions o;
  o.argv = {"npx", "tsx", "dev-backend/src/main.ts", "--port", std::to_string(port_)};
  o.cwd = fs::path(DRUVO_SOURCE_DIR) / "web";
  o.out = platform::Stream::append_to(log);
  o.err = platform::Stream::append_to(log);
  auto child = platform::spawn(o);
  if (!child) return;
  child_ = std::move(*child);
  auto until = std::chrono::steady_clock::now() + 60s;
  // A child that ends early also stops the loop, so a failed start does not cost the full 60 s;
  // up_ then stays false.
  while (std::chrono::steady_clock::now() < until && !child_.try_wait()) {
    if (listening_on(port_)) {
      up_ = true;
      return;
    }
    std::this_thread::sleep_for(200ms);
  }
}

DevBackend::~DevBackend() { (void)child_.terminate_and_wait(3000ms); }

Json DevBackend::get(const std::string& path) {
  httplib::Client c("127.0.0.1", port_);
  auto r = c.Get(path);
  // No answer or another status gives null, while a malformed body gives a discarded value instead
  // of an exception.
  return r && r->status == 200 ? Json::parse(r->body, nullptr, false) : Json(nullptr);
}

bool DevBackend::post(const std::string& path, const Json& body) {
  httplib::Client c("127.0.0.1", port_);
  auto r = c.Post(path, body.dump(), "application/json");
  return r && r->status == 200;
}

fs::path program_with_executor(const fs::path& folder) {
  const fs::path program = folder / fs::path(DRUVO_DESKTOP_TEST_SHELL).filename();
  fs::create_directories(folder);
  // Without copy options this throws if the target exists, so each call needs a folder that does
  // not hold the program yet.
  fs::copy_file(DRUVO_DESKTOP_TEST_SHELL, program);
  fs::copy_file(testing::bin_dir() / "druvo-executor", folder / "druvo-executor");
  return program;
}

Client::Client(std::map<std::string, std::string> env, const fs::path& log, const fs::path& program) {
  platform::SpawnOptions o;
  o.argv = {program.string()};
  o.env = std::move(env);
  o.out = platform::Stream::append_to(log);
  o.err = platform::Stream::append_to(log);
  auto spawned = platform::spawn(o);
  if (spawned.ok()) child_ = std::move(*spawned);
  else error_ = spawned.error();
}

Client::~Client() { (void)child_.terminate_and_wait(5000ms); }

bool Page::connect(std::chrono::seconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // A file caught half-written parses to a discarded value, which is no object, so the next
    // round reads it again.
    Json where = Json::parse(testing::read_file(where_file_), nullptr, false);
    if (where.is_object() && where.contains("port")) {
      port_ = where["port"].get<int>();
      token_ = where["token"].get<std::string>();
      return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

Json Page::call(const std::string& body, const std::string& window) {
  httplib::Client c("127.0.0.1", port_);
  // The answer arrives only once the script's awaited value is there, which can take longer than
  // the library's default read timeout.
  c.set_read_timeout(70, 0);
  auto r = c.Post("/call", {{"X-Probe-Token", token_}, {"X-Probe-Window", window}}, kHelpers + body,
                  "application/javascript");
  if (!r) return Json{{"error", "no answer from the page port"}};
  if (r->status != 200) return Json{{"error", r->body}};
  return Json::parse(r->body, nullptr, false);
}

bool Page::wait_for(const std::string& expression, std::chrono::seconds limit, const std::string& window) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // The double negation turns an element into a plain boolean that survives JSON. An error
    // object is not a boolean and counts as "not yet", so a page still loading is simply asked
    // again.
    Json v = call("return !!(" + expression + ");", window);
    if (v.is_boolean() && v.get<bool>()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

std::string Page::text() {
  Json v = call("return document.body ? document.body.innerText : '';");
  return v.is_string() ? v.get<std::string>() : std::string();
}

bool Page::sign_in(const std::string& email) {
  if (!wait_for(R"(document.querySelector('input[placeholder="Email address"]'))", std::chrono::seconds(30)))
    return false;
  // Dumping a string as JSON yields a quoted and escaped JavaScript literal: a"b becomes "a\"b".
  Json typed = call("type('input[placeholder=\"Email address\"]', " + Json(email).dump() + ");" +
                    "type('input[placeholder=\"Password\"]', " + Json(kSeededPassword).dump() + ");" +
                    "return press(\"Continue\");");
  // True means only that the button was pressed; a missing field or button gives an error object,
  // which compares unequal.
  return typed == Json(true);
}

}  // namespace druvo::gui_testing
