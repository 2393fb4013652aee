#pragma once
// A picture of the whole virtual screen, for the GUI tests' artifacts.
#include <filesystem>

namespace druvo::gui_testing {

// Saves the screen as a PNG (folders made as needed); false when there is
// no display or the file cannot be written.
bool save_screenshot(const std::filesystem::path& file);

}  // namespace druvo::gui_testing
