import { describe, expect, it } from "vitest";
import type { AgentTemplate } from "../backend";
import { regionStep, shellKeyAction } from "../shell";
import { canHire, groupByDepartment, planHire } from "./hireModel";
import { badgeText, notificationIcon, unreadCount } from "./notificationModel";
import { visibleDestinations } from "./paletteDestinations";
import { screenLabel } from "../nav";
import { sidebarGroups, visibleGroups } from "./sidebarItems";

const counts = (tasks: number, approvals: number, improvements = 0) => ({ tasks, agents: 4, approvals, improvements });
const item = (id: string, c = counts(0, 0)) =>
  sidebarGroups(c)
    .flatMap((g) => g.items)
    .find((i) => i.id === id)!;

describe("sidebar", () => {
  it.each([
    { role: "member", admin: false, owner: false, groups: ["Main", "Work", "Guardrails", "Insights", "Workspace"], adminItems: [] },
    {
      role: "admin",
      admin: true,
      owner: false,
      groups: ["Main", "Work", "Guardrails", "Insights", "Workspace", "Admin"],
      adminItems: ["settings", "team", "admin"],
    },
    {
      role: "owner",
      admin: true,
      owner: true,
      groups: ["Main", "Work", "Guardrails", "Insights", "Workspace", "Admin"],
      adminItems: ["settings", "team", "admin", "platform"],
    },
  ])("a $role sees $groups", ({ admin, owner, groups, adminItems }) => {
    const shown = visibleGroups(sidebarGroups(counts(1, 1)), admin, owner);
    expect(shown.map((g) => g.label)).toEqual(groups);
    expect(shown.find((g) => g.label === "Admin")?.items.map((i) => i.id) ?? []).toEqual(adminItems);
  });

  it("shows the Tasks count also at 0 and hides Approvals' count at 0", () => {
    expect(item("tasks").count).toBe(0);
    expect(item("approvals").count).toBeUndefined();
    expect(item("approvals").shortcut).toBe("0");
    expect(item("approvals", counts(0, 3)).count).toBe(3);
    expect(item("approvals", counts(0, 3)).dotC).toBe("#FF6B4A");
    expect(item("improve").count).toBeUndefined();
    expect(item("improve", counts(0, 0, 2)).count).toBe(2);
  });

  it("has 24 items, one per tab", () => {
    expect(sidebarGroups(counts(0, 0)).flatMap((g) => g.items)).toHaveLength(24);
  });
});

describe("palette destinations", () => {
  it.each([
    [false, false, false, false],
    [true, false, true, false],
    [true, true, true, true],
  ])("admin %s, super-admin %s: Admin/Team %s, Platform %s", (admin, superAdmin, seesAdmin, seesPlatform) => {
    const labels = visibleDestinations(admin, superAdmin).map((d) => d.label);
    expect(labels.includes("Admin") && labels.includes("Team")).toBe(seesAdmin);
    expect(labels.includes("Platform")).toBe(seesPlatform);
    expect(labels).toContain("Enable Duvoviride");
  });
});

describe("shell keys", () => {
  const key = (k: string, mods: Partial<Record<"metaKey" | "ctrlKey" | "shiftKey" | "altKey", boolean>>) => ({
    key: k,
    metaKey: false,
    ctrlKey: false,
    shiftKey: false,
    altKey: false,
    ...mods,
  });
  it.each([
    [key("k", { ctrlKey: true }), "palette"],
    [key("k", { metaKey: true }), "palette"],
    [key("K", { ctrlKey: true, shiftKey: true }), null],
    [key("k", {}), null],
    [key("n", { ctrlKey: true }), "newThread"],
    [key("N", { metaKey: true }), "newThread"],
    [key("N", { ctrlKey: true, shiftKey: true }), null],
    [key("n", { ctrlKey: true, altKey: true }), null],
    [key("[", { ctrlKey: true }), "back"],
    [key("]", { metaKey: true }), "forward"],
    [key("r", { metaKey: true }), null],
    [key("F6", {}), "nextRegion"],
    [key("F6", { shiftKey: true }), "previousRegion"],
    [key("F6", { ctrlKey: true }), null],
  ])("%o → %s", (e, action) => {
    expect(shellKeyAction(e)).toBe(action);
  });

  it.each([
    ["from outside every region to the first", 3, -1, false, 0],
    ["backwards from outside to the last", 3, -1, true, 2],
    ["the page wraps round to the sidebar", 3, 2, false, 0],
    ["the sidebar back to the page", 3, 0, true, 2],
    ["the top bar on to the page", 3, 1, false, 2],
    ["no regions", 0, -1, false, null],
  ])("F6 region step: %s", (_title, count, current, back, next) => {
    expect(regionStep(count, current, back)).toBe(next);
  });
});

describe("notifications", () => {
  it("badge and icons", () => {
    expect(badgeText(10)).toBe("9+");
    expect(badgeText(9)).toBe("9");
    expect(notificationIcon(undefined)).toBe("💬");
    expect(notificationIcon("pr_rejected")).toBe("❌");
    expect(notificationIcon("constructor")).toBe("🔔");
    expect(
      unreadCount([
        { _id: "1", content: "", read: false, timestamp: 0 },
        { _id: "2", content: "", read: true, timestamp: 0 },
      ]),
    ).toBe(1);
  });
});

describe("hiring", () => {
  const researcher: AgentTemplate = {
    id: "researcher",
    name: "Researcher",
    icon: "🔎",
    department: "Research",
    persona: "Finds",
    capabilities: ["research"],
    level: "specialist",
  };

  it("numbers a second hire of a template", () => {
    const first = planHire({ kind: "template", template: researcher }, "", "", new Set(["vudezu"]));
    expect([first.agentId, first.displayName]).toEqual(["researcher", "Researcher"]);
    const second = planHire({ kind: "template", template: researcher }, "", "", new Set(["researcher"]));
    expect([second.agentId, second.displayName]).toEqual(["researcher-2", "Researcher 2"]);
    expect(second.args).toEqual({
      agentId: "researcher-2",
      name: "Researcher 2",
      persona: "Finds",
      level: "specialist",
      capabilities: ["research"],
      avatar: "🔎",
      color: "#3B82F6",
      config: { temperature: 0.7, maxTokens: 4096, tools: ["code", "file"], rules: [] },
    });
  });

  it("builds a custom agent from its trimmed name and persona", () => {
    const plan = planHire({ kind: "custom" }, "  Ops — Night Shift!! ", "", new Set());
    expect(plan.agentId).toBe("ops-night-shift");
    expect(plan.displayName).toBe("Ops — Night Shift!!");
    expect(plan.args.persona).toBe("A flexible generalist agent.");
    expect(plan.args.avatar).toBe("✦");
    expect(plan.args.capabilities).toEqual(["code", "research", "writing"]);
  });

  it.each([
    [null, "", false, false],
    [{ kind: "custom" as const }, " N ", false, false],
    [{ kind: "custom" as const }, "No", false, true],
    [{ kind: "custom" as const }, "Nova", true, false],
    [{ kind: "template" as const, template: researcher }, "", false, true],
  ])("can hire %o with name %j while hiring %s: %s", (choice, name, hiring, ok) => {
    expect(canHire(choice, name, hiring)).toBe(ok);
  });

  it("groups templates by department in order of first appearance", () => {
    const groups = groupByDepartment([researcher, { id: "w", name: "W" }, { ...researcher, id: "r2" }]);
    expect(groups.map(([d, l]) => [d, l.map((t) => t.id)])).toEqual([
      ["Research", ["researcher", "r2"]],
      ["General", ["w"]],
    ]);
  });
});

describe("top bar", () => {
  it("labels screens", () => {
    expect(screenLabel("campaigns")).toBe("Growth");
    expect(screenLabel("costs")).toBe("Usage");
    expect(screenLabel("nope")).toBe("Screen");
  });
});
