// Where a text is highlighted: long texts in a worker, so that the page
// stays responsive; short ones, and every text where no worker can run, on
// the page's thread once the highlighter has loaded.
import { prismLanguage } from "./languages";
import { plainLines, type TokenLine } from "./tokenLines";

/** Texts from this many characters on are highlighted in the worker. */
const WORKER_FROM = 40_000;

type Waiting = { resolve: (lines: TokenLine[]) => void; reject: (e: unknown) => void };

let worker: Worker | null | undefined;
let nextId = 0;
const waiting = new Map<number, Waiting>();

function failAll(reason: unknown) {
  for (const w of waiting.values()) w.reject(reason);
  waiting.clear();
}

function startWorker(): Worker | null {
  if (worker !== undefined) return worker;
  if (typeof Worker === "undefined") return (worker = null);
  try {
    worker = new Worker(new URL("./highlight.worker.ts", import.meta.url), { type: "module" });
  } catch {
    return (worker = null);
  }
  worker.onmessage = (e: MessageEvent<{ id: number; text?: string; error?: string }>) => {
    const w = waiting.get(e.data.id);
    waiting.delete(e.data.id);
    if (e.data.text !== undefined) w?.resolve(e.data.text.split("\n"));
    else w?.reject(new Error(e.data.error ?? "highlighting failed"));
  };
  worker.onerror = (e) => {
    // A worker that cannot start leaves every text to the page's thread.
    worker?.terminate();
    worker = null;
    failAll(e);
  };
  return worker;
}

function inWorker(code: string, language: string): Promise<TokenLine[]> | null {
  const w = startWorker();
  if (!w) return null;
  const id = nextId++;
  return new Promise((resolve, reject) => {
    waiting.set(id, { resolve, reject });
    w.postMessage({ id, code, language });
  });
}

const onThread = (code: string, language: string) => import("./highlighter").then((m) => m.highlightLines(code, language));

// The last few answers, so that going back to a file draws it highlighted at
// once. Keyed by the text itself beside its language: a key joined from the
// two would be a new string of the text's length on every look-up, copied
// and hashed afresh, where the text keeps the hash worked out the first time.
const recent = new Map<string, { language: string; lines: TokenLine[] }>();
const RECENT = 8;

function recentLines(code: string, language: string): TokenLine[] | undefined {
  const known = recent.get(code);
  return known?.language === language ? known.lines : undefined;
}

/** A text's highlighted lines, if they were worked out lately. */
export function recentlyHighlighted(code: string, languageId: string): TokenLine[] | undefined {
  return recentLines(code, prismLanguage(languageId));
}

/** A text cut into highlighted lines; plain lines for a language the highlighter does not know. */
export async function highlight(code: string, languageId: string): Promise<TokenLine[]> {
  const language = prismLanguage(languageId);
  if (language === "text") return plainLines(code);
  const known = recentLines(code, language);
  if (known) return known;
  const lines = await ((code.length >= WORKER_FROM ? inWorker(code, language)?.catch(() => onThread(code, language)) : null) ?? onThread(code, language));
  recent.delete(code);
  recent.set(code, { language, lines });
  if (recent.size > RECENT) recent.delete(recent.keys().next().value!);
  return lines;
}
