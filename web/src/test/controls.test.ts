// @vitest-environment node
import { readFileSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { controlProblems, parseAllowList, sourceControlProblems } from "./controlRules";

const rulesOf = (text: string) => controlProblems("x/File.tsx", text).map((p) => `${p.rule}: ${p.text}`);

describe("the control rules", () => {
  it.each([
    ["a hand-made switch", `<button role="switch" aria-checked={on} />`, ['role of a kit control: role="switch"']],
    ["a hand-made dialog, role in braces", `<div role={"dialog"} aria-modal />`, ['role of a kit control: role={"dialog"}']],
    ["an alert dialog", `<div role="alertdialog" />`, ['role of a kit control: role="alertdialog"']],
    [
      "a hand-made tab strip",
      `<div role="tablist"><button role="tab" /></div><div role="tabpanel" />`,
      ['role of a kit control: role="tablist"', 'role of a kit control: role="tab"', 'role of a kit control: role="tabpanel"'],
    ],
    [
      "a hand-made menu",
      `<ul role="menu"><li><button role={"menuitem"} /></li></ul>`,
      ['role of a kit control: role="menu"', 'role of a kit control: role={"menuitem"}'],
    ],
    ["other roles", `<ul role="list"><li role="status" /></ul>`, []],
    [
      "a hand-made radio group",
      `<div role="radiogroup"><button role={"radio"} aria-checked /></div>`,
      ['role of a kit control: role="radiogroup"', 'role of a kit control: role={"radio"}'],
    ],
    [
      "a bare outside link",
      `<a href={x} target="_blank" rel="noopener">x</a><a href={y} target={"_blank"} />`,
      ['raw outside link: target="_blank"', 'raw outside link: target={"_blank"}'],
    ],
    ["links that stay in the page, and the outside link", `<a href="#a" target="_self" /><OutsideLink href={x}>x</OutsideLink>`, []],
    [
      "the address's hash written by hand",
      `window.location.hash = "#briefs"; location.hash = next; win.location.hash = "chat";`,
      [
        'hand-written address change: window.location.hash = "#briefs"',
        "hand-written address change: location.hash = next",
        'hand-written address change: win.location.hash = "chat"',
      ],
    ],
    ["the hash read and compared", `const h = window.location.hash; if (location.hash === "#a") navigateTo("briefs");`, []],
    [
      "failures dropped without a word",
      `p.catch(() => {}); q.catch(() => undefined);\ntry { go(); } catch {}`,
      ["failure dropped without a word: catch", "failure dropped without a word: catch", "failure dropped without a word: catch {}"],
    ],
    [
      "failures dropped with the reason beside them, and failures handled",
      `// presence is best effort\nbeat().catch(() => {});\np.catch(() => null); // the next poll asks again\ntry { go(); } catch {\n  // the address still names the tab\n}\nq.catch((e) => show(e));`,
      [],
    ],
    [
      "a user's action that fails silently, whatever the comment says",
      `const save = useMutation(api.x.save);\n<Button onClick={() => void stop(url).catch(() => {})} />;\n// saved later\n<Button onClick={() => void save({ id })} />;`,
      ["user's action fails silently: catch", "user's action fails silently: void save({ id })"],
    ],
    [
      "a user's action that shows its failure, and a voided call that is no mutation",
      `const save = useMutation(api.x.save);\n<Button onClick={() => void runCall(() => save({ id }), { fallback: "x" })} onFocus={() => void preload()} />;\nvoid save({ id });`,
      [],
    ],
    [
      "a raw tick box and radio button",
      `<label><input type="checkbox" /><input type={"radio"} name="a" /></label>`,
      ['hand-made tick box or radio button: type="checkbox"', 'hand-made tick box or radio button: type={"radio"}'],
    ],
    ["other inputs, and a type on another element", `<input type="text" /><Button type="submit" /><Checkbox type="checkbox" />`, []],
    [
      "the platform's confirmation",
      `if (!window.confirm("Delete?")) return; const ok = confirm(q); globalThis.confirm("x");`,
      ["platform confirmation box: window.confirm", "platform confirmation box: confirm", "platform confirmation box: globalThis.confirm"],
    ],
    ["other confirms", `await askToConfirm(q); confirmCliLogin("claude"); api.confirm(); const confirm = 1;`, []],
    ["a hex colour", `<p style={{ color: "#fff", padding: 4 }} />`, ['colour literal in an inline style: "#fff"']],
    [
      "a colour function in a border",
      `<p style={{ border: "1px solid rgba(0,0,0,0.1)" }} />`,
      ['colour literal in an inline style: "1px solid rgba(0,0,0,0.1)"'],
    ],
    ["a colour in a template", "<p style={{ boxShadow: `0 0 0 2px ${x} hsl(10 50% 50%)` }} />", ["colour literal in an inline style: } hsl(10 50% 50%)`"]],
    ["a named colour under a colour property", `<p style={{ background: "white" }} />`, ['colour literal in an inline style: "white"']],
    ["a palette colour", `<p style={{ color: palette.coral }} />`, ["colour literal in an inline style: palette.coral"]],
    [
      "a theme object's token",
      `<p style={{ color: t.fg, borderColor: tokens.line }} />`,
      ["theme object in an inline style: t.fg", "theme object in an inline style: tokens.line"],
    ],
    [
      "every colour beside a theme flag",
      `<p style={{ background: t.dark ? "rgba(245,241,232,0.07)" : "#fff" }} />`,
      ["theme object in an inline style: t.dark", 'colour literal in an inline style: "rgba(245,241,232,0.07)"', 'colour literal in an inline style: "#fff"'],
    ],
    ["a theme object handed to a style helper", `<p style={buttonStyle(t, "primary")} />`, ["theme object in an inline style: t"]],
    ["layout and values from data", `<p style={{ padding: 4, width: \`\${pct}%\`, color: agent.color, background: accentVar(agent.accent) }} />`, []],
    [
      "colours and type fixed in the code",
      `<p style={{ color: "var(--druvo-fg)", fontSize: 12, fontWeight: on ? 600 : 400, background: themeVar("bg"), fontFamily: palette.sans }} />`,
      [
        'fixed colour or type in an inline style: color: "var(--druvo-fg)"',
        "fixed colour or type in an inline style: fontSize: 12",
        "fixed colour or type in an inline style: fontWeight: on ? 600 : 400",
        'fixed colour or type in an inline style: background: themeVar("bg")',
        "fixed colour or type in an inline style: fontFamily: palette.sans",
      ],
    ],
    ["a colour's name outside a colour property", `<p style={{ gridArea: "red" }} />`, []],
    ["a colour outside any inline style", `<p className="x" title="#fff" data-c={t.fg} />`, []],
  ])("%s", (_title, text, found) => {
    expect(rulesOf(text)).toEqual(found);
  });

  it("lets the nav layer and the start write the address", () => {
    expect(controlProblems("frame/nav/navigateTo.ts", `win.location.hash = tabAddress(tab);`)).toEqual([]);
    expect(controlProblems("frame/boot/urlPrettifier.ts", `window.location.hash = "#" + path;`)).toEqual([]);
    expect(controlProblems("frame/chrome/CmdPalette.tsx", `window.location.hash = "#settings";`)).toHaveLength(1);
  });

  it("names the file and line", () => {
    expect(controlProblems("areas/settings/A.tsx", `const a = 1;\nexport const A = () => <button role="switch" />;`)).toEqual([
      { file: "areas/settings/A.tsx", line: 2, rule: "role of a kit control", text: 'role="switch"' },
    ]);
  });
});

describe("the code under src", () => {
  const src = fileURLToPath(new URL("..", import.meta.url));
  const allowed = parseAllowList(readFileSync(new URL("./controls-not-moved.txt", import.meta.url), "utf8"));
  const problems = sourceControlProblems(src);

  it("draws switches, dialogs, tabs, menus, tick boxes, radio buttons and confirmations with the design system's controls and colours no inline style, outside the files not yet moved", () => {
    const lines = problems.filter((p) => !allowed.includes(p.file)).map((p) => `${p.file}:${p.line} ${p.rule}: ${p.text}`);
    expect(lines).toEqual([]);
  });

  it("lists no file that is already clean, and neither the frame nor the settings area", () => {
    const broken = new Set(problems.map((p) => p.file));
    expect(allowed.filter((f) => !broken.has(f))).toEqual([]);
    expect(allowed.filter((f) => f.startsWith("frame/") || f.startsWith("areas/settings/"))).toEqual([]);
  });
});
