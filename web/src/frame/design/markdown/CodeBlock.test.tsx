import { readFileSync } from "node:fs";
import { join } from "node:path";
import { render, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { CodeBlock } from "./CodeBlock";

// The two halves of a code block's colour scheme, its ground (the block's
// own background) and its text (the highlighter's classes), are checked
// with the scheme's style sheet in the document.

const oneLight = { ground: "rgb(250, 250, 250)", text: "rgb(56, 58, 66)", keyword: "rgb(166, 38, 164)" };
const oneDark = { ground: "rgb(40, 44, 52)", text: "rgb(171, 178, 191)", keyword: "rgb(198, 120, 221)" };

beforeAll(() => {
  const style = document.createElement("style");
  style.textContent = readFileSync(join(__dirname, "../code/code-theme.css"), "utf8");
  document.head.appendChild(style);
});

afterEach(() => {
  document.documentElement.classList.remove("dark");
});

describe("CodeBlock's colour scheme", () => {
  it.each([
    ["drawn dark, then the theme turns light", true, oneDark],
    ["drawn light, then the theme turns dark", false, oneLight],
  ])("%s: ground and text stay one scheme", async (_title, drawnDark, scheme) => {
    document.documentElement.classList.toggle("dark", drawnDark);
    const { container, rerender } = render(<CodeBlock language="js" code={"const a = 1;\nreturn a;"} />);
    const block = container.querySelector<HTMLElement>(".md-codeblock")!;
    const code = container.querySelector<HTMLElement>("pre.druvo-hl")!;
    await waitFor(() => expect(code.getAttribute("data-highlighted")).toBe("true"));
    const look = () => ({
      ground: block.style.background,
      text: getComputedStyle(code).color,
      keyword: getComputedStyle(code.querySelector(".token.keyword")!).color,
    });
    expect(look()).toEqual(scheme);

    document.documentElement.classList.toggle("dark", !drawnDark);
    expect(look()).toEqual(scheme);
    // Drawn again (a click on "Copy", say), it keeps the scheme it started with.
    rerender(<CodeBlock language="js" code={"const a = 1;\nreturn a;"} />);
    expect(look()).toEqual(scheme);
  });
});
