// The Word document of a Markdown text, from the paragraphs of wordModel.ts.
// Loaded with the Word library on the first Word export only.
import { AlignmentType, BorderStyle, Document, HeadingLevel, LevelFormat, Packer, Paragraph, ShadingType, TextRun } from "docx";
import { wordColors } from "../../../frame/design";
import { wordParagraphs, type Run, type WordParagraph } from "./wordModel";

export const NUMBERING = "default-numbering";
const MARGIN = 720;
const CODE_FONT = "Courier New";

function run(r: Run): TextRun {
  switch (r.style) {
    case "bold":
      return new TextRun({ text: r.text, bold: true });
    case "italic":
      return new TextRun({ text: r.text, italics: true });
    case "code":
      return new TextRun({ text: r.text, font: CODE_FONT, size: 18, color: wordColors.inlineCode });
    case "plain":
      return new TextRun({ text: r.text });
  }
}

const HEADINGS = {
  1: { heading: HeadingLevel.HEADING_1, spacing: { before: 240, after: 120 } },
  2: { heading: HeadingLevel.HEADING_2, spacing: { before: 200, after: 100 } },
  3: { heading: HeadingLevel.HEADING_3, spacing: { before: 160, after: 80 } },
} as const;

function paragraph(p: WordParagraph): Paragraph {
  switch (p.kind) {
    case "code":
      return new Paragraph({
        spacing: { before: 0, after: 0 },
        children: [
          new TextRun({
            text: p.text === "" ? " " : p.text,
            font: CODE_FONT,
            size: 18,
            color: wordColors.code,
            shading: { type: ShadingType.CLEAR, color: "auto", fill: wordColors.codeShade },
          }),
        ],
      });
    case "heading":
      return new Paragraph({ ...HEADINGS[p.level], children: [new TextRun(p.text)] });
    case "rule":
      return new Paragraph({
        border: { bottom: { style: BorderStyle.SINGLE, size: 1, color: wordColors.rule, space: 1 } },
        spacing: { before: 120, after: 120 },
      });
    case "quote":
      return new Paragraph({
        indent: { left: 400 },
        border: { left: { style: BorderStyle.SINGLE, size: 6, color: wordColors.quoteBorder, space: 8 } },
        spacing: { before: 60, after: 60 },
        children: [new TextRun({ text: p.text, italics: true, color: wordColors.quote })],
      });
    case "bullet":
      return new Paragraph({ bullet: { level: 0 }, spacing: { before: 40, after: 40 }, children: p.runs.map(run) });
    case "numbered":
      return new Paragraph({ numbering: { reference: NUMBERING, level: 0 }, spacing: { before: 40, after: 40 }, children: p.runs.map(run) });
    case "empty":
      return new Paragraph({});
    case "text":
      return new Paragraph({ spacing: { before: 60, after: 60 }, children: p.runs.map(run) });
  }
}

/** The Word document: one section with 720-twip margins and the one numbering definition. */
export function wordDocument(markdown: string): Document {
  return new Document({
    numbering: {
      config: [{ reference: NUMBERING, levels: [{ level: 0, format: LevelFormat.DECIMAL, text: "%1.", alignment: AlignmentType.START }] }],
    },
    sections: [
      { properties: { page: { margin: { top: MARGIN, right: MARGIN, bottom: MARGIN, left: MARGIN } } }, children: wordParagraphs(markdown).map(paragraph) },
    ],
  });
}

export function wordBlob(markdown: string): Promise<Blob> {
  return Packer.toBlob(wordDocument(markdown));
}
