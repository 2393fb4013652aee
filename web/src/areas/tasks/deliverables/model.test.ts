import { describe, expect, it } from "vitest";
import type { AgentLog, TaskMessage } from "../../../frame/backend";
import { markdownToHtmlBody, markdownToHtmlDocument } from "./htmlDocument";
import { deliverableExportJson, previousVersions, safeExportName, selectBestOutput, splitMarkdownSections, versionsHeading } from "./model";
import { inlineRuns, wordParagraphs } from "./wordModel";
import { helveticaText, pdfDefinition, pdfFooterText, pdfHtml } from "./pdfExport";
import { sandboxWrapper } from "./sandboxPage";
import { drawerPreviewPage } from "./DrawerPreview";

const x = (n: number) => "x".repeat(n);
let seq = 0;
const completion = (length: number, metadata?: AgentLog["metadata"]): AgentLog => ({ _id: `l${seq++}`, type: "completion", content: x(length), metadata });
const message = (fromAgentId: string, length: number): TaskMessage => ({ _id: `m${seq++}`, taskId: "t", fromAgentId, content: x(length), timestamp: seq });

describe("selectBestOutput", () => {
  it.each<[string, AgentLog[], TaskMessage[] | undefined, number | undefined]>([
    ["400 then 100: the last, 400 is not above 500", [completion(400), completion(100)], [], 100],
    ["1,000 then 700: the last, 1,000 is not above 1,050", [completion(1000), completion(700)], [], 700],
    ["1,000 then 600: the longest, above 900 and 500", [completion(1000), completion(600)], [], 1000],
    ["a last document is skipped for the last ordinary one", [completion(300), completion(1200), completion(50, { type: "file", path: "a.ts" })], [], 1200],
    ["a last document counts when every completion is one", [completion(400, { type: "file" }), completion(100, { type: "file" })], [], 100],
    ["no completions: an agent message of 201", [], [message("kavi", 201)], 201],
    ["no completions: 200 is not enough", [], [message("kavi", 200)], undefined],
    ["human and system messages never count", [], [message("human", 900), message("system", 900), message("sol", 300), message("kavi", 250)], 300],
    ["messages not loaded yet: nothing", [], undefined, undefined],
  ])("%s", (_t, logs, messages, length) => {
    expect(selectBestOutput(logs, messages)?.content.length).toBe(length);
  });

  it("keeps the message's id for a chat output, and the later of equals", () => {
    const a = message("kavi", 300);
    const b = message("sol", 300);
    expect(selectBestOutput([], [a, b])).toMatchObject({ _id: b._id, timestamp: b.timestamp });
  });
});

describe("previous versions", () => {
  it("lists all but the last, newest first, cut at 500", () => {
    const logs = [completion(10), completion(600), completion(5)];
    const v = previousVersions(logs);
    expect(v.map((e) => e.label)).toEqual(["v2", "v1"]);
    expect(v[0]!.log._id).toBe(logs[1]!._id);
    expect(v[0]!.preview).toBe(`${x(500)}...`);
    expect(v[1]!.preview).toBe(x(10));
    expect([versionsHeading(1), versionsHeading(2)]).toEqual(["1 previous version", "2 previous versions"]);
  });
});

describe("safeExportName", () => {
  it.each([
    ["Q3 Report: Final Notes", "q3-report-final-notes"],
    ["v1.2 release", "v1-2-release"],
    ["already_safe-Name", "already_safe-name"],
    ["../../etc/passwd", "-etc-passwd"],
    ["Grüße 🚀", "gr-e-"],
  ])("%s → %s", (title, name) => expect(safeExportName(title)).toBe(name));
});

describe("splitMarkdownSections", () => {
  it.each<[string, string, Array<{ heading: string; level: number; body: string }>]>([
    ["a text without headings is one intro", "\n\nHello\nworld\n", [{ heading: "(intro)", level: 0, body: "Hello\nworld" }]],
    ["a blank text has no sections", "  \n\n", []],
    [
      "headings of one to three #; four stay in the body",
      "Lead\n# One\nbody 1\n## Two\n#### deep\nbody 2\n### Three",
      [
        { heading: "(intro)", level: 0, body: "Lead" },
        { heading: "One", level: 1, body: "body 1" },
        { heading: "Two", level: 2, body: "#### deep\nbody 2" },
        { heading: "Three", level: 3, body: "" },
      ],
    ],
    ["a # without a blank is text", "#tag line", [{ heading: "(intro)", level: 0, body: "#tag line" }]],
  ])("%s", (_t, text, sections) => expect(splitMarkdownSections(text)).toEqual(sections));

  it("makes the JSON export with its keys in order", () => {
    const json = deliverableExportJson({ content: "# T\nbody", filename: "f", taskTitle: "Title" }, new Date(Date.UTC(2026, 0, 2, 3, 4, 5, 6)));
    expect(Object.keys(JSON.parse(json))).toEqual(["title", "agent", "contentType", "exportedAt", "content", "sections"]);
    expect(JSON.parse(json)).toMatchObject({
      agent: "unknown",
      contentType: "mixed",
      exportedAt: "2026-01-02T03:04:05.006Z",
      sections: [{ heading: "T", level: 1, body: "body" }],
    });
    expect(json).toContain('\n  "title": "Title"');
  });
});

describe("markdownToHtmlDocument", () => {
  it.each<[string, string, string]>([
    ["a < stays visible as text", "a <b>bold</b> & c", "<p>a &lt;b&gt;bold&lt;/b&gt; &amp; c</p>"],
    ["a numbered list becomes one ul", "1. one\n2. two", "<ul><li>one</li>\n<li>two</li></ul>"],
    [
      "a header, separator and two rows give a three-row td table",
      "| A | B |\n|---|:-:|\n| 1 | 2 |\n| 3 | 4 |",
      "<table><tr><td>A</td><td>B</td></tr>\n<tr><td>1</td><td>2</td></tr>\n<tr><td>3</td><td>4</td></tr></table>",
    ],
    ["a javascript: link keeps only its label", "see [click](javascript:alert%281%29)", "<p>see click</p>"],
    [
      "a quote in an address is escaped",
      'go [x](https://a.example/"onmouseover="x)',
      '<p>go <a href="https://a.example/&quot;onmouseover=&quot;x" target="_blank" rel="noopener">x</a></p>',
    ],
    ["a mailto link", "write [m](mailto:a@b.c)", '<p>write <a href="mailto:a@b.c" target="_blank" rel="noopener">m</a></p>'],
    ["a line that starts with markup is no paragraph", "**b** then", "<strong>b</strong> then"],
    [
      "headings, emphasis, rule and quote",
      "## Title\nso ***both*** **b** *i*\n---\n> said",
      "<h2>Title</h2>\n<p>so <strong><em>both</em></strong> <strong>b</strong> <em>i</em></p>\n<hr>\n<blockquote>said</blockquote>",
    ],
    [
      "code blocks keep their lines and get their class",
      "```js\n- not a list\n| not | a row |\n```",
      '<pre><code class="lang-js">- not a list\n| not | a row |\n</code></pre>',
    ],
    ["inline code", "use `npm ci`", "<p>use <code>npm ci</code></p>"],
  ])("%s", (_t, md, body) => expect(markdownToHtmlBody(md)).toBe(body));

  it("wraps the body in a whole page with an escaped title", () => {
    const page = markdownToHtmlDocument("hi", "<Report>");
    expect(page.startsWith("<!DOCTYPE html>\n<html>\n<head>\n")).toBe(true);
    expect(page).toContain("<title>&lt;Report&gt;</title>");
    expect(page).toContain("fonts.googleapis.com/css2?family=Inter:wght@400;500;600;700");
    expect(page).toContain("<body><p>hi</p></body>\n</html>");
  });
});

describe("Word paragraphs", () => {
  it("keeps the lines of an unclosed fence as code, an empty paragraph after", () => {
    expect(wordParagraphs("# T\n```py\na = 1\n\nb = 2")).toEqual([
      { kind: "heading", level: 1, text: "T" },
      { kind: "code", text: "a = 1" },
      { kind: "code", text: "" },
      { kind: "code", text: "b = 2" },
      { kind: "empty" },
    ]);
  });

  it.each<[string, string, unknown]>([
    ["## heading", "## Two", { kind: "heading", level: 2, text: "Two" }],
    ["rule after trimming", "  ---  ", { kind: "rule" }],
    ["quote", "> note", { kind: "quote", text: "note" }],
    ["star bullet", "* item", { kind: "bullet", runs: [{ text: "item", style: "plain" }] }],
    ["numbered", "12. item", { kind: "numbered", runs: [{ text: "item", style: "plain" }] }],
    ["#### is text", "#### four", { kind: "text", runs: [{ text: "#### four", style: "plain" }] }],
    ["blank", "   ", { kind: "empty" }],
  ])("%s", (_t, line, paragraph) => expect(wordParagraphs(line)).toEqual([paragraph]));

  it("cuts inline runs at the earliest, shortest match", () => {
    expect(inlineRuns("a **b** *c* `d` e")).toEqual([
      { text: "a ", style: "plain" },
      { text: "b", style: "bold" },
      { text: " ", style: "plain" },
      { text: "c", style: "italic" },
      { text: " ", style: "plain" },
      { text: "d", style: "code" },
      { text: " e", style: "plain" },
    ]);
  });
});

describe("PDF definition", () => {
  it("lays out A4 with its margins, Helvetica 10/1.4 and the footer", () => {
    const def = pdfDefinition("# Title\n\ntext", "report", window);
    expect(def).toMatchObject({ pageSize: "A4", pageMargins: [40, 50, 40, 50], defaultStyle: { font: "Helvetica", fontSize: 10, lineHeight: 1.4 } });
    const footer = (def.footer as (i: number, n: number) => unknown)(2, 5);
    expect(footer).toEqual({ text: "report  —  Page 2 of 5", alignment: "center", fontSize: 7, color: "#999", margin: [40, 20, 40, 0] });
    expect(pdfFooterText("a", 1, 1)).toBe("a  —  Page 1 of 1");
  });

  it("drops images, scripts and unsafe links from the HTML", () => {
    const html = pdfHtml(
      '![p](http://127.0.0.1:9/p.png)\n\n<img src="http://x/y.png" onerror="alert(1)"><script>alert(2)</script>[ok](https://a.example) [bad](javascript:alert(3))',
      window,
    );
    expect(html).not.toMatch(/<img|<script|onerror|javascript:|127\.0\.0\.1/);
    expect(html).toContain('href="https://a.example"');
  });

  it("writes characters Helvetica cannot draw as ?", () => {
    expect(helveticaText("café — 🚀 日本")).toBe("café — ? ??");
  });
});

describe("pages opened from agent output", () => {
  it("wraps the page in a sandboxed frame, escaped so that it cannot break out, with no script of its own", () => {
    const agent = '<script>alert(1)</script><p title="x">"quoted" & <b>bold</b></p>"></iframe><script>top.alert(2)</script>';
    const wrapper = new DOMParser().parseFromString(sandboxWrapper(agent, "T <x>", true), "text/html");
    expect(wrapper.querySelectorAll("script")).toHaveLength(0);
    const frames = wrapper.querySelectorAll("iframe");
    expect(frames).toHaveLength(1);
    expect(frames[0]!.getAttribute("sandbox")).toBe("allow-scripts");
    expect(frames[0]!.getAttribute("srcdoc")).toBe(agent);
    expect(wrapper.title).toBe("T <x>");
    expect(
      new DOMParser()
        .parseFromString(sandboxWrapper("<p>doc</p>", "T", false), "text/html")
        .querySelector("iframe")!
        .getAttribute("sandbox"),
    ).toBe("");
  });

  it.each<[string, AgentLog[], boolean, string]>([
    [
      "the newest completion's web page, with scripts",
      [completion(5), { _id: "h", type: "completion", content: "```html\n<p>page</p>\n```" }],
      true,
      "<p>page</p>",
    ],
    ["a text without web files as a document", [{ _id: "t", type: "completion", content: "## Done" }], false, "<h2>Done</h2>"],
    ["no output yet", [], false, "No output yet — agent is working on this task."],
  ])("the drawer previews %s", (_t, logs, scripts, shows) => {
    const page = drawerPreviewPage(logs, "Task");
    expect(page.runsScripts).toBe(scripts);
    expect(page.html).toContain(shows);
  });
});
