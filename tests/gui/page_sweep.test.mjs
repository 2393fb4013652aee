// The colour arithmetic of the page sweep's in-page script.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { test } from "node:test";

const require = createRequire(import.meta.url);
const { parseColor, colorsIn, flatten, contrastRatio, worstContrast, backgroundChoices, sweepHexColor } = require("./page_sweep.js");

const white = { r: 255, g: 255, b: 255, a: 1 };
const black = { r: 0, g: 0, b: 0, a: 1 };
const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 0.01, `${what}: ${actual} is not ${expected}`);

test("computed colours are read, what is no plain colour is null", () => {
  const cases = [
    ["rgb with commas", "rgb(245, 241, 232)", { r: 245, g: 241, b: 232, a: 1 }],
    ["rgba with alpha", "rgba(26, 26, 26, 0.5)", { r: 26, g: 26, b: 26, a: 0.5 }],
    ["space syntax with slash alpha", "rgb(10 20 30 / 25%)", { r: 10, g: 20, b: 30, a: 0.25 }],
    ["color-mix result", "color(srgb 1 0.5 0 / 0.5)", { r: 255, g: 127.5, b: 0, a: 0.5 }],
    ["transparent", "transparent", { r: 0, g: 0, b: 0, a: 0 }],
    ["a keyword", "currentcolor", null],
    ["a gradient", "linear-gradient(red, blue)", null],
  ];
  for (const [title, text, expected] of cases) assert.deepEqual(parseColor(text), expected, title);
});

test("gradient stops are found in a background image", () => {
  assert.deepEqual(colorsIn("linear-gradient(90deg, rgb(255, 0, 0) 0%, rgba(0, 0, 255, 0.5) 100%)"), [
    { r: 255, g: 0, b: 0, a: 1 },
    { r: 0, g: 0, b: 255, a: 0.5 },
  ]);
  assert.deepEqual(colorsIn("none"), []);
  assert.deepEqual(colorsIn('url("x.png")'), []);
});

test("contrast ratios", () => {
  const cases = [
    ["black on white is the maximum", black, white, 21],
    ["the same colour is 1", white, white, 1],
    ["order does not matter", white, black, 21],
    ["mid grey on white", { r: 119, g: 119, b: 119, a: 1 }, white, 4.48],
    ["cream text on the dark ink", { r: 245, g: 241, b: 232, a: 1 }, { r: 26, g: 26, b: 26, a: 1 }, 15.44],
  ];
  for (const [title, x, y, expected] of cases) near(contrastRatio(x, y), expected, title);
});

test("layers are flattened nearest first over the canvas", () => {
  const half = { r: 0, g: 0, b: 0, a: 0.5 };
  const cases = [
    ["no layer shows the canvas", [], white, white],
    ["an opaque layer hides what is below", [black, white], white, black],
    ["a half-transparent black over white is mid grey", [half], white, { r: 127.5, g: 127.5, b: 127.5, a: 1 }],
    ["two half layers over white", [half, half], white, { r: 63.75, g: 63.75, b: 63.75, a: 1 }],
    ["a transparent layer changes nothing", [{ ...black, a: 0 }], white, white],
  ];
  for (const [title, layers, canvas, expected] of cases) assert.deepEqual(flatten(layers, canvas), expected, title);
});

test("the worst contrast over every background a text may stand on", () => {
  const light = { r: 240, g: 240, b: 240, a: 1 };
  const cases = [
    ["light text on a light box is unreadable", light, [[white]], 1, 1.14],
    ["dark text on a light box reads", black, [[white]], 1, 21],
    ["faded text loses contrast", black, [[white]], 0.5, 3.98],
    ["a gradient is judged by its worst stop", white, backgroundChoices([[black, { r: 200, g: 200, b: 200, a: 1 }]]), 1, 1.67],
    ["transparent text has no contrast", black, [[white]], 0, 1],
  ];
  for (const [title, fg, backgrounds, opacity, expected] of cases) near(worstContrast(fg, backgrounds, white, opacity).ratio, expected, title);
});

test("one background per combination of gradient stops", () => {
  const [a, b, c] = [
    { r: 1, g: 0, b: 0, a: 1 },
    { r: 2, g: 0, b: 0, a: 1 },
    { r: 3, g: 0, b: 0, a: 1 },
  ];
  assert.deepEqual(backgroundChoices([]), [[]]);
  assert.deepEqual(backgroundChoices([[a, b], [c]]), [
    [a, c],
    [b, c],
  ]);
});

test("axe's hex colours read as the colour texts the known shortfalls name", () => {
  const cases = [
    ["the review coral", "#d45a3f", "rgb(212, 90, 63)"],
    ["upper case", "#2F6FED", "rgb(47, 111, 237)"],
    ["short hex is not axe's form", "#fff", null],
    ["missing", undefined, null],
  ];
  for (const [title, hex, expected] of cases) assert.equal(sweepHexColor(hex), expected, title);
});
