import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";

export default defineConfig({
  plugins: [react()],
  // The back-end service's base URL, fixed when the front end is built.
  define: {
    "import.meta.env.DRUVO_BACKEND_URL": JSON.stringify(process.env.DRUVO_BACKEND_URL ?? ""),
  },
  build: { outDir: "dist", emptyOutDir: true },
  test: {
    environment: "jsdom",
    include: ["src/**/*.test.{ts,tsx}", "dev-backend/**/*.test.ts"],
    setupFiles: ["src/testSetup.ts"],
    // Component tests render whole pages; on a loaded machine the default 5 s
    // is too tight for the slowest of them.
    testTimeout: 20000,
  },
});
