// An accent used as text: the accent's own hue moved toward the theme's
// text colour just far enough to read on the theme's grounds.

type Rgb = readonly [number, number, number];

function rgb(hex: string): Rgb {
  const n = Number.parseInt(hex.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

function hex([r, g, b]: Rgb): string {
  return `#${[r, g, b].map((c) => Math.round(c).toString(16).padStart(2, "0")).join("")}`.toUpperCase();
}

/** `share` of `a` (0..1) mixed with `b`, channel by channel. */
function mix(a: Rgb, b: Rgb, share: number): Rgb {
  return [0, 1, 2].map((i) => a[i]! * share + b[i]! * (1 - share)) as unknown as Rgb;
}

function luminance(c: Rgb): number {
  const lin = (v: number) => {
    const s = v / 255;
    return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(c[0]) + 0.7152 * lin(c[1]) + 0.0722 * lin(c[2]);
}

/** The contrast ratio of two opaque colours (hex), 1..21. */
export function contrastRatio(a: string, b: string): number {
  const [hi, lo] = [luminance(rgb(a)), luminance(rgb(b))].sort((x, y) => y - x);
  return (hi! + 0.05) / (lo! + 0.05);
}

/** `share` % of the accent (hex) mixed with `toward` (hex). */
export function toneAt(accent: string, toward: string, share: number): string {
  return hex(mix(rgb(accent), rgb(toward), share / 100));
}

/**
 * The largest share (in %, steps of 1) of the accent mixed with `toward`
 * (the theme's text colour) that reaches `minimum` on every ground (hex); a
 * ground tinted with the accent itself (the way badges and chips are drawn)
 * counts as a ground. 0 when only `toward` itself does.
 */
export function readableShare(accent: string, toward: string, grounds: readonly string[], minimum = 4.5, tint = 0.14): number {
  const all = grounds.flatMap((g) => [g, toneAt(accent, g, tint * 100)]);
  for (let share = 100; share > 0; share -= 1) {
    const tone = toneAt(accent, toward, share);
    if (all.every((g) => contrastRatio(tone, g) >= minimum)) return share;
  }
  return 0;
}

/** The accent as readable text on the grounds: the nearest tone of it that reads (see readableShare). */
export function readableTone(accent: string, toward: string, grounds: readonly string[], minimum = 4.5): string {
  return toneAt(accent, toward, readableShare(accent, toward, grounds, minimum));
}
