# Writes the bridge scripts into a C++ source as raw string literals.
file(READ ${PAGE} page)
file(READ ${RELAY} relay)
file(WRITE ${OUT} "// Generated from webshell/bridge.js and webshell/relay.js.\n#include \"webshell/shell.hpp\"\nnamespace druvo::webshell {\n")
file(APPEND ${OUT} "const std::string& bridge_page_script() { static const std::string s = R\"DRUVOJS(${page})DRUVOJS\"; return s; }\n")
file(APPEND ${OUT} "const std::string& bridge_relay_script() { static const std::string s = R\"DRUVOJS(${relay})DRUVOJS\"; return s; }\n")
file(APPEND ${OUT} "}  // namespace druvo::webshell\n")
