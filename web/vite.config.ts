import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { fileURLToPath } from "node:url";

// A worker has no document: the highlighter's entity decoder takes its
// table-based build there, not the one that asks the DOM.
const entitiesWithoutDom = {
  name: "entities-without-dom",
  enforce: "pre" as const,
  resolveId: (id: string) =>
    id === "decode-named-character-reference" ? fileURLToPath(new URL("./node_modules/decode-named-character-reference/index.js", import.meta.url)) : null,
};

export default defineConfig({
  plugins: [react()],
  // The back-end service's base URL, fixed when the front end is built.
  define: {
    "import.meta.env.DRUVO_BACKEND_URL": JSON.stringify(process.env.DRUVO_BACKEND_URL ?? ""),
  },
  build: { outDir: "dist", emptyOutDir: true },
  // The highlighter's worker loads each grammar as its own chunk, as the page does.
  worker: { format: "es", plugins: () => [entitiesWithoutDom] },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}", "dev-backend/**/*.test.ts"],
    setupFiles: ["src/testSetup.ts"],
    // Component tests render whole pages, and the PDF export lays out a
    // long document; beside another test run the slowest took over 20 s, so
    // the bound is for a hang only.
    testTimeout: 60000,
    // The atoms are drawn by their sheet alone: with it in the document, a
    // test reads their layout (and the names it gives) as a page shows it.
    css: { include: [/frame\/design\/atoms\.css$/] },
  },
});
