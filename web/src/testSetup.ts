// Unmounts what each test rendered, so tests never see each other's DOM.
// `findBy…` and `waitFor` wait up to 5 s instead of 1 s: on a loaded
// machine a render with a few pushed answers can take longer than a second,
// and a longer wait only changes how long a real failure takes to show.
import { cleanup, configure } from "@testing-library/react";
import { afterEach, vi } from "vitest";

configure({ asyncUtilTimeout: 5000 });

afterEach(() => cleanup());

// Component tests read what an agent's text renders to at once: the app
// loads the Markdown renderer on first use (the first text shows as written
// for that moment), which markdown/lazyMarkdown.test.tsx covers; here every
// MarkdownOutput is the renderer itself, imported only by tests that use it.
vi.mock("./frame/design/markdown/MarkdownOutput", async () => ({
  MarkdownOutput: (await import("./frame/design/markdown/MarkdownRenderer")).default,
}));
