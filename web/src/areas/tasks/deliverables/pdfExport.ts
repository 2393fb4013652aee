// The PDF of a Markdown text: Markdown to HTML (GitHub rules), the HTML
// cleaned, then laid out on A4 pages in Helvetica. Loaded with its
// libraries and the Helvetica metrics on the first PDF export only.
//
// Agent text is not trusted: the HTML is sanitised and every image, frame,
// style sheet or other element that could load an address is dropped, so
// laying the document out fetches nothing.
import DOMPurify from "dompurify";
import htmlToPdfmake from "html-to-pdfmake";
import { marked } from "marked";
import type { Content, TDocumentDefinitions } from "pdfmake/interfaces";
import { pdfColors as c } from "../../../frame/design";

export const PDF_STYLES = {
  h1: { fontSize: 22, bold: true, marginTop: 16, marginBottom: 6, color: c.h1 },
  h2: { fontSize: 17, bold: true, marginTop: 14, marginBottom: 5, color: c.h2 },
  h3: { fontSize: 14, bold: true, marginTop: 10, marginBottom: 4, color: c.h3 },
  h4: { fontSize: 12, bold: true, marginTop: 8, marginBottom: 3, color: c.h4 },
  p: { fontSize: 10, lineHeight: 1.5, marginBottom: 4 },
  li: { fontSize: 10, lineHeight: 1.4 },
  a: { color: c.link },
  b: { bold: true },
  strong: { bold: true },
  i: { italics: true },
  em: { italics: true },
  th: { fontSize: 9, bold: true, fillColor: c.thFill, color: c.th },
  td: { fontSize: 9 },
  pre: { fontSize: 8, marginTop: 6, marginBottom: 6, background: c.preBg },
  code: { fontSize: 8 },
  blockquote: { italics: true, marginLeft: 12, color: c.quote },
} as const;

const DROPPED_TAGS = [
  "img",
  "picture",
  "source",
  "svg",
  "math",
  "video",
  "audio",
  "iframe",
  "frame",
  "object",
  "embed",
  "link",
  "style",
  "base",
  "form",
  "input",
  "meta",
];
const DROPPED_ATTRIBUTES = ["src", "srcset", "style", "background", "poster", "xlink:href", "class", "id"];

/** The text as clean HTML: GitHub rules, a single line break is no break, nothing that loads anything. */
export function pdfHtml(markdown: string, window: Window): string {
  const html = marked.parse(markdown, { gfm: true, breaks: false, async: false });
  const purify = DOMPurify(window as unknown as Parameters<typeof DOMPurify>[0]);
  return purify.sanitize(html, { FORBID_TAGS: DROPPED_TAGS, FORBID_ATTR: DROPPED_ATTRIBUTES, ALLOWED_URI_REGEXP: /^(?:https?:|mailto:)/i });
}

/**
 * Helvetica's encoding holds the Latin-1 letters and a few signs; any other
 * character (emoji, other scripts) would come out as a wrong glyph, so it is
 * written as "?" instead.
 */
const WIN_ANSI_EXTRA = "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ";
export function helveticaText(s: string): string {
  return Array.from(s, (ch) => {
    const code = ch.codePointAt(0)!;
    return code < 0x100 || WIN_ANSI_EXTRA.includes(ch) ? ch : "?";
  }).join("");
}

function mapText(node: unknown): unknown {
  if (typeof node === "string") return helveticaText(node);
  if (Array.isArray(node)) return node.map(mapText);
  if (node && typeof node === "object") {
    const out: Record<string, unknown> = {};
    for (const [k, v] of Object.entries(node))
      out[k] = k === "text" || k === "stack" || k === "ul" || k === "ol" || k === "table" || k === "body" ? mapText(v) : v;
    return out;
  }
  return node;
}

/** The footer of page i of n: "<name>  —  Page <i> of <n>". */
export const pdfFooterText = (name: string, page: number, pages: number) => `${name}  —  Page ${page} of ${pages}`;

/** The whole document definition of the text. */
export function pdfDefinition(markdown: string, name: string, window: Window): TDocumentDefinitions {
  const content = htmlToPdfmake(pdfHtml(markdown, window), { window, defaultStyles: PDF_STYLES, removeExtraBlanks: true, tableAutoSize: true }) as Content;
  return {
    pageSize: "A4",
    pageMargins: [40, 50, 40, 50],
    defaultStyle: { font: "Helvetica", fontSize: 10, lineHeight: 1.4 },
    content: mapText(content) as Content,
    footer: (page: number, pages: number) => ({
      text: helveticaText(pdfFooterText(name, page, pages)),
      alignment: "center",
      fontSize: 7,
      color: c.footer,
      margin: [40, 20, 40, 0],
    }),
  };
}

/** The PDF file of the text. */
export async function pdfBlob(markdown: string, name: string): Promise<Blob> {
  const [built, { default: helvetica }] = await Promise.all([import("pdfmake/build/pdfmake"), import("pdfmake/build/standard-fonts/Helvetica")]);
  // The browser build is one object, which bundlers hand over as the default export.
  const pdfMake = built.default ?? built;
  pdfMake.addFontContainer(helvetica);
  return pdfMake.createPdf(pdfDefinition(markdown, name, window)).getBlob();
}
