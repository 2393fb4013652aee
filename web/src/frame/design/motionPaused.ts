/**
 * Whether the page's motion rests now (the root's data-motion="paused", set
 * while nobody looks); what a timer animates holds still meanwhile.
 */
export function motionPaused(doc: Document = document): boolean {
  return doc.documentElement.getAttribute("data-motion") === "paused";
}
