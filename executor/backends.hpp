#pragma once
// The coding backends this computer can run: the coding tools found on the
// executor's search path, by the backend ids the pages know.
#include <string>
#include <string_view>
#include <vector>

namespace druvo::executor_app {

// Backend ids, in a fixed order, of the tools found in `path_list`.
std::vector<std::string> available_backends(std::string_view path_list);

}  // namespace druvo::executor_app
