#include "core/command_boundary.hpp"

#include <exception>

namespace druvo {

std::string current_failure_text(std::string_view what) noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return std::string(what) + " failed";
    }
  } catch (...) {
    return {};  // the text itself could not be made
  }
}

}  // namespace druvo
