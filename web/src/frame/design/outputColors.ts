// Fixed colours of what the program writes for readers outside the
// interface (the HTML page built from a document, PDF and Word exports) and
// of marks whose colour carries meaning (the review marks of code). They do
// not follow the theme: an exported file looks the same wherever it opens.

export const documentColors = {
  text: "#1a1a1a",
  h1: "#111",
  h2: "#222",
  h3: "#333",
  h4: "#444",
  rule: "#e5e5e5",
  paper: "#fff",
  codeBg: "#f4f4f5",
  preBg: "#f8f8f8",
  quoteBorder: "#7c3aed",
  quoteBg: "#faf5ff",
  quoteText: "#4c1d95",
  link: "#2563eb",
  evenRow: "#f9fafb",
  /** The grey page an SVG picture is centred on. */
  pictureBg: "#f8f8f8",
} as const;

export const pdfColors = {
  h1: "#111",
  h2: "#222",
  h3: "#333",
  h4: "#444",
  link: "#3b82f6",
  thFill: "#f0f0f0",
  th: "#333",
  preBg: "#f6f8fa",
  quote: "#555",
  footer: "#999",
} as const;

/** Word colours are written without "#". */
export const wordColors = {
  code: "2d2d2d",
  codeShade: "f5f5f5",
  rule: "cccccc",
  quote: "666666",
  quoteBorder: "3b82f6",
  inlineCode: "c7254e",
} as const;
