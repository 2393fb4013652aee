import { fireEvent, render, screen, within } from "@testing-library/react";
import { lazy, useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { chartData, headingText, metricItems, tableData } from "./frameBlocks";
import { PageErrorBoundary, snagText } from "./PageErrorBoundary";
import { lazyPage } from "./lazyPage";
import { PageLoader } from "./PageLoader";
import { PublicFrameBlock } from "./BriefBlock";

afterEach(() => vi.restoreAllMocks());

/** The crash card's heading, text, details summary and the error's message. */
function snagCard(): (string | null | undefined)[] {
  const card = screen.getByRole("alert");
  return [within(card).getByRole("heading").textContent, ...["p", "summary", "pre"].map((tag) => card.querySelector(tag)?.textContent)];
}

function Thrower({ error }: { error: unknown }): never {
  throw error;
}

describe("PageErrorBoundary", () => {
  it.each([
    ["Cannot read properties of undefined (reading 'map')", true],
    ["[CONVEX Q(devices:listMine)] Could not find public function", true],
    ["x.foo is not a function", true],
    ["Expected a FunctionReference", true],
    ["Boom", false],
  ])("%s → deploying text: %s", (message, deploying) => {
    expect(snagText(new Error(message)).startsWith("A backend function")).toBe(deploying);
  });

  it("uses the text form of a thrown non-error", () => {
    expect(snagText("undefined thing")).toContain("finished deploying");
    expect(snagText(42)).toBe("Something went wrong rendering this page.");
  });

  it("logs the crash with the page name, shows the card and Retry renders the children again", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    let fail = true;
    function Page() {
      if (fail) throw new Error("Boom");
      return <p>page content</p>;
    }
    const { container } = render(
      <PageErrorBoundary pageName="settings">
        <Page />
      </PageErrorBoundary>,
    );
    expect(snagCard()).toEqual(["This page hit a snag", "Something went wrong rendering this page.", "Error details", "Boom"]);
    const crashLine = log.mock.calls.find((c) => String(c[0]).startsWith("[PageErrorBoundary]"));
    expect(crashLine?.[0]).toBe("[PageErrorBoundary] crash in settings:");
    expect(crashLine?.[1]).toBeInstanceOf(Error);
    expect(typeof crashLine?.[2]).toBe("string");

    fail = false;
    fireEvent.click(screen.getByText("Retry"));
    expect(container.innerHTML).toBe("<p>page content</p>");
  });

  it("names an unnamed page 'page'", () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    render(
      <PageErrorBoundary>
        <Thrower error={new Error("x")} />
      </PageErrorBoundary>,
    );
    expect(log.mock.calls.some((c) => c[0] === "[PageErrorBoundary] crash in page:")).toBe(true);
  });
});

describe("PageLoader", () => {
  it("frames shell pages, shows the placeholder while loading and catches a module that fails to load", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const Broken = lazy(() => Promise.reject(new Error("Failed to fetch dynamically imported module")));
    const { container } = render(<>{PageLoader(<Broken />, "projects")}</>);
    const shell = () => container.querySelector('[data-druvo-shell="1"]');
    expect(shell()?.contains(screen.getByTestId("page-placeholder"))).toBe(true);
    expect(shell()?.contains(await screen.findByRole("alert"))).toBe(true);
    expect(snagCard()).toEqual([
      "This page hit a snag",
      "Something went wrong rendering this page.",
      "Error details",
      "Failed to fetch dynamically imported module",
    ]);
  });

  it("asks again for a module that failed to load when Retry is pressed", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    let attempts = 0;
    const Page = lazyPage(async () => {
      attempts += 1;
      if (attempts === 1) throw new Error("Failed to fetch dynamically imported module");
      return { default: () => <p>loaded page</p> };
    });
    render(<>{PageLoader(<Page />, "projects")}</>);
    await screen.findByRole("alert");
    expect(snagCard()[0]).toBe("This page hit a snag");
    fireEvent.click(screen.getByText("Retry"));
    await screen.findByText("loaded page");
    expect(screen.queryByRole("alert")).toBeNull();
    expect(attempts).toBe(2);
  });

  it("leaves unframed tabs without PageShell", () => {
    function Host() {
      const [n] = useState(1);
      return <>{PageLoader(<p>chat {n}</p>, "chat")}</>;
    }
    const { container } = render(<Host />);
    expect(container.innerHTML).toBe("<p>chat 1</p>");
    expect(container.querySelector("[data-druvo-shell]")).toBeNull();
  });
});

describe("brief blocks", () => {
  it("read their content with fallbacks", () => {
    expect(headingText('{"text":"Q3 results"}')).toBe("Q3 results");
    expect(headingText("Plain heading")).toBe("Plain heading");
    expect(metricItems('{"label":"MRR","value":"$12k"}')).toEqual([{ label: "MRR", value: "$12k" }]);
    expect(metricItems("not json")).toEqual([]);
    expect(tableData("{oops")).toEqual({ headers: [], rows: [] });
  });

  it("turn records and lists in fields into text and refuse colours that are not hex", () => {
    expect(metricItems('{"label":["a"],"value":{"n":1},"change":0.5,"trend":7}')).toEqual([
      { label: '["a"]', value: '{"n":1}', change: "0.5", trend: undefined },
    ]);
    expect(tableData('{"headers":[{"h":1}],"rows":[[null,{"c":2},true]]}')).toEqual({ headers: ['{"h":1}'], rows: [["", '{"c":2}', "true"]] });
    const chart = (color: string) => chartData(JSON.stringify({ labels: ["a"], values: [1], color }), "#123456").color;
    expect([chart("#abcdef"), chart("#fff"), chart("red;background:url(x)")]).toEqual(["#abcdef", "#ffffff", "#123456"]);
  });

  it.each([
    { values: [0, 0], widths: [0, 0] },
    { values: [-3, -1], widths: [0, 0] },
    { values: [50, 100, 33], widths: [50, 100, 33] },
    { values: [0.5, 0.25], widths: [50, 25] },
  ])("chart bars for $values", ({ values, widths }) => {
    const labels = values.map((_, i) => `L${i}`);
    const { rows, color } = chartData(JSON.stringify({ labels, values }), "#123456");
    expect(rows.map((r) => r.widthPercent)).toEqual(widths);
    expect(color).toBe("#123456");
  });

  it("draws each block type", () => {
    const accent = "#6366f1";
    const cases: [string, string, (c: HTMLElement) => void][] = [
      ["heading", '{"text":"Hello"}', (c) => expect(c.querySelector("h2")?.textContent).toBe("Hello")],
      ["text", "a\n  b", (c) => expect(c.querySelector("p")?.textContent).toBe("a\n  b")],
      [
        "metric",
        '[{"label":"Users","value":10,"change":"5%","trend":"up"},{"label":"Churn","value":2,"change":"1%","trend":"down"},{"label":"X","value":1}]',
        (c) => {
          expect(c.querySelectorAll(".pf-metric")).toHaveLength(3);
          expect([...c.querySelectorAll(".pf-chip")].map((e) => e.textContent)).toEqual(["↑ 5%", "↓ 1%"]);
        },
      ],
      ["table", '{"headers":["a","b"],"rows":[["1","2"],["3","4"]]}', (c) => expect(c.querySelectorAll("tbody tr")).toHaveLength(2)],
      ["callout", "Note", (c) => expect(c.querySelector(".pf-callout")?.textContent).toBe("Note")],
      ["quote", "Said", (c) => expect(c.querySelector("blockquote")?.textContent).toBe("Said")],
      ["divider", "", (c) => expect(c.innerHTML).toBe('<hr class="pf-divider">')],
      ["image", "https://example.com/a.png", (c) => expect(c.querySelector("img")?.getAttribute("src")).toBe("https://example.com/a.png")],
      ["image", "javascript:alert(1)", (c) => expect(c.innerHTML).toBe("")],
      ["mystery", "x", (c) => expect(c.innerHTML).toBe("")],
    ];
    for (const [type, content, check] of cases) {
      const { container, unmount } = render(<PublicFrameBlock block={{ id: type, type, content }} accent={accent} />);
      check(container);
      unmount();
    }
  });
});
