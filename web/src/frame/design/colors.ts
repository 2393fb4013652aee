// Colours that come from data, checked before they reach a style.

const SHORT_HEX = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/i;
const LONG_HEX = /^#[0-9a-f]{6}$/i;

/**
 * `value` as a six-digit hex colour ("#abc" widened to "#aabbcc"), else
 * `fallback`. Always six digits, so callers may append two alpha digits for
 * a tint; colours that already carry alpha, names and any other CSS text
 * (which could smuggle url(...) or more declarations into a style) give the
 * fallback.
 */
export function safeColor(value: unknown, fallback: string): string {
  if (typeof value !== "string") return fallback;
  if (LONG_HEX.test(value)) return value;
  const short = SHORT_HEX.exec(value);
  return short ? `#${short[1]}${short[1]}${short[2]}${short[2]}${short[3]}${short[3]}` : fallback;
}
