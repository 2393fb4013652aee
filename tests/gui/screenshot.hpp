#pragma once
// A picture of the whole virtual screen, for the GUI tests' artifacts.
#include <filesystem>

namespace druvo::gui_testing {

// Saves the screen as a PNG (folders made as needed), or only its top-left
// `width` × `height` when they are given; false when there is no display or
// the file cannot be written.
bool save_screenshot(const std::filesystem::path& file, int width = 0, int height = 0);

}  // namespace druvo::gui_testing
