import { describe, expect, it } from "vitest";
import type { Skill, SkillBundle } from "../../../frame/backend";
import { palette } from "../../../frame/design";
import {
  agentFormOf,
  agentIdOf,
  bundleBand,
  bundleBanner,
  bundleSkillChip,
  capabilitiesOf,
  createAgentArgs,
  headerFigure,
  listArgs,
  mcpServerOf,
  skillSections,
  syncChip,
} from "./model";

const skill = (slug: string, patch: Partial<Skill> = {}): Skill => ({ _id: slug, slug, displayName: slug, status: "available", ...patch });
const bundle = { id: "b", name: "Dev pack" } as SkillBundle;

describe("sections", () => {
  it("orders installed by install time (else update time), the catalog by name, and keeps proposals apart", () => {
    const s = skillSections([
      skill("zeta"),
      skill("old", { status: "installed", installedAt: 10 }),
      skill("alpha"),
      skill("off", { status: "disabled", updatedAt: 30 }),
      skill("new", { status: "installed", installedAt: 20, updatedAt: 1 }),
      skill("idea", { proposed: true }),
    ]);
    expect(s.installed.map((x) => x.slug)).toEqual(["off", "new", "old"]);
    expect(s.catalog.map((x) => x.slug)).toEqual(["alpha", "zeta"]);
    expect(s.proposed.map((x) => x.slug)).toEqual(["idea"]);
  });

  it.each([
    ["an empty list shows a dash", 0, [], "0 / —"],
    ["the count query wins over the rows", 5, [skill("a", { status: "installed" })], "5 / 1"],
    [
      "without the count, the installed and disabled rows",
      undefined,
      [skill("a", { status: "installed" }), skill("b", { status: "disabled" }), skill("c")],
      "2 / 3",
    ],
    ["nothing loaded yet", undefined, undefined, "0 / —"],
  ])("header figure: %s", (_t, counted, list, want) => expect(headerFigure(counted, list)).toBe(want));
});

describe("MCP server of an install", () => {
  it.each([
    ["npx, flag and package", "npx -y @scope/pkg", "npx", ["-y", "@scope/pkg"]],
    ["no install command", undefined, "npx", []],
    ["double spaces give an empty argument, as stored", "node  server.js", "node", ["", "server.js"]],
  ])("%s", (_t, installCommand, command, args) => {
    expect(mcpServerOf(skill("gh", { displayName: "GitHub", installCommand }))).toEqual({ id: "gh", name: "GitHub", command, args, enabled: true });
  });
});

describe("the agent built around a skill", () => {
  it.each([
    ["upper case and dots", "pdf.Tools", "pdf--ools"],
    ["already clean", "seo-audit-2", "seo-audit-2"],
    ["underscores and spaces", "My_skill x", "-y-skill-x"],
  ])("agent id: %s", (_t, slug, want) => expect(agentIdOf(slug)).toBe(want));

  it("prefills from the skill with the first five tags", () => {
    expect(agentFormOf(skill("pdf.Tools", { displayName: "PDF", description: "d", icon: "📄", tags: ["a", "b", "c", "d", "e", "f"] }))).toEqual({
      agentId: "pdf--ools",
      name: "PDF",
      persona: "d",
      level: "specialist",
      capabilities: "a, b, c, d, e",
      avatar: "📄",
    });
  });

  it.each([
    ["empty parts dropped", "a, ,b", ["a", "b"]],
    ["nothing", "  ", []],
  ])("capabilities: %s", (_t, text, want) => expect(capabilitiesOf(text)).toEqual(want));

  it("leaves an empty avatar out of the create call", () => {
    const form = { agentId: "x", name: "X", persona: "", level: "lead", capabilities: "a", avatar: "" };
    expect(createAgentArgs(form)).toEqual({ agentId: "x", name: "X", persona: "", level: "lead", capabilities: ["a"] });
    expect(createAgentArgs({ ...form, avatar: "🤖" }).avatar).toBe("🤖");
  });
});

describe("bundles, sync and search", () => {
  it.each([
    [1, "1 SKILL"],
    [3, "3 SKILLS"],
  ])("chip for %i", (n, want) => expect(bundleSkillChip(n)).toBe(want));

  it.each([
    ["several", 3, "Installed 3 skills from Dev pack"],
    ["one", 1, "Installed 1 skill from Dev pack"],
    ["none", 0, "Dev pack already installed"],
  ])("banner: %s", (_t, n, want) => expect(bundleBanner(bundle, n)).toBe(want));

  it("styles the published bands and gives any other class a palette colour", () => {
    expect(bundleBand("bundle-ocean")).toContain(palette.blue);
    const other = bundleBand("from-pink-500 to-red-500");
    expect(Object.values(palette)).toContain(other);
    expect(Object.values(palette)).toContain(bundleBand("constructor"));
  });

  it.each([
    [2, "+2 NEW"],
    [0, "UP TO DATE"],
  ])("sync chip for %i added", (n, want) => expect(syncChip(n)).toBe(want));

  it.each([
    ["empty search left out", "", {}],
    ["settled text sent", "pdf", { search: "pdf" }],
  ])("list arguments: %s", (_t, text, want) => expect(listArgs(text)).toEqual(want));
});
