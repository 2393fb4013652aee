// A small line-based Markdown-to-HTML converter for the preview of a
// deliverable that carries no web page of its own. It is no full renderer:
// its steps run in a fixed order over the whole text, and the order decides
// the result. Every character of the text is escaped first, so nothing the
// text says becomes markup except what the steps make.
import { isBrowserOpenable, documentColors as c } from "../../../frame/design";

const escapeText = (s: string) => s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
/** An attribute value: the text is already escaped, quotes are not. */
const escapeQuotes = (s: string) => s.replace(/"/g, "&quot;").replace(/'/g, "&#39;");

const FONT_IMPORT = "@import url('https://fonts.googleapis.com/css2?family=Inter:wght@400;500;600;700&display=swap');";

const STYLE = [
  FONT_IMPORT,
  "*{margin:0;padding:0;box-sizing:border-box}",
  `body{font-family:'Inter',-apple-system,BlinkMacSystemFont,'Segoe UI',Roboto,sans-serif;font-size:15px;line-height:1.7;color:${c.text};padding:48px 56px;max-width:800px;margin:0 auto;background:${c.paper}}`,
  `h1{font-size:28px;font-weight:700;margin:32px 0 16px;color:${c.h1};letter-spacing:-0.5px}`,
  `h2{font-size:22px;font-weight:600;margin:28px 0 12px;color:${c.h2};border-bottom:1px solid ${c.rule};padding-bottom:8px}`,
  `h3{font-size:18px;font-weight:600;margin:24px 0 8px;color:${c.h3}}`,
  `h4{font-size:16px;font-weight:600;margin:20px 0 6px;color:${c.h4}}`,
  "p{margin:0 0 12px}",
  "strong{font-weight:600}em{font-style:italic}",
  `code{background:${c.codeBg};padding:2px 6px;border-radius:4px;font-size:13px;font-family:'SF Mono',Monaco,monospace}`,
  `pre{background:${c.preBg};border:1px solid ${c.rule};border-radius:8px;padding:16px;margin:16px 0;overflow-x:auto}`,
  "pre code{background:none;padding:0;font-size:13px;line-height:1.5}",
  "ul,ol{margin:8px 0 16px 24px}li{margin:4px 0}",
  `hr{border:none;border-top:1px solid ${c.rule};margin:24px 0}`,
  `blockquote{border-left:3px solid ${c.quoteBorder};padding:8px 16px;margin:16px 0;background:${c.quoteBg};color:${c.quoteText};border-radius:0 6px 6px 0}`,
  `a{color:${c.link};text-decoration:none}a:hover{text-decoration:underline}`,
  "table{width:100%;border-collapse:collapse;margin:16px 0;font-size:14px}",
  `td,th{border:1px solid ${c.rule};padding:8px 12px;text-align:left}`,
  `tr:nth-child(even){background:${c.evenRow}}`,
  "@media print{body{padding:24px}}",
].join("\n");

/** Wraps every run of consecutive lines that `test` accepts: the opening on the first, the closing on the last. */
function wrapRuns(lines: string[], test: (l: string) => boolean, open: string, close: string): string[] {
  return lines.map((line, i) => {
    if (!test(line)) return line;
    const first = i === 0 || !test(lines[i - 1]!);
    const last = i === lines.length - 1 || !test(lines[i + 1]!);
    return `${first ? open : ""}${line}${last ? close : ""}`;
  });
}

const CODE_MARK = "\u0000code:";

/** The body of the page: the converted text. */
export function markdownToHtmlBody(markdown: string): string {
  let s = escapeText(markdown);
  for (let n = 6; n >= 1; n--) s = s.replace(new RegExp(`^#{${n}}\\s+(.+)$`, "gm"), `<h${n}>$1</h${n}>`);
  s = s.replace(/\*\*\*(.+?)\*\*\*/g, "<strong><em>$1</em></strong>");
  s = s.replace(/\*\*(.+?)\*\*/g, "<strong>$1</strong>");
  s = s.replace(/\*(.+?)\*/g, "<em>$1</em>");
  // Code blocks are set aside so that the line rules below leave them alone.
  const blocks: string[] = [];
  s = s.replace(/```(\w*)\n([\s\S]*?)```/g, (_m, word: string, body: string) => {
    blocks.push(`<pre><code class="lang-${word}">${body}</code></pre>`);
    return `${CODE_MARK}${blocks.length - 1}\u0000`;
  });
  s = s.replace(/`([^`\n]+)`/g, "<code>$1</code>");

  let lines = s.split("\n").map((line) => {
    const item = /^(?:- |\d+\. )(.*)$/.exec(line);
    if (item) return `<li>${item[1]}</li>`;
    if (line === "---") return "<hr>";
    const quote = /^&gt;\s+(.*)$/.exec(line);
    if (quote) return `<blockquote>${quote[1]}</blockquote>`;
    return line;
  });
  lines = wrapRuns(lines, (l) => l.startsWith("<li>"), "<ul>", "</ul>");
  lines = lines.map((line) =>
    line.replace(/\[([^\]\n]+)\]\(([^)\s]+)\)/g, (_m, label: string, href: string) =>
      isBrowserOpenable(href) ? `<a href="${escapeQuotes(href)}" target="_blank" rel="noopener">${label}</a>` : label,
    ),
  );
  const rows: string[] = [];
  for (const line of lines) {
    if (line.length >= 2 && line.startsWith("|") && line.endsWith("|")) {
      const cells = line
        .slice(1, -1)
        .split("|")
        .map((x) => x.trim());
      if (cells.every((x) => /^[-:]+$/.test(x))) continue;
      rows.push(`<tr>${cells.map((x) => `<td>${x}</td>`).join("")}</tr>`);
    } else rows.push(line);
  }
  lines = wrapRuns(rows, (l) => l.startsWith("<tr>"), "<table>", "</table>");
  lines = lines.map((line) => (line !== "" && !/^<[a-z]/.test(line) && !line.startsWith(CODE_MARK) ? `<p>${line}</p>` : line));
  const body = lines.join("\n").replace(/<p>\s*<\/p>/g, "");
  // eslint-disable-next-line no-control-regex -- the code block placeholders are fenced with NUL, which no text holds
  return body.replace(/\u0000code:(\d+)\u0000/g, (_m, i: string) => blocks[Number(i)]!);
}

/** A whole page: the converted text under the document's own style. */
export function markdownToHtmlDocument(markdown: string, title: string): string {
  return [
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    '<meta charset="utf-8">',
    '<meta name="viewport" content="width=device-width,initial-scale=1">',
    `<title>${escapeText(title)}</title>`,
    `<style>${STYLE}</style>`,
    "</head>",
    `<body>${markdownToHtmlBody(markdown)}</body>`,
    "</html>",
  ].join("\n");
}
