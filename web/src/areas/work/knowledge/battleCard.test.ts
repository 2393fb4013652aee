import { describe, expect, it } from "vitest";
import { parseBattleCard, parseInline } from "./battleCard";

const t = (text: string) => ({ kind: "text", text });

describe("battle card blocks", () => {
  it.each([
    [
      "three heading levels",
      "# Acme\n## Pricing\n### Tiers",
      [
        { kind: "heading", level: 1, spans: [t("Acme")] },
        { kind: "heading", level: 2, spans: [t("Pricing")] },
        { kind: "heading", level: 3, spans: [t("Tiers")] },
      ],
    ],
    ["rules, trimmed", "---\n  ***  ", [{ kind: "rule" }, { kind: "rule" }]],
    ["a marker without its space is a paragraph", "#Acme", [{ kind: "paragraph", spans: [t("#Acme")] }]],
    [
      "consecutive items form one list",
      "- a\n- b\n\n- c",
      [
        { kind: "list", items: [[t("a")], [t("b")]] },
        { kind: "list", items: [[t("c")]] },
      ],
    ],
    ["empty lines skipped", "\n\n  \nHello\n", [{ kind: "paragraph", spans: [t("Hello")] }]],
    ["empty text", "", []],
    [
      "CRLF line ends",
      "# A\r\nb",
      [
        { kind: "heading", level: 1, spans: [t("A")] },
        { kind: "paragraph", spans: [t("b")] },
      ],
    ],
  ])("%s", (_title, text, want) => {
    expect(parseBattleCard(text)).toEqual(want);
  });

  it.each([
    [
      "header order kept, dash-and-colon separator skipped",
      "| Plan | Price | Seats |\n|:---|---:|:-:|\n| Pro | $49 | 5 |",
      {
        header: [[t("Plan")], [t("Price")], [t("Seats")]],
        rows: [[[t("Pro")], [t("$49")], [t("5")]]],
      },
    ],
    [
      "no separator: first line is the header",
      "| A | B |\n| 1 | 2 |\n| 3 | 4 |",
      {
        header: [[t("A")], [t("B")]],
        rows: [
          [[t("1")], [t("2")]],
          [[t("3")], [t("4")]],
        ],
      },
    ],
    ["separator with spaces", "| A |\n| --- |\n| 1 |", { header: [[t("A")]], rows: [[[t("1")]]] }],
    ["marks inside cells", "| **Us** | `api` |", { header: [[{ kind: "bold", text: "Us" }], [{ kind: "code", text: "api" }]], rows: [] }],
  ])("table: %s", (_title, text, want) => {
    expect(parseBattleCard(text)).toEqual([{ kind: "table", ...want }]);
  });

  it("a table ends at the first line without a pipe", () => {
    expect(parseBattleCard("| A |\n| 1 |\nAfter").map((b) => b.kind)).toEqual(["table", "paragraph"]);
  });

  it("a run of separators alone draws no table", () => {
    expect(parseBattleCard("|---|---|\n| :-: |")).toEqual([]);
  });
});

describe("inline marks", () => {
  it.each([
    ["plain", "just text", [t("just text")]],
    ["bold", "a **b** c", [t("a "), { kind: "bold", text: "b" }, t(" c")]],
    ["italic", "*i*", [{ kind: "italic", text: "i" }]],
    ["code", "run `npm ci` now", [t("run "), { kind: "code", text: "npm ci" }, t(" now")]],
    ["first mark from the left wins: code holding stars", "`**x**` y", [{ kind: "code", text: "**x**" }, t(" y")]],
    ["first mark from the left wins: bold holding backticks", "**a `b` c**", [{ kind: "bold", text: "a `b` c" }]],
    ["italic before bold", "*a* **b**", [{ kind: "italic", text: "a" }, t(" "), { kind: "bold", text: "b" }]],
    ["unclosed marks stay text", "**open and `tick", [t("**open and `tick")]],
    ["empty", "", []],
  ])("%s", (_title, line, want) => {
    expect(parseInline(line)).toEqual(want);
  });
});
