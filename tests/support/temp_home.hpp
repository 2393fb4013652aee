#pragma once
// A fresh home folder for one test: HOME (and XDG_DATA_HOME) point into a
// new temporary folder until the object goes away.
#include <filesystem>
#include <optional>
#include <string>

namespace druvo::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Sets (or, given none, removes) one environment variable until the object
// goes away, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class TempHome {
 public:
  TempHome() = default;
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  std::filesystem::path druvo_dir() const { return path() / ".druvo"; }
  std::filesystem::path config_file() const { return druvo_dir() / "config.json"; }
  // Writes `bytes` as the config file, creating ~/.druvo.
  void write_config(const std::string& bytes) const;
  std::string read_config() const;

 private:
  TempDir dir_;
  ScopedEnv home_{"HOME", dir_.path().string()};
  ScopedEnv xdg_{"XDG_DATA_HOME", std::nullopt};
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& bytes);

// Where the built programs are (druvo, druvo-invoke, druvo-executor).
std::filesystem::path bin_dir();

}  // namespace druvo::testing
