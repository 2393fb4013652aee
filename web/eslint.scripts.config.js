// Lint rules for the plain scripts outside the user interface: the shell's
// page bridge and relay, the window tests' in-page scripts and fixture
// pages, and the start-up benchmark's page. `make lint` runs this from the
// top of the tree; formatting is Prettier's, not ours.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    files: ["**/*.js"],
    languageOptions: { ecmaVersion: 2022, sourceType: "script", globals: { ...globals.browser } },
    linterOptions: { reportUnusedDisableDirectives: "error" },
    rules: {
      // A script's top-level functions are what the page or the test that
      // loads it calls; a malformed message is dropped in an empty catch.
      "no-unused-vars": ["error", { vars: "local", caughtErrors: "none" }],
      "no-empty": ["error", { allowEmptyCatch: true }],
    },
  },
  {
    // The page sweep runs after axe-core's own source, and Node loads its
    // pure part as a CommonJS module.
    files: ["tests/gui/page_sweep.js"],
    languageOptions: { globals: { axe: "readonly", module: "readonly" } },
  },
  {
    files: ["**/*.mjs"],
    languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: { ...globals.node } },
  },
];
