import { readFileSync } from "node:fs";
import { join } from "node:path";
import { render, waitFor } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { installColorRoles } from "../colorRoles";
import { CodeBlock } from "./CodeBlock";

// The two halves of a code block's colour scheme, its ground (the block's
// own background) and its text (the highlighter's classes), are checked
// with the scheme's style sheet and the colour roles it reads in the document.

const oneLight = { ground: "rgb(250, 250, 250)", text: "rgb(56, 58, 66)", keyword: "rgb(166, 38, 164)" };
const oneDark = { ground: "rgb(40, 44, 52)", text: "rgb(171, 178, 191)", keyword: "rgb(198, 120, 221)" };

beforeAll(() => {
  installColorRoles();
  const style = document.createElement("style");
  style.textContent = readFileSync(join(__dirname, "../code/code-theme.css"), "utf8");
  document.head.appendChild(style);
});

afterEach(() => {
  document.documentElement.classList.remove("dark");
});

// The document's test double resolves no inherited custom property: an
// element's colour is followed here through the variables it names, each
// looked up on the element or the nearest ancestor that sets it.
function resolved(el: Element, value: string): string {
  return value.replace(/var\((--[\w-]+)\)/g, (_, name: string) => {
    for (let at: Element | null = el; at; at = at.parentElement) {
      const found = getComputedStyle(at).getPropertyValue(name).trim();
      if (found) return resolved(at, found);
    }
    return "";
  });
}
function colorOf(el: Element): string {
  const probe = document.createElement("i");
  probe.style.color = resolved(el, getComputedStyle(el).color);
  return probe.style.color;
}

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
      text: colorOf(code),
      keyword: colorOf(code.querySelector(".token.keyword")!),
    });
    expect(look()).toEqual(scheme);

    document.documentElement.classList.toggle("dark", !drawnDark);
    expect(look()).toEqual(scheme);
    // Drawn again (a click on "Copy", say), it keeps the scheme it started with.
    rerender(<CodeBlock language="js" code={"const a = 1;\nreturn a;"} />);
    expect(look()).toEqual(scheme);
  });
});
