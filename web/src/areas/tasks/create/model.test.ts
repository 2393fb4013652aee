import { describe, expect, it } from "vitest";
import type { Device } from "../../../frame/backend";
import {
  breakdownArgs,
  canCreate,
  computerChips,
  computerHint,
  computerOptions,
  createTaskArgs,
  defaultAgenticFields,
  defaultCreateFields,
  defaultScheduleTime,
  offeredModelGroups,
  parseAutoIterate,
  parseEvery,
  showsPlanSuggestion,
  suggestRunMode,
  suggestedComputer,
  toggledProject,
  withProvider,
  type AgenticFields,
  type CreateFields,
} from "./model";

const NOW = 1_770_000_000_000;
const fields = (f: Partial<CreateFields> = {}): CreateFields => ({ ...defaultCreateFields, title: "Ship it", ...f });
const sent = (f: Partial<CreateFields>) => createTaskArgs(fields(f), NOW)!;

describe("the arguments of tasks.create", () => {
  it("sends the always-present arguments first, in order, and nothing optional by default", () => {
    const args = createTaskArgs(fields({ title: "  Ship it  ", description: "  why  " }), NOW);
    expect(args).toEqual({ title: "Ship it", description: "why", priority: "medium", taskType: "feature", createdBy: "human", tags: [], runMode: "auto" });
    expect(Object.keys(args!)).toEqual(["title", "description", "priority", "taskType", "createdBy", "tags", "runMode"]);
  });

  it.each([
    [
      "projects B then A: B is primary, both listed",
      { projects: toggledProject(toggledProject([], "B", true), "A", true) },
      { projectId: "B", projectIds: ["B", "A"] },
    ],
    ["A alone: no projectIds", { projects: ["A"] }, { projectId: "A", projectIds: undefined }],
    ["unticking the primary makes the next one primary", { projects: toggledProject(["B", "A"], "B", false) }, { projectId: "A", projectIds: undefined }],
    ["Anywhere: no targetDeviceId", { computer: "any" }, { targetDeviceId: undefined }],
    ["Cloud", { computer: "cloud" }, { targetDeviceId: "cloud" }],
    ["a device", { computer: "dev-laptop" }, { targetDeviceId: "dev-laptop" }],
    ["tags of commas and blanks", { tags: ", ," }, { tags: [] }],
    ["tags trimmed", { tags: " api, ui ,," }, { tags: ["api", "ui"] }],
    ["an agent", { assignee: "kavi" }, { assignedTo: "kavi" }],
    ["model choices", { provider: "openai", model: "gpt-4o", backend: "codex" }, { llmProvider: "openai", llmModel: "gpt-4o", llmBackend: "codex" }],
    ["auto-iterate with its number", { autoIterate: true, autoIterateMax: parseAutoIterate("") }, { autoIterate: true, autoIterateMax: 3 }],
    ["auto-iterate number without the tick", { autoIterate: false, autoIterateMax: 7 }, { autoIterate: undefined, autoIterateMax: undefined }],
    [
      "the tick boxes",
      { persistent: true, superpowers: true, gstack: true, interactive: true },
      { persistent: true, superpowersEnabled: true, gstackEnabled: true, interactiveMode: true },
    ],
    ["iterative plan", { runMode: "iterative" }, { runMode: "plan", iterativePlan: true, maxAutonomy: undefined }],
    ["max autonomy", { runMode: "max" }, { runMode: "plan", maxAutonomy: true, iterativePlan: undefined }],
    ["fully agentic", { runMode: "agentic" }, { runMode: "agentic" }],
    ["the mission type", { type: "mission" }, { taskType: "mission" }],
  ] as Array<[string, Partial<CreateFields>, Record<string, unknown>]>)("%s", (_title, f, expected) => {
    const args = sent(f) as Record<string, unknown>;
    for (const [key, value] of Object.entries(expected)) {
      if (value === undefined) expect(args).not.toHaveProperty(key);
      else expect(args[key]).toEqual(value);
    }
  });

  it.each([
    ["2 hours", { every: 2, everyUnit: "hours" }, 120],
    ["1 day", { every: 1, everyUnit: "days" }, 1440],
    ["30 minutes", {}, 30],
  ] as Array<[string, Partial<CreateFields>, number]>)("recurring every %s", (_title, f, minutes) => {
    expect(sent({ scheduleType: "recurring", ...f }).schedule).toEqual({
      type: "recurring",
      intervalMinutes: minutes,
      nextRunAt: NOW,
      runCount: 0,
      enabled: true,
    });
  });

  it.each([
    ["blank", "", undefined],
    ["a number", "5", 5],
    ["text that is no number", "lots", undefined],
  ])("max runs %s", (_title, text, maxRuns) => {
    expect(sent({ scheduleType: "recurring", maxRuns: text }).schedule?.maxRuns).toBe(maxRuns);
  });

  it("one-time and not scheduled for later sends neither schedule nor scheduledAt, whatever Every holds", () => {
    const args = sent({ scheduleType: "once", every: 5, everyUnit: "days", scheduledAt: "2026-03-03T12:00" });
    expect(args).not.toHaveProperty("schedule");
    expect(args).not.toHaveProperty("scheduledAt");
  });

  it("schedule for later sends the local time, and nothing while no time is set", () => {
    expect(sent({ scheduleLater: true, scheduledAt: "2026-03-03T12:00" }).scheduledAt).toBe(new Date(2026, 2, 3, 12, 0).getTime());
    expect(sent({ scheduleLater: true, scheduledAt: "" })).not.toHaveProperty("scheduledAt");
  });

  it.each([
    ["empty", "", false],
    ["blanks only", "   ", false],
    ["text", "Fix", true],
  ])("a title of %s: create allowed %s, arguments built only then", (_title, title, allowed) => {
    expect(canCreate({ title }, false)).toBe(allowed);
    expect(createTaskArgs(fields({ title }), NOW) !== undefined).toBe(allowed);
  });

  it("a creation already running keeps the button disabled", () => {
    expect(canCreate({ title: "Fix" }, true)).toBe(false);
  });
});

describe("the number fields", () => {
  it.each([
    ["a number", "12", 12, 12],
    ["cleared", "", 1, 3],
    ["zero", "0", 1, 3],
    ["below zero", "-4", 1, 3],
    ["a number with text after it", "7x", 7, 7],
    ["text", "abc", 1, 3],
  ])("%s", (_title, text, every, autoIterate) => {
    expect(parseEvery(text)).toBe(every);
    expect(parseAutoIterate(text)).toBe(autoIterate);
  });
});

describe("the default time of 'Schedule for later'", () => {
  it.each([
    ["10:50 proposes 12:00", new Date(2026, 2, 3, 10, 50, 27, 300), "2026-03-03T12:00"],
    ["10:05 proposes 11:15", new Date(2026, 2, 3, 10, 5), "2026-03-03T11:15"],
    ["10:30 proposes 11:30", new Date(2026, 2, 3, 10, 30), "2026-03-03T11:30"],
    ["23:50 proposes 01:00 the next day", new Date(2026, 2, 3, 23, 50), "2026-03-04T01:00"],
    ["the last evening of the year carries into the next", new Date(2026, 11, 31, 23, 59), "2027-01-01T01:00"],
  ])("%s", (_title, now, expected) => {
    expect(defaultScheduleTime(now)).toBe(expected);
  });
});

describe("suggestRunMode", () => {
  it.each([
    ["blank", "", "auto"],
    ["blanks only", "   \n ", "auto"],
    ["26 words", Array.from({ length: 26 }, (_, i) => `w${i}`).join(" "), "plan"],
    ["25 words", Array.from({ length: 25 }, (_, i) => `w${i}`).join(" "), "auto"],
    ["a migration", "Run the database migration", "plan"],
    ["a refactoring, in capitals", "REFACTORING the auth module", "plan"],
    ["phases", "Roll it out in phases", "plan"],
    ["build a pipeline", "build the pipeline for exports", "plan"],
    ["end to end", "implement checkout end-to-end", "plan"],
    ["plan and ship", "plan & ship the beta", "plan"],
    ["over several files", "rename it over several files", "plan"],
    ["a word merely containing a keyword", "the prephase notes", "auto"],
    ["fix a typo", "fix a typo in the footer", "auto"],
  ])("%s → %s", (_title, text, mode) => {
    expect(suggestRunMode(text)).toBe(mode);
  });

  it.each([
    ["auto, not picked, a long description", { runMode: "auto", runModeByHand: false, description: "migrate the store" }, true],
    ["picked by hand", { runMode: "auto", runModeByHand: true, description: "migrate the store" }, false],
    ["another mode", { runMode: "agentic", runModeByHand: false, description: "migrate the store" }, false],
    ["a short request", { runMode: "auto", runModeByHand: false, description: "fix a typo" }, false],
  ] as const)("the 'Suggested' link: %s", (_title, f, shown) => {
    expect(showsPlanSuggestion(f)).toBe(shown);
  });
});

describe("the arguments of tasks.breakdownAndExecute", () => {
  const agentic = (f: Partial<AgenticFields>) => breakdownArgs({ ...defaultAgenticFields, prompt: " Build a site ", ...f });
  it.each([
    ["auto sends neither flag; the prompt as typed", {}, { prompt: " Build a site ", runMode: "auto" }],
    ["plan sends interactive and plan mode", { runMode: "plan" }, { prompt: " Build a site ", interactiveMode: true, planMode: true, runMode: "plan" }],
    ["agentic sends plan mode only", { runMode: "agentic" }, { prompt: " Build a site ", planMode: true, runMode: "agentic" }],
    [
      "agentic with Interactive ticked",
      { runMode: "agentic", interactive: true },
      { prompt: " Build a site ", interactiveMode: true, planMode: true, runMode: "agentic" },
    ],
    [
      "two projects: only the first is sent",
      { projects: ["B", "A"], superpowers: true, gstack: true },
      { prompt: " Build a site ", projectId: "B", superpowersEnabled: true, gstackEnabled: true, runMode: "auto" },
    ],
  ] as Array<[string, Partial<AgenticFields>, Record<string, unknown>]>)("%s", (_title, f, expected) => {
    expect(agentic(f)).toEqual(expected);
  });

  it("a blank description sends nothing", () => {
    expect(agentic({ prompt: "  " })).toBeUndefined();
  });
});

describe("the computer choice", () => {
  const device = (clientId: string, f: Partial<Device> = {}): Device => ({ clientId, label: clientId, status: "free", connected: true, ...f });
  it.each([
    ["the preferred live device", [device("a"), device("b", { isPreferred: true })], "b"],
    ["a preferred but paused device is passed over", [device("p", { isPreferred: true, status: "paused" }), device("a")], "a"],
    ["a preferred but offline device is passed over", [device("p", { isPreferred: true, connected: false }), device("a", { status: "busy" })], "a"],
    ["no connected device: none", [device("a", { connected: false })], undefined],
    ["only paused devices: none", [device("a", { paused: true })], undefined],
    ["no devices", [], undefined],
  ])("suggests %s", (_title, devices, expected) => {
    expect(suggestedComputer(devices)).toBe(expected);
  });

  const devices = [
    device("laptop", { label: "Laptop", isPreferred: true }),
    device("box", { label: "Box", status: "busy", currentTaskTitle: "Deploy" }),
    device("mac", { label: "Mac", busy: true }),
    device("paused", { label: "Paused", status: "paused" }),
    device("gone", { label: "Gone", status: "offline", connected: false }),
    device("odd", { label: "Odd", status: "starting" }),
  ];

  it("chips: Anywhere, connected unpaused devices with their load, Cloud", () => {
    expect(computerChips(devices).map((c) => [c.value, c.label, c.tooltip])).toEqual([
      ["any", "Anywhere", undefined],
      ["laptop", "★ Laptop · free", "Free · live"],
      ["box", "Box · busy", "Deploy"],
      ["mac", "Mac · busy", "Busy"],
      ["odd", "Odd · free", "Free · live"],
      ["cloud", "Cloud", undefined],
    ]);
  });

  it("select: every device with its state", () => {
    expect(computerOptions(devices).map((o) => o.label)).toEqual([
      "Anywhere (first free online)",
      "★ Laptop · free · live",
      "Box · busy · live",
      "Mac · free · live",
      "Paused · paused",
      "Gone · offline",
      "Odd · live",
      "Cloud Sandbox",
    ]);
  });

  it.each([
    ["some live", devices, "Green chips = free live machines. ★ = preferred (auto-selected when live)."],
    ["none live", [device("gone", { connected: false })], "No live computers — open Druvo desktop on a machine, or pick Cloud / Anywhere."],
    ["none at all", [], "No live computers — open Druvo desktop on a machine, or pick Cloud / Anywhere."],
  ])("hint with %s", (_title, list, hint) => {
    expect(computerHint(list)).toBe(hint);
  });
});

describe("the model choices", () => {
  it("offers every group without a provider and only the provider's with one; a provider change clears the model", () => {
    expect(offeredModelGroups("").map((g) => g.provider)).toEqual(["claude-api", "openai", "kimi-cli", "minimax"]);
    expect(offeredModelGroups("openai").map((g) => g.provider)).toEqual(["openai"]);
    expect(withProvider(fields({ provider: "openai", model: "gpt-4o" }), "kimi-cli")).toMatchObject({ provider: "kimi-cli", model: "" });
  });
});
