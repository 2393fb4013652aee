// @vitest-environment node
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { startupClosure } from "./startupClosure";

// The Markdown renderer and the code highlighter are large; pages load them
// when they show Markdown or code, never before the first draw.
const HEAVY_PACKAGES = /^(react-markdown|remark-|rehype-|marked|refractor|highlight\.js|prismjs|dompurify)(\/|$)/;
const HEAVY_FILES = /^frame\/design\/(markdown|code)\//;

describe("the start-up closure", () => {
  it("follows static imports and re-exports, and leaves lazy and type-only imports alone", () => {
    const src = mkdtempSync(join(tmpdir(), "closure-"));
    try {
      mkdirSync(join(src, "lib"));
      const files: Record<string, string> = {
        "main.tsx": `import { a } from "./lib/a";\nimport type { T } from "./lib/types";\nconst Page = () => import("./lib/page");\nimport "./lib/look.css";`,
        "lib/a.ts": `export { b } from "./b";\nimport React from "react";`,
        "lib/b.ts": `export const b = 1;`,
        "lib/types.ts": `import "marked";\nexport type T = number;`,
        "lib/page.tsx": `import "react-markdown";`,
        "lib/look.css": `p {}`,
      };
      for (const [name, text] of Object.entries(files)) writeFileSync(join(src, name), text);
      const c = startupClosure(src);
      expect([...c.files].sort()).toEqual(["lib/a.ts", "lib/b.ts", "lib/look.css", "main.tsx"]);
      expect([...c.packages]).toEqual(["react"]);
    } finally {
      rmSync(src, { recursive: true, force: true });
    }
  });

  it("of the program reaches no Markdown or highlighter module", () => {
    const c = startupClosure(fileURLToPath(new URL("..", import.meta.url)));
    expect(c.files.has("frame/boot/start.tsx")).toBe(true);
    expect([...c.packages].filter((p) => HEAVY_PACKAGES.test(p))).toEqual([]);
    expect([...c.files].filter((f) => HEAVY_FILES.test(f))).toEqual([]);
  });
});
