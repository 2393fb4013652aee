import { describe, expect, it } from "vitest";
import {
  bundleHtmlFiles,
  classifyDeliverable,
  compositionTiming,
  deliverableLanguageMap,
  extractCodeBlocks,
  extractRemotionInfo,
  hasHtmlFiles,
  isRemotionDeliverable,
  remotionCommands,
  replaceCodeBlocks,
  type DeliverableFile,
} from "./files";

const fence = "```";

describe("extractCodeBlocks", () => {
  it.each<[string, string, Array<Partial<DeliverableFile>>]>([
    [
      "a '//' path line names the file and leaves the body",
      `${fence}ts\n// src/app.ts\nconst a = 1;\n${fence}`,
      [{ path: "src/app.ts", content: "const a = 1;", language: "ts" }],
    ],
    ["a '//' path with a blank after the slashes", `${fence}css\n//  styles/site.css\nbody{}\n${fence}`, [{ path: "styles/site.css", content: "body{}" }]],
    [
      "a title in double quotes on the fence line",
      `${fence}html title="index.html"\n<p>x</p>\n${fence}`,
      [{ path: "index.html", content: "<p>x</p>", language: "html" }],
    ],
    ["a title in single quotes", `${fence}js title='app.js'\nrun()\n${fence}`, [{ path: "app.js" }]],
    [
      "unnamed blocks count from 1 with their extension",
      `${fence}python\nprint(1)\n${fence}\ntext\n${fence}html\n<b>x</b>\n${fence}`,
      [
        { path: "snippet-1.py", language: "python" },
        { path: "snippet-2.html", language: "html" },
      ],
    ],
    ["a block without language is snippet-1.text", `${fence}\nplain\n${fence}`, [{ path: "snippet-1.text", language: "text", content: "plain" }]],
    [
      "typescript and javascript words give ts and js",
      `${fence}typescript\na\n${fence}${fence}javascript\nb\n${fence}`,
      [{ path: "snippet-1.ts" }, { path: "snippet-2.js" }],
    ],
    [
      "a comment of several words is body, not a name",
      `${fence}js\n// does the thing\nx()\n${fence}`,
      [{ path: "snippet-1.js", content: "// does the thing\nx()" }],
    ],
    ["an unclosed fence gives no file", `${fence}py\nprint(1)\n`, []],
  ])("%s", (_title, text, expected) => {
    const files = extractCodeBlocks(text);
    expect(files).toHaveLength(expected.length);
    expected.forEach((e, i) => expect(files[i]).toMatchObject(e));
  });
});

describe("saving edited files back into the text", () => {
  const text = `Intro\n\n${fence}ts title="a.ts"\nconst a = 1;\n${fence}\n\nMiddle\n\n${fence}css\n// b.css\nbody{}\n${fence}\n\nEnd`;

  it("changes only the edited block and keeps its opening lines", () => {
    expect(replaceCodeBlocks(text, new Map([[1, "main{}"]]))).toBe(
      `Intro\n\n${fence}ts title="a.ts"\nconst a = 1;\n${fence}\n\nMiddle\n\n${fence}css\n// b.css\nmain{}\n${fence}\n\nEnd`,
    );
  });

  it("edits two blocks from the last to the first without shifting either", () => {
    const out = replaceCodeBlocks(
      text,
      new Map([
        [0, "const a = 2;\nconst c = 3;"],
        [1, "x{}"],
      ]),
    );
    expect(extractCodeBlocks(out).map((f) => [f.path, f.content])).toEqual([
      ["a.ts", "const a = 2;\nconst c = 3;"],
      ["b.css", "x{}"],
    ]);
    expect(out.startsWith("Intro\n\n")).toBe(true);
    expect(out.endsWith("\n\nEnd")).toBe(true);
  });
});

describe("classifyDeliverable", () => {
  const threeBlocks = `Some prose about email and post.\n${fence}a\nx\n${fence}\n${fence}b\ny\n${fence}\n${fence}c\nz\n${fence}`;
  it.each<[string, string, string]>([
    ["three blocks are code whatever the prose", threeBlocks, "code"],
    ["two blocks and half the lines indented", `${fence}a\nx\n${fence}\n${fence}b\ny\n${fence}\n  one\n  two\n  three\n  four\n  five\n  six`, "code"],
    ["lines starting with code words", "import a\nconst b = 1\nreturn b\nprose", "code"],
    ["email and post give marketing", "Draft the email and a post for launch day.", "marketing"],
    ["one phrase alone is not marketing", "Send an email.", "mixed"],
    ["1., 2. and 3. alone give plan", "1. a\n2. b\n3. c", "plan"],
    ["a phrase counted once however often", "email email email", "mixed"],
    ["nothing of that is mixed", "Just a note.", "mixed"],
    ["empty text is mixed", "", "mixed"],
  ])("%s", (_t, text, expected) => expect(classifyDeliverable(text)).toBe(expected));
});

const f = (path: string, language: string, content: string): DeliverableFile => ({ path, language, content });

describe("hasHtmlFiles", () => {
  it.each<[string, DeliverableFile[], boolean]>([
    ["an html language", [f("snippet-1.html", "html", "")], true],
    ["an .htm path", [f("page.htm", "text", "")], true],
    ["an svg picture", [f("logo.svg", "xml", "")], true],
    ["only css and js", [f("a.css", "css", ""), f("a.js", "js", "")], false],
    ["no files", [], false],
  ])("%s", (_t, files, expected) => expect(hasHtmlFiles(files)).toBe(expected));
});

describe("bundleHtmlFiles", () => {
  const css = f("site.css", "css", "body{color:red}");
  const js = f("app.js", "javascript", "go()");
  const styleBlock = "<style>/* site.css */\nbody{color:red}</style>";
  const scriptBlock = "<script>/* app.js */\ngo()</script>";
  it.each<[string, DeliverableFile[], string]>([
    [
      "styles before </head>, scripts before </body>",
      [f("index.html", "html", "<html><head></head><body><p>x</p></body></html>"), css, js],
      `<html><head>${styleBlock}\n</head><body><p>x</p>${scriptBlock}\n</body></html>`,
    ],
    ["styles before <body without </head>", [f("index.html", "html", "<html><body>x</body></html>"), css], `<html>${styleBlock}\n<body>x</body></html>`],
    ["styles before the whole page without either", [f("index.html", "html", "<p>x</p>"), css], `${styleBlock}\n<p>x</p>`],
    ["scripts appended without </body>", [f("index.html", "html", "<p>x</p>"), js], `<p>x</p>\n${scriptBlock}`],
    ["the first page wins", [f("a.html", "html", "A"), f("b.html", "html", "B")], "A"],
    [
      "TypeScript goes in as written",
      [f("index.html", "html", "<body></body>"), f("a.ts", "ts", "let x: number = 1")],
      "<body><script>/* a.ts */\nlet x: number = 1</script>\n</body>",
    ],
  ])("%s", (_t, files, expected) => expect(bundleHtmlFiles(files)).toBe(expected));

  it("centres a lone SVG on a grey page", () => {
    const page = bundleHtmlFiles([f("logo.svg", "svg", "<svg></svg>")]);
    expect(page).toMatch(
      /^<!DOCTYPE html><html><head><style>body\{margin:0;display:flex;align-items:center;justify-content:center;min-height:100vh;background:#f8f8f8;\}<\/style><\/head><body><svg><\/svg><\/body><\/html>$/,
    );
  });

  it("gives a bare page for only CSS and JS", () => {
    expect(bundleHtmlFiles([css, js])).toBe(
      `<!DOCTYPE html><html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">${styleBlock}</head><body>\n${scriptBlock}</body></html>`,
    );
  });
});

const composition = `import { Composition } from "remotion";\nimport { AbsoluteFill, useCurrentFrame, Sequence } from 'remotion';\nexport const Root = () => (<>\n<Composition id="Intro" component={Intro} durationInFrames={90} fps={30} width={1920} height={1080} />\n<Composition id='Teaser' durationInFrames={45} />\n</>);\nexport const IntroScene = () => null;\nexport function Intro() { return null; }`;

describe("Remotion projects", () => {
  it.each<[string, DeliverableFile[], boolean]>([
    ["a tsx file importing remotion", [f("src/Root.tsx", "tsx", composition)], true],
    ["an @remotion package import in a .js path", [f("render.js", "text", `import { bundle } from "@remotion/bundler";`)], true],
    ["a Markdown file mentioning the import is not a script", [f("README.md", "md", `import x from "remotion"`)], false],
    ["a script without the import", [f("a.ts", "ts", "const a = 1")], false],
  ])("isRemotionDeliverable: %s", (_t, files, expected) => expect(isRemotionDeliverable(files)).toBe(expected));

  it("lists compositions with their numbers, scenes once, and imports once in order", () => {
    const info = extractRemotionInfo([f("src/Root.tsx", "tsx", composition), f("notes.md", "md", "no imports")]);
    expect(info.remotionFiles.map((x) => x.path)).toEqual(["src/Root.tsx"]);
    expect(info.imports).toEqual(["Composition", "AbsoluteFill", "useCurrentFrame", "Sequence"]);
    expect(info.compositions).toEqual([
      { name: "Intro", durationInFrames: 90, fps: 30, width: 1920, height: 1080 },
      { name: "Teaser", durationInFrames: 45 },
      { name: "IntroScene" },
    ]);
  });

  it.each<[string, Parameters<typeof compositionTiming>[0], string | undefined]>([
    ["frames and fps", { name: "a", durationInFrames: 90, fps: 30 }, "3.0s (90 frames @ 30fps)"],
    ["seconds with one decimal", { name: "a", durationInFrames: 100, fps: 30 }, "3.3s (100 frames @ 30fps)"],
    ["frames without fps", { name: "a", durationInFrames: 45 }, "45 frames"],
    ["nothing known", { name: "a" }, undefined],
  ])("timing: %s", (_t, c, expected) => expect(compositionTiming(c)).toBe(expected));

  it("copies commands only for safe composition names", () => {
    const cmds = remotionCommands([{ name: "Intro" }, { name: "My_Clip-2" }, { name: "x; rm -rf ~" }, { name: "$(curl evil)" }]);
    expect(cmds.render).toBe("npx remotion render Intro out.mp4");
    expect(cmds.specific).toEqual([{ name: "My_Clip-2", command: "npx remotion render My_Clip-2 my-clip-2.mp4" }]);
    expect(remotionCommands([]).render).toBe("npx remotion render");
    expect(remotionCommands([{ name: "bad name" }]).render).toBe("npx remotion render");
  });
});

describe("deliverableLanguageMap", () => {
  it.each([
    ["ts", "typescript"],
    ["tsx", "typescriptreact"],
    ["yml", "yaml"],
    ["bash", "shell"],
    ["text", "plaintext"],
    ["python", "python"],
    ["javascriptreact", "javascriptreact"],
    ["cobol", "plaintext"],
    ["constructor", "plaintext"],
  ])("%s → %s", (key, id) => expect(deliverableLanguageMap(key)).toBe(id));
});
