// native-contract [<file>]
// Prints the native contract as TypeScript (see contract_typescript.hpp), or
// writes it to <file>, leaving the file untouched when it is already current.
#include <fstream>
#include <iostream>
#include <sstream>

#include "contract_typescript.hpp"

int main(int argc, char** argv) {
  using namespace druvo;
  if (argc > 2) {
    std::cerr << "usage: native-contract [<file>]\n";
    return 2;
  }
  const std::string text = contract_typescript(command_table(), resolved_permission_set(), native_wire_shapes());
  if (argc == 1) {
    std::cout << text;
    return 0;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream current;
  current << in.rdbuf();
  if (in && current.str() == text) return 0;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::cerr << "native-contract: could not write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
