// What the page sweep checks inside the client's page: readable controls,
// a shell no wider than the window, no error card, no console error, and
// axe-core's WCAG 2.1 A and AA rules (sweepAxe, with axe's own source put
// in front of this script).
// Plain script, no imports: the window test puts it in front of each page
// function it runs, and page_sweep.test.mjs loads its pure part in Node.

// ---- colours (pure) ----

// A computed CSS colour as {r, g, b, a} with channels 0..255 and alpha
// 0..1; null for what is no plain colour.
function parseColor(text) {
  const s = String(text).trim().toLowerCase();
  if (s === "transparent") return { r: 0, g: 0, b: 0, a: 0 };
  let m = /^rgba?\(\s*([\d.]+)[\s,]+([\d.]+)[\s,]+([\d.]+)(?:\s*[,/]\s*([\d.]+)(%?))?\s*\)$/.exec(s);
  if (m) {
    const a = m[4] === undefined ? 1 : m[5] === "%" ? Number(m[4]) / 100 : Number(m[4]);
    return { r: Number(m[1]), g: Number(m[2]), b: Number(m[3]), a };
  }
  // color-mix() and friends compute to color(srgb r g b / a), channels 0..1.
  m = /^color\(srgb\s+([\d.e-]+)\s+([\d.e-]+)\s+([\d.e-]+)(?:\s*\/\s*([\d.]+)(%?))?\s*\)$/.exec(s);
  if (m) {
    const a = m[4] === undefined ? 1 : m[5] === "%" ? Number(m[4]) / 100 : Number(m[4]);
    return { r: Number(m[1]) * 255, g: Number(m[2]) * 255, b: Number(m[3]) * 255, a };
  }
  return null;
}

// Every plain colour named in a background image (the stops of a gradient).
function colorsIn(image) {
  const found = String(image).match(/rgba?\([^)]*\)|color\(srgb[^)]*\)/gi) || [];
  return found.map(parseColor).filter((c) => c !== null);
}

// `top` painted over the opaque colour `bottom`.
function over(top, bottom) {
  const a = top.a;
  return { r: top.r * a + bottom.r * (1 - a), g: top.g * a + bottom.g * (1 - a), b: top.b * a + bottom.b * (1 - a), a: 1 };
}

// The opaque colour seen through `layers` (nearest first) over `canvas`.
function flatten(layers, canvas) {
  let seen = canvas;
  for (let i = layers.length - 1; i >= 0; i -= 1) seen = over(layers[i], seen);
  return seen;
}

function channel(v) {
  const c = v / 255;
  return c <= 0.04045 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
}

function luminance(c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

// The contrast of two opaque colours, 1..21.
function contrastRatio(x, y) {
  const [hi, lo] = [luminance(x), luminance(y)].sort((p, q) => q - p);
  return (hi + 0.05) / (lo + 0.05);
}

// The lowest contrast of text `fg` (alpha scaled by `opacity`) against each
// of the backgrounds it may stand on, each given as its layers nearest
// first over `canvas`.
function worstContrast(fg, backgrounds, canvas, opacity) {
  let worst = Infinity;
  let against = null;
  for (const layers of backgrounds) {
    const bg = flatten(layers, canvas);
    const text = over({ ...fg, a: fg.a * opacity }, bg);
    const ratio = contrastRatio(text, bg);
    if (ratio < worst) {
      worst = ratio;
      against = bg;
    }
  }
  return { ratio: worst, background: against };
}

// Every combination of one colour per layer group: a gradient layer
// stands for each of its stops.
function backgroundChoices(groups) {
  let out = [[]];
  for (const group of groups) {
    const next = [];
    for (const partial of out) for (const c of group) next.push([...partial, c]);
    out = next.slice(0, 64);
  }
  return out;
}

function colorText(c) {
  if (!c) return "?";
  const rgb = `${Math.round(c.r)}, ${Math.round(c.g)}, ${Math.round(c.b)}`;
  return c.a < 1 ? `rgba(${rgb}, ${Math.round(c.a * 100) / 100})` : `rgb(${rgb})`;
}

// ---- the page (DOM) ----

const sweepMinimumContrast = 4.5;

// What falls short of the minimum by the design's own choice wherever it is
// used; reported on every run, not failed, until the design changes: text
// colours of the tokens (as computed, on any background or on the one
// named), and controls dimmed on purpose while inactive. Anything else below
// the minimum fails.
const sweepKnownShortfalls = [
  { why: "muted text (light)", text: "rgba(15, 14, 13, 0.42)" },
  { why: "muted text (dark)", text: "rgba(245, 241, 232, 0.38)" },
  { why: "brand blue text", text: "rgb(47, 111, 237)" },
  { why: "cream on brand blue", text: "rgb(245, 241, 232)", on: "rgb(47, 111, 237)" },
  { why: "cream on the review coral", text: "rgb(245, 241, 232)", on: "rgb(212, 90, 63)" },
  { why: "coral text", text: "rgb(255, 107, 74)" },
  { why: "an offline agent's chip, dimmed", within: '[data-testid="agent-chip"]' },
  { why: "a switched-off escalation level, dimmed", within: '.settings-level[data-enabled="false"]' },
];

// The known shortfall a finding is, or null.
function sweepKnownShortfall(el, worst) {
  const found = sweepKnownShortfalls.find((k) =>
    k.within
      ? el.closest(k.within) !== null
      : worst.opacity === 1 && k.text === colorText(worst.fg) && (k.on === undefined || k.on === colorText(worst.background)),
  );
  return found ? found.why : null;
}

function installSweepWatch() {
  if (window.__sweepWatch) return;
  const seen = [];
  const text = (args) =>
    args
      .map((a) =>
        a instanceof Error
          ? `${a.name}: ${a.message}`
          : typeof a === "string"
            ? a
            : (() => {
                try {
                  return JSON.stringify(a);
                } catch {
                  return String(a);
                }
              })(),
      )
      .join(" ");
  const original = console.error.bind(console);
  console.error = (...args) => {
    seen.push(text(args).slice(0, 400));
    original(...args);
  };
  window.addEventListener("error", (e) => seen.push(`uncaught: ${e.message}`));
  window.addEventListener("unhandledrejection", (e) => seen.push(`unhandled rejection: ${text([e.reason])}`));
  window.__sweepWatch = { take: () => seen.splice(0, seen.length) };
}

function sweepDescribe(el) {
  const name =
    el.getAttribute("aria-label") ||
    el.getAttribute("data-testid") ||
    el.getAttribute("placeholder") ||
    el.getAttribute("title") ||
    (el.tagName === "SELECT" ? el.selectedOptions[0]?.textContent : el.textContent) ||
    el.getAttribute("name") ||
    "";
  const kind = el.tagName.toLowerCase() + (el.tagName === "INPUT" ? `[${el.type}]` : "");
  return `${kind} "${name.trim().replace(/\s+/g, " ").slice(0, 60)}"`;
}

function sweepRendered(el) {
  if (el.getClientRects().length === 0) return false;
  const style = getComputedStyle(el);
  return style.visibility === "visible" && !el.closest('[aria-hidden="true"], [inert]');
}

// The element's own effective opacity: its own and its ancestors'.
function sweepOpacity(el) {
  let o = 1;
  for (let e = el; e; e = e.parentElement) o *= Number(getComputedStyle(e).opacity);
  return o;
}

// The background layers behind the element's text, nearest first, ending
// at the first opaque one; a gradient layer lists its stops.
function sweepBackgroundGroups(el) {
  const groups = [];
  for (let e = el; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    const stops = colorsIn(style.backgroundImage);
    if (stops.length > 0) groups.push(stops);
    const bg = parseColor(style.backgroundColor);
    if (bg && bg.a > 0) {
      groups.push([bg]);
      if (bg.a >= 1 && stops.length === 0) break;
    }
  }
  return groups;
}

function sweepCanvas() {
  const dark = getComputedStyle(document.documentElement).colorScheme.includes("dark");
  return dark ? { r: 18, g: 18, b: 18, a: 1 } : { r: 255, g: 255, b: 255, a: 1 };
}

// Whether an ancestor scrolls sideways itself: a page may scroll its own
// wide table, and what it holds may run past the window's edge.
function sweepInSidewaysScroller(el) {
  for (let e = el.parentElement; e && e !== document.body; e = e.parentElement) {
    if (e.matches('[data-testid="page-area"]')) return false;
    const x = getComputedStyle(e).overflowX;
    if ((x === "auto" || x === "scroll") && e.scrollWidth > e.clientWidth + 1) return true;
  }
  return false;
}

// Where the content of `box` reaches past its right edge: the outermost
// elements that do, with their widths.
function sweepOverflowing(box) {
  const edge = box.getBoundingClientRect().left + box.clientWidth + 1;
  const past = (el) => el.getBoundingClientRect().width > 0 && el.getBoundingClientRect().right > edge;
  const found = [];
  for (const el of box.querySelectorAll("*")) {
    if (found.length >= 3) break;
    if (!past(el) || (el.parentElement !== box && past(el.parentElement))) continue;
    const id = el.getAttribute("data-testid") || el.getAttribute("aria-label") || String(el.className || "").split(" ")[0];
    found.push(`${el.tagName.toLowerCase()}${id ? ` "${id}"` : ""} (${Math.round(el.getBoundingClientRect().width)}px wide)`);
  }
  return found.join(", ");
}

// A system colour keyword's value under the element's colour scheme.
function sweepSystemColor(el, keyword) {
  const probe = document.createElement("div");
  probe.style.cssText = `position:absolute;width:1px;height:1px;background-color:${keyword};color-scheme:${getComputedStyle(el).colorScheme}`;
  document.body.appendChild(probe);
  const c = parseColor(getComputedStyle(probe).backgroundColor);
  probe.remove();
  return c;
}

// Whether the platform paints the control's box itself (with its field
// colour), whatever its CSS background says: a select box always, a button
// left with the default button face.
function sweepNativelyDrawn(el) {
  const style = getComputedStyle(el);
  if ((style.appearance || style.webkitAppearance || "auto") === "none") return false;
  if (el.tagName === "SELECT") return true;
  if (el.tagName !== "BUTTON" || style.backgroundImage !== "none") return false;
  return colorText(parseColor(style.backgroundColor)) === colorText(sweepSystemColor(el, "ButtonFace"));
}

// The lowest contrast of a control's text (its own colour, faded by its
// opacity) to what it stands on, or null when it shows no text.
function sweepWorstContrast(el) {
  const canvas = sweepCanvas();
  if (el.tagName === "BUTTON" && el.textContent.trim() === "") return null;
  const fg = parseColor(getComputedStyle(el).color);
  const opacity = sweepOpacity(el);
  if (!fg || opacity === 0) return null;
  const field = sweepNativelyDrawn(el) ? sweepSystemColor(el, "Field") : null;
  const backgrounds = field ? [[field]] : backgroundChoices(sweepBackgroundGroups(el));
  return { ...worstContrast(fg, backgrounds, canvas, opacity), fg, opacity };
}

const sweepControls =
  'input:not([type="hidden"]):not([type="checkbox"]):not([type="radio"]):not([type="range"]):not([type="color"]):not([type="file"]), textarea, select, button';

// What is wrong with the page as it stands, each finding naming the element
// and the figure; apart, the known shortfalls of the design's tokens.
function sweepFindings() {
  const out = [];
  const knownOut = [];
  const width = window.innerWidth;
  for (const card of document.querySelectorAll('[data-testid="page-error"], [data-testid="drawer-error"]')) {
    out.push(`error card: ${card.innerText.trim().replace(/\s+/g, " ").slice(0, 200)}`);
  }
  const root = document.documentElement;
  if (root.scrollWidth > width + 1) out.push(`the document is ${root.scrollWidth}px wide in a ${width}px window`);
  const area = document.querySelector('[data-testid="page-area"]');
  if (area && area.scrollWidth > area.clientWidth + 1) {
    out.push(`the page area scrolls sideways: ${area.scrollWidth}px of content in ${area.clientWidth}px, past its edge: ${sweepOverflowing(area)}`);
  }
  for (const panel of document.querySelectorAll('[role="dialog"]')) {
    if (!sweepRendered(panel)) continue;
    const r = panel.getBoundingClientRect();
    if (r.right > width + 1 || r.left < -1)
      out.push(`dialog "${panel.getAttribute("aria-label") || ""}" spans ${Math.round(r.left)}..${Math.round(r.right)}px in a ${width}px window`);
    if (panel.scrollWidth > panel.clientWidth + 1)
      out.push(
        `dialog "${panel.getAttribute("aria-label") || ""}" scrolls sideways: ${panel.scrollWidth}px of content in ${panel.clientWidth}px, past its edge: ${sweepOverflowing(panel)}`,
      );
  }
  for (const el of document.querySelectorAll(sweepControls)) {
    if (el.disabled || !sweepRendered(el)) continue;
    const r = el.getBoundingClientRect();
    if (r.right > width + 1 && !sweepInSidewaysScroller(el))
      out.push(`${sweepDescribe(el)} is cut off: its right edge is at ${Math.round(r.right)}px in a ${width}px window`);
    const worst = sweepWorstContrast(el);
    if (worst && worst.ratio < sweepMinimumContrast) {
      const known = sweepKnownShortfall(el, worst);
      (known ? knownOut : out).push(
        `${known ? `${known}: ` : ""}${sweepDescribe(el)}: contrast ${worst.ratio.toFixed(2)}:1 (text ${colorText(worst.fg)}${worst.opacity < 1 ? ` at opacity ${worst.opacity.toFixed(2)}` : ""} on ${colorText(worst.background)}), below ${sweepMinimumContrast}:1`,
      );
    }
  }
  for (const e of window.__sweepWatch ? window.__sweepWatch.take() : []) out.push(`console error: ${e}`);
  return { findings: [...new Set(out)], known: [...new Set(knownOut)] };
}

// ---- the accessibility rules (axe-core, put in front of this script) ----

// The WCAG 2.1 A and AA rules; a finding of these impacts fails.
const sweepAxeTags = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"];
const sweepAxeFailing = ["serious", "critical"];

// "#7b7872" as the colour text the known shortfalls name.
function sweepHexColor(hex) {
  const m = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(String(hex));
  return m ? colorText({ r: parseInt(m[1], 16), g: parseInt(m[2], 16), b: parseInt(m[3], 16), a: 1 }) : null;
}

// The element a finding's node stands for (through open shadow roots).
function sweepAxeElement(node) {
  let scope = document;
  let el = null;
  for (const selector of node.target) {
    el = scope.querySelector(Array.isArray(selector) ? selector[0] : selector);
    if (!el) return null;
    scope = el.shadowRoot || el;
  }
  return el;
}

// The known shortfall a colour-contrast finding is, or null: the text's
// own computed colour (and the background axe found) as the sweep's list
// names them.
function sweepAxeKnown(node, el) {
  const data = (node.any[0] && node.any[0].data) || {};
  if (!el) return null;
  return sweepKnownShortfall(el, {
    fg: parseColor(getComputedStyle(el).color),
    opacity: sweepOpacity(el),
    background: parseColor(sweepHexColor(data.bgColor)),
  });
}

function sweepAxeDetail(rule, node, el) {
  const data = (node.any[0] && node.any[0].data) || {};
  if (rule === "color-contrast" && data.contrastRatio) {
    const opacity = el ? sweepOpacity(el) : 1;
    const own = el ? ` as ${colorText(parseColor(getComputedStyle(el).color))}${opacity < 1 ? ` at opacity ${opacity.toFixed(2)}` : ""}` : "";
    return `contrast ${data.contrastRatio}:1 (text ${data.fgColor}${own} on ${data.bgColor}, ${data.fontSize} ${data.fontWeight}), needs ${data.expectedContrastRatio}`;
  }
  const summary = String(node.failureSummary || "")
    .split("\n")
    .slice(1)
    .map((l) => l.trim())
    .filter(Boolean);
  return summary.slice(0, 2).join("; ");
}

// axe's answer for the document with its colours at rest: a fade or slide
// still running is finished, a pulse that never ends is held at its start
// until the rules have run, and so is a pulse a script steps (its
// data-pulse-step back at 0, its clock resting with the page's motion).
async function sweepAxeAtRest() {
  const held = [];
  for (const a of document.getAnimations()) {
    if (a.playState !== "running") continue;
    if (a.effect && a.effect.getComputedTiming().endTime === Infinity) {
      a.pause();
      a.currentTime = 0;
      held.push(a);
    } else a.finish();
  }
  // After the animations: the resting motion pauses them where they stand.
  const root = document.documentElement;
  const motion = root.getAttribute("data-motion");
  root.setAttribute("data-motion", "paused");
  for (const el of document.querySelectorAll("[data-pulse-step]")) el.setAttribute("data-pulse-step", "0");
  try {
    return await axe.run(document, { runOnly: { type: "tag", values: sweepAxeTags }, resultTypes: ["violations"] });
  } finally {
    for (const a of held) a.play();
    if (motion === null) root.removeAttribute("data-motion");
    else root.setAttribute("data-motion", motion);
  }
}

// Runs axe over the whole document: the serious and critical findings
// ("<rule>: <element>: <what>"), and apart the contrast findings that are
// the design's known shortfalls.
async function sweepAxe() {
  if (typeof axe === "undefined") return { error: "axe-core is not in the page" };
  // A page fade that starts while the rules run (a finished leave lets the
  // next page enter) spoils the colours they read: settle and run again.
  let faded = false;
  const onStart = (e) => {
    if (e.target.matches && e.target.matches(".druvo-page-leave, .druvo-page-enter")) faded = true;
  };
  document.addEventListener("animationstart", onStart, true);
  let result;
  try {
    for (let tries = 0; ; tries += 1) {
      faded = false;
      result = await sweepAxeAtRest();
      if (!faded || tries === 2) break;
      await sweepSettle(5000);
    }
  } finally {
    document.removeEventListener("animationstart", onStart, true);
  }
  const out = [];
  const knownOut = [];
  for (const rule of result.violations) {
    for (const node of rule.nodes) {
      const impact = node.impact || rule.impact;
      if (!sweepAxeFailing.includes(impact)) continue;
      const el = sweepAxeElement(node);
      const what = `${rule.id}: ${el ? sweepDescribe(el) : node.target.join(" ")} ${String(node.html).replace(/\s+/g, " ").slice(0, 120)}: ${sweepAxeDetail(rule.id, node, el)}`;
      const known = rule.id === "color-contrast" ? sweepAxeKnown(node, el) : null;
      (known ? knownOut : out).push(known ? `${known}: ${what}` : what);
    }
  }
  return { findings: [...new Set(out)], known: [...new Set(knownOut)] };
}

// Whether the page area's page is still fading out or in: it carries the
// fade's class, an animation runs on it, or it is not yet fully opaque.
function sweepPageFading() {
  const page = document.querySelector('[data-testid="page-area"] > [data-page]');
  if (!page) return false;
  if (page.matches(".druvo-page-leave, .druvo-page-enter")) return true;
  if (document.getAnimations().some((a) => a.playState === "running" && a.effect && a.effect.target === page)) return true;
  return Number(getComputedStyle(page).opacity) < 1;
}

// Waits until the page shows no loading placeholder, has finished fading in
// and its text has not changed for a few polls in a row; bounded.
async function sweepSettle(limitMs) {
  const until = Date.now() + limitMs;
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  let last = null;
  let steady = 0;
  while (Date.now() < until) {
    const loading = document.querySelector('[data-testid="page-placeholder"], .druvo-pulse-block, svg[aria-label="Loading"]');
    const fading = sweepPageFading();
    const text = document.body.innerText;
    if (!loading && !fading && text === last) steady += 1;
    else steady = 0;
    if (steady >= 3) return true;
    last = text;
    await sleep(250);
  }
  return false;
}

if (typeof module !== "undefined") {
  module.exports = { parseColor, colorsIn, over, flatten, contrastRatio, worstContrast, backgroundChoices, sweepHexColor };
}
