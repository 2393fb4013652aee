// The print-only rules of the brief editor: only the printable area prints.
export const PRINT_STYLES_ID = "druvo-print-styles";
export const PRINTABLE_ID = "druvo-brief-printable";
export const NO_PRINT = "no-print";
export const METRIC_CARD = "druvo-metric-card";
export const TABLE_WRAP = "druvo-table-wrap";
export const SECTION_HEADING = "druvo-section-heading";

export const PRINT_RULES = `@media print {
  body * { visibility: hidden !important; }
  #${PRINTABLE_ID}, #${PRINTABLE_ID} * { visibility: visible !important; }
  #${PRINTABLE_ID} { position: absolute !important; left: 0 !important; top: 0 !important; width: 100% !important; margin: 0 !important; }
  .${NO_PRINT} { display: none !important; }
  .${METRIC_CARD}, .${TABLE_WRAP} { break-inside: avoid; page-break-inside: avoid; }
  #${PRINTABLE_ID} h1, #${PRINTABLE_ID} h2, #${PRINTABLE_ID} h3, .${SECTION_HEADING} { break-after: avoid; page-break-after: avoid; }
}`;

/** Adds the print rules to the document's head once; an element with their id already there is left alone. */
export function installPrintStyles(doc: Document = document): void {
  if (doc.getElementById(PRINT_STYLES_ID)) return;
  const style = doc.createElement("style");
  style.id = PRINT_STYLES_ID;
  style.textContent = PRINT_RULES;
  doc.head.appendChild(style);
}
