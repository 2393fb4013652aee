import { describe, expect, it } from "vitest";
import type { Device, Task } from "../../../frame/backend";
import {
  cardState,
  cliAuthBadges,
  composerTask,
  defaultRunOn,
  executingLabel,
  fleetCheck,
  inFlightTasks,
  isDesktopOutdated,
  pollAge,
  roundLabel,
  runOnOptions,
  shortAge,
  targetLabel,
  taskIcon,
  templateTarget,
  waitsForDevice,
  wakeMessage,
} from "./model";

describe("isDesktopOutdated", () => {
  it.each([
    ["0.7.42", "0.7.42", true],
    ["0.6.99", "0.6.99", true],
    ["unknown", "unknown", true],
    ["absent", undefined, true],
    ["empty", "", true],
    ["the floor", "0.7.43", false],
    ["0.8.0", "0.8.0", false],
    ["1.0.0", "1.0.0", false],
    ["no version number", "dev", false],
    ["a suffix after the floor", "0.7.43-beta", false],
    ["a suffix below the floor", "0.7.9-rc1", true],
  ])("%s", (_t, version, outdated) => expect(isDesktopOutdated(version)).toBe(outdated));
});

describe("card state", () => {
  it.each([
    ["status wins", { status: "busy", connected: false }, "busy"],
    ["no status, connected and paused", { connected: true, paused: true }, "paused"],
    ["no status, connected and busy", { connected: true, busy: true }, "busy"],
    ["no status, connected", { connected: true }, "free"],
    ["no status, not connected", { connected: false, paused: true }, "offline"],
  ] as Array<[string, Device, string]>)("%s", (_t, d, state) => expect(cardState(d)).toBe(state));
});

const free: Device = { clientId: "free", label: "Free box", status: "free", connected: true };
const busy: Device = { clientId: "busy", label: "Busy box", status: "busy", connected: true };
const pausedPreferred: Device = { clientId: "pp", label: "Mia", status: "paused", connected: true, paused: true, isPreferred: true };
const off: Device = { clientId: "off", label: "Old", status: "offline", connected: false };
const live: Device = { clientId: "live", label: "Live", connected: true };

describe("runOnOptions", () => {
  it("ranks free, busy, other live, then the rest; marks the default; adds the cloud when on", () => {
    expect(runOnOptions([off, pausedPreferred, busy, live, free], true)).toEqual([
      { value: "any", label: "Anywhere (first free online)" },
      { value: "free", label: "Free box · free · live" },
      { value: "busy", label: "Busy box · busy · live" },
      { value: "pp", label: "Mia · paused ★" },
      { value: "live", label: "Live · live" },
      { value: "off", label: "Old · offline" },
      { value: "cloud", label: "Cloud Sandbox (fallback)" },
    ]);
  });
  it("leaves the cloud out when it is off", () => expect(runOnOptions([], false).map((o) => o.value)).toEqual(["any"]));
});

describe("the default Run-on", () => {
  it.each([
    ["preferred but paused → the free one", [pausedPreferred, off, free], "any", "free"],
    ["preferred and live", [free, { ...busy, isPreferred: true }], "any", "busy"],
    ["nothing live keeps the value", [off, pausedPreferred], "cloud", "cloud"],
    ["no devices keeps the value", [], "any", "any"],
  ] as Array<[string, Device[], string, string]>)("%s", (_t, list, current, chosen) => expect(defaultRunOn(list, current)).toBe(chosen));

  it("a template goes to the live default, else any live one, paused included", () => {
    expect(templateTarget([free, pausedPreferred])).toBe("pp");
    expect(templateTarget([off, busy])).toBe("busy");
    expect(templateTarget([off])).toBeUndefined();
  });
});

describe("composer task", () => {
  it.each([
    ["quick, anywhere, auto-assign", "quick", "", "any", { taskType: "feature" }],
    ["mission on a computer for an agent", "mission", "kavi", "free", { taskType: "mission", assignedTo: "kavi", targetDeviceId: "free" }],
    ["continuous in the cloud", "continuous", "", "cloud", { taskType: "continuous", targetDeviceId: "cloud" }],
  ] as const)("%s", (_t, type, agent, runOn, extra) => {
    expect(composerTask("  Fix the login bug \n", type, agent, runOn)).toEqual({
      title: "Fix the login bug",
      description: "Fix the login bug",
      priority: "medium",
      createdBy: "human",
      ...extra,
    });
  });
  it("cuts the title at 200 characters and sends nothing for blank text", () => {
    expect(composerTask("x".repeat(250), "quick", "", "any")!.title).toHaveLength(200);
    expect(composerTask("   ", "quick", "", "any")).toBeNull();
  });
});

describe("in flight", () => {
  it("keeps the 25 most recently updated of 30 qualifying tasks, leaving others out", () => {
    const tasks: Task[] = Array.from({ length: 30 }, (_, i) => ({ _id: `t${i}`, status: "todo", updatedAt: i }));
    tasks.push({ _id: "done", status: "done", updatedAt: 99 }, { _id: "none", status: "review" });
    const shown = inFlightTasks(tasks);
    expect(shown).toHaveLength(25);
    expect(shown[0]!._id).toBe("t29");
    expect(shown.at(-1)!._id).toBe("t5");
  });

  it.each([
    ["no target", {}, "Anywhere"],
    ["any", { targetDeviceId: "any" }, "any"],
    ["cloud", { targetDeviceId: "cloud" }, "Cloud"],
    ["a known computer", { targetDeviceId: "free" }, "Free box"],
    ["an unknown id", { targetDeviceId: "gone" }, "gone"],
  ])("target: %s", (_t, task, label) => expect(targetLabel(task, [free])).toBe(label));

  it("names the executing computer, else its id", () => {
    expect(executingLabel({ executionLockedBy: "free" }, [free])).toBe("Free box");
    expect(executingLabel({ executionLockedBy: "x" }, [free])).toBe("x");
    expect(executingLabel({}, [free])).toBeNull();
  });

  it.each([
    ["paused target, not locked", { targetDeviceId: "pp" }, true],
    ["paused target, locked", { targetDeviceId: "pp", executionLockedBy: "pp" }, false],
    ["offline target", { targetDeviceId: "off" }, true],
    ["missing target", { targetDeviceId: "gone" }, true],
    ["live target", { targetDeviceId: "free" }, false],
    ["any", { targetDeviceId: "any" }, false],
    ["cloud", { targetDeviceId: "cloud" }, false],
  ])("waiting banner: %s", (_t, task, waits) => expect(waitsForDevice(task, [free, pausedPreferred, off])).toBe(waits));

  it.each([
    ["continuous first", { taskType: "continuous", priority: "urgent" }, "🔁"],
    ["mission", { taskType: "mission" }, "🎯"],
    ["urgent", { priority: "urgent", status: "review" }, "🔥"],
    ["review", { status: "review" }, "👀"],
    ["testing", { status: "testing" }, "🧪"],
    ["bidding", { status: "bidding" }, "🪙"],
    ["anything else", { status: "todo" }, "⚡"],
  ])("icon: %s", (_t, task, icon) => expect(taskIcon(task)).toBe(icon));

  it.each([
    ["mission 2/5", { taskType: "mission", autoIterateCount: 2, autoIterateMax: 5 }, "Round 2/5"],
    ["continuous with neither", { taskType: "continuous" }, "Round 0"],
    ["mission without a count", { taskType: "mission", autoIterateMax: 5 }, null],
    ["a feature", { taskType: "feature", autoIterateCount: 3 }, null],
  ])("round: %s", (_t, task, label) => expect(roundLabel(task)).toBe(label));
});

describe("ages", () => {
  const now = 10 * 86_400_000;
  it.each([
    ["in the future", now + 60_000, "just now", "just now"],
    ["4 s", now - 4_000, "just now", "just now"],
    ["42 s", now - 42_000, "42s", "42s ago"],
    ["59 min", now - 59 * 60_000, "59m", "59m ago"],
    ["3 h", now - 3 * 3_600_000 - 1, "3h", "3h ago"],
    ["2 days", now - 2 * 86_400_000, "2d", "2d ago"],
  ])("%s", (_t, time, short, poll) => {
    expect(shortAge(time, now)).toBe(short);
    expect(pollAge(time, now)).toBe(poll);
  });
});

describe("fleet, wake and sign-ins", () => {
  it("checks the fleet", () => {
    expect(fleetCheck([free, { clientId: "druvo-desktop", version: "0.7.50" }])).toEqual({
      online: { connected: 1, total: 2, met: true },
      preferred: false,
      upToDate: false,
      noLegacy: false,
    });
    expect(fleetCheck([{ ...free, version: "0.8.0", isPreferred: true }])).toEqual({
      online: { connected: 1, total: 1, met: true },
      preferred: true,
      upToDate: true,
      noLegacy: true,
    });
  });
  it.each([
    [0, "info", "Connect Druvo iOS to wake your Mac remotely."],
    [1, "success", "Wake push sent to 1 iOS device"],
    [2, "success", "Wake push sent to 2 iOS devices"],
  ])("wake answered %s", (sent, kind, text) => expect(wakeMessage(sent)).toEqual({ kind, text }));
  it("lists claude, codex and gemini in order, each only when reported", () => {
    expect(cliAuthBadges({ gemini: false, grok: true, claude: true })).toEqual([
      { tool: "claude", ok: true },
      { tool: "gemini", ok: false },
    ]);
    expect(cliAuthBadges(undefined)).toEqual([]);
  });
});
