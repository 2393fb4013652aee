import { readdirSync, readFileSync } from "node:fs";
import { join, relative, sep } from "node:path";
import ts from "typescript";

// The rules that keep controls and colours in the design system: outside
// frame/design no element takes the role of a kit control itself (the kit's
// Switch, Dialog, Drawer, Tabs, Menu and RadioGroup do), no page draws its own
// tick box or radio button (Checkbox, RadioGroup) or asks the platform's
// confirmation box (askToConfirm), no inline style carries a colour literal
// or reads a theme object (the kit's classes over the theme's CSS variables do),
// and no inline style sets a colour or the type to a fixed value: those go in
// a class; inline styles keep geometry and values that come from data.
// Beside the controls, the ways out of a page: a link to an outside page is
// the one `OutsideLink` (frame/page/shared), never a bare `target="_blank"`;
// a move to another tab goes through `navigateTo` or the page's `usePageNav`
// (frame/nav), never a hand-written `location.hash`. And failures: a user's
// action shows its failure (no empty `.catch` in an event handler, no mutation
// called with `void` there, which drops its rejection), and an error dropped
// on purpose elsewhere says why in a comment beside it.

const KIT_ROLES = new Set([
  "switch",
  "dialog",
  "alertdialog",
  "tab",
  "tablist",
  "tabpanel",
  "menu",
  "menubar",
  "menuitem",
  "menuitemcheckbox",
  "menuitemradio",
  "radio",
  "radiogroup",
]);
// The one outside link; the files that write the address themselves: the start
// turns a path address into its hash before the shell reads it, and the
// desktop's notifications stand below frame/nav and follow a banner's address.
const OUTSIDE_LINK_FILE = "frame/page/shared/OutsideLink.tsx";
const ADDRESS_WRITERS = new Set(["frame/boot/urlPrettifier.ts", "frame/desktop/notifications.ts"]);
const MUTATION_HOOKS = new Set(["useMutation", "useAction"]);
const KIT_INPUTS = new Set(["checkbox", "radio"]);
const PLATFORM_HOLDERS = new Set(["window", "globalThis", "self"]);
const THEME_OBJECTS = new Set(["t", "tokens", "theme", "themeTokens"]);
// The palette's entries that are no colour.
const PALETTE_FACES = new Set(["sans", "mono"]);
const VARIABLE_HELPERS = new Set(["themeVar", "accentVar"]);
const COLOUR_FUNCTION = /\b(?:rgba?|hsla?|hwb|lab|lch|oklab|oklch)\(/i;
const HEX_COLOUR = /#[0-9a-f]{3,8}\b/i;
const COLOUR_PROPERTY = /colou?r|background|border|outline|fill|stroke|shadow|caret|accent/i;
const NAMED_COLOURS = new Set(
  "white black red green blue yellow orange purple pink gray grey silver maroon navy teal olive lime aqua fuchsia brown gold indigo violet crimson coral salmon tomato".split(
    " ",
  ),
);

// Properties of colour and type: a fixed value of theirs belongs in a class.
const LOOK_PROPERTIES = new Set(
  (
    "color background backgroundColor backgroundImage border borderTop borderRight borderBottom borderLeft borderColor " +
    "borderTopColor borderRightColor borderBottomColor borderLeftColor outline outlineColor boxShadow textShadow fill stroke " +
    "caretColor accentColor font fontSize fontWeight fontFamily fontStyle letterSpacing textTransform lineHeight textDecoration"
  ).split(" "),
);

export interface ControlProblem {
  file: string;
  line: number;
  rule:
    | "role of a kit control"
    | "hand-made tick box or radio button"
    | "platform confirmation box"
    | "colour literal in an inline style"
    | "theme object in an inline style"
    | "fixed colour or type in an inline style"
    | "raw outside link"
    | "hand-written address change"
    | "failure dropped without a word"
    | "user's action fails silently";
  text: string;
}

/** Whether a style value is fixed in the code: a literal, a named variable of the design system, or a choice between such. */
function fixedValue(node: ts.Expression): boolean {
  if (ts.isParenthesizedExpression(node)) return fixedValue(node.expression);
  if (ts.isStringLiteralLike(node) || ts.isNumericLiteral(node)) return true;
  if (ts.isPrefixUnaryExpression(node) && ts.isNumericLiteral(node.operand)) return true;
  if (ts.isConditionalExpression(node)) return fixedValue(node.whenTrue) && fixedValue(node.whenFalse);
  if (ts.isPropertyAccessExpression(node) && ts.isIdentifier(node.expression) && node.expression.text === "palette") return true;
  if (ts.isCallExpression(node) && ts.isIdentifier(node.expression) && VARIABLE_HELPERS.has(node.expression.text)) {
    return node.arguments.every((arg) => ts.isStringLiteralLike(arg));
  }
  return false;
}

function namedColourIn(value: string): boolean {
  return value
    .toLowerCase()
    .split(/[^a-z]+/)
    .some((word) => NAMED_COLOURS.has(word));
}

/** Whether a string inside a style reads as a colour: a hex, a colour function, or a colour's name under a colour property. */
function colourLiteral(text: string, property: string | undefined): boolean {
  if (HEX_COLOUR.test(text) || COLOUR_FUNCTION.test(text)) return true;
  return property !== undefined && COLOUR_PROPERTY.test(property) && namedColourIn(text);
}

function propertyNameOf(node: ts.Node): string | undefined {
  for (let n: ts.Node | undefined = node.parent; n; n = n.parent) {
    if (ts.isPropertyAssignment(n)) return ts.isIdentifier(n.name) || ts.isStringLiteral(n.name) ? n.name.text : undefined;
    if (ts.isJsxExpression(n) || ts.isObjectLiteralExpression(n)) return undefined;
  }
  return undefined;
}

function styleProblems(style: ts.Expression, source: ts.SourceFile, file: string): ControlProblem[] {
  const found: ControlProblem[] = [];
  const report = (node: ts.Node, rule: ControlProblem["rule"]): void => {
    found.push({ file, line: source.getLineAndCharacterOfPosition(node.getStart(source)).line + 1, rule, text: node.getText(source) });
  };
  // A visitor returns nothing: forEachChild stops at the first child whose visit returns a value.
  const visit = (node: ts.Node): void => {
    if (ts.isStringLiteralLike(node) || ts.isTemplateHead(node) || ts.isTemplateMiddle(node) || ts.isTemplateTail(node)) {
      if (colourLiteral(node.text, propertyNameOf(node))) report(node, "colour literal in an inline style");
      return;
    }
    if (ts.isPropertyAccessExpression(node) && ts.isIdentifier(node.expression)) {
      const object = node.expression.text;
      if (THEME_OBJECTS.has(object)) return report(node, "theme object in an inline style");
      if (object === "palette" && !PALETTE_FACES.has(node.name.text)) return report(node, "colour literal in an inline style");
    }
    if (ts.isCallExpression(node)) {
      // The design system's variables, named: themeVar("fg"), accentVar("coral").
      if (ts.isIdentifier(node.expression) && VARIABLE_HELPERS.has(node.expression.text)) return;
      for (const arg of node.arguments) if (ts.isIdentifier(arg) && THEME_OBJECTS.has(arg.text)) report(arg, "theme object in an inline style");
    }
    ts.forEachChild(node, visit);
  };
  visit(style);
  // A fixed value the rules above did not already name.
  if (ts.isObjectLiteralExpression(style)) {
    const named = found.map((p) => p.text);
    for (const prop of style.properties) {
      if (!ts.isPropertyAssignment(prop) || !(ts.isIdentifier(prop.name) || ts.isStringLiteral(prop.name))) continue;
      const value = prop.initializer.getText(source);
      if (named.some((text) => value.includes(text))) continue;
      if (LOOK_PROPERTIES.has(prop.name.text) && fixedValue(prop.initializer)) report(prop, "fixed colour or type in an inline style");
    }
  }
  return found;
}

/** `confirm`, `window.confirm` and the like: the platform's own question box. */
function isPlatformConfirm(callee: ts.Expression): boolean {
  if (ts.isIdentifier(callee)) return callee.text === "confirm";
  return (
    ts.isPropertyAccessExpression(callee) &&
    callee.name.text === "confirm" &&
    ts.isIdentifier(callee.expression) &&
    PLATFORM_HOLDERS.has(callee.expression.text)
  );
}

/** The tag name of the JSX element an attribute belongs to. */
function elementNameOf(attribute: ts.JsxAttribute): string | undefined {
  const element = attribute.parent.parent;
  return ts.isJsxOpeningElement(element) || ts.isJsxSelfClosingElement(element) ? element.tagName.getText() : undefined;
}

/** `location.hash`, `window.location.hash`, `win.location.hash`: the address's hash. */
function isHashOfLocation(node: ts.Expression): boolean {
  if (!ts.isPropertyAccessExpression(node) || node.name.text !== "hash") return false;
  const holder = node.expression;
  return (ts.isIdentifier(holder) && holder.text === "location") || (ts.isPropertyAccessExpression(holder) && holder.name.text === "location");
}

/** A handler that does nothing: `() => {}`, `() => undefined`, `() => null`, `function () {}`. */
function isEmptyHandler(node: ts.Expression): boolean {
  if (!ts.isArrowFunction(node) && !ts.isFunctionExpression(node)) return false;
  const body = node.body;
  if (ts.isBlock(body)) return body.statements.length === 0;
  return body.kind === ts.SyntaxKind.NullKeyword || (ts.isIdentifier(body) && body.text === "undefined") || ts.isVoidExpression(body);
}

/** Whether a comment stands inside `node`, or on its line or the line above. */
function hasCommentBeside(node: ts.Node, source: ts.SourceFile): boolean {
  const text = source.text;
  if (/\/\/|\/\*/.test(text.slice(node.getStart(source), node.getEnd()).replace(/(["'`])(?:\\.|(?!\1).)*\1/g, ""))) return true;
  const line = source.getLineAndCharacterOfPosition(node.getStart(source)).line;
  const from = source.getPositionOfLineAndCharacter(Math.max(0, line - 1), 0);
  const to = line + 1 < source.getLineStarts().length ? source.getPositionOfLineAndCharacter(line + 1, 0) : text.length;
  return /\/\/|\/\*/.test(text.slice(from, to).replace(/(["'`])(?:\\.|(?!\1).)*\1/g, ""));
}

/** The names a file binds to a mutation or an action: `const save = useMutation(…)`. */
function mutationNames(source: ts.SourceFile): Set<string> {
  const names = new Set<string>();
  const visit = (node: ts.Node): void => {
    if (
      ts.isVariableDeclaration(node) &&
      ts.isIdentifier(node.name) &&
      node.initializer &&
      ts.isCallExpression(node.initializer) &&
      ts.isIdentifier(node.initializer.expression) &&
      MUTATION_HOOKS.has(node.initializer.expression.text)
    )
      names.add(node.name.text);
    ts.forEachChild(node, visit);
  };
  visit(source);
  return names;
}

/** Whether `node` stands inside an event handler given to an element (`onClick={…}`). */
function inEventHandler(node: ts.Node): boolean {
  for (let n: ts.Node | undefined = node.parent; n; n = n.parent) {
    if (ts.isJsxAttribute(n)) return ts.isIdentifier(n.name) && /^on[A-Z]/.test(n.name.text);
  }
  return false;
}

/** The broken rules of one file's text; `file` names it in the problems. */
export function controlProblems(file: string, text: string): ControlProblem[] {
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, true, file.endsWith(".tsx") ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const found: ControlProblem[] = [];
  const report = (node: ts.Node, rule: ControlProblem["rule"]): void => {
    found.push({ file, line: source.getLineAndCharacterOfPosition(node.getStart(source)).line + 1, rule, text: node.getText(source) });
  };
  const mutations = mutationNames(source);
  const writesAddress = !file.startsWith("frame/nav/") && !ADDRESS_WRITERS.has(file);
  const visit = (node: ts.Node): void => {
    if (ts.isCallExpression(node) && isPlatformConfirm(node.expression)) report(node.expression, "platform confirmation box");
    if (writesAddress && ts.isBinaryExpression(node) && node.operatorToken.kind === ts.SyntaxKind.EqualsToken && isHashOfLocation(node.left))
      report(node, "hand-written address change");
    if (ts.isCallExpression(node) && ts.isPropertyAccessExpression(node.expression) && node.expression.name.text === "catch" && node.arguments[0]) {
      const handler = node.arguments[0];
      if (isEmptyHandler(handler)) {
        if (inEventHandler(node)) report(node.expression.name, "user's action fails silently");
        else if (!hasCommentBeside(handler, source)) report(node.expression.name, "failure dropped without a word");
      }
    }
    if (ts.isCatchClause(node) && node.block.statements.length === 0 && !hasCommentBeside(node.block, source)) report(node, "failure dropped without a word");
    if (ts.isVoidExpression(node) && ts.isCallExpression(node.expression) && ts.isIdentifier(node.expression.expression)) {
      if (mutations.has(node.expression.expression.text) && inEventHandler(node)) report(node, "user's action fails silently");
    }
    if (ts.isJsxAttribute(node) && ts.isIdentifier(node.name) && node.initializer) {
      const init = node.initializer;
      const value = ts.isStringLiteral(init) ? init : ts.isJsxExpression(init) ? init.expression : undefined;
      const text = value && ts.isStringLiteralLike(value) ? value.text : undefined;
      if (node.name.text === "role" && text !== undefined && KIT_ROLES.has(text)) report(node, "role of a kit control");
      if (node.name.text === "type" && text !== undefined && KIT_INPUTS.has(text) && elementNameOf(node) === "input")
        report(node, "hand-made tick box or radio button");
      if (node.name.text === "style" && value && !ts.isStringLiteralLike(value)) found.push(...styleProblems(value, source, file));
      if (node.name.text === "target" && text === "_blank" && file !== OUTSIDE_LINK_FILE) report(node, "raw outside link");
    }
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

/** The source files under `srcDir` the rules apply to: outside frame/design, tests left out; paths relative, with "/". */
export function checkedFiles(srcDir: string): string[] {
  const walk = (dir: string): string[] =>
    readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) return walk(path);
      return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$/.test(entry.name) ? [relative(srcDir, path).split(sep).join("/")] : [];
    });
  return walk(srcDir).filter((f) => !f.startsWith("frame/design/") && !f.startsWith("test/"));
}

/** Every broken rule under `srcDir`, file by file. */
export function sourceControlProblems(srcDir: string): ControlProblem[] {
  return checkedFiles(srcDir).flatMap((file) => controlProblems(file, readFileSync(join(srcDir, file), "utf8")));
}

/** The paths of the allow-list file: one a line; blank lines and "#" comments left out. */
export function parseAllowList(text: string): string[] {
  return text
    .split("\n")
    .map((line) => line.trim())
    .filter((line) => line !== "" && !line.startsWith("#"));
}
