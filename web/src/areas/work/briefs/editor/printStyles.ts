// The print-only rules of the brief editor: only the printable area prints.
import { METRIC_CARD, SECTION_HEADING, TABLE_WRAP } from "../../../../frame/page";

export const PRINT_STYLES_ID = "druvo-print-styles";
export const PRINTABLE_ID = "druvo-brief-printable";
export const NO_PRINT = "no-print";

// The app's frame scrolls inside fixed-height boxes and is wider than paper;
// in print everything else is taken out, and every box that holds the
// printable area lets it run on over as many pages as it needs. The area
// then stands alone in the flow, at the top left at full width.
export const PRINT_RULES = `@media print {
  @page { margin: 14mm; }
  html, body { background: white !important; height: auto !important; overflow: visible !important; }
  body *:not(#${PRINTABLE_ID}):not(#${PRINTABLE_ID} *):not(:has(#${PRINTABLE_ID})) { display: none !important; }
  :has(#${PRINTABLE_ID}) { display: block !important; overflow: visible !important; width: auto !important; min-width: 0 !important; height: auto !important; min-height: 0 !important; max-height: none !important; padding: 0 !important; margin: 0 !important; position: static !important; }
  body * { visibility: hidden !important; }
  #${PRINTABLE_ID}, #${PRINTABLE_ID} * { visibility: visible !important; }
  #${PRINTABLE_ID} { position: static !important; width: 100% !important; max-width: none !important; box-sizing: border-box !important; padding: 0 !important; margin: 0 !important; box-shadow: none !important; border-radius: 0 !important; }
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
