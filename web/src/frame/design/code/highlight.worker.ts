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
    self.postMessage({ id, lines: await highlightLines(code, language) });
  } catch (err) {
    self.postMessage({ id, error: String(err) });
  }
};
