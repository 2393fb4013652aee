import { palette } from "./palette";

export type PatternKind = 0 | 1 | 2 | 3 | 4 | 5;

const accents = [palette.yellow, palette.blue, palette.lilac, palette.green, palette.coral, palette.pink, palette.amber] as const;

/** The avatar hash: h = 7, then h = h * 31 + unit, kept as an unsigned 32-bit number. */
export function patternHash(id: string): number {
  let h = 7;
  for (const ch of id) {
    // by code point, using the first UTF-16 unit of each
    h = (Math.imul(h, 31) + ch.charCodeAt(0)) >>> 0;
  }
  return h;
}

export function patternFor(id: string): { hash: number; kind: PatternKind; accent: string } {
  const hash = patternHash(id);
  return {
    hash,
    kind: (hash % 6) as PatternKind,
    accent: accents[(hash >>> 3) % 7],
  };
}
