// Highlights long texts away from the page's thread.
import { highlightLines } from "./highlighter";

export interface HighlightRequest {
  id: number;
  code: string;
  language: string;
}

self.onmessage = async (e: MessageEvent<HighlightRequest>) => {
  const { id, code, language } = e.data;
  try {
    // One string crosses far faster than many; no line holds a line break.
    self.postMessage({ id, text: (await highlightLines(code, language)).join("\n") });
  } catch (err) {
    self.postMessage({ id, error: String(err) });
  }
};
