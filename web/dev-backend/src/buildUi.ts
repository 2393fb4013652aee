import { build } from "vite";
import { fileURLToPath } from "node:url";

const webRoot = fileURLToPath(new URL("../..", import.meta.url));

/** Builds the user interface against a back end into outDir. */
export async function buildUi(backendUrl: string, outDir: string): Promise<void> {
  const before = process.env.DRUVO_BACKEND_URL;
  process.env.DRUVO_BACKEND_URL = backendUrl;
  try {
    await build({ root: webRoot, logLevel: "warn", build: { outDir, emptyOutDir: true } });
  } finally {
    if (before === undefined) delete process.env.DRUVO_BACKEND_URL;
    else process.env.DRUVO_BACKEND_URL = before;
  }
}
