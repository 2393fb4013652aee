// The exported files themselves: the Word file unzipped and its document
// read, the PDF read back by pdftotext and one page drawn by pdftoppm.
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { exportDeliverable } from "./exportDeliverable";

const ARTIFACTS = resolve(__dirname, "../../../../artifacts");

const report = [
  "# Quarterly Report",
  "",
  "Intro with **bold**, *italic* and `inline()` code.",
  "",
  "## Numbers",
  "",
  "1. First step",
  "2. Second step",
  "",
  "- a bullet",
  "",
  "> a quoted line",
  "",
  "---",
  "",
  "| Region | Sales |",
  "|---|---|",
  "| North | 12 |",
  "",
  "![tracker](http://127.0.0.1:9/pixel.png)",
  '<img src="http://127.0.0.1:9/x.png"><script>alert(1)</script>',
  "",
  "Emoji 🚀✅ and 日本語, Ελληνικά, русский text.",
  "",
  "```ts",
  "const answer = 42;",
  "",
  "console.log(answer);",
  "```",
].join("\n");

let dir: string;
const saved: Array<{ name: string; blob: Blob }> = [];

beforeAll(() => {
  dir = mkdtempSync(join(tmpdir(), "druvo-export-"));
  mkdirSync(ARTIFACTS, { recursive: true });
});

// The download hands over a Blob through an address and a link click; the
// test keeps the Blob that way.
function captureDownloads() {
  const blobs = new Map<string, Blob>();
  let n = 0;
  vi.spyOn(URL, "createObjectURL").mockImplementation((b) => {
    const url = `blob:test/${n++}`;
    blobs.set(url, b as Blob);
    return url;
  });
  vi.spyOn(URL, "revokeObjectURL").mockImplementation(() => {});
  vi.spyOn(HTMLAnchorElement.prototype, "click").mockImplementation(function (this: HTMLAnchorElement) {
    saved.push({ name: this.download, blob: blobs.get(this.href)! });
  });
}

afterEach(() => {
  vi.restoreAllMocks();
  saved.length = 0;
});

// jsdom's Blob has no arrayBuffer(); its FileReader reads one.
function bytesOf(blob: Blob): Promise<Buffer> {
  return new Promise((done, fail) => {
    const reader = new FileReader();
    reader.onload = () => done(Buffer.from(reader.result as ArrayBuffer));
    reader.onerror = () => fail(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

async function exported(format: "pdf" | "docx", content: string, filename: string): Promise<string> {
  captureDownloads();
  await exportDeliverable(format, { content, filename, taskTitle: filename });
  expect(saved).toHaveLength(1);
  const file = join(dir, saved[0]!.name);
  writeFileSync(file, await bytesOf(saved[0]!.blob));
  return file;
}

describe("Word export", () => {
  it("writes headings, numbering, code runs and 720-twip margins into word/document.xml", async () => {
    const file = await exported("docx", report, "Q3 Report: Final");
    expect(saved[0]!.name).toBe("q3-report-final.docx");
    const xml = execFileSync("unzip", ["-p", file, "word/document.xml"], { encoding: "utf8" });
    const numbering = execFileSync("unzip", ["-p", file, "word/numbering.xml"], { encoding: "utf8" });
    expect(xml).toMatch(/<w:pStyle w:val="Heading1"\/>[\s\S]*?Quarterly Report/);
    expect(xml).toMatch(/<w:pStyle w:val="Heading2"\/>[\s\S]*?Numbers/);
    expect(xml).toMatch(/<w:pgMar w:top="720" w:right="720" w:bottom="720" w:left="720"/);
    expect(xml).toMatch(/<w:rFonts w:ascii="Courier New"[^>]*\/>[\s\S]*?const answer = 42;/);
    expect(xml).toContain('w:fill="f5f5f5"');
    expect(xml).toMatch(/<w:b\/>[\s\S]*?bold/);
    expect(numbering).toContain('w:val="%1."');
    expect(numbering).toContain('<w:numFmt w:val="decimal"/>');
    expect(xml).toContain("日本語");
    expect(xml).toContain("🚀");
  });

  it("keeps the lines of a code fence that is never closed", async () => {
    const file = await exported("docx", "Intro\n\n```py\nprint('still here')\nsecond_line()", "open fence");
    const xml = execFileSync("unzip", ["-p", file, "word/document.xml"], { encoding: "utf8" });
    expect(xml).toContain("print(&apos;still here&apos;)");
    expect(xml).toContain("second_line()");
  });
});

describe("PDF export", () => {
  it("reads back with its text and the footer on every page, and draws a page", async () => {
    const long = `${report}\n\n${Array.from({ length: 120 }, (_, i) => `Paragraph ${i + 1} of the appendix.`).join("\n\n")}`;
    const file = await exported("pdf", long, "Quarterly Report");
    expect(saved[0]!.name).toBe("quarterly-report.pdf");
    const text = execFileSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    expect(text).toContain("Quarterly Report");
    expect(text).toContain("First step");
    expect(text).toContain("const answer = 42;");
    expect(text).toContain("North");
    expect(text).not.toContain("alert(1)");
    const pages = Number(/Pages:\s+(\d+)/.exec(execFileSync("pdfinfo", [file], { encoding: "utf8" }))![1]);
    expect(pages).toBeGreaterThan(1);
    expect(text).toMatch(new RegExp(`quarterly-report\\s+—\\s+Page 1 of ${pages}\\n`));
    expect(text).toMatch(new RegExp(`quarterly-report\\s+—\\s+Page ${pages} of ${pages}\\n`));
    // pdftotext writes runs of blanks as one: the word boxes show the two
    // blanks on each side of the dash (a blank of 7-point Helvetica is 1.946 pt).
    const words = [
      ...execFileSync("pdftotext", ["-bbox", "-f", "1", "-l", "1", file, "-"], { encoding: "utf8" }).matchAll(
        /xMin="([\d.]+)"[^>]*xMax="([\d.]+)"[^>]*>([^<]*)</g,
      ),
    ];
    const at = words.findIndex((w) => w[3] === "—");
    const gap = (a: RegExpMatchArray, b: RegExpMatchArray) => Number(b[1]) - Number(a[2]);
    expect(words[at - 1]![3]).toBe("quarterly-report");
    expect(gap(words[at - 1]!, words[at]!)).toBeCloseTo(2 * 1.946, 1);
    expect(gap(words[at]!, words[at + 1]!)).toBeCloseTo(2 * 1.946, 1);
    execFileSync("pdftoppm", ["-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile", file, join(ARTIFACTS, "deliverable-pdf-page1")]);
  });

  it("exports emoji and non-Latin text without failing", async () => {
    const file = await exported("pdf", "# Ünïcode 🚀\n\n日本語 Ελληνικά русский ✅ — café", "unicode");
    const text = execFileSync("pdftotext", [file, "-"], { encoding: "utf8" });
    expect(text).toContain("café");
    expect(text).toContain("Ünïcode");
  });
});
