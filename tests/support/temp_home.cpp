/*
 * Gives a test its own temporary folder and environment, and undoes both on destruction. The
 * members of TempHome are built in declaration order, so the folder exists before HOME points at
 * it, and destroyed in reverse, so HOME is restored before the folder goes.
 */
#include "support/temp_home.hpp"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace druvo::testing {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> get(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

void restore(const char* name, const std::optional<std::string>& v) {
  if (v) {
    ::setenv(name, v->c_str(), 1);
  } else {
    ::unsetenv(name);
  }
}

}  // namespace

// The old value is read before the change. Only the pointer to the name is kept, so that string
// must outlive the object.
ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name), old_(get(name)) {
  restore(name, value);
}

ScopedEnv::~ScopedEnv() { restore(name_, old_); }

TempDir::TempDir() {
  // mkdtemp writes the final name over the X's, so it needs a writable string.
  std::string tmpl = (fs::temp_directory_path() / "druvo-test-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempHome::write_config(const std::string& bytes) const {
  fs::create_directories(druvo_dir());
  write_file(config_file(), bytes);
}

std::string TempHome::read_config() const { return read_file(config_file()); }

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing first flushes the buffer, so the check below also sees a late write error.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

fs::path bin_dir() { return fs::path(DRUVO_BIN_DIR); }

}  // namespace druvo::testing
